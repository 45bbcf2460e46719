#pragma once
// Plays the program's embedded wave sounds through Qt Multimedia, the way
// PlaySound with SND_RESOURCE | SND_ASYNC does: the call returns at once,
// starting one sound stops the other, and a sound that cannot be played
// (unknown name, no sound server) is silently skipped.

#include <QString>

#include <map>
#include <memory>
#include <string_view>

class QSoundEffect;

namespace kolt {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void Play(std::string_view resourceName);

private:
    // One effect per sound, made on first use and kept: loading decodes the
    // whole wave, which need not happen again.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace kolt
