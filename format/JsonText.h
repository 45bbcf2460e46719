#pragma once
// Writing the sidecar's JSON strings: quotes, backslashes and control
// characters escaped, and bytes that are not UTF-8 written as U+FFFD, so
// that every sidecar is valid JSON whatever was typed into the form.

#include <string>
#include <string_view>

namespace kolt::JsonText {

// A JSON string literal, quotes included.
std::string Quote(std::string_view text);

}  // namespace kolt::JsonText
