// The choice-box pictures and button glyphs: 16-colour BMPs whose every cell
// has the transparent ground in its bottom-left pixel.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "EmbeddedResource.h"
#include "FileHeaders.h"

namespace kolt {
namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kOlive = qRgb(128, 128, 0);

struct Picture {
    const char* name;
    int width;
    int height;
    int cells;  // two-state glyphs: enabled, then greyed
    QRgb ground;
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

const Picture kChoiceBoxes[] = {
    {"CHECKBOX", 18, 14, 1, kSilver},
    {"UNCHECKBOX", 18, 14, 1, kSilver},
};

const Picture kGlyphs[] = {
    {"GLYPH_ENTER", 36, 18, 2, kOlive},
    {"GLYPH_EXIT", 36, 18, 2, kOlive},
    {"GLYPH_CALENDAR", 32, 16, 2, kOlive},
};

std::string NameOf(const ::testing::TestParamInfo<Picture>& info) { return info.param.name; }

QImage Decode(const char* name)
{
    QImage image;
    image.loadFromData(EmbeddedResource::Data(name), "BMP");
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels of a cell that are neither ground nor a shade of grey.
int ColouredPixels(const QImage& image, int x0, int width, QRgb ground)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x0 + width; ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c != (ground & 0xFFFFFF) && !(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))) ++n;
        }
    return n;
}

int PixelsNot(const QImage& image, int x0, int width, QRgb ground)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x0 + width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF)) ++n;
    return n;
}

class BitmapResource : public ::testing::TestWithParam<Picture> {};

TEST_P(BitmapResource, IsA16ColourDeviceIndependentBitmap)
{
    const Picture& p = GetParam();
    const QByteArray file = EmbeddedResource::Data(p.name);
    const auto info = test::ReadBmp(file);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fileSize, static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(info->headerSize, 40u);
    EXPECT_EQ(info->width, p.width);
    EXPECT_EQ(std::abs(info->height), p.height);
    EXPECT_EQ(info->planes, 1);
    EXPECT_EQ(info->bitsPerPixel, 4);
    EXPECT_EQ(info->compression, 0u);
    ASSERT_EQ(info->palette.size(), 16u);
    EXPECT_NE(std::find(info->palette.begin(), info->palette.end(), p.ground & 0xFFFFFF), info->palette.end());
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(p.width) * 4 + 31) / 32 * 4;
    EXPECT_GE(file.size(), static_cast<qsizetype>(info->pixelOffset + rowBytes * static_cast<std::uint32_t>(p.height)));
}

TEST_P(BitmapResource, EveryCellHasGroundAtBottomLeftAndADrawing)
{
    const Picture& p = GetParam();
    const QImage image = Decode(p.name);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(p.width, p.height));
    const int cellWidth = p.width / p.cells;
    for (int cell = 0; cell < p.cells; ++cell) {
        const int x0 = cell * cellWidth;
        EXPECT_EQ(image.pixel(x0, p.height - 1), p.ground) << "cell " << cell;
        EXPECT_GT(PixelsNot(image, x0, cellWidth, p.ground), cellWidth * p.height / 8) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(ChoiceBoxes, BitmapResource, ::testing::ValuesIn(kChoiceBoxes), NameOf);
INSTANTIATE_TEST_SUITE_P(Glyphs, BitmapResource, ::testing::ValuesIn(kGlyphs), NameOf);

class TwoStateGlyph : public ::testing::TestWithParam<Picture> {};

TEST_P(TwoStateGlyph, EnabledCellIsColouredGreyedCellIsNot)
{
    const Picture& p = GetParam();
    const QImage image = Decode(p.name);
    const int cellWidth = p.width / p.cells;
    EXPECT_GT(ColouredPixels(image, 0, cellWidth, p.ground), 10);
    EXPECT_EQ(ColouredPixels(image, cellWidth, cellWidth, p.ground), 0);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, TwoStateGlyph, ::testing::ValuesIn(kGlyphs), NameOf);

int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

int CountGreenish(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qGreen(c) >= 128 && qRed(c) < 64 && qBlue(c) < 64) ++n;
        }
    return n;
}

TEST(ChoiceBox, BothShowTheSameSunkenWhiteSquareOnlyTheTickedOneATick)
{
    const QImage ticked = Decode("CHECKBOX");
    const QImage empty = Decode("UNCHECKBOX");
    EXPECT_EQ(CountGreenish(empty), 0);
    EXPECT_GT(CountGreenish(ticked), 20);
    EXPECT_GT(CountPixels(empty, qRgb(255, 255, 255)), 50);

    // Sunken: the square's top-left edges are darker than its bottom-right.
    const int middle = empty.height() / 2;
    int firstNonGround = 0;
    while (empty.pixel(firstNonGround, middle) == kSilver) ++firstNonGround;
    int lastNonGround = empty.width() - 1;
    while (empty.pixel(lastNonGround, middle) == kSilver) --lastNonGround;
    EXPECT_LT(qGray(empty.pixel(firstNonGround, middle)), qGray(empty.pixel(lastNonGround, middle)));
    EXPECT_LT(qGray(empty.pixel(middle, 1)), qGray(empty.pixel(middle, empty.height() - 2)));

    // Where the tick is not, the ticked box is the empty one.
    for (int y = 0; y < ticked.height(); ++y)
        for (int x = 0; x < ticked.width(); ++x) {
            const QRgb c = ticked.pixel(x, y);
            const bool tick = qGreen(c) >= 128 && qRed(c) < 64 && qBlue(c) < 64;
            if (!tick && c != empty.pixel(x, y))
                ADD_FAILURE() << "stray pixel at " << x << "," << y;
        }
}

TEST(Glyph, TicksAreGreenForEnterAndRedForExit)
{
    const QImage enter = Decode("GLYPH_ENTER").copy(0, 0, 18, 18);
    const QImage exit = Decode("GLYPH_EXIT").copy(0, 0, 18, 18);
    auto reddish = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qRed(c) >= 128 && qGreen(c) < 64 && qBlue(c) < 64) ++n;
            }
        return n;
    };
    EXPECT_GT(CountGreenish(enter), 20);
    EXPECT_EQ(reddish(enter), 0);
    EXPECT_GT(reddish(exit), 20);
    EXPECT_EQ(CountGreenish(exit), 0);
}

}  // namespace
}  // namespace kolt
