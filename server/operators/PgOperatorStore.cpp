#include "PgOperatorStore.h"

#include <algorithm>

#include "Utf8.h"

namespace kolt::server::operators {

namespace {

using namespace kolt::server::pages;

std::string Text(const pqxx::field& f) { return f.is_null() ? std::string() : f.as<std::string>(); }

// What a visitor typed goes to the database as valid UTF-8, which is all it takes.
std::string Utf8(const std::string& text) { return kolt::Utf8::Repaired(text); }

// The conditions of a filter, its values quoted by the connection.
std::string Where(pqxx::transaction_base& work, const ExaminationFilter& f) {
    std::string where = " WHERE true";
    if (!f.day.empty())
        where += " AND e.started COLLATE \"C\" >= " + work.quote(f.day) + " AND e.started COLLATE \"C\" < " +
                 work.quote(f.day + "U");  // every time of the day: "YYYY-MM-DDT..." < "YYYY-MM-DDU"
    if (!f.workstation.empty()) where += " AND w.name = " + work.quote(f.workstation);
    if (!f.status.empty()) where += " AND e.status = " + work.quote(f.status);
    if (!f.code.empty()) where += " AND e.participant = " + work.quote(f.code);
    if (!f.examination.empty()) where += " AND e.id = " + work.quote(f.examination);
    return where;
}

constexpr const char* kOrder = " ORDER BY e.started COLLATE \"C\" DESC, e.id COLLATE \"C\" DESC";

std::string After(pqxx::transaction_base& work, const PageCursor& c) {
    return " AND (e.started COLLATE \"C\", e.id COLLATE \"C\") < (" + work.quote(c.started) + " COLLATE \"C\", " +
           work.quote(c.id) + " COLLATE \"C\")";
}

constexpr const char* kRoom = R"sql(
SELECT w.name, to_char(w.last_seen, 'YYYY-MM-DD HH24:MI:SS'),
       COALESCE(EXTRACT(EPOCH FROM now() - w.last_seen)::bigint, -1),
       COALESCE(w.program_version, ''), COALESCE(w.platform, ''), COALESCE(w.backlog_rows, 0),
       w.revoked IS NOT NULL,
       e.id, e.participant, e.started,
       (SELECT count(*) FROM answer a WHERE a.examination_id = e.id),
       CASE WHEN w.current ->> 'stem' = e.stem THEN w.current ->> 'pairs_answered' END,
       CASE WHEN w.current ->> 'stem' = e.stem THEN w.current ->> 'topic' END,
       (SELECT count(*) FROM examination f
         WHERE f.workstation_id = w.id AND f.status = 'complete'
           AND f.finished COLLATE "C" >= to_char(now(), 'YYYY-MM-DD')
           AND f.finished COLLATE "C" < to_char(now(), 'YYYY-MM-DD') || 'U'),
       to_char(now(), 'YYYY-MM-DD HH24:MI:SS')
FROM workstation w
LEFT JOIN LATERAL (
    -- The examination on the workstation now: the one it says is on screen,
    -- else its latest, while that is still in progress.
    SELECT x.id, x.participant, x.started, x.stem, x.status FROM examination x
     WHERE x.workstation_id = w.id
       AND (jsonb_typeof(w.current) = 'object' AND x.stem = w.current ->> 'stem'
            OR (w.current IS NULL OR jsonb_typeof(w.current) <> 'object')
               AND x.id = (SELECT y.id FROM examination y WHERE y.workstation_id = w.id
                            ORDER BY y.started COLLATE "C" DESC LIMIT 1))
       AND x.status = 'in progress'
     LIMIT 1) e ON true
ORDER BY w.name
)sql";

int AsInt(const pqxx::field& f, int fallback) {
    if (f.is_null()) return fallback;
    try {
        return std::stoi(f.as<std::string>());
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

Room PgOperatorStore::ReadRoom(std::int64_t silentAfterSeconds) {
    Room room;
    room.silentAfterSeconds = silentAfterSeconds;
    run_([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        room.workstations.clear();
        for (const auto& r : work.exec(kRoom)) {
            WorkstationState w;
            w.name = Text(r[0]);
            w.lastContact = Text(r[1]);
            w.secondsSilent = r[2].as<std::int64_t>();
            w.programVersion = Text(r[3]);
            w.platform = Text(r[4]);
            w.backlogRows = r[5].as<std::int64_t>();
            w.revoked = r[6].as<bool>();
            if (!r[7].is_null()) {
                int stored = r[10].as<int>();
                int pairs = std::max(stored, AsInt(r[11], 0));
                int topic = std::clamp(AsInt(r[12], pairs / 36 + 1), 1, 3);
                w.current = CurrentExamination{Text(r[7]), Text(r[8]), Text(r[9]), std::min(pairs, kPairsInExamination),
                                               topic};
            }
            w.finishedToday = r[13].as<int>();
            room.now = Text(r[14]);
            room.workstations.push_back(std::move(w));
        }
        if (room.now.empty()) room.now = Text(work.exec("SELECT to_char(now(), 'YYYY-MM-DD HH24:MI:SS')")[0][0]);
    });
    return room;
}

ExaminationList PgOperatorStore::ListExaminations(const ExaminationFilter& filter,
                                                  const std::optional<PageCursor>& after, int pageSize) {
    ExaminationList list;
    list.filter = filter;
    run_([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        list.rows.clear();
        std::string sql =
            "SELECT e.id, e.participant, w.name, e.started, COALESCE(e.finished, ''), e.status,"
            " (SELECT count(*) FROM answer a WHERE a.examination_id = e.id),"
            " (SELECT count(*) FROM conflict c WHERE c.examination_id = e.id)"
            " FROM examination e JOIN workstation w ON w.id = e.workstation_id" +
            Where(work, filter) + (after ? After(work, *after) : "") + kOrder + " LIMIT " +
            std::to_string(pageSize + 1);
        pqxx::result rows = work.exec(sql);
        for (const auto& r : rows) {
            if (static_cast<int>(list.rows.size()) == pageSize) {
                list.next = PageCursor{list.rows.back().started, list.rows.back().id};
                break;
            }
            list.rows.push_back({Text(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]),
                                 r[6].as<int>(), r[7].as<std::int64_t>()});
        }
    });
    list.workstationNames = WorkstationNames();
    return list;
}

std::vector<std::string> PgOperatorStore::WorkstationNames() {
    std::vector<std::string> names;
    run_([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        names.clear();
        for (const auto& r : work.exec("SELECT name FROM workstation ORDER BY name")) names.push_back(Text(r[0]));
    });
    return names;
}

std::optional<ExaminationDetail> PgOperatorStore::ReadExamination(const std::string& id) {
    std::optional<ExaminationDetail> detail;
    run_([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        detail.reset();
        pqxx::result e = work.exec_params(
            "SELECT e.id, e.participant, w.name, e.started, COALESCE(e.finished, ''), e.status,"
            " (SELECT count(*) FROM answer a WHERE a.examination_id = e.id),"
            " (SELECT count(*) FROM conflict c WHERE c.examination_id = e.id),"
            " e.sidecar #>> '{registration,surname_initials}', e.sidecar #>> '{registration,sex}',"
            " e.sidecar #>> '{registration,education}',"
            " COALESCE(e.sidecar #>> '{registration,birth_date}', e.sidecar #>> '{registration,birth_date_text}'),"
            " e.sidecar ->> 'program_version'"
            " FROM examination e JOIN workstation w ON w.id = e.workstation_id WHERE e.id = $1",
            id);
        if (e.empty()) return;
        const auto& r = e[0];
        ExaminationDetail d;
        d.summary = {Text(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]), r[6].as<int>(),
                     r[7].as<std::int64_t>()};
        d.surnameInitials = Text(r[8]);
        d.sex = Text(r[9]);
        d.education = Text(r[10]);
        d.birthDate = Text(r[11]);
        d.programVersion = Text(r[12]);
        for (const auto& a : work.exec_params(
                 "SELECT trial_index, topic, pair_number, left_id, right_id, response, chosen_id,"
                 " COALESCE(shown_at, ''), COALESCE(response_time::text, '')"
                 " FROM answer WHERE examination_id = $1 ORDER BY trial_index",
                 id))
            d.answers.push_back({a[0].as<int>(), a[1].as<int>(), a[2].as<int>(), Text(a[3]), Text(a[4]), Text(a[5]),
                                 Text(a[6]), Text(a[7]), Text(a[8])});
        detail = std::move(d);
    });
    return detail;
}

void PgOperatorStore::ForEachJournal(const ExaminationFilter& filter,
                                     const std::function<void(const StoredJournal&)>& visit) {
    // A page of examinations at a time, and their rows in one query: a
    // large set never sits in memory twice.
    constexpr int kPage = 500;
    std::optional<PageCursor> after;
    for (bool more = true; more;) {
        std::vector<StoredJournal> page;
        run_([&](pqxx::connection& connection) {
            pqxx::read_transaction work(connection);
            page.clear();
            std::vector<std::string> ids;
            std::string sql =
                "SELECT e.id, e.stem, e.sidecar_text, e.header, e.started FROM examination e"
                " JOIN workstation w ON w.id = e.workstation_id" +
                Where(work, filter) + (after ? After(work, *after) : "") + kOrder + " LIMIT " + std::to_string(kPage);
            pqxx::result exams = work.exec(sql);
            std::string list;
            for (const auto& r : exams) {
                page.push_back({Text(r[1]), Text(r[2]), Text(r[3]), {}});
                ids.push_back(Text(r[0]));
                list += (list.empty() ? "" : ",") + work.quote(ids.back());
            }
            more = static_cast<int>(exams.size()) == kPage;
            if (more) after = PageCursor{Text(exams[exams.size() - 1][4]), ids.back()};
            if (ids.empty()) return;
            std::map<std::string, size_t> index;
            for (size_t i = 0; i < ids.size(); ++i) index[ids[i]] = i;
            for (const auto& a : work.exec("SELECT examination_id, line FROM answer WHERE examination_id IN (" + list +
                                           ") ORDER BY examination_id, trial_index"))
                page[index[Text(a[0])]].lines.push_back(Text(a[1]));
        });
        for (const StoredJournal& j : page) visit(j);
    }
}

std::optional<std::string> PgOperatorStore::PasswordHashOf(const std::string& name) {
    std::optional<std::string> hash;
    run_([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        pqxx::result r = work.exec_params("SELECT password_hash FROM operator_account WHERE name = $1", Utf8(name));
        hash = r.empty() ? std::nullopt : std::optional<std::string>(Text(r[0][0]));
    });
    return hash;
}

void PgOperatorStore::Audit(const AuditEntry& entry) {
    run_([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params("INSERT INTO operator_audit (operator, address, event, detail) VALUES ($1, $2, $3, $4)",
                         Utf8(entry.operatorName), entry.address, entry.event, Utf8(entry.detail));
        work.commit();
    });
}

bool PgOperatorStore::AddOperator(pqxx::connection& connection, const std::string& name, const std::string& hash) {
    pqxx::work work(connection);
    pqxx::result r = work.exec_params(
        "INSERT INTO operator_account (name, password_hash) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING RETURNING 1",
        name, hash);
    work.commit();
    return !r.empty();
}

}  // namespace kolt::server::operators
