#include "answer/practice.h"

#include "answer/answer_text.h"
#include "engine/derivation.h"
#include "engine/relation.h"

namespace telm::answer {

namespace {

constexpr Function kFunctions[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg};

std::string join(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

std::string errorText() {
    std::string text(kRelationErrorText);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

LineReport reportOf(const AnswerTask& task, const LineJudgement& line) {
    LineReport out;
    out.line = line.line;
    out.verdict = line.verdict;
    out.heading =
        "строка " + std::to_string(line.line) + ": " + std::string(verdictText(line.verdict));
    out.details = detailTexts(task, line, TermFormat::Unicode);
    out.description =
        out.details.empty() ? out.heading : out.heading + ": " + join(out.details, "; ");
    return out;
}

}  // namespace

PracticeTask newPracticeTask(std::uint64_t random) {
    PracticeTask task;
    task.function = kFunctions[random % 4];
    random /= 4;
    const int count = 2 + static_cast<int>(random % 3);
    random /= 3;
    task.countText = std::to_string(count);
    task.relation = "X1";
    for (int k = 2; k <= count; ++k) {
        task.relation += random % 2 ? '-' : '+';
        random /= 2;
        task.relation += 'X';
        task.relation += static_cast<char>('0' + k);
    }
    return task;
}

std::optional<std::string> offeredRelation(std::string_view countText) {
    const int n = readCount(countText);
    if (n < 1 || n > kMaxArguments) return std::nullopt;
    return defaultRelation(n);
}

std::optional<std::string> practiceTaskText(const PracticeTask& task) {
    const std::optional<AnswerTask> t = makeTask(task.function, task.countText, task.relation);
    if (!t) return std::nullopt;
    return "Разложите " + taskText(*t);
}

CheckReport checkWorking(const PracticeTask& practice, std::string_view working) {
    CheckReport report;
    const std::optional<AnswerTask> task =
        makeTask(practice.function, practice.countText, practice.relation);
    if (!task) {
        report.message = errorText();
        return report;
    }
    const Judgement judgement = judgeAnswer(*task, working);
    if (judgement.tooLong) {
        report.message = tooLongText();
        return report;
    }
    if (judgement.lines.empty()) {
        report.message = "ответ пуст: напишите решение, по выражению в строке";
        return report;
    }
    for (std::size_t i = 0; i < judgement.lines.size(); ++i) {
        LineReport line = reportOf(*task, judgement.lines[i]);
        line.firstWrong = static_cast<int>(i) == judgement.firstWrong;
        report.lines.push_back(std::move(line));
    }
    report.solved = judgement.lines.back().verdict == Verdict::Right;
    report.hint = firstWrongHint(practice, *task, judgement);
    if (!report.hint.empty()) report.hint.pop_back();
    return report;
}

std::string firstWrongHint(const PracticeTask& practice, const AnswerTask& task,
                           const Judgement& judgement) {
    const std::optional<Hint> hint = hintFor(task, judgement);
    if (!hint) return {};
    const std::optional<Derivation> d =
        deriveCommand(practice.function, practice.countText, practice.relation);
    if (!d) return {};
    const int line = judgement.lines[static_cast<std::size_t>(judgement.firstWrong)].line;
    return "подсказка к строке " + std::to_string(line) + ":\n" + hintText(*hint, *d);
}

std::string markup(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The subscript digits ₀..₉ are E2 82 80..89 in UTF-8.
        if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x82' &&
            static_cast<unsigned char>(text[i + 2]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 2]) <= 0x89) {
            out += "<sub>";
            out += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x80));
            out += "</sub>";
            i += 2;
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace telm::answer
