#include "Outbox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "BatchReply.h"
#include "ExaminationName.h"
#include "JsonText.h"
#include "JsonValue.h"
#include "PlatformFiles.h"
#include "Sidecar.h"
#include "TableText.h"
#include "Utf8.h"

namespace kolt::upload {

namespace {
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<int64_t> TrialIndex(const std::string& field) {
    int64_t value = 0;
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || fault != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
    return value;
}

// Capped exponential back-off, drawn in its upper half: workstations that
// failed together do not come back together.
double Delay(double first, double cap, int failures, double random01) {
    const double full = std::min(cap, first * std::pow(2.0, std::min(failures, 30)));
    return full * (0.5 + 0.5 * random01);
}
}  // namespace

Outbox::Outbox(std::string folder, std::string platform, std::string programVersion, RefusalTiming timing)
    : folder_(std::move(folder)),
      platform_(std::move(platform)),
      programVersion_(std::move(programVersion)),
      timing_(timing) {}

Outbox::Examination& Outbox::Find(const std::string& stem) {
    if (const auto found = byStem_.find(stem); found != byStem_.end()) return examinations_[found->second];
    byStem_[stem] = examinations_.size();
    examinations_.push_back(Examination{});
    examinations_.back().stem = stem;
    return examinations_.back();
}

void Outbox::Discover() {
    std::vector<std::string> names;
    if (!PlatformFiles::FileNames(folder_, names).ok()) return;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string_view suffix = ExaminationName::kSidecarSuffix;
        if (!EndsWith(name, suffix)) continue;
        Examination& examination = Find(name.substr(0, name.size() - suffix.size()));
        examination.changed = true;
    }
}

void Outbox::NoteSynced(const std::string& stem, size_t rows) {
    Examination& examination = Find(stem);
    examination.syncedRows = std::max(examination.syncedRows.value_or(0), rows);
    examination.changed = true;
    examination.settled = false;
}

void Outbox::JournalClosed() {
    for (Examination& examination : examinations_)
        if (examination.syncedRows) {
            examination.syncedRows.reset();
            examination.changed = true;
            examination.settled = false;
        }
}

void Outbox::Refresh() {
    for (Examination& examination : examinations_)
        if (!examination.settled) Read(examination);
}

void Outbox::ReadAcknowledgement(Examination& examination) {
    if (examination.acknowledgementRead) return;
    examination.acknowledgementRead = true;
    std::string text;
    const std::string path = PlatformFiles::Join(folder_, examination.stem + std::string(Acknowledgement::kSuffix));
    if (!PlatformFiles::ReadWhole(path, text).ok()) return;
    if (auto record = Acknowledgement::Parse(text)) examination.acknowledged = std::move(*record);
}

