// Time per flow action and per whole examination with no screens attached:
// what the questionnaire logic itself costs on top of the view calls it makes.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "NullDesktop.h"
#include "NullFlowView.h"
#include "QuestionnaireFlow.h"
#include "ResultTable.h"

namespace {

using kolt::FlowElement;
using kolt::NullFlowView;
using kolt::QuestionnaireFlow;
using namespace kolt::bench;

// The null view with a filled-in registration (a code, a name, a blank birth
// date before a real today) and a Continue button that remembers its state:
// the least a view must answer for the flow to get past registration.
class FilledNullFlowView : public NullFlowView {
public:
    std::string ReadText(FlowElement) override { return "1"; }
    void SetEnabled(FlowElement, bool enabled) override { continueEnabled = enabled; }
    bool IsEnabled(FlowElement) override { return continueEnabled; }
    bool continueEnabled = false;
};

// Puts the flow on the pair before the n-th of the 108 transitions (0-based),
// so that cycling n walks every pair change, both topic changes and the finish.
void PlaceBeforeTransition(QuestionnaireFlow& flow, int n) {
    flow.ScreenState = kolt::StateQuestionnaire;
    flow.Record.TopicNo = 1 + n / kolt::ResponseRecord::kPairs;
    flow.Record.ItemNo = n % kolt::ResponseRecord::kPairs;
    if (flow.Record.TopicNo > 1 && flow.Record.ItemNo == 0) {
        flow.Record.TopicNo -= 1;
        flow.Record.ItemNo = kolt::ResponseRecord::kPairs;
    }
}

constexpr int kTransitions = kolt::ResponseRecord::kShownPairs + 1;

// The flow on a view, the null desktop and a fixed clock: a real today, so
// that a blank birth date is accepted.
struct NullDesktopHolder {
    kolt::NullDesktop desktop;
};

class BenchFlow : private NullDesktopHolder, public QuestionnaireFlow {
public:
    explicit BenchFlow(kolt::FlowView& view) : QuestionnaireFlow(view, desktop, {510, 660}) {
        SetClock({[] { return 45000.0; }, [] { return 0.0; }});
    }
};

void ViewCallBaseline(benchmark::State& state) {
    NullFlowView null;
    kolt::FlowView* view = &null;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view);
        view->SetText(FlowElement::MemoA, "x");
    }
}

void FormCreate(benchmark::State& state) {
    NullFlowView view;
    BenchFlow flow(view);
    for (auto _ : state) {
        flow.FormCreate();
        benchmark::DoNotOptimize(flow);
    }
}

void OKButtonClick(benchmark::State& state) {
    // The real first confirmation: the Enter action it runs begins registration.
    NullFlowView view;
    BenchFlow flow(view);
    for (auto _ : state) {
        flow.RegistrationBegun = false;
        flow.OKButtonClick();
        benchmark::DoNotOptimize(flow);
    }
}

void BtnEnterClickAccepted(benchmark::State& state) {
    FilledNullFlowView view;
    BenchFlow flow(view);
    flow.RegistrationBegun = true;
    for (auto _ : state) {
        flow.BtnEnterClick();
        benchmark::DoNotOptimize(flow);
    }
    if (flow.ScreenState != kolt::StateQuestionnaire) state.SkipWithError("registration was not accepted");
}

void BtnEnterClickRefused(benchmark::State& state) {
    NullFlowView view;  // empty fields
    BenchFlow flow(view);
    flow.RegistrationBegun = true;
    flow.ScreenState = kolt::StateRegistration;
    for (auto _ : state) {
        flow.BtnEnterClick();
        benchmark::DoNotOptimize(flow);
    }
    if (flow.ScreenState != kolt::StateRegistration) state.SkipWithError("registration was not refused");
}

void bbContinueClick(benchmark::State& state) {
    NullFlowView view;
    BenchFlow flow(view);
    int n = 0;
    for (auto _ : state) {
        PlaceBeforeTransition(flow, n);
        flow.bbContinueClick();
        benchmark::DoNotOptimize(flow);
        n = n + 1 == kTransitions ? 0 : n + 1;
    }
}

template <void (QuestionnaireFlow::*Click)()>
void ImageClick(benchmark::State& state) {
    // On a recorded pair: every click also writes the answer.
    NullFlowView view;
    BenchFlow flow(view);
    PlaceBeforeTransition(flow, 5);
    for (auto _ : state) {
        (flow.*Click)();
        benchmark::DoNotOptimize(flow);
    }
}

void FormKeyDownEnterContinues(benchmark::State& state) {
    // Enter on a ticked pair: the dispatch plus the Continue it runs.
    FilledNullFlowView view;
    BenchFlow flow(view);
    int n = 0;
    for (auto _ : state) {
        PlaceBeforeTransition(flow, n);
        view.continueEnabled = true;
        flow.FormKeyDown(kolt::Key::Enter);
        benchmark::DoNotOptimize(flow);
        n = n + 1 == kTransitions ? 0 : n + 1;
    }
}

