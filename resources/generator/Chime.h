#pragma once
// A short chime synthesised from struck notes, each a few decaying sine
// partials, written as a mono PCM WAVE file.

#include <cstdint>
#include <vector>

namespace kolt {

class Chime {
public:
    struct Note {
        double startSeconds;
        double frequencyHz;
        double gain;
    };

    static constexpr int kSampleRate = 22050;

    // soundSeconds of ringing (faded out at its end), then silenceSeconds of
    // silence, so that a player that drops the last moments of a sound drops
    // nothing but silence.
    Chime(std::vector<Note> notes, double soundSeconds, double silenceSeconds);

    // Samples in -1..1, peak scaled to peakLevel.
    std::vector<double> Render(double peakLevel) const;

    // A complete RIFF WAVE file: PCM, mono, 8-bit unsigned or 16-bit signed.
    static std::vector<std::uint8_t> ToWave(const std::vector<double>& samples, int bitsPerSample);

private:
    std::vector<Note> notes_;
    double soundSeconds_;
    double silenceSeconds_;
};

}  // namespace kolt
