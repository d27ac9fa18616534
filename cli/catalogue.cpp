/*
 * Translates finished message lines by matching them against a compiled-in table of patterns and
 * rebuilding them from the form for the current language. translatedText cuts a text into lines
 * and hands each to translatedLine, which scans the table from the top; matchFrom decides whether
 * an entry fits and records the varying parts, and filled writes them into the chosen form. filled
 * calls translatedLine again on each part, so a message nested in another is translated too. The
 * one piece of shared state is the current language, which setLanguage changes and which has to be
 * set before the first message that should be translated.
 */
#include "cli/catalogue.h"

#include <array>
#include <vector>

namespace telm::cli {

namespace {

// One message: its source text and its Russian and English forms, each a
// pattern in which "%1" to "%9" stand for the parts that vary. An empty form
// is the source itself. More particular patterns come before more general
// ones: the first that matches is used.
struct Entry {
    // Matched against the whole line byte for byte, so a changed word, space or full stop in the
    // program's message stops its entry from matching and the message appears untranslated. It may
    // be in either language: the usage errors are English, the verdicts Russian.
    std::string_view source;
    // Empty where the source is already Russian. It may use the placeholders in another order than
    // the source, but one that the source lacks would come out as nothing, since its capture stays
    // empty.
    std::string_view russian;
    // Empty where the source is already English; otherwise it follows the same placeholder rule as
    // the Russian form.
    std::string_view english;
};

// clang-format off
constexpr Entry kCatalogue[] = {
    // Usage and its errors.
    {"Try '%1 --help'.", "Подробнее: «%1 --help».", ""},
    {"unknown option %1", "неизвестный параметр %1", ""},
    {"option '%1' needs a value", "параметру '%1' нужно значение", ""},
    {"option '%1' takes no value", "параметр '%1' не принимает значения", ""},
    {"option '%1' given twice", "параметр '%1' задан дважды", ""},
    {"missing FUNCTION after --angle", "после --angle не указана ФУНКЦИЯ", ""},
    {"missing FUNCTION and RELATION", "не указаны ФУНКЦИЯ и СВЯЗЬ", ""},
    {"missing RELATION after %1", "после %1 не указана СВЯЗЬ", ""},
    {"unexpected argument %1", "лишний аргумент %1", ""},
    {"unknown function %1 (sin, cos, tg or ctg)", "неизвестная функция %1 (sin, cos, tg или ctg)", ""},
    {"%1 needs a number from %2, got %3", "%1: нужно число от %2, а не %3", ""},
    {"%1 needs a file name", "%1: нужно имя файла", ""},
    {"--at needs X1=VALUE,X2=VALUE,..., got %1", "--at: нужно X1=ЗНАЧЕНИЕ,X2=ЗНАЧЕНИЕ,..., а не %1", ""},
    {"--at gives X%1 twice", "--at задаёт X%1 дважды", ""},
    {"--answer checks a working and cannot go with --steps", "--answer проверяет решение и не сочетается с --steps", ""},
    {"--whole is for --png only; use --width with --svg", "--whole только для --png; с --svg — --width", ""},
    {"--route is for tg and ctg only", "--route только для tg и ctg", ""},
    {"%1 needs %2, got %3", "%1: нужно %2, а не %3", ""},
    {"%1 needs %2 or %3", "%1 нужен вместе с %2 или %3", ""},
    {"%1 needs %2", "%1 нужен вместе с %2", ""},
    {"%1 cannot go with %2 or %3", "%1 не сочетается с %2 и %3", ""},
    {"%1 cannot go with %2", "%1 не сочетается с %2", ""},
    {"%1 and %2 exclude each other", "%1 и %2 исключают друг друга", ""},
    {"%1 exclude each other", "%1 исключают друг друга", ""},
    {"%1 excludes %2 and %3", "%1 не сочетается с %2 и %3", ""},
    {"%1 excludes %2", "%1 не сочетается с %2", ""},
    {"--lang needs ru or en, got %1", "--lang: нужно ru или en, а не %1", ""},
    // What a run reports.
    {"cannot write standard output: %1", "не удаётся вывести результат: %1", ""},
    {"cannot write %1: %2", "не удаётся записать %1: %2", ""},
    {"cannot read %1: %2", "не удаётся прочитать %1: %2", ""},
    {"checked at %1 random angles (seed %2): largest relative difference %3",
     "проверено в %1 случайных углах (seed %2): наибольшее относительное отличие %3", ""},
    {"this build has no picture output", "эта сборка не пишет картинок", ""},
    {"not enough memory", "не хватает памяти", ""},
    // Where and why a relation was refused.
    {"the relation is empty; it starts with X1", "связь пуста; она начинается с X1", ""},
    {"the count says %1 but the relation has %2 arguments", "число аргументов %1, а в связи их %2", ""},
    {"the count says %1 but the relation has %2 argument", "число аргументов %1, а в связи их %2", ""},
    {"%1: arguments go in order X1, X2, …", "%1: аргументы идут по порядку X1, X2, …", ""},
    {"%1: arguments are written X1, X2, …", "%1: аргументы пишутся X1, X2, …", ""},
    {"%1: arguments are numbered from X1", "%1: аргументы нумеруются с X1", ""},
    {"%1: at most %2 arguments", "%1: аргументов не больше %2", ""},
    {"%1: a relation starts with X1, not a sign", "%1: связь начинается с X1, а не со знака", ""},
    {"%1: '%2' at %3 is not an argument X1 to X9",
     "%1: «%2» на месте %3 не аргумент X1…X9", ""},
    {"%1: X at %2 has no number", "%1: у X на месте %2 нет номера", ""},
    {"%1: arguments are joined by + or -, not '%2' at %3",
     "%1: аргументы соединяются знаками + и -, а не «%2» на месте %3", ""},
    {"%1: an argument is missing after the last sign", "%1: после последнего знака нет аргумента", ""},
    // Tasks, tests and practice.
    {"--task goes with --level, --seed, --answer-key and --format only",
     "--task идёт только с --level, --seed, --answer-key и --format", ""},
    {"--test goes with --tasks, --variants, --level, --seed, --solutions, --format and --document only",
     "--test идёт только с --tasks, --variants, --level, --seed, --solutions, --format и --document", ""},
    {"--practice-summary goes with --format only", "--practice-summary идёт только с --format", ""},
    {"--task and --test exclude each other", "--task и --test исключают друг друга", ""},
    {"--document is for --test, not --task", "--document нужен для --test, а не для --task", ""},
    {"at level %1 with %2 variants a test has at most %3 different tasks, not %4",
     "на уровне %1 при %2 вариантах в контрольной не больше %3 разных заданий, а не %4", ""},
    {"записи тренировки нет: не задана домашняя папка (HOME)", "",
     "there is no practice record: HOME is not set"},
    {"запись тренировки %1 сделана более новой версией Telm", "",
     "the practice record %1 was made by a newer Telm"},
    {"запись тренировки %1 повреждена", "", "the practice record %1 is damaged"},
    // The window's message and the verdicts, which are Russian as written.
    {"неверная связь между аргументами или аргументы.", "",
     "the relation between the arguments, or the arguments, are wrong."},
    {"строка %1: верно", "", "line %1: right"},
    {"строка %1: верно, но не до конца раскрыто", "", "line %1: right, but not fully expanded"},
    {"строка %1: неверно", "", "line %1: wrong"},
    {"строка %1: не прочитана", "", "line %1: not read"},
    {"строка %1: слишком велика для проверки", "", "line %1: too large to check"},
    {"строка %1: выражение слишком велико для проверки", "", "line %1: the expression is too large to check"},
    {"ответ пуст: нет ни одной строки", "", "the answer is empty: it has no line"},
    {"подсказка к строке %1:", "", "hint for line %1:"},
    {"%1числитель: %2", "", "%1numerator: %2"},
    {"%1знаменатель: %2", "", "%1denominator: %2"},
    {"%1не хватает слагаемого %2", "", "%1the term %2 is missing"},
    {"%1лишнее слагаемое %2", "", "%1the term %2 is extra"},
    {"%1неверный знак у слагаемого %2", "", "%1the sign of the term %2 is wrong"},
    {"%1в слагаемом %2: %3 вместо %4", "", "%1in the term %2: %3 instead of %4"},
    {"%1 не определён: %2", "", "%1 is not defined: %2"},
    {"не удаётся прочитать значение %1: ожидаются градусы (45, 45°) или радианы (pi/4, 0.7)", "",
     "cannot read the value %1: degrees (45, 45°) or radians (pi/4, 0.7) expected"},
    {"значение %1: деление на нуль", "", "the value %1: division by zero"},
    {"значение %1 слишком велико (не больше 1000000000°)", "", "the value %1 is too large (at most 1000000000°)"},
    {"значение не задано", "", "no value given"},
    {"нужно по одному значению на аргумент, аргументов %1", "", "one value for each argument is needed; arguments: %1"},
    {"точные числа выходят за пределы 64 бит; значение не вычислено", "",
     "the exact numbers go beyond 64 bits; the value is not computed"},
    // --help, line by line; "%1" before a description is its option's label.
    {"Usage: %1 [OPTION]... sin|cos|tg|ctg RELATION", "Использование: %1 [ПАРАМЕТР]... sin|cos|tg|ctg СВЯЗЬ", ""},
    {"  or:  %1 [--format FORMAT] [--steps] --angle A sin|cos|tg|ctg",
     "   или: %1 [--format ФОРМАТ] [--steps] --angle A sin|cos|tg|ctg", ""},
    {"Expands sin, cos, tg or ctg of RELATION (for example X1+X2-X3) by the addition",
     "Раскрывает sin, cos, tg или ctg СВЯЗИ (например, X1+X2-X3) по теоремам", ""},
    {"theorems and prints the formula the Telm window shows.",
     "сложения и выводит формулу, которую показывает окно Telm.", ""},
    {"%1the count field's text (default: the arguments RELATION names)",
     "%1текст поля числа аргументов (по умолчанию: аргументы СВЯЗИ)", ""},
    {"%1text (default), latex or unicode", "%1text (по умолчанию), latex или unicode", ""},
    {"%1print the derivation, step by step", "%1вывести вывод формулы, шаг за шагом", ""},
    {"%1the derivation of tg or ctg (--steps, --pdf) through sincos",
     "%1вывод tg или ctg (--steps, --pdf) через синус и косинус, sincos", ""},
    {"%1(default) or by the tangent (cotangent) formula: tangent",
     "%1(по умолчанию), или по формуле тангенса (котангенса): tangent", ""},
    {"%1with --format latex: a complete document for pdflatex",
     "%1с --format latex: целый документ для pdflatex", ""},
    {"%1the value at these angles (45, 45deg, pi/4, 0.7 radians);",
     "%1значение при этих углах (45, 45deg, pi/4, 0.7 радиана);", ""},
    {"%1may be repeated: --at X1=45 --at X2=30", "%1можно повторять: --at X1=45 --at X2=30", ""},
    {"%1split angle A into two table angles and give the value",
     "%1разложить угол A на два табличных и найти значение", ""},
    {"%1judge TEXT, a working of one or more lines, against the task",
     "%1проверить ТЕКСТ, решение в одну или несколько строк", ""},
    {"%1judge the working in FILE ('-': standard input)",
     "%1проверить решение из ФАЙЛА ('-': стандартный ввод)", ""},
    {"%1with --answer: a hint for the first wrong line",
     "%1с --answer: подсказка к первой неверной строке", ""},
    {"%1check the result numerically at random angles",
     "%1проверить результат численно при случайных углах", ""},
    {"%1the seed of the check's angles (with --check)", "%1начальное число углов проверки (с --check)", ""},
    {"%1also write the formula picture as PNG", "%1записать и рисунок формулы в PNG", ""},
    {"%1also write the formula picture as SVG", "%1записать и рисунок формулы в SVG", ""},
    {"%1also write the derivation as A4 pages, as PDF", "%1записать и вывод формулы страницами A4 в PDF", ""},
    {"%1the picture scrolled to position K (default 0)", "%1рисунок, сдвинутый к позиции K (по умолчанию 0)", ""},
    {"%1the PNG holds the whole formula on one line", "%1в PNG вся формула одной строкой", ""},
    {"%1the whole formula broken into lines of at most W pixels (200-20000)",
     "%1вся формула строками не шире W пикселей (200-20000)", ""},
    {"%1the language of messages and help: ru or en", "%1язык сообщений и справки: ru или en", ""},
    {"%1print this help and exit", "%1показать эту справку и выйти", ""},
    {"%1print the version and exit", "%1показать версию и выйти", ""},
    {"Options take their value as the next argument or after '=' (--count=3); '--'",
     "Значение параметра — следующий аргумент или текст после '=' (--count=3); '--'", ""},
    {"ends the options.", "завершает параметры.", ""},
    {"With --answer, one verdict a line of the working; --format chooses how the",
     "С --answer — оценка каждой строки решения; --format задаёт, как записаны", ""},
    {"differing terms are written (unicode by default, latex, or text as Telm prints).",
     "отличающиеся слагаемые (unicode по умолчанию, latex или text, как у Telm).", ""},
    {"Exit status: 0 success (with --answer: every line read and the last one right",
     "Код возврата: 0 успех (с --answer: все строки прочитаны, последняя верна", ""},
    {"and finished); 1 rejected relation, failed check, an answer that is not, an",
     "и доведена до конца); 1 неверная связь, непройденная проверка, неверный ответ,", ""},
    {"unreadable or undefined value, or a file or standard output that cannot be",
     "непрочитанное или неопределённое значение, файл или вывод, которые не удаётся", ""},
    {"written; 2 wrong usage.", "записать; 2 неверный вызов.", ""},
};
// clang-format on

Language gLanguage = Language::Source;

// Whether line matches pattern from the given places on, filling captures;
// each "%N" takes the shortest text after which the rest still matches.
bool matchFrom(std::string_view pattern, std::string_view line,
               std::array<std::string_view, 10>& captures) {
    // Works by recursion on the first placeholder: the fixed text before it must agree, then the
    // rest of the pattern is tried against what remains of the line. With "cannot write %1: %2"
    // and the line "cannot write a: b: c", %1 first fits as "a", and %2 then has to take "b: c"
    // because nothing of the line may be left over.
    const std::size_t mark = pattern.find('%');
    // The size test comes before the digit tests so that a '%' at the very end is not read past. A
    // '%' without a digit from 1 to 9 makes the whole remaining pattern plain text, so
    // placeholders after it are not recognised.
    if (mark == std::string_view::npos || mark + 1 >= pattern.size() || pattern[mark + 1] < '1' ||
        pattern[mark + 1] > '9') {
        // Equality and not a prefix test: after the last placeholder the pattern is empty and fits
        // only an empty remainder, which is what makes a final placeholder stretch to the end of
        // the line.
        return pattern == line;
    }
    // Also guards the remove_prefix below: a line shorter than mark gives a shorter piece here,
    // compares unequal and returns before it could be cut beyond its end.
    if (line.substr(0, mark) != pattern.substr(0, mark)) return false;
    // The digit is the index itself, from 1 to 9, which is why the array has ten places and place
    // 0 stays unused.
    const int slot = pattern[mark + 1] - '0';
    const std::string_view rest = pattern.substr(mark + 2);
    line.remove_prefix(mark);
    // Starts at 0 because a part may be empty, as %1 is when "%1числитель: %2" meets a line with
    // nothing before the word, and runs up to and including line.size() so that a part may take
    // everything left. The step is one byte, yet a capture does not end inside a UTF-8 character
    // of a well-formed line, because the fixed text after it starts with a whole character.
    for (std::size_t taken = 0; taken <= line.size(); ++taken) {
        // A view into the caller's line, not a copy, so captures are good only while that line
        // lives. A failed attempt leaves its value behind, but a later success overwrites each
        // place the pattern names.
        captures[slot] = line.substr(0, taken);
        if (matchFrom(rest, line.substr(taken), captures)) return true;
    }
    // Sends the search back to the placeholder before this one, if there is one, which then tries
    // a text one byte longer.
    return false;
}

// The form with the varying parts put in, each translated in turn where it
// is a message of its own ("знаменатель: " before a verdict's detail).
std::string filled(std::string_view form, const std::array<std::string_view, 10>& captures) {
    // In English, "знаменатель: не хватает слагаемого X" fits "%1знаменатель: %2" with %1 empty
    // and %2 "не хватает слагаемого X". The second part is looked up by itself and gives "the term
    // X is missing", so the result is "denominator: the term X is missing".
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
            // This recursion ends because each source in the table has some fixed text, which
            // makes a captured part shorter than the line it came from. An entry whose source were
            // just "%1" would capture the whole line and call itself without end.
            out += translatedLine(captures[form[i + 1] - '0']);
            // Steps over the digit; the loop's own increment then passes the '%'.
            ++i;
        } else {
            // Copied byte by byte, which keeps multi-byte characters intact; a '%' that starts no
            // placeholder is copied as well.
            out += form[i];
        }
    }
    return out;
}

}  // namespace

