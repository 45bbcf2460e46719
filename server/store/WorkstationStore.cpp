#include "WorkstationStore.h"

#include <stdexcept>

#include "WorkstationToken.h"

namespace kolt::server {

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

std::optional<int> WorkstationStore::Authenticate(pqxx::connection& connection, const std::string& token) {
    if (!WorkstationToken::LooksLikeToken(token)) return std::nullopt;
    pqxx::nontransaction work(connection);
    const pqxx::result found = work.exec_params(
        "SELECT id FROM workstation WHERE token_hash = $1 AND revoked IS NULL", WorkstationToken::Hash(token));
    if (found.empty()) return std::nullopt;
    return found[0][0].as<int>();
}

void WorkstationStore::NoteReport(pqxx::transaction_base& work, int workstationId, const WorkstationReport& report) {
    work.exec_params(
        "UPDATE workstation SET last_seen = now(), program_version = $2, platform = $3, backlog_rows = $4, "
        "current = $5::jsonb WHERE id = $1",
        workstationId, report.programVersion, report.platform, report.backlogRows, report.currentJson);
}

}  // namespace kolt::server
