#include "Migrations.h"

#include <iterator>

namespace kolt::server {

namespace {

using Step = Migrations::Step;

constexpr Step kSteps[] = {
    {1, R"sql(
CREATE TABLE workstation (
    id             serial PRIMARY KEY,
    name           text NOT NULL UNIQUE,
    token_hash     text NOT NULL UNIQUE,
    enrolled       timestamptz NOT NULL DEFAULT now(),
    revoked        timestamptz,
    last_seen      timestamptz,
    program_version text,
    platform       text,
    backlog_rows   bigint,
    current        jsonb
);
CREATE TABLE examination (
    id             text PRIMARY KEY,
    stem           text NOT NULL,
    workstation_id integer NOT NULL REFERENCES workstation (id),
    participant    text NOT NULL,
    started        text NOT NULL,
    finished       text,
    status         text NOT NULL,
    sidecar        jsonb NOT NULL,
    sidecar_text   text NOT NULL,
    header         text NOT NULL,
    received       timestamptz NOT NULL DEFAULT now(),
    updated        timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX examination_workstation ON examination (workstation_id);
CREATE TABLE answer (
    examination_id text NOT NULL REFERENCES examination (id),
    trial_index    integer NOT NULL,
    participant    text NOT NULL,
    topic          integer NOT NULL,
    pair_number    integer NOT NULL,
    left_id        text NOT NULL,
    right_id       text NOT NULL,
    response       text NOT NULL,
    chosen_id      text NOT NULL,
    shown_at       text,
    onset          numeric(12, 3),
    response_time  numeric(12, 3),
    line           text NOT NULL,
    received       timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (examination_id, trial_index)
);
CREATE TABLE conflict (
    id             bigserial PRIMARY KEY,
    examination_id text NOT NULL REFERENCES examination (id),
    trial_index    integer NOT NULL,
    workstation_id integer NOT NULL REFERENCES workstation (id),
    stored_line    text NOT NULL,
    sent_line      text NOT NULL,
    at             timestamptz NOT NULL DEFAULT now()
);
)sql"},
    // Rows carry a check of their own (tables written before it have none).
    {2, "ALTER TABLE answer ADD COLUMN row_check text"},
};

}  // namespace

int Migrations::Latest() { return std::prev(std::end(kSteps))->version; }

int Migrations::Apply(pqxx::connection& connection) { return ApplySteps(connection, "schema_migrations", kSteps); }

int Migrations::ApplySteps(pqxx::connection& connection, const char* table, std::span<const Step> steps) {
    const std::string name = table;
    {
        pqxx::work work(connection);
        work.exec("CREATE TABLE IF NOT EXISTS " + name +
                  " (version integer PRIMARY KEY, applied timestamptz NOT NULL DEFAULT now())");
        work.commit();
    }
    int applied = 0;
    for (const Step& step : steps) {
        pqxx::work work(connection);
        // One server at a time brings the schema up; the others wait here.
        work.exec("LOCK TABLE " + name + " IN EXCLUSIVE MODE");
        if (!work.exec_params("SELECT 1 FROM " + name + " WHERE version = $1", step.version).empty()) continue;
        work.exec(step.sql);
        work.exec_params("INSERT INTO " + name + " (version) VALUES ($1)", step.version);
        work.commit();
        ++applied;
    }
    return applied;
}

}  // namespace kolt::server
