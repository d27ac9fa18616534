// Arbitrary bytes as a learner's working, judged against a task chosen by
// the first byte (the function and a relation of 1 to 6 arguments). Nothing
// may crash, and every verdict must be consistent: an unreadable line names
// a position inside it and a message, a right line names no difference, and
// Telm's own result, added as the working's last line, is always right.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "answer/answer_text.h"
#include "answer/judge.h"
#include "engine/pipeline.h"
#include "formats/formula_formats.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr telm::Function kFunctions[] = {telm::Function::Sin, telm::Function::Cos,
                                         telm::Function::Tg, telm::Function::Ctg};

// The relation of count arguments whose signs are the bits of signs.
std::string relationOf(int count, unsigned signs) {
    std::string out = "X1";
    for (int k = 2; k <= count; ++k) {
        out += (signs >> k) & 1u ? '-' : '+';
        out += 'X';
        out += static_cast<char>('0' + k);
    }
    return out;
}

// The number of characters in a line, counting a broken byte as one.
std::size_t characters(std::string_view line) {
    std::size_t n = 0;
    for (char byte : line) n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const telm::Function function = kFunctions[choice & 3u];
    const int count = 1 + static_cast<int>((choice >> 2) % 6);
    const std::string relation = relationOf(count, choice);
    const std::optional<telm::answer::AnswerTask> task =
        telm::answer::makeTask(function, std::to_string(count), relation);
    require(task.has_value());

    const std::string_view working(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<telm::ShownFormula> own =
        telm::runCommand(function, std::to_string(count), relation);
    require(own.has_value());
    // Fractions in Telm's text notation, sums in Unicode, as Telm prints them.
    const std::string ownLine = own->isFraction() ? telm::plainText(*own) : telm::unicodeText(*own);
    const std::string answer = std::string(working) + "\n" + ownLine;

    const telm::answer::Judgement judgement = telm::answer::judgeAnswer(*task, answer);
    require(!judgement.tooLong);
    require(!judgement.lines.empty());
    // Lines end at LF, CR or CR LF, after a byte-order mark, as the judge reads them.
    std::string_view rest(answer);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find_first_of("\r\n", start);
        lines.push_back(rest.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (rest[end] == '\r' && start < rest.size() && rest[start] == '\n') ++start;
    }
    bool firstWrongSeen = false;
    for (std::size_t i = 0; i < judgement.lines.size(); ++i) {
        const telm::answer::LineJudgement& line = judgement.lines[i];
        require(line.line >= 1 && static_cast<std::size_t>(line.line) <= lines.size());
        const std::size_t length = characters(lines[static_cast<std::size_t>(line.line) - 1]);
        if (line.verdict == telm::answer::Verdict::Unreadable) {
            require(line.error.has_value() && !line.error->message.empty());
            require(line.error->position >= 1 &&
                    static_cast<std::size_t>(line.error->position) <= length + 1);
        } else {
            require(!line.error.has_value());
        }
        if (telm::answer::isRight(line.verdict)) require(line.differences.empty());
        if (!telm::answer::isRight(line.verdict) && !firstWrongSeen) {
            require(judgement.firstWrong == static_cast<int>(i));
            firstWrongSeen = true;
        }
        for (const telm::answer::Difference& d : line.differences) {
            require(!telm::answer::differenceText(d, telm::answer::TermFormat::Unicode).empty());
        }
    }
    require(firstWrongSeen || judgement.firstWrong == -1);
    // The last line is Telm's own result, judged as a line of its own once the
    // working before it has not used up the work one answer may take.
    const telm::answer::LineJudgement& last = judgement.lines.back();
    require(last.verdict == telm::answer::Verdict::Right ||
            last.verdict == telm::answer::Verdict::Unjudged);
    const telm::answer::Judgement alone = telm::answer::judgeAnswer(*task, ownLine);
    require(alone.lines.size() == 1 && alone.lines[0].verdict == telm::answer::Verdict::Right);
    return 0;
}
