// telm-expand --answer-file: a working of several lines read from a file,
// one verdict a line, the first wrong line's differences under it, the hint
// after them, and the exit status decided by the last line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// A working written to a file of its own, removed when the test ends.
class WorkingFile {
  public:
    // The process number keeps test programs running at the same time apart, and the counter keeps
    // files within one process apart.
    explicit WorkingFile(const std::string& text)
        : path_(fs::temp_directory_path() / ("telm-answer-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(next_++) + ".txt")) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test starts the program that reads the file. Binary mode asks for the bytes as
        // given, which the case with CR LF line ends depends on.
        std::ofstream(path_, std::ios::binary) << text;
    }
    // The file lives as long as the object, so a test must keep the object in scope until the
    // program has finished.
    ~WorkingFile() { fs::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    // Shared by the objects of this class and increased for each new name; a test that needs two
    // files gets two names.
    static inline int next_ = 0;
    fs::path path_;
};

TEST(AnswerFile, JudgesEveryLineAndTheLastDecidesTheStatus) {
    const struct {
        const char* name;
        const char* working;
        // 0 when the last line is right, even after a wrong one. An unfinished last line gives 1,
        // and so does an unreadable line in the middle, although the last line of that case is
        // right.
        int status;
        const char* out;
        // Filled for unreadable lines, whose position is repeated here in the program's error
        // form. In "sin x1 cos x2 cos x3 ++" the second plus is character 23. Wrong and unfinished
        // lines leave it empty.
        const char* err;
    } cases[] = {
        {"recovered after a wrong line",
         "sin(x1+x2)cos x3 - cos(x1+x2)sin x3\n"
         "\n"
         "(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 + sin x1 sin x2) sin x3\n"
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
         "x3\n",
         0,
         "строка 1: верно, но не до конца раскрыто\n"
         "  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n"
         "строка 3: неверно\n"
         "  неверный знак у слагаемого sin x₁ sin x₂ sin x₃\n"
         "строка 4: верно\n",
         ""},
        {"stopped unfinished", "sin(x1 + x2) cos x3 - cos(x1 + x2) sin x3", 1,
         "строка 1: верно, но не до конца раскрыто\n  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n", ""},
        {"an unreadable line in the middle, with Windows line ends",
         "sin(x1+x2)cos x3 - cos(x1+x2)sin x3\r\n"
         "sin x1 cos x2 cos x3 ++ cos x1\r\n"
         "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin "
         "x3\r\n",
         1,
         "строка 1: верно, но не до конца раскрыто\n"
         "  осталось sin(x₁ + x₂), cos(x₁ + x₂)\n"
         "строка 2: не прочитана\n"
         "  символ 23: ожидалось слагаемое\n"
         "строка 3: верно\n",
         "telm-expand: строка 2, символ 23: ожидалось слагаемое\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created afresh for each case and removed at the end of the loop body, after the program
        // has run.
        const WorkingFile file(c.working);
        const ProgramOutcome outcome =
            runProgram(TELM_EXPAND_PATH, {"--answer-file", file.path(), "sin", "X1+X2-X3"});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(AnswerFile, TheHintNamesTheTheoremAndTheRuleForTheFirstWrongLine) {
    // The first line is correct but keeps its brackets. The second loses a sign on opening them:
    // −(… − sin x₁ sin x₂) sin x₃ should give + sin x₁ sin x₂ sin x₃.
    const WorkingFile file(
        "(sin x1 cos x2 + cos x1 sin x2) cos x3 - (cos x1 cos x2 - sin x1 sin x2) sin x3\n"
        "sin x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 - sin x1 sin x2 sin "
        "x3\n");
    const ProgramOutcome outcome =
        runProgram(TELM_EXPAND_PATH, {"--hint", "--answer-file", file.path(), "sin", "X1+X2-X3"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "строка 1: верно, но не до конца раскрыто\n"
              "  осталась скобка (sin x₁ cos x₂ + cos x₁ sin x₂)\n"
              "строка 2: неверно\n"
              "  неверный знак у слагаемого sin x₁ sin x₂ sin x₃\n"
              "подсказка к строке 2:\n"
              "  распределительный закон: умножение каждой скобки на её множитель\n"
              "  раскрытие скобок: минус перед скобкой меняет знаки слагаемых\n");
}

TEST(AnswerFile, AWorkingLongerThanTheLimitIsRefusedWithAMessage) {
    // One character over the limit, and nothing but spaces. The message about length, not the one
    // for an empty answer, shows that the length is looked at first.
    const WorkingFile file(std::string(100001, ' '));
    const ProgramOutcome outcome =
        runProgram(TELM_EXPAND_PATH, {"--answer-file", file.path(), "cos", "X1-X2"});
    EXPECT_EQ(outcome.status, 1);
    // The refusal goes to the error stream alone, so a reader of the normal output sees no partial
    // report.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "telm-expand: ответ длиннее 100000 символов: такой ответ не проверяется\n");
}

}  // namespace
