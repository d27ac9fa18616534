#pragma once
// The rows of a derivation in an amsmath align* environment, each at most
// about as wide as the text column of an A4 page at 11 pt: a long sum is
// broken at its signs (a term too long for a row between its factors) into
// rows aligned after the "=", a fraction too long for a row is set as rows
// of its numerator, a bar and rows of its denominator, and a reason stands
// on rows of its own under its step. Internal to the formats layer.

#include <string>
#include <vector>

#include "formats/derivation_formats.h"

namespace telm {

class LatexRows {
  public:
    // The function of the relation, which opens the first step's row.
    void statement(const StepExpression& expression);
    void step(const StepExpression& expression);
    void reason(const std::vector<ReasonPiece>& pieces);

    // The environment, ended by a line break.
    std::string take();

  private:
    void row(std::string text);
    std::string opening();
    void plainRows(const std::string& text);
    void fractionRows(const StepExpression& expression);

    std::vector<std::string> rows_;
    std::string statement_;
    bool statementPending_ = false;
    double budget_ = 0;
};

}  // namespace telm
