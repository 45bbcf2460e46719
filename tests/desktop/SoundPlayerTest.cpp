// The embedded chimes with no sound server to play them on: the calls must
// come back at once and leave the program running.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "SoundPlayer.h"
#include "XSession.h"

namespace kolt {
namespace {

// Generous: a hang, not a slow call, is what this catches. The time itself
// is reported for the record.
constexpr qint64 kHangMs = 3000;

class SoundPlayerWithoutServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(nowhere_.isValid());
        // A server address with nothing behind it, so that no test run
        // reaches a real server or has one spawned for it.
        qputenv("PULSE_SERVER", ("unix:" + nowhere_.filePath("native")).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", nowhere_.path().toLocal8Bit());
    }
    QTemporaryDir nowhere_;
};

TEST_F(SoundPlayerWithoutServer, PlayingComesBackAtOnceAndTheLoopRunsOn) {
    QElapsedTimer clock;
    clock.start();
    auto player = std::make_unique<SoundPlayer>();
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

}  // namespace
}  // namespace kolt
