#include "ExaminationName.h"

#include <array>
#include <cstdio>
#include <optional>

namespace kolt::ExaminationName {

namespace {
constexpr size_t kLongest = 40;
constexpr size_t kKeptOfLong = 24;
constexpr char kEscape = 'Z';

// The upper-case Cyrillic letters as Latin: each an upper-case letter and
// none or more lower-case ones, all distinct, so that a run of them reads
// back one way only. Й, Ъ, Ь and Э are given letters of their own so that
// no two share one (Й J, not I; Э Eh, not E).
struct Transliteration {
    char32_t letter;
    const char* latin;
};
constexpr std::array<Transliteration, 33> kCyrillic = {{
    {U'А', "A"},  {U'Б', "B"},  {U'В', "V"},  {U'Г', "G"},  {U'Д', "D"},    {U'Е', "E"},  {U'Ё', "Yo"},
    {U'Ж', "Zh"}, {U'З', "Z"},  {U'И', "I"},  {U'Й', "J"},  {U'К', "K"},    {U'Л', "L"},  {U'М', "M"},
    {U'Н', "N"},  {U'О', "O"},  {U'П', "P"},  {U'Р', "R"},  {U'С', "S"},    {U'Т', "T"},  {U'У', "U"},
    {U'Ф', "F"},  {U'Х', "Kh"}, {U'Ц', "Ts"}, {U'Ч', "Ch"}, {U'Ш', "Sh"},   {U'Щ', "Shch"}, {U'Ъ', "Q"},
    {U'Ы', "Y"},  {U'Ь', "X"},  {U'Э', "Eh"}, {U'Ю', "Yu"}, {U'Я', "Ya"},
}};

// Separators left out of the letters and noted after them, by kind and place.
struct Separator {
    char byte;
    char kind;
};
constexpr std::array<Separator, 4> kSeparators = {{{'-', 'd'}, {' ', 's'}, {'_', 'u'}, {'.', 'p'}}};

const char* LatinOf(char32_t letter) {
    for (const Transliteration& t : kCyrillic)
        if (t.letter == letter) return t.latin;
    return nullptr;
}

// A code of upper-case Cyrillic letters (one at least), digits and
// separators, as "<letters and digits>Zt<kind><place>...": "ТЕСТ-01" is
// "TEST01Ztd4". Nothing else has "Zt" in it (an escape's Z is followed by
// upper-case hex, a Latin letter here by an upper-case letter, 'h', a digit
// or nothing), the marker keeps it apart from the code "TEST01", and the
// letters, digits and places give the code back: distinct codes, distinct
// labels. Any other code has no such label.
std::optional<std::string> Transliterated(std::string_view text) {
    std::string letters, places = "Zt";
    bool anyCyrillic = false;
    size_t place = 0;
    for (size_t i = 0; i < text.size(); ++place) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= '0' && c <= '9') {
            letters += static_cast<char>(c);
            ++i;
            continue;
        }
        bool separated = false;
        for (const Separator& s : kSeparators)
            if (s.byte == static_cast<char>(c)) {
                places += s.kind;
                places += std::to_string(place);
                separated = true;
            }
        if (separated) {
            ++i;
            continue;
        }
        // Two-byte UTF-8: 110xxxxx 10xxxxxx; the letters here are U+0401 and U+0410..U+042F.
        if ((c & 0xE0) != 0xC0 || i + 1 >= text.size()) return std::nullopt;
        unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        const char* latin = LatinOf(static_cast<char32_t>(((c & 0x1F) << 6) | (next & 0x3F)));
        if (!latin) return std::nullopt;
        letters += latin;
        anyCyrillic = true;
        i += 2;
    }
    if (!anyCyrillic) return std::nullopt;
    return letters + places;
}

bool StandsForItself(unsigned char c) {
    return c != kEscape && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Letters and digits as themselves, any other byte (and 'Z') as "Z" and two
// upper-case hex digits.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string label;
    for (unsigned char c : text) {
        if (StandsForItself(c)) {
            label += static_cast<char>(c);
        } else {
            label += kEscape;
            label += kHex[c >> 4];
            label += kHex[c & 15];
        }
    }
    return label;
}

}  // namespace

std::string Label(std::string_view text) {
    std::string label = Transliterated(text).value_or(Escaped(text));
    if (label.size() <= kLongest) return label;
    // Every 'Z' begins an escape: back off to it when the cut would split one.
    size_t keep = kKeptOfLong;
    if (label[keep - 1] == kEscape)
        keep -= 1;
    else if (label[keep - 2] == kEscape)
        keep -= 2;
    char hash[24];
    std::snprintf(hash, sizeof hash, "h%016llx", static_cast<unsigned long long>(Fnv1a(text)));
    return label.substr(0, keep) + hash;
}

std::string IdPrefix(const LocalDateTime& started, std::string_view workstation) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d%03d", started.year, started.month, started.day,
                  started.hour, started.minute, started.second, started.millisecond);
    return std::string(stamp) + "x" + Label(workstation.empty() ? std::string_view("unknown") : workstation) + "x";
}

std::string ExaminationId(std::string_view prefix, uint32_t random) {
    char id[12];
    std::snprintf(id, sizeof id, "%08x", static_cast<unsigned>(random));
    return std::string(prefix) + id;
}

std::string Stem(std::string_view code, std::string_view examinationId) {
    return "sub-" + Label(code) + "_ses-" + std::string(examinationId) + "_task-kolt";
}

}  // namespace kolt::ExaminationName
