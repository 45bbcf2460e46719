#include "SampleExaminations.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "Resource.h"
#include "ResultsColumns.h"
#include "Sidecar.h"
#include "TrialRow.h"

namespace kolt::report {

namespace {

// The day of a "YYYY-MM-DD" date as the form's date field shows it, "DD.MM.YYYY".
std::string FormDate(const std::string& date) {
    if (date.size() != 10) return date;
    return date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
}

}  // namespace

SampleExamination SampleExaminations::Random(std::mt19937_64& rng, int index) {
    SampleExamination e;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d", index % 10000);
    e.code = std::string("S-") + buffer;
    // The id begins with the start time, as the journal's ids do.
    const int day = 1 + index % 28, hour = 8 + index % 10, minute = index % 60;
    std::snprintf(buffer, sizeof buffer, "202612%02dT%02d%02d00000xWS%02dx%08x", day, hour, minute, index % 40,
                  static_cast<unsigned>(rng()));
    e.id = buffer;
    std::snprintf(buffer, sizeof buffer, "WS%02d", index % 40);
    e.workstation = buffer;
    std::snprintf(buffer, sizeof buffer, "2026-12-%02dT%02d:%02d:00.000+03:00", day, hour, minute);
    e.started = buffer;
    std::snprintf(buffer, sizeof buffer, "2026-12-%02dT%02d:%02d:30.500+03:00", 1 + index % 28, 9 + index % 10,
                  index % 60);
    e.finished = buffer;
    e.sex = index % 2 ? "Женский" : "Мужской";
    e.education = index % 3 ? "Высшее" : "Среднее";
    e.surnameInitials = index % 2 ? "Петрова А. С." : "Иванов И. И.";
    std::snprintf(buffer, sizeof buffer, "19%02d-%02d-%02d", 50 + index % 50, 1 + index % 12, 1 + index % 28);
    e.birthDate = buffer;

    // Each sentence's appeal: the group's common view plus the person's own,
    // so the pooled data have a structure and each person a profile.
    std::normal_distribution<double> own(0.0, 0.8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::lognormal_distribution<double> rt(1.3, 0.45);
    static constexpr double kCommon[kSentencesPerTopic] = {1.2, 0.4,  -0.9, 0.8, 0.1, -1.4,
                                                           0.6, -0.2, -1.1, 0.3, 0.9, -0.5};
    double sharpness = 0.6 + 2.4 * unit(rng);  // some choose carefully, some nearly at random
    for (int t = 0; t < kTopics; ++t) {
        double appeal[kSentencesPerTopic];
        for (int s = 0; s < kSentencesPerTopic; ++s) appeal[s] = kCommon[(s + 5 * t) % kSentencesPerTopic] + own(rng);
        constexpr int side = PreferencePattern::kSide;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                double pLeft = 1 / (1 + std::exp(-sharpness * (appeal[i] - appeal[side + j])));
                e.patterns[static_cast<size_t>(t)].SetLeftChosen(i, j, unit(rng) < pLeft);
            }
    }
    for (double& r : e.responseTimes) r = std::min(60.0, 0.4 + rt(rng));

    double ending = unit(rng);
    if (ending >= 0.85) {
        e.status = ending < 0.90 ? "restarted" : ending < 0.95 ? "closed" : "in progress";
        e.rows = static_cast<int>(unit(rng) * QuestionnaireShape::kTrials);
        e.finished.clear();
    }
    return e;
}

std::string SampleExaminations::SidecarJson(const SampleExamination& e) {
    Sidecar sidecar;
    sidecar.examinationId = e.id;
    sidecar.workstation = e.workstation;
    sidecar.utcOffset = "+03:00";
    sidecar.code = e.code;
    sidecar.surnameInitials = e.surnameInitials;
    sidecar.sex = e.sex;
    sidecar.education = e.education;
    if (!e.birthDate.empty()) sidecar.birthDate = e.birthDate;
    sidecar.birthDateText = FormDate(e.birthDate);
    sidecar.started = e.started;
    if (!e.finished.empty()) sidecar.finished = e.finished;
    sidecar.status = e.status;
    return sidecar.Json();
}

std::string SampleExaminations::RowsTsv(const SampleExamination& e) {
    std::string tsv = ResultsColumns::HeaderLine();
    long long onsetMs = 12'000;
    // Each pair shown after the start, by its onset: the day and the start time are the examination's own.
    int year = 2026, month = 12, day = 24, startHour = 9, startMinute = 15;
    std::sscanf(e.started.c_str(), "%d-%d-%dT%d:%d", &year, &month, &day, &startHour, &startMinute);
    for (int trial = 0; trial < e.rows && trial < QuestionnaireShape::kTrials; ++trial) {
        TrialRow row;
        row.participant = e.code;
        row.topic = trial / kPairsPerTopic + 1;
        row.pair = trial % kPairsPerTopic + 1;
        const ScheduledPair& p = Resource::PresentationOrder[static_cast<size_t>(row.pair - 1)];
        const bool left = e.patterns[static_cast<size_t>(row.topic - 1)].LeftChosen(p.left - 1, p.right - 1);
        row.sideA = left ? 1 : 0;
        row.sideB = left ? 0 : 1;
        const long long ms = startHour * 3'600'000LL + startMinute * 60'000LL + onsetMs;
        char shown[64];
        std::snprintf(shown, sizeof shown, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%03lld", year, month, day,
                      ms / 3'600'000 % 24, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
        row.shownAt = shown;
        row.onsetMs = onsetMs;
        row.responseTimeMs = std::llround(e.responseTimes[static_cast<size_t>(trial)] * 1000);
        tsv += row.Line(e.id);
        onsetMs += *row.responseTimeMs + 50;
    }
    return tsv;
}

std::filesystem::path SampleExaminations::Write(const std::filesystem::path& folder, const SampleExamination& e) {
    std::filesystem::create_directories(folder);
    // The code in the stem only as letters and digits, as the journal does.
    std::string code;
    for (char c : e.code)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) code += c;
    std::filesystem::path stem =
        folder / ("sub-" + (code.empty() ? std::string("x") : code) + "_ses-" + e.id + "_task-kolt_beh");
    std::ofstream(std::filesystem::path(stem) += ".json", std::ios::binary) << SidecarJson(e);
    std::ofstream(std::filesystem::path(stem) += ".tsv", std::ios::binary) << RowsTsv(e);
    return stem;
}

void SampleExaminations::WriteMany(const std::filesystem::path& folder, int count, uint64_t seed, int perFolder) {
    std::mt19937_64 rng(seed);
    for (int i = 0; i < count; ++i) {
        char sub[32];
        std::snprintf(sub, sizeof sub, "ws%03d", perFolder > 0 ? i / perFolder : 0);
        Write(folder / sub, Random(rng, i));
    }
}

}  // namespace kolt::report
