#pragma once
// The fixed questionnaire content: three topics, their labels and the
// 3 x 36 x 2 table of definitions, built from the twelve sentences of each
// topic by the common presentation schedule. Text is UTF-8.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace kolt::Resource {

inline constexpr int kTopics = 3;
inline constexpr int kPairs = 36;
inline constexpr int kSentencesPerSide = 6;

// Pair n (1..36): which left sentence stands on side A, which right on side B.
struct ScheduledPair {
    int left;   // L1..L6
    int right;  // R1..R6
};
extern const std::array<ScheduledPair, kPairs> PresentationOrder;

// Flat, topic-major, then pair, then side: element ((t-1)*36 + (n-1))*2 + (s-1).
const std::array<std::string, kTopics * kPairs * 2>& Definitions();

// Both sides of pair n of topic t; 1 <= t <= 3, 1 <= n <= 36.
std::pair<std::string_view, std::string_view> Pair(int topic, int pair);
std::string_view TopicLabel(int topic);

}  // namespace kolt::Resource
