// The window as a user meets it right after start-up: its caption and size,
// every control's place, text and visibility, the white formula picture, the
// banner, focus in the count field and the Tab cycle.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/qt_colors.h"
#include "window/form1.h"

namespace {

class StartedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        form.FocusFirstControl();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TForm1 form;
};

TEST_F(StartedWindow, CaptionAndClientSize) {
    EXPECT_EQ(form.Caption(), "Telm 2009 (справочник по математике)");
    EXPECT_EQ(form.width(), 680);
    EXPECT_EQ(form.height(), 442);
}

TEST_F(StartedWindow, ControlsStandWhereTheLayoutPutsThem) {
    struct Case {
        const char* name;
        TControl* control;
        int left, top, width, height;
        std::string text;
        bool visible;
    };
    auto text = [](auto* c) { return c->Text(); };
    const Case windowed[] = {
        {"Edit1", form.Edit1, 144, 72, 25, 21, text(form.Edit1), true},
        {"Edit2", form.Edit2, 32, 104, 137, 21, text(form.Edit2), true},
        {"Button1", form.Button1, 32, 168, 41, 17, form.Button1->Caption(), true},
        {"Button2", form.Button2, 32, 200, 41, 17, form.Button2->Caption(), true},
        {"Button3", form.Button3, 32, 232, 41, 17, form.Button3->Caption(), true},
        {"Button4", form.Button4, 32, 264, 41, 17, form.Button4->Caption(), true},
        {"Edit3", form.Edit3, 224, 48, 433, 21, text(form.Edit3), false},
        {"Image1", form.Image1, 224, 72, 433, 209, "", true},
        {"ScrollBar1", form.ScrollBar1, 224, 280, 433, 17, "", true},
        {"Image2", form.Image2, 96, 168, 105, 97, "", true},
        {"Image3", form.Image3, 96, 168, 51, 75, "", true},
        {"Edit4", form.Edit4, 224, 216, 433, 21, text(form.Edit4), false},
    };
    const std::string expectedText[] = {"1", "X1", "sin", "cos", "tg", "ctg",
                                        "",  "",   "",    "",    "",   ""};
    for (std::size_t i = 0; i < std::size(windowed); ++i) {
        const Case& c = windowed[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->Left(), c.left);
        EXPECT_EQ(c.control->Top(), c.top);
        EXPECT_EQ(c.control->Width(), c.width);
        EXPECT_EQ(c.control->Height(), c.height);
        EXPECT_EQ(c.text, expectedText[i]);
        EXPECT_EQ(c.control->Visible(), c.visible);
        EXPECT_EQ(c.control->Tag, 0);
    }
}

TEST_F(StartedWindow, LabelsCarryTheirCaptionsAndFitTheirSizes) {
    // Labels size themselves to their caption; the font must make that close
    // to the layout's width so that neighbours are not covered. The layout's
    // widths of the web-site address and the administrator's names were
    // measured for other texts than this program's own, so theirs is not
    // compared.
    enum class Width { Fitted, OwnText };
    struct Case {
        const char* name;
        TLabel* label;
        int left, top, width, height;
        const char* caption;
        bool visible;
        Width widthCheck;
    };
    const Case cases[] = {
        {"Label1", form.Label1, 24, 8, 643, 29, "Теоремы сложения для суммы и разности аргументов.",
         true, Width::Fitted},
        {"Label2", form.Label2, 32, 72, 91, 13, "число аргументов", true, Width::Fitted},
        {"Label3", form.Label3, 32, 128, 136, 13, "связь между аргументами", true, Width::Fitted},
        {"Label5", form.Label5, 32, 360, 275, 13,
         " неверная связь между аргументами или аргументы. ", false, Width::Fitted},
        {"Label6", form.Label6, 96, 266, 102, 13, " www.example.org ", true, Width::OwnText},
        {"Label7", form.Label7, 96, 248, 110, 13, "администратор сайта", false, Width::Fitted},
        {"Label8", form.Label8, 160, 176, 55, 13, "Имя", false, Width::OwnText},
        {"Label9", form.Label9, 160, 200, 31, 13, "Отчество", false, Width::OwnText},
        {"Label10", form.Label10, 160, 224, 44, 13, "Фамилия", false, Width::OwnText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->Left(), c.left);
        EXPECT_EQ(c.label->Top(), c.top);
        EXPECT_EQ(c.label->Caption(), c.caption);
        EXPECT_EQ(c.label->Visible(), c.visible);
        EXPECT_EQ(c.label->Tag, 0);
        EXPECT_NEAR(c.label->Height(), c.height, 2);
        if (c.widthCheck == Width::Fitted) {
            EXPECT_NEAR(c.label->Width(), c.width, c.width / 12 + 2);
        }
    }
}

// The colour seen most often in a picture, as (red, green, blue).
std::tuple<int, int, int> commonestColour(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) ++seen[rgb.pixel(x, y) & 0xFFFFFFu];
    }
    const auto most = std::max_element(
        seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return {qRed(most->first), qGreen(most->first), qBlue(most->first)};
}

// How many pixels of the picture differ from the colour.
int pixelsOtherThan(const QImage& picture, QRgb colour) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour & 0xFFFFFFu;
    int other = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) other += (rgb.pixel(x, y) & 0xFFFFFFu) != wanted;
    }
    return other;
}

