#include "GuiMonkey.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "CalendarPopup.h"
#include "DateEdit.h"
#include "EmbeddedResource.h"
#include "FlowView.h"
#include "ImageControl.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace kolt::test {

namespace {

constexpr long kGrossMs = 5000;        // an event slower than this fails the run
constexpr auto kHang = std::chrono::seconds(60);  // and one this slow ends the process
constexpr size_t kTrail = 30;

// Posted work (the date field's deferred check among it) gets its turn.
void Drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Ends the process when one event never returns: a hang must not pass for
// a slow test, and the seed must reach the log.
class Watchdog {
public:
    explicit Watchdog(uint64_t seed) : seed_(seed), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Pet(long step) { step_ = step; beats_++; }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        long last = -1;
        while (!wake_.wait_for(lock, kHang, [this] { return stop_; })) {
            if (beats_ == last) {
                std::fprintf(stderr, "GUI monkey hung at event %ld, seed %llu\n", step_.load(),
                             static_cast<unsigned long long>(seed_));
                std::abort();
            }
            last = beats_;
        }
    }
    uint64_t seed_;
    std::atomic<long> step_{0}, beats_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double weight;
    const char* name;
};

const std::vector<Key> kKeys = {
    {Qt::Key_Return, Qt::NoModifier, 12, "Enter"},     {Qt::Key_Enter, Qt::KeypadModifier, 2, "KeypadEnter"},
    {Qt::Key_Escape, Qt::NoModifier, 3, "Escape"},     {Qt::Key_Tab, Qt::NoModifier, 5, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, 2, "Backtab"}, {Qt::Key_Space, Qt::NoModifier, 2, "Space"},
    {Qt::Key_Space, Qt::AltModifier, 3, "Alt+Space"},  {Qt::Key_Down, Qt::NoModifier, 1, "Down"},
    {Qt::Key_Up, Qt::NoModifier, 1, "Up"},             {Qt::Key_Left, Qt::NoModifier, 1, "Left"},
    {Qt::Key_Backspace, Qt::NoModifier, 1, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, 1, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, 0.5, "Home"},       {Qt::Key_F1, Qt::NoModifier, 0.5, "F1"},
    {Qt::Key_A, Qt::ControlModifier, 0.5, "Ctrl+A"},   {Qt::Key_V, Qt::ControlModifier, 0.5, "Ctrl+V"},
    {Qt::Key_Return, Qt::ShiftModifier, 0.5, "Shift+Enter"}, {Qt::Key_Return, Qt::ControlModifier, 0.5, "Ctrl+Enter"},
    {Qt::Key_F4, Qt::AltModifier, 0.1, "Alt+F4"},
};

// What a subject might type: codes, names, dates, and things that do not belong.
const std::vector<QString> kTexts = {
    "017", "A-17", QString::fromUtf8("Иванов И.И."), " ", "1", "11111980", "3102", "29022000", "0000",
    QString::fromUtf8("ёЁщ"), QString::fromUtf8("😀"), QString::fromUtf8("漢字"), QString::fromUtf8("שלום"),
    QString(QChar(0x7f)), QString::fromUtf8("x\ty"),
};

// Controls a subject or the operator would click, and how often.
const std::vector<std::pair<const char*, double>> kControls = {
    {"EditUser", 6},  {"EditPassword", 6}, {"BtnEnter", 5},   {"BtnExit", 0.3}, {"ImageA", 10},   {"ImageB", 10},
    {"bbContinue", 10}, {"MemoA", 0.5},    {"MemoB", 0.5},    {"mInstruction", 0.5}, {"gbAnswer", 0.3},
    {"laTema", 0.2},  {"sbShotInstr", 0.2}, {"gbForm", 0.2},  {"gbInstr", 0.2},
};

QImage Drawn(const ImageControl& like, const char* bitmap) {
    ImageControl probe;
    probe.resize(like.size());
    probe.SetStretch(like.IsStretched());
    probe.SetTransparent(like.IsTransparent());
    probe.SetPicture(QImage(EmbeddedResource::Path(bitmap)));
    return probe.Picture().toImage();
}

