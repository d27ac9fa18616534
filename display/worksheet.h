#pragma once
// A derivation as printed pages (A4), in the textbook style: the title, the
// task and a line for the pupil's name and the date, a rule, then the
// derivation's steps with their notes, each broken to the page's width by
// the one line rule, the domain gathered once and the answer in a frame. Pages break
// between steps; a step taller than a page starts where it stands and goes
// on over the next pages, broken below one of its lines. Every page carries its
// number. Positions are logical pixels, 96 to the inch, so that the same
// layout prints on any device the canvas scales to.

#include <cstddef>
#include <vector>

#include "display/derivation_layout.h"
#include "toolkit/canvas.h"

namespace telm {

// A4 at 96 to the inch, and the margins around what is printed.
inline constexpr int kWorksheetPageWidth = 794;
inline constexpr int kWorksheetPageHeight = 1123;
inline constexpr int kWorksheetMargin = 72;
inline constexpr int kWorksheetTextWidth = kWorksheetPageWidth - 2 * kWorksheetMargin;
inline constexpr int kWorksheetTextHeight = kWorksheetPageHeight - 2 * kWorksheetMargin;
// The page number's row, in the bottom margin, and the rule's room.
inline constexpr int kWorksheetNumberRow = kWorksheetPageHeight - kWorksheetMargin / 2 - 8;
inline constexpr int kWorksheetRuleRoom = 16;

// What a band of a page shows.
enum WorksheetPart : int {
    kWorksheetAnswer = 0,      // the answer's layout, in its frame
    kWorksheetSteps = 1,       // the derivation's layout
    kWorksheetFront = 2,       // the title, the task and the name and date line
    kWorksheetDomain = 3,      // the domain, gathered once
    kWorksheetAnswerLabel = 4  // "Ответ:", at the top of the frame
};

// Rows top..bottom of one of the parts, printed with row top at the page's
// row y (from the margin).
struct WorksheetBand {
    int layout = 0;
    int top = 0;
    int bottom = 0;
    int y = 0;
};

struct WorksheetPage {
    std::vector<WorksheetBand> bands;
    bool rule = false;  // the rule under the heading, at ruleY
    int ruleY = 0;
};

class Worksheet {
  public:
    // Lays the text out and breaks it into pages: the front (title, task,
    // name and date), a rule, the steps, the domain and the framed answer;
    // measure measures the words and the formulas.
    Worksheet(const WorksheetText& text, TCanvas& measure);

    std::size_t pageCount() const { return pages_.size(); }
    const WorksheetPage& page(std::size_t i) const { return pages_[i]; }
    const DerivationLayout& heading() const { return heading_; }
    const DerivationLayout& derivation() const { return derivation_; }

    // Draws page i (from 0) on a white canvas of the page's size.
    void drawPage(TCanvas& canvas, std::size_t i) const;

  private:
    void paginate();
    void drawFront(TCanvas& canvas, int y) const;
    void drawDomain(TCanvas& canvas, int y) const;
    void drawFrames(TCanvas& canvas, const WorksheetPage& page) const;

    WorksheetText text_;
    DerivationLayout heading_;
    DerivationLayout derivation_;
    TypesetBlock task_;
    TypesetBlock signature_;
    std::vector<TypesetBlock> domain_;
    int frontHeight_ = 0;
    int domainHeight_ = 0;
    std::vector<WorksheetPage> pages_;
};

}  // namespace telm
