// One whole examination on screen, driven only by mouse clicks and key
// presses, from the blank start to the thank-you page.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "DateEdit.h"
#include "FlowObserver.h"
#include "ImageControl.h"
#include "RadioGroup.h"
#include "Resource.h"
#include "ScreensRig.h"
#include "StatusBar.h"
#include "SystemMenu.h"
#include "Utf8.h"

using namespace kolt;
using kolt::test::ScreensRig;

class ExaminationTest : public QObject {
    Q_OBJECT
private slots:
    void wholeExaminationByMouseAndKeys();
    void acceptedRegistrationIsAllOfWhatTheFieldsHold();
};

namespace {

QString MemoText(const ScreensRig& rig, const char* name) { return rig.Get<QTextEdit>(name)->toPlainText(); }

QString StatusText(const ScreensRig& rig) { return rig.Get<StatusBar>("sbShotInstr")->PanelText(0); }

bool InFront(const ScreensRig& rig, const char* panel) {
    // The later sibling is drawn over the earlier one.
    const QObjectList& children = rig.form->children();
    int test = children.indexOf(rig.Get("paTest")), password = children.indexOf(rig.Get("PaPassword"));
    return QString(panel) == "PaPassword" ? password > test : test > password;
}

// Which side the subject takes in pair n of a topic, and how.
bool ChoosesA(int topic, int pair) { return (pair * 7 + topic) % 3 != 0; }
bool ClicksContinue(int topic, int pair) { return (pair + topic) % 2 == 0; }

// Keeps the registrations the flow accepts.
class RegistrationTaker : public FlowObserver {
public:
    void RegistrationAccepted(const AcceptedRegistration& registration) noexcept override {
        taken.push_back(registration);
    }
    void PairShown(int32_t, int32_t, double) noexcept override {}
    void PairLeft(int32_t, int32_t, int32_t, int32_t) noexcept override {}
    void Finished(double) noexcept override {}
    void WindowClosing() noexcept override {}
    std::vector<AcceptedRegistration> taken;
};

}  // namespace

void ExaminationTest::acceptedRegistrationIsAllOfWhatTheFieldsHold() {
    ScreensRig rig;
    RegistrationTaker taker;
    rig.form->Flow().SetObserver(&taker);
    rig.Register("B-5", "Сидорова А.А.");
    // The second sex and education, and another birth date, by mouse and keys.
    QTest::mouseClick(rig.Get<RadioGroup>("rgSex")->Item(1), Qt::LeftButton);
    QTest::mouseClick(rig.Get<RadioGroup>("rgEducation")->Item(1), Qt::LeftButton);
    QLineEdit* date = rig.Get<DateEdit>("DateEdit")->lineEdit();
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Home);
    ScreensRig::Type(date, "03041975");
    QTest::mouseClick(rig.Get("BtnEnter"), Qt::LeftButton);

    QCOMPARE(rig.form->Flow().ScreenState, StateQuestionnaire);
    QCOMPARE(taker.taken.size(), size_t{1});
    const AcceptedRegistration& taken = taker.taken.front();
    QCOMPARE(QString::fromStdString(taken.code), QString("B-5"));
    QCOMPARE(QString::fromStdString(taken.surname), QString("Сидорова А.А."));
    QCOMPARE(QString::fromStdString(taken.sex), QString("Женский"));
    QCOMPARE(QString::fromStdString(taken.education), QString("Среднее"));
    QCOMPARE(QString::fromStdString(taken.birthDateText), QString("03.04.1975"));
    QCOMPARE(taken.birthDay, 27487.0);  // 3 April 1975
    rig.form->Flow().SetObserver(nullptr);
}

