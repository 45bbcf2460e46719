// The Bradley-Terry fit: a published example, a case with a closed form, and
// the data that have no finite estimate.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "BradleyTerry.h"
#include "PreferencePattern.h"

namespace kolt::report {
namespace {

// The square table of tests/report/data/citations.tsv: cited by citing.
BradleyTerry::WinTable ReadCitations() {
    std::ifstream in(KOLT_REPORT_TEST_DATA "/citations.tsv");
    EXPECT_TRUE(in) << "no citations.tsv";
    BradleyTerry::WinTable wins;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string name, count;
        std::getline(fields, name, '\t');
        std::vector<double> row;
        while (std::getline(fields, count, '\t')) row.push_back(std::stod(count));
        wins.push_back(row);
    }
    return wins;
}

TEST(BradleyTerry, JournalCitationsAsPublished) {
    BradleyTerry::WinTable wins = ReadCitations();
    ASSERT_EQ(wins.size(), 4u);
    BradleyTerry::Fit fit = BradleyTerry::Estimate(wins, 0);  // relative to Biometrika
    ASSERT_TRUE(fit.finite) << fit.reason;
    EXPECT_TRUE(fit.converged);
    EXPECT_EQ(fit.logStrength[0], 0);
    EXPECT_NEAR(fit.logStrength[1], -2.9491, 5e-5);  // Comm Statist
    EXPECT_NEAR(fit.logStrength[2], -0.4796, 5e-5);  // JASA
    EXPECT_NEAR(fit.logStrength[3], 0.2690, 5e-5);   // JRSS-B
    // Standard errors from the information matrix: finite, ordered by how
    // much each journal's comparisons with the reference tell.
    for (int k = 1; k < 4; ++k) EXPECT_GT(fit.standardError[static_cast<size_t>(k)], 0.01);
    EXPECT_LT(fit.standardError[2], fit.standardError[1]);
}

// The standard errors against the curvature of the log-likelihood itself,
// taken by finite differences: checks the whole information matrix.
TEST(BradleyTerry, StandardErrorsAreTheCurvatureOfTheLikelihood) {
    BradleyTerry::WinTable wins = ReadCitations();
    BradleyTerry::Fit fit = BradleyTerry::Estimate(wins, 0);
    ASSERT_TRUE(fit.finite);
    auto logLikelihood = [&](std::array<double, 3> free) {
        double b[4] = {0, free[0], free[1], free[2]}, l = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != j) l += wins[static_cast<size_t>(i)][static_cast<size_t>(j)] * -std::log1p(std::exp(b[j] - b[i]));
        return l;
    };
    const std::array<double, 3> at = {fit.logStrength[1], fit.logStrength[2], fit.logStrength[3]};
    const double h = 1e-4;
    double H[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            auto shifted = [&](double dr, double dc) {
                std::array<double, 3> x = at;
                x[static_cast<size_t>(r)] += dr;
                x[static_cast<size_t>(c)] += dc;
                return logLikelihood(x);
            };
            H[r][c] = -(shifted(h, h) - shifted(h, -h) - shifted(-h, h) + shifted(-h, -h)) / (4 * h * h);
        }
    // The diagonal of the inverse of a 3 x 3 matrix, by cofactors.
    double det = H[0][0] * (H[1][1] * H[2][2] - H[1][2] * H[2][1]) - H[0][1] * (H[1][0] * H[2][2] - H[1][2] * H[2][0]) +
                 H[0][2] * (H[1][0] * H[2][1] - H[1][1] * H[2][0]);
    double inverseDiagonal[3] = {(H[1][1] * H[2][2] - H[1][2] * H[2][1]) / det, (H[0][0] * H[2][2] - H[0][2] * H[2][0]) / det,
                                 (H[0][0] * H[1][1] - H[0][1] * H[1][0]) / det};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(fit.standardError[static_cast<size_t>(k + 1)], std::sqrt(inverseDiagonal[k]), 1e-4) << "journal " << k + 1;
}

// Two items: the maximum is log(w / l) and its standard error sqrt(1/w + 1/l).
struct TwoItemCase {
    double wins, losses;
};

void PrintTo(const TwoItemCase& c, std::ostream* os) { *os << c.wins << " to " << c.losses; }

class BradleyTerryTwoItems : public testing::TestWithParam<TwoItemCase> {};

