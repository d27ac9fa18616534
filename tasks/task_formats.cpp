/*
 * Writes tasks and whole tests as terminal lines, JSON or LaTeX, working out derivations and
 * values from the task each time one is needed. The writers for a single task are the building
 * blocks, and the test writers loop over the paper's variants and call them. JSON does this in one
 * pass; the terminal and LaTeX forms make two, the statements first and then a key with the
 * answers, headed by the command built from the paper's seed, level and sizes. Where a working
 * cannot be had, its text is left empty and no error is raised.
 */
#include "tasks/task_formats.h"

#include <variant>

#include "engine/derivation.h"
#include "engine/pipeline.h"
#include "formats/derivation_formats.h"
#include "formats/notation.h"
#include "tasks/json.h"
#include "values/value_working.h"

namespace telm::tasks {

namespace {

std::string functionLatex(Function function) {
    return std::string(functionNameIn(functionName(function), Notation::Latex));
}

std::string degreesLatex(std::int64_t degrees) {
    return std::to_string(degrees) + "^{\\circ}";
}

// F(x_{1}+x_{2}-x_{3}) for the task's relation.
std::string functionOfRelationLatex(const Task& task) {
    std::string text = functionLatex(task.function) + "(";
    for (int i = 0; i < task.count; ++i) {
        // The sign before argument i is the character at 3i − 1, so the relation must have
        // one-digit indices, no blanks and at least count arguments: for "X1+X2-X3" the signs come
        // from positions 2 and 5.
        if (i > 0) text += task.relation[static_cast<std::size_t>(3 * i - 1)];
        text += "x_{" + std::to_string(i + 1) + "}";
    }
    return text + ")";
}

// Returns a working of whatever kind workValue gives; only another alternative of the result comes
// back empty.
std::optional<ValueWorking> working(const Task& task) {
    std::vector<Angle> angles;
    for (std::int64_t degrees : task.angles) angles.push_back(degreesAngle(degrees));
    ValueResult result =
        workValue(task.function, std::to_string(task.count), task.relation, angles);
    if (ValueWorking* w = std::get_if<ValueWorking>(&result)) return std::move(*w);
    return std::nullopt;
}

std::optional<Derivation> derivation(const Task& task) {
    return deriveCommand(task.function, std::to_string(task.count), task.relation);
}

// The answer as an align* environment (a derivation's result makes its own).
std::string answerEnvironment(const Task& task) {
    if (task.kind == TaskKind::Expand) {
        const std::optional<Derivation> d = derivation(task);
        return d ? resultLatexRows(*d) : std::string();
    }
    const std::optional<ValueWorking> w = working(task);
    if (!w) return {};
    std::string lead = task.combinedAngle ? functionLatex(task.function) + " " +
                                                degreesLatex(combinedDegrees(task))
                                          : functionOfRelationLatex(task);
    // A negative angle goes in brackets after the function, as in the statement: 30° − 45° gives
    // sin(−15°), where the plain lead would read sin −15°.
    if (task.combinedAngle && combinedDegrees(task) < 0) {
        lead = functionLatex(task.function) + "(" + degreesLatex(combinedDegrees(task)) + ")";
    }
    return "\\begin{align*}\n" + lead + " &= " + numberText(w->exact, ValueNotation::Latex) +
           "\n\\end{align*}\n";
}

// The working of a value for a page of the key: each row aligned at its
// "=", each reason under its row in smaller type, where TeX breaks it to the
// column's width (the last, a short word or two, beside its row).
std::string valueSolutionLatex(const ValueWorking& working) {
    const std::vector<WrittenStep> steps = writtenSteps(working, ValueNotation::Latex);
    std::string out = "\\begin{align*}\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const WrittenStep& s = steps[i];
        const std::size_t equals = s.expression.find(" = ");
        // Only the first row has its left side written out. It is split at its first " = ", whose
        // three characters give way to " &= ". Later rows start with the alignment mark and their
        // lead, so they line up at that point. A first row without " = " is written unaligned.
        if (i > 0) {
            out += "&" + s.lead + " " + s.expression;
        } else if (equals != std::string::npos) {
            out += s.expression.substr(0, equals) + " &= " + s.expression.substr(equals + 3);
        } else {
            out += s.expression;
        }
        // The last row takes no "\\", which would open an empty row before the end of the
        // environment, and so its reason has to stand beside it.
        if (i + 1 == steps.size()) {
            if (!s.reason.empty()) out += " \\quad " + s.reason;
            out += "\n";
        } else if (!s.reason.empty()) {
            // \shortintertext must follow a finished row, hence the "\\" before it. It comes from
            // mathtools, which the preamble has to load.
            out += " \\\\\n\\shortintertext{\\small\\(" + s.reason + "\\)}\n";
        } else {
            out += " \\\\\n";
        }
    }
    return out + "\\end{align*}\n";
}

std::string solutionLatex(const Task& task) {
    if (task.kind == TaskKind::Expand) {
        const std::optional<Derivation> d = derivation(task);
        return d ? derivationLatex(*d) : std::string();
    }
    const std::optional<ValueWorking> w = working(task);
    return w ? valueSolutionLatex(*w) : std::string();
}

// The notation picks the writer: for a derivation Unicode has its own and any other notation falls
// to the plain text one, while a value's working is handed the notation as it is. Without a
// derivation or a working the result is empty, so a caller can append it unconditionally.
std::string solutionLines(const Task& task, ValueNotation notation) {
    if (task.kind == TaskKind::Expand) {
        const std::optional<Derivation> d = derivation(task);
        if (!d) return {};
        return notation == ValueNotation::Unicode ? derivationUnicode(*d) : derivationText(*d);
    }
    const std::optional<ValueWorking> w = working(task);
    return w ? workingText(*w, notation) : std::string();
}

std::string anglesJson(const Task& task) {
    std::string out = "[";
    for (std::size_t i = 0; i < task.angles.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(task.angles[i]);
    }
    return out + "]";
}

// Takes the 0-based index in the paper and shows it 1-based.
std::string variantHeading(std::size_t v) {
    return "Вариант " + std::to_string(v + 1);
}

}  // namespace

