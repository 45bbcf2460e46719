#include "ProgramUnderTest.h"

#include <QTest>

#include "DateTime.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace kolt::test {

namespace {
constexpr double kMillisecondsPerDay = 86'400'000.0;
}

ProgramUnderTest::ProgramUnderTest(double day) : today(day ? day : DateTime::Today()) {
    form_ = std::make_unique<TForm1>(desktop_, dispatcher_);
    about_ = std::make_unique<TAboutBox>(dispatcher_, [this] { form_->Flow().OKButtonClick(); });
    form_->AttachAboutBox(about_.get());
    form_->SetClock({[this] { return today; },
                     [this] {
                         ++timeReadings;
                         lastTime = static_cast<double>(timeReadings % 86'399'999 + 1) / kMillisecondsPerDay;
                         return lastTime;
                     }});
    connect(form_.get(), &TForm1::closed, this, [this] { closed = true; });
}

ProgramUnderTest::~ProgramUnderTest() {
    // The About box goes first, as at the end of the program.
    about_.reset();
    form_.reset();
}

bool ProgramUnderTest::Start() {
    form_->ShowMaximised();
    form_->activateWindow();
    return QTest::qWaitForWindowExposed(form_.get());
}

}  // namespace kolt::test