void ExaminationTest::wholeExaminationByMouseAndKeys() {
    ScreensRig rig;
    QSignalSpy closed(rig.form.get(), &TForm1::closed);

    // Blank start: the registration panel in front, all of it hidden.
    QCOMPARE(rig.form->Flow().ScreenState, StateStart);
    QVERIFY(InFront(rig, "PaPassword"));
    for (const char* name : {"gbForm", "GroupBoxUser", "GroupBoxPasswrd", "BtnEnter", "BtnExit"})
        QVERIFY2(!rig.Get(name)->isVisible(), name);
    QCOMPARE(rig.desktop.calls.front(), std::string("Sound ID_start"));

    // The operator: Alt+Space, "О программе", then OK in the About box.
    rig.Key(Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = rig.form->SystemMenuStandIn()->Menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* aboutItem = rig.form->SystemMenuStandIn()->ItemFor(AboutCommandId);
    QVERIFY(aboutItem);
    QCOMPARE(aboutItem->text(), QString("О программе"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(aboutItem).center());
    QTRY_VERIFY(rig.about->isVisible());
    QVERIFY(rig.form->isMaximized());
    QTest::mouseClick(rig.Get("OKButton"), Qt::LeftButton);

    QVERIFY(!rig.about->isVisible());
    QCOMPARE(rig.form->Flow().ScreenState, StateRegistration);
    for (const char* name : {"gbForm", "GroupBoxUser", "GroupBoxPasswrd", "BtnEnter", "BtnExit"})
        QVERIFY2(rig.Get(name)->isVisible(), name);
    QCOMPARE(rig.Get<QGroupBox>("GroupBoxUser")->title(), QString("Введите код обследуемого"));
    QCOMPARE(rig.Get<QGroupBox>("GroupBoxPasswrd")->title(), QString("Введите Фамилию И.О. обследуемого"));
    QTRY_COMPARE(rig.Focused(), rig.Get("EditUser"));
    QCOMPARE(rig.desktop.Count("Layout Russian"), 1);

    // Only a code: refused, the focus goes to the surname.
    ScreensRig::Type(rig.Focused(), "A-17");
    rig.Key(Qt::Key_Return);
    QCOMPARE(rig.form->Flow().ScreenState, StateRegistration);
    QTRY_COMPARE(rig.Focused(), rig.Get("EditPassword"));

    // With the surname, and the birth date 11.11.1980 already there: accepted.
    ScreensRig::Type(rig.Focused(), "Петров П.П.");
    rig.Key(Qt::Key_Enter);
    QCOMPARE(rig.form->Flow().ScreenState, StateQuestionnaire);
    QVERIFY(InFront(rig, "paTest"));
    QCOMPARE(rig.Focused(), rig.Get("gbAnswer"));
    QCOMPARE(rig.Get<QLabel>("laTema")->text(), QString("  Деньги - это:"));
    QCOMPARE(rig.desktop.moves.back(), std::make_pair(510, 660));

    // The instruction page and its try-out pair: nothing recorded.
    auto* next = rig.Get<QPushButton>("bbContinue");
    const QString firstHint = StatusText(rig);
    QCOMPARE(MemoText(rig, "MemoA"), QString("Определение А"));
    QCOMPARE(MemoText(rig, "MemoB"), QString("Определение Б"));
    QVERIFY(!next->isEnabled());
    rig.Key(Qt::Key_Return);
    QCOMPARE(rig.form->Record().ItemNo, 0);
    rig.Click("ImageB");
    QVERIFY(next->isEnabled());
    QCOMPARE(rig.form->Flow().ImageBTag, 1);
    QCOMPARE(StatusText(rig), firstHint);
    rig.Key(Qt::Key_Return);

    const char* labels[] = {"  Деньги - это:", "Коллектив - это:", "   Труд - это:"};
    for (int topic = 1; topic <= 3; ++topic) {
        for (int pair = 1; pair <= 36; ++pair) {
            const auto [sideA, sideB] = Resource::Pair(topic, pair);
            QCOMPARE(MemoText(rig, "MemoA"), ToQString(sideA));
            QCOMPARE(MemoText(rig, "MemoB"), ToQString(sideB));
            QCOMPARE(rig.Get<QLabel>("laTema")->text(), QString(labels[topic - 1]));
            QVERIFY(!next->isEnabled());
            QCOMPARE(rig.Get<ImageControl>("ImageA")->Picture().isNull(), false);
            QCOMPARE(StatusText(rig), QString("Для выбора утверждения поставьте \"мышью\" галочку в соответствующем квадрате."));

            // Enter before a tick does nothing.
            rig.Key(Qt::Key_Return);
            QCOMPARE(rig.form->Record().ItemNo, pair);

            const bool a = ChoosesA(topic, pair);
            rig.Click(a ? "ImageA" : "ImageB");
            QCOMPARE(StatusText(rig), a ? QString("Для перехода к следующему утверждению нажмите \"мышью\" кнопку "
                                                  "Продолжение (клавиша Enter).")
                                        : QString("Для перехода к следующему утверждению нажмите \"мышью\" кнопку "
                                                  "Продолжение."));
            if (ClicksContinue(topic, pair))
                QTest::mouseClick(next, Qt::LeftButton);
            else
                rig.Key(Qt::Key_Return);
        }
    }

    // The thank-you page.
    QCOMPARE(rig.form->Flow().ScreenState, StateFinished);
    for (const char* name : {"gbAnswer", "bbContinue", "sbShotInstr"}) QVERIFY2(!rig.Get(name)->isVisible(), name);
    auto* memo = rig.Get<QTextEdit>("mInstruction");
    QCOMPARE(memo->toPlainText(), QString("\n\nОтветы на вопросы закончены.\nСпасибо за работу."));
    QVERIFY(memo->font().bold());
    QCOMPARE(memo->font().pixelSize(), 32);
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(rig.desktop.Count("Sound ID_Finish"), 1);
    QCOMPARE(rig.desktop.moves.back(), std::make_pair(0, 0));

    // The record: every side as chosen, every pair timed in order, then the finish.
    const ResponseRecord& record = rig.form->Record();
    for (int topic = 1; topic <= 3; ++topic)
        for (int pair = 1; pair <= 36; ++pair) {
            const bool a = ChoosesA(topic, pair);
            QCOMPARE(record.Answer(topic, pair, 1), a ? 1 : 0);
            QCOMPARE(record.Answer(topic, pair, 2), a ? 0 : 1);
            const int index = (topic - 1) * 36 + pair - 1;
            QCOMPARE(record.ShowTime(topic, pair), (600.0 + index) / 1440.0);
        }
    QCOMPARE(record.FinishTime(), (600.0 + 108) / 1440.0);

    // Keys do nothing now; closing gives the taskbar back and ends the program.
    rig.Key(Qt::Key_Return);
    rig.Key(Qt::Key_Escape);
    QCOMPARE(rig.form->Flow().ScreenState, StateFinished);
    QCOMPARE(closed.count(), 0);
    rig.form->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(rig.desktop.calls.back(), std::string("ShowTaskbar"));
    QVERIFY(rig.errors->texts.isEmpty());
}

QTEST_MAIN(ExaminationTest)
#include "ExaminationTest.moc"
