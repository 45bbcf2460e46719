#include "SampleExaminations.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "ContentCatalogue.h"
#include "Resource.h"
#include "TsvText.h"

namespace kolt::report {

namespace {

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(c));
                    out += b;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// The sentence text as the sidecar carries it: no "n. " prefix, no trailing blank.
std::string SentenceText(int topic, int sentence) {
    for (int n = 1; n <= kPairsPerTopic; ++n) {
        const Resource::ScheduledPair& p = Resource::PresentationOrder[static_cast<size_t>(n - 1)];
        bool left = sentence < 6;
        if ((left ? p.left : p.right) != sentence % 6 + 1) continue;
        auto [a, b] = Resource::Pair(topic + 1, n);
        std::string s(left ? a : b);
        s = s.substr(s.find(". ") + 2);
        if (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    return std::string();
}

std::string Seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", s);
    return b;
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
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double pLeft = 1 / (1 + std::exp(-sharpness * (appeal[i] - appeal[6 + j])));
                e.patterns[static_cast<size_t>(t)].SetLeftChosen(i, j, unit(rng) < pLeft);
            }
    }
    for (double& r : e.responseTimes) r = std::min(60.0, 0.4 + rt(rng));

    double ending = unit(rng);
    if (ending >= 0.85) {
        e.status = ending < 0.90 ? "restarted" : ending < 0.95 ? "closed" : "in progress";
        e.rows = static_cast<int>(unit(rng) * 108);
        e.finished.clear();
    }
    return e;
}

std::string SampleExaminations::SidecarJson(const SampleExamination& e) {
    std::string j =
        "{\n  \"TaskName\": \"kolt\",\n  \"questionnaire\": \"KOLT-VIR v.1.01\",\n  \"program_version\": \"1.01\",\n";
    j += "  \"examination_id\": " + JsonString(e.id) + ",\n";
    j += "  \"workstation\": " + JsonString(e.workstation) + ",\n  \"utc_offset\": \"+03:00\",\n";
    j += "  \"registration\": {\"code\": " + JsonString(e.code) +
         ", \"surname_initials\": " + JsonString(e.surnameInitials) + ", \"sex\": " + JsonString(e.sex) +
         ", \"education\": " + JsonString(e.education) +
         ", \"birth_date\": " + (e.birthDate.empty() ? std::string("null") : JsonString(e.birthDate)) +
         ", \"birth_date_text\": " +
         JsonString(e.birthDate.size() == 10
                        ? e.birthDate.substr(8, 2) + "." + e.birthDate.substr(5, 2) + "." + e.birthDate.substr(0, 4)
                        : e.birthDate) +
         "},\n";
    j += "  \"started\": " + JsonString(e.started) +
         ",\n  \"finished\": " + (e.finished.empty() ? std::string("null") : JsonString(e.finished)) + ",\n";
    j += "  \"status\": " + JsonString(e.status) + ",\n  \"topics\": [\n";
    for (int t = 0; t < kTopics; ++t) {
        j += "    {\"topic\": " + std::to_string(t + 1) +
             ", \"label\": " + JsonString(std::string(Resource::TopicLabel(t + 1))) + ", \"sentences\": {";
        for (int s = 0; s < kSentencesPerTopic; ++s)
            j += (s ? ", " : "") + JsonString(SentenceId(s)) + ": " + JsonString(SentenceText(t, s));
        j += t + 1 < kTopics ? "}},\n" : "}}\n";
    }
    j += "  ],\n  \"columns\": {\"response_time\": {\"Description\": \"From the pair shown to the Continue that left "
         "it\", "
         "\"Units\": \"s\"}, \"onset\": {\"Description\": \"From the start of the examination to the pair shown\", "
         "\"Units\": \"s\"}}\n}\n";
    return j;
}

std::string SampleExaminations::RowsTsv(const SampleExamination& e) {
    std::string tsv =
        "participant\ttrial_index\ttopic\tpair_number\tleft_id\tright_id\tresponse\tchosen_id\tshown_"
        "at\tonset\tresponse_time\n";
    double onset = 12.0;
    std::string code = TsvText::Escape(e.code);
    // Each pair shown after the start, by its onset.
    int year = 2026, month = 12, day = 24, startHour = 9, startMinute = 15;
    std::sscanf(e.started.c_str(), "%d-%d-%dT%d:%d", &year, &month, &day, &startHour, &startMinute);
    for (int trial = 0; trial < e.rows && trial < kTopics * kPairsPerTopic; ++trial) {
        int topic = trial / kPairsPerTopic, pair = trial % kPairsPerTopic;
        const Resource::ScheduledPair& p = Resource::PresentationOrder[static_cast<size_t>(pair)];
        bool left = e.patterns[static_cast<size_t>(topic)].LeftChosen(p.left - 1, p.right - 1);
        std::string l = SentenceId(p.left - 1), r = SentenceId(p.right + 5);
        int secondsOfDay = startHour * 3600 + startMinute * 60 + static_cast<int>(onset);
        char shown[40];
        std::snprintf(shown, sizeof shown, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, secondsOfDay / 3600,
                      secondsOfDay / 60 % 60, secondsOfDay % 60, static_cast<int>(std::fmod(onset, 1.0) * 1000));
        double rt = e.responseTimes[static_cast<size_t>(trial)];
        tsv += code + '\t' + std::to_string(trial) + '\t' + std::to_string(topic + 1) + '\t' +
               std::to_string(pair + 1) + '\t' + l + '\t' + r + '\t' + (left ? "left" : "right") + '\t' +
               (left ? l : r) + '\t' + shown + '\t' + Seconds(onset) + '\t' + Seconds(rt) + '\n';
        onset += rt + 0.05;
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
