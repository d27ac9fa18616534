// The worksheet's pages without Qt, for long derivations and for a page
// filled exactly: every band within the page's text, the steps of each
// layout in order and whole, a step no taller than a page never split and
// moved to the next page only when it does not fit the room left; a longer
// step cut below one of its lines; the rule under the heading and the page
// numbers where they belong.

#include "display/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/derivation_layout.h"
#include "display/formula.h"
#include "recording_canvas.h"

namespace {

using telm::DerivationStepText;
using telm::Worksheet;
using telm::WorksheetText;

RecordingCanvas gMeasure;

// A sum of n products of three factors, as the engine writes sin of many
// arguments.
std::string sum(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += i % 2 ? "+" : "-";
        text += "sin(X" + std::to_string(i % 9 + 1) + ")cos(X" + std::to_string((i + 3) % 9 + 1) +
                ")sin(X" + std::to_string((i + 5) % 9 + 1) + ")";
    }
    return text;
}

const std::vector<telm::TypesetText> kReason = {{telm::wordsPiece("раскрытие скобок")}};

WorksheetText sheet(const std::vector<int>& termsPerStep) {
    WorksheetText text;
    text.statement = {"sin(X1+X2+X3)", "", false};
    text.result = {sum(termsPerStep.empty() ? 1 : termsPerStep.back()), "", false};
    text.steps.push_back({"sin(X1+X2+X3)", "", false});
    for (int terms : termsPerStep) text.steps.push_back({sum(terms), "", false, kReason});
    return text;
}

int used(const telm::WorksheetPage& page) {
    int y = 0;
    for (const telm::WorksheetBand& band : page.bands) {
        y = std::max(y, band.y + band.bottom - band.top);
    }
    return y;
}

// Checks every rule of the page breaks; returns how many steps filled the
// room left on their page exactly.
int checkPages(const Worksheet& sheet) {
    int exactFits = 0;
    std::vector<telm::WorksheetBand> of[2];
    std::vector<std::size_t> pageOf[2];
    int rules = 0;
    for (std::size_t p = 0; p < sheet.pageCount(); ++p) {
        const telm::WorksheetPage& page = sheet.page(p);
        EXPECT_FALSE(page.bands.empty()) << "page " << p;
        if (page.rule) {
            ++rules;
            // The rule sits in the middle of its room, after the front (the
            // title, the task and the name line) where there is one.
            int headingEnd = 0;
            for (const auto& band : page.bands) {
                if (band.layout == telm::kWorksheetFront)
                    headingEnd = band.y + band.bottom - band.top;
            }
            EXPECT_EQ(page.ruleY,
                      headingEnd + telm::kWorksheetRuleRoom / 2 - telm::kDerivationStepGap / 2);
        }
        int y = 0;
        for (std::size_t b = 0; b < page.bands.size(); ++b) {
            const telm::WorksheetBand& band = page.bands[b];
            EXPECT_GE(band.y, 0);
            EXPECT_LT(band.top, band.bottom);
            EXPECT_LE(band.y + band.bottom - band.top, telm::kWorksheetTextHeight) << "page " << p;
            // Bands follow one another; the rule's room before the first
            // step, after the front where there is one.
            const bool afterHeading = page.rule && band.layout == telm::kWorksheetSteps &&
                                      (b == 0 || page.bands[b - 1].layout == telm::kWorksheetFront);
            EXPECT_EQ(band.y, y + (afterHeading ? telm::kWorksheetRuleRoom : 0)) << "page " << p;
            y = band.y + band.bottom - band.top;
            of[band.layout].push_back(band);
            pageOf[band.layout].push_back(p);
        }
    }
    EXPECT_EQ(rules, 1);
    for (int which = 0; which < 2; ++which) {
        const telm::DerivationLayout& layout = which == 0 ? sheet.heading() : sheet.derivation();
        const auto& bands = of[which];
        EXPECT_FALSE(bands.empty());
        if (bands.empty()) continue;
        EXPECT_EQ(bands.front().top, layout.step(0).top);
        EXPECT_EQ(bands.back().bottom, layout.step(layout.stepCount() - 1).bottom);
        for (std::size_t k = 1; k < bands.size(); ++k) EXPECT_EQ(bands[k].top, bands[k - 1].bottom);
        for (std::size_t i = 0; i < layout.stepCount(); ++i) {
            const auto& step = layout.step(i);
            const int height = step.bottom - step.top;
            const auto first = std::find_if(bands.begin(), bands.end(),
                                            [&](const auto& band) { return band.top == step.top; });
            EXPECT_NE(first, bands.end()) << "step " << i << " does not start a band";
            if (first == bands.end()) continue;
            const std::size_t k = static_cast<std::size_t>(first - bands.begin());
            if (height <= telm::kWorksheetTextHeight) {
                EXPECT_EQ(first->bottom, step.bottom) << "step " << i << " split";
            } else if (first->bottom != step.bottom) {
                // A longer step is cut below one of its lines.
                const std::vector<int> rows = layout.breakRows(i);
                EXPECT_NE(std::find(rows.begin(), rows.end(), first->bottom), rows.end())
                    << "step " << i << " cut at row " << first->bottom;
            }
            // A step at the top of a page (but the first) did not fit the
            // room left on the page before.
            const std::size_t p = pageOf[which][k];
            if (first->y == 0 && p > 0 && height <= telm::kWorksheetTextHeight) {
                EXPECT_GT(used(sheet.page(p - 1)) + height, telm::kWorksheetTextHeight)
                    << "step " << i << " moved to page " << p << " though it fitted";
            }
            if (first->y > 0 && first->y + height == telm::kWorksheetTextHeight) ++exactFits;
        }
        // A band that ends inside its step ends at the lowest break that
        // fits: the next break below it would not have fitted.
        for (const telm::WorksheetBand& band : bands) {
            for (std::size_t i = 0; i < layout.stepCount(); ++i) {
                const auto& step = layout.step(i);
                if (band.top < step.top || band.top >= step.bottom || band.bottom == step.bottom) {
                    continue;
                }
                const int room = telm::kWorksheetTextHeight - band.y;
                for (int row : layout.breakRows(i)) {
                    if (row > band.bottom && row < step.bottom) {
                        EXPECT_GT(row - band.top, room) << "step " << i << " cut at " << band.bottom
                                                        << " though " << row << " fitted";
                        break;
                    }
                }
                if (band.y + band.bottom - band.top == telm::kWorksheetTextHeight) ++exactFits;
            }
        }
    }
    return exactFits;
}

