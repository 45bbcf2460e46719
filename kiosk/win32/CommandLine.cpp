#include "CommandLine.h"

namespace kolt {

std::wstring CommandLine::Quote(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each one is doubled.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring CommandLine::Join(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring line = Quote(program);
    for (const auto& argument : arguments) line += L" " + Quote(argument);
    return line;
}

}  // namespace kolt
