#include "ExaminationReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "FieldText.h"
#include "JsonValue.h"
#include "Resource.h"
#include "ResultsColumns.h"
#include "RowCheck.h"
#include "Sidecar.h"
#include "SidecarKeys.h"
#include "TableText.h"
#include "Utf8.h"

namespace kolt::report {

namespace {

constexpr uintmax_t kLargestFile = 64u << 20;  // a real one is a few kilobytes

// Without these a row says nothing that can be scored.
constexpr Column kRequired[] = {Column::Topic,    Column::PairNumber, Column::LeftId,
                                Column::RightId, Column::Response,   Column::ChosenId};

bool ParseInt(std::string_view text, int* value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "1, 2 or 3": every topic number.
std::string TopicNumbers() {
    std::string numbers = "1";
    for (int topic = 2; topic <= kTopics; ++topic) numbers += (topic < kTopics ? ", " : " or ") + std::to_string(topic);
    return numbers;
}

// "L3" -> 2 for side 'L'; -1 when it is not a sentence of that side.
int SentenceIndex(std::string_view id, char side) {
    return ResultsColumns::SentenceNumber(id, side, PreferencePattern::kSide) - 1;
}

std::optional<ExaminationStatus> StatusFromSidecar(std::string_view status) {
    if (status == Sidecar::kComplete) return ExaminationStatus::Complete;
    if (status == Sidecar::kRestarted) return ExaminationStatus::Restarted;
    if (status == Sidecar::kClosed) return ExaminationStatus::Closed;
    if (status == Sidecar::kInProgress) return ExaminationStatus::Interrupted;
    return std::nullopt;
}


std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

}  // namespace

std::string PathText(const std::filesystem::path& path) {
    std::u8string s = path.generic_u8string();
    return std::string(s.begin(), s.end());
}

bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* error) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = ec.message();
        return false;
    }
    if (size > kLargestFile) {
        *error = "larger than " + std::to_string(kLargestFile >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot be opened";
        return false;
    }
    text->resize(static_cast<size_t>(size));
    in.read(text->data(), static_cast<std::streamsize>(size));
    text->resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        *error = "read error";
        return false;
    }
    return true;
}

void ExaminationReader::Report(const std::string& file, int line, Problem::Kind kind, std::string message) {
    problems_.push_back(Problem{file, line, kind, std::move(message)});
}

Examination ExaminationReader::Read(const std::filesystem::path& sidecar, const std::string& shownName) {
    Examination exam;
    exam.file = shownName;
    // "sub-X_ses-<id>_task-kolt_beh.json"
    const std::string name = PathText(sidecar.filename());
    const size_t session = name.find("_ses-"), task = name.rfind("_task-");
    if (session != std::string::npos && task != std::string::npos && task > session)
        exam.idFromName = name.substr(session + 5, task - session - 5);
    std::string text, error;
    if (ReadWholeFile(sidecar, &text, &error)) {
        ReadSidecar(text, exam);
    } else {
        exam.notes.push_back("sidecar unreadable: " + error);
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
    }

    // STEM_beh.json -> STEM_beh.tsv
    std::filesystem::path rows = sidecar;
    rows.replace_extension(".tsv");
    std::string rowsName = shownName.size() >= 5 ? shownName.substr(0, shownName.size() - 5) + ".tsv" : shownName;
    std::error_code ec;
    if (!std::filesystem::exists(rows, ec)) {
        exam.notes.push_back("rows file missing");
    } else if (ReadWholeFile(rows, &text, &error)) {
        ReadRows(text, rowsName, exam);
    } else {
        exam.notes.push_back("rows file unreadable: " + error);
        Report(rowsName, 0, Problem::Kind::File, exam.notes.back());
    }
    Settle(exam);
    return exam;
}

