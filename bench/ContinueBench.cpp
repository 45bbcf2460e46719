// From a Continue (Enter key, or a click on bbContinue) to the end of the
// paint that shows the next pair in MemoA and MemoB, over many transitions
// through all three topics; and from the moment the flow reads the clock for
// ShowTimes to that same paint end. The baseline is a bare window with two
// memos of the same size and font that swaps their texts on the same events.
//
// Events are synthesised at the window-system level (QTest on the QWindow),
// so they take the path a real key press or click takes.
//
// With --results DIR the results journal writes to DIR as the program's
// would: the rows are then measured twice, back to back (the next Continue
// may wait for the previous row's sync), and paced (the previous row's sync
// over before Continue, as at any human pace).
//
// With --send URL --token-file FILE as well, a second journal (in DIR-send)
// sends to that kolt-server as the program's would, measured paced (the
// previous row synced and acknowledged before Continue) and back to back with
// the sending (only the row synced), against the paced rows without sending.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "DateTime.h"
#include "Dispatcher.h"
#include "ImageControl.h"
#include "NullDesktop.h"
#include "ProgramLook.h"
#include "ProgramVersion.h"
#include "Resource.h"
#include "ResultTable.h"
#include "ResultsJournal.h"
#include "SendingStartup.h"
#include "ResultsStartup.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace {

using namespace kolt::bench;

double SteadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The local time of day as a fraction of a day, to the nanosecond.
double PreciseTimeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::tm local = kolt::DateTime::ToLocal(now.tv_sec);
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec * 1e-9;
    return seconds / 86400.0;
}

// Watches for the frame in which every armed widget was painted. It runs the
// window-system events that repaint a window (expose, update request) itself,
// so it knows when that paint, flush included, is over.
class FrameWatch : public QObject {
public:
    void Arm(std::vector<QWidget*> widgets) {
        targets_ = std::move(widgets);
        painted_.clear();
        done_ = false;
        armed_ = true;
    }
    bool Done() const { return done_; }
    // With tracing on, every paint while armed is listed on stderr with its
    // widget, area and duration, and each frame's dispatch with its time.
    void SetTrace(bool trace) { trace_ = trace; }
    double EndSteady() const { return endSteady_; }
    double EndTimeOfDay() const { return endTimeOfDay_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (armed_)
                for (QWidget* target : targets_)
                    if (receiver == target) painted_.insert(target);
            if (armed_ && trace_) {
                auto* widget = static_cast<QWidget*>(receiver);
                QRect area = static_cast<QPaintEvent*>(event)->rect();
                double start = SteadySeconds();
                dispatching_ = true;  // not a frame of its own
                static_cast<QObject*>(widget)->event(event);
                dispatching_ = false;
                std::cerr << "  paint " << widget->metaObject()->className() << ' '
                          << qPrintable(widget->objectName().isEmpty() && widget->parentWidget()
                                            ? widget->parentWidget()->objectName() + "/child"
                                            : widget->objectName())
                          << ' ' << area.width() << 'x' << area.height() << ' '
                          << (SteadySeconds() - start) * 1e6 << " us\n";
                return true;
            }
            return false;
        }
        if ((event->type() != QEvent::UpdateRequest && event->type() != QEvent::Expose) || dispatching_) return false;
        double start = SteadySeconds();
        dispatching_ = true;
        receiver->event(event);
        dispatching_ = false;
        if (armed_ && trace_)
            std::cerr << " frame " << (event->type() == QEvent::Expose ? "expose" : "update") << ' '
                      << (SteadySeconds() - start) * 1e6 << " us\n";
        if (armed_ && painted_.size() == targets_.size()) {
            endSteady_ = SteadySeconds();
            endTimeOfDay_ = PreciseTimeOfDay();
            armed_ = false;
            done_ = true;
        }
        return true;
    }

private:
    std::vector<QWidget*> targets_;
    std::set<QWidget*> painted_;
    bool armed_ = false;
    bool done_ = false;
    bool trace_ = false;
    bool dispatching_ = false;
    double endSteady_ = 0;
    double endTimeOfDay_ = 0;
};

bool WaitFor(const std::function<bool()>& condition, double seconds = 5.0) {
    double deadline = SteadySeconds() + seconds;
    while (!condition()) {
        if (SteadySeconds() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Lets everything queued run, e.g. the paint after a tick.
void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QPoint CentreIn(QWidget* widget, QWidget* window) { return widget->mapTo(window, widget->rect().center()); }

void Click(QWidget* widget, QWidget* window) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, CentreIn(widget, window));
}

// A click as a hand makes it: the press, whose repaint (the button going
// down, the focus coming to it) is over long before the finger lifts, then
// the release that makes it a click. The transition is timed from the release.
void Press(QWidget* widget, QWidget* window) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, CentreIn(widget, window));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Release(QWidget* widget, QWidget* window) {
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, CentreIn(widget, window));
}

