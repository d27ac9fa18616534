#pragma once
// The derivation window: a second top-level window, "Вывод формулы", that
// shows how the formula on show comes about, one step after another, each
// typeset as the formula picture typesets it and broken to the window's
// width, with its reason under it in small grey words. It copies the whole
// derivation as text or LaTeX, prints it and saves it as a PDF. Which derivation it shows is its
// owner's business (TForm1); it never reads the main window's controls.

#include <QAbstractScrollArea>
#include <QFont>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/print_dialog.h"

class QAction;
class QRadioButton;
class QMenu;
class QPagedPaintDevice;
class TBitmapCanvas;

namespace telm {
struct Derivation;
enum class Route;
class DerivationLayout;
}  // namespace telm

// The steps laid out on a scrolling surface. Only the steps in view are
// painted, on a bitmap the size of the view, so that the costs of a paint
// follow the view's size and not the derivation's.
class DerivationView : public QAbstractScrollArea {
  public:
    explicit DerivationView(QWidget* parent);
    ~DerivationView() override;

    // Shows the derivation (a copy is kept), or nothing for nullptr.
    void setDerivation(const telm::Derivation* derivation);
    // The derivation on show, or nullptr.
    const telm::Derivation* derivation() const { return derivation_.get(); }
    const telm::DerivationLayout& layout() const { return *layout_; }

    // Told after each paint which steps it drew (first to last, the last
    // excluded), for whoever watches the view: a test, a benchmark.
    std::function<void(std::size_t first, std::size_t last)> OnPainted;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void relayout();
    void updateScrollBars();
    TBitmapCanvas& surface(QSize size);

    std::unique_ptr<telm::Derivation> derivation_;
    std::unique_ptr<telm::DerivationLayout> layout_;
    std::unique_ptr<TBitmapCanvas> canvas_;
};

class DerivationWindow : public QWidget {
  public:
    // A top-level window of its own that goes with owner.
    explicit DerivationWindow(QWidget* owner);

    void showDerivation(const telm::Derivation* derivation);
    DerivationView& view() { return *view_; }

    // The route a tg or ctg is derived by: the switch above the steps, shown
    // only for those two, "через синус и косинус" or "через формулу
    // тангенса" ("котангенса"). It stays as chosen while the window is open;
    // a choice that changes it asks the owner, by OnRouteChange, for the
    // derivation by the new route.
    telm::Route route() const;
    void setRoute(telm::Route route);
    std::function<void()> OnRouteChange;
    QWidget* routeSwitch() const { return routeBar_; }

    // The context menu as it would pop up now; the caller owns it.
    QMenu* buildMenu(QWidget* parent);
    void copyText();
    void copyLatex();
    // "Печать…" (Ctrl+P): Qt's print dialog, then the worksheet's A4 pages;
    // "Сохранить PDF…": a file dialog, then the same pages as a PDF file.
    void print();
    void savePdf();
    // The worksheet painted on device, as print() prints it; false without a
    // derivation or when the device cannot be painted on.
    bool printOn(QPagedPaintDevice& device) const;
    // What print() hands to the print dialog, with a derivation shown: the
    // pages, and the save that a print to a file is, which leaves its
    // message in failure when it fails.
    PrintJob printJob(QString* failure) const;
    // Writes the PDF that savePdf() saves to file; the reason when it could
    // not, else an empty text.
    QString writePdf(const QString& file) const;
    // The message of a save or a print to file that failed for error.
    static QString notWritten(const QString& file, const QString& error);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    DerivationView* view_ = nullptr;
    QAction* printAction_ = nullptr;
    QWidget* routeBar_ = nullptr;
    QRadioButton* sineCosine_ = nullptr;
    QRadioButton* tangent_ = nullptr;
};
