// The worksheet telm-expand writes with --pdf, read back by poppler's tools:
// A4 pages, each with its number, every word on the page within its
// margins, the fonts embedded, the text there to select and search, with the
// result as the last step and again as the answer; and no file at all when
// the command or the write fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/pdf_tools.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// A4 in points, and the worksheet's margin (72 of its 96 pixels an inch).
constexpr const char* kA4 = "595 x 842 pts (A4)";
constexpr double kMargin = 54;

class PdfFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!telm::pdf::toolsPresent())
            GTEST_SKIP() << "poppler's pdfinfo, pdftotext, pdffonts missing";
        std::string pattern = (fs::temp_directory_path() / "telm-pdf-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

std::vector<std::string> withPdf(std::vector<std::string> args, const fs::path& file) {
    args.insert(args.begin(), {"--pdf", file.string()});
    return args;
}

// The window's result as the worksheet draws it: the lines one after the
// other, each "X" as "x".
// For a count text of "1" the window shows a quotient's numerator alone.
// The result as the worksheet sets it, from the Unicode form of the same
// formula: its subscript digits read as digits.
std::string resultAsDrawn(const std::string& unicode, bool numeratorOnly) {
    std::string text = numeratorOnly ? unicode.substr(0, unicode.find('\n')) : unicode;
    for (std::size_t at = text.find("\xE2\x82"); at != std::string::npos;
         at = text.find("\xE2\x82", at)) {
        text.replace(at, 3, 1,
                     static_cast<char>('0' + (static_cast<unsigned char>(text[at + 2]) - 0x80)));
    }
    return telm::pdf::withoutBlanks(text);
}

// The worksheet's text read back in reading order (pdftotext -raw): the
// title, the task, each line of the derivation with its "=" first and its
// subscripts on it, tg as one word, the domain and the answer; and a file no
// larger than pdflatex's for the same derivation.
TEST_F(PdfFile, TheWorksheetReadsInOrderAndIsNoLargerThanPdflatexs) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> lines;  // in this order, each a whole line
    } cases[] = {
        {{"sin", "X1+X2+X3"},
         {"Вывод формулы", "Разложите sin(x1 + x2 + x3) по формулам сложения.", "sin(x1 + x2 + x3)",
          "= sin((x1 + x2) + x3)", "сочетательный закон: группировка слева направо",
          "= sin(x1 + x2) cos x3 + cos(x1 + x2) sin x3",
          "= sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 + cos x1 cos x2 sin x3",
          "\xE2\x88\x92sin x1 sin x2 sin x3", "Ответ:", "sin(x1 + x2 + x3)"}},
        {{"tg", "X1+X2"},
         {"Вывод формулы", "Выразите tg(x1 + x2) через тангенсы аргументов.", "tg(x1 + x2)", "=",
          "sin(x1 + x2)", "cos(x1 + x2)", "определение тангенса", "при cos(x1 + x2) \xE2\x89\xA0 0",
          "=", "tg x1 + tg x2", "1 \xE2\x88\x92 tg x1 tg x2",
          "Тождество верно при cos x1 \xE2\x89\xA0 0, cos x2 \xE2\x89\xA0 0, cos(x1 + x2) "
          "\xE2\x89\xA0 0.",
          "Ответ:", "tg(x1 + x2)", "=", "tg x1 + tg x2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const fs::path file = dir_ / "worksheet.pdf";
        ASSERT_EQ(runProgram(TELM_EXPAND_PATH, withPdf(c.args, file)).status, 0);
        const std::string text = telm::pdf::rawText(file);
        EXPECT_EQ(text.find("t g"), std::string::npos) << text;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        auto next = lines.begin();
        for (const std::string& line : c.lines) {
            next = std::find(next, lines.end(), line);
            ASSERT_NE(next, lines.end()) << "no line \"" << line << "\" in order in\n" << text;
            ++next;
        }

        if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) continue;
        std::vector<std::string> latexArgs = {"--format", "latex", "--document", "--steps"};
        latexArgs.insert(latexArgs.end(), c.args.begin(), c.args.end());
        const ProgramOutcome latex = runProgram(TELM_EXPAND_PATH, latexArgs);
        ASSERT_EQ(latex.status, 0);
        const fs::path tex = dir_ / "latex.tex";
        {
            std::FILE* out = std::fopen(tex.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(latex.out.data(), 1, latex.out.size(), out);
            std::fclose(out);
        }
        const std::string command =
            "cd '" + dir_.string() +
            "' && pdflatex -interaction=nonstopmode latex.tex >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_LE(fs::file_size(file), fs::file_size(dir_ / "latex.pdf"))
            << "telm's worksheet against pdflatex's document";
    }
}

TEST_F(PdfFile, WritesNumberedA4PagesWithTheDerivationToItsResult) {
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        bool onePage;
        bool numeratorOnly = false;
    } cases[] = {
        {"sin of two", {"sin", "X1+X2"}, true},
        // Three arguments of tg and ctg divide term by term, which takes a
        // second page.
        {"tg of three", {"tg", "X1+X2+X3"}, false},
        {"ctg of three", {"ctg", "X1-X2+X3"}, false},
        {"tg of one", {"--count", "1", "tg", "X1"}, true, true},
        {"cos of nine", {"cos", "X1+X2-X3+X4-X5+X6+X7-X8+X9"}, false},
        {"tg of nine", {"tg", "X1+X2+X3+X4+X5+X6+X7+X8+X9"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "sheet.pdf";
        const ProgramOutcome plain = runProgram(TELM_EXPAND_PATH, c.args);
        const ProgramOutcome outcome = runProgram(TELM_EXPAND_PATH, withPdf(c.args, file));
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, plain.out) << "the formula is printed as without --pdf";
        EXPECT_EQ(outcome.err, "");

        EXPECT_EQ(telm::pdf::info(file, "Page size"), kA4);
        const int pages = telm::pdf::pages(file);
        ASSERT_GE(pages, 1);
        EXPECT_EQ(pages == 1, c.onePage) << pages << " pages";

        // Each page ends with its number; the rest, read in order, holds the
        // result twice, in the heading and as the last step, which ends on
        // the last page; the "=" signs are left out of what is compared.
        std::string body;
        std::string lastPage;
        for (int page = 1; page <= pages; ++page) {
            std::string text = telm::pdf::rawText(file, page, page);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\f')) text.pop_back();
            const std::string number = std::to_string(page) + " / " + std::to_string(pages);
            ASSERT_GE(text.size(), number.size());
            EXPECT_EQ(text.substr(text.size() - number.size()), number) << "page " << page;
            lastPage = text.substr(0, text.size() - number.size());
            body += lastPage;
        }
        const auto formulas = [](const std::string& text) {
            std::string out;
            for (char c : telm::pdf::withoutBlanks(text)) {
                if (c != '=') out += c;
            }
            return out;
        };
        body = formulas(body);
        std::vector<std::string> unicodeArgs = {"--format", "unicode"};
        unicodeArgs.insert(unicodeArgs.end(), c.args.begin(), c.args.end());
        const std::string result =
            resultAsDrawn(runProgram(TELM_EXPAND_PATH, unicodeArgs).out, c.numeratorOnly);
        const std::size_t first = body.find(result);
        ASSERT_NE(first, std::string::npos);
        EXPECT_NE(body.find(result, first + 1), std::string::npos)
            << "the result as the last step and in the answer";
        const std::string tail =
            result.substr(result.size() - std::min<std::size_t>(40, result.size()));
        EXPECT_NE(formulas(lastPage).find(tail), std::string::npos);

        for (const telm::pdf::Box& box : telm::pdf::wordBoxes(file)) {
            SCOPED_TRACE("page " + std::to_string(box.page) + " word at " +
                         std::to_string(box.xMin) + "," + std::to_string(box.yMin));
            EXPECT_GE(box.xMin, kMargin - 1);
            EXPECT_LE(box.xMax, box.pageWidth - kMargin + 1);
            EXPECT_GE(box.yMin, kMargin / 2 - 1);
            EXPECT_LE(box.yMax, box.pageHeight - kMargin / 4);
        }

        const std::vector<telm::pdf::Font> fonts = telm::pdf::fonts(file);
        ASSERT_FALSE(fonts.empty());
        for (const telm::pdf::Font& font : fonts) EXPECT_TRUE(font.embedded) << font.name;
    }
}

TEST_F(PdfFile, NoFileWhereTheCommandOrTheWriteFails) {
    const struct Case {
        const char* name;
        fs::path file;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"a rejected relation", dir_ / "sheet.pdf", {"sin", "X1+X3"}, 1},
        {"a folder that is not there", dir_ / "missing" / "sheet.pdf", {"sin", "X1+X2"}, 1},
        {"a folder in its place", dir_, {"sin", "X1+X2"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutcome outcome = runProgram(TELM_EXPAND_PATH, withPdf(c.args, c.file));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, "") << "nothing on standard output on failure";
        EXPECT_NE(outcome.err, "");
        if (c.file != dir_) {
            EXPECT_FALSE(fs::exists(c.file));
        }
        EXPECT_TRUE(fs::is_directory(dir_));
        std::size_t left = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) left += entry.exists() ? 1 : 0;
        EXPECT_EQ(left, 0u) << "no temporary file left";
    }
}

TEST_F(PdfFile, OnlyWithACommandThatHasADerivation) {
    const ProgramOutcome twice =
        runProgram(TELM_EXPAND_PATH, {"--pdf", "a.pdf", "--pdf", "b.pdf", "sin", "X1+X2"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_FALSE(fs::exists("a.pdf"));
    const ProgramOutcome empty = runProgram(TELM_EXPAND_PATH, {"--pdf=", "sin", "X1+X2"});
    EXPECT_EQ(empty.status, 2);
}

}  // namespace
