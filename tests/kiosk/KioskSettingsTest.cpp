// kolt.conf as the Windows kiosk reads it: every setting, and what a
// careless edit leaves (blanks, comments, CRLF, a byte-order mark, unknown
// names) never loses the settings around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KioskSettings.h"

namespace {

using Args = std::vector<std::string>;

struct Case {
    const char* what;
    std::string text;
    Args arguments;
    size_t problems;
};

TEST(KioskSettings, ReadsEachSettingIntoTheProgramsOptions) {
    const std::vector<Case> cases{
        {"empty file", "", {}, 0},
        {"empty results: results off", "results =\n", {}, 0},
        {"results with blanks in the path", "results = C:\\KOLT results\\lab 1\n",
         {"--results", "C:\\KOLT results\\lab 1"}, 0},
        {"sending", "send = https://127.0.0.1:8443/\ntoken_file = C:\\ProgramData\\KOLT\\token\nca = C:\\ca.pem\n",
         {"--send", "https://127.0.0.1:8443/", "--token-file", "C:\\ProgramData\\KOLT\\token", "--ca", "C:\\ca.pem"}, 0},
        {"further options split at blanks", "options =  --a \t--b  c \n", {"--a", "--b", "c"}, 0},
        {"comments and blank lines", "# a comment\n\n   \nresults = D:\\r # the lab's disk\n", {"--results", "D:\\r"}, 0},
        {"CRLF and a byte-order mark", "\xEF\xBB\xBFresults = D:\\r\r\nsend = https://127.0.0.1/\r\n",
         {"--results", "D:\\r", "--send", "https://127.0.0.1/"}, 0},
        {"no newline at the end", "results=D:\\r", {"--results", "D:\\r"}, 0},
        {"unknown setting skipped, the rest kept", "colour = red\nresults = D:\\r\n", {"--results", "D:\\r"}, 1},
        {"a line without '=' skipped", "results D:\\r\nca = x\n", {"--ca", "x"}, 1},
        {"a value without a name skipped", "= x\n", {}, 1},
        {"Cyrillic path kept byte for byte", "results = C:\\\xD0\xA0\xD0\xB5\n", {"--results", "C:\\\xD0\xA0\xD0\xB5"}, 0},
    };
    for (const auto& c : cases) {
        const auto settings = kolt::KioskSettings::Parse(c.text);
        EXPECT_EQ(settings.Arguments(), c.arguments) << c.what;
        EXPECT_EQ(settings.Problems().size(), c.problems) << c.what;
    }
}

TEST(KioskSettings, ProblemNamesTheLine) {
    const auto settings = kolt::KioskSettings::Parse("results = a\n\nfoo = 1\n");
    ASSERT_EQ(settings.Problems().size(), 1u);
    EXPECT_NE(settings.Problems()[0].find("line 3"), std::string::npos);
    EXPECT_NE(settings.Problems()[0].find("foo"), std::string::npos);
}

}  // namespace
