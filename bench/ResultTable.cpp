#include "ResultTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace kolt::bench {

namespace {
constexpr int kNameWidth = 50;
constexpr int kValueWidth = 10;

std::string Padded(const std::string& text, int width, bool left) {
    // Byte counts are display widths: every cell is ASCII (hence "us").
    if (static_cast<int>(text.size()) >= width) return text;
    std::string pad(width - text.size(), ' ');
    return left ? text + pad : pad + text;
}

std::string Optional(const std::optional<double>& value, Quantity quantity) {
    return value ? FormatQuantity(*value, quantity) : "-";
}

// The nearest-rank percentile of a sorted sample.
double Percentile(const std::vector<double>& sorted, double fraction) {
    std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}
}  // namespace

Summary Summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, Percentile(samples, 0.99), samples.back()};
}

std::string FormatQuantity(double value, Quantity quantity) {
    char buffer[32];
    if (quantity == Quantity::Bytes) {
        std::snprintf(buffer, sizeof buffer, "%.1f MB", value / (1024.0 * 1024.0));
        return buffer;
    }
    double magnitude = std::fabs(value);
    const char* unit = "s";
    double scaled = value;
    if (magnitude < 1e-6) {
        unit = "ns";
        scaled = value * 1e9;
    } else if (magnitude < 1e-3) {
        unit = "us";
        scaled = value * 1e6;
    } else if (magnitude < 1) {
        unit = "ms";
        scaled = value * 1e3;
    }
    double scaledMagnitude = std::fabs(scaled);
    int decimals = scaledMagnitude >= 100 ? 0 : scaledMagnitude >= 10 ? 1 : 2;
    std::snprintf(buffer, sizeof buffer, "%.*f %s", decimals, scaled, unit);
    return buffer;
}

void PrintHeader(std::ostream& out) {
    out << Padded("benchmark", kNameWidth, true) << Padded("median", kValueWidth, false)
        << Padded("p99", kValueWidth, false) << Padded("max", kValueWidth, false) << "  "
        << Padded("baseline (median)", 34, true) << Padded("ratio", 7, false) << "  "
        << Padded("target", 18, true) << "met\n";
    out << std::string(kNameWidth + 3 * kValueWidth + 2 + 34 + 7 + 2 + 18 + 3, '-') << '\n';
}

void PrintRow(std::ostream& out, const ResultRow& row) {
    std::string baseline = "-";
    std::string ratio = "-";
    if (row.baseline) {
        baseline = row.baselineName + " " + FormatQuantity(*row.baseline, row.quantity);
        if (*row.baseline != 0) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", row.median / *row.baseline);
            ratio = buffer;
        }
    }
    std::string met = row.met ? (*row.met ? "yes" : "NO") : "-";
    out << Padded(row.name, kNameWidth, true) << Padded(FormatQuantity(row.median, row.quantity), kValueWidth, false)
        << Padded(Optional(row.p99, row.quantity), kValueWidth, false)
        << Padded(Optional(row.max, row.quantity), kValueWidth, false) << "  " << Padded(baseline, 34, true)
        << Padded(ratio, 7, false) << "  " << Padded(row.target.empty() ? "-" : row.target, 18, true) << met << '\n';
}

bool TakeFlag(int& argc, char** argv, const std::string& flag) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (flag == argv[i])
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

bool TakeRowsFlag(int& argc, char** argv) { return TakeFlag(argc, argv, "--rows"); }

std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (name == argv[i]) return argv[i + 1];
    return fallback;
}

}  // namespace kolt::bench
