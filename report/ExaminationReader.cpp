#include "ExaminationReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "JsonValue.h"
#include "Resource.h"
#include "RowCheck.h"
#include "TsvText.h"

namespace kolt::report {

namespace {

constexpr uintmax_t kLargestFile = 64u << 20;  // a real one is a few kilobytes

const char* const kColumns[] = {"participant", "trial_index", "topic",    "pair_number",   "left_id",  "right_id",
                                "response",    "chosen_id",   "shown_at", "onset",         "response_time",
                                "row_check"};
enum Column {
    Participant,
    TrialIndex,
    Topic,
    PairNumber,
    LeftId,
    RightId,
    Response,
    ChosenId,
    ShownAt,
    Onset,
    ResponseTime,
    RowCheckColumn,
    kColumnCount
};
// Without these a row says nothing that can be scored.
constexpr Column kRequired[] = {Topic, PairNumber, LeftId, RightId, Response, ChosenId};

bool ParseInt(std::string_view text, int* value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Seconds with a '.' separator, as the journal writes them; never negative.
bool ParseSeconds(std::string_view text, double* value) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    if (text.front() == '.' || text.back() == '.' || std::count(text.begin(), text.end(), '.') > 1) return false;
    std::string copy(text);
    *value = std::strtod(copy.c_str(), nullptr);
    return true;
}

// YYYY-MM-DDTHH:MM:SS.mmm
bool LooksLikeShownAt(std::string_view t) {
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.ddd";
    if (t.size() != kShape.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        if (kShape[i] == 'd' ? !(t[i] >= '0' && t[i] <= '9') : t[i] != kShape[i]) return false;
    }
    return true;
}

// "L3" -> 2 for side 'L'; -1 when it is not a sentence of that side.
int SentenceIndex(std::string_view id, char side) {
    if (id.size() != 2 || id[0] != side || id[1] < '1' || id[1] > '6') return -1;
    return id[1] - '1';
}

std::optional<ExaminationStatus> StatusFromSidecar(std::string_view status) {
    if (status == "complete") return ExaminationStatus::Complete;
    if (status == "restarted") return ExaminationStatus::Restarted;
    if (status == "closed") return ExaminationStatus::Closed;
    if (status == "in progress") return ExaminationStatus::Interrupted;
    return std::nullopt;
}

std::string Text(const JsonValue& object, std::string_view key) {
    std::optional<std::string> s = object.StringAt(key);
    return s ? TsvText::ValidUtf8(*s) : std::string();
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
    exam.examinationId = Text(*doc, "examination_id");
    exam.workstation = Text(*doc, "workstation");
    exam.started = Text(*doc, "started");
    exam.finished = Text(*doc, "finished");
    if (const JsonValue* resumed = doc->Find("resumed"); resumed && resumed->IsArray())
        exam.resumed = static_cast<int>(resumed->Items().size());
    if (const JsonValue* reg = doc->Find("registration"); reg && reg->IsObject()) {
        exam.participant = Text(*reg, "code");
        exam.sex = Text(*reg, "sex");
        exam.education = Text(*reg, "education");
        exam.birthDate = Text(*reg, "birth_date");
        if (exam.birthDate.empty()) exam.birthDate = Text(*reg, "birth_date_text");
    }
    std::optional<std::string> status = doc->StringAt("status");
    std::optional<ExaminationStatus> known = status ? StatusFromSidecar(*status) : std::nullopt;
    if (known) {
        exam.status = *known;
    } else {
        exam.status = ExaminationStatus::Damaged;
        exam.notes.push_back(status ? "unknown status \"" + TsvText::ValidUtf8(*status) + "\""
                                    : "sidecar has no status");
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
    }

    // The texts of the sentences, by topic number; a topic missing from the
    // sidecar leaves its texts empty rather than losing the others.
    if (const JsonValue* topics = doc->Find("topics"); topics && topics->IsArray()) {
        Content content;
        bool any = false;
        for (const JsonValue& topic : topics->Items()) {
            if (!topic.IsObject()) continue;
            std::optional<double> number = topic.NumberAt("topic");
            if (!number || *number < 1 || *number > kTopics || *number != static_cast<int>(*number)) continue;
            TopicContent& tc = content[static_cast<size_t>(*number) - 1];
            // Raw here: the catalogue cleans each distinct content once.
            tc.label = topic.StringAt("label").value_or("");
            if (const JsonValue* sentences = topic.Find("sentences"); sentences && sentences->IsObject())
                for (int s = 0; s < kSentencesPerTopic; ++s)
                    tc.sentences[static_cast<size_t>(s)] = sentences->StringAt(SentenceId(s)).value_or("");
            any = true;
        }
        if (any) exam.content = catalogue_.Intern(content);
    }
}

void ExaminationReader::ReadRows(std::string_view text, const std::string& rowsName, Examination& exam) {
    if (text.empty()) {
        exam.notes.push_back("rows file empty");
        return;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::array<int, kColumnCount> at;
    at.fill(-1);
    size_t headerEnd = text.find('\n');
    std::string_view header = text.substr(0, headerEnd);
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    std::vector<std::string_view> names = TsvText::Split(header);
    for (size_t i = 0; i < names.size(); ++i)
        for (int c = 0; c < kColumnCount; ++c)
            if (names[i] == kColumns[c] && at[static_cast<size_t>(c)] < 0)
                at[static_cast<size_t>(c)] = static_cast<int>(i);
    for (Column c : kRequired)
        if (at[c] < 0) {
            exam.notes.push_back(std::string("rows file has no column ") + kColumns[c]);
            Report(rowsName, 1, Problem::Kind::File, exam.notes.back());
            return;
        }
    if (headerEnd == std::string_view::npos) return;  // a header and nothing else

    std::array<std::vector<double>, kTopics> responseTimes;
    // Every row must be the sidecar's participant's; where the sidecar has
    // no code, the first row's stands for it.
    const bool participantKnown = !exam.participant.empty();
    bool participantTaken = false;
    // A table written before rows had a check is read without it.
    int lastTrial = -1;
    size_t pos = headerEnd + 1;
    for (int lineNo = 2; pos < text.size(); ++lineNo) {
        size_t end = text.find('\n', pos);
        bool lastLine = end == std::string_view::npos || end + 1 == text.size();
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string_view> f = TsvText::Split(line);
        if (end == std::string_view::npos || f.size() != names.size()) {
            // A write cut short by a power cut: expected at the very end only.
            ++exam.tornRows;
            if (!lastLine)
                Report(rowsName, lineNo, Problem::Kind::Torn,
                       "torn row in the middle of the file (" + std::to_string(f.size()) + " fields, " +
                           std::to_string(names.size()) + " expected), dropped");
            continue;
        }
        auto field = [&](Column c) { return at[c] < 0 ? std::string_view() : f[static_cast<size_t>(at[c])]; };
        auto wrong = [&](const std::string& why) {
            ++exam.wrongRows;
            Report(rowsName, lineNo, Problem::Kind::Wrong, "wrong row, dropped: " + why);
        };

        if (at[RowCheckColumn] >= 0) {
            // The check covers the other fields as written, in their order.
            std::string body;
            bool first = true;
            for (size_t i = 0; i < f.size(); ++i) {
                if (static_cast<int>(i) == at[RowCheckColumn]) continue;
                if (!first) body += '\t';
                body += f[i];
                first = false;
            }
            if (field(RowCheckColumn) != RowCheck::Of(exam.examinationId, body)) {
                wrong("row_check does not match: the row was not written whole for this examination");
                continue;
            }
        }
        if (at[Participant] >= 0) {
            std::string code = TsvText::ValidUtf8(TsvText::Unescape(field(Participant)));
            if (!participantKnown && !participantTaken) {
                exam.participant = code;
                participantTaken = true;
            } else if (code != exam.participant) {
                wrong("participant \"" + code + "\" is not the sidecar's \"" + exam.participant + "\"");
                continue;
            }
        }

        int topic = 0, pair = 0;
        if (!ParseInt(field(Topic), &topic) || topic < 1 || topic > kTopics) {
            wrong("topic \"" + TsvText::ValidUtf8(field(Topic)) + "\" is not 1, 2 or 3");
            continue;
        }
        if (!ParseInt(field(PairNumber), &pair) || pair < 1 || pair > kPairsPerTopic) {
            wrong("pair_number \"" + TsvText::ValidUtf8(field(PairNumber)) + "\" is not 1 to 36");
            continue;
        }
        int trial = (topic - 1) * kPairsPerTopic + pair - 1, written = 0;
        if (at[TrialIndex] >= 0 && (!ParseInt(field(TrialIndex), &written) || written != trial)) {
            wrong("trial_index \"" + TsvText::ValidUtf8(field(TrialIndex)) + "\" is not " + std::to_string(trial) +
                  " for topic " + std::to_string(topic) + ", pair " + std::to_string(pair));
            continue;
        }
        int left = SentenceIndex(field(LeftId), 'L'), right = SentenceIndex(field(RightId), 'R');
        const Resource::ScheduledPair& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
        if (left < 0 || right < 0 || left + 1 != scheduled.left || right + 1 != scheduled.right) {
            wrong("pair " + std::to_string(pair) + " is L" + std::to_string(scheduled.left) + " against R" +
                  std::to_string(scheduled.right) + ", the row says " + TsvText::ValidUtf8(field(LeftId)) +
                  " against " + TsvText::ValidUtf8(field(RightId)));
            continue;
        }
        std::string_view response = field(Response);
        if (response != "left" && response != "right") {
            wrong("response \"" + TsvText::ValidUtf8(response) + "\" is neither left nor right");
            continue;
        }
        bool leftChosen = response == "left";
        if (field(ChosenId) != (leftChosen ? field(LeftId) : field(RightId))) {
            wrong("chosen_id " + TsvText::ValidUtf8(field(ChosenId)) + " is not the " + std::string(response) +
                  " sentence");
            continue;
        }

        TopicAnswers& answers = exam.topics[static_cast<size_t>(topic - 1)];
        uint64_t bit = uint64_t{1} << (left * 6 + right);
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
        std::string_view rt = field(ResponseTime);
        double seconds = 0;
        if (ParseSeconds(rt, &seconds)) {
            responseTimes[static_cast<size_t>(topic - 1)].push_back(seconds);
        } else if (at[ResponseTime] >= 0 && rt != "n/a") {
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "response_time \"" + TsvText::ValidUtf8(rt) + "\" is not seconds");
        }
        std::string_view onset = field(Onset);
        if (at[Onset] >= 0 && onset != "n/a" && !ParseSeconds(onset, &seconds))
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "onset \"" + TsvText::ValidUtf8(onset) + "\" is not seconds");
        std::string_view shownAt = field(ShownAt);
        if (at[ShownAt] >= 0 && shownAt != "n/a" && !LooksLikeShownAt(shownAt))
            Report(rowsName, lineNo, Problem::Kind::Warning,
                   "shown_at \"" + TsvText::ValidUtf8(shownAt) + "\" is not a date-time");
    }
    for (int t = 0; t < kTopics; ++t)
        exam.topics[static_cast<size_t>(t)].medianResponseTime =
            Median(std::move(responseTimes[static_cast<size_t>(t)]));
}

void ExaminationReader::Settle(Examination& exam) {
    if (exam.status != ExaminationStatus::Complete) return;
    int missing = kTopics * kPairsPerTopic - exam.AnsweredPairs();
    if (missing > 0) {
        exam.status = ExaminationStatus::Damaged;
        exam.notes.push_back("marked complete, but " + std::to_string(missing) + " of 108 pairs have no valid row");
        Report(exam.file, 0, Problem::Kind::File, exam.notes.back());
    }
}

}  // namespace kolt::report
