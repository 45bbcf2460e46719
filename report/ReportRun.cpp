#include "ReportRun.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "ContentCatalogue.h"
#include "CopiedExaminations.h"
#include "DateTime.h"
#include "ExaminationFinder.h"
#include "ExaminationReader.h"
#include "GroupScores.h"
#include "HtmlReport.h"
#include "ProgressBar.h"
#include "ReportTables.h"

namespace kolt::report {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: kolt-report DIR [-o OUT]\n"
    "Reads every examination (*_beh.json with its *_beh.tsv) under DIR, at any depth, and writes\n"
    "scores.tsv, summary.tsv, group.tsv, problems.tsv and the report to OUT (default: ./kolt-report-out):\n"
    "report.html, report.css and the folder examinations (an index and a page per examination).\n";

// Problems shown on the console; the rest are in problems.tsv.
constexpr size_t kProblemsOnConsole = 50;

std::string LocalTimeNow() {
    const std::tm local = DateTime::ToLocal(std::time(nullptr));
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M", &local);
    return buffer;
}

// Codes as people read them: "S-9" before "S-10" (runs of digits by value).
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            std::string_view x(a.data() + i, ei - i), y(b.data() + j, ej - j);
            while (x.size() > 1 && x[0] == '0') x.remove_prefix(1);
            while (y.size() > 1 && y[0] == '0') y.remove_prefix(1);
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;  // equal by value ("07" and "7"): still one order
}

fs::path PathFromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

template <typename WriteFn>
bool WriteFile(const fs::path& path, WriteFn write, std::ostream& err) {
    // Written beside and renamed, so that a reader never sees half a table.
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << "kolt-report: cannot write " << PathText(temp) << "\n";
            return false;
        }
        write(file);
        file.flush();
        if (!file) {
            err << "kolt-report: error writing " << PathText(temp) << "\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        err << "kolt-report: cannot replace " << PathText(path) << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

// The index and examination pages, written to a fresh folder that then takes
// the place of the one an earlier run left, so that no page of an examination
// no longer there stays behind.
bool WritePages(const HtmlReport& html, size_t examinations, const fs::path& outDir, std::ostream& err) {
    const fs::path pages = outDir / HtmlReport::kPagesFolder;
    fs::path fresh = pages;
    fresh += ".new";
    std::error_code ec;
    fs::remove_all(fresh, ec);
    auto write = [&](const std::string& path, auto writePage) {
        fs::path file = outDir / PathFromUtf8(path);
        file = fresh / file.lexically_relative(pages);
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        writePage(out);
        out.flush();
        if (!out) err << "kolt-report: cannot write " << PathText(file) << "\n";
        return static_cast<bool>(out);
    };
    ProgressBar progress(stderr, examinations, "pages written");
    for (size_t page = 0; page < html.IndexPages(); ++page)
        if (!write(HtmlReport::IndexPagePath(page), [&](std::ostream& o) { html.WriteIndexPage(o, page); }))
            return false;
    for (size_t e = 0; e < examinations; ++e) {
        if (html.HasPage(e) &&
            !write(HtmlReport::ExaminationPagePath(e), [&](std::ostream& o) { html.WriteExaminationPage(o, e); }))
            return false;
        progress.Advance(e + 1);
    }
    fs::remove_all(pages, ec);
    fs::create_directories(fresh, ec);
    fs::rename(fresh, pages, ec);
    if (ec) {
        err << "kolt-report: cannot replace " << PathText(pages) << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int ReportRun::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string folder, output = "kolt-report-out";
    bool outputGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        }
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size() || outputGiven) {
                err << kUsage;
                return 2;
            }
            output = args[++i];
            outputGiven = true;
        } else if (folder.empty() && !(a.size() > 1 && a[0] == '-')) {
            folder = a;
        } else {
            err << "kolt-report: unexpected argument " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (folder.empty()) {
        err << kUsage;
        return 2;
    }
    return Produce(Request{PathFromUtf8(folder), PathFromUtf8(output), folder}, out, err);
}

