// ResultsColumns::ParseSeconds, apart from the rest of the columns: the
// floating-point from_chars it needs is some 40 KB of the library, and
// kolt.exe, which writes seconds but never reads them back, links the
// columns' other functions only.
#include <algorithm>
#include <charconv>

#include "ResultsColumns.h"

namespace kolt {

bool ResultsColumns::ParseSeconds(std::string_view text, double* seconds) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    if (text.front() == '.' || text.back() == '.' || std::count(text.begin(), text.end(), '.') > 1) return false;
    // from_chars, unlike strtod, never reads a decimal comma of the locale.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *seconds);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace kolt
