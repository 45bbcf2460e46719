#pragma once
// Random real input on the program's windows: clicks on whatever control is
// on top where the pointer lands, keys to whatever holds the focus (Tab,
// Alt+Space, Enter, Escape, typing, held-down keys), the system menu and the
// calendar when they pop up. Error boxes are confirmed as they come; a closed
// window is replaced by a fresh run. After every event the record's rules,
// the choice boxes' pictures and the taskbar are checked, and the time the
// event took is measured.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>

#include "ErrorBoxAcceptor.h"
#include "ProgramUnderTest.h"
#include "RecordInvariants.h"

class QWidget;

namespace kolt::test {

class GuiMonkey {
public:
    struct Stats {
        long steps = 0;
        long runs = 0;
        long finishes = 0;
        long focusErrors = 0;  // error boxes for a hidden control
        long dateErrors = 0;   // error boxes from the date field
        long slowestMs = 0;
        int furthest = 0;  // the furthest pair reached, 1..108
        std::map<int, long> states;  // events seen in each screen state
        std::map<std::string, long> events;
    };

    explicit GuiMonkey(uint64_t seed);
    ~GuiMonkey();

    // Stops at the first broken rule, describing it and the events before it.
    bool Run(long steps, std::string* failure);
    const Stats& stats() const { return stats_; }

private:
    struct Target {
        const char* name;
        double weight;
    };

    bool StartProgram(std::string* failure);
    std::string Perform();
    std::string OnPopup(QWidget* popup);
    std::string ClickSomething();
    std::string PressKeys();
    std::string HoldKey();
    std::vector<std::pair<QWidget*, double>> ClickableControls() const;
    bool OnTop(QWidget* widget) const;
    void Click(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint());
    QWidget* KeyTarget() const;
    void Type(const QString& text);
    std::string Check(int32_t stateBefore, const ResponseRecord& before, long readingsBefore, bool choice);

    template <typename T>
    const T& Any(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random_)];
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    uint64_t seed_;
    std::mt19937_64 random_;
    ErrorBoxAcceptor boxes_;
    std::unique_ptr<ProgramUnderTest> program_;
    QPointer<QWidget> operatorWindow_;  // where the operator's keys go
    QImage checked_, unchecked_;        // the boxes' pictures as drawn
    RecordInvariants invariants_;
    std::vector<std::string> trail_;
    qsizetype boxesSeen_ = 0;
    bool choice_ = false;  // the event was a click on a choice box
    Stats stats_;
};

}  // namespace kolt::test
