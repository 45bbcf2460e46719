// kolt-server's ingest measured against the limit this machine gives: many
// workstations sending their rows at once through the real server (HTTP,
// JSON, the token, the checks, the idempotent store), against the same rows
// written by plain batched INSERTs straight into the same PostgreSQL, one
// connection per workstation. Then a backlog: many workstations each with
// many unsent examinations drained at once, its time and the server's
// memory. Nothing here passes or fails on the numbers.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "JournalUpload.h"
#include "ResultTable.h"
#include "ServerUnderTest.h"
#include "RowColumns.h"
#include "WorkstationStore.h"

namespace {

using namespace kolt::bench;
using namespace kolt::server::testing;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

struct Load {
    std::vector<double> latencies;  // per acknowledged batch
    double seconds = 0;
    long long rows = 0;
};

// Runs work(i) on `threads` threads started together; the wall time of all.
template <typename Work>
double Together(int threads, Work work) {
    std::atomic<bool> go{false};
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            work(i);
        });
    const auto start = Clock::now();
    go = true;
    for (auto& thread : running) thread.join();
    return Seconds(Clock::now() - start);
}

// Workstation w's examinations: ids of their own for each run.
std::vector<JournalExamination> Exams(int run, int workstation, int count) {
    std::vector<JournalExamination> exams;
    for (int e = 0; e < count; ++e) exams.push_back(JournalExamination::Numbered((run * 1000 + workstation) * 100 + e));
    return exams;
}

Load ThroughServer(int port, const std::vector<std::string>& tokens, int examsEach, int rowsPerBatch) {
    Load load;
    std::mutex mutex;
    std::atomic<long long> rows{0};
    // The bodies made beforehand: a workstation has its JSON at hand, and
    // making it here would be counted against the server.
    std::vector<std::vector<std::string>> bodies(tokens.size());
    for (size_t w = 0; w < tokens.size(); ++w)
        for (const auto& exam : Exams(1, static_cast<int>(w), examsEach))
            for (size_t first = 0; first < exam.lines.size(); first += static_cast<size_t>(rowsPerBatch))
                bodies[w].push_back(BatchBody({exam.Item(first, first + static_cast<size_t>(rowsPerBatch))}));
    load.seconds = Together(static_cast<int>(tokens.size()), [&](int w) {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);  // as libcurl does
        client.set_read_timeout(60, 0);
        std::vector<double> mine;
        for (const std::string& body : bodies[static_cast<size_t>(w)]) {
            const auto start = Clock::now();
            const auto result = client.Post("/api/v1/batch",
                                            {{"Authorization", "Bearer " + tokens[static_cast<size_t>(w)]}}, body,
                                            "application/json");
            mine.push_back(Seconds(Clock::now() - start));
            if (result && result->status == 200)
                rows += static_cast<long long>(
                    nlohmann::json::parse(result->body)["examinations"][0]["acknowledged"].size());
        }
        std::lock_guard lock(mutex);
        load.latencies.insert(load.latencies.end(), mine.begin(), mine.end());
    });
    load.rows = rows;
    return load;
}

Load PlainInserts(const std::string& connInfo, int workstations, int examsEach, int rowsPerBatch) {
    {
        pqxx::connection connection(connInfo);
        pqxx::nontransaction(connection).exec(
            "CREATE TABLE IF NOT EXISTS bench_answer (LIKE answer INCLUDING ALL)");
    }
    Load load;
    std::mutex mutex;
    std::atomic<long long> rows{0};
    load.seconds = Together(workstations, [&](int w) {
        pqxx::connection connection(connInfo);
        std::vector<double> mine;
        for (const auto& exam : Exams(2, w, examsEach))
            for (size_t first = 0; first < exam.lines.size(); first += static_cast<size_t>(rowsPerBatch)) {
                const size_t last = std::min(exam.lines.size(), first + static_cast<size_t>(rowsPerBatch));
                // One multi-row INSERT a batch, its values quoted by libpq.
                const auto start = Clock::now();
                pqxx::work work(connection);
                std::string insert =
                    "INSERT INTO bench_answer (examination_id, trial_index, participant, topic, pair_number, left_id, "
                    "right_id, response, chosen_id, shown_at, onset, response_time, line) VALUES ";
                for (size_t i = first; i < last; ++i) {
                    const auto columns = *kolt::server::RowColumns::Parse(exam.lines[i]);
                    insert += std::string(i == first ? "" : ",") + "(" + work.quote(exam.examinationId) + "," +
                              std::to_string(i) + "," + work.quote(columns.participant) + "," +
                              std::to_string(columns.topic) + "," + std::to_string(columns.pairNumber) + "," +
                              work.quote(columns.leftId) + "," + work.quote(columns.rightId) + "," +
                              work.quote(columns.response) + "," + work.quote(columns.chosenId) + "," +
                              work.quote(columns.shownAt.value_or("")) + "," + columns.onset.value_or("NULL") + "," +
                              columns.responseTime.value_or("NULL") + "," + work.quote(exam.lines[i]) + ")";
                }
                work.exec(insert);
                work.commit();
                mine.push_back(Seconds(Clock::now() - start));
                rows += static_cast<long long>(last - first);
            }
        std::lock_guard lock(mutex);
        load.latencies.insert(load.latencies.end(), mine.begin(), mine.end());
    });
    load.rows = rows;
    return load;
}

