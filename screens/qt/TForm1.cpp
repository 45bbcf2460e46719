#include "TForm1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "DateEdit.h"
#include "Dispatcher.h"
#include "ChoicePointerSpot.h"
#include "Form1Layout.h"
#include "Form1View.h"
#include "FormBuilder.h"
#include "ImageControl.h"
#include "KeyPreview.h"
#include "RightClickMenu.h"
#include "SystemMenu.h"
#include "TabChain.h"
#include "Utf8.h"


namespace kolt {

namespace {
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

TForm1::TForm1(KioskDesktop& desktop, const Dispatcher& dispatcher, QWidget* parent)
    : QWidget(parent, kFrame), dispatcher_(dispatcher) {
    FormBuilder::Build(*this, Form1Layout::Window(), Form1Layout::Controls());
    systemMenu_ = new SystemMenu(this, [this](unsigned command) { WMSysCommand(command); });
    new RightClickMenu(this, [this](const QPoint& position) { OpenSystemMenu(position); });
    view_ = std::make_unique<Form1View>(*this, *systemMenu_);
    flow_ = std::make_unique<QuestionnaireFlow>(*view_, desktop, ChoicePointerSpot(Form1Layout::Controls()));
    new KeyPreview(this, [this](QWidget* receiver, QKeyEvent& event) { return PreviewKey(receiver, event); });
    BindEvents();
    // Until the flow gives a control the focus, the window itself holds it,
    // as on the form library; Qt would give it to the first control of the
    // tab chain, which lies on the covered panel.
    setFocus(Qt::OtherFocusReason);
    Run(&QuestionnaireFlow::FormCreate);
}

TForm1::~TForm1() = default;

void TForm1::SetClock(Clock clock) { flow_->SetClock(std::move(clock)); }

void TForm1::AttachAboutBox(QWidget* aboutBox) {
    aboutBox_ = aboutBox;
    view_->SetAboutBox(aboutBox);
}

void TForm1::Run(void (QuestionnaireFlow::*handler)()) {
    dispatcher_.Run([this, handler] { (flow_.get()->*handler)(); });
}

void TForm1::BindEvents() {
    auto bindImage = [this](const char* name, void (QuestionnaireFlow::*handler)()) {
        connect(findChild<ImageControl*>(name), &ImageControl::clicked, this, [this, handler] { Run(handler); });
    };
    auto bindButton = [this](const char* name, void (QuestionnaireFlow::*handler)()) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, [this, handler] { Run(handler); });
    };
    bindImage("ImageA", &QuestionnaireFlow::ImageAClick);
    bindImage("ImageB", &QuestionnaireFlow::ImageBClick);
    bindButton("bbContinue", &QuestionnaireFlow::bbContinueClick);
    bindButton("BtnEnter", &QuestionnaireFlow::BtnEnterClick);
    bindButton("BtnExit", &QuestionnaireFlow::BtnExitClick);
    connect(findChild<DateEdit*>("DateEdit"), &DateEdit::invalidDate, this,
            [this](const QString& message) { dispatcher_.Report(message); });
}

bool TForm1::PreviewKey(QWidget* receiver, QKeyEvent& event) {
    // Alt+Space and Alt+F4 do what the system's own window menu does.
    const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
    // A window manager may keep Alt+Space for its own window menu (openbox
    // does); Shift+F10, the keyboard's other way to a menu, reaches ours.
    const bool shiftF10 = event.key() == Qt::Key_F10 &&
                          (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                              Qt::ShiftModifier;
    if ((alt && event.key() == Qt::Key_Space) || shiftF10) {
        OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (alt && event.key() == Qt::Key_F4) {
        WMSysCommand(SystemMenu::kClose);
        return true;
    }
    // Dialog keys: Enter presses the button that holds the focus, and the
    // window's key handler never hears of it.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(receiver); button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    const Key key = KeyPreview::FlowKey(event.key());
    dispatcher_.Run([this, key] { flow_->FormKeyDown(key); });
    return false;
}

void TForm1::ShowMaximised() {
    // A window of fixed size is one the window manager will not maximise.
    FreeSize();
    if (QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void TForm1::FreeSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm1::TakeDesignedPlace() {
    // The window manager restores whatever the window had before it was
    // maximised: at start-up that was the whole screen. The place is the
    // frame's, left to the window manager to keep: a move by Qt would go by
    // the frame the maximised window had, which is not the restored one's.
    const WindowDef& designed = Form1Layout::Window();
    setFixedSize(designed.clientWidth, designed.clientHeight);
    const QPoint place(designed.left, designed.top);
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(place);
    else
        move(place);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates now = windowState();
        if ((now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized))
            maximisedWhenMinimised_ = (old & Qt::WindowMaximized) || (now & Qt::WindowMaximized);
        // Brought back from the task bar or by the kiosk's guard, a window
        // that was maximised comes back maximised, as on Windows; restored
        // by any other means (the menu, the title bar, the window manager),
        // it takes its designed place.
        if (now == Qt::WindowNoState && (old & Qt::WindowMinimized) && maximisedWhenMinimised_)
            QMetaObject::invokeMethod(this, [this] { ShowMaximised(); }, Qt::QueuedConnection);
        else if (now == Qt::WindowNoState)
            TakeDesignedPlace();
    }
    QWidget::changeEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    QWidget* target = TabChain::Next(*this, next);
    if (!target) return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm1::WMSysCommand(unsigned command) {
    if (command == AboutCommandId)
        dispatcher_.Run([this] {
            if (!aboutBox_) return;
            aboutBox_->show();
            aboutBox_->raise();
            aboutBox_->activateWindow();
        });
    if (command == ResumeCommandId && resume_)
        dispatcher_.Run([this] {
            if (!resume_ || !dispatcher_.Confirm(resumeQuestion_)) return;
            const std::function<void()> resume = std::move(resume_);
            resume_ = nullptr;
            systemMenu_->RemoveItem(ResumeCommandId);
            resume();
        });
    DefaultSysCommand(command);
}

void TForm1::DefaultSysCommand(unsigned command) {
    switch (command) {
        case SystemMenu::kRestore: showNormal(); break;
        case SystemMenu::kMinimize: showMinimized(); break;
        case SystemMenu::kMaximize: ShowMaximised(); break;
        case SystemMenu::kClose: close(); break;
        default: break;
    }
}

void TForm1::OfferResume(const QString& question, std::function<void()> resume) {
    resumeQuestion_ = question;
    resume_ = std::move(resume);
    systemMenu_->AppendItem(ResumeCommandId, ToQString(ResumeCommandCaption));
}

void TForm1::OpenSystemMenu(const QPoint& globalPosition) {
    systemMenu_->Popup(globalPosition);
}

void TForm1::closeEvent(QCloseEvent* event) {
    Run(&QuestionnaireFlow::FormClose);
    event->accept();
    if (aboutBox_) aboutBox_->hide();
    emit closed();
}

}  // namespace kolt
