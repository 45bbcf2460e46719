// The results journal on Windows: its folder, files and atomic replacement
// through the Win32 calls, and a whole examination told by the real flow,
// in a folder with a Cyrillic name.

#include <windows.h>

#include <string>

#include "AppendFile.h"
#include "CheckGroups.h"
#include "NullFlowView.h"
#include "PlatformFiles.h"
#include "QuestionnaireFlow.h"
#include "ResultsJournal.h"
#include "NullDesktop.h"
#include "ResultsReader.h"
#include "ResultsStartup.h"
#include "WidePath.h"

namespace kolt::test {

namespace {

// A registration the flow accepts, and Continue always enabled.
class ExaminationView : public NullFlowView {
public:
    std::string ReadText(FlowElement element) override {
        return element == FlowElement::EditUser ? "17/a" : "Иванов И.И.";
    }
    bool IsEnabled(FlowElement) override { return true; }
};

std::string TemporaryFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, path);
    return WidePath::ToUtf8(path) + "kolt-результаты-" + std::to_string(::GetCurrentProcessId());
}

std::string ReadAll(const std::string& path) {
    HANDLE file = ::CreateFileW(WidePath::FromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

// The names in a folder that end in suffix.
std::vector<std::string> Names(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(WidePath::FromUtf8(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = WidePath::ToUtf8(found.cFileName);
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

void RemoveFolder(const std::string& folder) {
    for (const std::string& name : Names(folder, "")) {
        if (name == "." || name == "..") continue;
        ::DeleteFileW(WidePath::FromUtf8(folder + "\\" + name).c_str());
    }
    ::RemoveDirectoryW(WidePath::FromUtf8(folder).c_str());
}

}  // namespace

void CheckResultsJournal(CheckResults& results) {
    results.BeginGroup("results journal");
    const std::string folder = TemporaryFolder() + "\\sub";
    KOLT_CHECK(results, ResultsStartup::CheckFolder(folder).ok(), "a missing folder with a Cyrillic name is made");
    KOLT_CHECK(results, Names(folder, "").size() == 2, "the start check leaves only . and ..");

    AppendFile first, second;
    bool exists = false;
    const std::string probe = PlatformFiles::Join(folder, "probe.tsv");
    KOLT_CHECK(results, first.CreateNew(probe, &exists).ok() && !exists, "a new file is made");
    KOLT_CHECK(results, !second.CreateNew(probe, &exists).ok() && exists, "a name taken is told apart");
    KOLT_CHECK(results, first.Append("a\n").ok() && first.Sync().ok() && first.StillAtPath().ok(),
               "a line appended and flushed");
    first.Close();
    KOLT_CHECK(results, PlatformFiles::WriteAtomically(folder, "probe.tsv", "replaced\n").ok(),
               "an atomic write over an existing file (MoveFileEx)");
    KOLT_CHECK(results, ReadAll(probe) == "replaced\n", "the file holds the new content");
    KOLT_CHECK(results, Names(folder, ".tmp").empty(), "no temporary file is left");
    PlatformFiles::RemoveFile(probe);

    {
        ExaminationView view;
        NullDesktop desktop;
        QuestionnaireFlow flow(view, desktop, {510, 660});
        flow.SetClock({[] { return 45000.0; }, [] { return 0.5; }});
        JournalHooks hooks;
        std::string reported;
        hooks.reportLater = [&reported](const std::string& message) { reported += message; };
        hooks.reportNow = hooks.reportLater;
        ResultsJournal journal(folder, hooks);
        flow.SetObserver(&journal);
        flow.FormCreate();
        flow.OKButtonClick();
        flow.BtnEnterClick();
        flow.ImageAClick();
        flow.bbContinueClick();  // the try-out
        for (int i = 0; i < 108; ++i) {
            i % 2 ? flow.ImageBClick() : flow.ImageAClick();
            flow.bbContinueClick();
        }
        flow.FormClose();
        KOLT_CHECK(results, reported.empty(), "nothing to report: " + reported);
    }
    const std::vector<std::string> sidecars = Names(folder, "_beh.json");
    KOLT_CHECK(results, sidecars.size() == 1, "one sidecar");
    if (sidecars.size() == 1) {
        const std::string stem = sidecars[0].substr(0, sidecars[0].size() - 9);
        results.Note("files: " + stem + "_beh.*");
        KOLT_CHECK(results, stem.rfind("sub-17Z2Fa_ses-", 0) == 0, "the code in the name in a safe form");
        const std::string json = ReadAll(PlatformFiles::Join(folder, sidecars[0]));
        KOLT_CHECK(results, json.find("\"status\": \"complete\"") != std::string::npos, "status complete");
        KOLT_CHECK(results, json.find("\"code\": \"17/a\"") != std::string::npos, "the code as entered");
        ResultsTable table;
        KOLT_CHECK(results, ResultsReader::ReadFile(PlatformFiles::Join(folder, stem + "_beh.tsv"), table),
                   "the table is read back");
        KOLT_CHECK(results, table.headerMatches && table.tornLines == 0, "the header, no torn line");
        KOLT_CHECK(results, table.rows.size() == 108, "108 rows: " + std::to_string(table.rows.size()));
        bool sides = table.rows.size() == 108;
        for (size_t i = 0; sides && i < table.rows.size(); ++i)
            sides = table.rows[i][6] == (i % 2 ? "right" : "left") && table.rows[i][1] == std::to_string(i);
        KOLT_CHECK(results, sides, "every row in order with the side ticked");
    }
    RemoveFolder(folder);
    RemoveFolder(TemporaryFolder());
}

}  // namespace kolt::test
