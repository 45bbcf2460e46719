#pragma once
// A Windows command line made from separate arguments, quoted so that the C
// runtime's parser (and CommandLineToArgvW) gives back exactly those
// arguments: blanks, quotes and backslashes before quotes included.

#include <string>
#include <vector>

namespace kolt {

class CommandLine {
public:
    static std::wstring Join(const std::wstring& program, const std::vector<std::wstring>& arguments);
    static std::wstring Quote(const std::wstring& argument);
};

}  // namespace kolt
