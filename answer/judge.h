#pragma once
// Judges a learner's working for a task (a function of a relation such as
// sin(X1+X2-X3)): each line is read (answer/reader.h), its value computed
// exactly (answer/polynomial.h) and compared with the task's, and for a
// wrong line the terms that differ from the correct expansion are named.
// The judgement is data; its words are written by answer/answer_text.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/polynomial.h"
#include "answer/reader.h"
#include "engine/derivation.h"
#include "model/shown_formula.h"

namespace telm::answer {

// The longest answer judged, in characters, and the work one answer may take.
inline constexpr std::size_t kAnswerCharacterLimit = 100000;
inline constexpr std::int64_t kAnswerWorkBudget = 3000000;
inline constexpr std::size_t kPolynomialTermLimit = 40000;

struct AnswerTask {
    Function function = Function::Sin;
    int count = 0;  // the arguments x1..x(count)
    // The sign of each argument in the relation, +1 or -1 (the first is +1).
    std::vector<int> signs;
    // The value of the function: numerator over denominator, in sines and
    // cosines (the denominator is 1 for sin and cos).
    Polynomial numerator;
    Polynomial denominator;
    // The expansions of sin and cos of the relation, in the engine's order.
    Polynomial sine;
    Polynomial cosine;
};

// The task for a relation the window would accept, or nothing.
std::optional<AnswerTask> makeTask(Function function, std::string_view countText,
                                   std::string_view relation);

enum class Verdict {
    Right,            // "верно"
    RightUnfinished,  // "верно, но не до конца раскрыто"
    Wrong,            // "неверно"
    Unreadable,       // the line could not be read
    Unjudged,         // readable, but too large to judge within the limits
};

// Which part of a fraction a difference is in.
enum class Part { Whole, Numerator, Denominator };

enum class DifferenceKind {
    Missing,           // a term of the correct expansion the line lacks
    Extra,             // a term the line has and the expansion does not
    WrongSign,         // a term with the opposite sign
    WrongFactor,       // a term with one factor in place of another
    WrongCoefficient,  // a term with another coefficient than the expansion's
    Swapped,           // a fraction with its numerator and denominator swapped
    ExtraWritten,      // a term the line has as written (node), not in the expansion
};

// How the terms of a line are written, so that differences can be shown in
// the notation the learner used.
enum class Notation { SineCosine, Tangent, Cotangent };

struct Difference {
    DifferenceKind kind = DifferenceKind::Missing;
    Part part = Part::Whole;
    // Missing and WrongSign: the expansion's term; Extra and WrongFactor:
    // the line's.
    Term term;
    // WrongFactor: the factor written and the one the expansion has there.
    Monomial written;
    Monomial expected;
    // WrongCoefficient: the coefficient written (term holds the expansion's).
    std::int64_t writtenCoefficient = 0;
    // ExtraWritten: the term as the line writes it, and its sign in the sum.
    std::vector<Node> node;
    int nodeSign = 1;
};

// What a line still holds that a finished expansion does not.
struct LineShape {
    bool functionOfSum = false;   // sin(x1+x2), or tg of a sum
    bool tangentOfSum = false;    // tg or ctg of a sum
    bool bracket = false;         // a bracketed sum multiplied or negated
    bool power = false;           // an argument twice in one product, or a power
    bool uncollected = false;     // two terms with the same factors
    bool tangents = false;        // tg or ctg of single arguments
    bool sinesCosines = false;    // sin or cos of single arguments
    bool nestedFraction = false;  // a fraction in a numerator or a denominator
    bool unitFactor = false;      // a factor 1 or a division by 1
    bool commonFactor = false;    // numerator and denominator with a common factor
    bool undivided = false;       // tg or ctg as a fraction of sines and cosines
};

// What an unfinished line still holds, in the order the words name it.
enum class LeftKind {
    FunctionOfSum,   // node: the function
    Bracket,         // node: the bracket
    Power,           // node: the power or the product with a repeated argument
    Uncollected,     // node: the two terms with the same factors
    NestedFraction,  // node: the inner fraction
    UnitFactor,      // node: the product with 1
    CommonFactor,    // number: the factor, 0 when it is not a number
    Undivided,       // the division by the product of cosines (sines) not done
};

struct Left {
    LeftKind kind = LeftKind::FunctionOfSum;
    std::vector<Node> nodes;
    std::int64_t number = 0;
};

// Brackets that make a wrong line right: the 1-based characters of the
// part that lacks them, and that part as written.
struct MissingBrackets {
    int from = 0;
    int to = 0;
    std::string text;
};

struct LineJudgement {
    int line = 0;  // 1-based, counting blank lines too
    Verdict verdict = Verdict::Right;
    std::optional<ReadError> error;       // Unreadable
    std::vector<Difference> differences;  // Wrong, when the terms can be compared
    Notation notation = Notation::SineCosine;
    bool denominatorZero = false;  // Wrong: a denominator that is identically 0
    LineShape shape;
    std::string text;  // the line as written
    // RightUnfinished: what is left, one entry a kind.
    std::vector<Left> left;
    // Wrong: brackets that would make it right.
    std::optional<MissingBrackets> brackets;
    // Wrong, tg or ctg: the line is the expansion of the numerator alone.
    bool numeratorOnly = false;
    // A chain of equalities: the 1-based part the verdict is about and how
    // many parts the line has; 0 for a line of one expression.
    int chainPart = 0;
    int chainParts = 0;
};

struct Judgement {
    std::vector<LineJudgement> lines;  // one a non-blank line
    // The index in lines of the first line that is not right, or -1.
    int firstWrong = -1;
    // Set when the whole answer is refused as too long.
    bool tooLong = false;
};

Judgement judgeAnswer(const AnswerTask& task, std::string_view answer);

// Whether a verdict counts as right (finished or not).
inline bool isRight(Verdict v) {
    return v == Verdict::Right || v == Verdict::RightUnfinished;
}

// The derivation's steps that the first wrong line needed, in the order of
// the derivation, and whether the rule for a minus before a bracket applies.
struct Hint {
    std::vector<StepKind> steps;
    bool minusBeforeBracket = false;
    // The index in the judgement's lines of the line the hint is for: the
    // first wrong one, or else a last line that is right but unfinished.
    int line = -1;
    // For tg and ctg: whether the pupil went by the tangent (cotangent)
    // formula rather than through sine and cosine.
    bool tangentRoute = false;
    // For a hinted line that is right but unfinished, the arguments of the
    // functions of sums it still holds, so that the theorems already applied
    // are not named again; empty: any.
    std::vector<std::array<int, kArgumentLimit>> sums;
};

// The line the hint is for (see Hint::line), or -1 when none needs one.
int hintedLine(const Judgement& judgement);
std::optional<Hint> hintFor(const AnswerTask& task, const Judgement& judgement);

// The task's expansion as numerator and denominator in the notation given
// (the denominator is 1 for sin and cos).
std::pair<Polynomial, Polynomial> expansionIn(const AnswerTask& task, Notation notation);

}  // namespace telm::answer
