// What is stored comes back out as the workstations wrote it: the export is
// a results folder that kolt-report and the journal's pandas recipe read as
// they read the workstations' own folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "JournalUpload.h"
#include "SampleExaminations.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An examination's files as a workstation's sender reads them.
JournalExamination FromFiles(const fs::path& table) {
    JournalExamination exam;
    const std::string name = table.filename().string();
    exam.stem = name.substr(0, name.size() - std::string("_beh.tsv").size());
    exam.sidecar = Read(fs::path(table).replace_extension(".json"));
    exam.examinationId = nlohmann::json::parse(exam.sidecar)["examination_id"];
    std::istringstream lines(Read(table));
    std::getline(lines, exam.header);
    for (std::string line; std::getline(lines, line);) exam.lines.push_back(line);
    return exam;
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

// kolt-report's tables for a folder, the folder's name taken out of them.
std::string ReportTables(const fs::path& folder, const fs::path& out, const std::string& prefix) {
    EXPECT_EQ(Shell("'" KOLT_REPORT_BINARY "' '" + folder.string() + "' -o '" + out.string() + "' >/dev/null"), 0);
    std::string all;
    for (const char* table : {"scores.tsv", "summary.tsv", "group.tsv", "problems.tsv"}) {
        std::string text = Read(out / table);
        for (size_t at; !prefix.empty() && (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
        all += std::string(table) + "\n" + text;
    }
    return all;
}

TEST(ExportTest, TheExportHoldsEveryExaminationAsItsWorkstationWroteItAndKoltReportReadsItUnchanged) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    server.Start();
    const fs::path work = ServerUnderTest::MakeTemporaryFolder("export-test");
    const fs::path journal = work / "journal", exported = work / "export";
    // Complete, restarted, closed and interrupted examinations, some part way.
    report::SampleExaminations::WriteMany(journal, 24, 20261224, 100);
    std::vector<JournalExamination> exams;
    for (const auto& entry : fs::recursive_directory_iterator(journal))
        if (entry.path().string().ends_with("_beh.tsv")) exams.push_back(FromFiles(entry.path()));
    ASSERT_EQ(exams.size(), 24u);
    // Sent as a workstation sends: the first rows, then the rest with the final sidecar.
    for (size_t split : {size_t{0}, size_t{40}}) {
        std::vector<nlohmann::json> items;
        for (const auto& exam : exams) items.push_back(split ? exam.Item(split, exam.lines.size()) : exam.Item(0, 40));
        const auto result = PostBatch(server.Port(), token, BatchBody(items));
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }
    // Exported while the server runs, and again by export alone.
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "server running" : "server stopped");
        if (!running) server.Stop();
        fs::remove_all(exported);
        const CommandResult result = server.Command({"export", exported.string()});
        ASSERT_EQ(result.status, 0) << result.err;
        size_t files = 0;
        for (const auto& exam : exams) {
            const fs::path table = exported / (exam.stem + "_beh.tsv"), sidecar = exported / (exam.stem + "_beh.json");
            const fs::path original = journal / "ws000" / (exam.stem + "_beh.tsv");
            EXPECT_EQ(Read(table), Read(original)) << exam.stem;
            EXPECT_EQ(nlohmann::json::parse(Read(sidecar)), nlohmann::json::parse(exam.sidecar)) << exam.stem;
            EXPECT_EQ(fs::status(table).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
            files += 2;
        }
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(exported), fs::directory_iterator())),
                  files);
    }
    EXPECT_EQ(ReportTables(exported, work / "report-export", ""),
              ReportTables(journal, work / "report-journal", "ws000/"));

    // The journal's pandas recipe gives the same frame on both folders.
    if (Shell("python3 -c 'import pandas' 2>/dev/null") == 0) {
        const std::string recipe =
            "import csv, glob, sys\nimport pandas as pd\n"
            "def read(path):\n"
            "    return pd.read_csv(path, sep='\\t', na_values='n/a', keep_default_na=False,\n"
            "                       quoting=csv.QUOTE_NONE, dtype={'participant': str})\n"
            "all = pd.concat(read(p) for p in glob.glob(sys.argv[1] + '/**/*_beh.tsv', recursive=True))\n"
            "all.sort_values(['participant', 'trial_index']).to_csv(sys.argv[2], index=False)\n";
        std::ofstream(work / "recipe.py") << recipe;
        for (const auto& [folder, out] : {std::pair{exported, work / "export.csv"}, {journal, work / "journal.csv"}})
            ASSERT_EQ(Shell("python3 '" + (work / "recipe.py").string() + "' '" + folder.string() + "' '" +
                          out.string() + "'"),
                      0);
        EXPECT_EQ(Read(work / "export.csv"), Read(work / "journal.csv"));
        EXPECT_GT(Read(work / "export.csv").size(), 1000u);
    }
    ServerUnderTest::RemoveFolder(work);
}

}  // namespace
}  // namespace kolt::server::testing
