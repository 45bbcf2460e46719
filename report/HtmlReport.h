#pragma once
// The report's pages (inline SVG, one stylesheet, no script, no network) a
// psychologist opens in any browser. The first page, report.html, stays small
// at any number of examinations: the counts, the group's chart of each topic,
// C4 against random choice, the index pages, the first of the examinations
// that are not complete and of the problems. Each index page lists up to
// kPerIndexPage examinations with their C4; each examination has a page of
// its own, which prints on one A4 page. Paths are relative to the output
// folder, '/' separated.

#include <iosfwd>
#include <string>
#include <vector>

#include "ContentCatalogue.h"
#include "Examination.h"
#include "GroupScores.h"

namespace kolt::report {

class HtmlReport {
public:
    struct Context {
        std::string folder;       // what was read, as the user named it
        std::string generatedAt;  // local time the report was made
    };

    HtmlReport(const std::vector<Examination>& examinations, const ContentCatalogue& catalogue,
               const GroupScores& group, const std::vector<Problem>& problems, Context context);

    static constexpr size_t kPerIndexPage = 500;
    static constexpr const char* kFirstPage = "report.html";
    static constexpr const char* kStylesheet = "report.css";

    void WriteFirstPage(std::ostream& out) const;
    size_t IndexPages() const;
    void WriteIndexPage(std::ostream& out, size_t page) const;
    // Every examination has a page but a copy of another (which counts instead).
    bool HasPage(size_t examination) const;
    void WriteExaminationPage(std::ostream& out, size_t examination) const;
    static void WriteStylesheet(std::ostream& out);

    // The folder the index and examination pages go to, and their paths in it.
    static constexpr const char* kPagesFolder = "examinations";
    static std::string IndexPagePath(size_t page);
    static std::string ExaminationPagePath(size_t examination);

    static std::string Escape(const std::string& text);

private:
    const std::vector<Examination>& examinations_;
    const ContentCatalogue& catalogue_;
    const GroupScores& group_;
    const std::vector<Problem>& problems_;
    Context context_;
    std::string sharedShapes_;  // the SVG symbols every page with charts begins with
    // The sentences of each content, escaped once: the same 36 texts go on
    // every examination's page.
    std::vector<std::array<std::array<std::string, kSentencesPerTopic>, kTopics>> escapedSentences_;

    void WriteHead(std::ostream& out, const std::string& title, const std::string& toTop) const;
    void WriteOverview(std::ostream& out) const;
    void WriteIndexList(std::ostream& out) const;
    void WriteGroup(std::ostream& out) const;
    void WriteConsistency(std::ostream& out) const;
    void WriteNotComplete(std::ostream& out) const;
    void WriteProblems(std::ostream& out) const;
    void WriteExamination(std::ostream& out, const Examination& exam) const;

    std::string PageLink(const Examination& exam, const std::string& fromFolder) const;
    void WriteIndexRow(std::ostream& out, const Examination& exam, const std::string& fromFolder) const;
    std::string TopicTitle(int content, int topic) const;
    const std::string& SentenceHtml(int content, int topic, int sentence) const;
};

}  // namespace kolt::report
