// The window model on its own, as the page runs it, against the window that
// shows it, command by command from a fresh start: the same display state
// (the Tags of Button1 and Button3, the scroll range and position, the
// stores, the error label), the same formula on show and the same picture,
// above all when tg or ctg is the first command, which builds the fraction
// through the plain commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "form/window_model.h"
#include "memory_canvas.h"
#include "promo/pictures.h"
#include "toolkit/bitmap_canvas.h"
#include "window/form1.h"
#include "window_driver.h"

namespace {

using telm::gui::Command;
using telm::gui::functionOf;

// The model's pictures: a bitmap of the formula picture's size and the
// portrait in memory.
struct Pictures : telm::WindowPictures {
    Pictures(TCanvas& formula, TCanvas& portrait) : formula(formula), portrait(portrait) {}
    TCanvas& formulaPicture() override { return formula; }
    TCanvas& portraitPicture() override { return portrait; }
    TCanvas& formula;
    TCanvas& portrait;
};

struct Step {
    const char* count;
    const char* relation;
    Command command;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(PageParity, TheDisplayStateFollowsTheWindowsFromTheFirstCommand) {
    const Case cases[] = {
        {"tg first", {{"2", "X1+X2", Command::Tg}}},
        {"ctg first", {{"3", "X1-X2+X3", Command::Ctg}}},
        {"tg first, count 1", {{"1", "X1", Command::Tg}}},
        {"ctg first, count 01", {{"01", "X1", Command::Ctg}}},
        {"sin first", {{"2", "X1-X2", Command::Sin}}},
        {"tg, then sin", {{"2", "X1+X2", Command::Tg}, {"2", "X1+X2", Command::Sin}}},
        {"ctg, then a rejected tg", {{"2", "X1+X2", Command::Ctg}, {"2", "X1+X3", Command::Tg}}},
        {"cos, then tg", {{"3", "X1+X2+X3", Command::Cos}, {"3", "X1+X2+X3", Command::Tg}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1 form;
        telm::gui::showAndActivate(form);
        TBitmapCanvas picture(telm::gui::kPictureWidth, telm::gui::kPictureHeight);
        MemoryCanvas portrait{telm::kPortraitAreaWidth, telm::kPortraitAreaHeight};
        Pictures pictures{picture, portrait};
        telm::WindowModel page(pictures);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(telm::gui::nameOf(step.command));
            form.Edit1->SetText(step.count);
            form.Edit2->SetText(step.relation);
            telm::gui::click(form, step.command);
            page.setCountText(step.count);
            page.setRelationText(step.relation);
            page.command(functionOf(step.command));

            const telm::gui::WindowSnapshot window = telm::gui::snapshot(form);
            EXPECT_EQ(page.plainState(), window.button1Tag);
            EXPECT_EQ(page.quotientState(), window.button3Tag);
            EXPECT_EQ(page.scrollMax(), window.scrollMax);
            EXPECT_EQ(page.scrollPosition(), window.scrollPosition);
            EXPECT_EQ(page.errorShown(), window.errorShown);
            EXPECT_EQ(page.countText(), window.countText);
            EXPECT_EQ(page.relationText(), window.relation);
            EXPECT_EQ(page.resultStore(), window.resultStore);
            EXPECT_EQ(page.numeratorStore(), window.numeratorStore);
            EXPECT_EQ(page.shownFormula(), form.shownFormula());
            EXPECT_TRUE(telm::gui::samePicture(picture.image(), window.picture));
        }
    }
}

}  // namespace
