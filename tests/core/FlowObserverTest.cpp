// What the flow tells an observer, and that telling it changes nothing the
// flow does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuestionnaireFlow.h"
#include "RecordingFlowView.h"

namespace kolt {
namespace {

using E = FlowElement;

class LoggingObserver : public FlowObserver {
public:
    void RegistrationAccepted(const AcceptedRegistration& r) noexcept override {
        log.push_back("accepted " + r.code + "/" + r.surname + "/" + std::to_string(static_cast<int>(r.birthDay)) +
                      "/" + r.sex + "/" + r.education + "/" + r.birthDateText);
    }
    void PairShown(int32_t topic, int32_t pair, double) noexcept override {
        log.push_back("shown " + std::to_string(topic) + "." + std::to_string(pair));
    }
    void PairLeft(int32_t topic, int32_t pair, int32_t a, int32_t b) noexcept override {
        log.push_back("left " + std::to_string(topic) + "." + std::to_string(pair) + " " + std::to_string(a) +
                      std::to_string(b));
    }
    void Finished(double) noexcept override { log.push_back("finished"); }
    void WindowClosing() noexcept override { log.push_back("closing"); }
    std::vector<std::string> log;
};

// An examination with a refusal, a restart mid-questionnaire and the whole
// of the next one, then the window closing.
void Script(QuestionnaireFlow& flow, test::RecordingFlowView& view) {
    flow.FormCreate();
    flow.OKButtonClick();
    view.texts[E::EditUser] = "42";
    flow.BtnEnterClick();  // refused: no surname
    view.texts[E::EditPassword] = "Петров П.П.";
    view.birthDate = 30000;
    view.texts[E::DateEdit] = "18.02.1982";
    view.choices[E::rgSex] = "Женский";
    view.choices[E::rgEducation] = "Среднее";
    flow.BtnEnterClick();
    view.choices[E::rgEducation] = "Высшее";  // changed behind the covering panel
    flow.ImageBClick();
    flow.FormKeyDown(Key::Enter);  // the try-out
    flow.ImageAClick();
    flow.ImageAClick();  // the tick moves to B
    flow.FormKeyDown(Key::Enter);
    flow.OKButtonClick();  // accepted again mid-questionnaire
    for (int i = 0; i <= 108; ++i) {
        flow.ImageAClick();
        flow.bbContinueClick();
    }
    flow.FormKeyDown(Key::Enter);  // nothing on the finish page
    flow.FormClose();
}

TEST(FlowObserverTest, AnObserverChangesNothingTheFlowDoes) {
    test::RecordingFlowView plainView, watchedView;
    test::RecordedFlow plain(plainView), watched(watchedView);
    LoggingObserver observer;
    watched.SetObserver(&observer);
    Script(plain, plainView);
    Script(watched, watchedView);
    EXPECT_EQ(watchedView.calls, plainView.calls);
    EXPECT_EQ(watched.Record.Answers, plain.Record.Answers);
    EXPECT_EQ(watched.Record.Times, plain.Record.Times);
    EXPECT_EQ(watched.ScreenState, plain.ScreenState);
}

TEST(FlowObserverTest, IsToldEachMomentOnceInOrder) {
    test::RecordingFlowView view;
    test::RecordedFlow flow(view);
    LoggingObserver observer;
    flow.SetObserver(&observer);
    Script(flow, view);
    // All of the registration, as the fields hold it at the moment it is accepted.
    std::vector<std::string> expected = {"accepted 42/Петров П.П./30000/Женский/Среднее/18.02.1982", "shown 1.1",
                                         "left 1.1 01", "shown 1.2",
                                         "accepted 42/Петров П.П./30000/Женский/Высшее/18.02.1982"};
    for (int i = 0; i < 108; ++i) {
        const std::string pair = std::to_string(i / 36 + 1) + "." + std::to_string(i % 36 + 1);
        expected.push_back("shown " + pair);
        expected.push_back("left " + pair + " 10");
    }
    expected.push_back("finished");
    expected.push_back("closing");
    EXPECT_EQ(observer.log, expected);
}

// The About box's OK on the finish page reads the last subject's
// registration again and then fails to focus the hidden questionnaire: the
// subject never sees a new examination, so the observer is told of none.
TEST(FlowObserverTest, AnExaminationTheSubjectNeverSawIsNotBegun) {
    test::RecordingFlowView view;
    test::RecordedFlow flow(view);
    LoggingObserver observer;
    flow.SetObserver(&observer);
    flow.FormCreate();
    flow.OKButtonClick();
    view.texts[E::EditUser] = "42";
    view.texts[E::EditPassword] = "Петров П.П.";
    view.birthDate = 30000;
    flow.BtnEnterClick();
    for (int i = 0; i <= 108; ++i) {
        flow.ImageAClick();
        flow.bbContinueClick();
    }
    ASSERT_EQ(observer.log.back(), "finished");
    const std::size_t told = observer.log.size();
    EXPECT_THROW(flow.OKButtonClick(), FocusError);
    EXPECT_EQ(observer.log.size(), told) << observer.log.back();
}

}  // namespace
}  // namespace kolt
