#include "Sidecar.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "JsonValue.h"
#include "Resource.h"
#include "TrialRow.h"

namespace kolt {

namespace {

// The length of the UTF-8 sequence at text[i], 0 when it is not one.
size_t Utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;                             // overlong
    if (length == 3 && lead == 0xE0 && byte(i + 1) < 0xA0) return 0;      // overlong
    if (length == 3 && lead == 0xED && byte(i + 1) >= 0xA0) return 0;     // surrogate
    if (length == 4 && lead == 0xF0 && byte(i + 1) < 0x90) return 0;      // overlong
    if (length == 4 && (lead > 0xF4 || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return length;
}

// The sentence of a definition: without its "n. " prefix and its trailing blank.
std::string Sentence(std::string_view definition) {
    const size_t prefix = definition.find(". ");
    if (prefix != std::string_view::npos) definition.remove_prefix(prefix + 2);
    if (!definition.empty() && definition.back() == ' ') definition.remove_suffix(1);
    return std::string(definition);
}

struct ColumnInfo {
    const char* name;
    const char* description;
    const char* units;  // null: none
};

constexpr ColumnInfo kColumnInfo[] = {
    {"participant", "The subject's code as entered; tab, CR, LF and backslash written as \\t \\r \\n \\\\.", nullptr},
    {"trial_index", "Position of the pair in the questionnaire, 0 to 107: (topic - 1) * 36 + pair_number - 1.",
     nullptr},
    {"topic", "The concept: 1 money, 2 the collective, 3 labour (labels under \"topics\").", nullptr},
    {"pair_number", "Number of the pair within its topic, 1 to 36.", nullptr},
    {"left_id", "The sentence shown on the left (definition A), L1 to L6 by first appearance in the topic.", nullptr},
    {"right_id", "The sentence shown on the right (definition B), R1 to R6 by first appearance in the topic.", nullptr},
    {"response", "The side ticked when Continue left the pair: left or right.", nullptr},
    {"chosen_id", "The id of the sentence ticked.", nullptr},
    {"shown_at", "Local date and time the pair was put on screen (the record's showing time), with milliseconds.",
     nullptr},
    {"onset", "From the accepted registration to the pair shown, monotonic clock.", "s"},
    {"response_time", "From the pair shown to the Continue that left it, monotonic clock.", "s"},
};

}  // namespace

std::string Sidecar::Quote(const std::string& text) {
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            quoted += "\\ufffd";
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (length == 1 && (c < 0x20 || c == '"' || c == '\\')) {
            switch (c) {
                case '"': quoted += "\\\""; break;
                case '\\': quoted += "\\\\"; break;
                case '\n': quoted += "\\n"; break;
                case '\r': quoted += "\\r"; break;
                case '\t': quoted += "\\t"; break;
                default: {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    quoted += escape;
                }
            }
        } else {
            quoted.append(text, i, length);
        }
        i += length;
    }
    return quoted + "\"";
}

std::string Sidecar::Json() const {
    const auto orNull = [](const std::optional<std::string>& value) { return value ? Quote(*value) : "null"; };
    std::string json = "{\n";
    json += "  \"TaskName\": \"kolt\",\n";
    json += "  \"TaskDescription\": \"Paired comparison of definitions of three concepts: 3 topics x 36 pairs.\",\n";
    json += "  \"questionnaire\": " + Quote(questionnaire) + ",\n";
    json += "  \"program_version\": \"1.01\",\n";
    json += "  \"examination_id\": " + Quote(examinationId) + ",\n";
    json += "  \"workstation\": " + Quote(workstation) + ",\n";
    json += "  \"utc_offset\": " + Quote(utcOffset) + ",\n";
    json += "  \"registration\": {\n";
    json += "    \"code\": " + Quote(code) + ",\n";
    json += "    \"surname_initials\": " + Quote(surnameInitials) + ",\n";
    json += "    \"sex\": " + Quote(sex) + ",\n";
    json += "    \"education\": " + Quote(education) + ",\n";
    json += "    \"birth_date\": " + orNull(birthDate) + ",\n";
    json += "    \"birth_date_text\": " + Quote(birthDateText) + "\n";
    json += "  },\n";
    json += "  \"started\": " + Quote(started) + ",\n";
    json += "  \"finished\": " + orNull(finished) + ",\n";
    json += "  \"status\": " + Quote(status) + ",\n";
    if (!resumed.empty()) {
        json += "  \"resumed\": [\n";
        for (size_t i = 0; i < resumed.size(); ++i) {
            const Resumption& part = resumed[i];
            json += "    {\"at\": " + Quote(part.at) + ", \"answers_before\": " + std::to_string(part.answersBefore) +
                    ", \"interruption\": " + Quote(part.interruption) + ", \"interrupted_at\": " + orNull(part.endedAt) +
                    (i + 1 < resumed.size() ? "},\n" : "}\n");
        }
        json += "  ],\n";
    }
    json += "  \"pairs_per_topic\": " + std::to_string(Resource::kPairs) + ",\n";
    json += "  \"topics\": [\n";
    for (int topic = 1; topic <= Resource::kTopics; ++topic) {
        // Each sentence takes its id from its first appearance in the schedule.
        std::vector<std::pair<std::string, std::string>> sentences;
        for (int side = 1; side <= 2; ++side)
            for (int number = 1; number <= Resource::kSentencesPerSide; ++number)
                for (int pair = 1; pair <= Resource::kPairs; ++pair) {
                    const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
                    if ((side == 1 ? scheduled.left : scheduled.right) != number) continue;
                    auto [a, b] = Resource::Pair(topic, pair);
                    sentences.emplace_back(std::string(1, side == 1 ? 'L' : 'R') += std::to_string(number),
                                           Sentence(side == 1 ? a : b));
                    break;
                }
        json += "    {\n";
        json += "      \"topic\": " + std::to_string(topic) + ",\n";
        json += "      \"label\": " + Quote(std::string(Resource::TopicLabel(topic))) + ",\n";
        json += "      \"sentences\": {\n";
        for (size_t i = 0; i < sentences.size(); ++i)
            json += "        " + Quote(sentences[i].first) + ": " + Quote(sentences[i].second) +
                    (i + 1 < sentences.size() ? ",\n" : "\n");
        json += "      }\n";
        json += topic < Resource::kTopics ? "    },\n" : "    }\n";
    }
    json += "  ],\n";
    json += "  \"columns\": {\n";
    for (size_t i = 0; i < std::size(kColumnInfo); ++i) {
        const ColumnInfo& column = kColumnInfo[i];
        json += "    " + Quote(column.name) + ": {\"Description\": " + Quote(column.description);
        if (column.units) json += ", \"Units\": " + Quote(column.units);
        json += i + 1 < std::size(kColumnInfo) ? "},\n" : "}\n";
    }
    json += "  }\n";
    json += "}\n";
    return json;
}

}  // namespace kolt

