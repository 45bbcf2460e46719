// The questionnaire flow driven without screens, through the recording view.

#include <gtest/gtest.h>

#include <cmath>

#include "QuestionnaireFlow.h"
#include "RecordingFlowView.h"
#include "Resource.h"

namespace kolt {
namespace {

using E = FlowElement;
using Calls = std::vector<std::string>;

const std::string kHintTick = "Для выбора утверждения поставьте \"мышью\" галочку в соответствующем квадрате.";
const std::string kHintA =
    "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение (клавиша Enter).";
const std::string kHintB = "Для перехода к следующему утверждению нажмите \"мышью\" кнопку Продолжение.";

class FlowTest : public ::testing::Test {
protected:
    test::RecordingFlowView view;
    test::RecordedFlow flow{view};

    // The calls made since the last look.
    Calls NewCalls() {
        Calls fresh(view.calls.begin() + static_cast<long>(seen_), view.calls.end());
        seen_ = view.calls.size();
        return fresh;
    }

    void StartAndRegister() {
        flow.FormCreate();
        flow.OKButtonClick();
        view.texts[E::EditUser] = "017";
        view.texts[E::EditPassword] = "Иванов И.И.";
        view.birthDate = view.today - 9000;
        flow.BtnEnterClick();
        ASSERT_EQ(flow.ScreenState, StateQuestionnaire);
        NewCalls();
    }

