#include "ResultsStartup.h"

#include <random>

#include "AppendFile.h"
#include "PlatformFiles.h"
#include "ProgramVersion.h"

namespace kolt::ResultsStartup {

Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--results" || argument.rfind("--results=", 0) == 0) {
            std::string folder;
            if (argument == "--results") {
                if (i + 1 == arguments.size()) {
                    options.error = "--results needs a folder: --results DIR";
                    return options;
                }
                folder = arguments[++i];
            } else {
                folder = argument.substr(sizeof "--results=" - 1);
            }
            if (folder.empty()) {
                options.error = "--results needs a folder: --results DIR";
                return options;
            }
            if (options.resultsFolder && *options.resultsFolder != folder) {
                options.error = "--results is given twice";
                return options;
            }
            options.resultsFolder = folder;
        } else {
            // A mistyped option must not leave an examination unrecorded.
            options.error = "unknown argument: " + argument;
            return options;
        }
    }
    return options;
}

std::string Usage(const std::string& program) {
    return "Usage: " + program +
           " [--results DIR]\n"
           "\n"
           "Administers the " + ProgramVersion::kApplicationTitle +
           " questionnaire on this workstation.\n"
           "\n"
           "  --results DIR  keep a journal of every examination in the folder DIR (made\n"
           "                 if missing): per examination a tab-separated table with one\n"
           "                 row per pair, synced pair by pair, and a JSON description.\n"
           "                 Without it the answers stay in memory and nothing is written.\n"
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
    return std::make_unique<ResultsJournal>(*options.resultsFolder, std::move(hooks));
}

}  // namespace kolt::ResultsStartup