std::string Name(const QWidget* w) {
    QString name = w->objectName();
    for (const QWidget* p = w; name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) name = p->objectName() + "/" + w->metaObject()->className();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
}

}  // namespace

GuiMonkey::GuiMonkey(uint64_t seed) : seed_(seed), random_(seed) {}
GuiMonkey::~GuiMonkey() = default;

bool GuiMonkey::StartProgram(std::string* failure) {
    program_.reset();
    program_ = std::make_unique<ProgramUnderTest>();
    if (!program_->Start()) {
        *failure = "the main window never got on screen";
        return false;
    }
    operatorWindow_ = &program_->Form();
    invariants_.Restart();
    ++stats_.runs;
    if (checked_.isNull()) {
        const auto* image = program_->Child<ImageControl>("ImageA");
        checked_ = Drawn(*image, "CHECKBOX");
        unchecked_ = Drawn(*image, "UNCHECKBOX");
    }
    return true;
}

bool GuiMonkey::OnTop(QWidget* widget) const {
    // What a click at the control's middle would really hit.
    QWidget* window = widget->window();
    QWidget* hit = window->childAt(widget->mapTo(window, widget->rect().center()));
    return hit == widget || widget->isAncestorOf(hit);
}

std::vector<std::pair<QWidget*, double>> GuiMonkey::ClickableControls() const {
    std::vector<std::pair<QWidget*, double>> found;
    auto consider = [&found, this](QWidget* w, double weight) {
        if (w && w->isVisible() && w->isEnabled() && OnTop(w)) found.emplace_back(w, weight);
    };
    TForm1& form = program_->Form();
    for (auto [name, weight] : kControls) consider(form.findChild<QWidget*>(name), weight);
    if (auto* date = form.findChild<DateEdit*>("DateEdit")) {
        consider(date->lineEdit(), 5.0);
        consider(date->calendarButton(), 1.0);
    }
    for (auto* radio : form.findChildren<QRadioButton*>()) consider(radio, 1.0);
    if (auto* ok = program_->About().findChild<QPushButton*>("OKButton")) consider(ok, 8.0);
    return found;
}

void GuiMonkey::Click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    // The window manager activates the window clicked into.
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 1000);
    }
    operatorWindow_ = window;
    choice_ = button == Qt::LeftButton && (widget->objectName() == "ImageA" || widget->objectName() == "ImageB");
    QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

QWidget* GuiMonkey::KeyTarget() const {
    QWidget* window = operatorWindow_ && operatorWindow_->isVisible() ? operatorWindow_.data() : &program_->Form();
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

void GuiMonkey::Type(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        Qt::Key key = Qt::Key_unknown;
        if (c < 128 && std::isalnum(static_cast<int>(c))) key = static_cast<Qt::Key>(QChar(c).toUpper().unicode());
        if (c == ' ') key = Qt::Key_Space;
        if (c == '\t') key = Qt::Key_Tab;
        QTest::sendKeyEvent(QTest::Click, KeyTarget(), key, one, Qt::NoModifier);
        if (program_->closed) return;
    }
}

std::string GuiMonkey::ClickSomething() {
    const auto controls = ClickableControls();
    if (controls.empty() || Chance(0.05)) {
        // Anywhere in a window: panels, frames, labels, the status bar.
        QWidget* window = program_->About().isVisible() && Chance(0.3) ? static_cast<QWidget*>(&program_->About())
                                                                        : &program_->Form();
        const QRect area = window->rect();
        const QPoint p(std::uniform_int_distribution<int>(0, area.width() - 1)(random_),
                       std::uniform_int_distribution<int>(0, area.height() - 1)(random_));
        QWidget* hit = window->childAt(p);
        if (!hit) hit = window;
        Click(hit, Qt::LeftButton, hit->mapFrom(window, p));
        return "ClickAt " + Name(hit);
    }
    std::vector<double> weights;
    for (const auto& c : controls) weights.push_back(c.second);
    QWidget* target = controls[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)].first;
    const std::string name = Name(target);
    Click(target, Qt::LeftButton);
    return "Click " + name;
}

