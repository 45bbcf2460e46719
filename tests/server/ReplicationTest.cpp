// A centre's PostgreSQL: a primary with a synchronous standby, both on
// loopback. The primary is killed right after a batch was acknowledged and
// the standby promoted: every acknowledged row is on it, and the server,
// given both hosts, goes on storing on the new primary.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "JournalUpload.h"
#include "ServerUnderTest.h"
#include "StandaloneCluster.h"

namespace kolt::server::testing {
namespace {

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            if (condition()) return true;
        } catch (const std::exception&) {
        }
        std::this_thread::yield();
    }
    return false;
}

bool Query(const std::string& connInfo, const std::string& sql) {
    pqxx::connection connection(connInfo);
    pqxx::nontransaction work(connection);
    return !work.exec(sql).empty();
}

TEST(ReplicationTest, EveryAcknowledgedRowIsOnTheStandbyPromotedAfterThePrimaryIsKilled) {
    const std::string folder = ServerUnderTest::MakeTemporaryFolder("replication-test");
    ServerUnderTest::GiveToClusterUser(folder);
    {
        StandaloneCluster primary(folder + "/primary", StandaloneCluster::FreePort());
        primary.CreatePrimary("synchronous_commit = on\n");
        primary.Start();
        {
            pqxx::connection connection(primary.ConnInfo("postgres"));
            pqxx::nontransaction(connection).exec("CREATE DATABASE kolt");
        }
        StandaloneCluster standby(folder + "/standby", StandaloneCluster::FreePort());
        standby.CreateStandbyOf(primary);
        standby.Start();
        // Synchronous from now on: a commit waits for the standby to have it.
        {
            pqxx::connection connection(primary.ConnInfo("postgres"));
            pqxx::nontransaction work(connection);
            work.exec("ALTER SYSTEM SET synchronous_standby_names = '*'");
            work.exec("SELECT pg_reload_conf()");
        }
        ASSERT_TRUE(WaitFor([&] {
            return Query(primary.ConnInfo(), "SELECT 1 FROM pg_stat_replication WHERE sync_state = 'sync'");
        }));

        // The server knows both hosts and takes the one that can be written.
        ServerUnderTest server(ServerUnderTest::OnDatabase{
            "host=127.0.0.1,127.0.0.1 port=" + std::to_string(primary.Port()) + "," + std::to_string(standby.Port()) +
            " dbname=kolt user=kolt target_session_attrs=read-write connect_timeout=5"});
        const std::string token = server.Enrol("LAB1");
        server.Start();
        std::vector<JournalExamination> sent;
        for (int batch = 0; batch < 5; ++batch) {
            std::vector<nlohmann::json> items;
            for (int i = 0; i < 4; ++i) {
                sent.push_back(JournalExamination::Numbered(batch * 4 + i, "complete"));
                items.push_back(sent.back().Item());
            }
            const auto result = PostBatch(server.Port(), token, BatchBody(items));
            ASSERT_TRUE(result);
            ASSERT_EQ(result->status, 200) << result->body;
        }
        // Right after the last acknowledgement.
        ASSERT_EQ(::kill(primary.Postmaster(), SIGKILL), 0);
        standby.Promote();
        ASSERT_TRUE(WaitFor([&] { return Query(standby.ConnInfo(), "SELECT 1 WHERE NOT pg_is_in_recovery()"); }));
        {
            pqxx::connection connection(standby.ConnInfo());
            pqxx::nontransaction work(connection);
            for (const auto& exam : sent) {
                std::vector<std::string> stored;
                for (const auto& row : work.exec_params(
                         "SELECT line FROM answer WHERE examination_id = $1 ORDER BY trial_index", exam.examinationId))
                    stored.push_back(row[0].as<std::string>());
                EXPECT_EQ(stored, exam.lines) << exam.stem;
            }
        }
        // The same server, on the promoted standby.
        const JournalExamination later = JournalExamination::Numbered(100, "complete");
        ASSERT_TRUE(WaitFor([&] {
            const auto result = PostBatch(server.Port(), token, BatchBody({later.Item()}));
            return result && result->status == 200;
        })) << server.Log();
        EXPECT_TRUE(Query(standby.ConnInfo(), "SELECT 1 FROM answer WHERE examination_id = '" + later.examinationId +
                                                  "' AND trial_index = 107"));
    }
    ServerUnderTest::RemoveFolder(folder);
}

}  // namespace
}  // namespace kolt::server::testing
