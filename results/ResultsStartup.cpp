#include "ResultsStartup.h"

#include <random>

#include "AppendFile.h"
#include "PlatformFiles.h"
#include "ProgramVersion.h"

namespace kolt::ResultsStartup {

namespace {
// Digits with at most one '.', whatever the locale.
std::optional<double> Hours(const std::string& text) {
    if (text.empty() || text.size() > 12 || text == ".") return std::nullopt;
    double whole = 0, scale = 0;
    for (char c : text) {
        if (c == '.') {
            if (scale != 0) return std::nullopt;
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                whole = whole * 10 + (c - '0');
            } else {
                scale /= 10;
                whole += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    return whole;
}

// "--name VALUE" or "--name=VALUE" at arguments[i] (i moves past the
// value); empty when the value is missing, nothing for another argument.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name) {
    const std::string& argument = arguments[i];
    if (argument.rfind(name + "=", 0) == 0) return argument.substr(name.size() + 1);
    if (argument != name) return std::nullopt;
    return i + 1 == arguments.size() ? std::string() : arguments[++i];
}

// The options whose value is a text: --name VALUE or --name=VALUE.
struct ValueOption {
    const char* name;
    const char* what;  // the value, as the usage names it
    std::optional<std::string> Options::*value;
};
constexpr ValueOption kValueOptions[] = {
    {"--results", "a folder: --results DIR", &Options::resultsFolder},
    {"--send", "the server's address: --send URL", &Options::sendUrl},
    {"--token-file", "a file: --token-file FILE", &Options::tokenFile},
    {"--ca", "a file: --ca FILE", &Options::caFile},
};

// Sending goes with a journal to send and a token to send it with.
std::string MissingCompanion(const Options& options) {
    const bool sending = options.sendUrl || options.tokenFile || options.caFile;
    if (!sending) return {};
    if (!options.sendUrl) return "--token-file and --ca go with --send URL";
    if (!options.resultsFolder) return "--send needs --results DIR: the journal is what is sent";
    if (!options.tokenFile) return "--send needs --token-file FILE: the workstation's token";
    return {};
}
}  // namespace

Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
            continue;
        }
        if (std::optional<std::string> hours = OptionValue(arguments, i, "--resume-within")) {
            const std::optional<double> value = Hours(*hours);
            if (!value) {
                options.error = "--resume-within needs a number of hours (0 or more, digits and a '.'): " + *hours;
                return options;
            }
            options.resumeWithinHours = *value;
            continue;
        }
        const ValueOption* matched = nullptr;
        std::optional<std::string> value;
        for (const ValueOption& option : kValueOptions)
            if ((value = OptionValue(arguments, i, option.name))) {
                matched = &option;
                break;
            }
        if (!matched) {
            // A mistyped option must not leave an examination unrecorded.
            options.error = "unknown argument: " + argument;
            return options;
        }
        if (value->empty()) {
            options.error = std::string(matched->name) + " needs " + matched->what;
            return options;
        }
        std::optional<std::string>& slot = options.*(matched->value);
        if (slot && *slot != *value) {
            options.error = std::string(matched->name) + " is given twice";
            return options;
        }
        slot = *value;
    }
    options.error = MissingCompanion(options);
    return options;
}

std::string Usage(const std::string& program) {
    return "Usage: " + program +
           " [--results DIR [--resume-within HOURS]\n"
           "            [--send URL --token-file FILE [--ca FILE]]]\n"
           "\n"
           "Administers the " + ProgramVersion::kApplicationTitle +
           " questionnaire on this workstation.\n"
           "\n"
           "  --results DIR  keep a journal of every examination in the folder DIR (made\n"
           "                 if missing): per examination a tab-separated table with one\n"
           "                 row per pair, synced pair by pair, and a JSON description.\n"
           "                 Without it the answers stay in memory and nothing is written.\n"
           "  --resume-within HOURS\n"
           "                 with --results: an examination of this workstation that\n"
           "                 ended without its 108 answers and began at most HOURS ago\n"
           "                 (default 24; 0: never) can be taken up again from the\n"
           "                 window's menu.\n"
           "  --send URL     send the journal to the central server at URL (https://...;\n"
           "                 http:// only to this computer), row by row as it is synced;\n"
           "                 what the server has not taken yet waits in the folder.\n"
           "  --token-file FILE\n"
           "                 the workstation's token, as the server's enrolment printed it.\n"
           "  --ca FILE      trust the server only if this authority signed its certificate.\n"
           "  --help         this text.\n";
}

IoResult CheckFolder(const std::string& folder) {
    IoResult result = PlatformFiles::CreateDirectories(folder);
    if (!result.ok()) return result;
    std::random_device random;
    const std::string path = PlatformFiles::Join(folder, ".kolt-check-" + std::to_string(random()));
    {
        AppendFile probe;
        result = probe.CreateNew(path);
        if (!result.ok()) return result;
        result = probe.Append("kolt\n");
        if (result.ok()) result = probe.Sync();
    }
    IoResult removed = PlatformFiles::RemoveFile(path);
    if (result.ok()) result = removed;
    if (result.ok()) result = PlatformFiles::SyncDirectory(folder);
    return result;
}

std::string FolderMessage(const std::string& folder, const IoResult& failure) {
    return "The results cannot be written to " + folder + ": " + failure.error +
           ".\nThe program does not start; give --results a folder it can write to.";
}

bool WantsHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h" || argument == "/?") return true;
    return false;
}

std::optional<int> Start(const std::vector<std::string>& arguments, const std::string& program, Options& options,
                         const std::function<void(const std::string&)>& printUsage,
                         const std::function<void(const std::string&)>& reportFailure) {
    options = Parse(arguments);
    if (options.help) {
        printUsage(Usage(program));
        return 0;
    }
    if (!options.error.empty()) {
        reportFailure(options.error + "\n\n" + Usage(program));
        return kExitBadCommandLine;
    }
    if (options.resultsFolder) {
        const IoResult checked = CheckFolder(*options.resultsFolder);
        if (!checked.ok()) {
            reportFailure(FolderMessage(*options.resultsFolder, checked));
            return kExitNoResultsFolder;
        }
    }
    return std::nullopt;
}

std::unique_ptr<ResultsJournal> MakeJournal(const Options& options, JournalHooks hooks) {
    if (!options.resultsFolder) return nullptr;
    return std::make_unique<ResultsJournal>(*options.resultsFolder, std::move(hooks),
                                            options.resumeWithinHours * 3600.0);
}

}  // namespace kolt::ResultsStartup
