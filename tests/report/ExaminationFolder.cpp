#include "ExaminationFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <unistd.h>

namespace kolt::report::testing {

ExaminationFolder::ExaminationFolder(const std::string& name)
    : root_(std::filesystem::path(::testing::TempDir()) / ("kolt-report-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

ExaminationFolder::~ExaminationFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path ExaminationFolder::Add(const std::string& sub, const SampleExamination& exam, const Edit& editRows,
                                             const Edit& editSidecar) {
    std::filesystem::path stem = SampleExaminations::Write(root_ / sub, exam);
    auto rewrite = [](const std::filesystem::path& path, const Edit& edit) {
        if (!edit) return;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (path.extension() == ".tsv") text = WithoutRowCheck(text);
        edit(text);
        if (text == std::string(1, kOmit)) {
            std::filesystem::remove(path);
            return;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    rewrite(std::filesystem::path(stem) += ".tsv", editRows);
    rewrite(std::filesystem::path(stem) += ".json", editSidecar);
    return stem;
}

std::string ExaminationFolder::WithoutRowCheck(const std::string& tsv) {
    std::string out;
    size_t start = 0;
    while (start < tsv.size()) {
        size_t end = tsv.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended) end = tsv.size();
        const std::string line = tsv.substr(start, end - start);
        const size_t tab = line.rfind('\t');
        out += tab == std::string::npos ? line : line.substr(0, tab);
        if (ended) out += '\n';
        start = end + 1;
    }
    return out;
}

SampleExamination ExaminationFolder::Sample(int index, const std::string& status, int rows) {
    std::mt19937_64 rng(1000 + static_cast<uint64_t>(index));
    SampleExamination exam = SampleExaminations::Random(rng, index);
    exam.status = status;
    exam.rows = rows;
    if (status != "complete") exam.finished.clear();
    return exam;
}

std::string ExaminationFolder::Line(const std::string& text, int n) {
    size_t start = 0;
    for (int k = 1; k < n; ++k) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

void ExaminationFolder::ReplaceLine(std::string& text, int n, const std::string& replacement) {
    size_t start = 0;
    for (int k = 1; k < n; ++k) start = text.find('\n', start) + 1;
    size_t end = text.find('\n', start);
    text.replace(start, end == std::string::npos ? std::string::npos : end - start + 1,
                 replacement.empty() ? std::string() : replacement + "\n");
}

}  // namespace kolt::report::testing
