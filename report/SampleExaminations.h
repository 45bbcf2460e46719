#pragma once
// Writes examinations in the results format the journal writes, for the
// tests, the benchmark and a demonstration: subjects whose choices follow a
// preference of their own with some noise, the usual mix of endings, and on
// request the damage a real folder can hold.

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "Examination.h"
#include "PreferencePattern.h"

namespace kolt::report {

struct SampleExamination {
    std::string id = "20261224T091500000xWS1x0000abcd";
    std::string code = "A-001";
    std::string surnameInitials = "Иванов И. И.";
    std::string sex = "Мужской";
    std::string education = "Высшее";
    std::string birthDate = "1990-05-17";
    std::string workstation = "WS1";
    std::string started = "2026-12-24T09:15:00.000+03:00";
    std::string finished = "2026-12-24T09:31:12.345+03:00";
    std::string status = "complete";  // as the sidecar says it
    int rows = QuestionnaireShape::kTrials;  // how many trials the rows file holds
    std::array<PreferencePattern, kTopics> patterns;
    std::array<double, QuestionnaireShape::kTrials> responseTimes{};
};

class SampleExaminations {
public:
    // A subject with a preference of its own, answering with some noise.
    static SampleExamination Random(std::mt19937_64& rng, int index);

    static std::string SidecarJson(const SampleExamination& exam);
    // Header and the first exam.rows trials, each row ending in LF.
    static std::string RowsTsv(const SampleExamination& exam);
    // sub-<code>_ses-<id>_task-kolt_beh.{json,tsv} in folder; the stem.
    static std::filesystem::path Write(const std::filesystem::path& folder, const SampleExamination& exam);

    // count examinations in folders of perFolder (ws01/, ws02/, ...): about
    // 85 % complete, the rest restarted, closed or interrupted part way.
    static void WriteMany(const std::filesystem::path& folder, int count, uint64_t seed, int perFolder);
};

}  // namespace kolt::report
