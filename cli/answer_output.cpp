/*
 * Turns a learner's answer into lines to print, error messages and an exit status, and reads that
 * answer from a file or standard input. Neither function prints anything: failures come back as
 * text for the caller. In answerOutcome every early return carries kExitRejected and leaves out
 * empty. The two functions meet in the length limit: the reader keeps one byte beyond it, so that
 * too long a text stays recognisable as such.
 */
#include "cli/answer_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "answer/answer_text.h"
#include "answer/judge.h"
#include "answer/practice.h"
#include "cli/run.h"

namespace telm::cli {

namespace {

// Why a file could not be read, in the learner's language.
std::string readFailure(int error) {
    switch (error) {
        case ENOENT:
            return "такого файла нет";
        case EACCES:
        case EPERM:
            return "нет прав на чтение";
        // Opening a directory read-only succeeds on Linux, so this error comes from the first
        // read, not from open.
        case EISDIR:
            return "это каталог, а не файл";
        case ENOTDIR:
            return "в пути есть не каталог";
        default:
            return "ошибка чтения (" + std::string(std::strerror(error)) + ")";
    }
}

// An absent format equals neither value and so ends at Unicode.
answer::TermFormat termFormat(std::optional<Format> format) {
    if (format == Format::Latex) return answer::TermFormat::Latex;
    if (format == Format::Text) return answer::TermFormat::Plain;
    return answer::TermFormat::Unicode;
}

}  // namespace

AnswerOutcome answerOutcome(Function function, std::string_view relation,
                            std::string_view countText, std::string_view text,
                            std::optional<Format> format, int hintLevel) {
    AnswerOutcome outcome;
    const std::optional<answer::AnswerTask> task = answer::makeTask(function, countText, relation);
    if (!task) {
        outcome.status = kExitRejected;
        return outcome;
    }
    const answer::Judgement judgement = answer::judgeAnswer(*task, text);
    if (judgement.tooLong) {
        outcome.errors.push_back(answer::tooLongText());
        outcome.status = kExitRejected;
        return outcome;
    }
    // Past this check there is at least one line, which back() below relies on.
    if (judgement.lines.empty()) {
        outcome.errors.push_back("ответ пуст: нет ни одной строки");
        outcome.status = kExitRejected;
        return outcome;
    }
    outcome.out = answer::reportText(*task, judgement, termFormat(format));
    bool allRead = true;
    for (const answer::LineJudgement& line : judgement.lines) {
        if (line.verdict == answer::Verdict::Unreadable) {
            outcome.errors.push_back(answer::readErrorText(line));
            allRead = false;
        } else if (line.verdict == answer::Verdict::Unjudged) {
            outcome.errors.push_back("строка " + std::to_string(line.line) +
                                     ": выражение слишком велико для проверки");
            allRead = false;
        }
    }
    if (hintLevel > 0) {
        // The heading as it stands, the reasons under it indented.
        const std::string words = answer::firstWrongHint(
            {function, std::string(countText), std::string(relation)}, *task, judgement, hintLevel);
        // Only the first line has start at 0, so "A\nB\n" is added as "A\n  B\n"; an empty hint
        // adds nothing.
        for (std::size_t start = 0; start < words.size();) {
            const std::size_t end = words.find('\n', start);
            outcome.out += (start == 0 ? "" : "  ") + words.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    // An earlier line that was read but is not right does not reject the answer, as the last one
    // decides; right, unreadable, right is still rejected, through allRead.
    const bool lastRight = judgement.lines.back().verdict == answer::Verdict::Right;
    outcome.status = allRead && lastRight ? kExitSuccess : kExitRejected;
    return outcome;
}

std::optional<std::string> readAnswerFile(const std::string& file, std::size_t limit,
                                          std::string& error) {
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = readFailure(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // With <= a text of exactly limit bytes gets one more read, which tells whether it ends there.
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // errno is put into words before close, which may overwrite it.
            error = readFailure(errno);
            if (!standardInput) ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!standardInput) ::close(fd);
    // The last chunk may overshoot: with a limit of 100, a file of 500 bytes can arrive in one
    // read and is cut to 101.
    if (text.size() > limit + 1) text.resize(limit + 1);
    return text;
}

}  // namespace telm::cli
