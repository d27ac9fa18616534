// The practice window "Тренировка" as a pupil meets it: opened from the
// formula's menu or by Ctrl+R, ten tasks answered right, wrong and
// unfinished through its own field and buttons, each counted once, the
// record written whole after each and found again by a program started
// anew; and the records it must not lose or overwrite: damaged, cut short,
// of a newer version, a link, a folder.

#include "window/practice_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include "tasks/practice_record.h"
#include "window/practice_store.h"
#include "window_driver.h"

namespace {

using telm::tasks::PracticeRecord;
using telm::tasks::Task;
using telm::tasks::TaskKind;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A private folder for the records of one test.
class StateFolder {
  public:
    StateFolder() {
        std::string pattern = ::testing::TempDir() + "telm-practice-XXXXXX";
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    ~StateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string record() const { return path_ + "/telm/practice.json"; }
    std::string folder() const { return path_ + "/telm"; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

double decimalValue(const Task& task) {
    const double x = static_cast<double>(telm::tasks::combinedDegrees(task)) * M_PI / 180;
    switch (task.function) {
        case telm::Function::Sin:
            return std::sin(x);
        case telm::Function::Cos:
            return std::cos(x);
        case telm::Function::Tg:
            return std::tan(x);
        case telm::Function::Ctg:
            return 1 / std::tan(x);
        case telm::Function::Sh:
        case telm::Function::Ch:
        case telm::Function::Th:
        case telm::Function::Cth:
            break;  // tasks are of the trigonometric functions
    }
    return 0;
}

// What a pupil types for each outcome of a task.
enum class Answer { Right, Wrong, Unfinished };

std::string answerFor(const Task& task, Answer answer) {
    const bool value = task.kind == TaskKind::Value;
    switch (answer) {
        case Answer::Right:
            return *telm::tasks::answerUnicode(task);
        case Answer::Wrong:
            return value ? "7" : "sin x1 cos x2";
        case Answer::Unfinished:
            // A decimal for a value; for an expansion the function of the
            // sum itself, which is right but not expanded.
            if (value) return std::to_string(decimalValue(task));
            {
                // "Разложите cos(x₁ − x₂)." without its verb and full stop.
                const std::string statement = telm::tasks::statementText(task);
                const std::size_t start = std::string("Разложите ").size();
                return statement.substr(start, statement.size() - start - 1);
            }
    }
    return {};
}

void type(QPlainTextEdit* field, const std::string& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (char32_t c : QString::fromStdString(text).toUcs4()) telm::gui::typeCharacter(field, c);
}

std::string labelText(const QLabel* label) {
    return label->accessibleDescription().isEmpty() ? label->text().toStdString()
                                                    : label->accessibleDescription().toStdString();
}

class PracticeWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.PracticePath = [this] { return std::optional<std::string>(state.record()); };
        telm::gui::showAndActivate(form);
    }
    void TearDown() override {
        if (PracticeWindow* w = form.practiceWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PracticeWindow* open() {
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
        return form.practiceWindow();
    }

    StateFolder state;
    TForm1 form;
};

TEST_F(PracticeWindowTest, OpensFromTheMenuAndByCtrlROnce) {
    QMenu* menu = telm::gui::openFormulaMenu(form);
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == QStringLiteral("Тренировка…")) entry = a;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());  // practice needs no formula on show
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    entry->trigger();
    menu->close();
    PracticeWindow* window = form.practiceWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Тренировка"));
    EXPECT_EQ(open(), window);  // Ctrl+R raises the open window, no second one
    EXPECT_TRUE(labelText(window->taskLabel()).starts_with("1. "));
    EXPECT_FALSE(window->storeLabel()->isVisible());  // a first sitting has nothing to say
}

TEST_F(PracticeWindowTest, TenTasksAreCountedOnceAndTheScheduleOutlivesARestart) {
    PracticeWindow* window = open();
    ASSERT_NE(window, nullptr);
    const Answer answers[] = {Answer::Right, Answer::Right,      Answer::Right, Answer::Wrong,
                              Answer::Right, Answer::Unfinished, Answer::Right, Answer::Right,
                              Answer::Right, Answer::Wrong};
    int right = 0;
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE("task " + std::to_string(i + 1));
        const Task task = window->session().task();
        EXPECT_EQ(labelText(window->taskLabel()),
                  std::to_string(i + 1) + ". " + telm::tasks::statementText(task));
        type(window->answerField(), answerFor(task, answers[i]));
        QTest::mouseClick(window->checkButton(), Qt::LeftButton);
        ASSERT_FALSE(window->verdictLabels().empty());
        const std::string verdict = labelText(window->verdictLabels().back());
        if (answers[i] == Answer::Right) {
            EXPECT_NE(verdict.find("верно"), std::string::npos) << verdict;
            EXPECT_EQ(verdict.find("неверно"), std::string::npos) << verdict;
            ++right;
        }
        // A second check, now right, does not change what was counted.
        type(window->answerField(), answerFor(task, Answer::Right));
        QTest::keyClick(window->answerField(), Qt::Key_Return, Qt::ControlModifier);
        // After every counted task the record on disk is the session's.
        const auto onDisk = telm::tasks::readRecord(readFile(state.record()));
        ASSERT_TRUE(std::holds_alternative<PracticeRecord>(onDisk));
        EXPECT_EQ(std::get<PracticeRecord>(onDisk), window->session().record());
        EXPECT_EQ(window->session().record().drawn, i + 1);
        QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    }
    const PracticeRecord record = window->session().record();
    const telm::tasks::PracticeSummary summary =
        telm::tasks::summarise(record, PracticeStore::today());
    EXPECT_EQ(summary.done, 10);
    EXPECT_EQ(summary.rightFirst, right);
    EXPECT_EQ(record.level, 1);  // rose to 2 after three, fell; rose after three more, fell
    EXPECT_NE(labelText(window->summaryLabel())
                  .find("Задач сделано: 10, верно с первой попытки: " + std::to_string(right)),
              std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(state.folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // the state folder is the pupil's own

    // The program started anew finds the schedule where it was left.
    window->close();
    TForm1 restarted;
    restarted.PracticePath = form.PracticePath;
    telm::gui::showAndActivate(restarted);
    restarted.showPracticeWindow();
    PracticeWindow* again = restarted.practiceWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->session().record(), record);
    EXPECT_EQ(again->session().task(), telm::tasks::nextTask(record));
    EXPECT_TRUE(labelText(again->taskLabel()).starts_with("11. "));
    again->close();
}

TEST_F(PracticeWindowTest, AnUnreadableRecordIsKeptAsideAndNamed) {
    const std::string aside = telm::tasks::keptAsideName(state.record(), PracticeStore::today(), 1);
    struct Case {
        std::string text;
        std::string says;
    };
    const std::string whole = telm::tasks::recordJson(telm::tasks::freshRecord(4, 20000));
    const Case cases[] = {
        {whole.substr(0, whole.size() / 2), "повреждена"},  // cut short
        {"\x89PNG not a record", "повреждена"},
        {std::string(whole).replace(whole.find("\"version\": 1"), 12, "\"version\": 9"),
         "сделана более новой версией Telm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        ::mkdir(state.folder().c_str(), 0700);
        ::unlink(aside.c_str());
        writeFile(state.record(), c.text);
        PracticeWindow window(nullptr, state.record());
        EXPECT_TRUE(window.storeLabel()->isVisibleTo(&window));
        const std::string message = labelText(window.storeLabel());
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("«" + aside + "»"), std::string::npos) << message;
        EXPECT_EQ(readFile(aside), c.text);  // kept byte for byte
        EXPECT_FALSE(exists(state.record()));
        // Practice goes on, and its first counted task starts a fresh record.
        type(window.answerField(), answerFor(window.session().task(), Answer::Right));
        window.check();
        EXPECT_TRUE(std::holds_alternative<PracticeRecord>(
            telm::tasks::readRecord(readFile(state.record()))));
    }
    // A second damaged record on the same day takes the next name.
    writeFile(state.record(), "damaged again");
    PracticeWindow window(nullptr, state.record());
    const std::string second =
        telm::tasks::keptAsideName(state.record(), PracticeStore::today(), 2);
    EXPECT_EQ(readFile(second), "damaged again");
    EXPECT_NE(labelText(window.storeLabel()).find("«" + second + "»"), std::string::npos);
}

TEST_F(PracticeWindowTest, ARecordThatIsALinkOrAFolderIsLeftAloneAndPracticeGoesOnUnsaved) {
    ::mkdir(state.folder().c_str(), 0700);
    const std::string target = state.path() + "/elsewhere.json";
    writeFile(target, "someone's file");
    struct Case {
        std::function<void()> make;
        std::string says;
    };
    const Case cases[] = {
        {[&] { ASSERT_EQ(::symlink(target.c_str(), state.record().c_str()), 0); },
         "— символическая ссылка"},
        {[&] { ASSERT_EQ(::mkdir(state.record().c_str(), 0700), 0); }, "— папка"},
        {[&] { ASSERT_EQ(::mkfifo(state.record().c_str(), 0600), 0); }, "— не обычный файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::filesystem::remove_all(state.record());
        c.make();
        PracticeWindow window(nullptr, state.record());
        const std::string message = labelText(window.storeLabel());
        EXPECT_EQ(message, "Тренировка не сохраняется: «" + state.record() + "» " + c.says + ".");
        type(window.answerField(), answerFor(window.session().task(), Answer::Right));
        window.check();
        EXPECT_EQ(window.session().record().drawn, 1u);  // counted in memory
        EXPECT_EQ(readFile(target), "someone's file");
    }
    // Without a home folder there is nowhere to keep it.
    PracticeWindow homeless(nullptr, std::nullopt);
    EXPECT_EQ(labelText(homeless.storeLabel()),
              "Тренировка не сохраняется: не задана домашняя папка (HOME).");
}

TEST_F(PracticeWindowTest, AHintAndTheVerdictOfAValueSpeakThePupilsLanguage) {
    PracticeWindow* window = open();
    ASSERT_NE(window, nullptr);
    // An expansion answered moves its card on; the value card is due next.
    ASSERT_EQ(window->session().task().kind, TaskKind::Expand);
    type(window->answerField(), "sin x1");
    window->check();
    window->nextTask();
    const Task task = window->session().task();
    ASSERT_EQ(task.kind, TaskKind::Value);
    type(window->answerField(), "0.123456");
    window->check();
    ASSERT_EQ(window->verdictLabels().size(), 1u);
    EXPECT_EQ(labelText(window->verdictLabels()[0]), "неверно");
    QTest::mouseClick(window->hintButton(), Qt::LeftButton);
    EXPECT_TRUE(window->hintLabel()->isVisible());
    EXPECT_NE(labelText(window->hintLabel()).find("="), std::string::npos);
    type(window->answerField(), "");
    window->check();
    EXPECT_TRUE(window->verdictLabels().empty());
}

}  // namespace