TEST_P(BradleyTerryTwoItems, ClosedForm) {
    TwoItemCase c = GetParam();
    BradleyTerry::Fit fit = BradleyTerry::Estimate({{0, c.losses}, {c.wins, 0}}, 0);
    ASSERT_TRUE(fit.finite);
    EXPECT_NEAR(fit.logStrength[1], std::log(c.wins / c.losses), 1e-9);
    EXPECT_NEAR(fit.standardError[1], std::sqrt(1 / c.wins + 1 / c.losses), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Counts, BradleyTerryTwoItems,
                         testing::Values(TwoItemCase{1, 1}, TwoItemCase{30, 10}, TwoItemCase{3, 97}, TwoItemCase{500, 499}));

TEST(BradleyTerry, ReferenceOnlyShiftsTheScale) {
    BradleyTerry::WinTable wins = ReadCitations();
    BradleyTerry::Fit byFirst = BradleyTerry::Estimate(wins, 0), byThird = BradleyTerry::Estimate(wins, 2);
    ASSERT_TRUE(byFirst.finite && byThird.finite);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(byThird.logStrength[k], byFirst.logStrength[k] - byFirst.logStrength[2], 1e-8);
}

// A consistent subject (a biorder), an item that never loses, two groups
// that never meet: no finite maximum, and the fit says so.
TEST(BradleyTerry, NoFiniteEstimate) {
    PreferencePattern staircase = PreferencePattern::FromRows({"111111", "011111", "001111", "000111", "000011", "000001"});
    BradleyTerry::WinTable one(12, std::vector<double>(12, 0));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            if (staircase.LeftChosen(i, j))
                one[static_cast<size_t>(i)][static_cast<size_t>(6 + j)] = 1;
            else
                one[static_cast<size_t>(6 + j)][static_cast<size_t>(i)] = 1;
        }
    const BradleyTerry::WinTable unbeaten = {{0, 5, 3}, {0, 0, 2}, {0, 4, 0}};
    const BradleyTerry::WinTable apart = {{0, 2, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
    for (const BradleyTerry::WinTable* table : {static_cast<const BradleyTerry::WinTable*>(&one), &unbeaten, &apart}) {
        BradleyTerry::Fit fit = BradleyTerry::Estimate(*table, 0);
        EXPECT_FALSE(fit.finite);
        EXPECT_FALSE(fit.reason.empty());
        EXPECT_TRUE(fit.logStrength.empty());
    }
}

// Without a finite maximum the fit names the items at fault: the smaller
// sides of the split, each group that never lost to the others or never
// beat them.
TEST(BradleyTerry, NoFiniteEstimateNamesTheItemsAtFault) {
    struct Case {
        const char* name;
        BradleyTerry::WinTable wins;
        std::vector<std::vector<int>> unbeaten, winless;
    };
    const std::vector<Case> cases = {
        {"one never loses", {{0, 5, 3}, {0, 0, 2}, {0, 4, 0}}, {{0}}, {}},
        {"one never wins", {{0, 5, 3}, {1, 0, 2}, {0, 0, 0}}, {}, {{2}}},
        {"a pair above the rest", {{0, 1, 1, 1}, {1, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}}, {{0, 1}}, {{2, 3}}},
        {"two apart", {{0, 2, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}, {{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},
        {"one above, one below", {{0, 1, 1, 1, 1}, {0, 0, 1, 1, 1}, {0, 1, 0, 1, 1}, {0, 1, 1, 0, 1}, {0, 0, 0, 0, 0}},
         {{0}}, {{4}}},
    };
    for (const Case& c : cases) {
        BradleyTerry::Fit fit = BradleyTerry::Estimate(c.wins, 0);
        EXPECT_FALSE(fit.finite) << c.name;
        EXPECT_EQ(fit.unbeaten, c.unbeaten) << c.name;
        EXPECT_EQ(fit.winless, c.winless) << c.name;
    }
}

TEST(BradleyTerry, PooledSubjectsWithCrossingPatternsHaveAnEstimate) {
    // Two consistent subjects with opposite orders: together every sentence
    // both wins and loses.
    PreferencePattern up = PreferencePattern::FromRows({"111111", "011111", "001111", "000111", "000011", "000001"});
    PreferencePattern down = PreferencePattern::FromRows({"100000", "110000", "111000", "111100", "111110", "111111"});
    BradleyTerry::WinTable pooled(12, std::vector<double>(12, 0));
    for (const PreferencePattern* p : {&up, &down})
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                if (p->LeftChosen(i, j))
                    pooled[static_cast<size_t>(i)][static_cast<size_t>(6 + j)] += 1;
                else
                    pooled[static_cast<size_t>(6 + j)][static_cast<size_t>(i)] += 1;
            }
    BradleyTerry::Fit fit = BradleyTerry::Estimate(pooled, 0);
    ASSERT_TRUE(fit.finite) << fit.reason;
    EXPECT_TRUE(fit.converged);
    // L1 and L6 both won 7 of their 12: the same strength.
    EXPECT_NEAR(fit.logStrength[5], 0, 1e-6);
}

}  // namespace
}  // namespace kolt::report
