#include "OperatorSchema.h"

namespace kolt::server::operators {

namespace {

struct Step {
    int version;
    const char* sql;
};

// Codes, times and identifiers are ASCII-ordered ("C"): the started time
// sorts as written, whatever the cluster's locale.
constexpr Step kSteps[] = {
    {1, R"sql(
CREATE TABLE operator_account (
    name           text PRIMARY KEY,
    password_hash  text NOT NULL,
    created        timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE operator_audit (
    id             bigserial PRIMARY KEY,
    at             timestamptz NOT NULL DEFAULT now(),
    operator       text NOT NULL,
    address        text NOT NULL,
    event          text NOT NULL,
    detail         text NOT NULL
);
CREATE INDEX examination_started_order ON examination ((started COLLATE "C"), (id COLLATE "C"));
CREATE INDEX examination_workstation_started ON examination (workstation_id, (started COLLATE "C"));
CREATE INDEX examination_workstation_finished ON examination (workstation_id, (finished COLLATE "C"))
    WHERE status = 'complete';
CREATE INDEX examination_participant ON examination (participant);
CREATE INDEX examination_stem ON examination (stem);
CREATE INDEX conflict_examination ON conflict (examination_id);
)sql"},
};

}  // namespace

int OperatorSchema::Apply(pqxx::connection& connection) {
    {
        pqxx::work work(connection);
        work.exec("CREATE TABLE IF NOT EXISTS operator_schema ("
                  "version integer PRIMARY KEY, applied timestamptz NOT NULL DEFAULT now())");
        work.commit();
    }
    int applied = 0;
    for (const Step& step : kSteps) {
        pqxx::work work(connection);
        work.exec("LOCK TABLE operator_schema IN EXCLUSIVE MODE");
        if (!work.exec_params("SELECT 1 FROM operator_schema WHERE version = $1", step.version).empty()) continue;
        work.exec(step.sql);
        work.exec_params("INSERT INTO operator_schema (version) VALUES ($1)", step.version);
        work.commit();
        ++applied;
    }
    return applied;
}

}  // namespace kolt::server::operators