void ExaminationReader::ReadSidecar(std::string_view text, Examination& exam) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a BOM some editors add on saving
    std::string error;
    std::optional<JsonValue> doc = ParseJson(text, &error);
    if (!doc || !doc->IsObject()) {
        exam.notes.push_back(doc ? "sidecar is not a JSON object" : "sidecar is not valid JSON (" + error + ")");
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
        exam.status = ExaminationStatus::Damaged;
        return;
    }
    const Sidecar sidecar = Sidecar::FromJson(*doc);
    exam.examinationId = Utf8::Repaired(sidecar.examinationId);
    exam.workstation = Utf8::Repaired(sidecar.workstation);
    exam.started = Utf8::Repaired(sidecar.started);
    exam.finished = Utf8::Repaired(sidecar.finished.value_or(""));
    exam.participant = Utf8::Repaired(sidecar.code);
    exam.sex = Utf8::Repaired(sidecar.sex);
    exam.education = Utf8::Repaired(sidecar.education);
    exam.birthDate = Utf8::Repaired(sidecar.birthDate.value_or(""));
    if (exam.birthDate.empty()) exam.birthDate = Utf8::Repaired(sidecar.birthDateText);
    std::optional<ExaminationStatus> known = StatusFromSidecar(sidecar.status);
    exam.resumed = static_cast<int>(sidecar.resumed.size());
    if (known) {
        exam.status = *known;
    } else {
        exam.status = ExaminationStatus::Damaged;
        exam.notes.push_back(!sidecar.status.empty() ? "unknown status \"" + Utf8::Repaired(sidecar.status) + "\""
                                                     : "sidecar has no status");
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
    }

    // The texts of the sentences, by topic number; a topic missing from the
    // sidecar leaves its texts empty rather than losing the others.
    if (const JsonValue* topics = doc->Find(SidecarKeys::kTopics); topics && topics->IsArray()) {
        Content content;
        bool any = false;
        for (const JsonValue& topic : topics->Items()) {
            if (!topic.IsObject()) continue;
            std::optional<double> number = topic.NumberAt(SidecarKeys::kTopic);
            if (!number || *number < 1 || *number > kTopics || *number != static_cast<int>(*number)) continue;
            TopicContent& tc = content[static_cast<size_t>(*number) - 1];
            // Raw here: the catalogue cleans each distinct content once.
            tc.label = topic.StringAt(SidecarKeys::kLabel).value_or("");
            if (const JsonValue* sentences = topic.Find(SidecarKeys::kSentences); sentences && sentences->IsObject())
                for (int s = 0; s < kSentencesPerTopic; ++s)
                    tc.sentences[static_cast<size_t>(s)] = sentences->StringAt(SentenceId(s)).value_or("");
            any = true;
        }
        if (any) exam.content = catalogue_.Intern(content);
    }
}

