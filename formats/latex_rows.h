#pragma once
// The rows of a derivation in an amsmath align* environment, each at most
// about as wide as the text column of an A4 page at 11 pt: a long sum is
// broken at its signs (a term too long for a row between its factors) into
// rows aligned after the "=", a fraction too long for a row is written
// "\frac{P}{Q}, где" with P and Q after it on rows of their own, and a
// reason stands in smaller type under its step: in a document as
// \intertext, which TeX breaks into lines itself; in a fragment for KaTeX
// and MathJax, which know no \intertext, as rows of \text. Internal to the
// formats layer.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/derivation_formats.h"

namespace telm {

// Where the rows go: a fragment for KaTeX, MathJax or a document of one's
// own (functions as \operatorname{tg}), or telm's own document (as \tg,
// which the document declares).
enum class LatexTarget { Fragment, Document };

class LatexRows {
  public:
    explicit LatexRows(LatexTarget target = LatexTarget::Fragment) : target_(target) {}

    // The function of the relation, which opens the first step's row.
    void statement(const StepExpression& expression);
    void step(const StepExpression& expression);
    void reason(const std::vector<ReasonPiece>& pieces);
    // A paragraph of text between the rows, at the text's size (a document's
    // \intertext): the domain, the answer's label.
    void paragraph(const std::vector<ReasonPiece>& pieces);

    // The environment, ended by a line break; or, where rowsPerEnvironment
    // is not 0, as many environments as keep each to about that many rows,
    // parted between steps, each later one opened as wide on the left as the
    // first, so that their "=" stand one under another in a flush-left
    // document (TeX holds a whole environment in its memory at once).
    std::string take(std::size_t rowsPerEnvironment = 0);

  private:
    void row(std::string text, bool between = false);
    std::string opening();
    void plainRows(const std::string& text);
    void fractionRows(const StepExpression& expression);

    LatexTarget target_;
    std::vector<std::string> rows_;
    std::vector<bool> between_;            // a row of \intertext, which ends no row itself
    std::vector<std::size_t> stepStarts_;  // the first row of each step
    std::string statement_;
    bool statementPending_ = false;
    bool statementBeside_ = false;  // the statement stands left of the "="
    double budget_ = 0;
};

}  // namespace telm
