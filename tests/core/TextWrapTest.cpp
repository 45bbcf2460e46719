// Messages broken for a box that must fit the screen: every line within
// the limit where a line can be, and only line ends added.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextWrap.h"

namespace kolt {
namespace {

// One unit per character (a UTF-8 continuation byte counts nothing).
int Width(std::string_view text) {
    int width = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}

std::string Unwrapped(const std::string& wrapped, const std::string& original) {
    // Line ends that were in the original stay; every other one was added.
    std::string text;
    std::size_t o = 0;
    for (char c : wrapped) {
        if (c == '\n' && (o >= original.size() || original[o] != '\n')) continue;
        text += c;
        ++o;
    }
    return text;
}

struct Case {
    const char* what;
    std::string text;
    int limit;
    std::string wrapped;
};

TEST(TextWrap, BreaksAtBlanksThenInsideLongWords) {
    const std::vector<Case> cases{
        {"fits as it is", "short text", 20, "short text"},
        {"at the last blank that fits", "one two three four", 9, "one two \nthree \nfour"},
        {"its own line ends kept", "a b\nc d", 3, "a b\nc d"},
        {"CRLF kept", "ab cd\r\nef", 3, "ab \ncd\r\nef"},
        {"a long path after its separators", "in C:\\results\\folder\\file.tsv now", 12,
         "in \nC:\\results\\\nfolder\\\nfile.tsv now"},
        {"a long word without separators", "abcdefghij", 4, "abcd\nefgh\nij"},
        {"Cyrillic never split", "\xD0\x90\xD0\x91\xD0\x92\xD0\x93", 3, "\xD0\x90\xD0\x91\xD0\x92\n\xD0\x93"},
        {"blanks kept at the line's end", "aa  bb", 3, "aa  \nbb"},
        {"a limit below one character still ends", "ab", 0, "a\nb"},
        {"empty", "", 10, ""},
    };
    for (const auto& c : cases) {
        const std::string wrapped = TextWrap::Wrap(c.text, c.limit, Width);
        EXPECT_EQ(wrapped, c.wrapped) << c.what;
        EXPECT_EQ(Unwrapped(wrapped, c.text), c.text) << c.what;
    }
}

TEST(TextWrap, EveryLineFitsTheLimit) {
    const std::string message =
        "Not all results could be written to C:\\Users\\operator\\AppData\\Local\\Temp\\kolt-results-of-the-lab:\n"
        "- C:\\Users\\operator\\AppData\\Local\\Temp\\kolt-results-of-the-lab\\sub-K017_ses-20270103T101500_task-kolt_beh.tsv: "
        "12 answer(s) and the description not saved (The device is not ready.); a copy is in C:\\Temp\\x_beh.*";
    for (int limit : {10, 40, 80}) {
        const std::string wrapped = TextWrap::Wrap(message, limit, Width);
        std::size_t begin = 0;
        while (begin <= wrapped.size()) {
            std::size_t end = wrapped.find('\n', begin);
            if (end == std::string::npos) end = wrapped.size();
            std::string line = wrapped.substr(begin, end - begin);
            while (line.ends_with(' ')) line.pop_back();
            EXPECT_LE(Width(line), limit) << "limit " << limit << ": \"" << line << "\"";
            begin = end + 1;
        }
    }
}

}  // namespace
}  // namespace kolt
