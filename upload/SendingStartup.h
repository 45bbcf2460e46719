#pragma once
// What both programs (Qt and Win32) do about --send, in one place: check the
// address before the desktop is taken over, and start the sending thread
// with the journal's synced rounds as its cue.
//
//   if (auto error = SendingStartup::Check(options); !error.empty()) ... exit kExitBadCommandLine
//   auto sender = SendingStartup::Start(options, hooks, report);  // null without --send
//   auto journal = ResultsStartup::MakeJournal(options, hooks);   // after: the sender outlives it

#include <functional>
#include <memory>
#include <string>

#include "ResultsJournal.h"
#include "ResultsStartup.h"
#include "Sender.h"

namespace kolt::upload::SendingStartup {

// What is wrong with the --send address; empty when nothing (or no --send).
std::string Check(const ResultsStartup::Options& options);

// The sender for --send, null without it; hooks.synced then tells it of
// every synced round. report shows a message in the program's error box
// (called on the sending thread).
std::unique_ptr<Sender> Start(const ResultsStartup::Options& options, JournalHooks& hooks,
                              std::function<void(const std::string&)> report);

// How long the sender may go on trying as the program ends.
inline constexpr double kLastTry = 3.0;

}  // namespace kolt::upload::SendingStartup
