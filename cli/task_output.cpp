/*
 * Makes practice tasks and tests from a level and a seed, and summarises the stored practice
 * record. runTasks settles the seed and hands it to a single task or a test, which is drawn first
 * and then written in the chosen format. runPracticeSummary reads the record file, parses it and
 * sums it up for the given day. Failures come back as values too, with the reason in message and
 * output left empty.
 */
#include "cli/task_output.h"

#include <unistd.h>

#include <variant>

#include "cli/answer_output.h"
#include "cli/quoting.h"
#include "tasks/generator.h"
#include "tasks/practice_record.h"
#include "tasks/task_formats.h"

namespace telm::cli {

namespace {

constexpr int kDefaultLevel = 2;

// Asked only for the line forms, so a format without a notation of its own falls to plain text.
ValueNotation notationOf(Format format) {
    return format == Format::Unicode ? ValueNotation::Unicode : ValueNotation::Text;
}

TaskRun printed(std::string output) {
    return TaskRun{TaskRun::Outcome::Printed, std::move(output), {}};
}

TaskRun oneTask(const Options& o, std::uint64_t seed) {
    const tasks::Task task = tasks::drawTask(o.level.value_or(kDefaultLevel), seed);
    const Format format = o.format.value_or(Format::Text);
    switch (format) {
        case Format::Json:
            return printed(tasks::taskJson(task, o.answerKey) + "\n");
        case Format::Latex: {
            std::string out = tasks::statementLatex(task) + "\n";
            // The JSON and line writers take the answer flag themselves; in LaTeX the statement
            // and the answer are separate texts, joined here.
            if (o.answerKey) out += tasks::answerLatex(task);
            return printed(out);
        }
        case Format::Text:
        case Format::Unicode:
        case Format::Mathml:  // refused for tasks when the options are read
            break;
    }
    return printed(tasks::taskLines(task, notationOf(format), o.answerKey));
}

TaskRun test(const Options& o, std::uint64_t seed) {
    tasks::TestRequest request;
    request.level = o.level.value_or(kDefaultLevel);
    // The request's own initial values are the fallback, so a number not given on the command line
    // keeps what TestRequest sets. Only the level's default belongs to this file, where a single
    // task uses it too.
    request.tasks = o.tasks.value_or(request.tasks);
    request.variants = o.variants.value_or(request.variants);
    request.seed = seed;
    const std::optional<tasks::TestPaper> paper = tasks::makeTest(request);
    if (!paper) {
        // The largest size is worked out for the same level and variants as the refused request,
        // so the message tells the user what would fit.
        const int largest = tasks::largestTest(request.level, request.variants);
        return TaskRun{TaskRun::Outcome::Usage,
                       {},
                       "at level " + std::to_string(request.level) + " with " +
                           std::to_string(request.variants) + " variants a test has at most " +
                           std::to_string(largest) + " different tasks, not " +
                           std::to_string(request.tasks)};
    }
    const Format format = o.format.value_or(Format::Text);
    switch (format) {
        case Format::Json:
            return printed(tasks::testJson(*paper));
        case Format::Latex:
            if (o.document) return printed(tasks::testLatexDocument(*paper, o.solutions));
            return printed(tasks::testLatexBody(*paper, o.solutions));
        case Format::Text:
        case Format::Unicode:
        case Format::Mathml:  // refused for tests when the options are read
            break;
    }
    return printed(tasks::testLines(*paper, notationOf(format), o.solutions));
}

}  // namespace

TaskRun runTasks(const Options& o, std::uint64_t randomSeed) {
    // A seed from the options wins over the random one, which lets a user ask for the same draw
    // again.
    const std::uint64_t seed = o.seed.value_or(randomSeed);
    return o.test ? test(o, seed) : oneTask(o, seed);
}

SummaryRun runPracticeSummary(const Options& o, const std::optional<std::string>& recordPath,
                              std::int64_t today) {
    if (!recordPath) return {true, {}, "записи тренировки нет: не задана домашняя папка (HOME)"};
    // A record is a few kilobytes; a much longer file is no record.
    constexpr std::size_t kLargestRecord = 1 << 20;
    std::string error;
    std::optional<std::string> text = readAnswerFile(*recordPath, kLargestRecord, error);
    // Stays in use when there is no record file yet, so a learner who has not practised gets the
    // summary of a fresh record instead of an error.
    tasks::PracticeRecord record = tasks::freshRecord(0, today);
    if (text) {
        const auto read = tasks::readRecord(*text);
        if (const auto* problem = std::get_if<tasks::RecordProblem>(&read)) {
            return {
                true,
                {},
                "запись тренировки " + quoted(*recordPath) +
                    (*problem == tasks::RecordProblem::Newer ? " сделана более новой версией Telm"
                                                             : " повреждена")};
        }
        record = std::get<tasks::PracticeRecord>(read);
    } else if (::access(recordPath->c_str(), F_OK) == 0) {
        // The file exists but gave no text, so error holds the reason. A path where no file is
        // found skips this branch and keeps the fresh record.
        return {true, {}, "не удаётся прочитать " + quoted(*recordPath) + ": " + error};
    }
    const tasks::PracticeSummary summary = tasks::summarise(record, today);
    // An unset format compares unequal to Json, so it gives the Russian text below, as does every
    // format but Json.
    if (o.format == Format::Json) return {false, tasks::summaryJson(summary), {}};
    std::string out = "Задач сделано: " + std::to_string(summary.done) +
                      ", верно с первой попытки: " + std::to_string(summary.rightFirst) + "\n";
    // One line for each kind in the summary, right at first try out of done: 3 of 5 expansions
    // give "разложения: 3 из 5".
    for (const tasks::KindSummary& k : summary.kinds) {
        out += k.kind == tasks::TaskKind::Expand ? "разложения: " : "значения: ";
        out += std::to_string(k.rightFirst) + " из " + std::to_string(k.done) + "\n";
    }
    out += "уровень " + std::to_string(summary.level) +
           ", на сегодня карточек: " + std::to_string(summary.dueToday) + "\n";
    return {false, out, {}};
}

}  // namespace telm::cli
