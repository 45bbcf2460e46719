// Termination signals close the window through the event loop, once per
// burst, and the process's own handlers come back afterwards.

#include <gtest/gtest.h>

#include <csignal>

#include "SignalCloser.h"
#include "XSession.h"

#include <QTimer>

namespace kolt {
namespace {

class SignalCloserTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalCloserTest, ClosesOnTheEventLoopNotInTheHandler) {
    int closes = 0;
    SignalCloser closer([&] { ++closes; });
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_EQ(closes, 0) << "called from the signal handler";
    EXPECT_TRUE(test::PumpUntil([&] { return closes == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloserTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             switch (info.param) {
                                 case SIGTERM: return "Term";
                                 case SIGINT: return "Int";
                                 default: return "Hup";
                             }
                         });

TEST(SignalCloserBurstTest, SignalsBeforeTheLoopComesRoundCloseOnce) {
    int closes = 0;
    SignalCloser closer([&] { ++closes; });
    raise(SIGTERM);
    raise(SIGHUP);
    raise(SIGINT);
    EXPECT_TRUE(test::PumpUntil([&] { return closes > 0; }));
    // One more turn of the loop must not bring a second close.
    bool turned = false;
    QTimer::singleShot(50, [&] { turned = true; });
    EXPECT_TRUE(test::PumpUntil([&] { return turned; }));
    EXPECT_EQ(closes, 1);

    raise(SIGTERM);
    EXPECT_TRUE(test::PumpUntil([&] { return closes == 2; }));
}

void MarkerHandler(int) {}

TEST(SignalCloserLifetimeTest, GivesTheEarlierHandlersBack) {
    struct sigaction mine = {};
    mine.sa_handler = MarkerHandler;
    sigemptyset(&mine.sa_mask);
    struct sigaction saved[3];
    const int caught[] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(caught[i], &mine, &saved[i]);
    {
        SignalCloser closer([] {});
        struct sigaction now = {};
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, &MarkerHandler);
    }
    for (int i = 0; i < 3; ++i) {
        struct sigaction now = {};
        sigaction(caught[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, &MarkerHandler) << caught[i];
        sigaction(caught[i], &saved[i], nullptr);
    }
}

}  // namespace
}  // namespace kolt
