#include "CalendarPopup.h"
#include "DateEdit.h"
#include "DateTime.h"
#include "InvalidDateError.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace kolt {

namespace {

constexpr DateFormat kRussian{DateOrder::DayMonthYear, '.', 4};
constexpr DateFormat kIso{DateOrder::YearMonthDay, '-', 4};
const QString kBlank = QStringLiteral("  .  .    ");

double Day(int year, int month, int day) { return *DateTime::EncodeDate(year, month, day); }

// Lets every event already posted (the field's deferred check included) run,
// so that a report that should not come has had its chance to come.
void DrainEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A top-level window holding the date field and one other edit to move the
// focus to, the way the registration panel holds them.
struct Window {
    QWidget top;
    DateEdit* date;
    QLineEdit* other;

    Window() {
        date = new DateEdit(&top);
        date->setObjectName("DateEdit");
        date->setDateFormat(kRussian);
        date->setGeometry(10, 10, 115, 28);
        other = new QLineEdit(&top);
        other->setObjectName("Other");
        other->setGeometry(10, 60, 115, 28);
        QWidget::setTabOrder(date, other);
        top.resize(300, 200);
    }

    bool Show() {
        top.show();
        top.activateWindow();
        return QTest::qWaitForWindowActive(&top);
    }

    bool FocusDate() {
        date->lineEdit()->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([this] { return date->lineEdit()->hasFocus(); });
    }
};

}  // namespace

class DateEditTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void typedDigitsFillTheMask_data();
    void typedDigitsFillTheMask();
    void regionalFormatGivesTheTextShape_data();
    void regionalFormatGivesTheTextShape();
    void dateReadsTheText_data();
    void dateReadsTheText();
    void anotherOrderRewritesTheDate();
    void leavingWithAnInvalidDateReportsOnceAndTakesTheFocusBack_data();
    void leavingWithAnInvalidDateReportsOnceAndTakesTheFocusBack();
    void errorBoxShownOnTheReportDoesNotReportAgain();
    void leavingWithBlankOrValidTextIsQuiet_data();
    void leavingWithBlankOrValidTextIsQuiet();
    void checkOnExitThrowsQuotingTheText();
    void checkOnExitPassesBlankAndValidText();
    void calendarWritesThePickedDate();
    void calendarOpensOnTodayForNoDateAndEscapeKeepsTheText();
    void calendarButtonIs24PixelsWideWithTheTwoStateGlyph();
    void altDownOpensTheCalendar();
    void pasteKeysPasteADateOrItsDigits_data();
    void pasteKeysPasteADateOrItsDigits();
    void clickOutsideTheOpenCalendarOnlyClosesIt();
};

void DateEditTest::typedDigitsFillTheMask_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a whole date") << "11111980" << "11.11.1980";
    QTest::newRow("separators typed too") << "11.11.1980" << "11.11.1980";
    QTest::newRow("letters refused") << "ab-xyz" << kBlank;
    QTest::newRow("letters among digits") << "1a2b" << "12.  .    ";
    QTest::newRow("partly typed") << "1" << "1 .  .    ";
    QTest::newRow("too many digits") << "111119801" << "11.11.1980";
}

void DateEditTest::typedDigitsFillTheMask() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    Window w;
    QVERIFY(w.Show());
    QVERIFY(w.FocusDate());
    w.date->lineEdit()->home(false);
    QTest::keyClicks(w.date->lineEdit(), keys);
    QCOMPARE(w.date->text(), shown);
}

void DateEditTest::regionalFormatGivesTheTextShape_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("day");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "99.99.9999" << "11111980"
                             << "11.11.1980" << Day(1980, 11, 11);
    QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "99/99/99" << "113080"
                              << "11/30/80" << Day(1980, 11, 30);
}

void DateEditTest::regionalFormatGivesTheTextShape() {
    QFETCH(QLocale, locale);
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, day);
    QLocale::setDefault(locale);
    QWidget top;
    auto* date = new DateEdit(&top);
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    QCOMPARE(date->lineEdit()->inputMask(), mask);
    date->setFocus();
    QTRY_VERIFY(date->lineEdit()->hasFocus());
    QTest::keyClicks(date->lineEdit(), keys);
    QCOMPARE(date->text(), shown);
    QCOMPARE(date->Date(), day);
}

