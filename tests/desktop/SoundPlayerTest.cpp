// The embedded chimes with no sound server to play them on, and with no
// sound module to play them with: the calls must come back at once and leave
// the program running. The module, and with it Qt Multimedia, is loaded only
// by a sound that is really played.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "SoundPlayer.h"
#include "XSession.h"

namespace kolt {
namespace {

// Generous: a hang, not a slow call, is what this catches. The time itself
// is reported for the record.
constexpr qint64 kHangMs = 3000;

// Whether a library of that name is mapped into this process.
bool Mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(library);
}

bool MultimediaLoaded() { return Mapped("libQt6Multimedia.so"); }

class SoundPlayerWithoutServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(nowhere_.isValid());
        // A server address with nothing behind it, so that no test run
        // reaches a real server or has one spawned for it.
        qputenv("PULSE_SERVER", ("unix:" + nowhere_.filePath("native")).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", nowhere_.path().toLocal8Bit());
    }

    // Plays every name, each call timed, then checks that the event loop
    // still turns and that the player goes away in time.
    void PlayAllAndRunOn(std::unique_ptr<SoundPlayer> player) {
        QElapsedTimer clock;
        clock.start();
        for (const char* name : {"ID_start", "ID_Finish", "ID_START", "id_finish", "NO_SUCH_SOUND", ""}) {
            QElapsedTimer call;
            call.start();
            player->Play(name);
            EXPECT_LT(call.elapsed(), kHangMs) << name;
            RecordProperty(std::string("play_ms_") + name, static_cast<int>(call.elapsed()));
        }
        // The loading and the failed connection finish on the event loop; it
        // must keep turning.
        bool ticked = false;
        QTimer::singleShot(200, [&] { ticked = true; });
        EXPECT_TRUE(test::PumpUntil([&] { return ticked; }, 5000));
        player->Play("ID_start");
        player.reset();
        EXPECT_LT(clock.elapsed(), 5000 + 2 * kHangMs);
    }

    QTemporaryDir nowhere_;
};

TEST_F(SoundPlayerWithoutServer, PlayingComesBackAtOnceAndTheLoopRunsOn) {
    auto player = std::make_unique<SoundPlayer>();
    SoundPlayer* watched = player.get();
    player->Play("ID_start");
    ASSERT_TRUE(watched->ModuleLoaded()) << "the build tree's sound module was not found";
    PlayAllAndRunOn(std::move(player));
}

TEST_F(SoundPlayerWithoutServer, MultimediaIsLoadedByTheFirstSoundPlayedOnly) {
    // Run with the other tests in one process, an earlier one may have
    // played a sound already; Multimedia there without the module means it
    // came in some other way, which is the fault looked for.
    if (Mapped("libkolt_sound_effects.so")) GTEST_SKIP() << "an earlier test in this process loaded the module";
    auto player = std::make_unique<SoundPlayer>();
    EXPECT_FALSE(MultimediaLoaded()) << "made";
    player->Play("NO_SUCH_SOUND");
    player->Play("");
    EXPECT_FALSE(player->ModuleLoaded());
    EXPECT_FALSE(MultimediaLoaded()) << "after unknown names";
    player->Play("id_finish");
    EXPECT_TRUE(player->ModuleLoaded());
    EXPECT_TRUE(MultimediaLoaded()) << "after a sound";
    // Qt Multimedia leaks a wave whose effect goes while it is still
    // loading; the loop turns on here, as the program's would.
    PlayAllAndRunOn(std::move(player));
}

// A module that is missing or is not ours means no sounds, not a crash.
TEST_F(SoundPlayerWithoutServer, WithoutAUsableModuleSoundsAreSkipped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath("libkolt_sound_effects.so");
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object\n");
    }
    const QString missing = dir.filePath("missing/libkolt_sound_effects.so");
    // A real library, already loaded, without the factory.
    const QString foreign = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6";
    ASSERT_TRUE(QFile::exists(foreign)) << foreign.toStdString();

    const struct {
        const char* what;
        QStringList paths;
    } cases[] = {
        {"no candidates", {}},
        {"missing file", {missing}},
        {"not a library", {notALibrary}},
        {"library without the factory", {foreign}},
        {"all of them", {missing, notALibrary, foreign}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = std::make_unique<SoundPlayer>(c.paths);
        player->Play("ID_start");
        EXPECT_FALSE(player->ModuleLoaded());
        PlayAllAndRunOn(std::move(player));
    }
}

}  // namespace
}  // namespace kolt
