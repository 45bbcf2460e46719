#pragma once
// The Bradley-Terry model fitted by maximum likelihood to a table of pooled
// paired comparisons: P(i beats j) = p_i / (p_i + p_j). The fit is the
// minorisation-maximisation iteration (Hunter 2004); the answer is the
// log-strength of each item relative to a reference item, with standard
// errors from the observed information at the maximum.

#include <string>
#include <vector>

namespace kolt::report {

class BradleyTerry {
public:
    // wins[i][j]: how often i beat j. Square; the diagonal is ignored.
    using WinTable = std::vector<std::vector<double>>;

    struct Fit {
        // False when the likelihood has no finite maximum: some set of items
        // never beat (or never lost to) the rest, so their strength runs off
        // to infinity. Then the numbers below are empty and reason says why.
        bool finite = false;
        std::string reason;
        // Then the items at fault, as groups (items that beat one another
        // in a ring): each group no item outside ever beat, and each that
        // never beat an item outside, in item order. Groups holding more
        // than half the items are left out while a smaller one is named:
        // with one sentence that never lost, the fault is that one, not the
        // eleven others that never beat it.
        std::vector<std::vector<int>> unbeaten, winless;
        std::vector<double> logStrength;    // relative to the reference (0 there)
        std::vector<double> standardError;  // 0 at the reference
        int iterations = 0;
        bool converged = false;
    };

    static Fit Estimate(const WinTable& wins, int reference = 0);

    // True when every item can be reached from every other by a chain of
    // "beat" relations: the condition for a finite maximum.
    static bool StronglyConnected(const WinTable& wins);
};

}  // namespace kolt::report
