// The module's JavaScript face: one Page object that owns the window model
// (form/window_model.h) and the canvases it draws on, with its texts in UTF-8;
// functions, text forms, routes and verdicts go to JavaScript by name, and the
// pictures' sizes as constants. The browser canvases are registered by
// web/static/canvas_bridge.js under the handles below before the Page is made.

#include <emscripten/bind.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "answer/practice.h"
#include "display/formula_picture.h"
#include "engine/derivation.h"
#include "form/window_model.h"
#include "formats/derivation_formats.h"
#include "formats/formula_formats.h"
#include "formats/mathml.h"
#include "promo/pictures.h"
#include "values/quoted_text.h"
#include "values/value_request.h"
#include "values/working_formats.h"
#include "web/src/web_canvas.h"

namespace telm::web {

namespace {

constexpr int kFormulaHandle = 0;
constexpr int kBannerHandle = 1;
constexpr int kPortraitHandle = 2;

enum class TextForm { Plain, Latex, Unicode };

}  // namespace

class Page final : private WindowPictures {
  public:
    Page()
        : formula_(kFormulaHandle, kFormulaPictureWidth, kFormulaPictureHeight),
          banner_(kBannerHandle, kBannerAreaWidth, kBannerAreaHeight),
          portrait_(kPortraitHandle, kPortraitAreaWidth, kPortraitAreaHeight),
          model_(*this) {
        paintBanner(banner_);
        banner_.Flush();
    }
    // The model draws on this Page's canvases.
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    void setCountText(const std::string& text) { model_.setCountText(text); }
    void setRelationText(const std::string& text) { model_.setRelationText(text); }
    std::string countText() const { return model_.countText(); }
    std::string relationText() const { return model_.relationText(); }
    bool errorShown() const { return model_.errorShown(); }

    // The four buttons: sin, cos, tg, ctg.
    void command(Function function) { model_.command(function); }

    void setScrollPosition(int position) { model_.setScrollPosition(position); }
    int scrollPosition() const { return model_.scrollPosition(); }
    int scrollMax() const { return model_.scrollMax(); }
    void redraw() { model_.redrawFormula(); }

    void timerTick(const std::string& dateText) { model_.timerTick(dateText); }
    bool backgroundMouseMove() {
        const bool swapped = model_.backgroundMouseMove();
        if (swapped) portrait_.Flush();
        return swapped;
    }
    int promoState() const { return model_.panelState(); }

    // The formula on show in one of the three forms, or "" when none is.
    std::string formulaText(TextForm form) const {
        const auto shown = model_.shownFormula();
        if (!shown) return {};
        switch (form) {
            case TextForm::Latex:
                return latexText(*shown);
            case TextForm::Unicode:
                return unicodeText(*shown);
            case TextForm::Plain:
                break;
        }
        return plainText(*shown);
    }

    // The derivation of the formula on show, its rows broken for maxWidth
    // CSS pixels; returns the number of steps (0 when nothing is shown). A
    // unit of the line breaker (about a tenth of a character of the engine's
    // text) takes about 0.84 CSS pixels in a row of the page's math font at
    // 17 px; taking it as one leaves room for the "=" and the indent of the
    // continued rows, in both browsers.
    int layOutDerivation(int maxWidth) {
        derivation_.reset();
        const ShownCommand* shown = shownCommand();
        if (!shown) return 0;
        derivation_ = deriveCommand(shown->function, shown->countText, shown->relationText, route_);
        if (!derivation_) return 0;
        rowWidth_ = maxWidth;
        return static_cast<int>(derivation_->steps.size());
    }
    // The route of tg and ctg (through sine and cosine, or by the tangent or
    // cotangent formula), kept for every derivation until it is changed;
    // whether the formula on show has the two (it is a tg or a ctg), and
    // the function of the formula on show (sin while nothing is).
    void setRoute(Route route) { route_ = route; }
    Route route() const { return route_; }
    bool routesOffered() const {
        const ShownCommand* shown = shownCommand();
        return shown && (shown->function == Function::Tg || shown->function == Function::Ctg);
    }
    Function shownFunction() const {
        const ShownCommand* shown = shownCommand();
        return shown ? shown->function : Function::Sin;
    }
    // Step i as MathML: its expression as a block <math>, its rows at most
    // the derivation's width; about how many rows it takes, to hold its
    // place before it is written (breaking every step's text to count them
    // exactly would take most of a command's time); its reason and
    // conditions as HTML text with inline <math>.
    std::string stepMathml(int i) const {
        return valid(i) ? mathmlStepFormula(step(i), rowWidth_) : "";
    }
    int stepRows(int i) const {
        if (!valid(i)) return 0;
        const StepExpression& expression = step(i).expression;
        return rowsAbout(expression.first) +
               (expression.denominatorShown() ? rowsAbout(expression.second) : 0);
    }
    std::string stepReasonMathml(int i) const {
        return valid(i) ? mathmlReason(*derivation_, step(i)) : "";
    }
    // The formula on show in words for a screen reader, a fraction read as
    // one, and as MathML for readers that walk it.
    std::string formulaSpoken() const {
        const auto shown = model_.shownFormula();
        return shown ? mathmlSpokenText(*shown) : "";
    }
    std::string formulaMathml() const {
        const auto shown = model_.shownFormula();
        return shown ? mathmlFormula(*shown) : "";
    }
    // The derivation in words, written when asked for: a long one's LaTeX
    // takes longer than its MathML rows.
    std::string derivationAsText() const { return derivation_ ? derivationText(*derivation_) : ""; }
    std::string derivationAsLatex() const {
        return derivation_ ? derivationLatex(*derivation_) : "";
    }

