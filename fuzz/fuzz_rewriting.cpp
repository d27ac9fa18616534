// Arbitrary bytes straight into the rewriting steps, which the commands only
// ever give well-formed texts: the expansion, the distribution, the factor
// ordering for counts -5 to 12 and the tangent and cotangent forms. The
// sanitizers look for memory errors and undefined behaviour; the few
// properties every input keeps are checked as well, and every step writes
// exactly what its slow, literal version (slow_rewriting.h) writes. The first
// byte chooses the count and the function name; the rest, at most 512 bytes,
// is the text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/distribution.h"
#include "engine/expansion.h"
#include "engine/ordering.h"
#include "engine/quotient.h"
#include "expression_value.h"
#include "slow_rewriting.h"

namespace {

constexpr std::size_t kMaxText = 512;

void require(bool condition) {
    if (!condition) std::abort();
}

std::string sorted(std::string text) {
    std::sort(text.begin(), text.end());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxText + 1) return 0;
    const int count = data[0] % 18 - 5;
    const std::string_view functions[] = {"sin", "cos", "tan", ""};
    const std::string_view function = functions[(data[0] / 18) % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The expansion of a text it does not accept is function(text).
    const std::string expanded = telm::expandAddition(function, text);
    require(expanded.size() >= function.size() + text.size() + 2);
    require(expanded == telm::slow::expandAddition(function, text));

    std::string distributed = text;
    telm::uproshenie(distributed);
    std::string slowDistributed = text;
    telm::slow::uproshenie(slowDistributed);
    require(distributed == slowDistributed);

    // The ordering only exchanges characters inside the text.
    std::string ordered = text;
    telm::uproshenieS(ordered, count);
    require(ordered.size() == text.size());
    require(sorted(ordered) == sorted(text));
    if (count < 2 || count > 9) require(ordered == text);
    std::string slowOrdered = text;
    telm::slow::uproshenieS(slowOrdered, count);
    require(ordered == slowOrdered);

    // The quotient forms write every "X" as "x".
    for (const std::string& q : {telm::TangentForm(text), telm::CotangentForm(text)}) {
        require(q.find('X') == std::string::npos);
    }
    require(telm::TangentForm(text) == telm::slow::TangentForm(text));
    require(telm::CotangentForm(text) == telm::slow::CotangentForm(text));

    // The tests' evaluator must cope with any text too.
    telm::check::Angles x{};
    x.fill(0.5);
    (void)telm::check::evaluate(text, x);
    (void)telm::check::evaluate(distributed, x);
    return 0;
}