void DateEditTest::dateReadsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("day");
    QTest::newRow("valid") << "11.11.1980" << Day(1980, 11, 11);
    QTest::newRow("leap day") << "29.02.2000" << Day(2000, 2, 29);
    QTest::newRow("blank") << "" << 0.0;
    QTest::newRow("no real day") << "31.02.1980" << 0.0;
    QTest::newRow("partly typed") << "1" << 0.0;
    QTest::newRow("zeros") << "00000000" << 0.0;
}

void DateEditTest::dateReadsTheText() {
    QFETCH(QString, text);
    QFETCH(double, day);
    DateEdit date;
    date.setDateFormat(kRussian);
    date.setText(text);
    QCOMPARE(date.Date(), day);
}

void DateEditTest::anotherOrderRewritesTheDate() {
    DateEdit date;
    date.setDateFormat(kRussian);
    date.setText("11.11.1980");
    date.setDateFormat(kIso);
    QCOMPARE(date.lineEdit()->inputMask(), QString("9999-99-99"));
    QCOMPARE(date.text(), QString("1980-11-11"));
    QCOMPARE(date.Date(), Day(1980, 11, 11));
    date.setText("2000-02-30");
    QCOMPARE(date.Date(), 0.0);
    date.setDateFormat(kRussian);
    QCOMPARE(date.text(), kBlank);
    date.setDateFormat(kIso);
    date.setDate(Day(2007, 3, 4));
    QCOMPARE(date.text(), QString("2007-03-04"));
    date.setDate(0);
    QCOMPARE(date.text(), QString("    -  -  "));
}

void DateEditTest::leavingWithAnInvalidDateReportsOnceAndTakesTheFocusBack_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("click elsewhere") << "click";
}

void DateEditTest::leavingWithAnInvalidDateReportsOnceAndTakesTheFocusBack() {
    QFETCH(QString, how);
    Window w;
    QVERIFY(w.Show());
    w.date->setText("31.02.1980");
    QVERIFY(w.FocusDate());
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    if (how == "tab")
        QTest::keyClick(w.date->lineEdit(), Qt::Key_Tab);
    else if (how == "backtab")
        QTest::keyClick(w.date->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(w.other, Qt::LeftButton);
    QTRY_COMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QString("'31.02.1980' is not a valid date"));
    QTRY_VERIFY(w.date->lineEdit()->hasFocus());
    DrainEvents();
    QCOMPARE(reports.count(), 1);
    QVERIFY(w.date->lineEdit()->hasFocus());
    QCOMPARE(w.date->text(), QString("31.02.1980"));
}

