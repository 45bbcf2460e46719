#include "ReportTables.h"

#include <charconv>
#include <ostream>

#include "FieldText.h"
#include "RandomChoiceC4.h"

namespace kolt::report {

namespace {

std::string Field(const std::string& text) { return text.empty() ? std::string("n/a") : FieldText::Escape(text); }

// The participant's code is kept as entered, blank included.
std::string Code(const std::string& text) { return FieldText::Escape(text); }

// P(C4 <= c4) under random choice, as the shortest text that reads back as
// the same double: the exact count over 2^36, to the last digit a double holds.
std::string C4Probability(int c4) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, RandomChoiceC4::AtMost(c4));
    return ec == std::errc() ? std::string(buffer, end) : std::string("n/a");
}

}  // namespace

std::string ReportTables::Fixed(double value, int decimals) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "n/a";  // only for magnitudes no measure here reaches
    return std::string(buffer, end);
}

std::string ReportTables::Rank(double rank) {
    return rank == static_cast<int>(rank) ? std::to_string(static_cast<int>(rank)) : Fixed(rank, 1);
}

void ReportTables::WriteScores(std::ostream& out) const {
    out << "file\texamination_id\tparticipant\tstatus\ttopic\tsentence\twins\trank\tc4\tindex\tc4_p\n";
    std::string line;
    for (const Examination& exam : examinations_) {
        std::string head = Field(exam.file) + '\t' + Field(exam.examinationId) + '\t' + Code(exam.participant) + '\t' +
                           std::string(StatusName(exam.status)) + '\t';
        for (int t = 0; t < kTopics; ++t) {
            const TopicAnswers& answers = exam.topics[static_cast<size_t>(t)];
            if (!answers.Complete()) continue;  // a topic is scored only on all its 36 pairs
            std::array<int, kSentencesPerTopic> wins = answers.pattern.Wins();
            std::array<double, kSentencesPerTopic> ranks = answers.pattern.RanksWithinSide();
            std::string tail = '\t' + std::to_string(answers.pattern.C4()) + '\t' +
                               Fixed(answers.pattern.ConsistencyIndex(), 3) + '\t' +
                               C4Probability(answers.pattern.C4()) + '\n';
            for (int s = 0; s < kSentencesPerTopic; ++s) {
                line = head;
                line += std::to_string(t + 1);
                line += '\t';
                line += SentenceId(s);
                line += '\t';
                line += std::to_string(wins[static_cast<size_t>(s)]);
                line += '\t';
                line += Rank(ranks[static_cast<size_t>(s)]);
                line += tail;
                out << line;
            }
        }
    }
}

void ReportTables::WriteSummary(std::ostream& out) const {
    out << "file\texamination_id\tparticipant\tworkstation\tstarted\tfinished\tstatus\tsex\teducation\tbirth_date"
           "\tpairs_answered\ttorn_rows\twrong_rows\tduplicate_rows";
    // One column a topic for each of these, as the rows below write them.
    for (const char* perTopic : {"median_response_time_", "c4_", "c4_p_"})
        for (int t = 1; t <= kTopics; ++t) out << '\t' << perTopic << t;
    out << "\tcopy_of\tnotes\tresumed\n";
    for (const Examination& exam : examinations_) {
        out << Field(exam.file) << '\t' << Field(exam.examinationId) << '\t' << Code(exam.participant) << '\t'
            << Field(exam.workstation) << '\t' << Field(exam.started) << '\t' << Field(exam.finished) << '\t'
            << StatusName(exam.status) << '\t' << Field(exam.sex) << '\t' << Field(exam.education) << '\t'
            << Field(exam.birthDate) << '\t' << exam.AnsweredPairs() << '\t' << exam.tornRows << '\t' << exam.wrongRows
            << '\t' << exam.duplicateRows;
        for (const TopicAnswers& t : exam.topics)
            out << '\t' << (t.medianResponseTime ? Fixed(*t.medianResponseTime, 3) : std::string("n/a"));
        for (const TopicAnswers& t : exam.topics)
            out << '\t' << (t.Complete() ? std::to_string(t.pattern.C4()) : std::string("n/a"));
        for (const TopicAnswers& t : exam.topics)
            out << '\t' << (t.Complete() ? C4Probability(t.pattern.C4()) : std::string("n/a"));
        std::string notes;
        for (const std::string& n : exam.notes) notes += (notes.empty() ? "" : "; ") + n;
        out << '\t' << Field(exam.copyOf) << '\t' << Field(notes) << '\t' << exam.resumed << '\n';
    }
}

void ReportTables::WriteGroup(std::ostream& out) const {
    out << "topic\tsentence\ttext\texaminations\tmean_wins\tproportion_chosen\tbt_log_strength\tbt_se\tbt_fit\n";
    for (int t = 0; t < kTopics; ++t) {
        const TopicGroupScores& g = group_.topics[static_cast<size_t>(t)];
        for (int s = 0; s < kSentencesPerTopic; ++s) {
            std::string text =
                group_.content >= 0
                    ? catalogue_.At(group_.content)[static_cast<size_t>(t)].sentences[static_cast<size_t>(s)]
                    : std::string();
            out << (t + 1) << '\t' << SentenceId(s) << '\t' << Field(text) << '\t' << g.examinations << '\t';
            if (g.examinations == 0) {
                out << "n/a\tn/a\tn/a\tn/a\tno complete examinations\n";
                continue;
            }
            out << Fixed(g.meanWins[static_cast<size_t>(s)], 3) << '\t'
                << Fixed(g.proportionChosen[static_cast<size_t>(s)], 3) << '\t';
            if (!g.strength.finite) {
                out << "n/a\tn/a\tno finite estimate: " << g.strength.reason << '\n';
            } else {
                out << Fixed(g.strength.logStrength[static_cast<size_t>(s)], 4) << '\t'
                    << (s == 0 ? std::string("0") : Fixed(g.strength.standardError[static_cast<size_t>(s)], 4)) << '\t'
                    << (s == 0                 ? "reference"
                        : g.strength.converged ? "ok"
                                               : "not converged")
                    << '\n';
            }
        }
    }
}

void ReportTables::WriteProblems(std::ostream& out) const {
    out << "file\tline\tkind\tmessage\n";
    for (const Problem& p : problems_)
        out << Field(p.file) << '\t' << p.line << '\t' << ProblemKindName(p.kind) << '\t' << Field(p.message) << '\n';
}

}  // namespace kolt::report
