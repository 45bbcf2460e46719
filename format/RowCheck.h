#pragma once
// The last column of every row, `row_check`: a CRC-32 of the examination's
// id and the row's other fields as written, "c" and 8 lower-case hex digits
// (the letter keeps R and pandas from reading it as a number). A
// row the program did not write, whole, for this examination (stale bytes a
// file system left at the end of a file, another examination's row, zeros,
// a torn or reordered write) does not match it; a reader never counts such
// a row. The id binds each row to its own examination, which the schedule's
// checks alone cannot: another examination of the same subject has the same
// participant, trial indices and sentence ids.

#include <cstdint>
#include <string>
#include <string_view>

namespace kolt::RowCheck {

inline constexpr std::string_view kColumn = "row_check";

uint32_t Crc32(std::string_view data, uint32_t crc = 0);
// The check of a row whose fields but the last, tab-separated, are `body`.
std::string Of(std::string_view examinationId, std::string_view body);

}  // namespace kolt::RowCheck
