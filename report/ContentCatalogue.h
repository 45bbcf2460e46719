#pragma once
// The sentence texts the examinations were given, kept once for all the
// examinations that share them (thousands of sidecars usually carry the same
// 36 sentences), so that memory does not grow with copies of the content.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Examination.h"

namespace kolt::report {

struct TopicContent {
    std::string label;
    std::array<std::string, kSentencesPerTopic> sentences;  // L1..L6, R1..R6
};

using Content = std::array<TopicContent, kTopics>;

class ContentCatalogue {
public:
    // The index of this content, adding it when it is new.
    int Intern(const Content& content);
    const Content& At(int index) const { return contents_.at(static_cast<size_t>(index)); }
    int Size() const { return static_cast<int>(contents_.size()); }

private:
    std::vector<Content> contents_;
    std::map<std::string, int> index_;
};

// Sentence s of a topic (0-based, the left side first): "L1" for 0, "R1" for
// the first of the right side.
std::string SentenceId(int sentence);

}  // namespace kolt::report
