#include "FlowMonkey.h"

#include <algorithm>
#include <sstream>

#include "Resource.h"

namespace kolt::test {

namespace {
using E = FlowElement;
using Ev = FlowMonkey::Event;

constexpr size_t kTrail = 30;
const char* const kTryOutA = "Определение А";

// Texts a subject might leave in the two fields; blanks count as filled.
const std::array<const char*, 5> kFieldTexts = {"", " ", "0", "017", "Иванов И.И."};

bool OnPasswordPanel(E e) {
    switch (e) {
        case E::gbForm:
        case E::GroupBoxUser:
        case E::GroupBoxPasswrd:
        case E::BtnEnter:
        case E::BtnExit:
        case E::EditUser:
        case E::EditPassword:
        case E::DateEdit: return true;
        default: return false;
    }
}

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The flow put a real pair (not the try-out) into the memos.
bool IsShowing(const std::string& call) {
    return call.rfind("SetText MemoA ", 0) == 0 && call != std::string("SetText MemoA ") + kTryOutA;
}

}  // namespace

const char* FlowMonkey::Name(Event e) {
    static const char* const names[] = {"OpenAbout", "CloseAbout", "AboutOk",   "ClickEnter", "ClickExit",
                                        "ClickContinue", "ClickA",  "ClickB",    "KeyEnter",   "KeyEscape",
                                        "KeyOther",  "TabToButton", "TypeCode",  "TypeSurname", "TypeDate",
                                        "CloseBox"};
    static_assert(std::size(names) == static_cast<size_t>(Event::Count));
    return names[static_cast<size_t>(e)];
}

FlowMonkey::FlowMonkey(uint64_t seed) : random_(seed) { StartProgram(); }

void FlowMonkey::StartProgram() {
    if (view_) stats_.dateErrors += view_->dateErrors;
    flow_.reset();
    view_ = std::make_unique<SubjectFlowView>();
    flow_ = std::make_unique<RecordedFlow>(*view_);
    flow_->FormCreate();
    view_->calls.clear();
    invariants_.Restart();
    ++stats_.runs;
}

bool FlowMonkey::Clickable(E e) const {
    if (e == E::AboutBox) return view_->IsShown(e);
    if (OnPasswordPanel(e) != view_->passwordPanelInFront) return false;
    return view_->IsShown(e) && !view_->disabled.count(e);
}

FlowMonkey::Event FlowMonkey::Pick() {
    // Weighted towards what a working subject does, so that whole
    // examinations get finished between the operator's interruptions.
    const int32_t state = flow_->ScreenState;
    const bool about = view_->IsShown(E::AboutBox);
    const bool anyButton = Clickable(E::BtnEnter) || Clickable(E::BtnExit) || Clickable(E::bbContinue);
    std::array<int, static_cast<size_t>(Event::Count)> w{};
    auto set = [&w](Event e, int weight) { w[static_cast<size_t>(e)] = weight; };
    set(Ev::OpenAbout, about ? 0 : state == 0 ? 200 : state == 4 ? 40 : 1);
    set(Ev::CloseAbout, about ? 20 : 0);
    set(Ev::AboutOk, about ? 60 : 0);
    set(Ev::ClickEnter, Clickable(E::BtnEnter) ? 40 : 0);
    set(Ev::ClickExit, Clickable(E::BtnExit) ? 2 : 0);
    set(Ev::ClickContinue, Clickable(E::bbContinue) ? 150 : 0);
    set(Ev::ClickA, Clickable(E::ImageA) ? 150 : 0);
    set(Ev::ClickB, Clickable(E::ImageB) ? 150 : 0);
    set(Ev::KeyEnter, 100);
    set(Ev::KeyEscape, state <= 1 ? 2 : 20);
    set(Ev::KeyOther, 20);
    set(Ev::TabToButton, anyButton ? 10 : 0);
    set(Ev::TypeCode, Clickable(E::EditUser) ? 40 : 0);
    set(Ev::TypeSurname, Clickable(E::EditPassword) ? 40 : 0);
    set(Ev::TypeDate, Clickable(E::DateEdit) ? 30 : 0);
    set(Ev::CloseBox, state == 4 ? 20 : 1);
    std::discrete_distribution<size_t> pick(w.begin(), w.end());
    return static_cast<Event>(pick(random_));
}

void FlowMonkey::ClickButton(E button, void (QuestionnaireFlow::*handler)()) {
    // A click focuses the button first; the date field may refuse that.
    if (!view_->MoveFocusTo(button)) return;
    ((*flow_).*handler)();
}

void FlowMonkey::PressEnter() {
    // A focused button takes Enter itself and the window never sees it.
    switch (view_->focused) {
        case E::BtnEnter:
            if (Clickable(E::BtnEnter)) return flow_->BtnEnterClick();
            break;
        case E::BtnExit:
            if (Clickable(E::BtnExit)) return flow_->BtnExitClick();
            break;
        case E::bbContinue:
            if (Clickable(E::bbContinue)) return flow_->bbContinueClick();
            break;
        default: break;
    }
    flow_->FormKeyDown(Key::Enter);
}

void FlowMonkey::Perform(Event e) {
    auto any = [this](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); };
    switch (e) {
        case Ev::OpenAbout: view_->hidden.erase(E::AboutBox); break;
        case Ev::CloseAbout: view_->hidden.insert(E::AboutBox); break;
        case Ev::AboutOk: flow_->OKButtonClick(); break;
        case Ev::ClickEnter: ClickButton(E::BtnEnter, &QuestionnaireFlow::BtnEnterClick); break;
        case Ev::ClickExit: ClickButton(E::BtnExit, &QuestionnaireFlow::BtnExitClick); break;
        case Ev::ClickContinue: ClickButton(E::bbContinue, &QuestionnaireFlow::bbContinueClick); break;
        case Ev::ClickA: flow_->ImageAClick(); break;
        case Ev::ClickB: flow_->ImageBClick(); break;
        case Ev::KeyEnter: PressEnter(); break;
        case Ev::KeyEscape: flow_->FormKeyDown(Key::Escape); break;
        case Ev::KeyOther: flow_->FormKeyDown(Key::Other); break;
        case Ev::TabToButton: {
            std::vector<E> buttons;
            for (E b : {E::BtnEnter, E::BtnExit, E::bbContinue})
                if (Clickable(b)) buttons.push_back(b);
            view_->MoveFocusTo(buttons[any(buttons.size())]);
            break;
        }
        case Ev::TypeCode:
        case Ev::TypeSurname: {
            E field = e == Ev::TypeCode ? E::EditUser : E::EditPassword;
            if (view_->MoveFocusTo(field)) view_->texts[field] = kFieldTexts[any(kFieldTexts.size())];
            break;
        }
        case Ev::TypeDate:
            view_->MoveFocusTo(E::DateEdit);
            view_->EnterDate(static_cast<SubjectFlowView::DateKind>(any(5)));
            break;
        case Ev::CloseBox: view_->CloseWindow(); break;
        case Ev::Count: break;
    }
}

