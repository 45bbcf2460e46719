#include "BradleyTerry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kolt::report {

namespace {

using Matrix = std::vector<std::vector<double>>;

// Items reachable from start along edges i -> j where forward ? wins[i][j] : wins[j][i] > 0.
std::vector<bool> Reachable(const BradleyTerry::WinTable& wins, size_t start, bool forward) {
    size_t n = wins.size();
    std::vector<bool> seen(n, false);
    std::vector<size_t> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
        size_t i = stack.back();
        stack.pop_back();
        for (size_t j = 0; j < n; ++j) {
            double w = forward ? wins[i][j] : wins[j][i];
            if (j != i && !seen[j] && w > 0) {
                seen[j] = true;
                stack.push_back(j);
            }
        }
    }
    return seen;
}

// Inverse of a symmetric positive definite matrix by Gauss-Jordan with
// partial pivoting; false when it is singular.
bool Invert(Matrix a, Matrix* inverse) {
    size_t n = a.size();
    Matrix inv(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i) inv[i][i] = 1;
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300) return false;
        std::swap(a[col], a[pivot]);
        std::swap(inv[col], inv[pivot]);
        double f = a[col][col];
        for (size_t k = 0; k < n; ++k) {
            a[col][k] /= f;
            inv[col][k] /= f;
        }
        for (size_t r = 0; r < n; ++r) {
            if (r == col || a[r][col] == 0) continue;
            double g = a[r][col];
            for (size_t k = 0; k < n; ++k) {
                a[r][k] -= g * a[col][k];
                inv[r][k] -= g * inv[col][k];
            }
        }
    }
    *inverse = std::move(inv);
    return true;
}

// The groups of items that beat one another in a ring (strongly connected
// components), each in item order, ordered by their first item.
std::vector<std::vector<int>> Rings(const BradleyTerry::WinTable& wins) {
    size_t n = wins.size();
    std::vector<int> ring(n, -1);
    std::vector<std::vector<int>> rings;
    for (size_t i = 0; i < n; ++i) {
        if (ring[i] >= 0) continue;
        std::vector<bool> out = Reachable(wins, i, true), in = Reachable(wins, i, false);
        rings.emplace_back();
        for (size_t j = 0; j < n; ++j)
            if (out[j] && in[j]) {
                ring[j] = static_cast<int>(rings.size() - 1);
                rings.back().push_back(static_cast<int>(j));
            }
    }
    return rings;
}

// Fills the fit's unbeaten and winless groups.
void NameTheFault(const BradleyTerry::WinTable& wins, BradleyTerry::Fit& fit) {
    size_t n = wins.size();
    for (const std::vector<int>& group : Rings(wins)) {
        std::vector<bool> inside(n, false);
        for (int i : group) inside[static_cast<size_t>(i)] = true;
        bool beaten = false, beat = false;
        for (int i : group)
            for (size_t j = 0; j < n; ++j) {
                if (inside[j]) continue;
                beaten = beaten || wins[j][static_cast<size_t>(i)] > 0;
                beat = beat || wins[static_cast<size_t>(i)][j] > 0;
            }
        if (!beaten) fit.unbeaten.push_back(group);
        if (!beat) fit.winless.push_back(group);
    }
    // The smaller groups are the fault when there are any.
    auto keepSmall = [n](std::vector<std::vector<int>>& groups, const std::vector<std::vector<int>>& other) {
        bool anySmall = false;
        for (const auto& g : groups) anySmall = anySmall || g.size() * 2 <= n;
        for (const auto& g : other) anySmall = anySmall || g.size() * 2 <= n;
        if (anySmall)
            groups.erase(std::remove_if(groups.begin(), groups.end(), [n](const auto& g) { return g.size() * 2 > n; }),
                         groups.end());
    };
    std::vector<std::vector<int>> unbeaten = fit.unbeaten;
    keepSmall(fit.unbeaten, fit.winless);
    keepSmall(fit.winless, unbeaten);
}

}  // namespace

bool BradleyTerry::StronglyConnected(const WinTable& wins) {
    if (wins.empty()) return false;
    std::vector<bool> out = Reachable(wins, 0, true), in = Reachable(wins, 0, false);
    return std::all_of(out.begin(), out.end(), [](bool b) { return b; }) &&
           std::all_of(in.begin(), in.end(), [](bool b) { return b; });
}

BradleyTerry::Fit BradleyTerry::Estimate(const WinTable& wins, int reference) {
    Fit fit;
    size_t n = wins.size();
    if (n < 2 || reference < 0 || static_cast<size_t>(reference) >= n) {
        fit.reason = "fewer than two items";
        return fit;
    }
    for (const auto& row : wins)
        if (row.size() != n) {
            fit.reason = "the table is not square";
            return fit;
        }
    if (!StronglyConnected(wins)) {
        fit.reason = "some items never beat, or never lost to, the rest";
        NameTheFault(wins, fit);
        return fit;
    }

    std::vector<double> total(n, 0);  // W_i, the wins of i
    Matrix games(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j) {
                total[i] += wins[i][j];
                games[i][j] = wins[i][j] + wins[j][i];
            }

    // p_i <- W_i / sum_j n_ij / (p_i + p_j), renormalised to a geometric mean
    // of 1 so the numbers stay in range; it climbs the likelihood every step.
    std::vector<double> p(n, 1.0), next(n);
    constexpr int kMaxIterations = 200000;
    constexpr double kTolerance = 1e-12;
    for (fit.iterations = 1; fit.iterations <= kMaxIterations; ++fit.iterations) {
        for (size_t i = 0; i < n; ++i) {
            double denominator = 0;
            for (size_t j = 0; j < n; ++j)
                if (j != i && games[i][j] > 0) denominator += games[i][j] / (p[i] + p[j]);
            next[i] = total[i] / denominator;
        }
        double logMean = 0;
        for (double v : next) logMean += std::log(v);
        logMean /= static_cast<double>(n);
        double change = 0;
        for (size_t i = 0; i < n; ++i) {
            double v = next[i] / std::exp(logMean);
            change = std::max(change, std::fabs(std::log(v) - std::log(p[i])));
            p[i] = v;
        }
        if (change < kTolerance) {
            fit.converged = true;
            break;
        }
    }
    fit.iterations = std::min(fit.iterations, kMaxIterations);

    size_t ref = static_cast<size_t>(reference);
    fit.logStrength.resize(n);
    for (size_t i = 0; i < n; ++i) fit.logStrength[i] = std::log(p[i]) - std::log(p[ref]);

    // Observed information of the log-strengths (for this logit model equal
    // to the expected): sum_j n_ij q(1-q) on the diagonal, -n_ij q(1-q) off
    // it, with the reference's row and column struck out since it is fixed.
    Matrix information(n - 1, std::vector<double>(n - 1, 0));
    auto slot = [ref](size_t i) { return i < ref ? i : i - 1; };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            if (i == j || games[i][j] == 0) continue;
            double q = p[i] / (p[i] + p[j]);
            double v = games[i][j] * q * (1 - q);
            if (i != ref) information[slot(i)][slot(i)] += v;
            if (i != ref && j != ref) information[slot(i)][slot(j)] -= v;
        }
    Matrix covariance;
    if (!Invert(information, &covariance)) {
        fit.reason = "the information matrix is singular";
        fit.logStrength.clear();
        return fit;
    }
    fit.standardError.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (i != ref) fit.standardError[i] = std::sqrt(std::max(0.0, covariance[slot(i)][slot(i)]));
    fit.finite = true;
    return fit;
}

}  // namespace kolt::report
