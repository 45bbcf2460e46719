// The About box's keys and close box, the system-menu stand-in and its
// commands, and the dialog keys of the main window's buttons.

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "CalendarPopup.h"
#include "DateEdit.h"
#include "DateTime.h"
#include "ScreensRig.h"
#include "SystemMenu.h"

using namespace kolt;
using kolt::test::ScreensRig;

class WindowCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxEnterPressesOk();
    void aboutBoxEscapeDoesNothing();
    void aboutBoxCloseBoxOnlyHides();
    void systemMenuHasTheStandardCommandsThenOurs();
    void systemMenuOpensByAltSpaceAndByRightClick();
    void systemMenuOpensByTheKeyboard_data();
    void systemMenuOpensByTheKeyboard();
    void systemMenuCommands_data();
    void systemMenuCommands();
    void altF4Closes();
    void enterOnFocusedEnterButtonRunsTheEnterActionOnce();
    void enterOnFocusedExitButtonCloses();
    void minimiseThenRestoreKeepsTheFocus();
    void exitClickedWhileTheCalendarIsOpenOnlyClosesIt();
    void dateFieldKeysReachTheFieldPastTheWindowsKeys();
};

namespace {

void OpenAbout(const ScreensRig& rig) {
    rig.form->WMSysCommand(AboutCommandId);
    QVERIFY(QTest::qWaitForWindowExposed(rig.about.get()));
    rig.about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.about.get()));
}

// Clicks the named control and waits until it has the keyboard.
bool ClickToFocus(const ScreensRig& rig, const char* name, QWidget* keyTaker) {
    rig.Click(name);
    return QTest::qWaitFor([keyTaker] { return QApplication::focusWidget() == keyTaker; });
}

QWidget* AboutFocus(const ScreensRig& rig) {
    QWidget* focused = rig.about->focusWidget();
    return focused ? focused : rig.about.get();
}

}  // namespace

void WindowCommandsTest::aboutBoxEnterPressesOk() {
    ScreensRig rig;
    OpenAbout(rig);
    // Centred on the screen, the main window still maximised behind it.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY((rig.about->frameGeometry().center() - centre).manhattanLength() <= 2);
    QVERIFY(rig.form->isMaximized());
    QTest::keyClick(AboutFocus(rig), Qt::Key_Return);
    QVERIFY(!rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateRegistration);
    QVERIFY(rig.Get("GroupBoxUser")->isVisible());
}

void WindowCommandsTest::aboutBoxEscapeDoesNothing() {
    ScreensRig rig;
    OpenAbout(rig);
    QTest::keyClick(AboutFocus(rig), Qt::Key_Escape);
    QVERIFY(rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);
    QVERIFY(rig.form->isVisible());
}

void WindowCommandsTest::aboutBoxCloseBoxOnlyHides() {
    ScreensRig rig;
    OpenAbout(rig);
    QVERIFY(rig.about->close());
    QVERIFY(!rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);
    QVERIFY(rig.Get("GroupBoxUser")->isHidden());
    // It can be opened again.
    OpenAbout(rig);
    QVERIFY(rig.about->isVisible());
}

void WindowCommandsTest::systemMenuHasTheStandardCommandsThenOurs() {
    QWidget window;
    QList<unsigned> chosen;
    SystemMenu menu(&window, [&chosen](unsigned command) { chosen << command; });
    auto commands = [&menu] {
        QStringList items;
        for (QAction* action : menu.Menu()->actions()) items << (action->isSeparator() ? "-" : action->text());
        return items;
    };
    const QStringList standard{"Восстановить", "Свернуть", "Развернуть", "-", "Закрыть\tAlt+F4"};
    QCOMPARE(commands(), standard);
    menu.AppendItem(AboutCommandId, "О программе");
    const QStringList extended = standard + QStringList{"-", "О программе"};
    QCOMPARE(commands(), extended);
    menu.ItemFor(AboutCommandId)->trigger();
    QTRY_COMPARE(chosen, QList<unsigned>{AboutCommandId});
}

void WindowCommandsTest::systemMenuOpensByAltSpaceAndByRightClick() {
    ScreensRig rig;
    QMenu* menu = rig.form->SystemMenuStandIn()->Menu();
    // FormCreate has appended our item.
    QVERIFY(rig.form->SystemMenuStandIn()->ItemFor(AboutCommandId));

    rig.Key(Qt::Key_Space, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);

    const QPoint where(300, 200);
    QTest::mouseClick(rig.Get("PaPassword"), Qt::RightButton, {}, where);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY((menu->pos() - rig.Get("PaPassword")->mapToGlobal(where)).manhattanLength() <= 2);
    QAction* about = rig.form->SystemMenuStandIn()->ItemFor(AboutCommandId);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    QTRY_VERIFY(rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);
}

void WindowCommandsTest::systemMenuOpensByTheKeyboard_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Alt+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // For a window manager that keeps Alt+Space (openbox does).
    QTest::newRow("Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("F10 alone") << Qt::Key_F10 << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl+Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                    << false;
}

void WindowCommandsTest::systemMenuOpensByTheKeyboard() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    ScreensRig rig;
    QMenu* menu = rig.form->SystemMenuStandIn()->Menu();
    rig.Key(key, modifiers);
    if (!opens) {
        // Whatever else the key did, the menu stays shut; Alt+Space after it opens it.
        QVERIFY(!menu->isVisible());
        rig.Key(Qt::Key_Space, Qt::AltModifier);
    }
    QTRY_VERIFY(menu->isVisible());
    QAction* about = rig.form->SystemMenuStandIn()->ItemFor(AboutCommandId);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    QTRY_VERIFY(rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);
}

