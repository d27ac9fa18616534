#include "window/form1.h"

#include <QIcon>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <algorithm>
#include <variant>

#include "display/formula_picture.h"
#include "engine/derivation.h"
#include "engine/distribution.h"
#include "engine/ordering.h"
#include "engine/relation.h"
#include "formats/formula_formats.h"
#include "formats/mathml.h"
#include "promo/date_test.h"
#include "promo/pictures.h"
#include "toolkit/ui_text.h"
#include "window/answer_window.h"
#include "window/derivation_window.h"
#include "window/formula_menu.h"
#include "window/hyperbolic_window.h"
#include "window/multiple_dialog.h"
#include "window/practice_store.h"
#include "window/practice_window.h"
#include "window/values_window.h"
#include "window/window_keys.h"

namespace {

constexpr std::string_view kFontFace = "MS Sans Serif";
constexpr int kFontHeight = 11;
constexpr int kTitleFontHeight = 24;
constexpr int kNoTab = -1;

using LabelSlot = TLabel* TForm1::*;
using EditSlot = TEdit* TForm1::*;
using ButtonSlot = TButton* TForm1::*;
using ImageSlot = TImage* TForm1::*;
using ScrollBarSlot = TScrollBar* TForm1::*;
using Slot = std::variant<LabelSlot, EditSlot, ButtonSlot, ImageSlot, ScrollBarSlot>;

// One control of the window. Labels size themselves to their caption, so
// their width and height here are what the caption needs at 96 dpi.
struct ControlRow {
    Slot slot;
    int left, top, width, height;
    std::string_view text;
    bool visible = true;
    int tabOrder = kNoTab;
    int fontHeight = kFontHeight;
    TColor color = clBtnFace;
};

// In creation order: later labels and pictures lie over earlier ones.
constexpr ControlRow kLayout[] = {
    {&TForm1::Label1, 24, 8, 643, 29,
     QT_TRANSLATE_NOOP("TelmText", "Теоремы сложения для суммы и разности аргументов."), true,
     kNoTab, kTitleFontHeight, clAqua},
    {&TForm1::Label2, 32, 72, 91, 13, QT_TRANSLATE_NOOP("TelmText", "число аргументов")},
    {&TForm1::Label3, 32, 128, 136, 13, QT_TRANSLATE_NOOP("TelmText", "связь между аргументами")},
    {&TForm1::Image1, 224, 72, telm::kFormulaPictureWidth, telm::kFormulaPictureHeight, ""},
    {&TForm1::Label5, 32, 360, 275, 13, telm::kRelationErrorText, false},
    {&TForm1::Image2, 96, 168, telm::kBannerAreaWidth, telm::kBannerAreaHeight, ""},
    {&TForm1::Label6, 96, 266, 102, 13, " www.example.org "},
    {&TForm1::Image3, 96, 168, telm::kPortraitAreaWidth, telm::kPortraitAreaHeight, ""},
    {&TForm1::Label7, 96, 248, 110, 13, QT_TRANSLATE_NOOP("TelmText", "администратор сайта"),
     false},
    {&TForm1::Label8, 160, 176, 55, 13, QT_TRANSLATE_NOOP("TelmText", "Имя"), false},
    {&TForm1::Label9, 160, 200, 31, 13, QT_TRANSLATE_NOOP("TelmText", "Отчество"), false},
    {&TForm1::Label10, 160, 224, 44, 13, QT_TRANSLATE_NOOP("TelmText", "Фамилия"), false},
    {&TForm1::Edit1, 144, 72, 25, 21, telm::kStartCountText, true, 0},
    {&TForm1::Edit2, 32, 104, 137, 21, telm::kStartRelationText, true, 1},
    {&TForm1::Button1, 32, 168, 41, 17, "sin", true, 2},
    {&TForm1::Button2, 32, 200, 41, 17, "cos", true, 3},
    {&TForm1::Button3, 32, 232, 41, 17, "tg", true, 4},
    {&TForm1::Button4, 32, 264, 41, 17, "ctg", true, 5},
    {&TForm1::Edit3, 224, 48, 433, 21, "", false, 6},
    {&TForm1::ScrollBar1, 224, 280, 433, 17, "", true, 7},
    {&TForm1::Edit4, 224, 216, 433, 21, "", false, 8},
};

// The tab stops are numbered 0 to the last one without a gap.
constexpr std::size_t tabStopCount() {
    std::size_t count = 0;
    for (const ControlRow& row : kLayout) count += row.tabOrder != kNoTab ? 1 : 0;
    return count;
}
constexpr bool tabStopsNumberedInOrder() {
    for (std::size_t stop = 0; stop < tabStopCount(); ++stop) {
        std::size_t holders = 0;
        for (const ControlRow& row : kLayout) {
            holders += row.tabOrder == static_cast<int>(stop) ? 1 : 0;
        }
        if (holders != 1) return false;
    }
    return true;
}
static_assert(tabStopsNumberedInOrder(), "every tab stop 0..N-1 belongs to one control");

// A caption in the windows' language: the row's Russian text where no
// translation is installed.
std::string translated(std::string_view text) {
    return TelmText::tr(std::string(text).c_str()).toStdString();
}

// The window model's message, which the model holds in Russian, for the
// translations' files.
constexpr std::string_view kRelationErrorForTranslation =
    QT_TRANSLATE_NOOP("TelmText", " неверная связь между аргументами или аргументы. ");
static_assert(kRelationErrorForTranslation == telm::kRelationErrorText);

void applyText(TLabel& label, const ControlRow& row) {
    label.SetFont(kFontFace, row.fontHeight, clWindowText);
    label.SetColor(row.color);
    label.SetCaption(translated(row.text));
}
void applyText(TEdit& edit, const ControlRow& row) {
    edit.SetText(row.text);
}
void applyText(TButton& button, const ControlRow& row) {
    button.SetCaption(row.text);
}
void applyText(TImage&, const ControlRow&) {}
void applyText(TScrollBar& bar, const ControlRow&) {
    bar.SetMin(0);
    bar.SetMax(telm::kStartScrollMax);
    bar.SetPosition(0);
    bar.SetSmallChange(1);
    bar.SetLargeChange(1);
}

// Makes the control of a row in its place, with its visibility.
template <class Control>
Control* makeControl(TForm1& form, Control* TForm1::*slot, const ControlRow& row) {
    Control* control = form.Create<Control>();
    form.*slot = control;
    control->SetBounds(row.left, row.top, row.width, row.height);
    control->SetVisible(row.visible);
    return control;
}

bool isWindowed(const Slot& slot) {
    return !std::holds_alternative<LabelSlot>(slot) && !std::holds_alternative<ImageSlot>(slot);
}

// The program's icon, drawn for each size (data/icons) and built into the
// program, so that the window carries it also where no icon theme has it.
// The window takes it once it is shown (TForm::SetIconWhenShown): the theme
// lookup and the pictures' decoding were a tenth of the start-up.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/telm.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QStringLiteral("telm"), icon);
}

}  // namespace