TEST_F(StartedWindow, ColoursOnScreenAreTheLayoutsColours) {
    // What the widgets paint, grabbed as they are on screen. The title's
    // glyphs lie on its band, so there the band's colour is the commonest;
    // the bare background and the picture have no other colour at all.
    enum class Seen { Commonest, Only };
    struct Case {
        const char* name;
        QWidget* widget;
        QRect area;  // in the widget's coordinates
        QRgb colour;
        Seen seen;
    };
    const Case cases[] = {
        {"the title's band", form.Label1->widget(), form.Label1->widget()->rect(),
         qRgb(0, 255, 255), Seen::Commonest},
        {"the form's bare background below the inputs", &form, QRect(0, 380, 680, 62),
         qRgb(240, 240, 240), Seen::Only},
        {"the formula picture", form.Image1->widget(), QRect(0, 0, 433, 209), qRgb(255, 255, 255),
         Seen::Only},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage grabbed = c.widget->grab(c.area).toImage();
        ASSERT_EQ(grabbed.size(), c.area.size());
        const auto [red, green, blue] = commonestColour(grabbed);
        EXPECT_EQ(QColor(red, green, blue).name().toStdString(),
                  QColor(c.colour).name().toStdString());
        if (c.seen == Seen::Only) {
            EXPECT_EQ(pixelsOtherThan(grabbed, c.colour), 0);
        }
    }
}

TEST_F(StartedWindow, FormulaPictureIsAWhiteSurfaceOfItsSize) {
    ASSERT_TRUE(form.Image1->HasPicture());
    const TCanvas& canvas = form.Image1->Canvas();
    ASSERT_EQ(canvas.Width(), 433);
    ASSERT_EQ(canvas.Height(), 209);
    for (int y = 0; y < 209; ++y) {
        for (int x = 0; x < 433; ++x) ASSERT_EQ(canvas.Pixels(x, y), clWhite) << x << "," << y;
    }
    // The portrait's area stays empty until the swap, so the banner shows.
    EXPECT_FALSE(form.Image3->HasPicture());
    ASSERT_TRUE(form.Image2->HasPicture());
    EXPECT_NE(form.Image2->Canvas().Pixels(0, 0), clWhite);
}

TEST_F(StartedWindow, TimerTicksEverySecond) {
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 1000);
    EXPECT_EQ(form.Timer1->Tag, 0);
}

TEST_F(StartedWindow, FocusStartsInTheCountFieldAndTabSkipsHiddenFields) {
    ASSERT_EQ(QApplication::focusWidget(), form.Edit1->widget());
    struct Stop {
        const char* name;
        QWidget* widget;
    };
    const Stop cycle[] = {
        {"Edit2", form.Edit2->widget()}, {"sin", form.Button1->widget()},
        {"cos", form.Button2->widget()}, {"tg", form.Button3->widget()},
        {"ctg", form.Button4->widget()}, {"ScrollBar1", form.ScrollBar1->widget()},
        {"Edit1", form.Edit1->widget()}, {"Edit2 again", form.Edit2->widget()},
    };
    for (const Stop& stop : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stop.widget) << stop.name;
    }
}

// The controls lie one above the other and follow each other in the focus
// chain as they were made: labels and pictures in the layout's order, the
// fields, buttons and scroll bar above them all. Screen readers walk the
// window's children in this order, and Tab follows the chain.
TEST_F(StartedWindow, ControlsLieAndFollowInTheLayoutsOrder) {
    const std::map<const QWidget*, std::string> names = {
        {form.Label1->widget(), "Label1"},   {form.Label2->widget(), "Label2"},
        {form.Label3->widget(), "Label3"},   {form.Image1->widget(), "Image1"},
        {form.Label5->widget(), "Label5"},   {form.Image2->widget(), "Image2"},
        {form.Label6->widget(), "Label6"},   {form.Image3->widget(), "Image3"},
        {form.Label7->widget(), "Label7"},   {form.Label8->widget(), "Label8"},
        {form.Label9->widget(), "Label9"},   {form.Label10->widget(), "Label10"},
        {form.Edit1->widget(), "Edit1"},     {form.Edit2->widget(), "Edit2"},
        {form.Button1->widget(), "Button1"}, {form.Button2->widget(), "Button2"},
        {form.Button3->widget(), "Button3"}, {form.Button4->widget(), "Button4"},
        {form.Edit3->widget(), "Edit3"},     {form.ScrollBar1->widget(), "ScrollBar1"},
        {form.Edit4->widget(), "Edit4"},
    };
    const auto nameOf = [&](const QWidget* widget) {
        const auto it = names.find(widget);
        return it == names.end() ? std::string() : it->second;
    };
    const std::vector<std::string> expected = {
        "Label1",  "Label2",  "Label3",  "Image1",  "Label5",  "Image2",     "Label6",
        "Image3",  "Label7",  "Label8",  "Label9",  "Label10", "Edit1",      "Edit2",
        "Button1", "Button2", "Button3", "Button4", "Edit3",   "ScrollBar1", "Edit4"};
    // From the bottom up: the children in stacking order.
    std::vector<std::string> stacking;
    for (const QObject* child : form.children()) {
        if (const std::string name = nameOf(qobject_cast<const QWidget*>(child)); !name.empty())
            stacking.push_back(name);
    }
    EXPECT_EQ(stacking, expected);
    std::vector<std::string> chain;
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if (const std::string name = nameOf(w); !name.empty()) chain.push_back(name);
    }
    EXPECT_EQ(chain, expected);
}

TEST_F(StartedWindow, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
    form.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Left(), 224);
    EXPECT_EQ(form.Image1->Width(), 433);
    EXPECT_EQ(form.ScrollBar1->Top(), 280);
    form.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(form.ScrollBar1->Left(), 224);
    EXPECT_EQ(form.ScrollBar1->Width(), 433);
}

}  // namespace
