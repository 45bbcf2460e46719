#pragma once
// A 16-colour picture on the standard Windows palette, as the choice boxes and
// button glyphs are stored: drawn from character art, written as a 4-bit BMP.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kolt {

struct Rgb {
    std::uint8_t r, g, b;
};

class IndexedImage {
public:
    // The sixteen colours in the order 16-colour Windows bitmaps use.
    static const std::array<Rgb, 16> kPalette;

    // Palette indices of the two grounds the artwork is drawn on.
    static constexpr std::uint8_t kOlive = 3;
    static constexpr std::uint8_t kSilver = 7;
    static constexpr std::uint8_t kGray = 8;
    static constexpr std::uint8_t kWhite = 15;

    IndexedImage(int width, int height, std::uint8_t fill);

    // Rows top to bottom; '.' is the ground, every other character names a
    // palette colour (see IndexedImage.cpp). Throws on a ragged or unknown row.
    static IndexedImage FromArt(std::initializer_list<std::string_view> rows, std::uint8_t ground);

    // The look a button gives its glyph when disabled: dark parts grey with a
    // white edge below and right, light parts gone into the ground.
    IndexedImage Greyed(std::uint8_t ground) const;

    // The two cells of a two-state glyph, first left.
    static IndexedImage SideBySide(const IndexedImage& left, const IndexedImage& right);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, std::uint8_t colour) { pixels_[Index(x, y)] = colour; }

    // A complete .bmp file: BITMAPFILEHEADER, BITMAPINFOHEADER, 16-entry
    // palette, bottom-up rows of 4-bit pixels padded to 32 bits.
    std::vector<std::uint8_t> ToBmp() const;

private:
    std::size_t Index(int x, int y) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace kolt
