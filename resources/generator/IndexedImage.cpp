#include "IndexedImage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ByteWriter.h"

namespace kolt {

const std::array<Rgb, 16> IndexedImage::kPalette{{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

namespace {

// One letter per palette entry, in palette order; '.' stands for the ground.
constexpr std::string_view kArtLetters = "kmgonptsdrlybfaw";

bool IsLight(const Rgb& c)
{
    return 299 * c.r + 587 * c.g + 114 * c.b >= 190 * 1000;
}

}  // namespace

IndexedImage::IndexedImage(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill)
{
}

std::size_t IndexedImage::Index(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
    return static_cast<std::size_t>(y * width_ + x);
}

IndexedImage IndexedImage::FromArt(std::initializer_list<std::string_view> rows, std::uint8_t ground)
{
    if (rows.size() == 0) throw std::invalid_argument("empty artwork");
    const int width = static_cast<int>(rows.begin()->size());
    IndexedImage image(width, static_cast<int>(rows.size()), ground);
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != width) throw std::invalid_argument("ragged artwork row " + std::to_string(y));
        for (int x = 0; x < width; ++x) {
            if (row[x] == '.') continue;
            const auto colour = kArtLetters.find(row[x]);
            if (colour == std::string_view::npos)
                throw std::invalid_argument(std::string("unknown artwork colour '") + row[x] + "'");
            image.Set(x, y, static_cast<std::uint8_t>(colour));
        }
        ++y;
    }
    return image;
}

IndexedImage IndexedImage::Greyed(std::uint8_t ground) const
{
    IndexedImage out(width_, height_, ground);
    auto isInk = [&](int x, int y) {
        const auto c = At(x, y);
        return c != ground && !IsLight(kPalette[c]);
    };
    // The white edge goes down first so that the grey drawn over it keeps
    // only the part that stands out below and right of the shape.
    for (int y = 0; y + 1 < height_; ++y)
        for (int x = 0; x + 1 < width_; ++x)
            if (isInk(x, y)) out.Set(x + 1, y + 1, kWhite);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (isInk(x, y)) out.Set(x, y, kGray);
    return out;
}

IndexedImage IndexedImage::SideBySide(const IndexedImage& left, const IndexedImage& right)
{
    if (left.height_ != right.height_) throw std::invalid_argument("glyph cells differ in height");
    IndexedImage out(left.width_ + right.width_, left.height_, 0);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < left.width_; ++x) out.Set(x, y, left.At(x, y));
        for (int x = 0; x < right.width_; ++x) out.Set(left.width_ + x, y, right.At(x, y));
    }
    return out;
}

std::vector<std::uint8_t> IndexedImage::ToBmp() const
{
    const std::uint32_t rowBytes = static_cast<std::uint32_t>((width_ * 4 + 31) / 32 * 4);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
    const std::uint32_t pixelOffset = 14 + 40 + 16 * 4;

    ByteWriter w;
    w.Tag("BM");
    w.U32(pixelOffset + imageBytes);
    w.U32(0);
    w.U32(pixelOffset);

    w.U32(40);
    w.S32(width_);
    w.S32(height_);  // positive: rows stored bottom-up
    w.U16(1);
    w.U16(4);
    w.U32(0);  // BI_RGB
    w.U32(imageBytes);
    w.S32(2835);  // 72 dpi
    w.S32(2835);
    w.U32(16);
    w.U32(16);

    for (const Rgb& c : kPalette) {
        w.U8(c.b);
        w.U8(c.g);
        w.U8(c.r);
        w.U8(0);
    }

    for (int y = height_ - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width_; ++x) {
            const auto nibble = At(x, y);
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? nibble << 4 : nibble);
        }
        w.Bytes(row);
    }
    return w.Take();
}

}  // namespace kolt
