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
    void ActivateKeyboardLayout(KeyboardLayout layout) override {
        calls.push_back("Layout " + std::string(KeyboardLayoutName(layout)));
    }
    void MovePointer(PixelPoint pixel) override {
        moves.emplace_back(pixel.x, pixel.y);
        calls.push_back("MovePointer " + std::to_string(pixel.x) + " " + std::to_string(pixel.y));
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
