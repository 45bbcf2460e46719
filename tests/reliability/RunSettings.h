#pragma once
// Seed and length of a randomised run: fixed defaults so CI is repeatable,
// KOLT_SEED and KOLT_STEPS to replay a failure or to soak for longer.

#include <cstdint>
#include <cstdlib>
#include <string>

namespace kolt::test {

struct RunSettings {
    uint64_t seed = 0;
    long steps = 0;

    static RunSettings FromEnvironment(uint64_t defaultSeed, long defaultSteps) {
        RunSettings s{defaultSeed, defaultSteps};
        if (const char* v = std::getenv("KOLT_SEED"); v && *v) s.seed = std::strtoull(v, nullptr, 0);
        if (const char* v = std::getenv("KOLT_STEPS"); v && *v) s.steps = std::strtol(v, nullptr, 0);
        return s;
    }

    std::string ReplayHint() const {
        return "replay with KOLT_SEED=" + std::to_string(seed) + " KOLT_STEPS=" + std::to_string(steps);
    }
};

}  // namespace kolt::test
