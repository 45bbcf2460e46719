#pragma once
// A desktop that only writes down what was asked of it.

#include <string>
#include <utility>
#include <vector>

#include "KioskDesktop.h"

namespace kolt::test {

class RecordingDesktop final : public KioskDesktop {
public:
    void HideTaskbar() override { calls.push_back("HideTaskbar"); }
    void ShowTaskbar() override { calls.push_back("ShowTaskbar"); }
    void ActivateKeyboardLayout(std::string_view layoutId) override {
        calls.push_back("Layout " + std::string(layoutId));
    }
    void MoveMouse(int x, int y) override {
        moves.emplace_back(x, y);
        calls.push_back("MoveMouse " + std::to_string(x) + " " + std::to_string(y));
    }
    void PlaySound(std::string_view name) override { calls.push_back("Sound " + std::string(name)); }

    int Count(const std::string& call) const {
        int count = 0;
        for (const std::string& c : calls) count += c == call;
        return count;
    }

    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> moves;
};

}  // namespace kolt::test
