/*
 * Splits a derivation into printed pages and draws one page at a time. The constructor breaks and
 * measures the texts, sums the block heights and then has paginate record bands: which part, which
 * of its rows, and the page row they start at. Drawing follows those bands, so the vertical steps
 * taken in drawFront and drawDomain must add up to the heights summed in the constructor. Rows
 * kept in the pages leave out the top margin, which is added when drawing.
 */
#include "display/worksheet.h"

#include <algorithm>
#include <string>

#include "display/offset_canvas.h"

namespace telm {

namespace {

// Only 0 picks the answer's layout; any other value falls to the derivation, so the front, the
// domain and the label must be handled before this is called.
const DerivationLayout& layoutOf(const Worksheet& sheet, int which) {
    return which == 0 ? sheet.heading() : sheet.derivation();
}

// Places the steps of one layout on the pages from (pages, y) on.
class Pager {
  public:
    // Starts with one empty page so that current() and add() have a last page to work on. The
    // vector is held by reference and must outlive the pager.
    explicit Pager(std::vector<WorksheetPage>& pages) : pages_(pages) { pages_.emplace_back(); }

    int y() const { return y_; }
    void skip(int rows) { y_ += rows; }
    WorksheetPage& current() { return pages_.back(); }

    // A block that is not broken: on this page where it fits, else on the next.
    void placeBlock(int which, int height) {
        // The y_ > 0 test keeps a block taller than a page from leaving an empty page before it.
        if (y_ > 0 && height > kWorksheetTextHeight - y_) newPage();
        add(which, 0, height);
    }

