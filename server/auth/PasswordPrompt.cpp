#include "PasswordPrompt.h"

#include <termios.h>
#include <unistd.h>

#include <istream>
#include <ostream>

namespace kolt::server::auth {

namespace {

// Echo off for as long as it lives, on standard input only.
class NoEcho {
public:
    explicit NoEcho(bool terminal) : active_(terminal && tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_) return;
        termios quiet = saved_;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~NoEcho() {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    bool active_;
    termios saved_{};
};

std::optional<std::string> ReadLine(std::istream& in, std::ostream& err, bool terminal, const char* prompt) {
    if (terminal) err << prompt << std::flush;
    std::string line;
    bool got;
    {
        NoEcho quiet(terminal);
        got = static_cast<bool>(std::getline(in, line));
    }
    if (terminal) err << "\n";
    if (!got) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

std::optional<std::string> PasswordPrompt::AskTwice(std::istream& in, std::ostream& err, bool terminal) {
    std::optional<std::string> first = ReadLine(in, err, terminal, "Password: ");
    std::optional<std::string> second = first ? ReadLine(in, err, terminal, "Password again: ") : std::nullopt;
    if (!first || !second) {
        err << "kolt-server: the password must be given twice, on two lines\n";
        return std::nullopt;
    }
    if (*first != *second) {
        err << "kolt-server: the two passwords differ\n";
        return std::nullopt;
    }
    if (first->size() < kShortest) {
        err << "kolt-server: the password is too short (at least " << kShortest << " characters)\n";
        return std::nullopt;
    }
    return first;
}

bool PasswordPrompt::StdinIsTerminal() { return isatty(STDIN_FILENO) == 1; }

}  // namespace kolt::server::auth