namespace kolt {

std::optional<Sidecar> Sidecar::Parse(std::string_view json) {
    using report::JsonValue;
    std::string error;
    const std::optional<JsonValue> document = report::ParseJson(json, &error);
    if (!document || !document->IsObject()) return std::nullopt;
    const JsonValue* registration = document->Find("registration");
    if (!registration || !registration->IsObject()) return std::nullopt;
    Sidecar sidecar;
    const auto text = [](const JsonValue& object, std::string_view key, std::string& into) {
        std::optional<std::string> value = object.StringAt(key);
        if (value) into = std::move(*value);
        return value.has_value();
    };
    const bool whole = text(*document, "questionnaire", sidecar.questionnaire) &&
                       text(*document, "examination_id", sidecar.examinationId) &&
                       text(*document, "workstation", sidecar.workstation) &&
                       text(*document, "utc_offset", sidecar.utcOffset) &&
                       text(*document, "started", sidecar.started) && text(*document, "status", sidecar.status) &&
                       text(*registration, "code", sidecar.code) &&
                       text(*registration, "surname_initials", sidecar.surnameInitials);
    if (!whole) return std::nullopt;
    text(*registration, "sex", sidecar.sex);
    text(*registration, "education", sidecar.education);
    text(*registration, "birth_date_text", sidecar.birthDateText);
    sidecar.birthDate = registration->StringAt("birth_date");
    sidecar.finished = document->StringAt("finished");
    if (const JsonValue* resumed = document->Find("resumed"); resumed && resumed->IsArray())
        for (const JsonValue& item : resumed->Items()) {
            if (!item.IsObject()) continue;
            Resumption part;
            text(item, "at", part.at);
            text(item, "interruption", part.interruption);
            part.answersBefore = static_cast<int>(item.NumberAt("answers_before").value_or(0));
            part.endedAt = item.StringAt("interrupted_at");
            sidecar.resumed.push_back(std::move(part));
        }
    return sidecar;
}

}  // namespace kolt
