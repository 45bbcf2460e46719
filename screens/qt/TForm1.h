#pragma once
// The main window: the registration and questionnaire panels built from
// their layout, the questionnaire flow that drives them, and the binding of
// the controls' events to the flow's handlers.

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "Clock.h"
#include "QuestionnaireFlow.h"

class QKeyEvent;

namespace kolt {

class Dispatcher;
class Form1View;
class KioskDesktop;
class SystemMenu;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate.
    TForm1(KioskDesktop& desktop, const Dispatcher& dispatcher, QWidget* parent = nullptr);
    ~TForm1() override;

    // The About box the system-menu command opens; it is created after this window.
    void AttachAboutBox(QWidget* aboutBox);

    // Maximised; where no window manager does it, the window takes the
    // screen's available area itself. Restored (by any means), the window
    // takes its designed size and place, and a fixed size the window manager
    // is told of; ShowMaximised frees the size again.
    void ShowMaximised();

    // The system command handler: 1025 opens the About box, and every
    // command then gets the window's default handling.
    void WMSysCommand(unsigned command);
    void OpenSystemMenu(const QPoint& globalPosition);
    // The operator's item for an interrupted examination, appended last to
    // the menu. Chosen, `question` is asked; confirmed, `resume` runs and
    // the item goes.
    void OfferResume(const QString& question, std::function<void()> resume);

    QuestionnaireFlow& Flow() { return *flow_; }
    const QuestionnaireFlow& Flow() const { return *flow_; }
    const ResponseRecord& Record() const { return flow_->Record; }
    // Null on a system whose own system menu is used.
    SystemMenu* SystemMenuStandIn() const { return systemMenu_; }
    void SetClock(Clock clock);

signals:
    // The window has closed; the program ends with it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A restored window goes to its designed place.
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab skip the controls of the covered panel.
    bool focusNextPrevChild(bool next) override;

private:
    void BindEvents();
    bool PreviewKey(QWidget* receiver, QKeyEvent& event);
    void DefaultSysCommand(unsigned command);
    void Run(void (QuestionnaireFlow::*handler)());
    void TakeDesignedPlace();
    void FreeSize();

    const Dispatcher& dispatcher_;
    SystemMenu* systemMenu_ = nullptr;
    std::unique_ptr<Form1View> view_;
    std::unique_ptr<QuestionnaireFlow> flow_;
    QPointer<QWidget> aboutBox_;
    bool maximisedWhenMinimised_ = false;
    QString resumeQuestion_;
    std::function<void()> resume_;
};

}  // namespace kolt