// Affects only later translations, as strings already returned are not touched. The variable has
// no lock, so it must not be changed while another thread translates.
void setLanguage(Language language) {
    gLanguage = language;
}

Language language() {
    return gLanguage;
}

// Tries the entries in table order and stops at the first that fits, so the order is part of the
// meaning: "%1 needs %2 or %3" has to stand before "%1 needs %2", whose last part would otherwise
// swallow the "or".
std::string translatedLine(std::string_view line) {
    if (gLanguage == Language::Source) return std::string(line);
    for (const Entry& entry : kCatalogue) {
        // Source has already returned above, so a language other than Russian takes the English
        // column.
        const std::string_view form =
            gLanguage == Language::Russian ? entry.russian : entry.english;
        // Fresh for each entry, so that parts left by a pattern that failed halfway cannot show up
        // in the form of a later one.
        std::array<std::string_view, 10> captures{};
        if (matchFrom(entry.source, line, captures)) {
            // An empty form still ends the search: the line is returned unchanged, without
            // translating its parts, and no later, more general entry gets a chance at it. In
            // English "unknown option --x" comes back as it is; in Russian it becomes "неизвестный
            // параметр --x".
            return form.empty() ? std::string(line) : filled(form, captures);
        }
    }
    return std::string(line);
}

// Splits on "\n" because the patterns describe single lines. Empty lines fit no entry and come
// back empty, so "a\n\nb" keeps its blank line.
std::string translatedText(std::string_view text) {
    if (gLanguage == Language::Source) return std::string(text);
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out += translatedLine(text.substr(0, end));
        // The last line had no line end, so none is added. A text that does end in "\n" leaves the
        // loop through its condition instead, with that line end already written and no extra
        // empty line.
        if (end == std::string_view::npos) break;
        out += '\n';
        text.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace telm::cli
