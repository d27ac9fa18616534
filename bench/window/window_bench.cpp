// Benchmarks of the main window on Qt's offscreen platform: each command for
// nine arguments, by its handler and by a click through the button's wiring,
// to the finished picture, one scroll step of a long formula and of a
// fraction, single redraws of the longest texts, constructing and showing the
// window, and the derivation window: opening and painting it, one scroll step
// and one resize.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "display/derivation_layout.h"
#include "display/formula.h"
#include "display/formula_picture.h"
#include "display/wrapped_picture.h"
#include "engine/pipeline.h"
#include "toolkit/application.h"
#include "toolkit/bitmap_canvas.h"
#include "window/derivation_window.h"
#include "window/form1.h"
#include "window/formula_menu.h"

namespace {

constexpr int kPictureWidth = telm::kFormulaPictureWidth;
constexpr int kPictureHeight = telm::kFormulaPictureHeight;
const char kNineArguments[] = "X1+X2+X3+X4+X5+X6+X7+X8+X9";

using Handler = void (TForm1::*)(TObject*);

// A window with the count field at "9", which refills the relation field
// with the nine-argument relation.
std::unique_ptr<TForm1> nineArgumentWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    form->Edit1->SetText("9");
    return form;
}

// As after a scrolled formula of other texts: the next command stores new
// texts and its reset of the position redraws once more.
void leaveScrolledOtherTexts(TForm1& form) {
    form.ScrollBar1->SetPosition(1);
    form.Edit3->SetText("");
    form.Edit4->SetText("");
}

void BM_Command(benchmark::State& state, Handler handler, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    TButton* sender = (*form).*button;
    for (auto _ : state) {
        state.PauseTiming();
        leaveScrolledOtherTexts(*form);
        state.ResumeTiming();
        ((*form).*handler)(sender);
        benchmark::DoNotOptimize(form->Image1->Canvas().image().constBits());
    }
    state.counters["result_chars"] = static_cast<double>(form->Edit3->Text().size());
}
BENCHMARK_CAPTURE(BM_Command, sin, &TForm1::Button1Click, &TForm1::Button1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, cos, &TForm1::Button2Click, &TForm1::Button2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, tg, &TForm1::Button3Click, &TForm1::Button3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, ctg, &TForm1::Button4Click, &TForm1::Button4)
    ->Unit(benchmark::kMillisecond);

// The same commands clicked: the button's clicked signal runs what the window
// wired to it, the handler and then the formula picture's description for
// screen readers.
void BM_WiredClick(benchmark::State& state, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    QPushButton* widget = ((*form).*button)->button();
    for (auto _ : state) {
        state.PauseTiming();
        leaveScrolledOtherTexts(*form);
        state.ResumeTiming();
        widget->click();
        benchmark::DoNotOptimize(form->Image1->Canvas().image().constBits());
    }
    state.counters["result_chars"] = static_cast<double>(form->Edit3->Text().size());
    state.counters["description_chars"] =
        static_cast<double>(form->Image1->widget()->accessibleDescription().size());
}
BENCHMARK_CAPTURE(BM_WiredClick, sin, &TForm1::Button1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WiredClick, cos, &TForm1::Button2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WiredClick, tg, &TForm1::Button3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WiredClick, ctg, &TForm1::Button4)->Unit(benchmark::kMillisecond);

// One step to the right per iteration, back to 0 after the maximum; every
// write is a real change and redraws the picture.
void BM_ScrollStep(benchmark::State& state, Handler command, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    ((*form).*command)((*form).*button);
    TScrollBar& bar = *form->ScrollBar1;
    for (auto _ : state) {
        const int next = bar.Position() < bar.Max() ? bar.Position() + 1 : 0;
        bar.SetPosition(next);
        benchmark::DoNotOptimize(form->Image1->Canvas().image().constBits());
    }
    state.counters["max"] = bar.Max();
}
BENCHMARK_CAPTURE(BM_ScrollStep, plain, &TForm1::Button1Click, &TForm1::Button1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScrollStep, fraction, &TForm1::Button3Click, &TForm1::Button3)
    ->Unit(benchmark::kMicrosecond);

// Redraws on one canvas, as the window's picture is redrawn again and again.
void BM_DrawPlainFormula(benchmark::State& state) {
    const std::string text = telm::normalisedSum(telm::Function::Sin, kNineArguments, 9);
    const int offset = static_cast<int>(state.range(0));
    TBitmapCanvas canvas(kPictureWidth, kPictureHeight);
    for (auto _ : state) {
        telm::DrawPlainFormula(canvas, text, offset);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DrawPlainFormula)->Arg(0)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_DrawQuotientFormula(benchmark::State& state) {
    const auto result = telm::runCommand(telm::Function::Tg, "9", kNineArguments);
    TBitmapCanvas canvas(kPictureWidth, kPictureHeight);
    for (auto _ : state) {
        telm::DrawQuotientFormula(canvas, result->first, result->second, 0, true);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["chars"] =
        static_cast<double>(std::max(result->first.size(), result->second.size()));
}
BENCHMARK(BM_DrawQuotientFormula)->Unit(benchmark::kMicrosecond);

// Constructing the window (banner painted, formula picture cleared) and
// showing it until the events of showing are handled; closing it is not
// counted.
// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
double statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size()));
    }
    return 0;
}

