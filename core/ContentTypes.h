#pragma once
// The kinds of row the questionnaire's content table is made of: a
// sentence, a topic with its sentences on both sides, a pair of the schedule.

namespace kolt {

struct SentenceText {
    const char* text;
    bool trailingBlank;  // stored with one blank after its full stop
};

template <int SentencesPerSide>
struct TopicText {
    const char* label;    // shown above the pair, blanks included
    const char* conceptName;  // in English, for the results' descriptions
    SentenceText left[SentencesPerSide];
    SentenceText right[SentencesPerSide];
};

// One pair of the schedule: which left sentence stands on side A, which
// right one on side B, numbered from 1 by first appearance.
struct ScheduledPair {
    int left;
    int right;
};

}  // namespace kolt
