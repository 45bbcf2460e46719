#pragma once
// The questionnaire's controller: the handlers of the main window and of the
// About box's OK button. It decides every transition, changes the screens
// through FlowView, acts on the desktop through KioskDesktop and reads the
// time from its Clock.

#include <cstdint>
#include <utility>

#include "Clock.h"
#include "FlowObserver.h"
#include "FlowView.h"
#include "Key.h"
#include "KioskDesktop.h"
#include "PixelPoint.h"
#include "ResponseRecord.h"

namespace kolt {

enum ScreenStates : int32_t { StateStart = 0, StateRegistration = 1, StateQuestionnaire = 2, StateFinished = 4 };

inline constexpr unsigned AboutCommandId = 1025;
// The operator's command that takes an interrupted examination up again; the
// item is in the menu only while the results folder holds one.
inline constexpr unsigned ResumeCommandId = 1026;
inline constexpr const char* ResumeCommandCaption = "Продолжить прерванное обследование…";

class QuestionnaireFlow {
public:
    // pairSpot: where the pointer waits while the questionnaire runs, the
    // screen pixel between the two choice boxes (the layout says where).
    QuestionnaireFlow(FlowView& view, KioskDesktop& desktop, PixelPoint pairSpot)
        : view_(view), desktop_(desktop), pairSpot_(pairSpot) {}

    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Who is told of the examination's moments; null for nobody. Not owned.
    void SetObserver(FlowObserver* observer) { observer_ = observer; }

    void FormCreate();
    void OKButtonClick();
    void BtnEnterClick();
    void bbContinueClick();
    void ImageAClick();
    void ImageBClick();
    void BtnExitClick();
    void FormKeyDown(Key key);
    void FormClose();

    // Takes up an interrupted examination: `record` holds its answers and
    // showing times, and ItemNo/TopicNo the first pair not answered, which is
    // put on screen as a Continue would (the registration, instruction and
    // try-out are not repeated). Refused on the finish page, whose
    // instruction frame is gone; true when the pair is on screen.
    bool Resume(const ResponseRecord& record);

    int32_t ScreenState = StateStart;
    bool RegistrationBegun = false;
    // The choice boxes' Tag flags: 1 ticked, 0 empty.
    int32_t ImageATag = 0;
    int32_t ImageBTag = 0;
    ResponseRecord Record;

private:
    void SetBox(FlowElement image, int32_t tag);
    void ShowCurrentPair();
    FlowView& view_;
    KioskDesktop& desktop_;
    PixelPoint pairSpot_;
    Clock clock_;
    FlowObserver* observer_ = nullptr;
};

}  // namespace kolt
