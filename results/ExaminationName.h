#pragma once
// The names an examination's files get: BIDS entity labels, ASCII letters and
// digits only, made from the subject's code, the start time, the workstation
// and a random id, so that folders of many workstations merge without
// collisions. Names carry no value anyone reads back: the files' contents do.

#include <cstdint>
#include <string>
#include <string_view>

#include "LocalClock.h"

namespace kolt::ExaminationName {

// A code in upper-case Cyrillic letters, digits and the separators "-", " ",
// "_", "." is transliterated, the separators noted after "Zt" by kind (d, s,
// u, p) and place: "ТЕСТ-01" is "TEST01Ztd4", so that a psychologist finds
// the subject in a folder. In any other text letters and digits stand for
// themselves, except 'Z', which with every other byte is written "Z" and two
// upper-case hex digits ("Иванов" is "ZD0Z98ZD0ZB2..."). Either way distinct
// texts give distinct labels. A label longer than 40 characters is cut to its
// first 24 (never inside a "Zhh") and ends in "h" and a 64-bit hash of the
// whole text, which keeps long codes apart and their names short. Readers
// never decode a label: the code is in the files.
std::string Label(std::string_view text);

// "<YYYYMMDD>T<HHMMSS><mmm>x<workstation label>x": the id but for its random part.
std::string IdPrefix(const LocalDateTime& started, std::string_view workstation);
// The prefix and the random part, 8 hex digits.
std::string ExaminationId(std::string_view prefix, uint32_t random);

// "sub-<code label>_ses-<examination id>_task-kolt"
std::string Stem(std::string_view code, std::string_view examinationId);

inline constexpr std::string_view kTableSuffix = "_beh.tsv";
inline constexpr std::string_view kSidecarSuffix = "_beh.json";
// A table as it was found before an interrupted examination went on in it,
// kept when some of its lines were not counted; no reader takes it for a table.
inline constexpr std::string_view kTableBeforeResumeSuffix = "_beh.tsv.before-resume";

}  // namespace kolt::ExaminationName
