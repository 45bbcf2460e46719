#include "ServerUnderTest.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kolt::server::testing {

namespace {

std::vector<char*> Argv(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void BecomeClusterUser() {
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
        ::_exit(126);
}

}  // namespace

std::string ServerUnderTest::Binary() { return KOLT_SERVER_BINARY; }
bool ServerUnderTest::AsRoot() { return ::geteuid() == 0; }

std::string ServerUnderTest::MakeTemporaryFolder(const std::string& name) {
    std::string pattern = "/tmp/kolt-" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // Run as root, the cluster's user must reach its folder inside.
    if (AsRoot()) ::chmod(pattern.c_str(), 0711);
    return pattern;
}

void ServerUnderTest::GiveToClusterUser(const std::string& folder) {
    const passwd* nobody = ::getpwnam("nobody");
    if (AsRoot() && nobody) ::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid);
}

void ServerUnderTest::RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

int ServerUnderTest::RunAsClusterUser(const std::vector<std::string>& arguments, const std::string& logPath) {
    const pid_t child = ::fork();
    if (child == 0) {
        BecomeClusterUser();
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log < 0) log = ::open("/dev/null", O_WRONLY);
        ::dup2(log, 1);
        ::dup2(log, 2);
        auto argv = Argv(arguments);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServerUnderTest::ServerUnderTest(const std::function<void(const std::string& data)>& prepareData)
    : root_(MakeTemporaryFolder("server-test")) {
    if (prepareData) prepareData(Data());
    std::vector<std::string> init = {"init"};
    if (AsRoot()) init.insert(init.end(), {"--user", "nobody"});
    const CommandResult result = Command(init);
    if (result.status != 0) throw std::runtime_error("kolt-server init failed: " + result.err);
}

ServerUnderTest::ServerUnderTest(OnDatabase database)
    : root_(MakeTemporaryFolder("server-test")), database_(database.connInfo) {
    const CommandResult result = Command({"init"});
    if (result.status != 0) throw std::runtime_error("kolt-server init failed: " + result.err);
}

ServerUnderTest::~ServerUnderTest() {
    if (Running()) Stop();
    if (database_.empty()) Command({"stop"});
    RemoveFolder(root_);
}

CommandResult ServerUnderTest::Command(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), Binary());
    if (database_.empty())
        arguments.insert(arguments.end(), {"--data", Data()});
    else
        arguments.insert(arguments.end(), {"--db", database_});
    const std::string out = root_ + "/command.out", err = root_ + "/command.err";
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 2);
        auto argv = Argv(arguments);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    CommandResult result;
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

std::string ServerUnderTest::Enrol(const std::string& name) const {
    const CommandResult result = Command({"workstation", "add", name});
    if (result.status != 0 || result.out.size() < 2) throw std::runtime_error("enrolment failed: " + result.err);
    return result.out.substr(0, result.out.find('\n'));
}

void ServerUnderTest::Start(const std::vector<std::string>& extra) {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> arguments = {Binary(), "run", "--listen", "127.0.0.1:0"};
    if (!database_.empty())
        arguments.insert(arguments.end(), {"--db", database_});
    else if (std::find(extra.begin(), extra.end(), "--db") == extra.end())
        arguments.insert(arguments.end(), {"--data", Data()});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const std::string log = root_ + "/server.log";
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(output[1], 1);
        ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666), 2);
        auto argv = Argv(arguments);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // Wait for "listening on http://127.0.0.1:PORT", a minute at most.
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) continue;
        char buffer[256];
        const ssize_t got = ::read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<size_t>(got));
    }
    ::close(output[0]);
    const size_t colon = said.rfind(':');
    if (said.find("listening on") == std::string::npos || colon == std::string::npos) {
        Kill();
        const std::string cluster = ReadFile(Data() + "/log/postgresql.log");
        throw std::runtime_error("kolt-server run did not start: " + said + Log() + "\nPostgreSQL's log ends:\n" +
                                 cluster.substr(cluster.size() > 2000 ? cluster.size() - 2000 : 0));
    }
    port_ = std::stoi(said.substr(colon + 1));
}

void ServerUnderTest::Stop() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void ServerUnderTest::Kill() {
    if (!Running()) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

pid_t ServerUnderTest::ClusterPid() const {
    std::ifstream file(Data() + "/pg/postmaster.pid");
    pid_t pid = 0;
    file >> pid;
    return pid;
}

int ServerUnderTest::PgCtl(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {"/usr/lib/postgresql/15/bin/pg_ctl", "-D", Data() + "/pg", "-w", "-s"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (arguments.front() == "start") command.insert(command.end(), {"-l", Data() + "/log/postgresql.log"});
    return RunAsClusterUser(command, root_ + "/pg_ctl.log");
}

bool ServerUnderTest::WaitClusterGone() const {
    // Every process of the cluster works in its folder.
    const std::string folder = Data() + "/pg";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        bool any = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "cwd", error).string() == folder) any = true;
        }
        if (!any) return true;
        std::this_thread::yield();
    }
    return false;
}

std::string ServerUnderTest::Log() const { return ReadFile(root_ + "/server.log"); }

std::unique_ptr<pqxx::connection> ServerUnderTest::Connect() const {
    return std::make_unique<pqxx::connection>(ConnInfo());
}

long long ServerUnderTest::Count(const std::string& query) const {
    const auto connection = Connect();
    pqxx::nontransaction work(*connection);
    return static_cast<long long>(work.exec(query).size());
}

}  // namespace kolt::server::testing
