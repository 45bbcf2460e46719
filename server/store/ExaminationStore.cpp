#include "ExaminationStore.h"

#include <map>

#include <nlohmann/json.hpp>

#include "RowColumns.h"
#include "Sidecar.h"
#include "WorkstationStore.h"

namespace kolt::server {

namespace {

const char* OrNull(const std::optional<std::string>& value) { return value ? value->c_str() : nullptr; }

nlohmann::json Nullable(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// The rows as one JSON array: the whole batch goes to PostgreSQL in one
// statement, jsonb_to_recordset turning it back into rows.
std::string RowsJson(const UploadedExamination& examination) {
    nlohmann::json rows = nlohmann::json::array();
    for (const UploadedRow& row : examination.rows) {
        const RowColumns columns = *RowColumns::Parse(row.line);  // checked on arrival
        rows.push_back({{"trial_index", row.trialIndex},
                        {"participant", columns.participant},
                        {"topic", columns.topic},
                        {"pair_number", columns.pairNumber},
                        {"left_id", columns.leftId},
                        {"right_id", columns.rightId},
                        {"response", columns.response},
                        {"chosen_id", columns.chosenId},
                        {"shown_at", Nullable(columns.shownAt)},
                        {"onset", Nullable(columns.onset)},
                        {"response_time", Nullable(columns.responseTime)},
                        {"row_check", Nullable(columns.rowCheck)},
                        {"line", row.line}});
    }
    return rows.dump();
}

}  // namespace

std::optional<std::vector<ExaminationOutcome>> ExaminationStore::Store(pqxx::connection& connection,
                                                                       const Sender& sender, const BatchUpload& upload) {
    pqxx::work work(connection);
    // First, so that a token revoked since the request was admitted stores nothing.
    if (!WorkstationStore::NoteReport(work, sender, upload.workstation)) return std::nullopt;
    std::vector<ExaminationOutcome> outcomes;
    for (const UploadedExamination& examination : upload.examinations)
        outcomes.push_back(StoreOne(work, sender.id, examination));
    work.commit();
    return outcomes;
}

ExaminationOutcome ExaminationStore::StoreOne(pqxx::transaction_base& work, int workstationId,
                                              const UploadedExamination& examination) {
    ExaminationOutcome outcome{examination.stem, "ok", {}, {}, ""};
    // Made by the first batch that names it, else read as stored: one round trip.
    const std::string insertOrRead =
        "WITH added AS (INSERT INTO examination (id, stem, workstation_id, participant, started, finished, status, "
        "sidecar, sidecar_text, header) VALUES ($1, $2, $3, $4, $5, $6, $7, $8::jsonb, $8, $9) "
        "ON CONFLICT (id) DO NOTHING RETURNING workstation_id, stem, participant) "
        "SELECT workstation_id, stem, participant, true FROM added "
        "UNION ALL SELECT workstation_id, stem, participant, false FROM examination WHERE id = $1";
    // Prepared once a connection: parsed and planned once, not every batch.
    work.conn().prepare("kolt_examination_insert_or_read", insertOrRead);
    pqxx::result stored = work.exec_prepared("kolt_examination_insert_or_read", examination.examinationId, examination.stem, workstationId,
                                           examination.participant, examination.started, OrNull(examination.finished),
                                           examination.status, examination.sidecarJson, examination.header);
    // Made meanwhile by a transaction that committed after this statement began.
    if (stored.empty())
        stored = work.exec_params("SELECT workstation_id, stem, participant, false FROM examination WHERE id = $1",
                                  examination.examinationId);
    if (stored[0][0].as<int>() != workstationId) {
        outcome.result = "forbidden";
        outcome.message = "the examination belongs to another workstation";
        return outcome;
    }
    if (stored[0][1].as<std::string>() != examination.stem || stored[0][2].as<std::string>() != examination.participant) {
        outcome.result = "invalid";
        outcome.message = "the stem or the participant differs from the stored examination's";
        return outcome;
    }
    StoreAnswers(work, workstationId, examination, !stored[0][3].as<bool>(), outcome);
    return outcome;
}

void ExaminationStore::StoreAnswers(pqxx::transaction_base& work, int workstationId,
                                    const UploadedExamination& examination, bool replaceSidecar,
                                    ExaminationOutcome& outcome) {
    // The sidecar replaced (but a finished examination's never put back to
    // "in progress" by a batch sent before it finished and arriving late),
    // the rows inserted where their key is free, and the rows already stored
    // under the keys sent read back: one round trip. The rows this statement
    // inserts come back with no line.
    const std::string store =
        "WITH sidecar AS (UPDATE examination SET finished = $6, status = $3, sidecar = $4::jsonb, sidecar_text = $4, "
        "updated = now() WHERE id = $1 AND $7::boolean AND sidecar_text <> $4 AND (status = $5 OR $3 <> $5)), "
        "sent AS (SELECT * FROM jsonb_to_recordset($2::jsonb) AS r (trial_index integer, participant text, "
        "topic integer, pair_number integer, left_id text, right_id text, response text, chosen_id text, "
        "shown_at text, onset text, response_time text, row_check text, line text)), "
        "added AS (INSERT INTO answer (examination_id, trial_index, participant, topic, pair_number, left_id, "
        "right_id, response, chosen_id, shown_at, onset, response_time, row_check, line) "
        "SELECT $1, trial_index, participant, topic, pair_number, left_id, right_id, response, chosen_id, shown_at, "
        "onset::numeric, response_time::numeric, row_check, line FROM sent "
        "ON CONFLICT (examination_id, trial_index) DO NOTHING RETURNING trial_index) "
        "SELECT trial_index, NULL::text FROM added "
        "UNION ALL SELECT a.trial_index, a.line FROM answer a JOIN sent s ON a.trial_index = s.trial_index "
        "WHERE a.examination_id = $1";
    std::map<int, std::optional<std::string>> storedLines;
    work.conn().prepare("kolt_answers_store", store);
    for (const auto& row : work.exec_prepared("kolt_answers_store", examination.examinationId, RowsJson(examination),
                                            examination.status, examination.sidecarJson,
                                            std::string(Sidecar::kInProgress), OrNull(examination.finished),
                                            replaceSidecar))
        storedLines.emplace(row[0].as<int>(), row[1].is_null() ? std::nullopt : std::optional(row[1].as<std::string>()));
    for (const UploadedRow& row : examination.rows) {
        const auto stored = storedLines.find(row.trialIndex);
        if (stored == storedLines.end()) continue;  // stored meanwhile by another request: not yet seen
        if (!stored->second || *stored->second == row.line) {
            outcome.acknowledged.push_back(row.trialIndex);
            continue;
        }
        outcome.conflicts.push_back(row.trialIndex);
        work.exec_params(
            "INSERT INTO conflict (examination_id, trial_index, workstation_id, stored_line, sent_line) "
            "VALUES ($1, $2, $3, $4, $5)",
            examination.examinationId, row.trialIndex, workstationId, *stored->second, row.line);
    }
    if (!outcome.conflicts.empty()) {
        outcome.result = "conflict";
        outcome.message = std::to_string(outcome.conflicts.size()) +
                          " row(s) differ from the rows already stored under the same trial index: refused";
    }
}

}  // namespace kolt::server