std::string GuiMonkey::PressKeys() {
    if (Chance(program_->Form().Flow().ScreenState == StateRegistration ? 0.5 : 0.15)) {
        const QString& text = Any(kTexts);
        Type(text);
        return "Type " + text.toStdString();
    }
    // Leaving and restarting are rare while someone is registering or
    // answering, and the operator's keys common on the blank and the finish page.
    const int32_t state = program_->Form().Flow().ScreenState;
    const bool idle = state == StateStart || state == StateFinished;
    std::vector<double> weights;
    for (const Key& k : kKeys) {
        double w = k.weight;
        if (k.key == Qt::Key_Escape) w = state <= StateRegistration ? 0.3 : 3;
        if (k.key == Qt::Key_Space && k.modifiers == Qt::AltModifier) w = idle ? 15 : 0.3;
        if (k.key == Qt::Key_F4 && state == StateFinished) w = 2;
        weights.push_back(w);
    }
    const Key& k = kKeys[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
    QTest::keyClick(KeyTarget(), k.key, k.modifiers);
    return std::string("Key ") + k.name;
}

std::string GuiMonkey::HoldKey() {
    // X's auto-repeat: presses flagged as repeats, one release at the end.
    static const std::vector<std::pair<Qt::Key, QString>> held = {
        {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}, {Qt::Key_Space, " "}, {Qt::Key_A, "a"},
        {Qt::Key_1, "1"},       {Qt::Key_Down, ""},  {Qt::Key_Escape, "\x1b"}};
    const bool registering = program_->Form().Flow().ScreenState <= StateRegistration;
    auto [key, text] = Chance(0.5) ? held[0] : Any(held);
    if (key == Qt::Key_Escape && registering) std::tie(key, text) = held[0];
    const int count = std::uniform_int_distribution<int>(3, 30)(random_);
    QPointer<QWidget> target;
    for (int i = 0; i < count && !program_->closed; ++i) {
        target = KeyTarget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, i > 0);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(target, &press);
        QCoreApplication::processEvents();
    }
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, false);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::instance()->notify(target, &release);
    }
    return "Hold " + QKeySequence(key).toString().toStdString() + " x" + std::to_string(count);
}

std::string GuiMonkey::OnPopup(QWidget* popup) {
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        if (Chance(0.15)) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return "Menu Escape";
        }
        std::vector<QAction*> items;
        QAction* about = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
            items.push_back(a);
            if (a->text() == QString::fromUtf8("О программе")) about = a;
        }
        if (items.empty() || Chance(0.05)) {
            popup->close();  // a click outside it
            return "Menu away";
        }
        QAction* item = about && Chance(0.6) ? about : Any(items);
        const std::string text = item->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        return "Menu " + text;
    }
    if (auto* calendar = qobject_cast<CalendarPopup*>(popup)) {
        QWidget* grid = calendar->calendar()->focusWidget() ? calendar->calendar()->focusWidget() : calendar->calendar();
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
            case 0: QTest::keyClick(grid, Qt::Key_Escape); return "Calendar Escape";
            case 1: popup->close(); return "Calendar away";
            default: {
                static const std::vector<Qt::Key> moves = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                                           Qt::Key_PageUp, Qt::Key_PageDown};
                const int n = std::uniform_int_distribution<int>(0, 6)(random_);
                for (int i = 0; i < n; ++i) QTest::keyClick(grid, Any(moves));
                if (QApplication::activePopupWidget() == popup) QTest::keyClick(grid, Qt::Key_Return);
                return "Calendar pick";
            }
        }
    }
    popup->close();
    return std::string("Close popup ") + popup->metaObject()->className();
}

std::string GuiMonkey::Perform() {
    choice_ = false;
    TForm1& form = program_->Form();
    if (form.isMinimized()) {
        // No taskbar to restore it from: the window manager's Alt+Tab.
        form.ShowMaximised();
        return "Restore";
    }
    if (QWidget* popup = QApplication::activePopupWidget()) return OnPopup(popup);
    const int32_t state = form.Flow().ScreenState;
    const double rightClick = state == StateStart || state == StateFinished ? 10 : 0.3;
    const double r = std::uniform_real_distribution<double>(0, 100)(random_);
    if (r < (state == StateQuestionnaire ? 80 : 60)) return ClickSomething();
    if (r < 97) return PressKeys();
    if (r < 100 - rightClick) return HoldKey();
    Click(&form, Qt::RightButton, QPoint(form.width() / 2, form.height() / 3));
    return "RightClick";
}

