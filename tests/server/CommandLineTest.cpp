// kolt-server's command line, its addresses, TLS where it is required, and
// what it says run as root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "JournalUpload.h"
#include "ListenAddress.h"
#include "Migrations.h"
#include "ServerCommandLine.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

using Verb = ServerCommandLine::Verb;

struct LineCase {
    std::vector<std::string> arguments;
    bool valid;
    Verb verb = Verb::Help;
};

TEST(CommandLineTest, VerbsAndOptionsAreReadOrRefused) {
    const std::vector<LineCase> cases = {
        {{"init", "--data", "D"}, true, Verb::Init},
        {{"init", "--db", "host=x"}, true, Verb::Init},
        {{"init"}, false},
        {{"init", "--data", "D", "--db", "host=x"}, false},
        {{"run", "--data", "D", "--listen", "127.0.0.1:8080"}, true, Verb::Run},
        {{"run", "--data", "D"}, false},
        {{"run", "--data", "D", "--listen", "127.0.0.1:1", "--tls-cert", "c"}, false},
        {{"stop", "--data", "D"}, true, Verb::Stop},
        {{"stop", "--db", "host=x"}, false},
        {{"workstation", "add", "LAB7", "--data", "D"}, true, Verb::WorkstationAdd},
        {{"workstation", "revoke", "LAB7", "--data", "D"}, true, Verb::WorkstationRevoke},
        {{"workstation", "add", "--data", "D"}, false},
        {{"workstation", "remove", "LAB7", "--data", "D"}, false},
        {{"export", "--data", "D", "OUT"}, true, Verb::Export},
        {{"export", "--data", "D"}, false},
        {{"serve", "--data", "D"}, false},
        {{"run", "--data", "D", "--listen", "127.0.0.1:1", "--threads", "0"}, false},
        {{"run", "--data", "D", "--listen", "127.0.0.1:1", "--threads", "12"}, true, Verb::Run},
        {{"run", "--data", "D", "--listen", "127.0.0.1:1", "--colour", "red"}, false},
        {{"run", "--data"}, false},
        {{"--help"}, true, Verb::Help},
        {{}, false},
    };
    for (const LineCase& line : cases) {
        std::string joined;
        for (const auto& argument : line.arguments) joined += argument + " ";
        SCOPED_TRACE(joined);
        std::string fault;
        const auto parsed = ServerCommandLine::Parse(line.arguments, fault);
        EXPECT_EQ(parsed.has_value(), line.valid) << fault;
        if (parsed) {
            EXPECT_EQ(parsed->verb, line.verb);
        } else {
            EXPECT_FALSE(fault.empty());
        }
    }
}

TEST(CommandLineTest, OnlyLoopbackAddressesCountAsLoopback) {
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"127.0.0.1:8443", true},     {"127.5.6.7:1", true},   {"[::1]:8443", true},     {"localhost:80", true},
        {"0.0.0.0:8443", false},      {"[::]:8443", false},     {"10.0.0.1:80", false},   {"128.0.0.1:80", false},
        {"server.example:443", false}, {"127.0.0.1", std::nullopt}, {"127.0.0.1:99999", std::nullopt},
        {":80", std::nullopt},        {"[::1:80", std::nullopt}, {"127.0.0.1:x", std::nullopt},
    };
    for (const auto& [text, loopback] : cases) {
        SCOPED_TRACE(text);
        const auto address = ListenAddress::Parse(text);
        ASSERT_EQ(address.has_value(), loopback.has_value());
        if (address) {
            EXPECT_EQ(address->IsLoopback(), *loopback);
        }
    }
}

TEST(CommandLineTest, PlainHttpIsRefusedOffLoopbackAndTlsServesWithAVerifiedCertificate) {
    ServerUnderTest server;
    const std::string token = server.Enrol("LAB1");
    const CommandResult open = server.Command({"run", "--listen", "0.0.0.0:0"});
    EXPECT_EQ(open.status, 2);
    EXPECT_NE(open.err.find("TLS is required"), std::string::npos) << open.err;

    // A self-signed certificate for 127.0.0.1, readable by the server's user.
    const std::string cert = server.Folder() + "/tls/cert.pem", key = server.Folder() + "/tls/key.pem";
    ASSERT_EQ(std::system(("mkdir -p '" + server.Folder() + "/tls' && openssl req -x509 -newkey rsa:2048 -nodes -days 2"
                           " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" +
                           cert + "' 2>/dev/null && chmod 755 '" + server.Folder() + "/tls' && chmod 644 '" + key +
                           "' '" + cert + "'")
                              .c_str()),
              0);
    server.Start({"--tls-cert", cert, "--tls-key", key});
    httplib::SSLClient client("127.0.0.1", server.Port());
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const JournalExamination exam = JournalExamination::Numbered(1, "complete");
    const auto result = client.Post("/api/v1/batch", {{"Authorization", "Bearer " + token}}, BatchBody({exam.Item()}),
                                    "application/json");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(StoredLines(server, exam.examinationId), exam.lines);
    // Plain HTTP to the TLS port gets nothing stored.
    const JournalExamination plain = JournalExamination::Numbered(2, "complete");
    const auto refused = PostBatch(server.Port(), token, BatchBody({plain.Item()}));
    EXPECT_TRUE(!refused || refused->status != 200);
    EXPECT_EQ(StoredLines(server, plain.examinationId).size(), 0u);
}

TEST(CommandLineTest, RunAsRootInitNeedsAnUnprivilegedUserAndSaysWhy) {
    if (!ServerUnderTest::AsRoot()) GTEST_SKIP() << "only root is refused";
    const std::string folder = ServerUnderTest::MakeTemporaryFolder("root-test");
    const std::string command = "'" + ServerUnderTest::Binary() + "' init --data '" + folder + "/data' 2>'" + folder +
                                "/err'";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream err(folder + "/err");
    const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("does not run as root"), std::string::npos) << said;
    EXPECT_NE(said.find("--user"), std::string::npos) << said;
    ServerUnderTest::RemoveFolder(folder);
}

TEST(CommandLineTest, TheSchemaIsVersionedAndInitTwiceIsRefused) {
    ServerUnderTest server;
    const CommandResult again = server.Command({"init"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already"), std::string::npos) << again.err;
    const CommandResult ifMissing = server.Command({"init", "--if-missing"});
    EXPECT_EQ(ifMissing.status, 0) << ifMissing.err;
    EXPECT_NE(ifMissing.out.find("(0 steps applied)"), std::string::npos) << ifMissing.out;
    server.Start();
    EXPECT_EQ(server.Count("SELECT 1 FROM schema_migrations"), Migrations::Latest());
    // On an existing database, init brings the schema up to date and runs no step twice.
    ServerUnderTest direct(ServerUnderTest::OnDatabase{server.ConnInfo()});
    const CommandResult upToDate = direct.Command({"init"});
    EXPECT_EQ(upToDate.status, 0) << upToDate.err;
    EXPECT_NE(upToDate.out.find("(0 steps applied)"), std::string::npos) << upToDate.out;
    EXPECT_EQ(server.Count("SELECT 1 FROM schema_migrations"), Migrations::Latest());
}

}  // namespace
}  // namespace kolt::server::testing
