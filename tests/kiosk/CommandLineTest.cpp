// The command line the kiosk gives kolt.exe: each argument comes back whole
// through the C runtime's rules (checked here against those rules' cases).
#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

namespace {

struct Case {
    std::wstring argument;
    std::wstring quoted;
};

TEST(CommandLine, QuotesWhatTheRuntimeWouldSplitOrUnescape) {
    const std::vector<Case> cases{
        {L"--results", L"--results"},
        {L"C:\\Program Files\\KOLT", L"\"C:\\Program Files\\KOLT\""},
        {L"", L"\"\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"C:\\dir with blank\\", L"\"C:\\dir with blank\\\\\""},
        {L"a\\\\\"b c", L"\"a\\\\\\\\\\\"b c\""},
        {L"tab\there", L"\"tab\there\""},
        {L"C:\\plain\\path\\", L"C:\\plain\\path\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(kolt::CommandLine::Quote(c.argument), c.quoted);
}

TEST(CommandLine, JoinsProgramAndArguments) {
    EXPECT_EQ(kolt::CommandLine::Join(L"C:\\Program Files\\KOLT\\kolt.exe", {L"--results", L"D:\\r s"}),
              L"\"C:\\Program Files\\KOLT\\kolt.exe\" --results \"D:\\r s\"");
}

}  // namespace
