#pragma once
// The keyboard layouts the questionnaire switches between, by name; each
// desktop knows its platform's own identifier for them.

#include <string_view>

namespace kolt {

enum class KeyboardLayout {
    EnglishUnitedStates,  // the operator's start screen
    Russian,              // registration and the questionnaire
};

constexpr std::string_view KeyboardLayoutName(KeyboardLayout layout) {
    return layout == KeyboardLayout::Russian ? "Russian" : "English (United States)";
}

}  // namespace kolt