TForm1::TForm1() {
    SetCaption(translated(QT_TRANSLATE_NOOP("TelmText", "Telm 2009 (справочник по математике)")));
    SetPosition(190, 125);
    SetClientSize(680, 442);
    SetColor(clBtnFace);
    SetFont(kFontFace, kFontHeight);
    // What needs no font comes first, while the fonts may still be read on
    // their own thread (toolkit/fonts.h): the controls' places, the white
    // formula picture and the banner; then the texts.
    placeControls();
    // The model clears the formula picture to a white surface.
    model_ = std::make_unique<telm::WindowModel>(pictures_);
    // The banner is complete before the window is first shown.
    // The panel's pictures are pixel art of fixed size, magnified whole on a
    // dense screen; the formula is drawn at the screen's own density.
    Image2->SetDensity(TImage::Density::PixelArt);
    Image3->SetDensity(TImage::Density::PixelArt);
    telm::paintBanner(Image2->Canvas(), bannerRows_);
    writeTexts();
    Timer1 = CreateTimer();
    Timer1->SetInterval(1000);
    wireEvents();
    Timer1->SetEnabled(true);

    formulaMenu_ = new FormulaMenu(Image1->widget(), [this] { return shownFormula(); });
    new WindowKeys(this, Image1->widget(), [this] { return shownFormula(); });
    // The wheel over the formula scrolls it as over the scroll bar.
    Image1->SetWheelTarget(ScrollBar1);
    SetIconWhenShown(programIcon);
    formulaMenu_->OnShowDerivation = [this] { showDerivation(); };
    formulaMenu_->OnEvaluateAtValues = [this] { showValuesDialog(); };
    formulaMenu_->OnCheckAnswer = [this] { showAnswerWindow(); };
    formulaMenu_->OnPractice = [this] { showPracticeWindow(); };
    PracticePath = PracticeStore::defaultPath;
    formulaMenu_->OnShowHyperbolic = [this] { showHyperbolicWindow(); };
    formulaMenu_->OnShowMultiple = [this] { showMultipleDialog(); };
    describeControls();
}

