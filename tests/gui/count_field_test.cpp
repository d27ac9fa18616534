// The count field as a user types into it: every text is read as a count,
// normalised, and answered with the default relation; any edit of either
// field hides the error label.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "engine/pipeline.h"
#include "window_driver.h"

namespace {

using telm::gui::click;
using telm::gui::Command;
using telm::gui::pasteText;
using telm::gui::retypeKeyByKey;

class CountField : public ::testing::Test {
  protected:
    void SetUp() override { telm::gui::showAndActivate(form); }

    // Empties the field with the keyboard, then types the text key by key.
    void type(TEdit* edit, const std::string& text) { retypeKeyByKey(*edit, text); }

    // Replaces the whole text in one edit: select all, paste.
    void paste(TEdit* edit, const std::string& text) { pasteText(*edit, text); }

    TForm1 form;
};

TEST_F(CountField, PastedCountsAreNormalisedAndRefillTheRelation) {
    struct Case {
        const char* pasted;
        const char* countAfter;
        const char* relationAfter;
    };
    const Case cases[] = {
        {"", "", "X1"},
        {"0", "1", "X1"},
        {"-3", "1", "X1"},
        {"abc", "1", "X1"},
        {" 1", "1", "X1"},
        {"01", "1", "X1"},
        {" 3", " 3", "X1+X2+X3"},
        {"+7", "+7", "X1+X2+X3+X4+X5+X6+X7"},
        {"5a", "5a", "X1+X2+X3+X4+X5"},
        {"-5a", "-5a", "X1+X2+X3+X4+X5"},
        {"$5", "$5", "X1+X2+X3+X4+X5"},
        {"0x9", "0x9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"$A", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"12", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"99999999999", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"$FFFFFFFFFF", "1", "X1"},
        {"пять", "1", "X1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pasted \"") + c.pasted + "\"");
        paste(form.Edit1, "4");
        paste(form.Edit1, c.pasted);
        EXPECT_EQ(form.Edit1->Text(), c.countAfter);
        EXPECT_EQ(form.Edit2->Text(), c.relationAfter);
        EXPECT_FALSE(form.Label5->Visible());
    }
}

TEST_F(CountField, TypedCountsAreNormalisedAfterEveryKey) {
    // Every keystroke is a change of its own, so a count is read after each.
    struct Case {
        const char* typed;
        const char* countAfter;
        const char* relationAfter;
    };
    const Case cases[] = {
        {"3", "3", "X1+X2+X3"},
        {"12", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},  // "1", then "12"
        {"5a", "5a", "X1+X2+X3+X4+X5"},
        {"abc", "1", "X1"},  // "a" is read as 0 and becomes "1", and so on
        {"0", "1", "X1"},
        {"-3", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9"},  // "-" becomes "1", then "13"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        type(form.Edit1, c.typed);
        EXPECT_EQ(form.Edit1->Text(), c.countAfter);
        EXPECT_EQ(form.Edit2->Text(), c.relationAfter);
        EXPECT_FALSE(form.Label5->Visible());
    }
    // Erasing the field leaves it empty with the relation of one argument.
    type(form.Edit1, "");
    EXPECT_EQ(form.Edit1->Text(), "");
    EXPECT_EQ(form.Edit2->Text(), "X1");
}

TEST_F(CountField, CountsFromTheFieldAreThoseTheCommandsAccept) {
    // What the field leaves behind is accepted by a command with that count.
    for (const char* text : {"5a", "-5a", "12"}) {
        SCOPED_TRACE(text);
        paste(form.Edit1, text);
        click(form, Command::Sin);
        EXPECT_FALSE(form.Label5->Visible());
        EXPECT_EQ(form.Button1->Tag, 1);
    }
    // An empty count rejects every command.
    paste(form.Edit1, "");
    QTest::mouseClick(form.Button2->button(), Qt::LeftButton);
    EXPECT_TRUE(form.Label5->Visible());
}

TEST_F(CountField, AnyEditOfEitherFieldHidesTheErrorLabel) {
    struct Case {
        const char* name;
        TEdit* TForm1::*field;
        const char* typed;
    };
    const Case cases[] = {
        {"a new count", &TForm1::Edit1, "2"},
        {"a count that stays invalid", &TForm1::Edit1, "x"},
        {"a relation that is still wrong", &TForm1::Edit2, "X1+"},
        {"a correct relation", &TForm1::Edit2, "X1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(form.Edit1, "1");
        type(form.Edit2, "X2");
        QTest::mouseClick(form.Button1->button(), Qt::LeftButton);
        ASSERT_TRUE(form.Label5->Visible());
        // A second command without an edit is rejected too; the label stays.
        QTest::mouseClick(form.Button2->button(), Qt::LeftButton);
        ASSERT_TRUE(form.Label5->Visible());

        QLineEdit* line = (form.*c.field)->lineEdit();
        line->setFocus();
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClick(line, Qt::Key_Backspace);
        EXPECT_FALSE(form.Label5->Visible());
        type(form.*c.field, c.typed);
        EXPECT_FALSE(form.Label5->Visible());
    }
}

TEST_F(CountField, LongPastedAndControlTextsLeaveTheWindowWorking) {
    const std::string texts[] = {std::string(5000, '7'), std::string(3000, 'X') + "\t\x01",
                                 "$7FFFFFFF", "-2147483648", "\n9"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        form.Edit1->SetText(text);
        form.Edit2->SetText(text);
        QTest::mouseClick(form.Button3->button(), Qt::LeftButton);
        form.Edit1->SetText("2");
        QTest::mouseClick(form.Button3->button(), Qt::LeftButton);
        EXPECT_EQ(form.Edit4->Text(), "tn(x1)+tn(x2)");
        EXPECT_FALSE(form.Label5->Visible());
    }
}

TEST_F(CountField, HugePastesAreCutAtTheFieldsLimitAndTheWindowGoesOn) {
    // A count text that stays as it is ("5a..." counts 5), and a relation.
    struct Case {
        const char* name;
        TEdit* TForm1::*field;
        std::string pasted;
        const char* relationAfter;
    };
    const Case cases[] = {
        {"count field", &TForm1::Edit1, "5" + std::string(999'999, 'a'), "X1+X2+X3+X4+X5"},
        {"relation field", &TForm1::Edit2, std::string(1'000'000, 'X'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paste(form.Edit1, "2");
        TEdit& field = *(form.*c.field);
        paste(&field, c.pasted);
        // The field keeps the start of the text, as much as a classic
        // single-line edit control holds.
        ASSERT_EQ(field.Text().size(), 32767u);
        EXPECT_EQ(field.lineEdit()->text().size(), 32767);
        EXPECT_TRUE(c.pasted.starts_with(field.Text())) << "not the start of the pasted text";
        if (c.relationAfter) {
            EXPECT_EQ(form.Edit2->Text(), c.relationAfter);
        }

        // The count is still normalised, and a command runs on the refilled
        // relation.
        paste(form.Edit1, "12");
        EXPECT_EQ(form.Edit1->Text(), "9");
        EXPECT_EQ(form.Edit2->Text(), "X1+X2+X3+X4+X5+X6+X7+X8+X9");
        click(form, Command::Sin);
        EXPECT_FALSE(form.Label5->Visible());
        EXPECT_EQ(form.Button1->Tag, 1);
        EXPECT_EQ(form.Edit3->Text(),
                  telm::runCommand(telm::Function::Sin, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9")->first);
    }
}

TEST_F(CountField, ReplacingATextByTheSameTextIsNoChange) {
    // The user's relation and the error label survive a field being given
    // back the text it holds.
    enum class Over { Typing, Pasting };
    struct Case {
        const char* name;
        const char* count;
        const char* relation;
        TEdit* TForm1::*field;
        Over how;
        const char* text;
    };
    const Case cases[] = {
        {"the count's digit typed over it", "3", "X1-X2-X3", &TForm1::Edit1, Over::Typing, "3"},
        {"the count pasted over itself", "3", "X1-X2-X3", &TForm1::Edit1, Over::Pasting, "3"},
        {"a rejected relation pasted over itself", "2", "X1-X2-X3", &TForm1::Edit2, Over::Pasting,
         "X1-X2-X3"},
        {"a one-character relation typed over itself", "1", "X", &TForm1::Edit2, Over::Typing, "X"},
    };
    int changes = 0;
    for (TEdit* edit : {form.Edit1, form.Edit2}) {
        edit->OnChange = [&changes, handler = edit->OnChange](TObject* sender) {
            ++changes;
            handler(sender);
        };
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(form.Edit1, c.count);
        type(form.Edit2, c.relation);
        click(form, Command::Sin);
        const bool errorShown = form.Label5->Visible();
        changes = 0;

        TEdit& field = *(form.*c.field);
        if (c.how == Over::Typing) {
            telm::gui::focusAndSelectAll(field);
            ASSERT_TRUE(field.lineEdit()->hasSelectedText());
            telm::gui::typeCharacter(field.lineEdit(), static_cast<char32_t>(c.text[0]));
        } else {
            paste(&field, c.text);
        }
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(form.Edit1->Text(), c.count);
        EXPECT_EQ(form.Edit2->Text(), c.relation);
        EXPECT_EQ(form.Label5->Visible(), errorShown);
    }
}

}  // namespace