int ReportRun::Produce(const Request& request, std::ostream& out, std::ostream& err) {
    const fs::path& dir = request.folder;
    const fs::path& outDir = request.output;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "kolt-report: " << PathText(dir) << " is not a folder\n";
        return 1;
    }
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) {
        err << "kolt-report: cannot create the output folder " << PathText(outDir) << "\n";
        return 1;
    }

    std::vector<Problem> problems;
    std::vector<ExaminationFinder::Found> found = ExaminationFinder::Find(dir, problems);
    ContentCatalogue catalogue;
    ExaminationReader reader(catalogue, problems);
    std::vector<Examination> examinations;
    examinations.reserve(found.size());
    {
        ProgressBar progress(stderr, found.size(), "examinations read");
        for (size_t i = 0; i < found.size(); ++i) {
            examinations.push_back(reader.Read(found[i].sidecar, found[i].shownName));
            progress.Advance(i + 1);
        }
    }
    // A researcher looks people up by their code, then by date.
    std::stable_sort(examinations.begin(), examinations.end(), [](const Examination& a, const Examination& b) {
        if (a.participant != b.participant) return NaturalLess(a.participant, b.participant);
        return a.started < b.started;
    });
    CopiedExaminations::Mark(examinations, problems);
    GroupScores group = GroupScores::Compute(examinations);

    ReportTables tables(examinations, catalogue, group, problems);
    HtmlReport html(examinations, catalogue, group, problems, HtmlReport::Context{request.shownFolder, LocalTimeNow()});
    bool written = WriteFile(
                       outDir / "scores.tsv", [&](std::ostream& o) { tables.WriteScores(o); }, err) &&
                   WriteFile(
                       outDir / "summary.tsv", [&](std::ostream& o) { tables.WriteSummary(o); }, err) &&
                   WriteFile(
                       outDir / "group.tsv", [&](std::ostream& o) { tables.WriteGroup(o); }, err) &&
                   WriteFile(
                       outDir / "problems.tsv", [&](std::ostream& o) { tables.WriteProblems(o); }, err) &&
                   WriteFile(
                       outDir / HtmlReport::kStylesheet, [&](std::ostream& o) { HtmlReport::WriteStylesheet(o); },
                       err) &&
                   WritePages(html, examinations.size(), outDir, err) &&
                   WriteFile(
                       outDir / HtmlReport::kFirstPage, [&](std::ostream& o) { html.WriteFirstPage(o); }, err);

    for (size_t i = 0; i < problems.size() && i < kProblemsOnConsole; ++i) {
        const Problem& p = problems[i];
        err << p.file;
        if (p.line > 0) err << ":" << p.line;
        err << ": " << p.message << "\n";
    }
    if (problems.size() > kProblemsOnConsole)
        err << "... and " << problems.size() - kProblemsOnConsole << " more in problems.tsv\n";

    std::array<int, 5> byStatus{};
    int torn = 0, wrong = 0, duplicate = 0, copies = 0;
    for (const Examination& e : examinations) {
        copies += e.copyOf.empty() ? 0 : 1;
        ++byStatus[static_cast<size_t>(e.status)];
        torn += e.tornRows;
        wrong += e.wrongRows;
        duplicate += e.duplicateRows;
    }
    out << examinations.size() << " examinations: " << byStatus[0] << " complete, " << byStatus[1] << " restarted, "
        << byStatus[2] << " closed, " << byStatus[3] << " interrupted, " << byStatus[4]
        << " damaged; rows dropped: " << torn << " torn, " << wrong << " wrong, " << duplicate << " duplicated";
    if (copies > 0) out << "; " << copies << " copies of examinations found twice, left out of the group";
    out << "\n";
    for (int t = 0; t < kTopics; ++t) {
        const BradleyTerry::Fit& fit = group.topics[static_cast<size_t>(t)].strength;
        if (!fit.finite && group.topics[static_cast<size_t>(t)].examinations > 0)
            out << "topic " << (t + 1) << ": no finite Bradley-Terry estimate (" << fit.reason << ")\n";
    }
    if (!written) return 1;
    out << "written to " << PathText(outDir) << "\n";
    return 0;
}

}  // namespace kolt::report