void PressEnter(QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Return); }

QString Definition(int topic, int pair, int side) {
    auto [a, b] = kolt::Resource::Pair(topic, pair);
    std::string_view text = side == 1 ? a : b;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* Viewport(QTextEdit* memo) { return memo->viewport(); }

// The baseline: two memos like the pair memos, a button like bbContinue,
// and nothing else; Enter or the button puts the next pair's texts in.
class BareMemoPair : public QWidget {
public:
    explicit BareMemoPair(const QFont& memoFont) {
        setObjectName("BareMemoPair");
        for (int side = 0; side < 2; ++side) {
            auto* memo = new QTextEdit(this);
            memo->setAcceptRichText(false);
            memo->setReadOnly(true);
            memo->setFocusPolicy(Qt::NoFocus);
            memo->setLineWrapMode(QTextEdit::WidgetWidth);
            memo->setWordWrapMode(QTextOption::WordWrap);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setFont(memoFont);
            memo->setGeometry(side == 0 ? 28 : 584, 498, 409, 114);
            memos[side] = memo;
        }
        button = new QPushButton("Enter", this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(394, 680, 222, 30);
        connect(button, &QPushButton::clicked, this, [this] { Next(); });
        setFocusPolicy(Qt::StrongFocus);
    }

    void Next() {
        int topic = position / kolt::Resource::kPairs + 1, pair = position % kolt::Resource::kPairs + 1;
        memos[0]->setPlainText(Definition(topic, pair, 1));
        memos[1]->setPlainText(Definition(topic, pair, 2));
        position = (position + 1) % (kolt::Resource::kTopics * kolt::Resource::kPairs);
    }

    QTextEdit* memos[2] = {nullptr, nullptr};
    QPushButton* button = nullptr;
    int position = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return) Next();
    }
};

struct Samples {
    std::vector<double> enter, click;
};

bool Fail(const std::string& message) {
    std::cerr << "continue benchmark: " << message << '\n';
    return false;
}

bool RunBaseline(FrameWatch& watch, const QFont& memoFont, int transitions, Samples& samples) {
    BareMemoPair bare(memoFont);
    bare.showMaximized();
    if (!QTest::qWaitForWindowExposed(&bare)) return Fail("the bare window was not exposed");
    bare.activateWindow();
    bare.setFocus();
    Settle();
    for (int i = 0; i < 2 * transitions; ++i) {
        bool byKey = i % 2 == 0;
        if (!byKey) Press(bare.button, &bare);
        watch.Arm({Viewport(bare.memos[0]), Viewport(bare.memos[1])});
        double start = SteadySeconds();
        if (byKey)
            PressEnter(&bare);
        else
            Release(bare.button, &bare);
        if (!WaitFor([&] { return watch.Done(); })) return Fail("the bare memos were not repainted");
        (byKey ? samples.enter : samples.click).push_back(watch.EndSteady() - start);
        Settle();
    }
    return true;
}

struct ProgramSamples : Samples {
    std::vector<double> showTimeExact, showTimeRecorded;
};

