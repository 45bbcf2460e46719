#pragma once
// The questionnaire's content as the flow and the results files use it: the
// topics' labels and the table of definitions, each pair's two sentences
// numbered by the pair, built from the content table (QuestionnaireContent)
// by its schedule. Text is UTF-8.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "QuestionnaireShape.h"

namespace kolt::Resource {

inline constexpr int kTopics = QuestionnaireShape::kTopics;
inline constexpr int kPairs = QuestionnaireShape::kPairsPerTopic;
inline constexpr int kSentencesPerSide = QuestionnaireShape::kSentencesPerSide;

// Pair n (from 1) is PresentationOrder[n - 1]: which left sentence stands on
// side A, which right one on side B.
inline constexpr const auto& PresentationOrder = QuestionnaireContent::kSchedule;

// Flat, topic-major, then pair, then side: element TrialIndex(t, n) * 2 + (s - 1).
using DefinitionTable = std::array<std::string, QuestionnaireShape::kTrials * 2>;
const DefinitionTable& Definitions();

// Both sides of pair n of topic t; 1 <= t <= kTopics, 1 <= n <= kPairs.
std::pair<std::string_view, std::string_view> Pair(int topic, int pair);
std::string_view TopicLabel(int topic);
// The concept the topic names, in English ("money").
std::string_view TopicConcept(int topic);

}  // namespace kolt::Resource
