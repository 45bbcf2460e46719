#include "RowCheck.h"

#include <array>
#include <cstdio>

namespace kolt::RowCheck {

namespace {
constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();
}  // namespace

uint32_t Crc32(std::string_view data, uint32_t crc) {
    crc = ~crc;
    for (unsigned char byte : data) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string Of(std::string_view examinationId, std::string_view body) {
    uint32_t crc = Crc32(examinationId);
    crc = Crc32("\t", crc);
    crc = Crc32(body, crc);
    char text[16];
    std::snprintf(text, sizeof text, "c%08x", static_cast<unsigned>(crc));
    return text;
}

}  // namespace kolt::RowCheck
