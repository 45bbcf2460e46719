#include "JournalUpload.h"

#include <cstdio>
#include <random>

#include "ResultsColumns.h"
#include "RowCheck.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {

JournalExamination JournalExamination::FromSample(const report::SampleExamination& sample) {
    JournalExamination examination;
    std::string code;
    for (char c : sample.code)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) code += c;
    examination.examinationId = sample.id;
    examination.stem = "sub-" + code + "_ses-" + sample.id + "_task-kolt";
    examination.sidecar = report::SampleExaminations::SidecarJson(sample);
    const std::string table = report::SampleExaminations::RowsTsv(sample);
    size_t start = 0;
    for (size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = table.substr(start, end - start);
        if (examination.header.empty())
            examination.header = line;
        else
            examination.lines.push_back(line);
    }
    return examination;
}

JournalExamination JournalExamination::Numbered(int index, const std::string& status, int rows) {
    std::mt19937_64 random(static_cast<uint64_t>(index) + 20261224);
    report::SampleExamination sample = report::SampleExaminations::Random(random, index);
    char id[64];
    std::snprintf(id, sizeof id, "20261224T0915%05dxWS1x%08x", index % 100000, static_cast<unsigned>(index));
    sample.id = id;
    sample.status = status;
    sample.rows = rows;
    if (status == "in progress") sample.finished.clear();
    return FromSample(sample);
}

JournalExamination JournalExamination::Unchecked() const {
    JournalExamination unchecked = *this;
    unchecked.header = ResultsColumns::UncheckedHeaderLine();
    unchecked.header.pop_back();
    for (std::string& line : unchecked.lines) line.erase(line.rfind('\t'));
    return unchecked;
}

JournalExamination JournalExamination::WithRowChanged(size_t n) const {
    const bool checked = header + '\n' == ResultsColumns::HeaderLine();
    JournalExamination changed = *this;
    std::string& line = changed.lines[n];
    if (checked) line.erase(line.rfind('\t'));
    line.back() = line.back() == '9' ? '8' : '9';
    if (checked) line += "\t" + RowCheck::Of(examinationId, line);
    return changed;
}

nlohmann::json JournalExamination::Item(size_t first, size_t last) const {
    nlohmann::json rows = nlohmann::json::array();
    for (size_t i = first; i < last && i < lines.size(); ++i)
        rows.push_back({{"trial_index", static_cast<int>(i)}, {"line", lines[i]}});
    return {{"stem", stem}, {"sidecar", nlohmann::json::parse(sidecar)}, {"header", header}, {"rows", rows}};
}

std::string BatchBody(const std::vector<nlohmann::json>& items, long long backlog) {
    return nlohmann::json{{"program_version", "1.01"},
                          {"platform", "linux-x86_64"},
                          {"backlog_rows", backlog},
                          {"examinations", items}}
        .dump();
}

httplib::Result PostBatch(int port, const std::string& token, const std::string& body, const std::string& type) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client.Post("/api/v1/batch", headers, body, type.c_str());
}

std::vector<std::string> StoredLines(ServerUnderTest& server, const std::string& examinationId) {
    const auto connection = server.Connect();
    pqxx::nontransaction work(*connection);
    std::vector<std::string> lines;
    for (const auto& row :
         work.exec_params("SELECT line FROM answer WHERE examination_id = $1 ORDER BY trial_index", examinationId))
        lines.push_back(row[0].as<std::string>());
    return lines;
}

}  // namespace kolt::server::testing
