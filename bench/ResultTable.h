#pragma once
// One line per measurement in the common benchmark table, so that every
// benchmark program prints rows that line up under the same header and
// scripts/bench can stack them into one table.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kolt::bench {

enum class Quantity { Seconds, Bytes };

struct ResultRow {
    std::string name;
    Quantity quantity = Quantity::Seconds;
    double median = 0;
    std::optional<double> p99;
    std::optional<double> max;
    // What the ratio is taken against, measured in the same run.
    std::string baselineName;
    std::optional<double> baseline;
    // Human-readable goal and whether this run met it; informative only.
    std::string target;
    std::optional<bool> met;
};

// Median, p99 and max of a sample (nearest-rank percentiles).
struct Summary {
    double median = 0;
    double p99 = 0;
    double max = 0;
};
Summary Summarise(std::vector<double> samples);

// "812 ns", "3.41 us", "27.9 ms", "41.2 MB"
std::string FormatQuantity(double value, Quantity quantity);

void PrintHeader(std::ostream& out);
void PrintRow(std::ostream& out, const ResultRow& row);

// True when the program was asked for rows only (--rows), removing the flag.
bool TakeRowsFlag(int& argc, char** argv);
// True when the flag is present, removing it.
bool TakeFlag(int& argc, char** argv, const std::string& flag);
// The value after "name" on the command line, or the fallback.
std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback);

}  // namespace kolt::bench
