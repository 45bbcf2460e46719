#include "TextWrap.h"

namespace kolt {

namespace {

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a word too long for a line breaks: after the last path separator
// that keeps the piece within the limit, else at the last whole character
// that does; at least one character.
std::size_t BreakInWord(std::string_view word, int limit, const TextWrap::Measure& measure) {
    std::size_t fits = 0, separator = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && ContinuesCharacter(word[end])) continue;
        if (measure(word.substr(0, end)) > limit) break;
        fits = end;
        if (word[end - 1] == '\\' || word[end - 1] == '/') separator = end;
    }
    if (fits == 0) {
        fits = 1;
        while (fits < word.size() && ContinuesCharacter(word[fits])) ++fits;
    }
    return separator != 0 && fits < word.size() ? separator : fits;
}

std::string WrapLine(std::string_view line, int limit, const TextWrap::Measure& measure) {
    std::string wrapped;
    std::string current;  // the line being filled
    while (!line.empty()) {
        // The next word with the blanks after it.
        std::size_t wordEnd = line.find(' ');
        if (wordEnd == std::string_view::npos) wordEnd = line.size();
        std::size_t pieceEnd = line.find_first_not_of(' ', wordEnd);
        if (pieceEnd == std::string_view::npos) pieceEnd = line.size();
        const std::string_view word = line.substr(0, wordEnd);
        const std::string_view piece = line.substr(0, pieceEnd);
        if (measure(current + std::string(word)) <= limit) {
            current += piece;
            line.remove_prefix(pieceEnd);
        } else if (!current.empty()) {
            wrapped += current + "\n";
            current.clear();
        } else {
            const std::size_t cut = BreakInWord(word, limit, measure);
            if (cut < word.size()) {
                wrapped += std::string(word.substr(0, cut)) + "\n";
                line.remove_prefix(cut);
            } else {
                current += piece;
                line.remove_prefix(pieceEnd);
            }
        }
    }
    return wrapped + current;
}

}  // namespace

std::string TextWrap::Wrap(std::string_view text, int limit, const Measure& measure) {
    std::string wrapped;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        const bool carriageReturn = line.ends_with('\r');
        if (carriageReturn) line.remove_suffix(1);
        wrapped += WrapLine(line, limit, measure);
        if (carriageReturn) wrapped += '\r';
        if (end == std::string_view::npos) return wrapped;
        wrapped += '\n';
        text.remove_prefix(end + 1);
    }
}

}  // namespace kolt
