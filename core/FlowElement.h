#pragma once
// The screen elements the questionnaire flow names, spelled as the windows
// name their controls (they are the widgets' object names too).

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
};

// The object name of an element's control ("AboutBox" for the About box).
std::string_view ElementName(FlowElement element);

}  // namespace kolt