std::string taskLines(const Task& task, ValueNotation notation, bool withAnswer) {
    std::string out = statementText(task) + "\n";
    if (!withAnswer) return out;
    const std::optional<std::string> answer =
        notation == ValueNotation::Unicode ? answerUnicode(task) : answerText(task);
    if (!answer) return out;
    // A tg or ctg expansion in plain text is two lines, numerator and denominator, so it starts on
    // a line of its own. The Unicode form is already joined into one line and follows the word
    // directly.
    if (answer->find('\n') != std::string::npos) return out + "Ответ:\n" + *answer + "\n";
    return out + "Ответ: " + *answer + "\n";
}

std::string statementLatex(const Task& task) {
    if (task.kind == TaskKind::Expand) return "Разложите $" + functionOfRelationLatex(task) + "$.";
    if (task.combinedAngle) {
        const std::int64_t a = combinedDegrees(task);
        const std::string angle = a < 0 ? "(" + degreesLatex(a) + ")" : " " + degreesLatex(a);
        return "Вычислите $" + functionLatex(task.function) + angle + "$.";
    }
    std::string text = "Вычислите $" + functionOfRelationLatex(task) + "$ при ";
    for (std::size_t i = 0; i < task.angles.size(); ++i) {
        if (i) text += ", ";
        text += "$x_{" + std::to_string(i + 1) + "}=" + degreesLatex(task.angles[i]) + "$";
    }
    return text + ".";
}

std::string taskJson(const Task& task, bool withAnswer) {
    std::string out = "{\"number\": " + std::to_string(task.number);
    // Variant 0 means a task outside a test, and the field is then left out and not written as 0.
    if (task.variant > 0) out += ", \"variant\": " + std::to_string(task.variant);
    out += ", \"kind\": " + jsonString(kindName(task.kind)) +
           ", \"level\": " + std::to_string(task.level) +
           ", \"function\": " + jsonString(functionName(task.function)) +
           ", \"relation\": " + jsonString(task.relation) +
           ", \"count\": " + std::to_string(task.count) + ", \"angles\": " + anglesJson(task) +
           ", \"statement\": " + jsonString(statementText(task));
    if (withAnswer) {
        const std::optional<std::string> answer = answerText(task);
        // The field is written even when no answer could be worked out, as an empty string, so a
        // script asking for answers finds it in each task.
        out += ", \"answer\": " + jsonString(answer.value_or(""));
    }
    return out + "}";
}

