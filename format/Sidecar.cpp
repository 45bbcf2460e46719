#include "Sidecar.h"

#include <utility>
#include <vector>

#include "JsonText.h"
#include "JsonValue.h"
#include "ProgramVersion.h"
#include "Resource.h"
#include "ResultsColumns.h"
#include "SidecarKeys.h"

namespace kolt {

namespace {

// The sentence of a definition: without its "n. " prefix and its trailing blank.
std::string Sentence(std::string_view definition) {
    const size_t prefix = definition.find(". ");
    if (prefix != std::string_view::npos) definition.remove_prefix(prefix + 2);
    if (!definition.empty() && definition.back() == ' ') definition.remove_suffix(1);
    return std::string(definition);
}

std::string Quote(std::string_view text) { return JsonText::Quote(text); }

std::string OrNull(const std::optional<std::string>& value) { return value ? Quote(*value) : "null"; }

// One member on a line of its own: indent, "key": value, a comma unless last.
std::string Member(int indent, std::string_view key, const std::string& value, bool last = false) {
    return std::string(static_cast<size_t>(indent), ' ') + Quote(key) + ": " + value + (last ? "\n" : ",\n");
}

// "Paired comparison of definitions of three concepts: 3 topics x 36 pairs."
std::string TaskDescription() {
    constexpr std::string_view kCounts[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    constexpr int topics = QuestionnaireShape::kTopics;
    const std::string count = topics < static_cast<int>(std::size(kCounts)) ? std::string(kCounts[topics])
                                                                              : std::to_string(topics);
    const std::string plural = topics == 1 ? "" : "s";
    return "Paired comparison of definitions of " + count + " concept" + plural + ": " + std::to_string(topics) +
           " topic" + plural + " x " + std::to_string(QuestionnaireShape::kPairsPerTopic) + " pairs.";
}

std::string Text(const JsonValue& object, std::string_view key) { return object.StringAt(key).value_or(""); }

}  // namespace

std::string Sidecar::Json() const {
    namespace K = SidecarKeys;
    std::string json = "{\n";
    json += Member(2, K::kTaskName, Quote("kolt"));
    json += Member(2, K::kTaskDescription, Quote(TaskDescription()));
    json += Member(2, K::kQuestionnaire, Quote(ProgramVersion::kApplicationTitle));
    json += Member(2, K::kProgramVersion, Quote(ProgramVersion::kNumber));
    json += Member(2, K::kExaminationId, Quote(examinationId));
    json += Member(2, K::kWorkstation, Quote(workstation));
    json += Member(2, K::kUtcOffset, Quote(utcOffset));
    json += "  " + Quote(K::kRegistration) + ": {\n";
    json += Member(4, K::kCode, Quote(code));
    json += Member(4, K::kSurnameInitials, Quote(surnameInitials));
    json += Member(4, K::kSex, Quote(sex));
    json += Member(4, K::kEducation, Quote(education));
    json += Member(4, K::kBirthDate, OrNull(birthDate));
    json += Member(4, K::kBirthDateText, Quote(birthDateText), true);
    json += "  },\n";
    json += Member(2, K::kStarted, Quote(started));
    json += Member(2, K::kFinished, OrNull(finished));
    json += Member(2, K::kStatus, Quote(status));
    if (!resumed.empty()) {
        json += "  " + Quote(K::kResumed) + ": [\n";
        for (size_t i = 0; i < resumed.size(); ++i) {
            const Resumption& part = resumed[i];
            json += "    {" + Quote(K::kAt) + ": " + Quote(part.at) + ", " + Quote(K::kAnswersBefore) + ": " +
                    std::to_string(part.answersBefore) + ", " + Quote(K::kInterruption) + ": " +
                    Quote(part.interruption) + ", " + Quote(K::kInterruptedAt) + ": " + OrNull(part.endedAt) +
                    (i + 1 < resumed.size() ? "},\n" : "}\n");
        }
        json += "  ],\n";
    }
    json += Member(2, K::kPairsPerTopic, std::to_string(QuestionnaireShape::kPairsPerTopic));
    json += "  " + Quote(K::kTopics) + ": [\n";
    for (int topic = 1; topic <= Resource::kTopics; ++topic) {
        // Each sentence takes its id from its first appearance in the schedule.
        std::vector<std::pair<std::string, std::string>> sentences;
        for (int side = 1; side <= 2; ++side)
            for (int number = 1; number <= Resource::kSentencesPerSide; ++number)
                for (int pair = 1; pair <= Resource::kPairs; ++pair) {
                    const auto& scheduled = Resource::PresentationOrder[static_cast<size_t>(pair - 1)];
                    if ((side == 1 ? scheduled.left : scheduled.right) != number) continue;
                    auto [a, b] = Resource::Pair(topic, pair);
                    sentences.emplace_back(ResultsColumns::SentenceId(side == 1 ? ResultsColumns::kLeftSide
                                                                                : ResultsColumns::kRightSide,
                                                                      number),
                                           Sentence(side == 1 ? a : b));
                    break;
                }
        json += "    {\n";
        json += Member(6, K::kTopic, std::to_string(topic));
        json += Member(6, K::kLabel, Quote(Resource::TopicLabel(topic)));
        json += "      " + Quote(K::kSentences) + ": {\n";
        for (size_t i = 0; i < sentences.size(); ++i)
            json += Member(8, sentences[i].first, Quote(sentences[i].second), i + 1 == sentences.size());
        json += "      }\n";
        json += topic < Resource::kTopics ? "    },\n" : "    }\n";
    }
    json += "  ],\n";
    json += "  " + Quote(K::kColumns) + ": {\n";
    for (Column column : ResultsColumns::All()) {
        std::string about = "{" + Quote(K::kDescription) + ": " + Quote(ResultsColumns::Description(column));
        if (!ResultsColumns::Units(column).empty())
            about += ", " + Quote(K::kUnits) + ": " + Quote(ResultsColumns::Units(column));
        json += Member(4, ResultsColumns::Name(column), about + "}", column == ResultsColumns::All().back());
    }
    json += "  }\n";
    json += "}\n";
    return json;
}

Sidecar Sidecar::FromJson(const JsonValue& document) {
    namespace K = SidecarKeys;
    Sidecar sidecar;
    sidecar.examinationId = Text(document, K::kExaminationId);
    sidecar.workstation = Text(document, K::kWorkstation);
    sidecar.utcOffset = Text(document, K::kUtcOffset);
    if (const JsonValue* registration = document.Find(K::kRegistration); registration && registration->IsObject()) {
        sidecar.code = Text(*registration, K::kCode);
        sidecar.surnameInitials = Text(*registration, K::kSurnameInitials);
        sidecar.sex = Text(*registration, K::kSex);
        sidecar.education = Text(*registration, K::kEducation);
        sidecar.birthDate = registration->StringAt(K::kBirthDate);
        sidecar.birthDateText = Text(*registration, K::kBirthDateText);
    }
    sidecar.started = Text(document, K::kStarted);
    sidecar.finished = document.StringAt(K::kFinished);
    sidecar.status = Text(document, K::kStatus);
    sidecar.questionnaire = Text(document, K::kQuestionnaire);
    if (const JsonValue* resumed = document.Find(K::kResumed); resumed && resumed->IsArray())
        for (const JsonValue& item : resumed->Items()) {
            if (!item.IsObject()) continue;
            Resumption part;
            part.at = Text(item, K::kAt);
            part.interruption = Text(item, K::kInterruption);
            part.answersBefore = static_cast<int>(item.NumberAt(K::kAnswersBefore).value_or(0));
            part.endedAt = item.StringAt(K::kInterruptedAt);
            sidecar.resumed.push_back(std::move(part));
        }
    return sidecar;
}

std::optional<Sidecar> Sidecar::Parse(std::string_view json) {
    namespace K = SidecarKeys;
    std::string error;
    const std::optional<JsonValue> document = ParseJson(json, &error);
    if (!document || !document->IsObject()) return std::nullopt;
    const JsonValue* registration = document->Find(K::kRegistration);
    if (!registration || !registration->IsObject()) return std::nullopt;
    for (std::string_view key : {K::kQuestionnaire, K::kExaminationId, K::kWorkstation, K::kUtcOffset, K::kStarted,
                                 K::kStatus})
        if (!document->StringAt(key)) return std::nullopt;
    for (std::string_view key : {K::kCode, K::kSurnameInitials})
        if (!registration->StringAt(key)) return std::nullopt;
    return FromJson(*document);
}

}  // namespace kolt