    // The formula at given angles, "Вычислить при значениях": one field for
    // each argument of the command on show (0 when nothing is shown), and
    // what it is of, "tg(x₁ + x₂)".
    int valueFieldCount() const {
        const ShownCommand* shown = shownCommand();
        return shown ? telm::valueFieldCount(shown->countText, shown->relationText) : 0;
    }
    std::string valueTask() const {
        const ShownCommand* shown = shownCommand();
        return shown ? valueTaskText(shown->function, shown->countText, shown->relationText) : "";
    }
    // Works the value at the fields' texts, one a line; returns the number
    // of steps of the working, or 0 with the message in valueError.
    int computeValues(const std::string& fields) {
        values_ = {};
        valueSteps_.clear();
        std::vector<std::string> texts;
        std::size_t start = 0;
        for (std::size_t end; (end = fields.find('\n', start)) != std::string::npos;
             start = end + 1) {
            texts.push_back(fields.substr(start, end - start));
        }
        texts.push_back(fields.substr(start));
        const ShownCommand* shown = shownCommand();
        if (!shown) return 0;
        values_ = answerValues(shown->function, shown->countText, shown->relationText, texts);
        if (values_.working) valueSteps_ = writtenSteps(*values_.working, ValueNotation::Unicode);
        return static_cast<int>(valueSteps_.size());
    }
    // A long value is quoted by its beginning, as in the window's dialog.
    std::string valueError() const { return shortenQuotedText(values_.error); }
    // "sin 75° = (√6 + √2)/4", "tg 90° не определён: cos 90° = 0".
    std::string valueLine() const {
        return values_.working ? telm::valueLine(*values_.working, ValueNotation::Unicode) : "";
    }
    // Step i: the lead ("=", "≈" or nothing) with its expression, and its reason.
    std::string valueStep(int i) const {
        if (!validValueStep(i)) return "";
        const WrittenStep& s = valueSteps_[index(i)];
        return s.lead.empty() ? s.expression : s.lead + " " + s.expression;
    }
    std::string valueReason(int i) const {
        return validValueStep(i) ? valueSteps_[index(i)].reason : "";
    }
    std::string valuesAsText() const {
        return values_.working ? workingText(*values_.working, ValueNotation::Unicode) : "";
    }
    std::string valuesAsLatex() const {
        return values_.working ? workingText(*values_.working, ValueNotation::Latex) : "";
    }

  private:
    TCanvas& formulaPicture() override { return formula_; }
    TCanvas& portraitPicture() override { return portrait_; }

    // The command of the formula on show, or nullptr while nothing is shown
    // (once a command has drawn, a formula stays on show).
    const ShownCommand* shownCommand() const {
        const auto& shown = model_.shownCommand();
        return shown ? &*shown : nullptr;
    }
    bool validValueStep(int i) const { return i >= 0 && index(i) < valueSteps_.size(); }

