// The journal's files byte for byte: a restarted examination, the one the
// restart began (left at its header) and a whole one whose code and
// registration are full of characters that need escaping, compared with
// files the journal wrote before its format moved into a library of its own
// (the row check column added since, every other byte as it was).
// Readers in the field depend on these exact bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "JournalRig.h"

namespace kolt::test {
namespace {

namespace fs = std::filesystem;

// Tab, CR, LF, backslash, a quote, a control character, Cyrillic and a byte
// that is not UTF-8: every way a field can need care.
const std::string kHostileCode = "A\t1\\n\r\n\"\x01\xD0\x96\xFF";
const std::string kHostileSurname = "Иванов \"И.\"\t\\\x7F\xC3";

void RunExaminations(const fs::path& folder) {
    JournalRig rig(folder, {0x0badf00d, 0x12345678});
    rig.view.choices[FlowElement::rgSex] = "Мужской\n";
    rig.view.choices[FlowElement::rgEducation] = "Высшее\\";
    rig.view.texts[FlowElement::DateEdit] = "31.02.1999";
    rig.Register("R-2");
    rig.LeaveTryOut();
    for (int i = 0; i < 7; ++i) rig.Answer(i % 2 ? "B" : "AB", 2.5 + i * 0.125);
    rig.wallClock.minute = 5;
    rig.ConfirmAboutAgain();  // restarted: a second examination begins at once
    rig.view.texts[FlowElement::EditUser] = kHostileCode;
    rig.view.texts[FlowElement::EditPassword] = kHostileSurname;
    rig.flow.BtnEnterClick();  // and a third, with the odd registration
    rig.steady += 41.75;
    rig.view.timeOfDay += 41.75 / 86400.0;
    rig.LeaveTryOut();
    const char* const picks[] = {"A", "B", "BA", "AA", "ABA"};
    for (int i = 0; i < 108; ++i) rig.Answer(picks[i % 5], 0.75 + i * 0.0375);
    rig.Close();
}

TEST(JournalBytes, FilesAreExactlyThoseOfTheEstablishedFormat) {
    TemporaryFolder folder;
    RunExaminations(folder.Path());
    const fs::path expected = fs::path(KOLT_RESULTS_TEST_DATA) / "journal-bytes";
    size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(expected / name));
        EXPECT_EQ(ReadText(entry.path()), ReadText(expected / name));
        ++compared;
    }
    EXPECT_EQ(compared, 6u);  // three examinations, a table and a sidecar each
}

}  // namespace
}  // namespace kolt::test
