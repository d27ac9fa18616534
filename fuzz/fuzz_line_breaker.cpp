// The line breaker on any text at any width. The input's first two bytes
// give the width (0 to 65535), the third the letters (odd: upper-case X as
// lower, as the plain layout draws), the rest is the text. Invariants: the
// lines follow each other without a gap or an overlap from the text's start
// to its end (nothing lost or duplicated); each line's finalX is the x the
// typesetter's line operation ends at for that line alone; and a line wider
// than the width holds no place inside it where a line may break (a sign,
// or a factor boundary after ")").

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "display/formula.h"
#include "display/line_breaker.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool breaksBefore(std::string_view text, std::size_t i) {
    return text[i] == '+' || text[i] == '-' || (text[i - 1] == ')' && text[i] != ')');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int width = data[0] << 8 | data[1];
    const telm::LetterCase letters =
        data[2] % 2 ? telm::LetterCase::UpperXAsLower : telm::LetterCase::AsWritten;
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    const std::vector<telm::BrokenLine> lines = telm::BreakFormulaLines(text, width, letters);
    require(!lines.empty());
    std::size_t at = 0;
    for (const telm::BrokenLine& line : lines) {
        require(line.begin == at && line.end >= line.begin);
        require(line.end > line.begin || text.empty());
        at = line.end;
        const std::string_view shown = text.substr(line.begin, line.end - line.begin);
        require(line.finalX == telm::FormulaLineEnd(shown, 0, letters));
        if (line.finalX + telm::kLastCharacterRoom <= width) continue;
        for (std::size_t i = line.begin + 1; i < line.end; ++i) require(!breaksBefore(text, i));
    }
    require(at == text.size());
    return 0;
}
