#pragma once
// The Win32 test program's tally: GoogleTest is not there for MinGW, so each
// check is a named condition, failures are printed where they happen and the
// run ends with one "N passed, M failed" line.

#include <cstdio>
#include <string>
#include <vector>

namespace kolt::test {

class CheckResults {
public:
    // Every line goes to each of the outputs (stdout, and the report file the
    // runner reads, since Wine's desktop does not hand on the console).
    explicit CheckResults(std::vector<std::FILE*> outputs);

    void BeginGroup(const char* name);
    bool Check(bool passed, const std::string& what, const char* file, int line);
    void Note(const std::string& text);
    // Prints the closing line; returns the process exit code.
    int Finish();

private:
    void Print(const std::string& text);

    std::vector<std::FILE*> outputs_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace kolt::test

#define KOLT_CHECK(results, condition, what) (results).Check((condition), (what), __FILE__, __LINE__)