void Outbox::Read(Examination& examination) {
    if (!examination.changed) return;
    examination.changed = false;
    ReadAcknowledgement(examination);
    std::string sidecar, table, error;
    const std::string stemPath = PlatformFiles::Join(folder_, examination.stem);
    examination.readable = false;
    if (!PlatformFiles::ReadWhole(stemPath + std::string(ExaminationName::kSidecarSuffix), sidecar).ok() ||
        !PlatformFiles::ReadWhole(stemPath + std::string(ExaminationName::kTableSuffix), table).ok())
        return;  // not made yet, or not an examination: looked at again when the journal says so
    const auto document = ParseJson(sidecar, &error);
    if (!document || !document->IsObject()) {
        examination.refusal = "its description cannot be read: " + error;
        return;
    }
    while (!sidecar.empty() && (sidecar.back() == '\n' || sidecar.back() == '\r')) sidecar.pop_back();
    examination.sidecar = std::move(sidecar);
    examination.sidecarDigest = Acknowledgement::Digest(examination.sidecar);
    examination.status = document->StringAt("status").value_or("");
    // The table line by line (a torn line is never a row), each row's bytes
    // as on the disk.
    TableText lines(table);
    examination.header.clear();
    for (std::string_view name : lines.Header())
        examination.header += (examination.header.empty() ? "" : "\t") + std::string(name);
    examination.rows.clear();
    const int trialIndex = lines.Position(Column::TrialIndex);
    const size_t limit = examination.syncedRows.value_or(SIZE_MAX);
    size_t complete = 0;
    for (TableLine line; complete < limit && lines.Next(line);) {
        if (line.torn || line.fields.empty()) continue;
        ++complete;
        const auto index =
            trialIndex < 0 ? std::nullopt : TrialIndex(std::string(line.fields[static_cast<size_t>(trialIndex)]));
        if (!index) continue;  // no row of this journal: the server would refuse it
        const char* begin = line.fields.front().data();
        const char* end = line.fields.back().data() + line.fields.back().size();
        examination.rows.push_back({*index, std::string(begin, static_cast<size_t>(end - begin))});
    }
    for (const Row& row : examination.rows)
        if (!Utf8::IsValid(row.line)) {
            examination.refusal = "a row is not UTF-8 text";
            return;
        }
    if (!Utf8::IsValid(examination.header)) {
        examination.refusal = "its table's header is not UTF-8 text";
        return;
    }
    examination.readable = true;
    if (!HasPending(examination)) Settle(examination);
}

std::vector<const Outbox::Row*> Outbox::Unsent(const Examination& examination) const {
    std::vector<const Row*> unsent;
    for (const Row& row : examination.rows)
        if (!examination.acknowledged.rows.contains(row.index)) unsent.push_back(&row);
    return unsent;
}

bool Outbox::HasPending(const Examination& examination) const {
    return examination.sidecarDigest != examination.acknowledged.sidecarDigest || !Unsent(examination).empty();
}

void Outbox::Settle(Examination& examination) {
    // Ended (or left by an earlier run) and all taken: forget the rows.
    const bool live = examination.syncedRows.has_value();
    if (live && examination.status == Sidecar::kInProgress) return;
    examination.settled = true;
    examination.rows.clear();
    examination.rows.shrink_to_fit();
    examination.sidecar.clear();
}

std::string Outbox::Entry(const Examination& examination, const std::vector<const Row*>& rows) const {
    std::string entry = "{\"stem\":" + JsonText::Quote(examination.stem) + ",\"sidecar\":" + examination.sidecar +
                        ",\"header\":" + JsonText::Quote(examination.header) + ",\"rows\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) entry += ',';
        entry += "{\"trial_index\":" + std::to_string(rows[i]->index) + ",\"line\":" + JsonText::Quote(rows[i]->line) +
                 "}";
    }
    return entry + "]}";
}

std::optional<Outbox::Batch> Outbox::NextBatch(double now) {
    Batch batch;
    std::string entries;
    for (Examination& examination : examinations_) {
        if (examination.settled) continue;
        Read(examination);
        if (!examination.readable || examination.retryAt > now || !HasPending(examination)) continue;
        // One that has to go alone goes in a batch of its own.
        if (examination.alone && !batch.items.empty()) continue;
        std::vector<const Row*> rows = Unsent(examination);
        if (rows.size() > examination.rowCap) rows.resize(examination.rowCap);
        std::string entry = Entry(examination, rows);
        if (!batch.items.empty() && entries.size() + entry.size() > kMaxBody) continue;
        Batch::Item item;
        item.stem = examination.stem;
        for (const Row* row : rows) item.sent.insert(row->index);
        // The sidecar counts as taken only with every row it went with.
        item.sidecarDigest = rows.size() == Unsent(examination).size() ? examination.sidecarDigest : std::string();
        batch.items.push_back(std::move(item));
        if (!entries.empty()) entries += ',';
        entries += entry;
        if (examination.alone) break;
    }
    if (batch.items.empty()) return std::nullopt;
    batch.body = "{\"program_version\":" + JsonText::Quote(programVersion_) + ",\"platform\":" +
                 JsonText::Quote(platform_) + ",\"backlog_rows\":" + std::to_string(Pending().rows) +
                 ",\"examinations\":[" + entries + "]}";
    return batch;
}