    // Ticks a side on the current pair (A when pickA) and moves on.
    void Answer(bool pickA) {
        if (pickA)
            flow.ImageAClick();
        else
            flow.ImageBClick();
        flow.FormKeyDown(Key::Enter);
    }

private:
    size_t seen_ = 0;
};

TEST_F(FlowTest, WindowCreatedDoesItsStepsInOrder) {
    flow.FormCreate();
    EXPECT_EQ(NewCalls(), (Calls{"PlaySound ID_start", "ActivateKeyboardLayout English (United States)", "BringToFront PaPassword",
                                 "AppendSystemMenuItem 1025 О программе", "HideTaskbar", "SetPicture ImageA UNCHECKBOX",
                                 "SetPicture ImageB UNCHECKBOX", "MovePointer 0 0", "SetText MemoA Определение А",
                                 "SetText MemoB Определение Б"}));
    EXPECT_EQ(flow.ScreenState, StateStart);
    EXPECT_FALSE(flow.RegistrationBegun);
    EXPECT_EQ(flow.ImageATag, 0);
    EXPECT_EQ(flow.ImageBTag, 0);
}

// The pointer waits where the flow was told the choice boxes are, and in the
// screen's corner while no choice is asked for.
TEST(FlowPointerTest, ParksOnTheSpotItWasGivenAndInTheCorner) {
    test::RecordingFlowView view;
    QuestionnaireFlow flow(view, view, PixelPoint{123, 456});
    flow.SetClock(view.ClockReadings());
    flow.FormCreate();
    EXPECT_EQ((std::pair{view.pointerX, view.pointerY}), (std::pair{0, 0}));
    flow.OKButtonClick();
    view.texts[E::EditUser] = "1";
    view.texts[E::EditPassword] = "И";
    flow.BtnEnterClick();
    EXPECT_EQ((std::pair{view.pointerX, view.pointerY}), (std::pair{123, 456}));
}

TEST_F(FlowTest, AboutConfirmedRevealsRegistrationAndBeginsIt) {
    flow.FormCreate();
    NewCalls();
    flow.OKButtonClick();
    EXPECT_EQ(NewCalls(),
              (Calls{"Hide AboutBox", "Show GroupBoxUser", "Show GroupBoxPasswrd", "Show BtnExit", "Show BtnEnter",
                     "Show gbForm", "ActivateKeyboardLayout Russian", "Hide gbForm", "ClearText EditPassword",
                     "ClearText EditUser", "Show gbForm", "GiveFocus EditUser",
                     "SetText GroupBoxUser Введите код обследуемого",
                     "SetText GroupBoxPasswrd Введите Фамилию И.О. обследуемого"}));
    EXPECT_EQ(flow.ScreenState, StateRegistration);
    EXPECT_TRUE(flow.RegistrationBegun);
    EXPECT_EQ(view.focused, E::EditUser);
}

TEST_F(FlowTest, WholeExamination) {
    flow.FormCreate();
    flow.OKButtonClick();

    // Nothing typed yet: refused silently, focus to the surname.
    flow.FormKeyDown(Key::Enter);
    EXPECT_EQ(flow.ScreenState, StateRegistration);
    EXPECT_EQ(view.focused, E::EditPassword);

    view.texts[E::EditUser] = "A1";
    view.texts[E::EditPassword] = "Петрова А.В.";
    view.birthDate = view.today - 1;
    flow.FormKeyDown(Key::Enter);
    EXPECT_EQ(flow.ScreenState, StateQuestionnaire);
    EXPECT_FALSE(view.passwordPanelInFront);
    EXPECT_EQ(view.focused, E::gbAnswer);
    EXPECT_EQ(view.Text(E::laTema), "  Деньги - это:");
    EXPECT_EQ((std::pair{view.pointerX, view.pointerY}), (std::pair{510, 660}));

    // The try-out pair: Enter does nothing until a box is ticked; the tick records nothing.
    flow.FormKeyDown(Key::Enter);
    EXPECT_EQ(flow.Record.ItemNo, 0);
    flow.ImageBClick();
    EXPECT_EQ(view.Picture(E::ImageB), "CHECKBOX");
    EXPECT_TRUE(view.IsEnabled(E::bbContinue));
    EXPECT_EQ(view.Text(E::sbShotInstr), "");
    flow.bbContinueClick();

    const char* labels[] = {"  Деньги - это:", "Коллектив - это:", "   Труд - это:"};
    for (int t = 1; t <= 3; ++t) {
        for (int n = 1; n <= 36; ++n) {
            ASSERT_EQ(flow.Record.TopicNo, t);
            ASSERT_EQ(flow.Record.ItemNo, n);
            auto [a, b] = Resource::Pair(t, n);
            ASSERT_EQ(view.Text(E::MemoA), a);
            ASSERT_EQ(view.Text(E::MemoB), b);
            ASSERT_EQ(view.Text(E::laTema), labels[t - 1]);
            ASSERT_EQ(view.Text(E::sbShotInstr), kHintTick);
            ASSERT_FALSE(view.IsEnabled(E::bbContinue));
            ASSERT_EQ(view.Picture(E::ImageA), "UNCHECKBOX");
            ASSERT_EQ(view.Picture(E::ImageB), "UNCHECKBOX");
            view.timeOfDay = (t * 100 + n) / 100000.0;  // the next showing's time
            bool pickA = (t + n) % 3 != 0;
            if (n % 2)
                Answer(pickA);
            else {  // by mouse on the button, after changing the mind once
                if (pickA) flow.ImageBClick(); else flow.ImageAClick();
                if (pickA) flow.ImageBClick(); else flow.ImageAClick();
                flow.bbContinueClick();
            }
        }
    }

    EXPECT_EQ(flow.ScreenState, StateFinished);
    EXPECT_EQ(flow.Record.ItemNo, 37);
    EXPECT_EQ(flow.Record.TopicNo, 4);
    for (int t = 1; t <= 3; ++t)
        for (int n = 1; n <= 36; ++n) {
            bool pickA = (t + n) % 3 != 0;
            EXPECT_EQ(flow.Record.Answer(t, n, 1), pickA ? 1 : 0) << t << "/" << n;
            EXPECT_EQ(flow.Record.Answer(t, n, 2), pickA ? 0 : 1) << t << "/" << n;
            // Each showing took the time the clock gave at its Continue.
            double expected = n == 1 ? (t == 1 ? 0.5 : ((t - 1) * 100 + 36) / 100000.0)
                                     : (t * 100 + n - 1) / 100000.0;
            EXPECT_DOUBLE_EQ(flow.Record.ShowTime(t, n), expected) << t << "/" << n;
        }
    EXPECT_DOUBLE_EQ(flow.Record.FinishTime(), 336 / 100000.0);

    // The finish page.
    EXPECT_EQ(view.sounds, (std::vector<std::string>{"ID_start", "ID_Finish"}));
    EXPECT_EQ((std::pair{view.pointerX, view.pointerY}), (std::pair{0, 0}));
    for (E e : {E::gbAnswer, E::bbContinue, E::sbShotInstr}) EXPECT_FALSE(view.IsShown(e));
    EXPECT_EQ(view.finishLines,
              (std::vector<std::string>{"", "", "Ответы на вопросы закончены.", "Спасибо за работу."}));
    EXPECT_EQ(view.finishFont.pointSize, 24);
    EXPECT_TRUE(view.finishFont.bold);
    EXPECT_EQ((std::tuple{view.finishFont.colour.red, view.finishFont.colour.green, view.finishFont.colour.blue}), (std::tuple{0, 0, 255}));
    EXPECT_EQ(view.finishAlignment, TextAlignment::Center);

    // Keys do nothing on the finish page; closing gives the taskbar back.
    NewCalls();
    flow.FormKeyDown(Key::Enter);
    flow.FormKeyDown(Key::Escape);
    EXPECT_TRUE(NewCalls().empty());
    EXPECT_FALSE(view.taskbarShown);
    flow.FormClose();
    EXPECT_TRUE(view.taskbarShown);
}

struct RegistrationCase {
    const char* name;
    std::string code, surname;
    double birthFromToday;  // birth date minus today, in days; NaN for a blank field
    bool accepted;
};

class RegistrationTest : public FlowTest, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationTest, TestsCodeSurnameAndBirthDate) {
    const RegistrationCase& c = GetParam();
    flow.FormCreate();
    flow.OKButtonClick();
    view.texts[E::EditUser] = c.code;
    view.texts[E::EditPassword] = c.surname;
    view.birthDate = std::isnan(c.birthFromToday) ? 0.0 : view.today + c.birthFromToday;
    NewCalls();
    flow.BtnEnterClick();
    if (c.accepted) {
        EXPECT_EQ(flow.ScreenState, StateQuestionnaire);
        EXPECT_EQ(view.focused, E::gbAnswer);
    } else {
        // Silent: only the reads and the focus move.
        EXPECT_EQ(flow.ScreenState, StateRegistration);
        EXPECT_EQ(NewCalls().back(), "GiveFocus EditPassword");
        EXPECT_EQ(view.focused, E::EditPassword);
        EXPECT_TRUE(view.passwordPanelInFront);
    }
}

const double kBlank = std::nan("");
INSTANTIATE_TEST_SUITE_P(Cases, RegistrationTest,
                         ::testing::Values(RegistrationCase{"Yesterday", "1", "Иванов", -1, true},
                                           RegistrationCase{"Today", "1", "Иванов", 0, false},
                                           RegistrationCase{"Tomorrow", "1", "Иванов", 1, false},
                                           RegistrationCase{"BlankDate", "1", "Иванов", kBlank, true},
                                           RegistrationCase{"OneCharCodeBlankSurname", "7", " ", -1, true},
                                           RegistrationCase{"NoCode", "", "Иванов", -1, false},
                                           RegistrationCase{"NoSurname", "1", "", -1, false},
                                           RegistrationCase{"NothingAtAll", "", "", kBlank, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, EnterBeforeAboutBoxFailsOnHiddenFieldsAndRecovers) {
    flow.FormCreate();
    EXPECT_THROW(flow.FormKeyDown(Key::Enter), FocusError);
    // The steps before the focus stay done; the captions are not set.
    EXPECT_TRUE(flow.RegistrationBegun);
    EXPECT_EQ(flow.ScreenState, StateRegistration);
    EXPECT_EQ(view.keyboardLayout, "Russian");
    EXPECT_TRUE(view.IsShown(E::gbForm));
    EXPECT_EQ(view.Text(E::GroupBoxUser), "");

    // Again: now a refused registration, failing on the hidden surname field.
    try {
        flow.FormKeyDown(Key::Enter);
        ADD_FAILURE() << "no focus error";
    } catch (const FocusError& error) {
        EXPECT_STREQ(error.what(), "Cannot focus a disabled or invisible window");
    }
    EXPECT_EQ(view.calls.back(), "GiveFocus EditPassword");

    // The About box then shows the groups and the refusal focuses the surname.
    EXPECT_NO_THROW(flow.OKButtonClick());
    EXPECT_EQ(view.focused, E::EditPassword);
    EXPECT_EQ(flow.ScreenState, StateRegistration);
}

TEST_F(FlowTest, AboutConfirmedDuringQuestionnaireRestartsTheRecord) {
    StartAndRegister();
    flow.ImageAClick();
    flow.bbContinueClick();  // try-out -> pair 1
    for (int i = 0; i < 5; ++i) Answer(true);
    flow.ImageBClick();
    ASSERT_EQ(flow.Record.ItemNo, 6);
    std::string memoA = view.Text(E::MemoA);

    flow.OKButtonClick();
    EXPECT_EQ(flow.Record.ItemNo, 0);
    EXPECT_EQ(flow.Record.TopicNo, 1);
    for (int32_t flag : flow.Record.Answers) ASSERT_EQ(flag, 0);
    for (double time : flow.Record.Times) ASSERT_EQ(time, 0.0);
    EXPECT_EQ(view.focused, E::gbAnswer);
    EXPECT_FALSE(view.passwordPanelInFront);
    // The pair on screen and the boxes stay as they were.
    EXPECT_EQ(view.Text(E::MemoA), memoA);
    EXPECT_EQ(view.Picture(E::ImageB), "CHECKBOX");
    EXPECT_TRUE(view.IsEnabled(E::bbContinue));

    flow.FormKeyDown(Key::Enter);
    EXPECT_EQ(flow.Record.ItemNo, 1);
    EXPECT_EQ(view.Text(E::MemoA), Resource::Pair(1, 1).first);
}

TEST_F(FlowTest, AboutConfirmedOnFinishPageResetsThenFailsToFocus) {
    StartAndRegister();
    flow.ImageAClick();
    flow.bbContinueClick();
    for (int i = 0; i < 108; ++i) Answer(i % 2 == 0);
    ASSERT_EQ(flow.ScreenState, StateFinished);
    NewCalls();

    EXPECT_THROW(flow.OKButtonClick(), FocusError);
    EXPECT_EQ(flow.ScreenState, StateQuestionnaire);
    EXPECT_EQ(flow.Record.ItemNo, 0);
    EXPECT_EQ(flow.Record.FinishTime(), 0.0);
    EXPECT_EQ(view.calls.back(), "GiveFocus gbAnswer");  // the pointer is not moved
    EXPECT_FALSE(view.IsShown(E::gbAnswer));             // the finish page stays
    EXPECT_EQ(view.finishLines.back(), "Спасибо за работу.");
}

TEST_F(FlowTest, ChoiceBoxesMoveTheTickAndRecordOnlyRealPairs) {
    StartAndRegister();
    // Try-out: ticks change the boxes, not the record nor the hint.
    flow.ImageAClick();
    flow.ImageAClick();
    EXPECT_EQ(view.Picture(E::ImageA), "UNCHECKBOX");
    EXPECT_EQ(view.Picture(E::ImageB), "CHECKBOX");
    for (int32_t flag : flow.Record.Answers) ASSERT_EQ(flag, 0);
    EXPECT_EQ(view.Text(E::sbShotInstr), "");
    flow.bbContinueClick();

    struct Step {
        bool clickA;
        int32_t tagA, tagB;
        const std::string& hint;
    };
    const Step steps[] = {{false, 0, 1, kHintB}, {false, 1, 0, kHintB}, {true, 0, 1, kHintA}, {true, 1, 0, kHintA},
                          {false, 0, 1, kHintB}};
    for (const Step& step : steps) {
        NewCalls();
        step.clickA ? flow.ImageAClick() : flow.ImageBClick();
        EXPECT_EQ(NewCalls().front(), "Enable bbContinue");
        EXPECT_EQ((std::pair{flow.ImageATag, flow.ImageBTag}), (std::pair{step.tagA, step.tagB}));
        EXPECT_EQ(view.Picture(E::ImageA), step.tagA ? "CHECKBOX" : "UNCHECKBOX");
        EXPECT_EQ(view.Picture(E::ImageB), step.tagB ? "CHECKBOX" : "UNCHECKBOX");
        EXPECT_EQ((std::pair{flow.Record.Answer(1, 1, 1), flow.Record.Answer(1, 1, 2)}),
                  (std::pair{step.tagA, step.tagB}));
        EXPECT_EQ(view.Text(E::sbShotInstr), step.hint);
    }
}

struct KeyCase {
    int32_t state;
    Key key;
    bool continueEnabled;
    const char* expectedLastCall;  // nullptr: nothing at all
};

TEST_F(FlowTest, KeyDispatchByScreenState) {
    const KeyCase cases[] = {
        {StateStart, Key::Escape, false, "CloseWindow"},
        {StateRegistration, Key::Escape, false, "CloseWindow"},
        {StateRegistration, Key::Enter, false, "GiveFocus EditPassword"},
        {StateRegistration, Key::Other, false, nullptr},
        {StateQuestionnaire, Key::Enter, false, "IsEnabled bbContinue"},
        {StateQuestionnaire, Key::Enter, true, "SetText sbShotInstr " "Для выбора утверждения поставьте \"мышью\" галочку в соответствующем квадрате."},
        {StateQuestionnaire, Key::Escape, true, nullptr},
        {StateQuestionnaire, Key::Other, true, nullptr},
        {StateFinished, Key::Enter, true, nullptr},
        {StateFinished, Key::Escape, true, nullptr},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " key " << static_cast<int>(c.key));
        test::RecordingFlowView fresh;
        test::RecordedFlow f{fresh};
        f.FormCreate();
        fresh.hidden.clear();
        f.RegistrationBegun = true;
        f.ScreenState = c.state;
        if (c.continueEnabled) fresh.disabled.clear();
        size_t before = fresh.calls.size();
        f.FormKeyDown(c.key);
        if (c.expectedLastCall)
            EXPECT_EQ(fresh.calls.back(), c.expectedLastCall);
        else
            EXPECT_EQ(fresh.calls.size(), before);
    }
}

TEST_F(FlowTest, ClosingShowsTheTaskbarInEveryState) {
    flow.FormCreate();
    EXPECT_FALSE(view.taskbarShown);
    flow.BtnExitClick();
    EXPECT_TRUE(view.closed);
    flow.FormClose();
    EXPECT_TRUE(view.taskbarShown);
}

}  // namespace
}  // namespace kolt
