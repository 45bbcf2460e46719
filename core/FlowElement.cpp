#include "FlowElement.h"

#include <array>

namespace kolt {

namespace {
// In the enum's order.
constexpr std::array<std::string_view, kFlowElementCount> kNames = {
    "gbAnswer", "bbContinue",   "sbShotInstr", "gbForm",    "GroupBoxUser", "GroupBoxPasswrd", "BtnEnter",
    "BtnExit",  "AboutBox",     "PaPassword",  "laTema",    "MemoA",        "MemoB",           "EditUser",
    "EditPassword", "DateEdit", "ImageA",      "ImageB",    "mInstruction", "rgSex",
    "rgEducation",
};
}  // namespace

std::string_view ElementName(FlowElement element) { return kNames.at(static_cast<size_t>(element)); }

}  // namespace kolt
