#pragma once
// UTF-8 checks for the results files: which bytes form a well-formed
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), and a
// copy of a text with every ill-formed byte replaced by U+FFFD, so that what
// a damaged file held can still be shown and written as valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace kolt::Utf8 {

// The length of the well-formed sequence that starts at text[at]; 0 when
// the byte there starts none.
size_t SequenceLength(std::string_view text, size_t at);
bool IsValid(std::string_view text);
// Each byte that starts no well-formed sequence becomes U+FFFD.
std::string Repaired(std::string_view text);

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace kolt::Utf8
