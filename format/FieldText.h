#pragma once
// The fields of the results' tab-separated tables: tab, CR, LF and
// backslash are written as \t \r \n \\ so that a field never breaks its row,
// and a line is split at every tab.

#include <string>
#include <string_view>
#include <vector>

namespace kolt::FieldText {

std::string Escape(std::string_view field);
// The inverse of Escape. What Escape never writes, an unknown escape such
// as "\x" or a lone backslash at the end, is kept as it stands, backslash
// included: a reader shows such a field as the file holds it and loses
// nothing, and two different fields never read the same.
std::string Unescape(std::string_view field);
// The fields of one line (without its line end), split at every tab.
std::vector<std::string_view> Split(std::string_view line);
// Fields as written, joined by tabs (no line end): Split's inverse.
std::string Join(const std::vector<std::string>& fields);

}  // namespace kolt::FieldText