void DateEditTest::errorBoxShownOnTheReportDoesNotReportAgain() {
    Window w;
    QVERIFY(w.Show());
    w.date->setText("1");
    QVERIFY(w.FocusDate());
    QString shown;
    // The main window answers a report with a modal error box; the box
    // taking the focus and giving it back must not count as leaving again.
    connect(w.date, &DateEdit::invalidDate, &w.top, [&](const QString& message) {
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        QMessageBox::critical(&w.top, "KOLT", message);
    });
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    QTest::keyClick(w.date->lineEdit(), Qt::Key_Tab);
    QTRY_COMPARE(shown, QString("'1 .  .    ' is not a valid date"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Without a window system, or on a bare X server whose focus follows the
    // pointer wherever an earlier test left it, nobody hands the activation
    // back to the window.
    if (QGuiApplication::platformName() == "offscreen" || !w.top.isActiveWindow()) w.top.activateWindow();
    QTRY_VERIFY(w.date->lineEdit()->hasFocus());
    DrainEvents();
    QCOMPARE(reports.count(), 1);
}

void DateEditTest::leavingWithBlankOrValidTextIsQuiet_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("blank") << "";
    QTest::newRow("valid") << "11.11.1980";
}

void DateEditTest::leavingWithBlankOrValidTextIsQuiet() {
    QFETCH(QString, text);
    Window w;
    QVERIFY(w.Show());
    w.date->setText(text);
    QVERIFY(w.FocusDate());
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    QTest::keyClick(w.date->lineEdit(), Qt::Key_Tab);
    QTRY_VERIFY(w.other->hasFocus());
    DrainEvents();
    QCOMPARE(reports.count(), 0);
    QVERIFY(w.other->hasFocus());
}

void DateEditTest::checkOnExitThrowsQuotingTheText() {
    Window w;
    QVERIFY(w.Show());
    w.date->setText("31.02.1980");
    w.other->setFocus();
    QTRY_VERIFY(w.other->hasFocus());
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    try {
        w.date->CheckOnExit();
        QFAIL("no exception for 31.02.1980");
    } catch (const InvalidDateError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QString("'31.02.1980' is not a valid date"));
    }
    QTRY_VERIFY(w.date->lineEdit()->hasFocus());
    // Already in the field: the check throws again and leaves the focus there.
    QVERIFY_THROWS_EXCEPTION(InvalidDateError, w.date->CheckOnExit());
    QVERIFY(w.date->lineEdit()->hasFocus());
    DrainEvents();
    QCOMPARE(reports.count(), 0);
}

void DateEditTest::checkOnExitPassesBlankAndValidText() {
    Window w;
    QVERIFY(w.Show());
    QVERIFY(w.FocusDate());
    for (const QString& text : {QString(), QString("11.11.1980")}) {
        w.date->setText(text);
        QVERIFY_THROWS_NO_EXCEPTION(w.date->CheckOnExit());
    }
    // The focus layer's way: check, then move the focus itself.
    w.other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.other->hasFocus());
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    DrainEvents();
    QCOMPARE(reports.count(), 0);
}

void DateEditTest::calendarWritesThePickedDate() {
    Window w;
    QVERIFY(w.Show());
    w.date->setText("31.02.1980");
    QVERIFY(w.FocusDate());
    QSignalSpy reports(w.date, &DateEdit::invalidDate);
    w.date->setText("11.11.1980");
    QTest::mouseClick(w.date->calendarButton(), Qt::LeftButton);
    QTRY_VERIFY(w.date->calendarPopup() && w.date->calendarPopup()->isVisible());
    QCalendarWidget* calendar = w.date->calendarPopup()->calendar();
    QCOMPARE(calendar->selectedDate(), QDate(1980, 11, 11));

    calendar->setSelectedDate(QDate(1990, 5, 17));
    QTRY_VERIFY(QApplication::focusWidget() && calendar->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!w.date->calendarPopup()->isVisible());
    QCOMPARE(w.date->text(), QString("17.05.1990"));
    QCOMPARE(w.date->Date(), Day(1990, 5, 17));
    QTRY_VERIFY(w.date->lineEdit()->hasFocus());
    DrainEvents();
    QCOMPARE(reports.count(), 0);
}

void DateEditTest::calendarOpensOnTodayForNoDateAndEscapeKeepsTheText() {
    const struct {
        QString text;
        QString kept;
    } cases[] = {{"", kBlank}, {"31.02.1980", "31.02.1980"}};
    for (const auto& c : cases) {
        Window w;
        QVERIFY(w.Show());
        w.date->setText(c.text);
        QVERIFY(w.FocusDate());
        QSignalSpy reports(w.date, &DateEdit::invalidDate);
        QTest::mouseClick(w.date->calendarButton(), Qt::LeftButton);
        QTRY_VERIFY(w.date->calendarPopup() && w.date->calendarPopup()->isVisible());
        QCOMPARE(w.date->calendarPopup()->calendar()->selectedDate(), QDate::currentDate());
        QTRY_VERIFY(QApplication::focusWidget() && w.date->calendarPopup()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!w.date->calendarPopup()->isVisible());
        QCOMPARE(w.date->text(), c.kept);
        QTRY_VERIFY(w.date->lineEdit()->hasFocus());
        DrainEvents();
        QCOMPARE(reports.count(), 0);  // the pop-up taking the keyboard is not leaving the field
    }
}

