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
// Keys that reach the window and mean nothing to it.
const std::array<int, 8> kOtherKeys = {8, 9, 16, 17, 18, 32, 65, 112};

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

bool AllowedStateChange(int32_t from, int32_t to) {
    return from == to || (from == 0 && to == 1) || (from == 1 && to == 2) || (from == 2 && to == 4) ||
           (from == 4 && to == 2);
}

// The flow put a real pair (not the try-out) into the memos.
bool IsShowing(const std::string& call) {
    return call.rfind("SetText MemoA ", 0) == 0 && call != std::string("SetText MemoA ") + kTryOutA;
}

bool IsChoice(Ev e) { return e == Ev::ClickA || e == Ev::ClickB; }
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
    flow_ = std::make_unique<QuestionnaireFlow>(*view_);
    flow_->FormCreate();
    view_->calls.clear();
    touched_.clear();
    lastShown_ = -1;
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
    flow_->FormKeyDown(VK_RETURN_KEY);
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
        case Ev::KeyEscape: flow_->FormKeyDown(VK_ESCAPE_KEY); break;
        case Ev::KeyOther: flow_->FormKeyDown(kOtherKeys[any(kOtherKeys.size())]); break;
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

std::string FlowMonkey::Check(const Snapshot& before, Event e, const std::vector<std::string>& calls) const {
    std::ostringstream out;
    const ResponseRecord& r = flow_->Record;
    const int32_t state = flow_->ScreenState;

    if (state != 0 && state != 1 && state != 2 && state != 4) return "ScreenState " + std::to_string(state);
    if (!AllowedStateChange(before.state, state))
        return "ScreenState " + std::to_string(before.state) + " -> " + std::to_string(state);
    if (r.ItemNo < 0 || r.ItemNo > 37 || r.TopicNo < 1 || r.TopicNo > 4) {
        out << "ItemNo " << r.ItemNo << " TopicNo " << r.TopicNo;
        return out.str();
    }
    if ((r.ItemNo == 37) != (r.TopicNo == 4) || (state == 4 && r.ItemNo != 37)) {
        out << "state " << state << " with ItemNo " << r.ItemNo << " TopicNo " << r.TopicNo;
        return out.str();
    }
    for (auto [image, tag] : {std::pair{E::ImageA, flow_->ImageATag}, std::pair{E::ImageB, flow_->ImageBTag}}) {
        const char* expected = tag == 1 ? "CHECKBOX" : "UNCHECKBOX";
        if ((tag != 0 && tag != 1) || view_->Picture(image) != expected)
            return std::string(ElementName(image)) + " flag " + std::to_string(tag) + " shows " +
                   view_->Picture(image);
    }
    if (flow_->ImageATag + flow_->ImageBTag > 1) return "both boxes ticked";
    if (view_->closed != view_->taskbarShown)
        return view_->closed ? "taskbar still hidden after the window closed" : "taskbar shown while the window is open";

    const bool reset = Contains(calls, "SendToBack PaPassword");
    const long showings = std::count_if(calls.begin(), calls.end(), IsShowing);
    if (showings > 1) return "several pairs shown by one event";

    if (reset) {
        if (r.ItemNo != 0 || r.TopicNo != 1) return "accepted registration left the counters";
        if (std::any_of(r.Answers.begin(), r.Answers.end(), [](int32_t a) { return a != 0; }) ||
            std::any_of(r.Times.begin(), r.Times.end(), [](double t) { return t != 0.0; }))
            return "accepted registration left old values in the record";
        return {};
    }

    const bool choiceOnPair = IsChoice(e) && OnPair(before.record);
    const int current = choiceOnPair ? ResponseRecord::PairIndex(before.record.TopicNo, before.record.ItemNo) : -1;
    for (int p = 0; p < ResponseRecord::kShownPairs; ++p) {
        const int32_t a = r.Answers[2 * p], b = r.Answers[2 * p + 1];
        const bool changed = a != before.record.Answers[2 * p] || b != before.record.Answers[2 * p + 1];
        if (changed && p != current) {
            out << "Answers of pair " << p / 36 + 1 << "." << p % 36 + 1 << " written by " << Name(e) << " at ItemNo "
                << before.record.ItemNo << " TopicNo " << before.record.TopicNo;
            return out.str();
        }
        const bool touched = touched_.count(p) || p == current;
        if (a < 0 || a > 1 || b < 0 || b > 1 || a + b != (touched ? 1 : 0)) {
            out << "pair " << p / 36 + 1 << "." << p % 36 + 1 << " holds (" << a << ", " << b << ")"
                << (touched ? " though ticked" : " though never ticked");
            return out.str();
        }
    }
    if (choiceOnPair && (r.Answers[2 * current] != flow_->ImageATag || r.Answers[2 * current + 1] != flow_->ImageBTag))
        return "recorded choice differs from the boxes on screen";

    const int shown = showings ? ResponseRecord::PairIndex(r.TopicNo, r.ItemNo) : -1;
    for (int p = 0; p < ResponseRecord::kShownPairs; ++p) {
        const bool changed = r.Times[p] != before.record.Times[p];
        if (changed != (p == shown) || (changed && r.Times[p] != view_->lastTime)) {
            out << "show time of pair " << p / 36 + 1 << "." << p % 36 + 1
                << (changed ? " written without showing it" : " not written when shown");
            return out.str();
        }
    }
    if (showings) {
        auto [sideA, sideB] = Resource::Pair(r.TopicNo, r.ItemNo);
        if (view_->Text(E::MemoA) != sideA || view_->Text(E::MemoB) != sideB) return "memos differ from the pair counted";
        // Every pair once, in order, from the first to the last.
        if (shown != lastShown_ + 1)
            return "pair " + std::to_string(shown) + " shown after pair " + std::to_string(lastShown_);
    }
    const bool finished = Contains(calls, "RewriteLines mInstruction");
    const bool finishWritten = r.FinishTime() != before.record.FinishTime();
    if (finished != finishWritten || (finished && r.FinishTime() != view_->lastTime))
        return finished ? "finish page without its time" : "finish time written off the finish page";
    if (finished && lastShown_ != ResponseRecord::kShownPairs - 1)
        return "finish page after pair " + std::to_string(lastShown_);
    return {};
}

void FlowMonkey::Learn(const Snapshot& before, Event e, const std::vector<std::string>& calls) {
    if (Contains(calls, "SendToBack PaPassword")) {
        touched_.clear();
        lastShown_ = -1;
        ++stats_.resets;
    } else if (IsChoice(e) && OnPair(before.record)) {
        touched_.insert(ResponseRecord::PairIndex(before.record.TopicNo, before.record.ItemNo));
    }
    if (std::any_of(calls.begin(), calls.end(), IsShowing)) ++lastShown_;
    if (Contains(calls, "RewriteLines mInstruction")) ++stats_.finishes;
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
        Learn(before, e, view_->calls);
        if (view_->closed) StartProgram();
    }
    stats_.dateErrors += view_->dateErrors;
    view_->dateErrors = 0;
    return true;
}

}  // namespace kolt::test
