#include "Utf8.h"

namespace kolt::Utf8 {

size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = length > 1 ? byte(at + 1) : 0;
    if (length == 2 && lead < 0xC2) return 0;                           // overlong
    if (length == 3 && lead == 0xE0 && second < 0xA0) return 0;        // overlong
    if (length == 3 && lead == 0xED && second >= 0xA0) return 0;       // surrogate
    if (length == 4 && lead == 0xF0 && second < 0x90) return 0;        // overlong
    if (length == 4 && (lead > 0xF4 || (lead == 0xF4 && second >= 0x90))) return 0;  // above U+10FFFF
    return length;
}

bool IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace kolt::Utf8