std::string testJson(const TestPaper& paper) {
    std::string out = "{\"seed\": " + std::to_string(paper.seed) +
                      ", \"level\": " + std::to_string(paper.level) + ", \"variants\": [";
    for (std::size_t v = 0; v < paper.variants.size(); ++v) {
        // The comma goes before each item but the first, so an empty list closes without a stray
        // one.
        out += v ? ",\n  " : "\n  ";
        out += "{\"variant\": " + std::to_string(v + 1) + ", \"tasks\": [";
        for (std::size_t i = 0; i < paper.variants[v].size(); ++i) {
            out += i ? ",\n    " : "\n    ";
            out += taskJson(paper.variants[v][i], true);
        }
        out += "\n  ]}";
    }
    return out + "\n]}\n";
}

std::string testLines(const TestPaper& paper, ValueNotation notation, bool solutions) {
    std::string out;
    for (std::size_t v = 0; v < paper.variants.size(); ++v) {
        out += variantHeading(v) + "\n";
        for (const Task& task : paper.variants[v]) {
            out += std::to_string(task.number) + ". " + taskLines(task, notation, false);
        }
        out += "\n";
    }
    out += "Ответы. " + testCommand(paper) + "\n";
    for (std::size_t v = 0; v < paper.variants.size(); ++v) {
        out += variantHeading(v) + "\n";
        for (const Task& task : paper.variants[v]) {
            out += std::to_string(task.number) + ". " + taskLines(task, notation, true);
            if (solutions) out += solutionLines(task, notation);
        }
        if (v + 1 < paper.variants.size()) out += "\n";
    }
    return out;
}

std::string testCommand(const TestPaper& paper) {
    // The task count is read from the first variant alone, which takes the variants to be of equal
    // length; a paper without variants gives 0 and leaves front() uncalled.
    const std::size_t tasks = paper.variants.empty() ? 0 : paper.variants.front().size();
    return "telm-expand --test --tasks " + std::to_string(tasks) + " --variants " +
           std::to_string(paper.variants.size()) + " --level " + std::to_string(paper.level) +
           " --seed " + std::to_string(paper.seed);
}

std::string answerLatex(const Task& task) {
    return answerEnvironment(task);
}

std::string testLatexBody(const TestPaper& paper, bool solutions) {
    std::string out;
    for (std::size_t v = 0; v < paper.variants.size(); ++v) {
        if (v) out += "\\newpage\n";
        out += "\\section*{Контрольная работа. " + variantHeading(v) +
               "}\n"
               "Фамилия, имя \\hrulefill\\par\\medskip\n"
               "Класс \\rule{3cm}{0.4pt}\\hfill Дата \\rule{4cm}{0.4pt}\\par\\bigskip\n";
        for (const Task& task : paper.variants[v]) {
            out += "\\textbf{" + std::to_string(task.number) + ".} " + statementLatex(task) +
                   "\\par\\vspace{3.5cm}\n";
        }
    }
    // In typewriter type "--" would be set as one dash.
    std::string command;
    // An empty group after each hyphen keeps two from joining: "--test" becomes "-{}-{}test".
    for (const char c : testCommand(paper)) command += c == '-' ? "-{}" : std::string(1, c);
    out += "\\newpage\n\\section*{Ответы}\nСоставлена командой \\texttt{" + command + "}.\\par\n";
    for (std::size_t v = 0; v < paper.variants.size(); ++v) {
        out += "\\subsection*{" + variantHeading(v) + "}\n";
        for (const Task& task : paper.variants[v]) {
            out += "\\textbf{" + std::to_string(task.number) + ".} " + statementLatex(task) + "\n" +
                   answerLatex(task);
            if (solutions) out += "Решение:\n" + solutionLatex(task);
        }
    }
    return out;
}

std::string testLatexDocument(const TestPaper& paper, bool solutions) {
    // fleqn with a zero \mathindent sets the align* rows at the left margin, \allowdisplaybreaks
    // lets a long one run on to the next page, T2A and babel serve the Russian text, and mathtools
    // brings both align* and \shortintertext.
    return "\\documentclass[11pt,a4paper,fleqn]{article}\n"
           "\\usepackage[T2A]{fontenc}\n"
           "\\usepackage[utf8]{inputenc}\n"
           "\\usepackage[russian]{babel}\n"
           "\\usepackage[a4paper,margin=2cm]{geometry}\n"
           "\\usepackage{mathtools}\n"
           "\\allowdisplaybreaks\n"
           "\\setlength{\\mathindent}{0pt}\n"
           "\\setlength{\\parindent}{0pt}\n"
           "\\pagestyle{empty}\n"
           "\\begin{document}\n" +
           testLatexBody(paper, solutions) + "\\end{document}\n";
}

}  // namespace telm::tasks
