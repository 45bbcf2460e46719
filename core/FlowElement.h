#pragma once
// The screen elements the questionnaire flow names, spelled as the windows
// name their controls (they are the widgets' object names too).

#include <cstddef>
#include <string_view>

namespace kolt {

enum class FlowElement {
    gbAnswer,
    bbContinue,
    sbShotInstr,
    gbForm,
    GroupBoxUser,
    GroupBoxPasswrd,
    BtnEnter,
    BtnExit,
    AboutBox,
    PaPassword,
    laTema,
    MemoA,
    MemoB,
    EditUser,
    EditPassword,
    DateEdit,
    ImageA,
    ImageB,
    mInstruction,
    rgSex,
    rgEducation,
};

inline constexpr int kFlowElementCount = static_cast<int>(FlowElement::rgEducation) + 1;

// The object name of an element's control ("AboutBox" for the About box).
std::string_view ElementName(FlowElement element);

}  // namespace kolt
