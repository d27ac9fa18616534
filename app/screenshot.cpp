// telm-screenshot: renders the window as a user would see it after a few
// actions and saves it as a PNG, for the README and for looking at changes.
//
//   telm-screenshot [--lang ru|en] [--count TEXT] [--relation TEXT] [--press sin|cos|tg|ctg]
//                   [--scroll K] [--swap] [--derivation [--size W,H] [--tangent]]
//                   [--answer TEXT [--hint[=N]]] [--practice TEXT [--hint]]
//                   [--crop L,T,W,H] [--scale N] OUT.png
//
// With --derivation it grabs the derivation window instead, opened on what the
// main window shows, at its own size or W x H; --tangent switches a tg or
// ctg to the route by the tangent (cotangent) formula, as a click would.
// With --answer it grabs the check window, opened on the main window's task
// with TEXT (lines joined by newlines) as the working, checked, and with
// --hint the hint asked for (--hint=N: N presses, the hint's level N). With
// --practice it grabs the practice window of a first sitting (its record in
// a scratch folder), its first task answered with TEXT and checked, and with
// --hint the hint shown too.

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRect>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/application.h"
#include "window/answer_window.h"
#include "window/derivation_window.h"
#include "window/form1.h"
#include "window/practice_window.h"

namespace {

int usage() {
    std::fputs(
        "usage: telm-screenshot [--lang ru|en] [--count TEXT] [--relation TEXT] "
        "[--press sin|cos|tg|ctg] "
        "[--scroll K] [--swap] [--derivation [--size W,H] [--tangent]] [--answer TEXT "
        "[--hint[=N]]] [--practice TEXT [--hint]] "
        "[--crop L,T,W,H] [--scale N] "
        "OUT.png\n",
        stderr);
    return 2;
}

// A whole decimal number within [low, high], or nothing.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

int badNumber(std::string_view option, std::string_view text) {
    std::fprintf(stderr, "telm-screenshot: %.*s needs a whole number, got '%.*s'\n",
                 static_cast<int>(option.size()), option.data(), static_cast<int>(text.size()),
                 text.data());
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    restoreNumericLocale();
    // --lang en, before the window is made: its captions in English.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--lang" && std::string_view(argv[i + 1]) == "en") {
            InstallTranslation(QStringLiteral(":/i18n/telm_en.qm"));
        }
    }
    TForm1 form;

    std::string out;
    QRect crop;
    int scale = 1;
    bool derivation = false;
    bool tangent = false;
    QSize derivationSize;
    std::optional<std::string> working;
    int hint = 0;  // the presses on the hint button
    std::optional<std::string> practice;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lang" && hasValue) {
            ++i;  // read before the window was made
        } else if (arg == "--count" && hasValue) {
            form.Edit1->SetText(argv[++i]);
        } else if (arg == "--relation" && hasValue) {
            form.Edit2->SetText(argv[++i]);
        } else if (arg == "--press" && hasValue) {
            const std::string_view f = argv[++i];
            TButton* button = f == "sin"   ? form.Button1
                              : f == "cos" ? form.Button2
                              : f == "tg"  ? form.Button3
                              : f == "ctg" ? form.Button4
                                           : nullptr;
            if (!button) return usage();
            button->button()->click();
        } else if (arg == "--scroll" && hasValue) {
            const std::optional<int> position = numberIn(argv[++i], 0, 1 << 30);
            if (!position) return badNumber(arg, argv[i]);
            form.ScrollBar1->SetPosition(*position);
        } else if (arg == "--swap") {
            // As if the date test had held and the pointer then crossed the
            // window's background.
            form.ShortDateText = [] { return std::string("01.01.2010"); };
            form.Timer1Timer(form.Timer1);
            form.FormMouseMove(&form, {}, 0, 0);
        } else if (arg == "--derivation") {
            derivation = true;
        } else if (arg == "--tangent") {
            tangent = true;
        } else if (arg == "--answer" && hasValue) {
            working = argv[++i];
        } else if (arg == "--practice" && hasValue) {
            practice = argv[++i];
        } else if (arg == "--hint") {
            hint = 1;
        } else if (arg == "--hint=2" || arg == "--hint=3") {
            hint = arg.back() - '0';
        } else if (arg == "--size" && hasValue) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%d,%d", &w, &h) != 2 || w <= 0 || h <= 0) return usage();
            derivationSize = QSize(w, h);
        } else if (arg == "--crop" && hasValue) {
            int l = 0, t = 0, w = 0, h = 0;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &l, &t, &w, &h) != 4) return usage();
            crop = QRect(l, t, w, h);
        } else if (arg == "--scale" && hasValue) {
            const std::optional<int> factor = numberIn(argv[++i], 1, 8);
            if (!factor) return badNumber(arg, argv[i]);
            scale = *factor;
        } else if (!arg.starts_with("--") && out.empty()) {
            out = arg;
        } else {
            return usage();
        }
    }
    if (out.empty()) return usage();

    form.show();
    form.FocusFirstControl();
    QApplication::processEvents();
    QWidget* shown = &form;
    if (derivation) {
        form.showDerivation();
        shown = form.derivationWindow();
        if (!shown) {
            std::fputs("telm-screenshot: --derivation needs a formula on show\n", stderr);
            return 1;
        }
        if (tangent) {
            // The switch's second choice, clicked.
            const auto choices =
                form.derivationWindow()->routeSwitch()->findChildren<QRadioButton*>();
            if (!form.derivationWindow()->routeSwitch()->isVisibleTo(shown) ||
                choices.size() != 2) {
                std::fputs("telm-screenshot: --tangent needs tg or ctg\n", stderr);
                return 1;
            }
            choices[1]->click();
        }
        if (derivationSize.isValid()) shown->resize(derivationSize);
        QApplication::processEvents();
    } else if (working) {
        form.showAnswerWindow();
        AnswerWindow* check = form.answerWindow();
        check->answerField()->setPlainText(QString::fromStdString(*working));
        if (hint > 0) {
            for (int press = 0; press < hint; ++press) check->showHint();
        } else {
            check->check();
        }
        if (derivationSize.isValid()) check->resize(derivationSize);
        shown = check;
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    } else if (practice) {
        // A first record of seed 1, so that the picture shows the same task
        // every time.
        const QTemporaryDir state;
        const std::string path = state.filePath("practice.json").toStdString();
        std::ofstream record(path);
        record << R"({"version": 1, "seed": 1, "drawn": 0, "level": 1, "streak": 0, "cards": [)";
        for (int level = 1; level <= 4; ++level) {
            for (const char* kind : {"expand", "value"}) {
                record << (level > 1 || kind[0] == 'v' ? "," : "") << R"({"kind": ")" << kind
                       << R"(", "level": )" << level
                       << R"(, "box": 1, "due": "2027-01-01", "done": 0, "right_first": 0})";
            }
        }
        record << "]}\n";
        record.close();
        form.PracticePath = [path] { return std::optional<std::string>(path); };
        form.showPracticeWindow();
        PracticeWindow* window = form.practiceWindow();
        window->answerField()->setPlainText(QString::fromStdString(*practice));
        window->check();
        if (hint) window->showHint();
        if (derivationSize.isValid()) window->resize(derivationSize);
        shown = window;
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QImage picture = shown->grab().toImage();
        if (!picture.save(QString::fromStdString(out))) {
            std::fprintf(stderr, "telm-screenshot: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    QImage picture =
        shown->grab(crop.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : crop).toImage();
    if (scale > 1)
        picture =
            picture.scaled(picture.size() * scale, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (!picture.save(QString::fromStdString(out))) {
        std::fprintf(stderr, "telm-screenshot: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
