// The start and finish chimes: PCM WAVE files a sound effect can play, with
// silence at the end for the player that drops a sound's last moments.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "EmbeddedResource.h"
#include "FileHeaders.h"

namespace kolt {
namespace {

struct Sound {
    const char* name;
    int bitsPerSample;
    double minSeconds;
    double maxSeconds;
};

const Sound kSounds[] = {
    {"ID_START", 16, 2.0, 2.2},
    {"ID_FINISH", 8, 1.8, 2.0},
};

constexpr int kRate = 22050;

// Samples as signed values, full scale 32767 whatever the stored width.
std::vector<int> Samples(const test::WaveInfo& wave)
{
    std::vector<int> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(wave.data.constData());
    if (wave.bitsPerSample == 8) {
        for (qsizetype i = 0; i < wave.data.size(); ++i) out.push_back((bytes[i] - 128) * 256);
    } else {
        for (qsizetype i = 0; i + 1 < wave.data.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    return out;
}

void PrintTo(const Sound& s, std::ostream* os) { *os << s.name; }

class SoundResource : public ::testing::TestWithParam<Sound> {};

TEST_P(SoundResource, IsMonoPcmAt22050)
{
    const Sound& s = GetParam();
    const QByteArray file = EmbeddedResource::Data(s.name);
    const auto wave = test::ReadWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->riffSize + 8, static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(wave->formatTag, 1);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->sampleRate, static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(wave->bitsPerSample, s.bitsPerSample);
    EXPECT_EQ(wave->blockAlign, s.bitsPerSample / 8);
    EXPECT_EQ(wave->byteRate, static_cast<std::uint32_t>(kRate * s.bitsPerSample / 8));

    const double seconds = static_cast<double>(wave->data.size()) / wave->byteRate;
    EXPECT_GE(seconds, s.minSeconds);
    EXPECT_LE(seconds, s.maxSeconds);
}

TEST_P(SoundResource, ChimesThenEndsInSilence)
{
    const auto wave = test::ReadWave(EmbeddedResource::Data(GetParam().name));
    ASSERT_TRUE(wave.has_value());
    const std::vector<int> samples = Samples(*wave);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate));

    const auto tail = static_cast<std::ptrdiff_t>(0.28 * kRate);
    EXPECT_TRUE(std::all_of(samples.end() - tail, samples.end(), [](int v) { return v == 0; }))
        << "the last 0.28 s must be silent";

    auto peak = [](auto from, auto to) {
        int p = 0;
        for (auto it = from; it != to; ++it) p = std::max(p, std::abs(*it));
        return p;
    };
    const int loud = peak(samples.begin(), samples.begin() + kRate / 2);
    EXPECT_GT(loud, 32767 / 4) << "audible from the start";
    EXPECT_LT(peak(samples.begin(), samples.end()), 32767 * 95 / 100) << "not clipped";
    EXPECT_LT(std::abs(samples.front()), 32767 / 50) << "no click at the start";
    // Rings down: the second before the silence is quieter than the first half second.
    EXPECT_LT(peak(samples.end() - tail - kRate / 4, samples.end() - tail), loud / 4);
}

INSTANTIATE_TEST_SUITE_P(Chimes, SoundResource, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolt
