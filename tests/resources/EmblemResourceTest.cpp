// The emblem picture and the program icon: the same 32 x 32 artwork.

#include <cstdlib>

#include <QImage>

#include <gtest/gtest.h>

#include "EmbeddedResource.h"
#include "FileHeaders.h"

namespace kolt {
namespace {

QImage Decode(const char* name, const char* format)
{
    QImage image;
    image.loadFromData(EmbeddedResource::Data(name), format);
    return image;
}

TEST(Emblem, IsA32By32TrueColourPng)
{
    const QByteArray file = EmbeddedResource::Data("EMBLEM");
    ASSERT_GE(file.size(), 26);
    EXPECT_EQ(file.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // IHDR: bit depth 8, colour type 2 (RGB) or 6 (RGBA), not a palette.
    EXPECT_EQ(file.mid(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(file[24]), 8);
    EXPECT_TRUE(file[25] == 2 || file[25] == 6) << int(file[25]);

    const QImage image = Decode("EMBLEM", "PNG");
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}

TEST(Emblem, IconHoldsA32By32ImageOfTheSameEmblem)
{
    const QByteArray file = EmbeddedResource::Data("MAINICON");
    const auto entries = test::ReadIco(file);
    ASSERT_TRUE(entries.has_value());
    ASSERT_FALSE(entries->empty());
    const auto& entry = entries->front();
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_LE(static_cast<qsizetype>(entry.offset + entry.bytes), file.size());

    const QImage icon = Decode("MAINICON", "ICO").convertToFormat(QImage::Format_ARGB32);
    const QImage emblem = Decode("EMBLEM", "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    ASSERT_EQ(emblem.size(), QSize(32, 32));
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = icon.pixel(x, y);
            const QRgb b = emblem.pixel(x, y);
            if (std::abs(qAlpha(a) - qAlpha(b)) > 2) ++differing;
            else if (qAlpha(a) > 128 && (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                                         std::abs(qBlue(a) - qBlue(b)) > 2))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kolt
