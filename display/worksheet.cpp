#include "display/worksheet.h"

#include <algorithm>
#include <string>

#include "display/offset_canvas.h"

namespace telm {

namespace {

const DerivationLayout& layoutOf(const Worksheet& sheet, int which) {
    return which == 0 ? sheet.heading() : sheet.derivation();
}

// Places the steps of one layout on the pages from (pages, y) on.
class Pager {
  public:
    explicit Pager(std::vector<WorksheetPage>& pages) : pages_(pages) { pages_.emplace_back(); }

    int y() const { return y_; }
    void skip(int rows) { y_ += rows; }
    WorksheetPage& current() { return pages_.back(); }

    void place(const DerivationLayout& layout, int which) {
        for (std::size_t i = 0; i < layout.stepCount(); ++i) {
            const DerivationStepLayout& step = layout.step(i);
            int from = step.top;
            while (true) {
                const int room = kWorksheetTextHeight - y_;
                if (step.bottom - from <= room) {
                    add(which, from, step.bottom);
                    break;
                }
                // A step that fits a page of its own starts on the next one;
                // a longer one starts here and goes on over the pages.
                if (y_ > 0 && from == step.top && step.bottom - step.top <= kWorksheetTextHeight) {
                    newPage();
                    continue;
                }
                // The lowest break below one of its lines that fits; where
                // none does, the rest of this page stays empty, and on an
                // empty page (a line taller than a page) the cut is the page.
                int to = from;
                for (int row : layout.breakRows(i)) {
                    if (row > from && row - from <= room) to = row;
                }
                if (to == from && y_ > 0) {
                    newPage();
                    continue;
                }
                if (to == from) to = from + room;
                add(which, from, to);
                newPage();
                from = to;
            }
        }
    }

  private:
    void add(int which, int from, int to) {
        pages_.back().bands.push_back({which, from, to, y_});
        y_ += to - from;
    }
    void newPage() {
        pages_.emplace_back();
        y_ = 0;
    }

    std::vector<WorksheetPage>& pages_;
    int y_ = 0;
};

}  // namespace

Worksheet::Worksheet(const WorksheetText& text, TCanvas& measure)
    : heading_({text.statement, text.result}, FormulaStyle::Textbook),
      derivation_(text.steps, FormulaStyle::Textbook) {
    heading_.breakTo(kWorksheetTextWidth, measure);
    derivation_.breakTo(kWorksheetTextWidth, measure);
    paginate();
}

void Worksheet::paginate() {
    pages_.clear();
    Pager pager(pages_);
    pager.place(heading_, 0);
    pager.current().rule = true;
    pager.current().ruleY = pager.y() + kWorksheetRuleRoom / 2 - kDerivationStepGap / 2;
    pager.skip(kWorksheetRuleRoom);
    pager.place(derivation_, 1);
}

void Worksheet::drawPage(TCanvas& canvas, std::size_t i) const {
    const WorksheetPage& page = pages_[i];
    for (const WorksheetBand& band : page.bands) {
        OffsetCanvas at(canvas, kWorksheetMargin, kWorksheetMargin + band.y);
        layoutOf(*this, band.layout).drawBand(at, 0, band.top, band.bottom);
    }
    if (page.rule) {
        canvas.MoveTo(kWorksheetMargin, kWorksheetMargin + page.ruleY);
        canvas.LineTo(kWorksheetMargin + kWorksheetTextWidth, kWorksheetMargin + page.ruleY);
    }
    // "page / pages", in the middle of the bottom margin.
    const std::string number = std::to_string(i + 1) + " / " + std::to_string(pages_.size());
    const TFont saved = canvas.Font;
    canvas.Font.Height = kNoteFontHeight;
    canvas.Font.Color = kNoteColor;
    const int width = canvas.TextWidth(number);
    canvas.TextOut((kWorksheetPageWidth - width) / 2, kWorksheetNumberRow, number);
    canvas.Font = saved;
}

}  // namespace telm
