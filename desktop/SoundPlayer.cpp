#include "SoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

#include "EmbeddedResource.h"

namespace kolt {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(std::string_view resourceName) {
    QString path = EmbeddedResource::Path(resourceName);
    if (path.isEmpty()) return;
    for (auto& [other, effect] : effects_)
        if (other != path) effect->stop();
    auto& effect = effects_[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    // Queued by the effect itself while the wave is still loading; ignored
    // once loading has failed.
    effect->play();
}

}  // namespace kolt