void WindowCommandsTest::systemMenuCommands_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::newRow("close") << SystemMenu::kClose << true << Qt::WindowStates();
    QTest::newRow("minimise") << SystemMenu::kMinimize << false << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("maximise") << SystemMenu::kMaximize << false << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("restore") << SystemMenu::kRestore << false << Qt::WindowStates();
}

void WindowCommandsTest::systemMenuCommands() {
    QFETCH(unsigned, command);
    QFETCH(bool, closes);
    QFETCH(Qt::WindowStates, state);
    ScreensRig rig;
    QSignalSpy closed(rig.form.get(), &TForm1::closed);
    if (command == SystemMenu::kMaximize) rig.form->showNormal();
    rig.Click("PaPassword", Qt::RightButton);
    QMenu* menu = rig.form->SystemMenuStandIn()->Menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* item = rig.form->SystemMenuStandIn()->ItemFor(command);
    QVERIFY(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (closes) {
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(rig.desktop.calls.back(), std::string("ShowTaskbar"));
    } else {
        // Minimised from maximised keeps the maximised flag for the way back.
        auto shown = [&rig] {
            return rig.form->windowState() & (rig.form->isMinimized() ? Qt::WindowMinimized : Qt::WindowMaximized);
        };
        QTRY_COMPARE(shown(), state);
        QCOMPARE(closed.count(), 0);
    }
}

void WindowCommandsTest::altF4Closes() {
    ScreensRig rig;
    QSignalSpy closed(rig.form.get(), &TForm1::closed);
    rig.Key(Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!rig.form->isVisible());
    QCOMPARE(rig.desktop.Count("ShowTaskbar"), 1);
}

void WindowCommandsTest::enterOnFocusedEnterButtonRunsTheEnterActionOnce() {
    ScreensRig rig;
    rig.Register("A-2", "Орлов О.О.");
    auto* enter = rig.Get<QPushButton>("BtnEnter");
    enter->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(rig.Focused(), static_cast<QWidget*>(enter));
    QSignalSpy clicked(enter, &QPushButton::clicked);
    rig.Key(Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(rig.form->Flow().ScreenState, StateQuestionnaire);
    // Once: a second accepted Enter action would have moved the pointer again.
    QCOMPARE(rig.desktop.Count("MovePointer 510 660"), 1);
}

void WindowCommandsTest::enterOnFocusedExitButtonCloses() {
    ScreensRig rig;
    rig.Register("A-3", "Ким К.К.");
    QSignalSpy closed(rig.form.get(), &TForm1::closed);
    auto* exit = rig.Get<QPushButton>("BtnExit");
    exit->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(rig.Focused(), static_cast<QWidget*>(exit));
    rig.Key(Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    // Enter went to the button, not to the key handler's Enter action.
    QCOMPARE(rig.form->Flow().ScreenState, StateRegistration);
}

void WindowCommandsTest::minimiseThenRestoreKeepsTheFocus() {
    ScreensRig rig;
    rig.Register("A-4", "Лис Л.Л.");
    auto* code = rig.Get<QLineEdit>("EditUser");
    QVERIFY(ClickToFocus(rig, "EditUser", code));
    rig.Click("PaPassword", Qt::RightButton);
    QMenu* menu = rig.form->SystemMenuStandIn()->Menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* minimise = rig.form->SystemMenuStandIn()->ItemFor(SystemMenu::kMinimize);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(minimise).center());
    QTRY_VERIFY(rig.form->isMinimized());
    // Back as the task bar brings it: shown again and made active.
    rig.form->setWindowState(rig.form->windowState() & ~Qt::WindowMinimized);
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    QTRY_VERIFY(!rig.form->isMinimized());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));
    const QString before = code->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(code->text(), before + "7");
}

void WindowCommandsTest::exitClickedWhileTheCalendarIsOpenOnlyClosesIt() {
    ScreensRig rig;
    rig.Register("A-5", "Рой Р.Р.");
    QSignalSpy closed(rig.form.get(), &TForm1::closed);
    auto* date = rig.Get<DateEdit>("DateEdit");
    rig.Click("DateEditButton");
    QTRY_VERIFY(date->calendarPopup() && date->calendarPopup()->isVisible());
    // The open pop-up holds the pointer: the click comes to it, outside its frame.
    CalendarPopup* popup = date->calendarPopup();
    QWidget* exit = rig.Get("BtnExit");
    const QPoint onExit = exit->mapToGlobal(exit->rect().center());
    QVERIFY(!popup->geometry().contains(onExit));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(onExit));
    QTRY_VERIFY(!popup->isVisible());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCOMPARE(closed.count(), 0);
    QVERIFY(rig.form->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateRegistration);
}

void WindowCommandsTest::dateFieldKeysReachTheFieldPastTheWindowsKeys() {
    ScreensRig rig;
    rig.Register("A-6", "Бор Б.Б.");
    auto* date = rig.Get<DateEdit>("DateEdit");
    QVERIFY(ClickToFocus(rig, "DateEditText", date->lineEdit()));
    QApplication::clipboard()->setText("02.03.1990");
    rig.Key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(date->Date(), *DateTime::EncodeDate(1990, 3, 2));
    rig.Key(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(date->calendarPopup() && date->calendarPopup()->isVisible());
    QCOMPARE(date->calendarPopup()->calendar()->selectedDate(), QDate(1990, 3, 2));
}

QTEST_MAIN(WindowCommandsTest)
#include "WindowCommandsTest.moc"
