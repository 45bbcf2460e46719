#pragma once
// Finds, in a results folder, the interrupted examination the operator may
// take up again: one of this workstation and this questionnaire, ended
// without its 108 answers ("in progress" after a kill or a power cut,
// "closed" after the window was closed), begun within the limit; the most
// recent of them. The others are left as they are. Only the files named for
// this workstation are read (a shared folder holds many others): files
// renamed by hand are not offered.

#include <optional>
#include <string>

#include "InterruptedExamination.h"

namespace kolt::InterruptedExaminations {

std::optional<InterruptedExamination> MostRecent(const std::string& folder, const std::string& workstation,
                                                 long long nowUtcMs, long long withinMs);

// One examination's two files read as texts; nothing when it is not one to
// take up (another workstation, complete, too old, unreadable ...).
std::optional<InterruptedExamination> FromTexts(const std::string& stem, std::string_view sidecarJson,
                                                std::string_view tableText, const std::string& workstation,
                                                long long nowUtcMs, long long withinMs);

// Removes the temporary files a crash left behind in an atomic write of
// this workstation's sidecars and tables (STEM_beh.json.XXXXXXXX.tmp, which
// hold a registration); another workstation's, in a shared folder, may be
// a write still going on and are left alone. Gives how many went.
int RemoveLeftTemporaries(const std::string& folder, const std::string& workstation);

}  // namespace kolt::InterruptedExaminations
