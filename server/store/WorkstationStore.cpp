#include "WorkstationStore.h"

#include <stdexcept>

#include "WorkstationToken.h"

namespace kolt::server {

namespace {
const char* OrNull(const std::optional<std::string>& value) { return value ? value->c_str() : nullptr; }
}  // namespace

std::string WorkstationStore::Add(pqxx::connection& connection, const std::string& name) {
    const std::string token = WorkstationToken::Generate();
    pqxx::work work(connection);
    const pqxx::result revoked = work.exec_params(
        "UPDATE workstation SET token_hash = $2, revoked = NULL, enrolled = now() "
        "WHERE name = $1 AND revoked IS NOT NULL RETURNING id",
        name, WorkstationToken::Hash(token));
    if (revoked.empty()) {
        const pqxx::result added = work.exec_params(
            "INSERT INTO workstation (name, token_hash) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING RETURNING id",
            name, WorkstationToken::Hash(token));
        if (added.empty())
            throw std::runtime_error("a workstation named \"" + name +
                                     "\" is already enrolled; revoke it first to give it a new token");
    }
    work.commit();
    return token;
}

bool WorkstationStore::Revoke(pqxx::connection& connection, const std::string& name) {
    pqxx::work work(connection);
    const pqxx::result revoked =
        work.exec_params("UPDATE workstation SET revoked = now() WHERE name = $1 AND revoked IS NULL RETURNING id", name);
    work.commit();
    return !revoked.empty();
}

std::optional<Sender> WorkstationStore::Authenticate(pqxx::connection& connection, const std::string& token) {
    if (!WorkstationToken::LooksLikeToken(token)) return std::nullopt;
    const std::string hash = WorkstationToken::Hash(token);
    pqxx::nontransaction work(connection);
    const pqxx::result found =
        work.exec_params("SELECT id FROM workstation WHERE token_hash = $1 AND revoked IS NULL", hash);
    if (found.empty()) return std::nullopt;
    return Sender{found[0][0].as<int>(), hash};
}

bool WorkstationStore::NoteReport(pqxx::transaction_base& work, const Sender& sender, const WorkstationReport& report) {
    work.conn().prepare("kolt_workstation_report",
                        "UPDATE workstation SET last_seen = now(), program_version = $3, platform = $4, "
                        "backlog_rows = $5, current = $6::jsonb "
                        "WHERE id = $1 AND token_hash = $2 AND revoked IS NULL RETURNING id");
    return !work
                .exec_prepared("kolt_workstation_report", sender.id, sender.tokenHash, report.programVersion, report.platform, report.backlogRows,
                             OrNull(report.currentJson))
                .empty();
}

}  // namespace kolt::server
