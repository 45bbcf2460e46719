// The journal and the sender of a workstation against a real kolt-server on a
// real PostgreSQL (loopback): every examination arrives exactly as the
// folder holds it, whatever happens to the server, the network or the token
// on the way. After each case the server's export is compared with the
// folder: every examination once, its table byte for byte, its sidecar equal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "JournalRig.h"
#include "RowCheck.h"
#include "Sender.h"
#include "ServerCopy.h"
#include "ServerUnderTest.h"

namespace kolt::send::testing {
namespace {

namespace fs = std::filesystem;
using server::testing::ServerUnderTest;
using upload::Sender;

// Polls `condition` until it holds, at most `seconds`.
template <typename Condition>
bool WaitUntil(Condition condition, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class SendToServer : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        port = server.Port();
        tokenFile = (fs::path(server.Folder()) / "token").string();
        WriteToken(server.Enrol("lab-pc 7"));
    }

    void WriteToken(const std::string& token) {
        std::ofstream(tokenFile, std::ios::trunc) << token << "\n";
    }
    void RestartServer(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--listen", "127.0.0.1:" + std::to_string(port)});
        server.Start(extra);
    }

    static Sender::Timing Quick() {
        Sender::Timing timing;
        timing.firstDelay = 0.05;
        timing.maxDelay = 0.4;
        timing.noticeAfter = 3600;
        timing.gather = 0;
        timing.refusals.firstDelay = 0.1;
        timing.refusals.maxDelay = 0.5;
        return timing;
    }

    // A workstation's program starting: the sender first (it lists the
    // folder), then the journal that tells it.
    void StartProgram(Sender::Timing timing = Quick(), const std::string& scheme = "http",
                      const std::string& caFile = "") {
        Sender::Settings settings;
        settings.folder = results.Path().string();
        std::string error;
        settings.address = *upload::ServerAddress::Parse(scheme + "://127.0.0.1:" + std::to_string(port), error);
        settings.tokenFile = tokenFile;
        settings.platform = "linux-x86_64";
        settings.programVersion = "1.01";
        settings.timing = timing;
        settings.report = [this](const std::string& message) { notices.Add(message); };
        sender = std::make_unique<Sender>(settings, upload::CreateTransport(settings.address, caFile));
        rig = std::make_unique<test::JournalRig>(
            results.Path(), std::vector<uint32_t>{}, "lab-pc 7", ResultsJournal::kResumeWithinDefault,
            [this](const std::vector<JournalWriter::SyncedTable>& tables) { sender->Synced(tables); });
        rig->wallClock.minute = ++runs;
    }
    void EndProgram() {
        if (rig) rig->Close();
        rig.reset();
        if (sender) sender->Stop(3);
        sender.reset();
    }

    // An examination of `pairs` answers (all 108: complete).
    void Examination(const std::string& code, int pairs = 108) {
        rig->Register(code);
        rig->LeaveTryOut();
        for (int i = 0; i < pairs; ++i) rig->Answer(i % 3 ? "A" : "B", 1.25);
    }

    void ExpectAllSent() {
        ASSERT_TRUE(rig == nullptr || rig->journal->WaitIdle(10));
        ASSERT_TRUE(sender->WaitIdle(60)) << "backlog " << sender->Now().backlog.rows << ": "
                                          << sender->Now().lastError;
        ExpectServerEqualsFolder();
    }
    void ExpectServerEqualsFolder() {
        const std::string out = server.Folder() + "/export-" + std::to_string(++exports);
        ASSERT_EQ(server.Command({"export", out}).status, 0);
        EXPECT_EQ(Joined(CompareWithExport(results.Path().string(), out)), "");
        EXPECT_EQ(server.Count("SELECT examination_id, trial_index FROM answer GROUP BY 1, 2 HAVING count(*) > 1"), 0);
    }
    long long StoredRows() { return server.Count("SELECT 1 FROM answer"); }

    ServerUnderTest server;
    int port = 0;
    std::string tokenFile;
    test::TemporaryFolder results;
    test::Reports notices;
    std::unique_ptr<Sender> sender;  // outlives the journal that tells it
    std::unique_ptr<test::JournalRig> rig;
    int runs = 0, exports = 0;
};

TEST_F(SendToServer, AWholeExaminationArrivesAsItIsAnswered) {
    StartProgram();
    Examination("017");
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 108);
    EXPECT_EQ(server.Count("SELECT 1 FROM examination WHERE status = 'complete'"), 1);
    // The acknowledgement lies beside the table, the journal's files as they were.
    size_t records = 0;
    for (const auto& entry : fs::directory_iterator(results.Path()))
        records += entry.path().string().ends_with("_beh.sent");
    EXPECT_EQ(records, 1u);
    EXPECT_TRUE(notices.Taken().empty());
}