    bool valid(int i) const {
        return derivation_ && i >= 0 && index(i) < derivation_->steps.size();
    }
    const DerivationStep& step(int i) const { return derivation_->steps[index(i)]; }
    // A line breaker's unit is about a tenth of a character of the text.
    int rowsAbout(const std::string& text) const {
        const std::size_t units = text.size() * 10;
        const auto width = static_cast<std::size_t>(std::max(rowWidth_, 1));
        return static_cast<int>(std::max<std::size_t>(1, (units + width - 1) / width));
    }
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }

    WebCanvas formula_;
    WebCanvas banner_;
    WebCanvas portrait_;
    WindowModel model_;
    std::optional<Derivation> derivation_;
    int rowWidth_ = kMathmlRowWidth;
    Route route_ = Route::SineCosine;
    ValueAnswer values_;
    std::vector<WrittenStep> valueSteps_;
};

// The check of a learner's working, "Проверить свой ответ": its own task,
// the report of the last check line by line, the hint and new tasks. The
// words are answer/practice.h's, the same as the desktop window's.
class Check {
  public:
    void setTask(Function function, const std::string& countText, const std::string& relation) {
        task_ = {function, countText, relation};
        report_ = {};
    }
    // The count typed: its relation offered, as the main fields do.
    void setCountText(const std::string& text) {
        task_.countText = text;
        if (const auto offered = answer::offeredRelation(text)) task_.relation = *offered;
        report_ = {};
    }
    void setRelationText(const std::string& text) {
        task_.relation = text;
        report_ = {};
    }
    Function function() const { return task_.function; }
    std::string countText() const { return task_.countText; }
    std::string relationText() const { return task_.relation; }
    // "Разложите sin(x₁ + x₂)", or "" for a relation the check rejects.
    std::string taskText() const { return answer::practiceTaskText(task_).value_or(""); }
    // A random task of 2 to 4 arguments from a number the page draws.
    void newTask(double random) {
        task_ = answer::newPracticeTask(static_cast<std::uint64_t>(random));
        report_ = {};
    }

    // Judges the working; returns the number of lines judged.
    int check(const std::string& working) {
        report_ = answer::checkWorking(task_, working);
        return static_cast<int>(report_.lines.size());
    }
    std::string message() const { return report_.message; }
    bool solved() const { return report_.solved; }
    std::string hint() const { return report_.hint; }
    // The hint of a level, 1 to 3 (the page shows one more a press).
    std::string hintAt(int level) const {
        if (report_.hints.empty()) return "";
        const int at = std::clamp(level, 1, static_cast<int>(report_.hints.size()));
        return report_.hints[static_cast<std::size_t>(at - 1)];
    }
    std::string lineHeading(int i) const { return valid(i) ? line(i).heading : ""; }
    // The details one a line: the differences, or where reading stopped.
    std::string lineDetails(int i) const {
        std::string out;
        if (!valid(i)) return out;
        for (const std::string& d : line(i).details) out += (out.empty() ? "" : "\n") + d;
        return out;
    }
    std::string lineDescription(int i) const { return valid(i) ? line(i).description : ""; }
    // The verdict of line i; a line past the last reads as unjudged.
    answer::Verdict lineVerdict(int i) const {
        return valid(i) ? line(i).verdict : answer::Verdict::Unjudged;
    }
    bool lineFirstWrong(int i) const { return valid(i) && line(i).firstWrong; }

  private:
    bool valid(int i) const { return i >= 0 && static_cast<std::size_t>(i) < report_.lines.size(); }
    const answer::LineReport& line(int i) const {
        return report_.lines[static_cast<std::size_t>(i)];
    }

    answer::PracticeTask task_{Function::Sin, "2", "X1+X2"};
    answer::CheckReport report_;
};

}  // namespace telm::web