void DateEditTest::calendarButtonIs24PixelsWideWithTheTwoStateGlyph() {
    Window w;
    QVERIFY(w.Show());
    QToolButton* button = w.date->calendarButton();
    QCOMPARE(button->width(), 24);
    QVERIFY(button->geometry().right() < w.date->lineEdit()->width());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->icon().isNull());
    QImage enabled = button->icon().pixmap(16, 16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(enabled.size(), QSize(16, 16));
    QVERIFY(enabled != disabled);
    int seeThrough = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QRgb pixel = enabled.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 0 || (pixel & 0xffffff) != 0x808000, "olive left opaque");
            seeThrough += qAlpha(pixel) == 0 ? 1 : 0;
        }
    QVERIFY(seeThrough > 0);
}

void DateEditTest::altDownOpensTheCalendar() {
    Window w;
    QVERIFY(w.Show());
    w.date->setText("11.11.1980");
    QVERIFY(w.FocusDate());
    QTest::keyClick(w.date->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(w.date->calendarPopup() && w.date->calendarPopup()->isVisible());
    QCOMPARE(w.date->calendarPopup()->calendar()->selectedDate(), QDate(1980, 11, 11));
    QCOMPARE(w.date->text(), QString("11.11.1980"));
}

void DateEditTest::pasteKeysPasteADateOrItsDigits_data() {
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a date") << false << "11.11.1980" << "11.11.1980";
    QTest::newRow("digits fill the places") << false << "24121975" << "24.12.1975";
    QTest::newRow("digits among other marks") << false << "24/12/1975" << "24.12.1975";
    QTest::newRow("a date in the field's shape") << true << "1990-03-02" << "1990-03-02";
    QTest::newRow("a date in the usual shape, rewritten") << true << "02.03.1990" << "1990-03-02";
}

void DateEditTest::pasteKeysPasteADateOrItsDigits() {
    QFETCH(bool, iso);
    QFETCH(QString, copied);
    QFETCH(QString, shown);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pasteKeys[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier}, {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const auto& paste : pasteKeys) {
        Window w;
        if (iso) w.date->setDateFormat(kIso);
        QVERIFY(w.Show());
        QVERIFY(w.FocusDate());
        QApplication::clipboard()->setText(copied);
        QTest::keyClick(w.date->lineEdit(), Qt::Key_Home);
        QTest::keyClick(w.date->lineEdit(), Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(w.date->lineEdit(), paste.key, paste.modifiers);
        QVERIFY2(w.date->text() == shown, qPrintable(QString("%1 gave '%2'").arg(paste.name, w.date->text())));
    }
}

void DateEditTest::clickOutsideTheOpenCalendarOnlyClosesIt() {
    Window w;
    auto* button = new QPushButton("Press", &w.top);
    w.top.resize(700, 300);
    button->setGeometry(560, 10, 115, 28);
    QVERIFY(w.Show());
    QVERIFY(w.FocusDate());
    QSignalSpy pressed(button, &QPushButton::clicked);
    QTest::mouseClick(w.date->calendarButton(), Qt::LeftButton);
    QTRY_VERIFY(w.date->calendarPopup() && w.date->calendarPopup()->isVisible());
    // Over the button, outside the pop-up (which opens just under the field).
    QVERIFY(!w.date->calendarPopup()->geometry().contains(button->mapToGlobal(button->rect().center())) ||
            !"the pop-up covers the button");
    // The open pop-up holds the pointer: the click comes to it, outside its frame.
    CalendarPopup* popup = w.date->calendarPopup();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    QTRY_VERIFY(!popup->isVisible());
    DrainEvents();
    QCOMPARE(pressed.count(), 0);
    QTRY_VERIFY(w.date->lineEdit()->hasFocus());
}

}  // namespace kolt

QTEST_MAIN(kolt::DateEditTest)
#include "DateEditTest.moc"