TForm1::~TForm1() = default;

void TForm1::placeControls() {
    // Edit fields lay out their text as they are made; they come with the
    // labels' captions in writeTexts. Every other control is made here, in
    // the layout's order, in its place and with its visibility.
    for (const ControlRow& row : kLayout) {
        if (std::holds_alternative<EditSlot>(row.slot)) continue;
        std::visit(
            [&](auto slot) {
                auto* control = makeControl(*this, slot, row);
                if constexpr (!std::is_same_v<decltype(slot), LabelSlot>) applyText(*control, row);
            },
            row.slot);
    }
}

void TForm1::writeTexts() {
    std::vector<TControl*> tabOrder(tabStopCount(), nullptr);
    std::vector<TControl*> windowed;
    for (const ControlRow& row : kLayout) {
        std::visit(
            [&](auto slot) {
                if constexpr (std::is_same_v<decltype(slot), EditSlot>) {
                    applyText(*makeControl(*this, slot, row), row);
                } else if constexpr (std::is_same_v<decltype(slot), LabelSlot>) {
                    applyText(*(this->*slot), row);
                }
                TControl* control = this->*slot;
                if (row.tabOrder != kNoTab)
                    tabOrder[static_cast<std::size_t>(row.tabOrder)] = control;
                if (isWindowed(row.slot)) windowed.push_back(control);
            },
            row.slot);
    }
    // Edit fields, buttons and the scroll bar lie above every label and
    // picture, in the layout's order, as if each had been made in its turn.
    for (TControl* control : windowed) control->widget()->raise();
    SetTabOrder(tabOrder);
}

void TForm1::wireEvents() {
    Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
    Edit2->OnChange = [this](TObject* s) { Edit2Change(s); };
    // After a command the formula picture's description follows what it shows.
    Button1->OnClick = [this](TObject* s) {
        Button1Click(s);
        describeFormula();
    };
    Button2->OnClick = [this](TObject* s) {
        Button2Click(s);
        describeFormula();
    };
    Button3->OnClick = [this](TObject* s) {
        Button3Click(s);
        describeFormula();
    };
    Button4->OnClick = [this](TObject* s) {
        Button4Click(s);
        describeFormula();
    };
    ScrollBar1->OnChange = [this](TObject* s) { ScrollBar1Change(s); };
    // On a screen of another density the picture area gets a new, white
    // canvas; the stored formula is drawn on it as after any scroll.
    Image1->OnRescale = [this](TObject*) { model_->redrawFormula(); };
    // The stores are hidden fields; whatever writes them, the model keeps
    // their texts.
    Edit3->OnChange = [this](TObject*) {
        if (!showingModel_) model_->setResultStore(Edit3->Text());
    };
    Edit4->OnChange = [this](TObject*) {
        if (!showingModel_) model_->setNumeratorStore(Edit4->Text());
    };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) {
        FormMouseMove(s, shift, x, y);
    };
    ShortDateText = telm::todayShortDate;
    auto* derivationKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    QObject::connect(derivationKey, &QShortcut::activated, this, [this] { showDerivation(); });
    auto* answerKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    QObject::connect(answerKey, &QShortcut::activated, this, [this] { showAnswerWindow(); });
    auto* practiceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    QObject::connect(practiceKey, &QShortcut::activated, this, [this] { showPracticeWindow(); });
    auto* hyperbolicKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    QObject::connect(hyperbolicKey, &QShortcut::activated, this,
                     [this] { showHyperbolicWindow(); });
}

// Handlers: each passes its event to the model and shows the outcome -------

void TForm1::Edit1Change(TObject*) {
    if (showingModel_) return;
    model_->setCountText(Edit1->Text());
    showModel();
}

void TForm1::Edit2Change(TObject*) {
    if (showingModel_) return;
    model_->setRelationText(Edit2->Text());
    showModel();
}

