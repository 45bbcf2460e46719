#pragma once
// Asks for a new password twice. On a terminal the typing is not echoed;
// otherwise (a pipe, a script) the two lines are read from the input as they
// come. The answer is refused when the two differ, when it is too short, or
// when the input ends first.

#include <iosfwd>
#include <optional>
#include <string>

namespace kolt::server::auth {

class PasswordPrompt {
public:
    static constexpr std::size_t kShortest = 8;

    // The password, or none with the reason said on err.
    static std::optional<std::string> AskTwice(std::istream& in, std::ostream& err, bool terminal);
    // Whether standard input is a terminal, and echo off while it is read.
    static bool StdinIsTerminal();
};

}  // namespace kolt::server::auth