EMSCRIPTEN_BINDINGS(telm) {
    using telm::Function;
    emscripten::enum_<Function>("Function")
        .value("sin", Function::Sin)
        .value("cos", Function::Cos)
        .value("tg", Function::Tg)
        .value("ctg", Function::Ctg);
    using telm::web::TextForm;
    emscripten::enum_<TextForm>("TextForm")
        .value("plain", TextForm::Plain)
        .value("latex", TextForm::Latex)
        .value("unicode", TextForm::Unicode);
    using telm::Route;
    emscripten::enum_<Route>("Route")
        .value("sineCosine", Route::SineCosine)
        .value("tangent", Route::Tangent);
    using telm::answer::Verdict;
    emscripten::enum_<Verdict>("Verdict")
        .value("right", Verdict::Right)
        .value("rightUnfinished", Verdict::RightUnfinished)
        .value("wrong", Verdict::Wrong)
        .value("unreadable", Verdict::Unreadable)
        .value("unjudged", Verdict::Unjudged);
    // The pictures' sizes in logical pixels, for the page's canvases.
    emscripten::constant("FORMULA_WIDTH", telm::kFormulaPictureWidth);
    emscripten::constant("FORMULA_HEIGHT", telm::kFormulaPictureHeight);
    emscripten::constant("BANNER_WIDTH", telm::kBannerAreaWidth);
    emscripten::constant("BANNER_HEIGHT", telm::kBannerAreaHeight);
    emscripten::constant("PORTRAIT_WIDTH", telm::kPortraitAreaWidth);
    emscripten::constant("PORTRAIT_HEIGHT", telm::kPortraitAreaHeight);
    emscripten::class_<telm::web::Check>("Check")
        .constructor<>()
        .function("setTask", &telm::web::Check::setTask)
        .function("setCountText", &telm::web::Check::setCountText)
        .function("setRelationText", &telm::web::Check::setRelationText)
        .function("function", &telm::web::Check::function)
        .function("countText", &telm::web::Check::countText)
        .function("relationText", &telm::web::Check::relationText)
        .function("taskText", &telm::web::Check::taskText)
        .function("newTask", &telm::web::Check::newTask)
        .function("check", &telm::web::Check::check)
        .function("message", &telm::web::Check::message)
        .function("solved", &telm::web::Check::solved)
        .function("hint", &telm::web::Check::hint)
        .function("hintAt", &telm::web::Check::hintAt)
        .function("lineHeading", &telm::web::Check::lineHeading)
        .function("lineDetails", &telm::web::Check::lineDetails)
        .function("lineDescription", &telm::web::Check::lineDescription)
        .function("lineVerdict", &telm::web::Check::lineVerdict)
        .function("lineFirstWrong", &telm::web::Check::lineFirstWrong);
    using telm::web::Page;
    emscripten::class_<Page>("Page")
        .constructor<>()
        .function("setCountText", &Page::setCountText)
        .function("setRelationText", &Page::setRelationText)
        .function("countText", &Page::countText)
        .function("relationText", &Page::relationText)
        .function("errorShown", &Page::errorShown)
        .function("command", &Page::command)
        .function("setScrollPosition", &Page::setScrollPosition)
        .function("scrollPosition", &Page::scrollPosition)
        .function("scrollMax", &Page::scrollMax)
        .function("redraw", &Page::redraw)
        .function("timerTick", &Page::timerTick)
        .function("backgroundMouseMove", &Page::backgroundMouseMove)
        .function("promoState", &Page::promoState)
        .function("formulaText", &Page::formulaText)
        .function("layOutDerivation", &Page::layOutDerivation)
        .function("setRoute", &Page::setRoute)
        .function("route", &Page::route)
        .function("routesOffered", &Page::routesOffered)
        .function("shownFunction", &Page::shownFunction)
        .function("stepMathml", &Page::stepMathml)
        .function("stepRows", &Page::stepRows)
        .function("stepReasonMathml", &Page::stepReasonMathml)
        .function("formulaSpoken", &Page::formulaSpoken)
        .function("formulaMathml", &Page::formulaMathml)
        .function("derivationAsText", &Page::derivationAsText)
        .function("derivationAsLatex", &Page::derivationAsLatex)
        .function("valueFieldCount", &Page::valueFieldCount)
        .function("valueTask", &Page::valueTask)
        .function("computeValues", &Page::computeValues)
        .function("valueError", &Page::valueError)
        .function("valueLine", &Page::valueLine)
        .function("valueStep", &Page::valueStep)
        .function("valueReason", &Page::valueReason)
        .function("valuesAsText", &Page::valuesAsText)
        .function("valuesAsLatex", &Page::valuesAsLatex);
}
