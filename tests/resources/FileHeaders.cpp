#include "FileHeaders.h"

namespace kolt::test {

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    bool Has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= bytes_.size(); }
    std::uint8_t U8(qsizetype at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    std::uint16_t U16(qsizetype at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
    std::uint32_t U32(qsizetype at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    std::int32_t S32(qsizetype at) const { return static_cast<std::int32_t>(U32(at)); }
    bool Tag(qsizetype at, const char* fourcc) const { return Has(at, 4) && bytes_.mid(at, 4) == fourcc; }
    qsizetype Size() const { return bytes_.size(); }
    QByteArray Mid(qsizetype at, qsizetype n) const { return bytes_.mid(at, n); }

private:
    const QByteArray& bytes_;
};

}  // namespace

std::optional<BmpInfo> ReadBmp(const QByteArray& file)
{
    const Reader r(file);
    if (!r.Has(0, 14 + 40) || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    BmpInfo info{};
    info.fileSize = r.U32(2);
    info.pixelOffset = r.U32(10);
    info.headerSize = r.U32(14);
    info.width = r.S32(18);
    info.height = r.S32(22);
    info.planes = r.U16(26);
    info.bitsPerPixel = r.U16(28);
    info.compression = r.U32(30);
    info.coloursUsed = r.U32(46);
    if (info.bitsPerPixel <= 8) {
        const std::uint32_t entries = info.coloursUsed != 0 ? info.coloursUsed : 1u << info.bitsPerPixel;
        const qsizetype at = 14 + static_cast<qsizetype>(info.headerSize);
        if (!r.Has(at, static_cast<qsizetype>(entries) * 4)) return std::nullopt;
        for (std::uint32_t i = 0; i < entries; ++i) info.palette.push_back(r.U32(at + 4 * i) & 0xFFFFFFu);
    }
    return info;
}

std::optional<std::vector<IcoEntry>> ReadIco(const QByteArray& file)
{
    const Reader r(file);
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) return std::nullopt;
    const int count = r.U16(4);
    if (!r.Has(6, count * 16)) return std::nullopt;
    std::vector<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        entries.push_back({r.U8(at) == 0 ? 256 : r.U8(at), r.U8(at + 1) == 0 ? 256 : r.U8(at + 1), r.U16(at + 6),
                           r.U32(at + 8), r.U32(at + 12)});
    }
    return entries;
}

std::optional<WaveInfo> ReadWave(const QByteArray& file)
{
    const Reader r(file);
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) return std::nullopt;
    WaveInfo info{};
    info.riffSize = r.U32(4);
    bool haveFormat = false;
    bool haveData = false;
    // Walk the chunks rather than assume the canonical 44-byte layout.
    for (qsizetype at = 12; r.Has(at, 8);) {
        const std::uint32_t size = r.U32(at + 4);
        const qsizetype body = at + 8;
        if (!r.Has(body, size)) return std::nullopt;
        if (r.Tag(at, "fmt ") && size >= 16) {
            info.formatTag = r.U16(body);
            info.channels = r.U16(body + 2);
            info.sampleRate = r.U32(body + 4);
            info.byteRate = r.U32(body + 8);
            info.blockAlign = r.U16(body + 12);
            info.bitsPerSample = r.U16(body + 14);
            haveFormat = true;
        } else if (r.Tag(at, "data")) {
            info.data = r.Mid(body, size);
            haveData = true;
        }
        at = body + size + (size % 2);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return info;
}

}  // namespace kolt::test