std::string FlowMonkey::Check(const Snapshot& before, Event e, const std::vector<std::string>& calls) {
    RecordStep step;
    step.stateBefore = before.state;
    step.stateAfter = flow_->ScreenState;
    step.before = before.record;
    step.after = flow_->Record;
    step.tagA = flow_->ImageATag;
    step.tagB = flow_->ImageBTag;
    step.choice = e == Ev::ClickA || e == Ev::ClickB;
    step.reset = Contains(calls, "SendToBack PaPassword");
    step.showings = static_cast<int>(std::count_if(calls.begin(), calls.end(), IsShowing));
    step.finished = Contains(calls, "RewriteLines mInstruction");
    step.lastTime = view_->lastTime;
    if (std::string problem = invariants_.Check(step); !problem.empty()) return problem;

    for (auto [image, tag] : {std::pair{E::ImageA, step.tagA}, std::pair{E::ImageB, step.tagB}})
        if (view_->Picture(image) != (tag == 1 ? "CHECKBOX" : "UNCHECKBOX"))
            return std::string(ElementName(image)) + " flag " + std::to_string(tag) + " shows " + view_->Picture(image);
    if (view_->closed != view_->taskbarShown)
        return view_->closed ? "taskbar still hidden after the window closed" : "taskbar shown while the window is open";
    if (step.showings) {
        auto [sideA, sideB] = Resource::Pair(step.after.TopicNo, step.after.ItemNo);
        if (view_->Text(E::MemoA) != sideA || view_->Text(E::MemoB) != sideB) return "memos differ from the pair counted";
    }

    if (step.reset) ++stats_.resets;
    if (step.finished) ++stats_.finishes;
    return {};
}

bool FlowMonkey::Run(long steps, std::string* failure) {
    for (long i = 0; i < steps; ++i) {
        const Event e = Pick();
        trail_.push_back(e);
        if (trail_.size() > kTrail) trail_.erase(trail_.begin());
        ++stats_.events[static_cast<size_t>(e)];
        ++stats_.steps;

        const Snapshot before{flow_->ScreenState, flow_->Record};
        view_->calls.clear();
        std::string problem;
        try {
            Perform(e);
        } catch (const FocusError&) {
            // The error box reports it; the program goes on.
            ++stats_.focusErrors;
        } catch (const InvalidDateError&) {
            // Counted by the view, reported by the date field.
        } catch (const std::exception& ex) {
            problem = std::string("unexpected exception: ") + ex.what();
        }
        if (view_->closed) flow_->FormClose();
        if (problem.empty()) problem = Check(before, e, view_->calls);
        if (!problem.empty()) {
            std::ostringstream out;
            out << "after event " << i + 1 << " (" << Name(e) << "): " << problem << "\nlast events:";
            for (Event t : trail_) out << ' ' << Name(t);
            *failure = out.str();
            return false;
        }
        if (view_->closed) StartProgram();
    }
    stats_.dateErrors += view_->dateErrors;
    view_->dateErrors = 0;
    return true;
}

}  // namespace kolt::test
