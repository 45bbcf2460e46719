#pragma once
// kolt-server's command line: a verb (init, run, stop, workstation add NAME,
// workstation revoke NAME, export OUTDIR) and its options.

#include <optional>
#include <string>
#include <vector>

namespace kolt::server {

struct ServerCommandLine {
    enum class Verb { Init, Run, Stop, WorkstationAdd, WorkstationRevoke, OperatorAdd, Export, Help };
    Verb verb = Verb::Help;
    std::string data;      // --data DIR: the private cluster's folder
    std::string db;        // --db CONNINFO: an existing PostgreSQL instead
    std::string listen;    // --listen ADDR:PORT
    std::string tlsCertificate, tlsKey;
    std::string user;      // --user NAME: init as root gives DIR to this user
    std::string pgBin;     // --pg-bin DIR: PostgreSQL's programs
    std::string name;      // the workstation's or operator's name
    std::string outDir;    // export's folder
    bool ifMissing = false;  // init --if-missing: done when DIR already holds the store
    size_t threads = 256;  // --threads N: request threads (one per open connection)
    size_t connections = 64;  // --connections N: database connections
    size_t sessionIdle = 1800;  // --session-idle S: an operator's session ends after S seconds unused
    size_t silentAfter = 60;    // --silent-after S: a workstation silent longer is marked

    // The command line, or why it is wrong.
    static std::optional<ServerCommandLine> Parse(const std::vector<std::string>& arguments, std::string& fault);
    static const char* Usage();
};

}  // namespace kolt::server