TEST_F(SendToServer, TheServerKilledMidBatchAndRestartedLosesAndDoublesNothing) {
    StartProgram();
    Examination("21", 30);
    // Killed while rows are in flight: no wait for the sender here.
    server.Kill();
    for (int i = 0; i < 40; ++i) rig->Answer("A", 0.5);
    RestartServer();
    for (int i = 0; i < 38; ++i) rig->Answer("B", 0.5);
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 108);
}

TEST_F(SendToServer, ThreeExaminationsWhileTheServerIsAwayAreSentWhenItIsBack) {
    server.Stop();
    StartProgram();
    Examination("1", 50);
    // The About box again mid-questionnaire: the first one restarted, a second begun.
    rig->ConfirmAboutAgain();
    rig->LeaveTryOut();
    for (int i = 0; i < 108; ++i) rig->Answer("B", 1.0);
    EndProgram();
    StartProgram();
    Examination("3", 70);  // still going on
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    ASSERT_TRUE(WaitUntil([this] { return sender->Now().backlog.rows == 50u + 108u + 70u; }))
        << sender->Now().backlog.rows;
    EXPECT_GT(sender->Now().failures, 0u);
    RestartServer();
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 50 + 108 + 70);
    EXPECT_EQ(server.Count("SELECT 1 FROM examination"), 3);
    EXPECT_EQ(server.Count("SELECT 1 FROM examination WHERE status = 'in progress'"), 1);
}

TEST_F(SendToServer, AnEarlierRunCutShortIsSentByTheNextOne) {
    server.Stop();
    StartProgram();
    Examination("44", 61);
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    // The program dies: no close, the sidecar stays "in progress".
    rig->journal.reset();
    rig.reset();
    sender.reset();
    RestartServer();
    StartProgram();
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 61);
    EXPECT_EQ(server.Count("SELECT 1 FROM examination WHERE status = 'in progress'"), 1);
}

TEST_F(SendToServer, TheWholeOutboxReplayedChangesNothing) {
    StartProgram();
    Examination("5");
    ExpectAllSent();
    EndProgram();
    const long long conflictsBefore = server.Count("SELECT 1 FROM conflict");
    // Every acknowledgement lost: everything goes again.
    for (const auto& entry : fs::directory_iterator(results.Path()))
        if (entry.path().string().ends_with("_beh.sent")) fs::remove(entry.path());
    StartProgram();
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 108);
    EXPECT_EQ(server.Count("SELECT 1 FROM conflict"), conflictsBefore);
    EXPECT_GT(sender->Now().requests, 0u);
}

TEST_F(SendToServer, ARevokedTokenKeepsTheRowsUntilTheWorkstationIsEnrolledAgain) {
    ASSERT_EQ(server.Command({"workstation", "revoke", "lab-pc 7"}).status, 0);
    StartProgram();
    Examination("66");
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    const auto refused = [this] { return sender->Now().lastError.find("401") != std::string::npos; };
    ASSERT_TRUE(WaitUntil(refused)) << sender->Now().lastError;
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(sender->Now().backlog.rows, 108u);
    WriteToken(server.Enrol("lab-pc 7 again"));
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 108);
}

TEST_F(SendToServer, AConflictingExaminationDoesNotHoldBackTheOthers) {
    StartProgram();
    Examination("7", 20);
    ExpectAllSent();
    EndProgram();
    // The first examination's table says otherwise now than what was sent.
    fs::path table;
    for (const auto& entry : fs::directory_iterator(results.Path()))
        if (entry.path().string().ends_with("_beh.tsv")) table = entry.path();
    const std::string original = test::ReadText(table);
    std::string changed = original;
    // The first row's response time, its last digit, and the row's check
    // made again: a well-formed row of this examination that says otherwise.
    const size_t start = changed.find('\n') + 1, end = changed.find('\n', start);
    std::string row = changed.substr(start, end - start);
    std::string body = row.substr(0, row.rfind('\t'));
    body.back() = body.back() == '9' ? '8' : '9';
    const std::string id = table.filename().string().substr(table.filename().string().find("_ses-") + 5);
    row = body + '\t' + RowCheck::Of(id.substr(0, id.find("_task-")), body);
    changed.replace(start, end - start, row);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << changed;
    fs::remove(fs::path(table).replace_extension(".sent"));
    StartProgram();
    Examination("8");
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    const auto secondStored = [this] { return StoredRows() == 20 + 108; };
    EXPECT_TRUE(WaitUntil(secondStored));
    EXPECT_GE(server.Count("SELECT 1 FROM conflict"), 1);
    EXPECT_NE(sender->Now().backlog.rows, 0u);
    // The server kept what it had first.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << original;
    EndProgram();
    StartProgram();
    ExpectAllSent();
}