// How far the process's peak resident memory rises above what it holds now
// while work() runs, in megabytes: the kernel's peak mark is reset first.
// Zero where the mark cannot be reset.
template <class Work>
double peakGrowthMegabytes(Work work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusKilobytes("VmRSS");
    const double resetPeak = statusKilobytes("VmHWM");
    work();
    if (resetPeak > before + 1024) return 0;  // the reset did not take
    return (statusKilobytes("VmHWM") - before) / 1024;
}

// "Копировать рисунок" for nine-argument "sin": the whole formula wrapped at
// 1,600 pixels, laid out and drawn at ratio 1 or 2 (the argument, in
// hundredths), by the menu's own function. Besides the time: the picture's
// bytes and how far the drawing raises the peak memory.
void BM_CopyPictureDrawing(benchmark::State& state) {
    const telm::ShownFormula formula = *telm::runCommand(telm::Function::Sin, "9", kNineArguments);
    const double ratio = static_cast<double>(state.range(0)) / 100;
    // The memory of the first copy at this ratio, before the allocator holds
    // the memory of earlier ones; the library runs this function more than
    // once.
    static std::map<long, double> growthOfFirstCopy;
    QImage picture;
    if (!growthOfFirstCopy.count(state.range(0))) {
        growthOfFirstCopy[state.range(0)] =
            peakGrowthMegabytes([&] { picture = FormulaMenu::copiedPicture(formula, ratio); });
    }
    for (auto _ : state) {
        picture = FormulaMenu::copiedPicture(formula, ratio);
        benchmark::DoNotOptimize(picture.constBits());
        state.PauseTiming();
        state.counters["megabytes"] = static_cast<double>(picture.sizeInBytes()) / 1e6;
        state.counters["device_width"] = picture.width();
        state.counters["device_height"] = picture.height();
        picture = QImage();
        state.ResumeTiming();
    }
    state.counters["peak_growth_mb"] = growthOfFirstCopy[state.range(0)];
}
BENCHMARK(BM_CopyPictureDrawing)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        form->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// The derivation window for nine arguments, from the request to the first
// paint finished: the derivation, its layout and the paint of what is in
// view. Closing it (it goes with its close) is not counted.
// A window that is not exposed yet ignores a repaint; where the platform
// exposes it only from the event loop, the events are handled until the first
// paint, for at most five seconds.
bool paintedAtOnce(DerivationView& view) {
    bool painted = false;
    view.OnPainted = [&](std::size_t, std::size_t) { painted = true; };
    view.viewport()->repaint();
    QElapsedTimer waited;
    waited.start();
    while (!painted && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
    view.OnPainted = nullptr;
    return painted;
}

void BM_DerivationOpen(benchmark::State& state, Handler command, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    ((*form).*command)((*form).*button);
    for (auto _ : state) {
        form->showDerivation();
        DerivationWindow* window = form->derivationWindow();
        const bool painted = paintedAtOnce(window->view());
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        state.counters["steps"] = static_cast<double>(window->view().layout().stepCount());
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // After a skip the timer must not be resumed, which would abort the
        // whole program: the loop ends here instead.
        if (!painted) {
            state.SkipWithError("the derivation window was not painted within five seconds");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_DerivationOpen, sin, &TForm1::Button1Click, &TForm1::Button1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DerivationOpen, tg, &TForm1::Button3Click, &TForm1::Button3)
    ->Unit(benchmark::kMillisecond);

DerivationWindow& openNineArgumentDerivation(TForm1& form, Handler command,
                                             TButton* TForm1::*button) {
    (form.*command)(form.*button);
    form.showDerivation();
    QCoreApplication::processEvents();
    return *form.derivationWindow();
}

// One step of the vertical bar down per iteration, back to the top at the
// end, each repainted at once.
void BM_DerivationScrollStep(benchmark::State& state, Handler command, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    DerivationView& view = openNineArgumentDerivation(*form, command, button).view();
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() < bar->maximum() ? bar->value() + bar->singleStep() : 0);
        view.viewport()->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["height"] = view.layout().contentHeight();
}
BENCHMARK_CAPTURE(BM_DerivationScrollStep, sin, &TForm1::Button1Click, &TForm1::Button1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DerivationScrollStep, tg, &TForm1::Button3Click, &TForm1::Button3)
    ->Unit(benchmark::kMicrosecond);

// Between two widths in turn: the new size, the lines broken anew, the
// paint.
void BM_DerivationResize(benchmark::State& state, Handler command, TButton* TForm1::*button) {
    const auto form = nineArgumentWindow();
    DerivationWindow& window = openNineArgumentDerivation(*form, command, button);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        window.resize(narrow ? 420 : 720, 520);
        QCoreApplication::processEvents();
        window.view().viewport()->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(window.view().layout().lineCount());
}
BENCHMARK_CAPTURE(BM_DerivationResize, sin, &TForm1::Button1Click, &TForm1::Button1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DerivationResize, tg, &TForm1::Button3Click, &TForm1::Button3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    restoreNumericLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
