#pragma once
// The group's scores of each topic over the complete examinations: the mean
// wins and the proportion of times each sentence was chosen, the pooled
// comparisons and the Bradley-Terry strengths fitted to them.

#include <array>
#include <string>
#include <vector>

#include "BradleyTerry.h"
#include "ContentCatalogue.h"
#include "Examination.h"

namespace kolt::report {

struct TopicGroupScores {
    int examinations = 0;                                       // complete examinations pooled
    std::array<double, kSentencesPerTopic> meanWins{};          // 0..6
    std::array<double, kSentencesPerTopic> proportionChosen{};  // chosen / shown
    BradleyTerry::WinTable pooledWins;                          // 12 x 12, [winner][loser]
    BradleyTerry::Fit strength;                                 // relative to L1
    std::vector<int> c4;                                        // of each pooled examination
};

struct GroupScores {
    std::array<TopicGroupScores, kTopics> topics;
    int content = -1;           // the texts shown with the group, -1 when none were given
    bool mixedContent = false;  // the complete examinations were not all given the same texts

    static GroupScores Compute(const std::vector<Examination>& examinations);
};

// "L3, R5": sentences by their ids.
std::string SentenceList(const std::vector<int>& sentences);
// Why a topic's strengths have no finite estimate, naming the sentences:
// "L3 never lost to the other sentences; R6 never beat the other sentences".
std::string NoEstimateReason(const BradleyTerry::Fit& fit);

}  // namespace kolt::report