    // Records one band for each page a step touches. With 979 rows to a page and y_ at 900, a step
    // of 200 rows moves whole to the next page, while one of 1500 puts here what ends at a break
    // within the 79 rows left.
    void place(const DerivationLayout& layout, int which) {
        for (std::size_t i = 0; i < layout.stepCount(); ++i) {
            const DerivationStepLayout& step = layout.step(i);
            int from = step.top;
            while (true) {
                // Negative when skip() has run past the page's end; nothing fits then, and as y_
                // is above 0 a new page follows.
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
                // Each match overwrites the one before, so this relies on the rows coming in
                // ascending order.
                for (int row : layout.breakRows(i)) {
                    if (row > from && row - from <= room) to = row;
                }
                if (to == from && y_ > 0) {
                    newPage();
                    continue;
                }
                // Here y_ is 0 and room is the full page, so from moves on; without this the loop
                // would not end.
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

// The answer: the statement and "=" the result, or the statement alone where
// it is its own result.
std::vector<DerivationStepText> answerSteps(const WorksheetText& text) {
    if (text.result.numerator.empty() && !text.result.fraction) return {text.statement};
    return {text.statement, text.result};
}

// The front's title, the answer's frame and the room around them.
constexpr int kTitleHeight = 26;
constexpr int kTitleRoom = 36;
constexpr int kFrontGap = 8;
constexpr int kDomainGap = 6;
constexpr int kAnswerLabelHeight = 24;
constexpr int kFrameInset = 8;
constexpr TColor kTextColor = 0x00000000;

// Both layouts are broken before paginate(), which reads their step heights and break rows. The
// answer gets 634 of the 650 pixels, 8 less on either side for its frame.
Worksheet::Worksheet(const WorksheetText& text, TCanvas& measure)
    : text_(text),
      heading_(answerSteps(text), FormulaStyle::Textbook),
      derivation_(text.steps, FormulaStyle::Textbook) {
    heading_.breakTo(kWorksheetTextWidth - 2 * kFrameInset, measure);
    derivation_.breakTo(kWorksheetTextWidth, measure);
    task_ = LayOutTypesetText(text.task, kWorksheetTextWidth, measure, FormulaStyle::Textbook);
    signature_ =
        LayOutTypesetText(text.signature, kWorksheetTextWidth, measure, FormulaStyle::Textbook);
    // Mirrors the steps in drawFront: 36 for the title, the task, 8, the signature, then 8 below.
    // Change both together.
    frontHeight_ = kTitleRoom + task_.height + kFrontGap + signature_.height + kFrontGap;
    for (const TypesetText& line : text.domain) {
        domain_.push_back(
            LayOutTypesetText(line, kWorksheetTextWidth, measure, FormulaStyle::Textbook));
        domainHeight_ += domain_.back().height + kDomainGap;
    }
    paginate();
}

void Worksheet::paginate() {
    pages_.clear();
    Pager pager(pages_);
    // Without a title the whole front is left out, task and signature included.
    if (!text_.title.empty()) pager.placeBlock(kWorksheetFront, frontHeight_);
    // The rule belongs to the page the front stands on, so it is set before the steps can open
    // further pages.
    pager.current().rule = true;
    pager.current().ruleY = pager.y() + kWorksheetRuleRoom / 2 - kDerivationStepGap / 2;
    pager.skip(kWorksheetRuleRoom);
    pager.place(derivation_, kWorksheetSteps);
    if (domainHeight_ > 0) pager.placeBlock(kWorksheetDomain, domainHeight_);
    if (!text_.answerLabel.empty()) {
        pager.skip(kDomainGap);
        pager.placeBlock(kWorksheetAnswerLabel, kAnswerLabelHeight);
    }
    // heading_ holds the answer, so it goes last; it is paged like the steps and may run on.
    pager.place(heading_, kWorksheetAnswer);
}

void Worksheet::drawFront(TCanvas& canvas, int y) const {
    const TFont saved = canvas.Font;
    canvas.Font.Name = std::string(kTextbookFace);
    canvas.Font.Height = kTitleHeight;
    canvas.Font.Color = kTextColor;
    const int width = canvas.TextWidth(text_.title);
    // A title 250 wide starts at 72 + (650 - 250) / 2 = 272.
    canvas.TextOut(kWorksheetMargin + (kWorksheetTextWidth - width) / 2, y, text_.title);
    canvas.Font = saved;
    int top = y + kTitleRoom;
    DrawTypesetText(canvas, text_.task, task_, kWorksheetMargin, top, kTextColor);
    top += task_.height + kFrontGap;
    DrawTypesetText(canvas, text_.signature, signature_, kWorksheetMargin, top, kTextColor);
}

void Worksheet::drawDomain(TCanvas& canvas, int y) const {
    for (std::size_t k = 0; k < domain_.size(); ++k) {
        DrawTypesetText(canvas, text_.domain[k], domain_[k], kWorksheetMargin, y, kTextColor);
        y += domain_[k].height + kDomainGap;
    }
}

// The answer's frame: around its label and its lines on each page they
// stand on.
void Worksheet::drawFrames(TCanvas& canvas, const WorksheetPage& page) const {
    int top = -1;
    int bottom = -1;
    for (const WorksheetBand& band : page.bands) {
        if (band.layout != kWorksheetAnswer && band.layout != kWorksheetAnswerLabel) continue;
        if (top < 0) top = band.y;
        // Bands are stored from the top down, so the last match gives the lower edge. A label of
        // 24 rows at 500 and 60 answer rows at 524 give 500 and 584, framed from canvas row 568 to
        // 656.
        bottom = band.y + band.bottom - band.top;
    }
    if (top < 0) return;
    const int left = kWorksheetMargin;
    const int right = kWorksheetMargin + kWorksheetTextWidth;
    const int y0 = kWorksheetMargin + top - 4;
    const int y1 = kWorksheetMargin + bottom;
    const TBrush brush = canvas.Brush;
    // The borders are filled strips one pixel thick, so the brush borrows the pen's colour and is
    // put back afterwards.
    canvas.Brush.Color = canvas.Pen.Color;
    canvas.FillRect(left, y0, right, y0 + 1);
    canvas.FillRect(left, y1, right, y1 + 1);
    canvas.FillRect(left, y0, left + 1, y1 + 1);
    canvas.FillRect(right - 1, y0, right, y1 + 1);
    canvas.Brush = brush;
}

void Worksheet::drawPage(TCanvas& canvas, std::size_t i) const {
    const WorksheetPage& page = pages_[i];
    for (const WorksheetBand& band : page.bands) {
        const int y = kWorksheetMargin + band.y;
        // In the cases below, continue goes on to the next band, while the default's break only
        // leaves the switch and reaches drawBand.
        switch (band.layout) {
            case kWorksheetFront:
                drawFront(canvas, y);
                continue;
            case kWorksheetDomain:
                drawDomain(canvas, y);
                continue;
            case kWorksheetAnswerLabel: {
                const TFont saved = canvas.Font;
                canvas.Font.Name = std::string(kTextbookFace);
                canvas.Font.Height = kNoteFontHeight + 3;
                canvas.Font.Color = kTextColor;
                canvas.TextOut(kWorksheetMargin + kFrameInset, y + 4, text_.answerLabel);
                canvas.Font = saved;
                continue;
            }
            default:
                break;
        }
        const int x = kWorksheetMargin + (band.layout == kWorksheetAnswer ? kFrameInset : 0);
        OffsetCanvas at(canvas, x, y);
        layoutOf(*this, band.layout).drawBand(at, 0, band.top, band.bottom);
    }
    drawFrames(canvas, page);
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
