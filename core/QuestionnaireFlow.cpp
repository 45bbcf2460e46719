#include "QuestionnaireFlow.h"

#include "Resource.h"

namespace kolt {

namespace {
using E = FlowElement;

constexpr const char* kChecked = "CHECKBOX";
constexpr const char* kUnchecked = "UNCHECKBOX";

constexpr const char* kHintTick = "Для выбора утверждения поставьте \"мышью\" галочку в соответствующем квадрате.";
constexpr const char* kHintAfterA =
    "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение (клавиша Enter).";
constexpr const char* kHintAfterB = "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение.";

const FontStyle kFinishFont{24, true, {0, 0, 255}};

// Where the pointer waits while no choice is asked for.
constexpr PixelPoint kScreenCorner{0, 0};
}  // namespace

void QuestionnaireFlow::FormCreate() {
    desktop_.PlaySound("ID_start");
    desktop_.ActivateKeyboardLayout(KeyboardLayout::EnglishUnitedStates);
    RegistrationBegun = false;
    view_.BringToFront(E::PaPassword);
    view_.AppendSystemMenuItem(AboutCommandId, "О программе");
    desktop_.HideTaskbar();
    SetBox(E::ImageA, 0);
    SetBox(E::ImageB, 0);
    desktop_.MovePointer(kScreenCorner);
    view_.SetText(E::MemoA, "Определение А");
    view_.SetText(E::MemoB, "Определение Б");
}

void QuestionnaireFlow::OKButtonClick() {
    view_.Hide(E::AboutBox);
    for (E element : {E::GroupBoxUser, E::GroupBoxPasswrd, E::BtnExit, E::BtnEnter, E::gbForm}) view_.Show(element);
    BtnEnterClick();
}

void QuestionnaireFlow::BtnEnterClick() {
    if (!RegistrationBegun) {
        desktop_.ActivateKeyboardLayout(KeyboardLayout::Russian);
        RegistrationBegun = true;
        view_.Hide(E::gbForm);
        view_.ClearText(E::EditPassword);
        view_.ClearText(E::EditUser);
        view_.Show(E::gbForm);
        ScreenState = StateRegistration;
        view_.GiveFocus(E::EditUser);
        view_.SetText(E::GroupBoxUser, "Введите код обследуемого");
        view_.SetText(E::GroupBoxPasswrd, "Введите Фамилию И.О. обследуемого");
        return;
    }

    // Texts count as they stand: a code of blanks is a code. Each field is
    // read only when the ones before it passed.
    AcceptedRegistration registration;
    registration.code = view_.ReadText(E::EditUser);
    bool accepted = !registration.code.empty();
    if (accepted) {
        registration.surname = view_.ReadText(E::EditPassword);
        accepted = !registration.surname.empty();
    }
    if (accepted) {
        const double today = clock_.today();
        registration.birthDay = view_.ReadDate(E::DateEdit);
        accepted = today > registration.birthDay;
    }
    if (!accepted) {
        view_.GiveFocus(E::EditPassword);
        return;
    }
    registration.sex = view_.ReadChoice(E::rgSex);
    registration.education = view_.ReadChoice(E::rgEducation);
    registration.birthDateText = view_.ReadText(E::DateEdit);
    Record.Reset();
    view_.SetText(E::laTema, Resource::TopicLabel(1));
    ScreenState = StateQuestionnaire;
    view_.SendToBack(E::PaPassword);
    view_.GiveFocus(E::gbAnswer);
    // Begun only once the questionnaire has the focus: on the finish page
    // the focus error ends this handler first, and the subject, who never
    // saw a new examination, gets none in the results.
    if (observer_) observer_->RegistrationAccepted(registration);
    desktop_.MovePointer(pairSpot_);
}

void QuestionnaireFlow::bbContinueClick() {
    if (observer_ && Record.TopicNo >= 1 && Record.TopicNo <= ResponseRecord::kTopics && Record.ItemNo >= 1 &&
        Record.ItemNo <= ResponseRecord::kPairs)
        observer_->PairLeft(Record.TopicNo, Record.ItemNo, Record.Answer(Record.TopicNo, Record.ItemNo, 1),
                            Record.Answer(Record.TopicNo, Record.ItemNo, 2));
    SetBox(E::ImageA, 0);
    SetBox(E::ImageB, 0);
    Record.ItemNo += 1;
    if (Record.ItemNo == ResponseRecord::kPastLastPair) {
        Record.TopicNo += 1;
        Record.ItemNo = 1;
        if (Record.TopicNo >= 2 && Record.TopicNo <= ResponseRecord::kTopics)
            view_.SetText(E::laTema, Resource::TopicLabel(Record.TopicNo));
        else if (Record.TopicNo == ResponseRecord::kPastLastTopic)
            Record.ItemNo = ResponseRecord::kPastLastPair;
    }
    if (Record.ItemNo >= 1 && Record.ItemNo <= ResponseRecord::kPairs) return ShowCurrentPair();
    const double finishedAt = clock_.timeOfDay();
    Record.RecordFinish(finishedAt);
    if (observer_) observer_->Finished(finishedAt);
    desktop_.PlaySound("ID_Finish");
    ScreenState = StateFinished;
    desktop_.MovePointer(kScreenCorner);
    for (E element : {E::gbAnswer, E::bbContinue, E::sbShotInstr}) view_.Hide(element);
    view_.RewriteLines(E::mInstruction, kFinishFont, TextAlignment::Center,
                       {"", "", "Ответы на вопросы закончены.", "Спасибо за работу."});
}

void QuestionnaireFlow::ShowCurrentPair() {
    const double shownAt = clock_.timeOfDay();
    Record.RecordShowing(shownAt);
    if (observer_) observer_->PairShown(Record.TopicNo, Record.ItemNo, shownAt);
    auto [sideA, sideB] = Resource::Pair(Record.TopicNo, Record.ItemNo);
    view_.SetText(E::MemoA, sideA);
    view_.SetText(E::MemoB, sideB);
    view_.SetEnabled(E::bbContinue, false);
    view_.SetText(E::sbShotInstr, kHintTick);
}

bool QuestionnaireFlow::Resume(const ResponseRecord& record) {
    const bool onPair = record.TopicNo >= 1 && record.TopicNo <= ResponseRecord::kTopics && record.ItemNo >= 1 &&
                        record.ItemNo <= ResponseRecord::kPairs;
    if (!onPair || ScreenState == StateFinished) return false;
    Record = record;
    // The registration is behind it: an Enter on the registration panel
    // from now on tests the fields, as after any accepted registration.
    RegistrationBegun = true;
    SetBox(E::ImageA, 0);
    SetBox(E::ImageB, 0);
    view_.SetText(E::laTema, Resource::TopicLabel(Record.TopicNo));
    ScreenState = StateQuestionnaire;
    view_.SendToBack(E::PaPassword);
    view_.GiveFocus(E::gbAnswer);
    desktop_.MovePointer(pairSpot_);
    ShowCurrentPair();
    return true;
}

void QuestionnaireFlow::ImageAClick() {
    // A click on an empty box ticks it; on a ticked box it moves the tick over.
    view_.SetEnabled(E::bbContinue, true);
    if (Record.ItemNo > 0) view_.SetText(E::sbShotInstr, kHintAfterA);
    int32_t tagA = ImageATag == 0 ? 1 : 0;
    SetBox(E::ImageA, tagA);
    SetBox(E::ImageB, 1 - tagA);
    if (Record.ItemNo >= 1) Record.RecordChoice(tagA, 1 - tagA);
}

void QuestionnaireFlow::ImageBClick() {
    view_.SetEnabled(E::bbContinue, true);
    if (Record.ItemNo > 0) view_.SetText(E::sbShotInstr, kHintAfterB);
    int32_t tagB = ImageBTag == 0 ? 1 : 0;
    SetBox(E::ImageB, tagB);
    SetBox(E::ImageA, 1 - tagB);
    if (Record.ItemNo >= 1) Record.RecordChoice(1 - tagB, tagB);
}

void QuestionnaireFlow::BtnExitClick() { view_.CloseWindow(); }

void QuestionnaireFlow::FormKeyDown(Key key) {
    switch (ScreenState) {
        case StateStart:
        case StateRegistration:
            if (key == Key::Enter)
                BtnEnterClick();
            else if (key == Key::Escape)
                BtnExitClick();
            break;
        case StateQuestionnaire:
            if (key == Key::Enter && view_.IsEnabled(E::bbContinue)) bbContinueClick();
            break;
        default:
            break;
    }
}

void QuestionnaireFlow::FormClose() {
    desktop_.ShowTaskbar();
    if (observer_) observer_->WindowClosing();
}

void QuestionnaireFlow::SetBox(FlowElement image, int32_t tag) {
    // Picture and flag always change together.
    view_.SetPicture(image, tag ? kChecked : kUnchecked);
    (image == E::ImageA ? ImageATag : ImageBTag) = tag;
}

}  // namespace kolt
