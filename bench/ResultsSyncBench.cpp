// The disk work behind the results journal, on a real folder: one row
// appended and synced (what each Continue hands to the writing thread), the
// same row appended without a sync (the baseline), and the sidecar written
// atomically (temporary file, sync, rename, folder sync). None of it runs on
// the window's thread; the figures say what the thread is spared.
//
//   kolt_bench_results_sync [--folder DIR] [--quick] [--rows]

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AppendFile.h"
#include "PlatformFiles.h"
#include "ResultTable.h"
#include "Sidecar.h"
#include "TrialRow.h"

namespace {

using namespace kolt::bench;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ResultRow Row(const std::string& name, const std::vector<double>& samples, const std::string& baselineName,
              const std::vector<double>* baseline) {
    const Summary summary = Summarise(samples);
    ResultRow row{name + " (" + std::to_string(samples.size()) + ")", Quantity::Seconds, summary.median, summary.p99,
                  summary.max, "", std::nullopt, "", std::nullopt};
    if (baseline) {
        row.baselineName = baselineName;
        row.baseline = Summarise(*baseline).median;
    }
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    const bool rowsOnly = TakeRowsFlag(argc, argv);
    const bool quick = TakeFlag(argc, argv, "--quick");
    const std::string folder = Option(argc, argv, "--folder", "build-release/bench/results-sync");
    const int count = quick ? 20 : 500;

    if (auto made = kolt::PlatformFiles::CreateDirectories(folder); !made.ok()) {
        std::cerr << "results sync benchmark: " << made.error << '\n';
        return 1;
    }
    kolt::TrialRow trial;
    trial.participant = "017";
    trial.shownAt = "2026-12-24T12:00:00.000";
    trial.onsetMs = 123456;
    trial.responseTimeMs = 2345;
    trial.sideA = 1;
    const std::string line = trial.Line("20261224T120000000xLAB7x1f3a9c0e");

    std::vector<double> synced, unsynced, sidecar;
    for (const bool sync : {false, true}) {
        const std::string path = kolt::PlatformFiles::Join(folder, sync ? "synced.tsv" : "unsynced.tsv");
        kolt::PlatformFiles::RemoveFile(path);
        kolt::AppendFile file;
        if (auto created = file.CreateNew(path); !created.ok()) {
            std::cerr << "results sync benchmark: " << created.error << '\n';
            return 1;
        }
        for (int i = 0; i < count; ++i) {
            const double start = Now();
            kolt::IoResult result = file.Append(line);
            if (sync && result.ok()) result = file.Sync();
            (sync ? synced : unsynced).push_back(Now() - start);
            if (!result.ok()) {
                std::cerr << "results sync benchmark: " << result.error << '\n';
                return 1;
            }
        }
        file.Close();
        kolt::PlatformFiles::RemoveFile(path);
    }
    kolt::Sidecar description;
    description.code = "017";
    const std::string json = description.Json();
    for (int i = 0; i < count / 5; ++i) {
        const double start = Now();
        const kolt::IoResult result = kolt::PlatformFiles::WriteAtomically(folder, "sidecar.json", json);
        sidecar.push_back(Now() - start);
        if (!result.ok()) {
            std::cerr << "results sync benchmark: " << result.error << '\n';
            return 1;
        }
    }
    kolt::PlatformFiles::RemoveFile(kolt::PlatformFiles::Join(folder, "sidecar.json"));

    if (!rowsOnly) PrintHeader(std::cout);
    PrintRow(std::cout, Row("results: row appended + fsync", synced, "row appended", &unsynced));
    PrintRow(std::cout, Row("results: row appended, no sync", unsynced, "", nullptr));
    PrintRow(std::cout, Row("results: sidecar written atomically", sidecar, "", nullptr));
    return 0;
}
