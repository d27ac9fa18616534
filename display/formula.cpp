#include "display/formula.h"

#include <algorithm>
#include <string>

namespace telm {

namespace {

std::string_view visiblePart(std::string_view text, int offset) {
    if (offset < 0) offset = 0;
    const auto skip = static_cast<std::size_t>(offset);
    return skip >= text.size() ? std::string_view{} : text.substr(skip);
}

// Walks the visible text by the advance rule, calling place(x, small, c) for
// each character, and returns the final x.
template <class Place>
int layOutLine(std::string_view text, int offset, LetterCase letters, Place place) {
    int x = kLineStartX;
    char previous = 0;
    for (char c : visiblePart(text, offset)) {
        // Replaced before the next character looks back at it.
        c = shownCharacter(c, letters);
        const CharacterStep step = advanceCharacter(x, previous, c);
        x = step.x;
        place(x, step.small, c);
        previous = c;
    }
    return x;
}

}  // namespace

void ClearFormulaPicture(TCanvas& canvas) {
    // A flood fill that stops at the button face would leave the picture
    // partly uncleared wherever the glyphs' smoothed edges happen to take that
    // grey, so the whole bitmap is painted with the white brush instead.
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}

int DrawFormulaLine(TCanvas& canvas, std::string_view text, int offset, FormulaRows rows,
                    LetterCase letters, int left) {
    // The widest cell the typesetter draws: a character this far left of the
    // canvas leaves no pixel on it.
    constexpr int kWidestCell = 32;
    const int rightEdge = canvas.Width() - left;
    return layOutLine(text, offset, letters, [&](int x, bool small, char c) {
        if (x >= rightEdge) return;  // wholly beyond the picture
        if (left + x + kWidestCell < 0) return;
        canvas.Font.Height = small ? kSmallFontHeight : kLargeFontHeight;
        const char glyph[1] = {c};
        canvas.TextOut(left + x, small ? rows.subscript : rows.main, std::string_view(glyph, 1));
    });
}

int FormulaLineEnd(std::string_view text, int offset, LetterCase letters) {
    return layOutLine(text, offset, letters, [](int, bool, char) {});
}

void DrawPlainFormula(TCanvas& canvas, std::string_view text, int offset) {
    ClearFormulaPicture(canvas);
    DrawFormulaLine(canvas, text, offset, kPlainRows, LetterCase::UpperXAsLower);
}

void DrawQuotientFormula(TCanvas& canvas, std::string_view numerator, std::string_view denominator,
                         int offset, bool withDenominator) {
    ClearFormulaPicture(canvas);
    canvas.Font.Height = kLargeFontHeight;
    const int a = DrawFormulaLine(canvas, numerator, offset, kNumeratorRows, LetterCase::AsWritten);
    if (!withDenominator) return;
    canvas.Font.Height = kLargeFontHeight;
    const int b =
        DrawFormulaLine(canvas, denominator, offset, kDenominatorRows, LetterCase::AsWritten);
    canvas.MoveTo(kBarStartX, kBarRow);
    canvas.LineTo(std::max(a, b) + 10, kBarRow);
}

}  // namespace telm
