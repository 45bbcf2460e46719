#pragma once
// A results folder for the tests, written fresh under the test's temporary
// directory: sample examinations, each optionally damaged on its way out.

#include <filesystem>
#include <functional>
#include <string>

#include "SampleExaminations.h"

namespace kolt::report::testing {

class ExaminationFolder {
public:
    explicit ExaminationFolder(const std::string& name);
    ~ExaminationFolder();

    const std::filesystem::path& Path() const { return root_; }

    using Edit = std::function<void(std::string&)>;
    // Writes STEM_beh.json and STEM_beh.tsv under sub/ and returns the stem
    // (a table to be edited loses its row check first, WithoutRowCheck);
    // the edits change the texts before they are written, and a file whose
    // edit empties it to the single character '\x7f' is not written at all.
    std::filesystem::path Add(const std::string& sub, const SampleExamination& exam, const Edit& editRows = {},
                              const Edit& editSidecar = {});

    static constexpr char kOmit = '\x7f';

    // An examination with a seeded preference pattern that is not degenerate.
    static SampleExamination Sample(int index, const std::string& status = "complete", int rows = 108);
    // The table without its row check column, as tables were written before
    // rows had one: an edited field is then judged by the field's own checks
    // (with the check, any edit makes the row a wrong one).
    static std::string WithoutRowCheck(const std::string& tsv);

    // The rows text with line n (1 = the header) replaced, or removed when
    // replacement is empty; a copy of a line appended when asked.
    static std::string Line(const std::string& text, int n);
    static void ReplaceLine(std::string& text, int n, const std::string& replacement);

private:
    std::filesystem::path root_;
};

}  // namespace kolt::report::testing
