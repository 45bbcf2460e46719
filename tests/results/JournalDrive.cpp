// Runs whole examinations through the real journal (the real flow on a
// recording view) in a folder, for the crash simulator to record their
// file-system operations:
//
//   kolt_journal_drive DIR SCENARIO
//
// SCENARIO: "whole" (one examination of 108 pairs, closed), "resumed"
// (killed after pair 40, taken up again by a second journal and finished),
// "restarted" (registration accepted again after 20 pairs, then a whole
// one), "folder" (the folder removed after pair 30 and coming back), or
// "other" (another examination of the same subject, whose rows are the
// stale bytes a file system may leave).

#include <cstdio>
#include <filesystem>
#include <string>

#include "JournalRig.h"

namespace {

using kolt::test::JournalRig;

void AnswerPairs(JournalRig& rig, int from, int to) {
    for (int i = from; i < to; ++i) rig.Answer(i % 3 ? "A" : "B", 1.0 + i * 0.01);
}

bool Run(const std::filesystem::path& folder, const std::string& scenario) {
    if (scenario == "whole" || scenario == "other") {
        JournalRig rig(folder, {scenario == "other" ? 7u : 1u});
        rig.Register("017");
        rig.LeaveTryOut();
        // The other examination's rows are never longer than this one's (its
        // "left" against "right"), and its times differ: a stale row of it can
        // lie whole where one of this examination's was being written.
        const bool other = scenario == "other";
        for (int i = 0; i < 108; ++i) rig.Answer(other || i % 3 == 0 ? "A" : "B", other ? 2.0 : 1.0);
        rig.Close();
        return true;
    }
    if (scenario == "resumed") {
        {
            JournalRig rig(folder);
            rig.Register("017");
            rig.LeaveTryOut();
            AnswerPairs(rig, 0, 40);
            if (!rig.journal->WaitIdle(10)) return false;
            rig.flow.SetObserver(nullptr);  // killed: no close
        }
        JournalRig rig(folder);
        rig.wallClock.minute = 5;
        rig.journal->ResumeInto(rig.flow);
        AnswerPairs(rig, 40, 108);
        rig.Close();
        return true;
    }
    if (scenario == "restarted") {
        JournalRig rig(folder, {1, 2});
        rig.Register("017");
        rig.LeaveTryOut();
        AnswerPairs(rig, 0, 20);
        rig.wallClock.minute = 1;
        rig.ConfirmAboutAgain();
        rig.LeaveTryOut();
        AnswerPairs(rig, 0, 108);
        rig.Close();
        return true;
    }
    if (scenario == "folder") {
        JournalRig rig(folder);
        rig.Register("017");
        rig.LeaveTryOut();
        AnswerPairs(rig, 0, 30);
        if (!rig.journal->WaitIdle(10)) return false;
        std::filesystem::remove_all(folder);
        AnswerPairs(rig, 30, 108);
        rig.Close();
        // The subject told once that it failed; the closing box tells the operator.
        return rig.later.Count() == 1 && rig.now.Count() == 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR whole|resumed|restarted|folder|other\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    if (!Run(argv[1], argv[2])) {
        std::fprintf(stderr, "%s: the %s run did not go as it should\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
