#pragma once
// Breaks a message into lines no wider than a limit, as a box on a small
// screen must show it: at blanks where it can, inside a word too long for a
// line (after a path's separator where there is one). Only line ends are
// added: taking them out gives the text back exactly.

#include <functional>
#include <string>
#include <string_view>

namespace kolt {

class TextWrap {
public:
    // The width of a piece of text in the unit of the limit (pixels).
    using Measure = std::function<int(std::string_view)>;

    // The text with "\n" inserted; its own line ends are kept. A break at a
    // blank leaves the blank at the end of its line. Multi-byte UTF-8
    // characters are never split.
    static std::string Wrap(std::string_view text, int limit, const Measure& measure);
};

}  // namespace kolt
