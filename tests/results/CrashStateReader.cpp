// The readers run on crash states the simulator (crash_states.py) makes:
// each state a set of files, given on standard input as
//
//   state ID\n  then per file: file NAME LENGTH\n BYTES\n  then end\n
//
// For every examination (sidecar or table) of a state, what each reader
// would count, one line each, tab-separated:
//
//   ID STEM sidecar ok|missing|damaged
//   ID STEM rows N            the rows the resume and the uploader take
//   ID STEM row I FIELDS...   each of them, as written
//   ID STEM report N PAIRS    what kolt-report scores: N answers, each
//                             "topic:left:right:L|R"
//
// With --plain the rows are those a reader that trusts every whole line
// would take (ResultsReader alone): the simulator's control, which must see
// the faults the checks are there for.

#include <iostream>
#include <map>
#include <string>

#include "ContentCatalogue.h"
#include "ExaminationName.h"
#include "ExaminationReader.h"
#include "ExaminationRows.h"
#include "ResultsReader.h"
#include "Sidecar.h"
#include "ResultsColumns.h"

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Files {
    std::map<std::string, std::string> sidecars, tables;  // by stem
};

void Report(const std::string& id, const Files& files, bool plain) {
    std::map<std::string, int> stems;
    for (const auto& [stem, text] : files.sidecars) stems[stem] = 1;
    for (const auto& [stem, text] : files.tables) stems[stem] = 1;
    for (const auto& [stem, unused] : stems) {
        const auto sidecarText = files.sidecars.find(stem);
        const auto tableText = files.tables.find(stem);
        std::optional<kolt::Sidecar> sidecar;
        if (sidecarText != files.sidecars.end()) sidecar = kolt::Sidecar::Parse(sidecarText->second);
        std::cout << id << '\t' << stem << "\tsidecar\t"
                  << (sidecarText == files.sidecars.end() ? "missing" : sidecar ? "ok" : "damaged") << '\n';
        if (plain && tableText != files.tables.end()) {
            const kolt::ResultsTable table = kolt::ResultsReader::Parse(tableText->second);
            std::cout << id << '\t' << stem << "\trows\t" << table.rows.size() << '\n';
            for (size_t i = 0; i < table.rows.size(); ++i) {
                std::cout << id << '\t' << stem << "\trow\t" << i;
                for (size_t f = 0; f + 1 < kolt::ResultsColumns::kCount; ++f) std::cout << '\t' << table.rows[i][f];
                std::cout << '\n';
            }
        } else if (sidecar && tableText != files.tables.end()) {
            const kolt::ExaminationRows rows = kolt::ExaminationRows::Read(tableText->second, *sidecar);
            std::cout << id << '\t' << stem << "\trows\t" << rows.rows.size() << '\n';
            for (size_t i = 0; i < rows.rows.size(); ++i) {
                std::cout << id << '\t' << stem << "\trow\t" << i;
                for (const std::string& field : rows.rows[i].fields) std::cout << '\t' << field;
                std::cout << '\n';
            }
        }
        if (sidecarText == files.sidecars.end()) continue;  // the report reads no table without its sidecar
        kolt::report::ContentCatalogue catalogue;
        std::vector<kolt::report::Problem> problems;
        kolt::report::ExaminationReader reader(catalogue, problems);
        kolt::report::Examination exam;
        reader.ReadSidecar(sidecarText->second, exam);
        if (tableText != files.tables.end()) reader.ReadRows(tableText->second, stem + "_beh.tsv", exam);
        std::string pairs;
        int answered = 0;
        for (int topic = 0; topic < kolt::report::kTopics; ++topic)
            for (int left = 0; left < 6; ++left)
                for (int right = 0; right < 6; ++right) {
                    const kolt::report::TopicAnswers& answers = exam.topics[static_cast<size_t>(topic)];
                    if (!(answers.answered & (uint64_t{1} << (left * 6 + right)))) continue;
                    ++answered;
                    pairs += ' ' + std::to_string(topic + 1) + ':' + std::to_string(left + 1) + ':' +
                             std::to_string(right + 1) + ':' + (answers.pattern.LeftChosen(left, right) ? 'L' : 'R');
                }
        std::cout << id << '\t' << stem << "\treport\t" << answered << '\t' << pairs << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const bool plain = argc > 1 && std::string(argv[1]) == "--plain";
    std::string word, id;
    Files files;
    while (std::cin >> word) {
        if (word == "state") {
            std::cin >> id;
            files = Files{};
        } else if (word == "file") {
            std::string name;
            size_t length = 0;
            std::cin >> name >> length;
            std::cin.get();
            std::string bytes(length, '\0');
            std::cin.read(bytes.data(), static_cast<std::streamsize>(length));
            const std::string_view sidecar = kolt::ExaminationName::kSidecarSuffix,
                                   table = kolt::ExaminationName::kTableSuffix;
            if (EndsWith(name, sidecar))
                files.sidecars[name.substr(0, name.size() - sidecar.size())] = std::move(bytes);
            else if (EndsWith(name, table))
                files.tables[name.substr(0, name.size() - table.size())] = std::move(bytes);
        } else if (word == "end") {
            Report(id, files, plain);
            std::cout << id << "\tend\n";
        }
    }
    return 0;
}