void FormKeyDownIgnored(benchmark::State& state) {
    // Enter before a box is ticked: the dispatch alone.
    NullFlowView view;
    BenchFlow flow(view);
    PlaceBeforeTransition(flow, 5);
    for (auto _ : state) {
        flow.FormKeyDown(kolt::Key::Enter);
        benchmark::DoNotOptimize(flow);
    }
}

void FormKeyDownEscape(benchmark::State& state) {
    NullFlowView view;
    BenchFlow flow(view);
    flow.ScreenState = kolt::StateRegistration;
    for (auto _ : state) {
        flow.FormKeyDown(kolt::Key::Escape);
        benchmark::DoNotOptimize(flow);
    }
}

void WholeExamination(benchmark::State& state) {
    // Start-up to the finish page as a subject goes: About box, registration,
    // the try-out, then a tick and Enter on each of the 108 pairs.
    for (auto _ : state) {
        FilledNullFlowView view;
        BenchFlow flow(view);
        flow.FormCreate();
        flow.OKButtonClick();
        flow.FormKeyDown(kolt::Key::Enter);
        flow.ImageAClick();
        flow.FormKeyDown(kolt::Key::Enter);
        for (int pair = 0; pair < kolt::ResponseRecord::kShownPairs; ++pair) {
            if (pair % 3 == 0)
                flow.ImageBClick();
            else
                flow.ImageAClick();
            flow.FormKeyDown(kolt::Key::Enter);
        }
        benchmark::DoNotOptimize(flow.Record);
        if (flow.ScreenState != kolt::StateFinished) {
            state.SkipWithError("the examination did not reach the finish page");
            break;
        }
    }
}

// Collects the repetitions of each benchmark and prints one table row each,
// every action against the cost of a single view call.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    explicit TableReporter(bool header) : header_(header) {}

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors_[name] = run.error_message;
                continue;
            }
            if (!samples_.count(name)) order_.push_back(name);
            samples_[name].push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }

    void Finalize() override {
        auto& out = GetOutputStream();
        if (header_) PrintHeader(out);
        const std::string baselineName = "core: one view call";
        std::optional<double> baseline;
        if (samples_.count(baselineName)) baseline = Summarise(samples_[baselineName]).median;
        for (const std::string& name : order_) {
            Summary summary = Summarise(samples_[name]);
            ResultRow row;
            row.name = name + " (CPU)";
            row.median = summary.median;
            row.p99 = summary.p99;
            row.max = summary.max;
            if (name != baselineName && baseline) {
                row.baselineName = "view call";
                row.baseline = baseline;
            }
            if (name == "core: whole examination") {
                row.target = "< 50 ms";
                row.met = summary.median < 50e-3;
            } else if (name != baselineName) {
                row.target = "< 1 us";
                row.met = summary.median < 1e-6;
            }
            PrintRow(out, row);
        }
        for (const auto& [name, message] : errors_) GetErrorStream() << name << ": " << message << '\n';
    }

    bool failed() const { return !errors_.empty(); }

private:
    bool header_;
    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, std::string> errors_;
};

}  // namespace

int main(int argc, char** argv) {
    bool rowsOnly = TakeRowsFlag(argc, argv);
    bool quick = TakeFlag(argc, argv, "--quick");

    // Defaults first, so that flags given on the command line override them.
    std::vector<std::string> defaults = {"--benchmark_repetitions=" + std::string(quick ? "2" : "30"),
                                         "--benchmark_min_time=" + std::string(quick ? "0.001" : "0.05")};
    std::vector<char*> args{argv[0]};
    for (auto& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    using benchmark::kMicrosecond;
    using benchmark::kNanosecond;
    benchmark::RegisterBenchmark("core: one view call", ViewCallBaseline)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: FormCreate", FormCreate)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: OKButtonClick", OKButtonClick)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: BtnEnterClick accepted", BtnEnterClickAccepted)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: BtnEnterClick refused", BtnEnterClickRefused)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: bbContinueClick", bbContinueClick)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: ImageAClick", ImageClick<&QuestionnaireFlow::ImageAClick>)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: ImageBClick", ImageClick<&QuestionnaireFlow::ImageBClick>)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: FormKeyDown Enter -> Continue", FormKeyDownEnterContinues)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: FormKeyDown Enter ignored", FormKeyDownIgnored)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: FormKeyDown Escape -> exit", FormKeyDownEscape)->Unit(kNanosecond);
    benchmark::RegisterBenchmark("core: whole examination", WholeExamination)->Unit(kMicrosecond);

    TableReporter reporter(!rowsOnly);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
