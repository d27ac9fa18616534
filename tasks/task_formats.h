#pragma once
// Tasks and tests written out: as lines for a terminal (the statement in
// Unicode, the answer as the window's text or in Unicode), as JSON for
// scripts (the field names are a contract, listed in the manual) and as a
// LaTeX document of A4 pages, a variant a page with lines for the pupil's
// name, class and date, then the answer key with the seed that makes the
// same test again.

#include <string>

#include "tasks/generator.h"
#include "tasks/task.h"
#include "values/working_formats.h"

namespace telm::tasks {

// "Разложите sin(x₁ + x₂)." and, with the answer, "Ответ: …" under it; the
// answer in the window's text (ValueNotation::Text) or in Unicode. Each line
// ends with a line break.
std::string taskLines(const Task& task, ValueNotation notation, bool withAnswer);

// The statement in LaTeX: "Разложите $\sin(x_{1}+x_{2})$."
std::string statementLatex(const Task& task);
// The answer as an align* environment, broken into rows as a derivation's
// result is.
std::string answerLatex(const Task& task);

// {"number": 1, "kind": "expand", "level": 2, "function": "tg", "relation":
// "X1+X2", "count": 2, "angles": [], "statement": "…", "answer": "…"}, with
// "variant" inside a test and "answer" only when asked for.
std::string taskJson(const Task& task, bool withAnswer);

// {"seed": N, "level": L, "variants": [{"variant": 1, "tasks": [...]}, ...]}
// with every task's answer.
std::string testJson(const TestPaper& paper);

// Every variant's tasks, then the answers (and, with solutions, each
// task's derivation or working), for a terminal.
std::string testLines(const TestPaper& paper, ValueNotation notation, bool solutions);

// The test as LaTeX: the pages of the variants and the key, to go inside a
// document whose preamble declares what testLatexDocument's does; and the
// whole document for pdflatex (--format latex --document).
std::string testLatexBody(const TestPaper& paper, bool solutions);
std::string testLatexDocument(const TestPaper& paper, bool solutions);

// The command that makes the same test again, printed on the key.
std::string testCommand(const TestPaper& paper);

}  // namespace telm::tasks