void Outbox::HoldBack(Examination& examination, const std::string& why, double now, double random01) {
    examination.refusal = why;
    examination.retryAt = now + Delay(timing_.firstDelay, timing_.maxDelay, examination.refusals, random01);
    ++examination.refusals;
}

void Outbox::WriteAcknowledgement(Examination& examination) {
    const std::string text = examination.acknowledged.Text();
    examination.acknowledgementDirty =
        !PlatformFiles::WriteAtomically(folder_, examination.stem + std::string(Acknowledgement::kSuffix), text).ok();
}

void Outbox::Apply(const Batch& batch, const BatchReply& reply, double now, double random01) {
    for (const Batch::Item& item : batch.items) {
        Examination& examination = Find(item.stem);
        const ExaminationResult* result = reply.Find(item.stem);
        if (result == nullptr) {
            HoldBack(examination, "the server's answer did not mention it", now, random01);
            continue;
        }
        bool changed = examination.acknowledgementDirty;
        size_t taken = 0;
        for (int64_t index : result->acknowledged)
            if (item.sent.contains(index)) {
                changed |= examination.acknowledged.rows.insert(index).second;
                ++taken;
            }
        const bool all = taken == item.sent.size();
        if (result->result == "ok" && all) {
            if (!item.sidecarDigest.empty() && examination.acknowledged.sidecarDigest != item.sidecarDigest) {
                examination.acknowledged.sidecarDigest = item.sidecarDigest;
                changed = true;
            }
            examination.refusals = 0;
            examination.refusal.clear();
            examination.retryAt = 0;
            examination.alone = false;
            examination.rowCap = kMaxRows;
        } else if (result->result == "conflict") {
            HoldBack(examination,
                     std::to_string(result->conflicts.size()) + " row(s) differ from what the server holds", now,
                     random01);
        } else if (result->result == "ok") {
            HoldBack(examination, "the server did not take every row sent", now, random01);
        } else if (result->result == "forbidden") {
            HoldBack(examination, "the server says it belongs to another workstation", now, random01);
        } else {
            HoldBack(examination, "refused (" + result->result + "): " + result->message, now, random01);
        }
        if (changed) WriteAcknowledgement(examination);
        if (!HasPending(examination)) Settle(examination);
    }
}

void Outbox::Refused(const Batch& batch, int status, const std::string& why, double now, double random01) {
    for (const Batch::Item& item : batch.items) {
        Examination& examination = Find(item.stem);
        if (batch.items.size() > 1) {
            // Which one of them it was is found by sending them apart.
            examination.alone = true;
            continue;
        }
        examination.alone = true;
        if (status == 413 && examination.rowCap > 1) {
            examination.rowCap = std::max<size_t>(1, item.sent.size() / 2);
            continue;
        }
        HoldBack(examination, "refused by the server (" + std::to_string(status) + "): " + why, now, random01);
    }
}

Outbox::Backlog Outbox::Pending() const {
    Backlog backlog;
    for (const Examination& examination : examinations_) {
        if (examination.settled) continue;
        const size_t unsent = Unsent(examination).size();
        const bool pending = !examination.readable ? !examination.refusal.empty() : HasPending(examination);
        backlog.rows += unsent;
        if (pending) ++backlog.examinations;
    }
    return backlog;
}

std::optional<double> Outbox::NextRetry() const {
    std::optional<double> next;
    for (const Examination& examination : examinations_)
        if (!examination.settled && examination.readable && examination.retryAt > 0 && HasPending(examination))
            next = std::min(next.value_or(examination.retryAt), examination.retryAt);
    return next;
}

std::string Outbox::Refusals() const {
    std::string text;
    for (const Examination& examination : examinations_)
        if (!examination.settled && !examination.refusal.empty())
            text += examination.stem + ": " + examination.refusal + "\n";
    return text;
}

}  // namespace kolt::upload
