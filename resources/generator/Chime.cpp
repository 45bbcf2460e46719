#include "Chime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ByteWriter.h"

namespace kolt {

namespace {

struct Partial {
    double ratio;      // of the note's frequency
    double amplitude;  // relative to the fundamental
    double decay;      // per second; higher partials die sooner, as on a struck bar
};

constexpr std::array<Partial, 4> kPartials{{
    {1.0, 1.00, 2.6},
    {2.0, 0.32, 4.5},
    {3.0, 0.12, 7.0},
    {4.16, 0.05, 11.0},
}};

constexpr double kAttackSeconds = 0.004;  // soft enough not to click
constexpr double kFadeSeconds = 0.12;

}  // namespace

Chime::Chime(std::vector<Note> notes, double soundSeconds, double silenceSeconds)
    : notes_(std::move(notes)), soundSeconds_(soundSeconds), silenceSeconds_(silenceSeconds)
{
}

std::vector<double> Chime::Render(double peakLevel) const
{
    const auto soundSamples = static_cast<std::size_t>(std::lround(soundSeconds_ * kSampleRate));
    const auto silenceSamples = static_cast<std::size_t>(std::lround(silenceSeconds_ * kSampleRate));
    std::vector<double> out(soundSamples + silenceSamples, 0.0);

    for (std::size_t i = 0; i < soundSamples; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (const Note& note : notes_) {
            const double local = t - note.startSeconds;
            if (local < 0.0) continue;
            const double attack = std::min(1.0, local / kAttackSeconds);
            for (const Partial& p : kPartials)
                v += note.gain * attack * p.amplitude * std::exp(-p.decay * local) *
                     std::sin(2.0 * std::numbers::pi * note.frequencyHz * p.ratio * local);
        }
        const double untilEnd = soundSeconds_ - t;
        if (untilEnd < kFadeSeconds) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * untilEnd / kFadeSeconds);
        out[i] = v;
    }

    double peak = 0.0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0.0)
        for (double& v : out) v *= peakLevel / peak;
    return out;
}

std::vector<std::uint8_t> Chime::ToWave(const std::vector<double>& samples, int bitsPerSample)
{
    if (bitsPerSample != 8 && bitsPerSample != 16) throw std::invalid_argument("PCM of 8 or 16 bits only");
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(bitsPerSample / 8);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * blockAlign;
    const bool pad = dataBytes % 2 != 0;  // RIFF chunks are word aligned

    ByteWriter w;
    w.Tag("RIFF");
    w.U32(4 + 8 + 16 + 8 + dataBytes + (pad ? 1 : 0));
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(1);  // mono
    w.U32(kSampleRate);
    w.U32(kSampleRate * blockAlign);
    w.U16(blockAlign);
    w.U16(static_cast<std::uint32_t>(bitsPerSample));
    w.Tag("data");
    w.U32(dataBytes);
    for (double v : samples) {
        const double clamped = std::clamp(v, -1.0, 1.0);
        if (bitsPerSample == 8) {
            w.U8(static_cast<std::uint32_t>(128 + std::lround(clamped * 127.0)));
        } else {
            w.U16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(std::lround(clamped * 32767.0))));
        }
    }
    if (pad) w.U8(0);
    return w.Take();
}

}  // namespace kolt
