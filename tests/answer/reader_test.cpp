// The reader: lines that cannot be read stop at the character where reading
// failed (counted in characters, not bytes) with what was expected there;
// the limits on numbers, powers and nesting hold.

#include "answer/reader.h"

#include <gtest/gtest.h>

#include <string>

namespace telm::answer {
namespace {

// Passes single lines to readLine, which returns a variant holding either a Node tree or a
// ReadError with a position and a message. The tests for refused lines look at the error; those
// for accepted lines look at which alternative is held and, for one nested argument, at the tree
// itself. kBracketLimit comes from the reader, so the nesting test follows the limit if it
// changes. isBlankLine is a separate check on the raw text.
TEST(Reader, StopsWhereTheLineCannotBeReadAndSaysWhatWasExpected) {
    const struct {
        const char* line;
        // Counted from 1. When the line ends too early the position is one past its last
        // character: "(cosx1 sin x2" has 13 characters and fails at 14. With subscripts the count
        // is still of characters: "sin x₁ cos x₂ + (cos x₁" has 23 and fails at 24, although each
        // subscript takes three bytes.
        int position;
        // Several rows differ only in where a number goes wrong. A power or a multiple that is too
        // large is reported at its first digit, "sin x1^21" at 8, while the long row of nines is
        // reported at its nineteenth digit and "x12" at its second.
        const char* message;
    } cases[] = {
        {"(cosx1 sin x2", 14, "ожидалась скобка"},
        {"sin x1 cos x2 + (cos x1 sin x2", 31, "ожидалась скобка"},
        {"sin(x1 + x2 cos x3", 13, "ожидалась скобка"},
        {"(sin x1 cos x2]", 15, "ожидалась скобка"},
        {"sin x₁ cos x₂ + (cos x₁", 24, "ожидалась скобка"},
        {"sin x1 cos x2 + cos x1 sin", 27, "ожидался аргумент функции"},
        {"sin x1 cos x2 + cos x1 sin x12", 30, "аргументы нумеруются от 1 до 9"},
        {"sin x0", 6, "аргументы нумеруются от 1 до 9"},
        {"sin x", 6, "ожидался номер аргумента"},
        {"sin x1 cos x2 + ", 17, "ожидалось слагаемое"},
        {"sin x1 cos x2 ++ cos x1 sin x2", 16, "ожидалось слагаемое"},
        {"-", 2, "ожидалось слагаемое"},
        {"()", 2, "ожидалось слагаемое"},
        {"sin x1 kos x2", 8, "неизвестное обозначение: ожидались sin, cos, tg или ctg"},
        {"sin x1 + x2", 10, "аргумент без функции: ожидались sin, cos, tg или ctg"},
        {"sin x1 cos x2)", 14, "лишняя закрывающая скобка"},
        {"sin x1 cos x2 = cos x1", 15, "ожидался знак + или −"},
        {"sin x1 / ", 10, "ожидался множитель"},
        {"sin x1 \xff", 8, "неверный байт UTF-8"},
        {"sin x1 \xc3", 8, "неверный байт UTF-8"},
        {"sin(x1 + y)", 10, "ожидался аргумент x1…x9"},
        {"sin x1^", 8, "ожидалась степень"},
        {"sin x1^21", 8, "степень больше 20"},
        {"sin x1^0", 8, "степень должна быть не меньше 1"},
        {"99999999999999999999 sin x1", 19, "слишком большое число"},
        {"sin(21x1)", 5, "слишком большое кратное аргумента"},
        {"=", 2, "ожидалось выражение"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ReadResult read = readLine(c.line);
        // get_if gives a null pointer when the line was read after all, so a wrongly accepted line
        // fails the assertion below instead of throwing.
        const ReadError* error = std::get_if<ReadError>(&read);
        // Must be fatal, since the next two checks dereference the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->position, c.position);
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(Reader, ReadsEveryNotationOfOneProduct) {
    // The spellings vary in case, spacing, bracket shape, subscript form and multiplication sign.
    // One starts with an equals sign, which is accepted when an expression follows it. The check
    // is that each line can be read; the trees are not compared.
    const char* lines[] = {
        "sin x1 cos x2",
        "sin(x1)cos(x2)",
        "sinx1cosx2",
        "SIN X1 COS X2",
        "sin x₁ · cos x₂",
        "sin x_1 * cos x_{2}",
        "sin(X1)⋅cos(X2)",
        "= sin x1 cos x2",
        "  sin  x1   cos x2 ",
        "[sin x1] {cos x2}",
        "sin\u00a0x1\tcos x2",
        "((sin x1))cos x2",
        // The multiplication sign and the bullet operator, as some keyboards type them.
        "sin x1 × cos x2",
        "sin x₁∙cos x₂",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const ReadResult read = readLine(line);
        // The message after << is evaluated only when the assertion fails. At that point the
        // variant does hold a ReadError, so std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<Node>(read)) << std::get<ReadError>(read).message;
    }
}

TEST(Reader, TakesBracketsUpToTheLimitAndRefusesDeeperOnes) {
    const std::string deep =
        std::string(kBracketLimit, '(') + "sin x1" + std::string(kBracketLimit, ')');
    // Exactly kBracketLimit nested pairs are still accepted; the limit is inclusive.
    EXPECT_TRUE(std::holds_alternative<Node>(readLine(deep)));
    const std::string deeper = "(" + deep + ")";
    const ReadResult read = readLine(deeper);
    ASSERT_TRUE(std::holds_alternative<ReadError>(read));
    EXPECT_EQ(std::get<ReadError>(read).message, "слишком глубоко вложенные скобки");
    // The line starts with kBracketLimit + 1 opening brackets, and reading stops at the last of
    // them, before it reaches the sine.
    EXPECT_EQ(std::get<ReadError>(read).position, kBracketLimit + 1);
}

TEST(Reader, FunctionArgumentsAreSumsOfArguments) {
    // The minus before the inner bracket applies to both of its terms: x1 − (x2 − 2x3) = x1 − x2 +
    // 2x3, hence the coefficients 1, −1 and 2.
    const ReadResult read = readLine("sin(x1 - (x2 - 2x3))");
    ASSERT_TRUE(std::holds_alternative<Node>(read));
    const Node& sum = std::get<Node>(read);
    // Even a single function sits inside a sum and a product: the first step down takes the first
    // term, the second its first factor.
    const Node& f = sum.children[0].children[0];
    ASSERT_EQ(f.kind, NodeKind::Function);
    // The array is indexed from 0 while arguments are numbered from 1, so entry 0 is the
    // coefficient of x1.
    EXPECT_EQ(f.arguments[0], 1);
    EXPECT_EQ(f.arguments[1], -1);
    EXPECT_EQ(f.arguments[2], 2);
}

TEST(Reader, BlankLinesAreBlank) {
    EXPECT_TRUE(isBlankLine(""));
    // A carriage return counts as blank, so an empty line with a Windows line end is blank too.
    EXPECT_TRUE(isBlankLine(" \t\r"));
    EXPECT_FALSE(isBlankLine(" 0 "));
}

}  // namespace
}  // namespace telm::answer
