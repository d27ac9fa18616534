// The judge on a table of answers to four tasks: every notation, reordered
// sums and factors, each kind of error with the difference it names, lines
// that are equal but not finished, the fraction with both parts negated, and
// workings of several lines; the hint and the limits on work.

#include "answer/judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answer/answer_text.h"
#include "engine/derivation.h"
#include "engine/relation.h"
#include "formats/derivation_formats.h"

namespace telm::answer {
namespace {

// One answer line with the verdict and the differences the judge must give for it. The differences
// are compared as a whole list, so an empty one is a claim too: for "(tg x1 + cos x2)/1" it says
// that the line is Wrong and yet no single term is to be named.
struct Case {
    const char* line;
    Verdict verdict;
    std::vector<std::string> differences;  // in Unicode, in any order
};

// A function of a relation with the lines judged against it. The relation is written as the engine
// takes it, with a capital X, while the lines use the looser spellings of pupils.
struct Task {
    Function function;
    const char* relation;
    std::vector<Case> cases;
};

// Puts the differences of a line into text, sorted, because the order in which the judge lists
// them is not part of what is tested here. The caller has to sort its expected list the same way
// before comparing.
std::vector<std::string> differenceTexts(const LineJudgement& line) {
    std::vector<std::string> out;
    for (const Difference& d : line.differences)
        out.push_back(differenceText(d, TermFormat::Unicode));
    std::sort(out.begin(), out.end());
    return out;
}

// Gives the table of cases, built at the first call and kept for the rest of the run. The sin task
// shows what the messages rest on: sin(x₁ + x₂) cos x₃ − cos(x₁ + x₂) sin x₃ has cos x₁ cos x₂ −
// sin x₁ sin x₂ in its second bracket, so the expansion ends in −cos x₁ cos x₂ sin x₃ + sin x₁ sin
// x₂ sin x₃. A line with a plus before the first of these is wrong in that one sign, and a line
// without it lacks a term.
const std::vector<Task>& tasks() {
    // Some rows mark a boundary. A term with one wrong factor is a single difference, not one
    // missing and one extra term. Like terms still apart, as in 3 − 2 of the same product, are
    // equal but unfinished. A quotient in ctg counts as finished for tg; one in sines and cosines
    // does not. "tg x1 + tg x2 / 1 - tg x1 tg x2" has no denominator but 1, so the product is
    // extra above and missing below.
    static const std::vector<Task> kTasks = {
        {Function::Sin,
         "X1+X2-X3",
         {
             {"sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 "
              "sin x3",
              Verdict::Right,
              {}},
             {"sin(x1)cos(x2)cos(x3)+cos(x1)sin(x2)cos(x3)-cos(x1)cos(x2)sin(x3)+sin(x1)sin(x2)sin("
              "x3)",
              Verdict::Right,
              {}},
             {"sinx1cosx2cosx3+cosx1sinx2cosx3−cosx1cosx2sinx3+sinx1sinx2sinx3",
              Verdict::Right,
              {}},
             {"sin x₁·cos x₂·cos x₃ + cos x₁·sin x₂·cos x₃ – cos x₁·cos x₂·sin x₃ + sin x₁·sin "
              "x₂·sin x₃",
              Verdict::Right,
              {}},
             {"SIN(X1)*COS(X2)*COS(X3)+COS(X1)*SIN(X2)*COS(X3)-COS(X1)*COS(X2)*SIN(X3)+SIN(X1)*SIN("
              "X2)*SIN(X3)",
              Verdict::Right,
              {}},
             {"= sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin "
              "x2 sin x3",
              Verdict::Right,
              {}},
             // A reordered sum, and reordered factors.
             {"sin x1 sin x2 sin x3 - cos x1 cos x2 sin x3 + cos x1 sin x2 cos x3 + sin x1 cos x2 "
              "cos x3",
              Verdict::Right,
              {}},
             {"cos x3 cos x2 sin x1 + cos x3 sin x2 cos x1 - sin x3 cos x2 cos x1 + sin x3 sin x2 "
              "sin x1",
              Verdict::Right,
              {}},
             {"sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + cos x1 cos x2 sin x3 + sin x1 sin x2 "
              "sin x3",
              Verdict::Wrong,
              {"неверный знак у слагаемого cos x₁ cos x₂ sin x₃"}},
             {"sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + sin x1 sin x2 sin x3",
              Verdict::Wrong,
              {"не хватает слагаемого −cos x₁ cos x₂ sin x₃"}},
             {"sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 "
              "sin x3 + sin x1 cos x2 sin x3",
              Verdict::Wrong,
              {"лишнее слагаемое sin x₁ cos x₂ sin x₃"}},
             {"sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 cos x2 "
              "sin x3",
              Verdict::Wrong,
              {"в слагаемом sin x₁ cos x₂ sin x₃: cos x₂ вместо sin x₂"}},
             // Two written terms could each be the missing one with a wrong factor:
             // the one written first is taken, whatever the hash table's order.
             {"cos x1 cos x2 cos x3 + sin x2 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 "
              "sin x3 + sin x1 sin x2 sin x3",
              Verdict::Wrong,
              {"в слагаемом cos x₁ cos x₂ cos x₃: cos x₁ вместо sin x₁",
               "лишнее слагаемое sin x₂ cos x₂ cos x₃"}},
             {"sin x2 cos x2 cos x3 + cos x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 "
              "sin x3 + sin x1 sin x2 sin x3",
              Verdict::Wrong,
              {"в слагаемом sin x₂ cos x₂ cos x₃: sin x₂ вместо sin x₁",
               "лишнее слагаемое cos x₁ cos x₂ cos x₃"}},
             {"2 sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin "
              "x2 sin x3",
              Verdict::Wrong,
              {"коэффициент 2 вместо 1 у слагаемого sin x₁ cos x₂ cos x₃"}},
             // A minus before a bracket that changed only the first sign inside.
             {"(sin x1 cos x2 + cos x1 sin x2) cos x3 - cos x1 cos x2 sin x3 - sin x1 sin x2 sin "
              "x3",
              Verdict::Wrong,
              {"неверный знак у слагаемого sin x₁ sin x₂ sin x₃"}},
             // Equal, but not finished.
             {"sin(x1+x2)cos x3 - cos(x1+x2) sin x3", Verdict::RightUnfinished, {}},
             {"sin(x1 + x2 - x3)", Verdict::RightUnfinished, {}},
             {"(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 - sin x1 sin x2) sin x3",
              Verdict::RightUnfinished,
              {}},
             {"[(sin x1 cos x2 + cos x1 sin x2)] cos x3 - {cos x1 cos x2 - [sin x1 sin x2]} sin x3",
              Verdict::RightUnfinished,
              {}},
             {"3 sin x1 cos x2 cos x3 - 2 sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos "
              "x2 sin x3 + sin x1 sin x2 sin x3",
              Verdict::RightUnfinished,
              {}},
             {"cos x1 cos x2 cos x3 (tg x1 + tg x2 - tg x3 + tg x1 tg x2 tg x3)",
              Verdict::RightUnfinished,
              {}},
             {"(sin²x1 + cos^2 x1) sin(x1 + x2 - x3)", Verdict::RightUnfinished, {}},
         }},
        {Function::Cos,
         "X1-X2",
         {
             {"cos x1 cos x2 + sin x1 sin x2", Verdict::Right, {}},
             {"sin x2 sin x1 + cos x2 cos x1", Verdict::Right, {}},
             {"cos(x1)·cos(x2) + sin(x1)·sin(x2)", Verdict::Right, {}},
             {"cos x1 cos x2 - sin x1 sin x2",
              Verdict::Wrong,
              {"неверный знак у слагаемого sin x₁ sin x₂"}},
             {"cos x1 cos x2", Verdict::Wrong, {"не хватает слагаемого sin x₁ sin x₂"}},
             {"cos x1 cos x2 + sin x1 sin x2 + sin x1 cos x2",
              Verdict::Wrong,
              {"лишнее слагаемое sin x₁ cos x₂"}},
             {"cos x1 sin x2 + sin x1 sin x2",
              Verdict::Wrong,
              {"в слагаемом cos x₁ sin x₂: sin x₂ вместо cos x₂"}},
             {"cos x1 cos x2 + sin x1 sin x3",
              Verdict::Wrong,
              {"в слагаемом sin x₁ sin x₃: sin x₃ вместо sin x₂"}},
             {"cos(x1 - x2)", Verdict::RightUnfinished, {}},
             {"cos x1 cos x2 + sin x1 sin x2 sin x2 sin x2 + sin x1 sin x2 cos x2 cos x2",
              Verdict::RightUnfinished,
              {}},
             {"-(-cos x1 cos x2 - sin x1 sin x2)", Verdict::RightUnfinished, {}},
         }},
        {Function::Tg,
         "X1+X2",
         {
             {"(tg x1 + tg x2)/(1 - tg x1 tg x2)", Verdict::Right, {}},
             {"(tan x1 + tan x2) / (1 − tan x1 · tan x2)", Verdict::Right, {}},
             {"(tn(x1)+tn(x2))/(1-tn(x1)tn(x2))", Verdict::Right, {}},
             {"(tg x2 + tg x1)/(1 - tg x2 tg x1)", Verdict::Right, {}},
             {"(-tg x1 - tg x2)/(tg x1 tg x2 - 1)", Verdict::Right, {}},
             {"(sin x1 cos x2 + cos x1 sin x2)/(cos x1 cos x2 - sin x1 sin x2)",
              Verdict::RightUnfinished,
              {}},
             {"(ctg x1 + ctg x2)/(ctg x1 ctg x2 - 1)", Verdict::Right, {}},
             {"sin(x1+x2)/cos(x1+x2)", Verdict::RightUnfinished, {}},
             {"tg(x1 + x2)", Verdict::RightUnfinished, {}},
             {"(tg x1 + tg x2)/(1 + tg x1 tg x2)",
              Verdict::Wrong,
              {"знаменатель: неверный знак у слагаемого tg x₁ tg x₂"}},
             {"(tg x1 - tg x2)/(1 - tg x1 tg x2)",
              Verdict::Wrong,
              {"числитель: неверный знак у слагаемого tg x₂"}},
             {"(tg x1)/(1 - tg x1 tg x2)",
              Verdict::Wrong,
              {"числитель: не хватает слагаемого tg x₂"}},
             {"(tg x1 + tg x2)/(1 - tg x1 tg x3)",
              Verdict::Wrong,
              {"знаменатель: в слагаемом tg x₁ tg x₃: tg x₃ вместо tg x₂"}},
             // The usual precedence: only tg x2 is divided by 1.
             {"tg x1 + tg x2 / 1 - tg x1 tg x2",
              Verdict::Wrong,
              {"знаменатель: не хватает слагаемого −tg x₁ tg x₂",
               "числитель: лишнее слагаемое −tg x₁ tg x₂"}},
             {"(sin x1 cos x2 + cos x1 sin x2)/(cos x1 cos x2 + sin x1 sin x2)",
              Verdict::Wrong,
              {"знаменатель: неверный знак у слагаемого sin x₁ sin x₂"}},
             // Mixed notations are compared by cross-multiplying; the terms that
             // cancel are not collected yet.
             {"(tg x1 + tg x2)/(1 - tg x1 tg x2 - sin x1 sin x2 + sin x1 sin x2)",
              Verdict::RightUnfinished,
              {}},
             {"(sin x1 / cos x1 + tg x2)/(1 - tg x1 sin x2 / cos x2)",
              Verdict::RightUnfinished,
              {}},
             // Mixed notations over 1: the division by 1 leaves no denominator.
             {"(tg x1 + cos x2)/1", Verdict::Wrong, {}},
             {"(tg x1 + tg x2 + sin x1 - sin x1)/(1 - tg x1 tg x2)/1",
              Verdict::RightUnfinished,
              {}},
         }},
        {Function::Ctg,
         "X1+X2+X3",
         {
             {"(ctg x1 ctg x2 ctg x3 - ctg x3 - ctg x2 - ctg x1)/(ctg x2 ctg x3 + ctg x1 ctg x3 + "
              "ctg x1 ctg x2 - 1)",
              Verdict::Right,
              {}},
             {"(cot x1 cot x2 cot x3 - cot x1 - cot x2 - cot x3) / (cot x1 cot x2 + cot x1 cot x3 "
              "+ cot x2 cot x3 - 1)",
              Verdict::Right,
              {}},
             {"(ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1))/"
              "(ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1)",
              Verdict::Right,
              {}},
             {"(ctg x1 + ctg x2 + ctg x3 - ctg x1 ctg x2 ctg x3)/(1 - ctg x1 ctg x2 - ctg x1 ctg "
              "x3 - ctg x2 ctg x3)",
              Verdict::Right,
              {}},
             {"(cos x1 cos x2 cos x3 - sin x1 sin x2 cos x3 - sin x1 cos x2 sin x3 - cos x1 sin x2 "
              "sin x3)/"
              "(sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + cos x1 cos x2 sin x3 - sin x1 sin x2 "
              "sin x3)",
              Verdict::RightUnfinished,
              {}},
             {"(1 - tg x1 tg x2 - tg x1 tg x3 - tg x2 tg x3)/(tg x1 + tg x2 + tg x3 - tg x1 tg x2 "
              "tg x3)",
              Verdict::Right,
              {}},
             {"ctg(x1 + x2 + x3)", Verdict::RightUnfinished, {}},
             {"cos(x1+x2+x3)/sin(x1+x2+x3)", Verdict::RightUnfinished, {}},
             {"(ctg x1 ctg x2 ctg x3 - ctg x3 - ctg x2)/(ctg x2 ctg x3 + ctg x1 ctg x3 + ctg x1 "
              "ctg x2 - 1)",
              Verdict::Wrong,
              {"числитель: не хватает слагаемого −ctg x₁"}},
             {"(ctg x1 ctg x2 ctg x3 - ctg x3 - ctg x2 - ctg x1)/(ctg x2 ctg x3 + ctg x1 ctg x3 + "
              "ctg x1 ctg x2 - 1 + ctg x1)",
              Verdict::Wrong,
              {"знаменатель: лишнее слагаемое ctg x₁"}},
             {"(ctg x1 ctg x2 ctg x3 - ctg x3 - ctg x2 - ctg x1)/(ctg x2 ctg x3 + ctg x1 ctg x3 + "
              "ctg x1 ctg x2 + 1)",
              Verdict::Wrong,
              {"знаменатель: неверный знак у слагаемого 1"}},
             {"(cos x1 cos x2 cos x3 - sin x1 sin x2 cos x3 - sin x1 cos x2 sin x3 - cos x1 sin x2 "
              "sin x3)/"
              "(sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + cos x1 cos x2 sin x3 - sin x1 sin x2 "
              "cos x3)",
              Verdict::Wrong,
              {"знаменатель: в слагаемом sin x₁ sin x₂ cos x₃: cos x₃ вместо sin x₃"}},
         }},
    };
    return kTasks;
}

TEST(Judge, JudgesEachLineOfTheTableAndNamesTheDifferences) {
    for (const Task& t : tasks()) {
        const std::optional<AnswerTask> task = makeTask(t.function, "", t.relation);
        // The count text is not given: the relation names its arguments.
        const std::optional<AnswerTask> counted =
            makeTask(t.function, std::to_string(argumentCount(t.relation)), t.relation);
        // Two things are held here: an empty count text is refused even where the relation is well
        // formed, and the counted task exists. The second has to stop the test, since the loop
        // dereferences it.
        ASSERT_FALSE(task.has_value());
        ASSERT_TRUE(counted.has_value());
        for (const Case& c : t.cases) {
            // All rows meet the same assertions, so the trace is what tells which relation and
            // line a failure belongs to.
            SCOPED_TRACE(std::string(t.relation) + ": " + c.line);
            const Judgement j = judgeAnswer(*counted, c.line);
            // Stops before lines[0] is read from an empty list. A row is one line of answer: its
            // string pieces are joined by the language without a line break.
            ASSERT_EQ(j.lines.size(), 1u);
            EXPECT_EQ(verdictText(j.lines[0].verdict), verdictText(c.verdict));
            std::vector<std::string> expected = c.differences;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(differenceTexts(j.lines[0]), expected);
        }
    }
}

// Builds a task whose count is taken from the relation itself, so the two cannot disagree. The
// result is dereferenced unchecked: use it only with a relation that makeTask accepts.
AnswerTask taskOf(Function function, const std::string& relation) {
    return *makeTask(function, std::to_string(argumentCount(relation)), relation);
}

// Five lines of text, the second blank, make four judgements. Each is measured against the task
// and not against the line before it, so a wrong and an unreadable line do not spoil the right one
// at the end.
TEST(Judge, MarksTheFirstWrongLineAndJudgesTheLaterOnes) {
    const AnswerTask task = taskOf(Function::Sin, "X1+X2-X3");
    const Judgement j = judgeAnswer(
        task,
        "sin(x1+x2)cos x3 - cos(x1+x2) sin x3\n"
        "\n"
        "(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 + sin x1 sin x2) sin x3\n"
        "(cosx1 sin x2\n"
        "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
        "x3\n");
    ASSERT_EQ(j.lines.size(), 4u);
    // firstWrong is an index into the judged lines, not a line number: index 1 is the line
    // numbered 3. The unfinished line before it does not count as wrong.
    EXPECT_EQ(j.firstWrong, 1);
    const int numbers[] = {1, 3, 4, 5};
    const Verdict verdicts[] = {Verdict::RightUnfinished, Verdict::Wrong, Verdict::Unreadable,
                                Verdict::Right};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(j.lines[i].line, numbers[i]);
        EXPECT_EQ(j.lines[i].verdict, verdicts[i]);
    }
    // −(cos x₁ cos x₂ + sin x₁ sin x₂) sin x₃ gives −sin x₁ sin x₂ sin x₃ where the expansion has
    // a plus; the other three terms agree, so one difference is left.
    EXPECT_EQ(differenceTexts(j.lines[1]),
              (std::vector<std::string>{"неверный знак у слагаемого sin x₁ sin x₂ sin x₃"}));
    // "(cosx1 sin x2" is 13 characters long, so the missing bracket is reported at 14, the place
    // just after the end.
    EXPECT_EQ(readErrorText(j.lines[2]), "строка 4, символ 14: ожидалась скобка");
    // The report goes through the judged lines in order, with the details indented under each
    // heading. An unfinished line gets what is still to be expanded; an unreadable one gives its
    // character alone, as the heading already has the line number.
    EXPECT_EQ(reportText(task, j, TermFormat::Unicode),
              "строка 1: верно, но не до конца раскрыто\n"
              "  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n"
              "строка 3: неверно\n"
              "  неверный знак у слагаемого sin x₁ sin x₂ sin x₃\n"
              "строка 4: не прочитана\n"
              "  символ 14: ожидалась скобка\n"
              "строка 5: верно\n");
}

// One missing term written three ways. The sentence around it stays the same and only the term
// changes notation; the minus belongs to the term, since it is the sign the expansion gives it.
TEST(Judge, WritesTermsInEachFormat) {
    const AnswerTask task = taskOf(Function::Sin, "X1+X2-X3");
    const Judgement j =
        judgeAnswer(task, "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + sin x1 sin x2 sin x3");
    ASSERT_EQ(j.lines.at(0).differences.size(), 1u);
    const Difference& d = j.lines[0].differences[0];
    EXPECT_EQ(differenceText(d, TermFormat::Unicode),
              "не хватает слагаемого −cos x₁ cos x₂ sin x₃");
    EXPECT_EQ(differenceText(d, TermFormat::Latex),
              "не хватает слагаемого -\\cos x_{1}\\cos x_{2}\\sin x_{3}");
    EXPECT_EQ(differenceText(d, TermFormat::Plain), "не хватает слагаемого -cos(X1)cos(X2)sin(X3)");
    EXPECT_EQ(taskText(task), "sin(x₁ + x₂ − x₃)");
}

TEST(Judge, ALineWithoutComparableTermsSaysWhatItIsNotEqualTo) {
    const AnswerTask task = taskOf(Function::Cos, "X1-X2");
    const Judgement j = judgeAnswer(task, "tg x1 cos x2\n1/(cos x1 - cos x1)\n");
    ASSERT_EQ(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[0].verdict, Verdict::Wrong);
    // tg x₁ cos x₂ mixes a tangent with a cosine, so it is not set term by term against an
    // expansion in sines and cosines; the message speaks of the whole line and names the function
    // asked for.
    EXPECT_EQ(wrongWithoutTermsText(task, j.lines[0]), "выражение не равно cos(x₁ − x₂)");
    EXPECT_EQ(j.lines[1].verdict, Verdict::Wrong);
    // cos x₁ − cos x₁ is 0 for every x₁, so the line has no value to compare, and the message
    // names the denominator instead of the inequality.
    EXPECT_EQ(wrongWithoutTermsText(task, j.lines[1]), "знаменатель тождественно равен нулю");
}

// The reasons of the derivation's steps of the given kind.
std::vector<std::string> reasonsOf(const Derivation& d, StepKind kind) {
    std::vector<std::string> out;
    for (const DerivationStep& s : d.steps) {
        // hintedStep and not equality decides, so steps of several kinds may answer to one hinted
        // kind.
        if (hintedStep(kind, s.kind)) out.push_back(reasonUnicode(d, s));
    }
    return out;
}

// Each case is a working whose first wrong line fixes what the hint must name: the steps between
// the last right form, or the task itself, and that line. The hint is then put into words, and
// these are checked against the derivation of the same task.
TEST(Hint, NamesTheStepTheFirstWrongLineNeeded) {
    const struct {
        Function function;
        const char* relation;
        const char* working;
        std::vector<StepKind> steps;
        // Whether the hint is flagged for a minus before a bracket. The flag alone does not put
        // the rule into the text: the derivation must also open a bracket whose signs change,
        // which the end of the loop checks.
        bool minusRule;
    } cases[] = {
        // Straight from the task to a sign error: the theorems and the brackets.
        {Function::Sin,
         "X1+X2-X3",
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
         "x3",
         {StepKind::AdditionTheorems, StepKind::MultiplyingOut},
         true},
        // Right in brackets, then wrong while multiplying out.
        {Function::Sin,
         "X1+X2-X3",
         "(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 - sin x1 sin x2) sin x3\n"
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 - sin x1 sin x2 sin "
         "x3",
         {StepKind::MultiplyingOut},
         true},
        // A wrong theorem: a bracket is still there.
        {Function::Cos,
         "X1-X2",
         "cos x1 cos x2 - sin x1 sin x2\n",
         {StepKind::AdditionTheorems, StepKind::MultiplyingOut},
         true},
        {Function::Sin,
         "X1+X2",
         "(sin x1 + cos x2)(cos x1 + sin x2)",
         {StepKind::AdditionTheorems},
         false},
        // Right in sines and cosines, wrong after dividing.
        {Function::Tg,
         "X1+X2",
         "(sin x1 cos x2 + cos x1 sin x2)/(cos x1 cos x2 - sin x1 sin x2)\n(tg x1 + tg x2)/(1 + tg "
         "x1 tg x2)",
         {StepKind::DividingTerms},
         false},
        // From the task to a wrong definition.
        {Function::Tg, "X1+X2", "cos(x1+x2)/sin(x1+x2)", {StepKind::Definition}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.working);
        const AnswerTask task = taskOf(c.function, c.relation);
        const Judgement j = judgeAnswer(task, c.working);
        // A case must hold a wrong line, or there would be nothing to hint at; firstWrong is an
        // index, so 0 is a valid result here.
        ASSERT_GE(j.firstWrong, 0);
        const std::optional<Hint> hint = hintFor(task, j);
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(hint->steps, c.steps);
        EXPECT_EQ(hint->minusBeforeBracket, c.minusRule);
        const std::string relation = c.relation;
        // The task is derived anew so that the reasons expected are the derivation's own words and
        // not copies kept in the test.
        const Derivation d =
            *deriveCommand(c.function, std::to_string(argumentCount(relation)), relation);
        const std::string text = hintText(*hint, d);
        for (StepKind kind : c.steps) {
            const std::vector<std::string> reasons = reasonsOf(d, kind);
            if (reasons.empty()) {
                // Two arguments have no brackets to multiply out: the rule
                // for a minus before a bracket speaks for that step.
                EXPECT_EQ(kind, StepKind::MultiplyingOut);
                EXPECT_TRUE(c.minusRule);
                continue;
            }
            for (const std::string& reason : reasons)
                EXPECT_NE(text.find(reason), std::string::npos) << text;
        }
        // The rule for a minus before a bracket is said once, in the
        // derivation's own words, where the task has such a bracket.
        bool minusBracket = false;
        // Looks for a step that opens a bracket and changes the signs in it, as opening −(cos x₁
        // cos x₂ − sin x₁ sin x₂) sin x₃ does; once found, it stays found.
        for (const DerivationStep& s : d.steps) {
            minusBracket =
                minusBracket || (s.kind == StepKind::OpeningBrackets && s.reason.signsChange);
        }
        const std::size_t said = text.find("минус перед скобкой");
        // Checked both ways: the words must be there when the flag and such a bracket meet, and
        // must be absent when either is lacking.
        EXPECT_EQ(said != std::string::npos, c.minusRule && minusBracket) << text;
        if (said != std::string::npos) {
            EXPECT_EQ(text.find("минус перед скобкой", said + 1), std::string::npos) << text;
        }
    }
}

// A hint for dividing quotes the reasons of the dividing steps only
// (dividing the terms, cancelling, dividing by a product), stated here by
// hand: not those of the theorems or the brackets.
TEST(Hint, ADividingHintQuotesTheDividingStepsOnly) {
    for (const char* relation : {"X1+X2", "X1-X2+X3"}) {
        SCOPED_TRACE(relation);
        Hint hint;
        // The hint is made by hand, without an answer or the judge, so this test is about hintText
        // alone.
        hint.steps = {StepKind::DividingTerms};
        const std::string text = relation;
        const Derivation d =
            *deriveCommand(Function::Tg, std::to_string(argumentCount(text)), text);
        const std::string said = hintText(hint, d);
        std::vector<std::string> dividing, others;
        for (const DerivationStep& s : d.steps) {
            const bool divides = s.kind == StepKind::DividingTerms ||
                                 s.kind == StepKind::Cancelling ||
                                 s.kind == StepKind::DividingByProduct;
            (divides ? dividing : others).push_back(reasonUnicode(d, s));
        }
        // Without this an empty list would let the loop below pass with nothing checked.
        ASSERT_FALSE(dividing.empty());
        for (const std::string& reason : dividing) EXPECT_NE(said.find(reason), std::string::npos);
        for (const std::string& reason : others) {
            // Two sorts of reason prove nothing by their presence: an empty one is found in any
            // text, and one shared with a dividing step is quoted rightly.
            if (reason.empty() ||
                std::find(dividing.begin(), dividing.end(), reason) != dividing.end()) {
                continue;
            }
            EXPECT_EQ(said.find(reason), std::string::npos) << reason << "\n" << said;
        }
    }
}

// A wrong line that still holds the tangent (cotangent) of a sum has not
// left the definition behind: the hint does not send the learner back to it.
TEST(Hint, ALineStillHoldingTheTangentOfASumNeedsNoDefinition) {
    // Each line is wrong but still contains tg or ctg of x₁ + x₂, the condition this test is
    // about.
    const struct {
        Function function;
        const char* working;
    } cases[] = {
        {Function::Tg, "tg(x1+x2) + 1"},
        {Function::Ctg, "2 ctg(x1+x2)"},
        {Function::Tg, "tg(x1+x2) tg x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.working);
        const AnswerTask task = taskOf(c.function, "X1+X2");
        const Judgement j = judgeAnswer(task, c.working);
        ASSERT_EQ(j.firstWrong, 0);
        const std::optional<Hint> hint = hintFor(task, j);
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(std::count(hint->steps.begin(), hint->steps.end(), StepKind::Definition), 0);
    }
    // Where the line has left it, the definition is named.
    const AnswerTask task = taskOf(Function::Tg, "X1+X2");
    // "sin x1 + cos x2" holds neither a tangent nor a cotangent, so the step from tg to a quotient
    // is among those the learner may have missed.
    const std::optional<Hint> hint = hintFor(task, judgeAnswer(task, "sin x1 + cos x2"));
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(std::count(hint->steps.begin(), hint->steps.end(), StepKind::Definition), 1);
}

// The first line is equal but unfinished, the second finished; neither is wrong, and an unfinished
// line must not call up a hint.
TEST(Hint, NoneWhenEveryLineIsRight) {
    const AnswerTask task = taskOf(Function::Cos, "X1-X2");
    EXPECT_FALSE(
        hintFor(task, judgeAnswer(task, "cos(x1-x2)\ncos x1 cos x2 + sin x1 sin x2")).has_value());
}

// Two limits with different outcomes: an answer over the length limit is flagged tooLong as a
// whole, while a line that costs too much to work out is still listed, with a verdict of its own.
TEST(Limits, ALongerAnswerIsRefusedAndTooMuchWorkIsGivenUp) {
    const AnswerTask task = taskOf(Function::Sin, "X1+X2");
    // Blanks count towards the length: an answer of nothing else is accepted at the limit and
    // refused one character past it.
    const std::string atLimit(kAnswerCharacterLimit, ' ');
    EXPECT_FALSE(judgeAnswer(task, atLimit).tooLong);
    EXPECT_TRUE(judgeAnswer(task, atLimit + "x").tooLong);
    // Characters, not bytes: 100,000 subscript digits are 300,000 bytes.
    std::string subscripts;
    for (std::size_t i = 0; i < kAnswerCharacterLimit; ++i) subscripts += "₁";
    EXPECT_FALSE(judgeAnswer(task, subscripts).tooLong);

    // Each line overloads something else. (sin x + cos x)^20 has 21 terms, so seven such factors
    // in different arguments make 21⁷, about 1.8 billion. 9223372036854775807 is the largest
    // signed 64-bit integer, so adding two of them overflows. The last line multiplies four
    // twentieth powers, whose exponents add up to 80.
    const struct {
        const char* line;
    } heavy[] = {
        {"(sin x1 + cos x1)^20 (sin x2 + cos x2)^20 (sin x3 + cos x3)^20 (sin x4 + cos x4)^20 "
         "(sin x5 + cos x5)^20 (sin x6 + cos x6)^20 (sin x7 + cos x7)^20"},
        {"9223372036854775807 sin x1 + 9223372036854775807 sin x1"},
        {"sin x1^20 sin x1^20 sin x1^20 sin x1^20"},
    };
    for (const auto& h : heavy) {
        SCOPED_TRACE(h.line);
        const Judgement j = judgeAnswer(task, h.line);
        ASSERT_EQ(j.lines.size(), 1u);
        // Unjudged and not Wrong: the comparison was given up, so the judge must not say that the
        // pupil erred.
        EXPECT_EQ(j.lines[0].verdict, Verdict::Unjudged);
    }
}

}  // namespace
}  // namespace telm::answer
