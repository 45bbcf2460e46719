#pragma once
// One subject's answers to one topic as the 6 x 6 matrix M[i][j] = 1 when
// L(i+1) was chosen over R(j+1), and the measures taken from it: the wins of
// each sentence, its rank within its side, and the count C4 of crossed 2 x 2
// sub-matrices. C4 depends on the whole pattern, not on the wins alone.

#include <array>
#include <cstdint>

#include "QuestionnaireShape.h"

namespace kolt::report {

class PreferencePattern {
public:
    // The measures (C4's range and its distribution under chance) are those
    // of the six-by-six design; another number of sentences per side needs
    // them worked out anew.
    static constexpr int kSide = QuestionnaireShape::kSentencesPerSide;
    static_assert(kSide == 6, "the measures are those of six sentences per side");
    static constexpr int kMaxC4 = 81;  // all nine pairs of rows crossed 3 x 3 times

    PreferencePattern() = default;
    // Rows as text, "1" for a left win: {"111111", "011111", ...}.
    static PreferencePattern FromRows(const std::array<const char*, kSide>& rows);

    void SetLeftChosen(int left, int right, bool chosen);  // 0-based indices
    bool LeftChosen(int left, int right) const { return (bits_ >> (left * kSide + right)) & 1u; }
    // The row of L(left+1): bit j set when it beat R(j+1).
    unsigned Row(int left) const { return static_cast<unsigned>((bits_ >> (left * kSide)) & ((1u << kSide) - 1)); }

    int LeftWins(int left) const;
    int RightWins(int right) const;
    // Wins of the twelve sentences: L1..L6 then R1..R6; they sum to 36.
    std::array<int, 2 * kSide> Wins() const;
    // Rank within its side, 1 for the most chosen; tied sentences share the
    // mean of the ranks they span (3 tied for 2nd, 3rd, 4th all get 3).
    std::array<double, 2 * kSide> RanksWithinSide() const;

    // Sum over row pairs a < b of n10 * n01, where n10 counts the right
    // sentences L(a) beat and L(b) did not, and n01 the reverse.
    int C4() const;
    double ConsistencyIndex() const { return 1.0 - C4() / static_cast<double>(kMaxC4); }

private:
    uint64_t bits_ = 0;
};

}  // namespace kolt::report
