/*
 * Builds the context menu of the formula picture and puts the formula on show on the clipboard as
 * text, LaTeX, a bitmap or SVG. A right click leads to buildMenu, whose copy entries run this
 * class's own methods, while most of the others call back through function members that the owner
 * sets. The formula is not stored here: the source function is asked once when the menu is built,
 * to decide which entries are enabled, and again when a copy runs. Both picture forms carry the
 * text forms along in the same clipboard object.
 */
#include "window/formula_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

#include "display/formula_picture.h"
#include "display/wrapped_picture.h"
#include "formats/formula_formats.h"
#include "toolkit/bitmap_canvas.h"
#include "toolkit/svg_canvas.h"
#include "toolkit/ui_text.h"
#include "window/about_box.h"

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// The entry shows the key that does the same in the window; the key itself
// is the window's (window/window_keys.cpp, window/form1.cpp), so the menu's
// copy of it acts only while the menu is open.
QAction* withKey(QAction* action, const QKeySequence& key) {
    // Returning the action lets the caller chain setEnabled onto the entry it has just added.
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

}  // namespace

// The picture is also the QObject parent, so this object is deleted with it and picture_ does not
// outlive its target.
FormulaMenu::FormulaMenu(QWidget* picture, ShownSource shown)
    : QObject(picture), picture_(picture), shown_(std::move(shown)) {
    // With this policy the widget emits customContextMenuRequested instead of handling the context
    // menu itself; without it the connection below would never fire.
    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = buildMenu(picture_);
        // popup returns at once while the menu is still open, so it can't be deleted here. The
        // attribute makes each menu delete itself on closing; otherwise one would pile up on the
        // picture per right click.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The signal gives the point in the picture's own coordinates, while popup expects screen
        // coordinates.
        menu->popup(picture_->mapToGlobal(at));
    });
}

QMenu* FormulaMenu::buildMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    // Taken once, so all entries that need a formula agree with each other in this menu.
    const bool shown = shown_().has_value();
    withKey(menu->addAction(TelmText::tr("Копировать как текст"), this, &FormulaMenu::copyText),
            QKeySequence::Copy)
        ->setEnabled(shown);
    menu->addAction(TelmText::tr("Копировать как LaTeX"), this, &FormulaMenu::copyLatex)
        ->setEnabled(shown);
    menu->addAction(TelmText::tr("Копировать рисунок"), this, &FormulaMenu::copyPicture)
        ->setEnabled(shown);
    menu->addAction(TelmText::tr("Копировать как SVG"), this, &FormulaMenu::copySvg)
        ->setEnabled(shown);
    // The learner's own working is checked before the derivation gives the
    // answer away; the check needs no formula on show, only the fields' task.
    menu->addSeparator();
    withKey(menu->addAction(TelmText::tr("Проверить свой ответ…"), this,
                            [this] {
                                // Calling an empty std::function throws, so an entry whose
                                // callback was not set does nothing. The other callbacks are
                                // tested for the same reason.
                                if (OnCheckAnswer) OnCheckAnswer();
                            }),
            QKeySequence(Qt::CTRL | Qt::Key_T));
    withKey(menu->addAction(TelmText::tr("Тренировка…"), this,
                            [this] {
                                if (OnPractice) OnPractice();
                            }),
            QKeySequence(Qt::CTRL | Qt::Key_R));
    menu->addAction(TelmText::tr("Вычислить при значениях…"), this,
                    [this] {
                        if (OnEvaluateAtValues) OnEvaluateAtValues();
                    })
        ->setEnabled(shown);
    // The multiple angles and the hyperbolic functions' window have inputs
    // of their own.
    menu->addSeparator();
    menu->addAction(TelmText::tr("Кратный угол…"), this, [this] {
        if (OnShowMultiple) OnShowMultiple();
    });
    withKey(menu->addAction(TelmText::tr("Гиперболические функции"), this,
                            [this] {
                                if (OnShowHyperbolic) OnShowHyperbolic();
                            }),
            QKeySequence(Qt::CTRL | Qt::Key_H));
    menu->addSeparator();
    withKey(menu->addAction(TelmText::tr("Показать вывод"), this,
                            [this] {
                                if (OnShowDerivation) OnShowDerivation();
                            }),
            QKeySequence(Qt::CTRL | Qt::Key_D))
        ->setEnabled(shown);
    menu->addSeparator();
    withKey(menu->addAction(TelmText::tr(kAboutEntry), this,
                            [this] { showAboutBox(picture_->window()); }),
            QKeySequence(Qt::Key_F1));
    return menu;
}

void FormulaMenu::copyText() {
    // Asked afresh, since the method is public and can run without the menu. With nothing on show
    // the clipboard keeps its contents.
    if (const auto formula = shown_()) {
        QGuiApplication::clipboard()->setText(toQString(telm::plainText(*formula)));
    }
}

void FormulaMenu::copyLatex() {
    if (const auto formula = shown_()) {
        QGuiApplication::clipboard()->setText(toQString(telm::latexText(*formula)));
    }
}

namespace {

// The text forms that go beside a picture, for programs that only take text:
// the plain text, and LaTeX for those that ask for it by name.
QMimeData* textForms(const telm::ShownFormula& formula) {
    // The caller owns the result until it hands it to the clipboard.
    auto* data = new QMimeData;
    data->setText(toQString(telm::plainText(formula)));
    data->setData(QStringLiteral("text/x-tex"),
                  QByteArray::fromStdString(telm::latexText(formula)));
    return data;
}

}  // namespace

QImage FormulaMenu::copiedPicture(const telm::ShownFormula& formula, double ratio) {
    // Measuring and drawing must use the same wrap width, or the lines would break differently
    // from the size the canvas was made for.
    const telm::PictureSize size = telm::wrappedPictureSize(formula, kCopyWidth);
    TBitmapCanvas canvas(size.width, size.height, ratio, TBitmapCanvas::PixelFormat::Grey);
    telm::DrawWrappedFormula(canvas, formula, kCopyWidth);
    return canvas.takeImage();
}

void FormulaMenu::copyPicture() {
    const auto formula = shown_();
    if (!formula) return;
    QMimeData* data = textForms(*formula);
    data->setImageData(copiedPicture(*formula, picture_->devicePixelRatioF()));
    // The clipboard takes ownership of data and replaces its whole contents, so every form has to
    // be in this one object before the call.
    QGuiApplication::clipboard()->setMimeData(data);
}

void FormulaMenu::copySvg() {
    const auto formula = shown_();
    if (!formula) return;
    const telm::PictureSize size = telm::wrappedPictureSize(*formula, kCopyWidth);
    // No pixel ratio is needed here, unlike in copiedPicture, because SVG is scalable.
    TSvgCanvas canvas(size.width, size.height);
    telm::DrawWrappedFormula(canvas, *formula, kCopyWidth);
    QMimeData* data = textForms(*formula);
    data->setData(QStringLiteral("image/svg+xml"), canvas.finish());
    QGuiApplication::clipboard()->setMimeData(data);
}
