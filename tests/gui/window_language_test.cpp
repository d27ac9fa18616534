// The windows in English, from the translation built into the program: the
// main window keeps the design's size and places, every caption is English
// and fits, lying within the window and over no control it did not already
// cover in Russian; the secondary windows give each caption the room it
// asks for. Without the translation every caption is the design's Russian.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTranslator>
#include <set>
#include <utility>

#include "toolkit/application.h"
#include "window/answer_window.h"
#include "window/derivation_window.h"
#include "window/values_window.h"
#include "window_driver.h"

namespace {

using namespace telm::gui;

struct Translation {
    Translation() {
        loaded = translator.load(QStringLiteral(":/i18n/telm_en.qm"));
        if (loaded) QCoreApplication::installTranslator(&translator);
    }
    ~Translation() { QCoreApplication::removeTranslator(&translator); }
    QTranslator translator;
    bool loaded = false;
};

// Every label of the main window, with the hidden ones (the panel's swap,
// the error message) shown so that their captions are measured and placed.
std::vector<TLabel*> allLabels(TForm1& form) {
    std::vector<TLabel*> labels = {form.Label1, form.Label2, form.Label3, form.Label5, form.Label6,
                                   form.Label7, form.Label8, form.Label9, form.Label10};
    for (TLabel* label : labels) label->SetVisible(true);
    return labels;
}

std::vector<QWidget*> otherControls(TForm1& form) {
    return {form.Edit1->widget(),   form.Edit2->widget(),     form.Button1->widget(),
            form.Button2->widget(), form.Button3->widget(),   form.Button4->widget(),
            form.Image1->widget(),  form.ScrollBar1->widget()};
}

// A control named the same way in both languages: a label by its Russian
// caption (its object name), any other control by its place in the list.
std::string identity(TForm1& form, QWidget* widget) {
    const std::vector<QWidget*> others = otherControls(form);
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (others[i] == widget) return "control " + std::to_string(i);
    }
    return widget->objectName().toStdString();
}

// The pairs of label and control (or label and label) whose rectangles meet.
std::set<std::pair<std::string, std::string>> overlaps(TForm1& form) {
    std::set<std::pair<std::string, std::string>> met;
    const std::vector<TLabel*> labels = allLabels(form);
    std::vector<QWidget*> others = otherControls(form);
    for (TLabel* label : labels) others.push_back(label->widget());
    for (TLabel* label : labels) {
        for (QWidget* other : others) {
            if (other == label->widget()) continue;
            if (label->widget()->geometry().intersects(other->geometry())) {
                met.emplace(label->widget()->objectName().toStdString(), identity(form, other));
            }
        }
    }
    return met;
}

struct CaptionCase {
    const char* name;
    TLabel* TForm1::*label;
    const char* russian;
    const char* english;
};

const CaptionCase kCaptions[] = {
    {"title", &TForm1::Label1, "Теоремы сложения для суммы и разности аргументов.",
     "Addition theorems for sums and differences of arguments."},
    {"count", &TForm1::Label2, "число аргументов", "number of arguments"},
    {"relation", &TForm1::Label3, "связь между аргументами", "relation between arguments"},
    {"error", &TForm1::Label5, " неверная связь между аргументами или аргументы. ",
     " wrong relation between the arguments, or arguments. "},
    {"site", &TForm1::Label6, " www.example.org ", " www.example.org "},
    {"administrator", &TForm1::Label7, "администратор сайта", "site administrator"},
    {"name", &TForm1::Label8, "Имя", "Name"},
    {"patronymic", &TForm1::Label9, "Отчество", "Patronymic"},
    {"surname", &TForm1::Label10, "Фамилия", "Surname"},
};

TEST(WindowLanguage, WithoutTheTranslationEveryCaptionIsTheDesigns) {
    TForm1 form;
    EXPECT_EQ(form.Caption(), "Telm 2009 (справочник по математике)");
    for (const CaptionCase& c : kCaptions)
        EXPECT_EQ((form.*c.label)->Caption(), c.russian) << c.name;
}

TEST(WindowLanguage, InEnglishEveryCaptionIsEnglishAndTheWindowKeepsItsSize) {
    const Translation english;
    ASSERT_TRUE(english.loaded) << "the program holds no English translation";
    TForm1 form;
    EXPECT_EQ(form.Caption(), "Telm 2009 (a mathematics reference)");
    for (const CaptionCase& c : kCaptions)
        EXPECT_EQ((form.*c.label)->Caption(), c.english) << c.name;
    EXPECT_EQ(form.size(), QSize(680, 442));
}

TEST(WindowLanguage, NoEnglishCaptionIsCutOrCoversAnotherControl) {
    std::set<std::pair<std::string, std::string>> russianOverlaps;
    {
        TForm1 form;
        showAndActivate(form);
        for (TLabel* label : allLabels(form)) {
            label->widget()->setObjectName(QString::fromStdString(label->Caption()));
        }
        russianOverlaps = overlaps(form);
    }
    const Translation english;
    ASSERT_TRUE(english.loaded);
    TForm1 form;
    showAndActivate(form);
    // The labels are named by their Russian captions, as in the first form.
    const std::vector<TLabel*> labels = allLabels(form);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->widget()->setObjectName(QString::fromUtf8(kCaptions[i].russian));
    }
    const QRect window(QPoint(0, 0), form.size());
    for (TLabel* label : labels) {
        const QWidget* widget = label->widget();
        const QString text = QString::fromStdString(label->Caption());
        EXPECT_TRUE(window.contains(widget->geometry())) << text.toStdString();
        EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
    }
    for (const auto& met : overlaps(form)) {
        EXPECT_TRUE(russianOverlaps.count(met)) << met.first << " covers " << met.second;
    }
}

// Each button and label of a secondary window at least as wide as its text.
void expectRoomForEveryCaption(QWidget* window, const char* name) {
    ASSERT_NE(window, nullptr) << name;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << name << ": " << button->text().toStdString();
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->minimumSizeHint().width())
            << name << ": " << label->text().toStdString();
    }
}

TEST(WindowLanguage, TheSecondaryWindowsGiveEveryEnglishCaptionItsRoom) {
    const Translation english;
    ASSERT_TRUE(english.loaded);
    TForm1 form;
    showAndActivate(form);
    runWith(form, "2", "X1+X2", Command::Tg);
    form.showDerivation();
    form.showAnswerWindow();
    form.showValuesDialog();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_NE(form.derivationWindow(), nullptr);
    EXPECT_EQ(form.derivationWindow()->windowTitle(), "Derivation");
    expectRoomForEveryCaption(form.derivationWindow(), "derivation");
    ASSERT_NE(form.answerWindow(), nullptr);
    EXPECT_EQ(form.answerWindow()->windowTitle(), "Answer check");
    expectRoomForEveryCaption(form.answerWindow(), "answer check");
    ASSERT_NE(form.valuesDialog(), nullptr);
    EXPECT_EQ(form.valuesDialog()->windowTitle(), "Evaluate at values");
    expectRoomForEveryCaption(form.valuesDialog(), "values");
}

}  // namespace
