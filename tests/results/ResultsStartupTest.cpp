// The command line and the start check of the results folder.

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "JournalRig.h"
#include "ResultsStartup.h"

namespace kolt {
namespace {

namespace fs = std::filesystem;

struct CommandLine {
    const char* name;
    std::vector<std::string> arguments;
    bool help;
    std::optional<std::string> folder;
    bool error;
    friend void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }
};

class CommandLines : public ::testing::TestWithParam<CommandLine> {};

TEST_P(CommandLines, AreReadAsTheOperatorMeantThem) {
    const CommandLine& c = GetParam();
    ResultsStartup::Options options = ResultsStartup::Parse(c.arguments);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.resultsFolder, c.folder);
    EXPECT_EQ(!options.error.empty(), c.error) << options.error;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLines,
    ::testing::Values(CommandLine{"None", {}, false, std::nullopt, false},
                      CommandLine{"Results", {"--results", "/data/kolt"}, false, "/data/kolt", false},
                      CommandLine{"ResultsWithEquals", {"--results=d"}, false, "d", false},
                      CommandLine{"ResultsFolderWithBlanks", {"--results", "my results"}, false, "my results", false},
                      CommandLine{"ResultsWithoutFolder", {"--results"}, false, std::nullopt, true},
                      CommandLine{"ResultsEmptyFolder", {"--results="}, false, std::nullopt, true},
                      CommandLine{"ResultsTwice", {"--results", "a", "--results", "b"}, false, "a", true},
                      CommandLine{"Help", {"--help"}, true, std::nullopt, false},
                      CommandLine{"Misspelt", {"--result", "d"}, false, std::nullopt, true},
                      CommandLine{"Stray", {"d"}, false, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResumeLimit {
    const char* name;
    std::vector<std::string> arguments;
    double hours;  // -1: refused
};

class ResumeLimits : public ::testing::TestWithParam<ResumeLimit> {};

TEST_P(ResumeLimits, AreHoursOrARefusal) {
    const ResumeLimit& c = GetParam();
    ResultsStartup::Options options = ResultsStartup::Parse(c.arguments);
    if (c.hours < 0) {
        EXPECT_FALSE(options.error.empty()) << c.name;
    } else {
        EXPECT_EQ(options.error, "") << c.name;
        EXPECT_DOUBLE_EQ(options.resumeWithinHours, c.hours) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ResumeLimits,
    ::testing::Values(ResumeLimit{"Default", {"--results", "d"}, 24},
                      ResumeLimit{"Hours", {"--results", "d", "--resume-within", "12"}, 12},
                      ResumeLimit{"WithEquals", {"--resume-within=0.5", "--results", "d"}, 0.5},
                      ResumeLimit{"Never", {"--results", "d", "--resume-within", "0"}, 0},
                      ResumeLimit{"Negative", {"--resume-within", "-1"}, -1},
                      ResumeLimit{"DecimalComma", {"--resume-within", "1,5"}, -1},
                      ResumeLimit{"Word", {"--resume-within", "day"}, -1},
                      ResumeLimit{"Missing", {"--resume-within"}, -1},
                      ResumeLimit{"TwoPoints", {"--resume-within", "1.2.3"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsStartupTest, HelpSaysHowToTurnTheJournalOn) {
    const std::string usage = ResultsStartup::Usage("kolt");
    EXPECT_NE(usage.find("--results DIR"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--resume-within HOURS"), std::string::npos);
    EXPECT_TRUE(ResultsStartup::WantsHelp({"--results", "x", "--help"}));
}

TEST(ResultsStartupTest, TheCheckMakesAMissingFolderOwnerOnlyAndLeavesNothingInIt) {
    test::TemporaryFolder parent;
    const fs::path folder = parent.Path() / "a" / "b";
    ASSERT_TRUE(ResultsStartup::CheckFolder(folder.string()).ok());
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST(ResultsStartupTest, AFolderThatCannotBeWrittenIsRefusedWithTheReason) {
    test::TemporaryFolder parent;
    const fs::path file = parent.Path() / "taken";
    std::ofstream(file) << "x";
    for (const fs::path& folder : {file, file / "below"}) {
        ResultsStartup::Options options;
        std::string reported, printed;
        auto exitCode = ResultsStartup::Start({"--results", folder.string()}, "kolt", options,
                                              [&](const std::string& text) { printed = text; },
                                              [&](const std::string& text) { reported = text; });
        ASSERT_TRUE(exitCode.has_value()) << folder;
        EXPECT_NE(*exitCode, 0);
        EXPECT_NE(reported.find(folder.string()), std::string::npos) << reported;
        EXPECT_NE(reported.find(": "), std::string::npos) << reported;
        EXPECT_TRUE(printed.empty());
    }
}

TEST(ResultsStartupTest, WithoutResultsThereIsNoJournal) {
    ResultsStartup::Options options;
    auto exitCode = ResultsStartup::Start({}, "kolt", options, [](const std::string&) {},
                                          [](const std::string&) { FAIL(); });
    EXPECT_FALSE(exitCode.has_value());
    EXPECT_EQ(ResultsStartup::MakeJournal(options, {}), nullptr);
}

}  // namespace
}  // namespace kolt
