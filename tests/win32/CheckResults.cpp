#include "CheckResults.h"

#include <utility>

namespace kolt::test {

CheckResults::CheckResults(std::vector<std::FILE*> outputs) : outputs_(std::move(outputs)) {}

void CheckResults::BeginGroup(const char* name) { Print(std::string("[ ") + name + " ]"); }

bool CheckResults::Check(bool passed, const std::string& what, const char* file, int line) {
    if (passed) {
        ++passed_;
        Print("  ok      " + what);
    } else {
        ++failed_;
        Print("  FAILED  " + what + "  (" + file + ":" + std::to_string(line) + ")");
    }
    return passed;
}

void CheckResults::Note(const std::string& text) { Print("  note    " + text); }

int CheckResults::Finish() {
    Print(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
    return failed_ == 0 && passed_ > 0 ? 0 : 1;
}

void CheckResults::Print(const std::string& text) {
    for (std::FILE* out : outputs_) {
        std::fputs(text.c_str(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
}

}  // namespace kolt::test