std::string GuiMonkey::Check(int32_t stateBefore, const ResponseRecord& before, long readingsBefore, bool choice) {
    TForm1& form = program_->Form();
    RecordStep s;
    s.stateBefore = stateBefore;
    s.stateAfter = form.Flow().ScreenState;
    s.before = before;
    s.after = form.Record();
    s.tagA = form.Flow().ImageATag;
    s.tagB = form.Flow().ImageBTag;
    s.choice = choice;
    s.finished = stateBefore != StateFinished && s.stateAfter == StateFinished;
    s.showings = static_cast<int>(program_->timeReadings - readingsBefore) - (s.finished ? 1 : 0);
    s.reset = !choice && !RecordInvariants::Pristine(before) && RecordInvariants::Pristine(s.after);
    s.lastTime = program_->lastTime;
    if (s.showings < 0) return "the finish page read no time";
    if (std::string problem = invariants_.Check(s); !problem.empty()) return problem;
    if (s.finished) ++stats_.finishes;
    ++stats_.states[s.stateAfter];
    if (s.after.TopicNo <= 3) stats_.furthest = std::max(stats_.furthest, (s.after.TopicNo - 1) * 36 + s.after.ItemNo);

    for (auto [name, tag] : {std::pair{"ImageA", s.tagA}, std::pair{"ImageB", s.tagB}})
        if (program_->Child<ImageControl>(name)->Picture().toImage() != (tag ? checked_ : unchecked_))
            return std::string(name) + " does not show its flag " + std::to_string(tag);
    if (program_->Desktop().taskbarHidden == program_->closed)
        return program_->closed ? "taskbar still hidden after the window closed" : "taskbar shown while the window is open";
    if (!boxes_.strangers.isEmpty()) return "unexpected modal window: " + boxes_.strangers.join("; ").toStdString();
    for (; boxesSeen_ < boxes_.texts.size(); ++boxesSeen_) {
        const QString& text = boxes_.texts[boxesSeen_];
        if (text == QString::fromLatin1(FocusError::kMessage))
            ++stats_.focusErrors;
        else if (text.endsWith(" is not a valid date"))
            ++stats_.dateErrors;
        else
            return "unexpected error box: " + text.toStdString();
    }
    return {};
}

bool GuiMonkey::Run(long steps, std::string* failure) {
    if (!program_ && !StartProgram(failure)) return false;
    Watchdog watchdog(seed_);
    for (long i = 0; i < steps; ++i) {
        watchdog.Pet(i);
        if (program_->closed && !StartProgram(failure)) return false;

        TForm1& form = program_->Form();
        const int32_t stateBefore = form.Flow().ScreenState;
        const ResponseRecord before = form.Record();
        const long readingsBefore = program_->timeReadings;
        const bool aboutBefore = program_->About().isVisible();

        QElapsedTimer clock;
        clock.start();
        const std::string event = Perform();
        Drain();
        const long ms = static_cast<long>(clock.elapsed());
        stats_.slowestMs = std::max(stats_.slowestMs, ms);
        ++stats_.steps;
        ++stats_.events[event.substr(0, event.find(' '))];
        trail_.push_back(event);
        if (trail_.size() > kTrail) trail_.erase(trail_.begin());

        std::string problem = Check(stateBefore, before, readingsBefore, choice_);
        if (problem.empty() && ms > kGrossMs) problem = "the event took " + std::to_string(ms) + " ms";
        if (!problem.empty()) {
            std::ostringstream out;
            out << "after event " << i + 1 << " (" << event << "): " << problem << "\nlast events:";
            for (const auto& t : trail_) out << "\n  " << t;
            *failure = out.str();
            return false;
        }
        // The About box takes the keyboard when it opens and gives it back when it goes.
        const bool aboutNow = program_->About().isVisible();
        if (aboutNow && !aboutBefore) operatorWindow_ = &program_->About();
        if (!aboutNow && operatorWindow_ == &program_->About()) operatorWindow_ = &program_->Form();
    }
    return true;
}

}  // namespace kolt::test