TEST(Worksheet, LongDerivationsBreakBetweenStepsOnlyWhereTheyMust) {
    const std::vector<std::vector<int>> cases = {
        {4, 8, 16, 32, 64, 128, 256},
        {256, 256, 4},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
        // A step far taller than a page, cut below its lines.
        {2048},
    };
    for (const auto& steps : cases) {
        SCOPED_TRACE(steps.size());
        const Worksheet worksheet(sheet(steps), gMeasure);
        EXPECT_GT(worksheet.pageCount(), 1u);
        checkPages(worksheet);
    }
}

// A step that fills the room left on its page to the last row stays on that
// page. The filler steps before it are chosen until one such fit is found.
TEST(Worksheet, AStepThatFitsExactlyStaysOnItsPage) {
    int found = 0;
    for (int first = 1; first <= 200 && !found; ++first) {
        for (int filler = 1; filler <= 8 && !found; ++filler) {
            std::vector<int> steps(30, filler);
            steps.front() = first;
            const Worksheet worksheet(sheet(steps), gMeasure);
            found += checkPages(worksheet);
        }
    }
    EXPECT_GT(found, 0) << "no arrangement filled a page exactly";
}

// A step taller than a page is cut at the lowest break below a line that
// fits, also where that break fills the page to its last row.
TEST(Worksheet, ALongStepIsCutAtTheLowestBreakThatFitsExactly) {
    // The step before the long one takes notes of one line each, whose
    // height differs from a formula line's, so that the long step's breaks
    // fall on every row in turn.
    int found = 0;
    for (int notes = 0; notes <= 12 && !found; ++notes) {
        for (int first = 1; first <= 40 && !found; ++first) {
            WorksheetText text = sheet({first, 600});
            for (int n = 0; n < notes; ++n) text.steps[1].notes.push_back(kReason.front());
            const Worksheet worksheet(text, gMeasure);
            found += checkPages(worksheet);
        }
    }
    EXPECT_GT(found, 0) << "no arrangement cut a step exactly at the page's end";
}

// "page / pages" centred in the bottom margin, in the notes' font, on every
// page; the rule under the heading across the text's width.
TEST(Worksheet, PageNumbersAndTheRuleSitWhereTheyBelong) {
    const Worksheet worksheet(sheet({64, 128, 256}), gMeasure);
    const std::size_t pages = worksheet.pageCount();
    ASSERT_GT(pages, 2u);
    int rules = 0;
    for (std::size_t p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        RecordingCanvas canvas(telm::kWorksheetPageWidth, telm::kWorksheetPageHeight);
        worksheet.drawPage(canvas, p);
        const std::string number = std::to_string(p + 1) + " / " + std::to_string(pages);
        std::string atRow;
        int left = -1;
        for (const DrawnChar& c : canvas.chars) {
            if (c.y != telm::kWorksheetNumberRow) continue;
            if (left < 0) left = c.x;
            atRow += c.c;
        }
        EXPECT_EQ(atRow, number);
        RecordingCanvas measure;
        measure.Font.Height = telm::kNoteFontHeight;
        EXPECT_EQ(left, (telm::kWorksheetPageWidth - measure.TextWidth(number)) / 2);
        const DrawnLine rule{telm::kWorksheetMargin,
                             telm::kWorksheetMargin + worksheet.page(p).ruleY,
                             telm::kWorksheetMargin + telm::kWorksheetTextWidth,
                             telm::kWorksheetMargin + worksheet.page(p).ruleY};
        const bool ruled =
            std::find(canvas.lines.begin(), canvas.lines.end(), rule) != canvas.lines.end();
        EXPECT_EQ(ruled, worksheet.page(p).rule);
        rules += ruled ? 1 : 0;
    }
    EXPECT_EQ(rules, 1);
}

}  // namespace
