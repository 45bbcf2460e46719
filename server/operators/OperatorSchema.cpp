#include "OperatorSchema.h"

#include "Migrations.h"

namespace kolt::server::operators {

namespace {

using Step = Migrations::Step;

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
    return Migrations::ApplySteps(connection, "operator_schema", kSteps);
}

}  // namespace kolt::server::operators