long long ProcessBytes(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size())) * 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool rowsOnly = TakeRowsFlag(argc, argv);
    const bool quick = TakeFlag(argc, argv, "--quick");
    const int workstations = quick ? 10 : std::stoi(Option(argc, argv, "--workstations", "200"));
    const int examsEach = quick ? 1 : 2;
    const int rowsPerBatch = 12;
    const int backlogStations = quick ? 5 : 50, backlogExams = quick ? 4 : 20;

    ServerUnderTest server;
    // One connection per simulated workstation for the baseline: appended
    // after the server's own settings are included, so this line wins.
    std::ofstream(server.Data() + "/pg/postgresql.conf", std::ios::app) << "\nmax_connections = 300\n";
    server.Start({"--connections", Option(argc, argv, "--connections", "64")});
    std::vector<std::string> tokens;
    {
        const auto connection = server.Connect();
        for (int w = 0; w < std::max(workstations, backlogStations); ++w)
            tokens.push_back(kolt::server::WorkstationStore::Add(*connection, "WS" + std::to_string(w)));
    }
    const std::vector<std::string> ingestTokens(tokens.begin(), tokens.begin() + workstations);
    const Load plain = PlainInserts(server.ConnInfo(), workstations, examsEach, rowsPerBatch);
    const Load ours = ThroughServer(server.Port(), ingestTokens, examsEach, rowsPerBatch);

    // The backlog: every workstation's examinations, five whole ones a batch.
    std::atomic<long long> peak{0}, drained{0};
    std::atomic<bool> draining{true};
    std::thread sampler([&] {
        while (draining) {
            peak = std::max(peak.load(), ProcessBytes(server.Pid(), "VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const long long rssBefore = ProcessBytes(server.Pid(), "VmRSS:");
    const double backlogSeconds = Together(backlogStations, [&](int w) {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(60, 0);
        client.set_tcp_nodelay(true);
        const auto exams = Exams(3, w, backlogExams);
        for (size_t first = 0; first < exams.size(); first += 5) {
            std::vector<nlohmann::json> items;
            for (size_t e = first; e < std::min(exams.size(), first + 5); ++e) items.push_back(exams[e].Item());
            const auto result = client.Post("/api/v1/batch", {{"Authorization", "Bearer " + tokens[static_cast<size_t>(w)]}},
                                            BatchBody(items), "application/json");
            if (!result || result->status != 200) continue;
            const nlohmann::json answer = nlohmann::json::parse(result->body);
            for (const auto& outcome : answer["examinations"])
                drained += static_cast<long long>(outcome["acknowledged"].size());
        }
    });
    draining = false;
    sampler.join();

    const Summary oursLatency = Summarise(ours.latencies), plainLatency = Summarise(plain.latencies);
    const double oursRate = ours.rows / ours.seconds, plainRate = plain.rows / plain.seconds;
    if (!rowsOnly) PrintHeader(std::cout);
    const std::string stations = std::to_string(workstations) + " workstations";
    PrintRow(std::cout, {"server: batch of " + std::to_string(rowsPerBatch) + " rows acknowledged, " + stations,
                         Quantity::Seconds, oursLatency.median, oursLatency.p99, oursLatency.max, "plain INSERT",
                         plainLatency.median, "p99 < 100 ms", oursLatency.p99 < 0.1});
    PrintRow(std::cout, {"server: seconds per 1000 rows stored, " + stations, Quantity::Seconds, 1000 / oursRate,
                         std::nullopt, std::nullopt, "plain INSERT", 1000 / plainRate, ">= 0.5 x rows/s",
                         oursRate >= 0.5 * plainRate});
    PrintRow(std::cout, {"server: backlog " + std::to_string(backlogStations) + " x " + std::to_string(backlogExams) +
                             " examinations drained",
                         Quantity::Seconds, backlogSeconds, std::nullopt, std::nullopt, "", std::nullopt, "", std::nullopt});
    PrintRow(std::cout, {"server: RSS while draining the backlog (peak)", Quantity::Bytes, static_cast<double>(peak),
                         std::nullopt, std::nullopt, "before", static_cast<double>(rssBefore), "", std::nullopt});
    std::cout << "  ingest: server " << static_cast<long long>(oursRate) << " rows/s (" << ours.rows << " rows), plain INSERT "
              << static_cast<long long>(plainRate) << " rows/s (" << plain.rows << " rows), ratio "
              << oursRate / plainRate << "; backlog " << drained << " rows, "
              << static_cast<long long>(drained / backlogSeconds) << " rows/s\n";
    const bool complete = ours.rows == static_cast<long long>(workstations) * examsEach * 108 &&
                          drained == static_cast<long long>(backlogStations) * backlogExams * 108;
    if (!complete) std::cerr << "kolt_bench_server: not every row was acknowledged\n";
    return complete ? 0 : 1;
}