void TForm1::Button1Click(TObject*) {
    model_->command(telm::Function::Sin);
    showModel();
}
void TForm1::Button2Click(TObject*) {
    model_->command(telm::Function::Cos);
    showModel();
}
void TForm1::Button3Click(TObject*) {
    model_->command(telm::Function::Tg);
    showModel();
}
void TForm1::Button4Click(TObject*) {
    model_->command(telm::Function::Ctg);
    showModel();
}

void TForm1::ScrollBar1Change(TObject*) {
    if (showingModel_) return;
    model_->setScrollPosition(ScrollBar1->Position());
    showModel();
}

TCanvas& TForm1::Pictures::formulaPicture() {
    return form.Image1->Canvas();
}
TCanvas& TForm1::Pictures::portraitPicture() {
    return form.Image3->Canvas();
}

void TForm1::showModel() {
    const QScopedValueRollback hold(showingModel_, true);
    const telm::WindowModel& model = *model_;
    Edit1->SetText(model.countText());
    Edit2->SetText(model.relationText());
    Edit3->SetText(model.resultStore());
    Edit4->SetText(model.numeratorStore());
    Label5->SetVisible(model.errorShown());
    ScrollBar1->SetMax(model.scrollMax());
    ScrollBar1->SetPosition(model.scrollPosition());
    Button1->Tag = model.plainState();
    Button3->Tag = model.quotientState();
    Button4->Tag = model.panelState();
    if (model.portraitShown()) {
        for (TLabel* label : {Label7, Label8, Label9, Label10}) label->SetVisible(true);
        Image2->SetVisible(false);
        Image3->SetVisible(true);
    }
}

// Engine steps --------------------------------------------------------------

void TForm1::uproshenie(std::string& text) {
    telm::uproshenie(text);
}
void TForm1::uproshenieS(std::string& text) {
    telm::uproshenieS(text, telm::readCount(model_->countText()));
}

// What is on show, for copying and for screen readers -----------------------

std::optional<telm::ShownFormula> TForm1::shownFormula() const {
    return model_->shownFormula();
}

std::optional<telm::Derivation> TForm1::shownDerivation() const {
    const auto shown = shownFormula();
    const auto& shownCommand = model_->shownCommand();
    if (!shown || !shownCommand) return std::nullopt;
    // By the route the derivation window's switch stands at, while it is open.
    const telm::Route route =
        derivationWindow_ ? derivationWindow_->route() : telm::Route::SineCosine;
    auto derivation = telm::deriveCommand(shownCommand->function, shownCommand->countText,
                                          shownCommand->relationText, route);
    if (!derivation || derivation->steps.empty()) return std::nullopt;
    // The derivation ends where the picture stands; anything else would
    // explain another formula.
    const telm::StepExpression& last = derivation->steps.back().expression;
    const bool same = last.first == shown->first && last.layout == shown->layout &&
                      (!last.denominatorShown() || last.second == shown->second);
    if (!same) return std::nullopt;
    return derivation;
}

void TForm1::showDerivation() {
    if (!shownFormula()) return;
    if (!derivationWindow_) {
        derivationWindow_ = new DerivationWindow(this);
        derivationWindow_->setAttribute(Qt::WA_DeleteOnClose);
        derivationWindow_->OnRouteChange = [this] {
            const auto derivation = shownDerivation();
            derivationWindow_->showDerivation(derivation ? &*derivation : nullptr);
        };
    }
    const auto derivation = shownDerivation();
    derivationWindow_->showDerivation(derivation ? &*derivation : nullptr);
    derivationWindow_->show();
    derivationWindow_->raise();
    derivationWindow_->activateWindow();
    derivationWindow_->setFocus(Qt::OtherFocusReason);
}

DerivationWindow* TForm1::derivationWindow() const {
    return derivationWindow_.data();
}

void TForm1::showValuesDialog() {
    const auto& shownCommand = model_->shownCommand();
    if (!shownFormula() || !shownCommand) return;
    if (!valuesDialog_) {
        valuesDialog_ = new ValuesDialog(this);
        valuesDialog_->setAttribute(Qt::WA_DeleteOnClose);
        valuesDialog_->OnWorked = [this](const telm::ValueWorking& working) {
            if (!valuesWindow_) {
                valuesWindow_ = new ValuesWindow(this);
                valuesWindow_->setAttribute(Qt::WA_DeleteOnClose);
            }
            valuesWindow_->showWorking(working);
            valuesWindow_->show();
            valuesWindow_->raise();
        };
    }
    valuesDialog_->setCommand(shownCommand->function, shownCommand->countText,
                              shownCommand->relationText);
    valuesDialog_->show();
    valuesDialog_->raise();
    valuesDialog_->activateWindow();
}

