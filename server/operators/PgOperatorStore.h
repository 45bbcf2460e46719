#pragma once
// The operator's pages' view of the PostgreSQL store: the room, the lists,
// one examination, the journals of a chosen set, the operators' password
// hashes and the audit log, each in one or two queries.

#include <functional>

#include <pqxx/pqxx>

#include "OperatorStore.h"

namespace kolt::server::operators {

class PgOperatorStore : public pages::OperatorStore {
public:
    // Runs work on a connection of the server's pool (retrying a broken one).
    using Runner = std::function<void(const std::function<void(pqxx::connection&)>&)>;

    explicit PgOperatorStore(Runner run) : run_(std::move(run)) {}

    pages::Room ReadRoom(std::int64_t silentAfterSeconds) override;
    pages::ExaminationList ListExaminations(const pages::ExaminationFilter& filter,
                                            const std::optional<pages::PageCursor>& after, int pageSize) override;
    std::vector<std::string> WorkstationNames() override;
    std::optional<pages::ExaminationDetail> ReadExamination(const std::string& id) override;
    void ForEachJournal(const pages::ExaminationFilter& filter,
                        const std::function<void(const pages::StoredJournal&)>& visit) override;
    std::optional<std::string> PasswordHashOf(const std::string& name) override;
    void Audit(const pages::AuditEntry& entry) override;

    // False when an operator of that name exists already.
    static bool AddOperator(pqxx::connection& connection, const std::string& name, const std::string& hash);

private:
    Runner run_;
};

}  // namespace kolt::server::operators
