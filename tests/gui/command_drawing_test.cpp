// A command draws its picture once: from a scrolled window holding other
// texts, the click's reset of the scroll position redraws nothing of its own,
// and the picture is cleared and drawn exactly as the typesetter draws the
// new texts on a fresh canvas, operation for operation and pixel for pixel.

#include <gtest/gtest.h>

#include <string>

#include "engine/relation.h"
#include "window_driver.h"

namespace telm::gui {
namespace {

// Counts the drawing operations on a canvas, each of which reports a change.
class OperationCount {
  public:
    explicit OperationCount(TBitmapCanvas& canvas) : canvas_(canvas), before_(canvas.OnChanged) {
        canvas_.OnChanged = [this] {
            ++count_;
            if (before_) before_();
        };
    }
    ~OperationCount() { canvas_.OnChanged = before_; }
    int count() const { return count_; }

  private:
    TBitmapCanvas& canvas_;
    std::function<void()> before_;
    int count_ = 0;
};

struct Case {
    Command command;
    const char* count;
};

const Case kCases[] = {
    {Command::Sin, "9"}, {Command::Cos, "9"}, {Command::Tg, "9"}, {Command::Ctg, "9"},
    {Command::Sin, "2"}, {Command::Tg, "2"},  {Command::Tg, "1"}, {Command::Ctg, "3"},
};

TEST(CommandDrawing, ACommandClearsAndDrawsItsPictureOnce) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(nameOf(c.command)) + " of " + c.count + " arguments");
        TForm1 form;
        ASSERT_NO_FATAL_FAILURE(showAndActivate(form));
        enterInputs(form, c.count, defaultRelation(std::stoi(c.count)));
        // A formula on show, scrolled away from 0, whose stores then hold
        // other texts: the command's reset of the position is a real change.
        click(form, Command::Sin);
        form.ScrollBar1->SetPosition(1);
        form.Edit3->SetText("");
        form.Edit4->SetText("");

        int operations = 0;
        {
            const OperationCount counter(form.Image1->Canvas());
            click(form, c.command);
            operations = counter.count();
        }
        ASSERT_EQ(form.ScrollBar1->Position(), 0);

        TBitmapCanvas fresh(kPictureWidth, kPictureHeight);
        int expected = 0;
        {
            const OperationCount counter(fresh);
            if (c.command == Command::Sin || c.command == Command::Cos) {
                DrawPlainFormula(fresh, form.Edit3->Text(), 0);
            } else {
                DrawQuotientFormula(fresh, form.Edit4->Text(), form.Edit3->Text(), 0,
                                    std::string_view(c.count) != "1");
            }
            expected = counter.count();
        }
        EXPECT_EQ(operations, expected);
        EXPECT_TRUE(samePicture(shownPicture(form), fresh.image()));
    }
}

// The same through the scroll bar afterwards: a scroll step still redraws.
TEST(CommandDrawing, AScrollAfterTheCommandRedrawsFromTheNewOffset) {
    TForm1 form;
    ASSERT_NO_FATAL_FAILURE(showAndActivate(form));
    enterInputs(form, "9", defaultRelation(9));
    click(form, Command::Sin);
    const std::string text = form.Edit3->Text();
    form.ScrollBar1->SetPosition(5);
    EXPECT_TRUE(samePicture(shownPicture(form), plainPicture(text, 5)));
}

}  // namespace
}  // namespace telm::gui
