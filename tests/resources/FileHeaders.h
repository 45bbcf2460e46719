#pragma once
// Small independent readers of the BMP, ICO and WAVE headers, so the tests
// check the files' bytes rather than what a decoder is willing to accept.

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>

namespace kolt::test {

struct BmpInfo {
    std::uint32_t fileSize;     // as the file header states it
    std::uint32_t pixelOffset;
    std::uint32_t headerSize;   // 40 for BITMAPINFOHEADER
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, as many entries as the header implies
};

struct IcoEntry {
    int width;   // 0 in the file means 256
    int height;
    std::uint16_t bitsPerPixel;
    std::uint32_t bytes;
    std::uint32_t offset;
};

struct WaveInfo {
    std::uint32_t riffSize;
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
    QByteArray data;  // the data chunk's bytes
};

std::optional<BmpInfo> ReadBmp(const QByteArray& file);
std::optional<std::vector<IcoEntry>> ReadIco(const QByteArray& file);
std::optional<WaveInfo> ReadWave(const QByteArray& file);

}  // namespace kolt::test