TEST_F(SendToServer, FailingForLongerThanTheNoticeTellsTheOperatorOnceWithTheBacklog) {
    server.Stop();
    Sender::Timing timing = Quick();
    timing.noticeAfter = 0.5;
    StartProgram(timing);
    Examination("9", 12);
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    ASSERT_TRUE(WaitUntil([this] { return notices.Count() > 0; }));
    // Five tries later: still the one notice.
    const uint64_t requests = sender->Now().requests;
    ASSERT_TRUE(WaitUntil([&] { return sender->Now().requests >= requests + 5; }));
    const auto told = notices.Taken();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("12 answers of 1 examination wait"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("http://127.0.0.1:" + std::to_string(port)), std::string::npos) << told[0];
    RestartServer();
    ExpectAllSent();
}

TEST_F(SendToServer, TheJournalWritesTheSameFilesWithSendingOnAndOff) {
    StartProgram();
    Examination("55", 70);
    ExpectAllSent();
    EndProgram();
    // The same examination, same clocks and draws, without a sender.
    test::TemporaryFolder alone;
    {
        test::JournalRig plain(alone.Path());
        plain.wallClock.minute = 1;
        plain.Register("55");
        plain.LeaveTryOut();
        for (int i = 0; i < 70; ++i) plain.Answer(i % 3 ? "A" : "B", 1.25);
        plain.Close();
    }
    size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(alone.Path())) {
        const fs::path twin = results.Path() / entry.path().filename();
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_EQ(test::ReadText(entry.path()), test::ReadText(twin)) << twin;
        ++compared;
    }
    EXPECT_EQ(compared, 2u);
}

// A centre's own authority, and the server's certificate for 127.0.0.1 signed by it.
struct Certificates {
    std::string authority, certificate, key;
    explicit Certificates(const std::string& folder) {
        authority = folder + "/ca.pem";
        certificate = folder + "/server.pem";
        key = folder + "/server.key";
        const std::string quiet = " >/dev/null 2>&1";
        std::ofstream(folder + "/san.ext") << "subjectAltName=IP:127.0.0.1\n";
        const std::string commands[] = {
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=kolt-test-authority -keyout " + folder +
                "/ca.key -out " + authority,
            "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + key + " -out " + folder +
                "/server.csr",
            "openssl x509 -req -days 2 -in " + folder + "/server.csr -CA " + authority + " -CAkey " + folder +
                "/ca.key -CAcreateserial -extfile " + folder + "/san.ext -out " + certificate,
        };
        for (const std::string& command : commands)
            if (std::system((command + quiet).c_str()) != 0) throw std::runtime_error("failed: " + command);
        // Run as root, the server reads them as the cluster's user.
        for (const std::string& file : {certificate, key})
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
};

TEST_F(SendToServer, OverTlsTheServerIsTrustedOnlyWhenTheCentresAuthoritySignedIt) {
    const Certificates tls(server.Folder());
    server.Stop();
    RestartServer({"--tls-cert", tls.certificate, "--tls-key", tls.key});
    // The system's authorities do not know the centre's: nothing goes.
    StartProgram(Quick(), "https");
    Examination("31", 5);
    ASSERT_TRUE(rig->journal->WaitIdle(10));
    ASSERT_TRUE(WaitUntil([this] { return sender->Now().failures >= 2; }));
    EXPECT_NE(sender->Now().lastError.find("certificate"), std::string::npos) << sender->Now().lastError;
    EXPECT_EQ(StoredRows(), 0);
    EndProgram();
    // With the centre's authority given: everything goes, over TLS.
    StartProgram(Quick(), "https", tls.authority);
    ExpectAllSent();
    EXPECT_EQ(StoredRows(), 5);
}

}  // namespace
}  // namespace kolt::send::testing