void ExaminationReader::ReadRows(std::string_view text, const std::string& rowsName, Examination& exam) {
    if (text.empty()) {
        // Not even the header, which the journal writes as it creates the file.
        exam.notes.push_back("rows file empty (0 bytes, not even its header)");
        Report(rowsName, 0, Problem::Kind::File, exam.notes.back());
        exam.status = ExaminationStatus::Damaged;
        return;
    }
    TableText table(text);
    for (Column c : kRequired)
        if (table.Position(c) < 0) {
            exam.notes.push_back("rows file has no column " + std::string(ResultsColumns::Name(c)));
            Report(rowsName, 1, Problem::Kind::File, exam.notes.back());
            return;
        }

    std::array<std::vector<double>, kTopics> responseTimes;
    // Every row must be the sidecar's participant's; where the sidecar has
    // no code, the first row's stands for it.
    const bool participantKnown = !exam.participant.empty();
    bool participantTaken = false;
    // A table written before rows had a check is read without it.
    int lastTrial = -1;
    for (TableLine line; table.Next(line);) {
        const int lineNo = line.number;
        const std::vector<std::string_view>& f = line.fields;
        if (line.torn) {
            // A write cut short by a power cut: expected at the very end only.
            ++exam.tornRows;
            if (!line.last)
                Report(rowsName, lineNo, Problem::Kind::Torn,
                       "torn row in the middle of the file (" + std::to_string(f.size()) + " fields, " +
                           std::to_string(table.Header().size()) + " expected), dropped");
            continue;
        }
        auto field = [&](Column c) {
            const int at = table.Position(c);
            return at < 0 ? std::string_view() : f[static_cast<size_t>(at)];
        };
        auto has = [&](Column c) { return table.Position(c) >= 0; };
        auto wrong = [&](const std::string& why) {
            ++exam.wrongRows;
            Report(rowsName, lineNo, Problem::Kind::Wrong, "wrong row, dropped: " + why);
        };

        if (has(Column::RowCheck)) {
            // The check covers the other fields as written, in their order.
            std::string body;
            bool first = true;
            for (size_t i = 0; i < f.size(); ++i) {
                if (static_cast<int>(i) == table.Position(Column::RowCheck)) continue;
                if (!first) body += '\t';
                body += f[i];
                first = false;
            }
            const std::string& id = exam.examinationId.empty() ? exam.idFromName : exam.examinationId;
            if (field(Column::RowCheck) != RowCheck::Of(id, body)) {
                wrong("row_check does not match: the row was not written whole for this examination");
                continue;
            }
        }
        if (has(Column::Participant)) {
            std::string code = Utf8::Repaired(FieldText::Unescape(field(Column::Participant)));
            if (!participantKnown && !participantTaken) {
                exam.participant = code;
                participantTaken = true;
            } else if (code != exam.participant) {
                wrong("participant \"" + code + "\" is not the sidecar's \"" + exam.participant + "\"");
                continue;
            }
        }

        int topic = 0, pair = 0;
        if (!ParseInt(field(Column::Topic), &topic) || topic < 1 || topic > kTopics) {
            wrong("topic \"" + Utf8::Repaired(field(Column::Topic)) + "\" is not " + TopicNumbers());
            continue;
        }
        if (!ParseInt(field(Column::PairNumber), &pair) || pair < 1 || pair > kPairsPerTopic) {
            wrong("pair_number \"" + Utf8::Repaired(field(Column::PairNumber)) + "\" is not 1 to " +
                  std::to_string(kPairsPerTopic));
            continue;
        }
        int trial = QuestionnaireShape::TrialIndex(topic, pair), written = 0;
        if (has(Column::TrialIndex) && (!ParseInt(field(Column::TrialIndex), &written) || written != trial)) {
            wrong("trial_index \"" + Utf8::Repaired(field(Column::TrialIndex)) + "\" is not " + std::to_string(trial) +
                  " for topic " + std::to_string(topic) + ", pair " + std::to_string(pair));
            continue;
        }
        int left = SentenceIndex(field(Column::LeftId), 'L'), right = SentenceIndex(field(Column::RightId), 'R');
        const ScheduledPair& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
        if (left < 0 || right < 0 || left + 1 != scheduled.left || right + 1 != scheduled.right) {
            wrong("pair " + std::to_string(pair) + " is L" + std::to_string(scheduled.left) + " against R" +
                  std::to_string(scheduled.right) + ", the row says " + Utf8::Repaired(field(Column::LeftId)) +
                  " against " + Utf8::Repaired(field(Column::RightId)));
            continue;
        }
        std::string_view response = field(Column::Response);
        if (response != ResultsColumns::kLeft && response != ResultsColumns::kRight) {
            wrong("response \"" + Utf8::Repaired(response) + "\" is neither left nor right");
            continue;
        }
        bool leftChosen = response == ResultsColumns::kLeft;
        if (field(Column::ChosenId) != (leftChosen ? field(Column::LeftId) : field(Column::RightId))) {
            wrong("chosen_id " + Utf8::Repaired(field(Column::ChosenId)) + " is not the " + std::string(response) +
                  " sentence");
            continue;
        }

        TopicAnswers& answers = exam.topics[static_cast<size_t>(topic - 1)];
        uint64_t bit = uint64_t{1} << (left * PreferencePattern::kSide + right);
        if (answers.answered & bit) {
            ++exam.duplicateRows;
            bool same = answers.pattern.LeftChosen(left, right) == leftChosen;
            Report(rowsName, lineNo, Problem::Kind::Duplicate,
                   "topic " + std::to_string(topic) + ", pair " + std::to_string(pair) + " again" +
                       (same ? " (same answer)" : " with a different answer; the first kept"));
            continue;
        }
        answers.answered |= bit;
        answers.pattern.SetLeftChosen(left, right, leftChosen);
        ++exam.rows;

        // Problems that leave the answer itself good: reported, row kept.
        if (trial < lastTrial)
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "trial " + std::to_string(trial) + " after trial " + std::to_string(lastTrial));
        lastTrial = std::max(lastTrial, trial);
        std::string_view rt = field(Column::ResponseTime);
        double seconds = 0;
        if (ResultsColumns::ParseSeconds(rt, &seconds)) {
            responseTimes[static_cast<size_t>(topic - 1)].push_back(seconds);
        } else if (has(Column::ResponseTime) && rt != ResultsColumns::kMissing) {
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "response_time \"" + Utf8::Repaired(rt) + "\" is not seconds");
        }
        std::string_view onset = field(Column::Onset);
        if (has(Column::Onset) && onset != ResultsColumns::kMissing && !ResultsColumns::ParseSeconds(onset, &seconds))
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "onset \"" + Utf8::Repaired(onset) + "\" is not seconds");
        std::string_view shownAt = field(Column::ShownAt);
        if (has(Column::ShownAt) && shownAt != ResultsColumns::kMissing && !ResultsColumns::IsLocalDateTime(shownAt))
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "shown_at \"" + Utf8::Repaired(shownAt) + "\" is not a date-time");
    }
    for (int t = 0; t < kTopics; ++t)
        exam.topics[static_cast<size_t>(t)].medianResponseTime =
            Median(std::move(responseTimes[static_cast<size_t>(t)]));
}

void ExaminationReader::Settle(Examination& exam) {
    if (exam.status != ExaminationStatus::Complete) return;
    int missing = QuestionnaireShape::kTrials - exam.AnsweredPairs();
    if (missing > 0) {
        exam.status = ExaminationStatus::Damaged;
        exam.notes.push_back("marked complete, but " + std::to_string(missing) + " of " +
                             std::to_string(QuestionnaireShape::kTrials) + " pairs have no valid row");
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
    }
}

}  // namespace kolt::report
