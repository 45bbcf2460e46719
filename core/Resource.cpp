#include "Resource.h"

namespace kolt::Resource {

namespace {

using QuestionnaireContent::kSchedule;
using QuestionnaireContent::kTopicTexts;

std::string MakeDefinition(int pair, const SentenceText& sentence) {
    std::string text = std::to_string(pair) + ". " + sentence.text;
    if (sentence.trailingBlank) text += ' ';
    return text;
}

DefinitionTable BuildDefinitions() {
    DefinitionTable table;
    for (int t = 1; t <= kTopics; ++t) {
        for (int n = 1; n <= kPairs; ++n) {
            const ScheduledPair& slot = kSchedule[n - 1];
            const size_t base = static_cast<size_t>(QuestionnaireShape::TrialIndex(t, n) * 2);
            table[base] = MakeDefinition(n, kTopicTexts[t - 1].left[slot.left - 1]);
            table[base + 1] = MakeDefinition(n, kTopicTexts[t - 1].right[slot.right - 1]);
        }
    }
    return table;
}

}  // namespace

const DefinitionTable& Definitions() {
    static const auto table = BuildDefinitions();
    return table;
}

std::pair<std::string_view, std::string_view> Pair(int topic, int pair) {
    const auto& table = Definitions();
    const size_t base = static_cast<size_t>(QuestionnaireShape::TrialIndex(topic, pair) * 2);
    return {table[base], table[base + 1]};
}

std::string_view TopicLabel(int topic) { return kTopicTexts[topic - 1].label; }

std::string_view TopicConcept(int topic) { return kTopicTexts[topic - 1].conceptName; }

}  // namespace kolt::Resource
