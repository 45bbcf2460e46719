#include "GroupScores.h"

#include <map>

namespace kolt::report {

std::string SentenceList(const std::vector<int>& sentences) {
    std::string list;
    for (int s : sentences) list += (list.empty() ? "" : ", ") + SentenceId(s);
    return list;
}

std::string NoEstimateReason(const BradleyTerry::Fit& fit) {
    std::string reason;
    for (const auto& g : fit.unbeaten)
        reason += (reason.empty() ? "" : "; ") + SentenceList(g) + " never lost to the other sentences";
    for (const auto& g : fit.winless)
        reason += (reason.empty() ? "" : "; ") + SentenceList(g) + " never beat the other sentences";
    return reason;
}

GroupScores GroupScores::Compute(const std::vector<Examination>& examinations) {
    GroupScores group;
    std::map<int, int> contentUse;
    for (TopicGroupScores& t : group.topics)
        t.pooledWins.assign(kSentencesPerTopic, std::vector<double>(kSentencesPerTopic, 0));

    for (const Examination& exam : examinations) {
        if (exam.status != ExaminationStatus::Complete || !exam.copyOf.empty()) continue;
        if (exam.content >= 0) ++contentUse[exam.content];
        for (int t = 0; t < kTopics; ++t) {
            const PreferencePattern& p = exam.topics[static_cast<size_t>(t)].pattern;
            TopicGroupScores& g = group.topics[static_cast<size_t>(t)];
            ++g.examinations;
            std::array<int, kSentencesPerTopic> wins = p.Wins();
            for (int s = 0; s < kSentencesPerTopic; ++s)
                g.meanWins[static_cast<size_t>(s)] += wins[static_cast<size_t>(s)];
            constexpr int side = PreferencePattern::kSide;
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j) {
                    if (p.LeftChosen(i, j))
                        g.pooledWins[static_cast<size_t>(i)][static_cast<size_t>(side + j)] += 1;
                    else
                        g.pooledWins[static_cast<size_t>(side + j)][static_cast<size_t>(i)] += 1;
                }
            g.c4.push_back(p.C4());
        }
    }
    for (TopicGroupScores& g : group.topics) {
        if (g.examinations > 0)
            for (int s = 0; s < kSentencesPerTopic; ++s) {
                g.meanWins[static_cast<size_t>(s)] /= g.examinations;
                g.proportionChosen[static_cast<size_t>(s)] = g.meanWins[static_cast<size_t>(s)] / PreferencePattern::kSide;
            }
        if (g.examinations == 0) {
            g.strength.reason = "no complete examinations";
        } else {
            g.strength = BradleyTerry::Estimate(g.pooledWins, 0);
            if (!g.strength.unbeaten.empty() || !g.strength.winless.empty())
                g.strength.reason = NoEstimateReason(g.strength);
        }
    }
    // With no complete examination, the texts any examination was given.
    if (contentUse.empty())
        for (const Examination& exam : examinations)
            if (exam.content >= 0) ++contentUse[exam.content];
    int most = 0;
    for (const auto& [content, uses] : contentUse)
        if (uses > most) {
            most = uses;
            group.content = content;
        }
    group.mixedContent = contentUse.size() > 1 && group.topics[0].examinations > 0;
    return group;
}

}  // namespace kolt::report