// paced: waits for the journal to have synced everything before each
// Continue; sending: and for the sender to have sent it.
bool RunProgram(FrameWatch& watch, kolt::TForm1& form1, kolt::TAboutBox& aboutBox, double& clockRead,
                int transitions, bool trace, kolt::ResultsJournal* paced, ProgramSamples& samples,
                kolt::upload::Sender* sending = nullptr) {
    auto* memoA = form1.findChild<QTextEdit*>("MemoA");
    auto* memoB = form1.findChild<QTextEdit*>("MemoB");
    auto* imageA = form1.findChild<kolt::ImageControl*>("ImageA");
    auto* imageB = form1.findChild<kolt::ImageControl*>("ImageB");
    auto* bbContinue = form1.findChild<QPushButton*>("bbContinue");
    auto* okButton = aboutBox.findChild<QPushButton*>("OKButton");
    auto* editUser = form1.findChild<QLineEdit*>("EditUser");
    auto* editPassword = form1.findChild<QLineEdit*>("EditPassword");
    if (!memoA || !memoB || !imageA || !imageB || !bbContinue || !okButton || !editUser || !editPassword)
        return Fail("a control is missing from the windows");

    form1.ShowMaximised();
    if (!QTest::qWaitForWindowExposed(&form1)) return Fail("the main window was not exposed");
    form1.activateWindow();
    Settle();

    // The operator's way in, then a registration the flow accepts.
    okButton->click();
    Settle();
    editUser->setText("17");
    editPassword->setText(QString::fromUtf8("Иванов И.И."));
    PressEnter(&form1);
    Settle();
    const auto& flow = form1.Flow();
    if (flow.ScreenState != kolt::StateQuestionnaire) return Fail("the registration was not accepted");
    // The try-out pair.
    Click(imageA, &form1);
    Settle();
    if (!bbContinue->isEnabled()) return Fail("a tick on the try-out did not enable Continue");

    int shown = 0;  // pairs shown since the examination (re)started
    for (int i = 0; i < 2 * transitions; ++i) {
        bool byKey = i % 2 == 0;
        if (i > 0) {
            // A tick first; its repaint is not part of the transition.
            QWidget* box = (i / 2) % 2 == 0 ? imageA : imageB;
            Click(box, &form1);
            Settle();
            if (!bbContinue->isEnabled()) return Fail("a tick did not enable Continue");
        }
        int topic = shown / kolt::Resource::kPairs + 1, pair = shown % kolt::Resource::kPairs + 1;
        if (!byKey) Press(bbContinue, &form1);
        if (paced && !paced->WaitIdle(10)) return Fail("the results journal did not sync in 10 s");
        if (sending && !sending->WaitIdle(10)) return Fail("the sender did not send in 10 s");
        watch.Arm({Viewport(memoA), Viewport(memoB)});
        double start = SteadySeconds();
        if (byKey)
            PressEnter(&form1);
        else
            Release(bbContinue, &form1);
        double handled = SteadySeconds();
        if (!WaitFor([&] { return watch.Done(); }))
            return Fail("pair " + std::to_string(pair) + " of topic " + std::to_string(topic) + " was not painted");
        double end = watch.EndSteady();
        if (trace)
            std::cerr << (byKey ? "Enter" : "click") << " -> pair " << pair << " of topic " << topic << ": handled "
                      << (handled - start) * 1e6 << " us, painted " << (end - start) * 1e6 << " us\n";
        if (flow.Record.TopicNo != topic || flow.Record.ItemNo != pair ||
            memoA->toPlainText() != Definition(topic, pair, 1) || memoB->toPlainText() != Definition(topic, pair, 2))
            return Fail("expected pair " + std::to_string(pair) + " of topic " + std::to_string(topic) +
                        " on screen after transition " + std::to_string(i));
        (byKey ? samples.enter : samples.click).push_back(end - start);
        samples.showTimeExact.push_back(end - clockRead);
        double recorded = watch.EndTimeOfDay() - flow.Record.ShowTime(topic, pair);
        if (recorded < -0.5) recorded += 1.0;  // past midnight
        samples.showTimeRecorded.push_back(recorded * 86400.0);
        Settle();

        if (++shown == kolt::Resource::kTopics * kolt::Resource::kPairs) {
            // Pair 36 of topic 3 is on screen: the About box's OK starts the
            // examination again, and the next Continue shows pair 1 of topic 1.
            okButton->click();
            Settle();
            if (flow.Record.ItemNo != 0 || flow.Record.TopicNo != 1) return Fail("the examination did not restart");
            shown = 0;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool rowsOnly = TakeRowsFlag(argc, argv);
    bool quick = TakeFlag(argc, argv, "--quick");
    // Per kind of event; both kinds together walk the topics many times over.
    int transitions = std::atoi(Option(argc, argv, "--transitions", quick ? "6" : "1080").c_str());
    bool trace = TakeFlag(argc, argv, "--trace");
    const std::string resultsFolder = Option(argc, argv, "--results", "");
    const std::string sendUrl = Option(argc, argv, "--send", "");
    const std::string tokenFile = Option(argc, argv, "--token-file", "");

    QApplication application(argc, argv);
    kolt::ProgramLook::Apply();
    QApplication::setQuitOnLastWindowClosed(false);
    FrameWatch watch;
    application.installEventFilter(&watch);

    // As the program starts, with the null desktop, and a clock that notes
    // when the flow reads it.
    kolt::NullDesktop desktop;
    const kolt::Dispatcher dispatcher(kolt::ProgramVersion::kApplicationTitle);
    kolt::TForm1 form1(desktop, dispatcher);
    kolt::TAboutBox aboutBox(dispatcher, [&form1] { form1.Flow().OKButtonClick(); });
    form1.AttachAboutBox(&aboutBox);
    double clockRead = 0;
    form1.SetClock({&kolt::DateTime::Today, [&clockRead] {
                        clockRead = SteadySeconds();
                        return kolt::DateTime::TimeOfDay();
                    }});

    std::unique_ptr<kolt::ResultsJournal> journal;
    if (!resultsFolder.empty()) {
        const kolt::IoResult checked = kolt::ResultsStartup::CheckFolder(resultsFolder);
        if (!checked.ok()) {
            Fail(kolt::ResultsStartup::FolderMessage(resultsFolder, checked));
            return 1;
        }
        kolt::JournalHooks hooks;
        hooks.reportLater = [](const std::string& message) { std::cerr << "results: " << message << '\n'; };
        hooks.reportNow = hooks.reportLater;
        journal = std::make_unique<kolt::ResultsJournal>(resultsFolder, hooks);
        form1.Flow().SetObserver(journal.get());
    }

    Samples bare;
    ProgramSamples kolt, paced;
    auto* memoA = form1.findChild<QTextEdit*>("MemoA");
    if (!memoA) {
        Fail("MemoA is missing");
        return 1;
    }
    if (!RunBaseline(watch, memoA->font(), transitions, bare)) return 1;
    watch.SetTrace(trace);
    if (!RunProgram(watch, form1, aboutBox, clockRead, transitions, trace, nullptr, kolt)) return 1;
    if (journal && !RunProgram(watch, form1, aboutBox, clockRead, transitions, trace, journal.get(), paced)) return 1;

    // The same, sending: a journal of its own told to a sender as in the program.
    ProgramSamples sendingPaced, sendingBackToBack;
    std::unique_ptr<kolt::upload::Sender> sender;
    std::unique_ptr<kolt::ResultsJournal> sendingJournal;
    if (journal && !sendUrl.empty()) {
        kolt::ResultsStartup::Options options;
        options.resultsFolder = resultsFolder + "-send";
        options.sendUrl = sendUrl;
        options.tokenFile = tokenFile;
        if (const std::string error = kolt::upload::SendingStartup::Check(options); !error.empty()) {
            Fail(error);
            return 1;
        }
        kolt::JournalHooks hooks;
        hooks.reportLater = [](const std::string& message) { std::cerr << "results: " << message << '\n'; };
        hooks.reportNow = hooks.reportLater;
        sender = kolt::upload::SendingStartup::Start(options, hooks, hooks.reportLater);
        sendingJournal = std::make_unique<kolt::ResultsJournal>(*options.resultsFolder, hooks);
        form1.Flow().SetObserver(sendingJournal.get());
        if (!RunProgram(watch, form1, aboutBox, clockRead, transitions, trace, sendingJournal.get(), sendingPaced,
                        sender.get()))
            return 1;
        if (!RunProgram(watch, form1, aboutBox, clockRead, transitions, trace, sendingJournal.get(),
                        sendingBackToBack))
            return 1;
        if (!sender->WaitIdle(30)) {
            Fail("the sender did not send everything in 30 s: " + sender->Now().lastError);
            return 1;
        }
    }

    auto row = [](const std::string& name, const std::vector<double>& samples, const std::string& baselineName,
                  const std::vector<double>* baseline) {
        Summary summary = Summarise(samples);
        ResultRow result{name + " (" + std::to_string(samples.size()) + ")", Quantity::Seconds, summary.median,
                         summary.p99, summary.max, "", std::nullopt, "p99 <= 2 ms", summary.p99 <= 2e-3};
        if (baseline) {
            result.baselineName = baselineName;
            result.baseline = Summarise(*baseline).median;
        }
        return result;
    };
    const std::string on = journal ? " [results on]" : "";
    std::vector<ResultRow> rows = {
        row("continue: Enter -> pair painted" + on, kolt.enter, "bare memos", &bare.enter),
        row("continue: click -> pair painted" + on, kolt.click, "bare memos", &bare.click),
        row("continue: ShowTimes read -> painted" + on, kolt.showTimeExact, "", nullptr),
        row("continue: ShowTimes recorded -> painted" + on, kolt.showTimeRecorded, "", nullptr),
    };
    rows[3].target = "(1 ms steps)";
    rows[3].met.reset();
    if (journal) {
        rows.push_back(row("continue: Enter -> pair painted [results on, paced]", paced.enter, "bare memos",
                           &bare.enter));
        rows.push_back(row("continue: click -> pair painted [results on, paced]", paced.click, "bare memos",
                           &bare.click));
    }
    if (sender) {
        const auto sendingRow = [&](const std::string& name, const std::vector<double>& samples,
                                    const std::vector<double>& baseline) {
            ResultRow result = row(name, samples, "results on, paced, not sending", &baseline);
            result.target = "<= 1.1 x";
            result.met = Summarise(samples).median <= 1.1 * Summarise(baseline).median;
            return result;
        };
        rows.push_back(sendingRow("continue: Enter -> pair painted [sending, paced]", sendingPaced.enter, paced.enter));
        rows.push_back(sendingRow("continue: click -> pair painted [sending, paced]", sendingPaced.click, paced.click));
        rows.push_back(sendingRow("continue: Enter -> pair painted [sending, back to back]", sendingBackToBack.enter,
                                  paced.enter));
        rows.push_back(sendingRow("continue: click -> pair painted [sending, back to back]", sendingBackToBack.click,
                                  paced.click));
    }
    if (!rowsOnly) PrintHeader(std::cout);
    for (const auto& result : rows) PrintRow(std::cout, result);
    return 0;
}
