// Random event streams on the questionnaire flow: whatever a subject and an
// operator do, in any order, the record and the screen stay consistent.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "FlowMonkey.h"
#include "RunSettings.h"

namespace kolt::test {
namespace {

TEST(FlowProperty, RandomEventsKeepRecordAndScreenConsistent) {
    const RunSettings settings = RunSettings::FromEnvironment(20240917, 100'000);
    FlowMonkey monkey(settings.seed);
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = monkey.Run(settings.steps, &failure);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(ok) << "seed " << settings.seed << ", " << failure << "\n" << settings.ReplayHint();

    const auto& s = monkey.stats();
    std::printf("core monkey: seed %llu, %ld steps in %.2f s (%.0f steps/s), %ld runs, %ld finishes, %ld resets, "
                "%ld focus errors, %ld date errors\n",
                static_cast<unsigned long long>(settings.seed), s.steps, seconds, s.steps / (seconds > 0 ? seconds : 1),
                s.runs, s.finishes, s.resets, s.focusErrors, s.dateErrors);

    // A stream this long that never got somewhere says the generator is
    // broken, not that the flow is sound.
    if (settings.steps >= 50'000) {
        EXPECT_GT(s.finishes, 0) << "seed " << settings.seed;
        EXPECT_GT(s.runs, 1) << "seed " << settings.seed;
        EXPECT_GT(s.focusErrors, 0) << "seed " << settings.seed;
        EXPECT_GT(s.dateErrors, 0) << "seed " << settings.seed;
        for (size_t e = 0; e < s.events.size(); ++e)
            EXPECT_GT(s.events[e], 0) << FlowMonkey::Name(static_cast<FlowMonkey::Event>(e)) << " never happened";
    }
}

}  // namespace
}  // namespace kolt::test
