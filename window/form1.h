#pragma once
// The program's one window: its controls, built from the layout table, and
// the wiring of their events to the handlers below. The window is the view of
// its model (form/window_model.h): each handler passes the event to the model
// and shows what the model then holds.

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "form/window_model.h"
#include "model/shown_formula.h"
#include "promo/hex_picture.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

class AnswerWindow;
class PracticeWindow;
class HyperbolicWindow;
class MultipleDialog;
class DerivationWindow;
class ValuesDialog;
class ValuesWindow;
class FormulaMenu;

namespace telm {
struct Derivation;
}

class TForm1 : public TForm {
  public:
    TForm1();
    ~TForm1() override;

    // Controls, in the order the window declares them.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TEdit* Edit3 = nullptr;
    TImage* Image1 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TLabel* Label5 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* Label6 = nullptr;
    TImage* Image3 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TTimer* Timer1 = nullptr;
    TEdit* Edit4 = nullptr;

    // Event handlers.
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void ScrollBar1Change(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // The engine's rewriting steps as the window runs them. The four
    // addition-theorem templates (sinusplus ... cosinusminus) are the engine's
    // own functions, called by its expansion alone, so the window holds no
    // copies of them.
    static void uproshenie(std::string& text);
    // Orders the factors for the count that the count field holds now.
    void uproshenieS(std::string& text);

    // Paints the portrait into its picture area.
    void reclama2();

    // The formula on the picture now, as the display state says, or nothing.
    std::optional<telm::ShownFormula> shownFormula() const;
    FormulaMenu& formulaMenu() { return *formulaMenu_; }

    // How the formula on show comes about: the derivation of the command
    // that drew it, with the count and relation it ran on, or nothing when
    // nothing is shown.
    std::optional<telm::Derivation> shownDerivation() const;
    // Opens the derivation window on what is on show (the one window, raised
    // when it is open already); nothing while nothing is shown.
    void showDerivation();
    // The derivation window while it is open, or nullptr.
    DerivationWindow* derivationWindow() const;
    // Opens the dialog that asks for the values of the arguments of the
    // command on show; its value and working go to the values window.
    // Nothing while nothing is shown.
    void showValuesDialog();
    // The dialog and the values window while they are open, or nullptr.
    ValuesDialog* valuesDialog() const;
    ValuesWindow* valuesWindow() const;
    // Opens the check window "Проверка ответа" (raised when it is open
    // already); a new one starts from the function on show and the count
    // and relation fields.
    void showAnswerWindow();
    // Opens "Гиперболические функции" (Ctrl+H, or from the formula's menu),
    // raised when it is open already.
    void showHyperbolicWindow();
    // The hyperbolic functions' window while it is open, or nullptr.
    HyperbolicWindow* hyperbolicWindow() const;
    // Opens "Кратный угол…", raised when it is open already.
    void showMultipleDialog();
    MultipleDialog* multipleDialog() const;
    // The check window while it is open, or nullptr.
    AnswerWindow* answerWindow() const;
    // Opens the practice window "Тренировка" (raised when it is open), its
    // record read from PracticePath.
    void showPracticeWindow();
    PracticeWindow* practiceWindow() const;
    // Where the practice record is kept; tests put their own folder here.
    std::function<std::optional<std::string>()> PracticePath;

    // Today's date as the short date text of the user's regional settings;
    // tests put their own dates here.
    std::function<std::string()> ShortDateText;

  private:
    void placeControls();
    void writeTexts();
    void wireEvents();
    // Shows what the model holds in the controls; the controls' own change
    // events are not passed back meanwhile.
    void showModel();
    void describeControls();
    void describeFormula();

    // The model draws on the picture areas' canvases as they are now.
    struct Pictures : telm::WindowPictures {
        explicit Pictures(TForm1& form) : form(form) {}
        TCanvas& formulaPicture() override;
        TCanvas& portraitPicture() override;
        TForm1& form;
    };

    // The banner's row table lives as long as the window.
    telm::RowTable bannerRows_;
    Pictures pictures_{*this};
    std::unique_ptr<telm::WindowModel> model_;
    bool showingModel_ = false;
    FormulaMenu* formulaMenu_ = nullptr;
    QPointer<DerivationWindow> derivationWindow_;
    QPointer<ValuesDialog> valuesDialog_;
    QPointer<ValuesWindow> valuesWindow_;
    QPointer<AnswerWindow> answerWindow_;
    QPointer<PracticeWindow> practiceWindow_;
    QPointer<HyperbolicWindow> hyperbolicWindow_;
    QPointer<MultipleDialog> multipleDialog_;
};
