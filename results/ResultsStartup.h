#pragma once
// What both programs (Qt and Win32) do with their command line about the
// results, in one place: read the options, check the folder before the
// desktop is taken over, and make the journal the flow is then given.
//
//   ResultsStartup::Options options;
//   if (auto exitCode = ResultsStartup::Start(arguments, "kolt", options, print, report)) return *exitCode;
//   ... create the main window (FormCreate) ...
//   auto journal = ResultsStartup::MakeJournal(options, hooks);  // null without --results
//   if (journal) flow.SetObserver(journal.get());  // the journal outlives the flow's use of it

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "IoResult.h"
#include "ResultsJournal.h"

namespace kolt::ResultsStartup {

struct Options {
    bool help = false;
    std::optional<std::string> resultsFolder;
    // Sending the journal to a central server: its address, the file holding
    // this workstation's token, and a certificate authority to trust.
    std::optional<std::string> sendUrl, tokenFile, caFile;
    // An interrupted examination begun longer ago than this is not offered again.
    double resumeWithinHours = ResultsJournal::kResumeWithinDefault / 3600.0;
    std::string error;  // a bad command line, worded for the operator
};

// The arguments after the program's name.
Options Parse(const std::vector<std::string>& arguments);
std::string Usage(const std::string& program);
// --help is among the arguments: answered before any window is made.
bool WantsHelp(const std::vector<std::string>& arguments);

// Parse, --help, a bad command line and the folder check in one: prints the
// usage through printUsage, reports a failure through reportFailure (the
// front end puts it on stderr and in its error box), and gives the exit code
// to end with, or nothing when the program goes on with `options`.
std::optional<int> Start(const std::vector<std::string>& arguments, const std::string& program, Options& options,
                         const std::function<void(const std::string&)>& printUsage,
                         const std::function<void(const std::string&)>& reportFailure);

// Makes the folder if missing, then creates, writes, syncs and removes a
// file in it: the journal will be able to write there.
IoResult CheckFolder(const std::string& folder);
std::string FolderMessage(const std::string& folder, const IoResult& failure);

// The journal for --results, null without it.
std::unique_ptr<ResultsJournal> MakeJournal(const Options& options, JournalHooks hooks);

inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitNoResultsFolder = 1;

}  // namespace kolt::ResultsStartup
