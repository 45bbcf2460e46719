// The faults a central store meets: the server killed in the middle of a
// batch, PostgreSQL killed or restarted under it, its disk full. Every row
// the server acknowledged is stored, every row once, and sending again
// after the fault stores the rest.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "JournalUpload.h"
#include "RawConnection.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

std::vector<JournalExamination> Examinations(int first, int count) {
    std::vector<JournalExamination> exams;
    for (int i = 0; i < count; ++i) exams.push_back(JournalExamination::Numbered(first + i, "complete"));
    return exams;
}

std::string Body(const std::vector<JournalExamination>& exams) {
    std::vector<nlohmann::json> items;
    for (const auto& exam : exams) items.push_back(exam.Item());
    return BatchBody(items);
}

// Every examination stored with exactly its rows.
void ExpectStored(ServerUnderTest& server, const std::vector<JournalExamination>& exams) {
    for (const auto& exam : exams) EXPECT_EQ(StoredLines(server, exam.examinationId), exam.lines) << exam.stem;
}

// The trial indexes acknowledged per examination id.
std::map<std::string, std::vector<int>> Acknowledged(const httplib::Result& result,
                                                    const std::vector<JournalExamination>& exams) {
    std::map<std::string, std::vector<int>> acknowledged;
    if (!result || result->status != 200) return acknowledged;
    const nlohmann::json answer = nlohmann::json::parse(result->body);
    for (const auto& outcome : answer["examinations"])
        for (const auto& exam : exams)
            if (exam.stem == outcome["stem"]) acknowledged[exam.examinationId] = outcome["acknowledged"].get<std::vector<int>>();
    return acknowledged;
}

TEST(FaultTest, ServerKilledMidBatchAndRestartedStoresEveryRowOnceWhenSentAgain) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    server.Start();
    const auto exams = Examinations(1, 30);
    const std::string body = Body(exams);
    {
        // The whole request is sent, and the server killed before it answers.
        RawConnection connection(server.Port());
        connection.Send("POST /api/v1/batch HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\n\r\n" + body);
        server.Kill();
    }
    // Whatever the kill cut, the store holds whole examinations' batches or nothing.
    const long long rows = server.Count("SELECT 1 FROM answer");
    EXPECT_TRUE(rows == 0 || rows == 30 * 108) << rows;
    // run takes over the cluster the killed server left running.
    ASSERT_GT(server.ClusterPid(), 0);
    server.Start();
    const auto result = PostBatch(server.Port(), token, body);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    const auto acknowledged = Acknowledged(result, exams);
    EXPECT_EQ(acknowledged.size(), exams.size());
    for (const auto& [id, indexes] : acknowledged) EXPECT_EQ(indexes.size(), 108u) << id;
    ExpectStored(server, exams);
    EXPECT_EQ(server.Count("SELECT 1 FROM answer"), 30 * 108);
}

TEST(FaultTest, AClusterLeftStaleByAKillIsStartedAgainAndStopCleansUpOneLeftRunning) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    server.Start();
    const auto first = Examinations(10, 3);
    ASSERT_EQ(PostBatch(server.Port(), token, Body(first))->status, 200);
    // The server and its PostgreSQL killed outright: a stale postmaster.pid.
    const pid_t postmaster = server.ClusterPid();
    server.Kill();
    ASSERT_EQ(::kill(postmaster, SIGKILL), 0);
    ASSERT_TRUE(server.WaitClusterGone());
    ASSERT_TRUE(std::filesystem::exists(server.Data() + "/pg/postmaster.pid"));
    server.Start();
    const auto second = Examinations(20, 3);
    ASSERT_EQ(PostBatch(server.Port(), token, Body(second))->status, 200);
    ExpectStored(server, first);
    ExpectStored(server, second);
    // Killed again: stop stops the cluster it left running.
    server.Kill();
    ASSERT_GT(server.ClusterPid(), 0);
    const CommandResult stopped = server.Command({"stop"});
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    EXPECT_TRUE(server.WaitClusterGone());
    EXPECT_EQ(server.ClusterPid(), 0);
}

// Posts until the server answers 200, a minute at most.
httplib::Result PostUntilStored(int port, const std::string& token, const std::string& body) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        auto result = PostBatch(port, token, body);
        if ((result && result->status == 200) || std::chrono::steady_clock::now() > deadline) return result;
        std::this_thread::yield();
    }
}

TEST(FaultTest, APostmasterKilledUnderTheServerIsStartedAgainByIt) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    server.Start();
    const auto before = Examinations(60, 2), after = Examinations(70, 2);
    ASSERT_EQ(PostBatch(server.Port(), token, Body(before))->status, 200);
    ASSERT_EQ(::kill(server.ClusterPid(), SIGKILL), 0);
    // (A backend that has not yet noticed its postmaster die may still serve
    // a request or two: what counts is that the server starts it again.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.Log().find("PostgreSQL started again") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_NE(server.Log().find("PostgreSQL started again"), std::string::npos) << server.Log();
    const auto result = PostUntilStored(server.Port(), token, Body(after));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << result->body;
    ExpectStored(server, before);
    ExpectStored(server, after);
}

TEST(FaultTest, WhilePostgreSQLIsDownBatchesAreRefusedWith503AndServedAgainOnceItIsBack) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    ASSERT_EQ(server.PgCtl({"start"}), 0);
    server.StartOnDatabase();
    const auto before = Examinations(30, 2), during = Examinations(40, 2);
    ASSERT_EQ(PostBatch(server.Port(), token, Body(before))->status, 200);
    ASSERT_EQ(server.PgCtl({"stop", "-m", "fast"}), 0);
    const auto refused = PostBatch(server.Port(), token, Body(during));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503) << refused->body;
    EXPECT_NE(refused->body.find("retry"), std::string::npos);
    ASSERT_EQ(server.PgCtl({"start"}), 0);
    EXPECT_EQ(server.Count("SELECT 1 FROM examination WHERE id LIKE '%x0000004%'"), 0);  // nothing of it
    const auto served = PostBatch(server.Port(), token, Body(during));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200) << served->body;
    // A restart while connections are idle in the pool: served at once.
    ASSERT_EQ(server.PgCtl({"restart", "-m", "fast"}), 0);
    const auto afterRestart = Examinations(50, 2);
    EXPECT_EQ(PostBatch(server.Port(), token, Body(afterRestart))->status, 200);
    ExpectStored(server, before);
    ExpectStored(server, during);
    ExpectStored(server, afterRestart);
}

}  // namespace
}  // namespace kolt::server::testing
