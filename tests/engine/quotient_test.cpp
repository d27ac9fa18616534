/*
 * Checks the two conversions that turn a sum of sin and cos products into one half of a quotient.
 * TangentForm rewrites sines as tn and drops cosines, CotangentForm rewrites cosines as ctn and
 * drops sines, and a term that loses every factor becomes 1. Each row names its conversion, and a
 * single loop compares the exact output text.
 */
#include "engine/quotient.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Conversion = std::string (*)(std::string_view);

struct QuotientCase {
    const char* shows;
    // A plain function pointer lets rows for both conversions share one table and one loop.
    Conversion convert;
    std::string_view input;
    std::string_view output;
};

// These sums serve both conversions, because the numerator of tg is the denominator of ctg and the
// other way round.
constexpr std::string_view kSin2 = "sin(X1)cos(X2)+cos(X1)sin(X2)";
constexpr std::string_view kCos2 = "cos(X1)cos(X2)-sin(X1)sin(X2)";
constexpr std::string_view kSin2Minus = "sin(X1)cos(X2)-cos(X1)sin(X2)";
constexpr std::string_view kCos2Minus = "cos(X1)cos(X2)+sin(X1)sin(X2)";
constexpr std::string_view kSin3 =
    "sin(X1)cos(X2)cos(X3)+cos(X1)sin(X2)cos(X3)+cos(X1)cos(X2)sin(X3)-sin(X1)sin(X2)sin(X3)";
constexpr std::string_view kCos3 =
    "cos(X1)cos(X2)cos(X3)-sin(X1)sin(X2)cos(X3)-sin(X1)cos(X2)sin(X3)-cos(X1)sin(X2)sin(X3)";

// Terms keep their order, which explains results such as ctn(x2)+ctn(x1): in
// sin(X1)cos(X2)+cos(X1)sin(X2) the first term keeps only cos(X2). In the tangent form of
// cos(X1)cos(X2)-sin(X1)sin(X2) the first term loses both factors and becomes 1, the sign is
// copied, and the second becomes tn(x1)tn(x2). A 1 is written only where no kept factor adjoins
// the dropped run, so sin(X1)cos(X2) gives tn(x1) and not tn(x1)1.
const QuotientCase kQuotients[] = {
    // tg: the sin result over the cos result, both in tangents.
    {"tg numerator of X1", telm::TangentForm, "sin(X1)", "tn(x1)"},
    {"tg denominator of X1", telm::TangentForm, "cos(X1)", "1"},
    {"tg numerator of X1+X2", telm::TangentForm, kSin2, "tn(x1)+tn(x2)"},
    {"tg denominator of X1+X2", telm::TangentForm, kCos2, "1-tn(x1)tn(x2)"},
    {"tg numerator of X1-X2", telm::TangentForm, kSin2Minus, "tn(x1)-tn(x2)"},
    {"tg denominator of X1-X2", telm::TangentForm, kCos2Minus, "1+tn(x1)tn(x2)"},
    {"tg numerator of X1+X2+X3", telm::TangentForm, kSin3,
     "tn(x1)+tn(x2)+tn(x3)-tn(x1)tn(x2)tn(x3)"},
    {"tg denominator of X1+X2+X3", telm::TangentForm, kCos3,
     "1-tn(x1)tn(x2)-tn(x1)tn(x3)-tn(x2)tn(x3)"},
    // ctg: the cos result over the sin result, both in cotangents.
    {"ctg numerator of X1", telm::CotangentForm, "cos(X1)", "ctn(x1)"},
    {"ctg denominator of X1", telm::CotangentForm, "sin(X1)", "1"},
    {"ctg numerator of X1+X2", telm::CotangentForm, kCos2, "ctn(x1)ctn(x2)-1"},
    {"ctg denominator of X1+X2", telm::CotangentForm, kSin2, "ctn(x2)+ctn(x1)"},
    {"ctg numerator of X1-X2", telm::CotangentForm, kCos2Minus, "ctn(x1)ctn(x2)+1"},
    {"ctg denominator of X1-X2", telm::CotangentForm, kSin2Minus, "ctn(x2)-ctn(x1)"},
    {"ctg numerator of X1+X2+X3", telm::CotangentForm, kCos3,
     "ctn(x1)ctn(x2)ctn(x3)-ctn(x3)-ctn(x2)-ctn(x1)"},
    {"ctg denominator of X1+X2+X3", telm::CotangentForm, kSin3,
     "ctn(x2)ctn(x3)+ctn(x1)ctn(x3)+ctn(x1)ctn(x2)-1"},
    // Runs of dropped factors.
    {"dropped factor between two kept ones vanishes", telm::TangentForm, "sin(X1)cos(X2)sin(X3)",
     "tn(x1)tn(x3)"},
    {"dropped run before a kept factor writes no 1", telm::TangentForm, "cos(X1)sin(X2)", "tn(x2)"},
    {"dropped run after a kept factor at the end writes no 1", telm::TangentForm, "sin(X1)cos(X2)",
     "tn(x1)"},
    {"all-dropped term at the very end writes 1", telm::TangentForm,
     "sin(X1)sin(X2)+cos(X1)cos(X2)", "tn(x1)tn(x2)+1"},
    {"leading sign is copied", telm::TangentForm, "-cos(X1)cos(X2)", "-1"},
    {"cotangent drops sines between kept cosines", telm::CotangentForm,
     "cos(X1)sin(X2)sin(X3)cos(X4)", "ctn(x1)ctn(x4)"},
    {"cotangent keeps a cosine between dropped sines", telm::CotangentForm, "sin(X1)cos(X2)sin(X3)",
     "ctn(x2)"},
    {"all-dropped term between two signs writes 1", telm::CotangentForm, "cos(X1)-sin(X1)+cos(X1)",
     "ctn(x1)-1+ctn(x1)"},
    // Characters that fit no pattern are copied, every X written as x.
    {"empty text gives empty text", telm::TangentForm, "", ""},
    {"unknown letters are copied", telm::TangentForm, "abc", "abc"},
    {"every X becomes x", telm::CotangentForm, "X1+X2", "x1+x2"},
    {"a c at the very end is copied", telm::TangentForm, "sin(X1)c", "tn(x1)c"},
};

TEST(QuotientForms, WriteTangentsOrCotangentsAndDropTheOtherFactors) {
    for (const QuotientCase& c : kQuotients) {
        // The input is quoted in the trace so that a failing row can be read without looking it up
        // in the table.
        SCOPED_TRACE(std::string(c.shows) + ": \"" + std::string(c.input) + "\"");
        EXPECT_EQ(c.convert(c.input), c.output);
    }
}

}  // namespace