ValuesDialog* TForm1::valuesDialog() const {
    return valuesDialog_.data();
}

void TForm1::showHyperbolicWindow() {
    if (!hyperbolicWindow_) {
        hyperbolicWindow_ = new HyperbolicWindow(this);
        hyperbolicWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    hyperbolicWindow_->show();
    hyperbolicWindow_->raise();
    hyperbolicWindow_->activateWindow();
}

HyperbolicWindow* TForm1::hyperbolicWindow() const {
    return hyperbolicWindow_.data();
}

void TForm1::showMultipleDialog() {
    if (!multipleDialog_) {
        multipleDialog_ = new MultipleDialog(this);
        multipleDialog_->setAttribute(Qt::WA_DeleteOnClose);
    }
    multipleDialog_->show();
    multipleDialog_->raise();
    multipleDialog_->activateWindow();
}

MultipleDialog* TForm1::multipleDialog() const {
    return multipleDialog_.data();
}

ValuesWindow* TForm1::valuesWindow() const {
    return valuesWindow_.data();
}

void TForm1::showAnswerWindow() {
    if (!answerWindow_) {
        answerWindow_ = new AnswerWindow(this);
        answerWindow_->setAttribute(Qt::WA_DeleteOnClose);
        const auto& shownCommand = model_->shownCommand();
        const telm::Function function = shownCommand ? shownCommand->function : telm::Function::Sin;
        answerWindow_->setTask({function, model_->countText(), model_->relationText()});
    }
    answerWindow_->show();
    answerWindow_->raise();
    answerWindow_->activateWindow();
    answerWindow_->answerField()->setFocus(Qt::OtherFocusReason);
}

AnswerWindow* TForm1::answerWindow() const {
    return answerWindow_.data();
}

void TForm1::showPracticeWindow() {
    if (!practiceWindow_) {
        practiceWindow_ = new PracticeWindow(this, PracticePath ? PracticePath() : std::nullopt);
        practiceWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    practiceWindow_->show();
    practiceWindow_->raise();
    practiceWindow_->activateWindow();
    practiceWindow_->answerField()->setFocus(Qt::OtherFocusReason);
}

PracticeWindow* TForm1::practiceWindow() const {
    return practiceWindow_.data();
}

void TForm1::describeControls() {
    // Each field is named by the label beside it, the other controls by what
    // they show; buttons and labels name themselves by their captions.
    const auto name = [](TControl* control, const char* text) {
        control->widget()->setAccessibleName(TelmText::tr(text));
    };
    name(Edit1, QT_TRANSLATE_NOOP("TelmText", "число аргументов"));
    name(Edit2, QT_TRANSLATE_NOOP("TelmText", "связь между аргументами"));
    name(Edit3, QT_TRANSLATE_NOOP("TelmText", "результат"));
    name(Edit4, QT_TRANSLATE_NOOP("TelmText", "числитель"));
    name(Image1, QT_TRANSLATE_NOOP("TelmText", "формула"));
    name(ScrollBar1, QT_TRANSLATE_NOOP("TelmText", "сдвиг формулы"));
    name(Image2, QT_TRANSLATE_NOOP("TelmText", "баннер"));
    name(Image3, QT_TRANSLATE_NOOP("TelmText", "портрет"));
    for (TButton* button : {Button1, Button2, Button3, Button4}) {
        button->widget()->setAccessibleName(QString::fromStdString(button->Caption()));
    }
    for (TLabel* label :
         {Label1, Label2, Label3, Label5, Label6, Label7, Label8, Label9, Label10}) {
        label->widget()->setAccessibleName(QString::fromStdString(label->Caption()).trimmed());
    }
    describeFormula();
}

void TForm1::describeFormula() {
    const auto formula = shownFormula();
    Image1->widget()->setAccessibleDescription(
        formula ? QString::fromStdString(telm::mathmlSpokenText(*formula)) : QString());
}

// Promotional panel ----------------------------------------------------------

void TForm1::reclama2() {
    model_->paintPortrait();
}

void TForm1::Timer1Timer(TObject*) {
    model_->timerTick(ShortDateText());
    showModel();
}

void TForm1::FormMouseMove(TObject*, TShiftState, int, int) {
    if (model_->backgroundMouseMove()) showModel();
}
