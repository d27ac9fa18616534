/*
 * Shows a separate window where the user enters an argument count and a relation, presses one of
 * four function buttons and sees the resulting formula. A button runs the engine on the texts of
 * both fields; a result is kept in shown_ and drawn wrapped into a scrollable label, while a
 * failure only sets the error line. Editing the count refills the relation, so the two fields stay
 * in step until the user changes the relation by hand.
 */
#include "window/hyperbolic_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "display/wrapped_picture.h"
#include "engine/pipeline.h"
#include "engine/relation.h"
#include "toolkit/bitmap_canvas.h"

namespace {

// The order sets both the order of the buttons and their index: buttons_[i] belongs to
// kFunctions[i], which button() relies on.
constexpr telm::Function kFunctions[4] = {telm::Function::Sh, telm::Function::Ch,
                                          telm::Function::Th, telm::Function::Cth};

// The length is passed because a string_view need not end in a null character.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent still deletes it.
HyperbolicWindow::HyperbolicWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("Гиперболические функции"));
    setAccessibleName(QStringLiteral("Гиперболические функции"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    auto* countLabel = new QLabel(QStringLiteral("Количество аргументов"), this);
    count_ = new QLineEdit(QStringLiteral("2"), this);
    countLabel->setBuddy(count_);
    count_->setAccessibleName(QStringLiteral("количество аргументов"));
    auto* relationLabel = new QLabel(QStringLiteral("Связь между аргументами"), this);
    // Must match the starting count of 2 above, as countChanged runs only on a user's edit.
    relation_ = new QLineEdit(toQString(telm::defaultRelation(2)), this);
    relationLabel->setBuddy(relation_);
    relation_->setAccessibleName(QStringLiteral("связь между аргументами"));
    fields->addWidget(countLabel, 0, 0);
    fields->addWidget(count_, 0, 1);
    fields->addWidget(relationLabel, 1, 0);
    fields->addWidget(relation_, 1, 1);
    layout->addLayout(fields);

    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const telm::Function function = kFunctions[i];
        buttons_[i] = new QPushButton(toQString(telm::functionName(function)), this);
        buttons_[i]->setAccessibleName(toQString(telm::functionName(function)));
        // The function is captured by value, so each button keeps its own after the loop has moved
        // on.
        connect(buttons_[i], &QPushButton::clicked, this, [this, function] { command(function); });
        row->addWidget(buttons_[i]);
    }
    layout->addLayout(row);

    error_ = new QLabel(this);
    error_->setAccessibleName(QStringLiteral("ошибка"));
    layout->addWidget(error_);

    scroll_ = new QScrollArea(this);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    picture_ = new QLabel;
    picture_->setAccessibleName(QStringLiteral("формула"));
    picture_->setBackgroundRole(QPalette::Base);
    scroll_->setWidget(picture_);
    scroll_->setWidgetResizable(false);
    layout->addWidget(scroll_, 1);

    // textEdited reports typing only, not setText, so refilling the relation from countChanged
    // does not trigger the relation's handler.
    connect(count_, &QLineEdit::textEdited, this, [this] { countChanged(); });
    connect(relation_, &QLineEdit::textEdited, this, [this] { error_->clear(); });
    resize(kWrapWidth + 40, 360);
}

QPushButton* HyperbolicWindow::button(telm::Function function) const {
    for (int i = 0; i < 4; ++i) {
        if (kFunctions[i] == function) return buttons_[i];
    }
    // Reached for a function that has no button here, so callers must be ready for null.
    return nullptr;
}

// As in the main window, a count from 1 to 9 refills the relation field with
// the default relation of that many arguments.
void HyperbolicWindow::countChanged() {
    error_->clear();
    const int count = telm::readCount(count_->text().toStdString());
    // Typing 3 puts in the default relation of three arguments; a count outside the range leaves
    // the relation as it was.
    if (count >= 1 && count <= telm::kMaxArguments) {
        relation_->setText(toQString(telm::defaultRelation(count)));
    }
}

void HyperbolicWindow::command(telm::Function function) {
    const std::string countText = count_->text().toStdString();
    std::optional<telm::ShownFormula> result =
        telm::runCommand(function, countText, relation_->text().toStdString());
    if (!result) {
        // shown_ and the picture are left alone, so the previous formula stays visible under the
        // error.
        error_->setText(toQString(telm::kRelationErrorText));
        return;
    }
    error_->clear();
    // The layout depends on the count text, so it is set from the same string the command ran on,
    // and before draw measures the formula.
    if (result->isFraction()) result->layout = telm::fractionLayout(countText);
    shown_ = std::move(result);
    draw();
}

void HyperbolicWindow::draw() {
    if (!shown_) return;
    const telm::PictureSize size = telm::wrappedPictureSize(*shown_, kWrapWidth);
    TBitmapCanvas canvas(size.width, size.height, devicePixelRatioF());
    telm::DrawWrappedFormula(canvas, *shown_, kWrapWidth);
    picture_->setPixmap(QPixmap::fromImage(canvas.takeImage()));
    // The scroll area does not resize its widget, so the label must take the new pixmap's size
    // itself; otherwise a larger formula would be cut off.
    picture_->adjustSize();
}
