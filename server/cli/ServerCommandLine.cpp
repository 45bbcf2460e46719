#include "ServerCommandLine.h"

#include <charconv>
#include <map>

#include "PrivateCluster.h"

namespace kolt::server {

namespace {

using Verb = ServerCommandLine::Verb;

std::optional<size_t> Count(const std::string& text) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 || value > 4096)
        return std::nullopt;
    return value;
}

// The verb and how many plain words follow it.
std::optional<std::pair<Verb, size_t>> ReadVerb(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    static const std::map<std::string, std::pair<Verb, size_t>> kVerbs = {
        {"init", {Verb::Init, 0}}, {"run", {Verb::Run, 0}},         {"stop", {Verb::Stop, 0}},
        {"export", {Verb::Export, 1}}, {"help", {Verb::Help, 0}},
    };
    if (words[0] == "workstation" && words.size() >= 2) {
        if (words[1] == "add") return std::pair{Verb::WorkstationAdd, size_t{1}};
        if (words[1] == "revoke") return std::pair{Verb::WorkstationRevoke, size_t{1}};
        return std::nullopt;
    }
    if (words[0] == "operator" && words.size() >= 2 && words[1] == "add") return std::pair{Verb::OperatorAdd, size_t{1}};
    const auto found = kVerbs.find(words[0]);
    if (found == kVerbs.end()) return std::nullopt;
    return found->second;
}

}  // namespace

const char* ServerCommandLine::Usage() {
    return "Usage:\n"
           "  kolt-server init --data DIR [--user NAME] [--if-missing]\n"
           "                                                make a private PostgreSQL cluster with the schema\n"
           "  kolt-server init --db CONNINFO                bring the schema of an existing database up to date\n"
           "  kolt-server run (--data DIR | --db CONNINFO) --listen ADDR:PORT [--tls-cert F --tls-key F]\n"
           "                                                serve; TLS is required unless ADDR is loopback\n"
           "  kolt-server stop --data DIR                   stop a private cluster left running\n"
           "  kolt-server workstation add NAME (--data DIR | --db CONNINFO)     enrol; prints its token\n"
           "  kolt-server workstation revoke NAME (--data DIR | --db CONNINFO)\n"
           "  kolt-server operator add NAME (--data DIR | --db CONNINFO)    asks a password twice (stdin off a terminal)\n"
           "  kolt-server export (--data DIR | --db CONNINFO) OUTDIR          every examination as journal files\n"
           "Options: --threads N (request threads, 256), --connections N (database connections, 64),\n"
           "  --pg-bin DIR (PostgreSQL's programs, /usr/lib/postgresql/15/bin),\n"
           "  --session-idle S (an operator's session ends after S seconds unused, 1800),\n"
           "  --silent-after S (the room marks a workstation silent for longer, 60).\n"
           "Run as root, kolt-server runs as the owner of DIR (PostgreSQL does not run as root).\n";
}

std::optional<ServerCommandLine> ServerCommandLine::Parse(const std::vector<std::string>& arguments,
                                                          std::string& fault) {
    ServerCommandLine line;
    line.pgBin = PrivateCluster::kDefaultBinFolder;
    std::vector<std::string> words;
    const std::map<std::string, std::string*> texts = {
        {"--data", &line.data},          {"--db", &line.db},          {"--listen", &line.listen},
        {"--tls-cert", &line.tlsCertificate}, {"--tls-key", &line.tlsKey}, {"--user", &line.user},
        {"--pg-bin", &line.pgBin},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.verb = Verb::Help;
            return line;
        }
        if (argument == "--if-missing") {
            line.ifMissing = true;
            continue;
        }
        if (!argument.starts_with("--")) {
            words.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size()) {
            fault = argument + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (const auto text = texts.find(argument); text != texts.end()) {
            *text->second = value;
        } else if (const std::map<std::string, size_t*> counts = {{"--threads", &line.threads},
                                                                   {"--connections", &line.connections},
                                                                   {"--session-idle", &line.sessionIdle},
                                                                   {"--silent-after", &line.silentAfter}};
                   counts.count(argument)) {
            const auto count = Count(value);
            if (!count) {
                fault = argument + " needs a number from 1 to 4096";
                return std::nullopt;
            }
            *counts.at(argument) = *count;
        } else {
            fault = "unknown option " + argument;
            return std::nullopt;
        }
    }
    const auto verb = ReadVerb(words);
    if (!verb) {
        fault = words.empty() ? "no command" : "unknown command " + words[0];
        return std::nullopt;
    }
    line.verb = verb->first;
    const size_t skipped = words[0] == "workstation" || words[0] == "operator" ? 2 : 1;
    if (words.size() != skipped + verb->second) {
        fault = "wrong number of arguments for " + words[0];
        return std::nullopt;
    }
    if (verb->second == 1) (line.verb == Verb::Export ? line.outDir : line.name) = words.back();
    if (line.verb == Verb::Help) return line;
    if (line.data.empty() == line.db.empty() && line.verb != Verb::Stop) {
        fault = "give one of --data DIR and --db CONNINFO";
        return std::nullopt;
    }
    if (line.verb == Verb::Stop && line.data.empty()) {
        fault = "stop needs --data DIR";
        return std::nullopt;
    }
    if (line.verb == Verb::Run && line.listen.empty()) {
        fault = "run needs --listen ADDR:PORT";
        return std::nullopt;
    }
    if (line.tlsCertificate.empty() != line.tlsKey.empty()) {
        fault = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return line;
}

}  // namespace kolt::server
