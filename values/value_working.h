#pragma once
// The value of a command's formula at given angles, with the working that
// leads to it, as data. The working continues the derivation: it starts from
// the engine's own result texts (the normalised sum of products, or the
// numerator and denominator of the quotient), substitutes the angles, puts in
// the table values and computes exactly in ExactNumber when every angle is a
// whole multiple of 15°, in floating point otherwise. Writing the working
// for people is working_formats.h's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/factor.h"
#include "model/shown_formula.h"
#include "values/angle.h"
#include "values/exact_number.h"

namespace telm {

// One factor of a product in the working: a function of an argument, an
// exact number or a decimal one.
struct ValueFactor {
    enum class Kind { Function, Exact, Decimal };
    Kind kind = Kind::Exact;
    FactorFunction function = FactorFunction::Sin;
    int argument = 0;  // the argument's index: 0 for x₁
    ExactNumber exact;
    double decimal = 0;
};

// A signed product; no factors stands for 1.
struct ValueTerm {
    bool negative = false;
    std::vector<ValueFactor> factors;
};

using ValueSum = std::vector<ValueTerm>;

struct ValueExpression {
    ValueSum numerator;
    ValueSum denominator;  // fractions only
    bool fraction = false;
};

enum class ValueStepKind {
    Statement,      // sin 75° = sin(45° + 30°)
    Substitution,   // the derived formula with the angles put in
    TableValues,    // each function replaced by its exact value
    DecimalValues,  // each function replaced by its decimal value
    Products,       // the products multiplied out
    Collected,      // the sum collected into one number
    Simplified,     // the fraction freed of its inner denominators
    Conjugate,      // numerator and denominator times the conjugate
    Result,         // the value as one fraction, its denominator rational
    ZeroNumerator,  // a fraction whose numerator is zero is zero
    Approximation,  // the decimal value (the check, or the only value)
};

struct ValueStep {
    ValueStepKind kind = ValueStepKind::Statement;
    ValueExpression expression;
    // Conjugate: the number multiplied by.
    ExactNumber multiplier;
};

enum class ValueKind { Exact, Approximate, Undefined };

struct ValueWorking {
    Function function = Function::Sin;
    std::vector<Angle> arguments;  // x₁, x₂, … in order
    std::vector<bool> subtracted;  // whether each argument is subtracted (never the first)
    Angle combined;
    // Whether tg or ctg is worked as a quotient of the sums of sines and
    // cosines, because the tangent (cotangent) of an argument is undefined;
    // then undefinedArgument names it.
    bool quotientOfSums = false;
    int undefinedArgument = -1;
    std::vector<ValueStep> steps;

    ValueKind kind = ValueKind::Exact;
    ExactNumber exact;
    double approximate = 0;  // the decimal value, also of an exact one
};

enum class ValueFailure {
    RejectedRelation,  // the relation check refuses it
    WrongArguments,    // not exactly one value for each argument
    Overflow,          // the exact numbers grew beyond 64 bits
};

using ValueResult = std::variant<ValueWorking, ValueFailure>;

// The value of function of relation (with the count text read as the
// relation check reads it) at the given angles, one for each argument.
ValueResult workValue(Function function, std::string_view countText, std::string_view relation,
                      const std::vector<Angle>& angles);

// The angle split into two table angles (whole multiples of 30° or 45°):
// angle = first + second or first − second, second an acute table angle or
// a right angle, sums preferred, then the smallest first; negative angles as
// the mirror of their magnitude. Nothing for an angle that is not a whole
// multiple of 15°, or for 0°. Given tg or ctg, a split whose parts both
// have a defined tangent (cotangent) is taken wherever one exists.
struct AngleSplit {
    std::int64_t first = 0;  // degrees
    std::int64_t second = 0;
    bool subtracted = false;
};
std::optional<AngleSplit> splitAngle(const Angle& angle,
                                     std::optional<Function> function = std::nullopt);

// The value of function at the split of angle, worked through the
// two-argument formula (relation "X1+X2" or "X1-X2"), the parts written in
// the angle's own unit.
ValueResult workSplitValue(Function function, const Angle& angle, const AngleSplit& split);

}  // namespace telm
