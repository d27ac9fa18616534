/*
 * Generates random tasks on expanding sin, cos, tg or ctg of a sum, checks a typed working and
 * produces the report shown for it. A task is kept as text and turned into an AnswerTask by each
 * call that needs one; the judgement of the working then feeds both the line reports and the
 * hints. The suggested next step comes from rewriting a tree of Node values: the learner's last
 * right line is read again, one sum in it is expanded, and the tree is printed. The functions
 * share no changing state, so a task and a working are all that a check needs.
 */
#include "answer/practice.h"

#include "answer/answer_text.h"
#include "engine/derivation.h"
#include "engine/relation.h"
#include "formats/derivation_formats.h"

namespace telm::answer {

namespace {

// newPracticeTask indexes this table with random % 4, so the divisor there must follow the number
// of entries.
constexpr Function kFunctions[] = {Function::Sin, Function::Cos, Function::Tg, Function::Ctg};

std::string join(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

// Trims spaces at both ends only; a text of nothing but spaces gives an empty string, because
// substr must not start at npos.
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

Node functionNode(Trig function, const std::array<int, kArgumentLimit>& arguments) {
    Node n;
    n.kind = NodeKind::Function;
    n.function = function;
    n.arguments = arguments;
    return n;
}

// signs runs parallel to children: in a Sum -1 subtracts the child, in a Product -1 divides by it.
Node joined(NodeKind kind, std::vector<Node> children, std::vector<int> signs) {
    Node n;
    n.kind = kind;
    n.children = std::move(children);
    n.signs = std::move(signs);
    return n;
}

Node bracket(Node inner) {
    Node n;
    n.kind = NodeKind::Group;
    n.children.push_back(std::move(inner));
    return n;
}

Node numberNode(std::int64_t value) {
    Node n;
    n.kind = NodeKind::Number;
    n.number = value;
    return n;
}

// One step of the theorem for a function of a sum A + B, B being its last
// argument: sin A cos B + cos A sin B and the like, for tg and ctg by the
// tangent (cotangent) formula or as sin/cos; nothing when it has no such split.
std::optional<Node> oneStep(const Node& f, bool tangentRoute) {
    // a starts as the whole argument and loses one unit of B below. For x1 − x2 the arguments 1,
    // −1 give sign −1, b = 0, 1 and a = 1, 0.
    std::array<int, kArgumentLimit> b{}, a = f.arguments;
    // B is the last argument, as the derivation splits a sum.
    int first = -1;
    for (int k = kArgumentLimit - 1; k >= 0 && first < 0; --k) {
        if (f.arguments[static_cast<std::size_t>(k)] != 0) first = k;
    }
    if (first < 0) return std::nullopt;
    const int sign = f.arguments[static_cast<std::size_t>(first)] > 0 ? 1 : -1;
    // A − B is written with B itself: sin(A − B) = sin A cos B − cos A sin B.
    b[static_cast<std::size_t>(first)] = 1;
    // Only one unit is taken off, so a multiple is split as well: 2·x1 becomes A = x1 and B = x1.
    a[static_cast<std::size_t>(first)] -= sign;
    // When nothing remains in A, the argument was a lone x or −x, and a split would only give back
    // the same function.
    bool rest = false;
    for (int m : a) rest = rest || m != 0;
    if (!rest) return std::nullopt;
    const auto fn = [](Trig t, const std::array<int, kArgumentLimit>& x) {
        return functionNode(t, x);
    };
    const auto times = [](Node x, Node y) {
        return joined(NodeKind::Product, {std::move(x), std::move(y)}, {1, 1});
    };
    const auto over = [](Node x, Node y) {
        return joined(NodeKind::Product, {std::move(x), std::move(y)}, {1, -1});
    };
    switch (f.function) {
        case Trig::Sin:
            return joined(NodeKind::Sum,
                          {times(fn(Trig::Sin, a), fn(Trig::Cos, b)),
                           times(fn(Trig::Cos, a), fn(Trig::Sin, b))},
                          {1, sign});
        // The cosine theorem turns the sign round: cos(A + B) has a minus before sin A sin B,
        // cos(A − B) a plus.
        case Trig::Cos:
            return joined(NodeKind::Sum,
                          {times(fn(Trig::Cos, a), fn(Trig::Cos, b)),
                           times(fn(Trig::Sin, a), fn(Trig::Sin, b))},
                          {1, -sign});
        case Trig::Tg:
            // On the route through sine and cosine this step only writes the quotient; both
            // functions keep the whole sum, which a later step expands.
            if (!tangentRoute) return over(fn(Trig::Sin, f.arguments), fn(Trig::Cos, f.arguments));
            return over(
                bracket(joined(NodeKind::Sum, {fn(Trig::Tg, a), fn(Trig::Tg, b)}, {1, sign})),
                bracket(joined(NodeKind::Sum,
                               {numberNode(1), times(fn(Trig::Tg, a), fn(Trig::Tg, b))},
                               {1, -sign})));
        case Trig::Ctg:
            if (!tangentRoute) return over(fn(Trig::Cos, f.arguments), fn(Trig::Sin, f.arguments));
            // ctg(A − B) = (ctg A ctg B + 1) / (ctg B − ctg A).
            return over(bracket(joined(NodeKind::Sum,
                                       {times(fn(Trig::Ctg, a), fn(Trig::Ctg, b)), numberNode(1)},
                                       {1, -sign})),
                        bracket(sign > 0 ? joined(NodeKind::Sum,
                                                  {fn(Trig::Ctg, a), fn(Trig::Ctg, b)}, {1, 1})
                                         : joined(NodeKind::Sum,
                                                  {fn(Trig::Ctg, b), fn(Trig::Ctg, a)}, {1, -1})));
    }
    return std::nullopt;
}

// True for exactly one argument taken once with a plus. The arguments 0, 1 pass; 1, 1 fail on the
// total, and 2 or −1 fail at once, so −x1 counts as a sum here.
bool single(const std::array<int, kArgumentLimit>& arguments) {
    int named = 0;
    for (int m : arguments) {
        if (m != 0 && m != 1) return false;
        named += m;
    }
    return named == 1;
}

// The first function of a sum in node, depth first.
const Node* firstFunctionOfSum(const Node& node) {
    // The result points into the tree given, so it holds only until that node is replaced.
    if (node.kind == NodeKind::Function) return single(node.arguments) ? nullptr : &node;
    for (const Node& child : node.children) {
        if (const Node* found = firstFunctionOfSum(child)) return found;
    }
    return nullptr;
}

// Replaces every function of the same sum as like by one step of its
// theorem, as the derivation expands sin and cos of one sum together.
bool expandEvery(Node& node, const Node& like, bool tangentRoute) {
    if (node.kind == NodeKind::Function) {
        // Only the arguments are compared, not the function, which is what lets sin and cos of one
        // sum change in the same step.
        if (node.arguments != like.arguments) return false;
        std::optional<Node> step = oneStep(node, tangentRoute);
        if (!step) return false;
        // The bracket keeps the new sum or quotient together when the function stood as a factor
        // or after a minus.
        Node replaced = bracket(std::move(*step));
        // The exponent belonged to the function node that is about to be overwritten, so it moves
        // to a Power around the bracket: sin²(x1+x2) becomes the square of the whole expansion.
        if (node.exponent > 1) {
            Node power;
            power.kind = NodeKind::Power;
            power.exponent = node.exponent;
            power.children.push_back(std::move(replaced));
            replaced = std::move(power);
        }
        // The new subtree is not searched again, which keeps the rewriting to a single theorem
        // step.
        node = std::move(replaced);
        return true;
    }
    bool any = false;
    // The recursive call stands before "|| any" so that it runs for every child; the other way
    // round, the first success would stop the later ones from being expanded.
    for (Node& child : node.children) any = expandEvery(child, like, tangentRoute) || any;
    return any;
}

bool expandFirst(Node& node, bool tangentRoute) {
    const Node* first = firstFunctionOfSum(node);
    if (!first) return false;
    // A copy is needed: first points into the tree that expandEvery overwrites, and the arguments
    // must stay the same for the comparisons still to come.
    const Node like = *first;
    return expandEvery(node, like, tangentRoute);
}

std::string polynomialText(const Polynomial& p) {
    std::string out;
    for (const Term& t : p.terms) {
        if (out.empty()) {
            out = termText(t, TermFormat::Unicode, true);
        } else {
            // For later terms the sign is written here with its spaces, so termText receives the
            // coefficient without its sign; −2 gives " − " and then a term with 2.
            out += t.coefficient < 0 ? " − " : " + ";
            out += termText({t.monomial, t.coefficient < 0 ? -t.coefficient : t.coefficient},
                            TermFormat::Unicode, false);
        }
    }
    return out.empty() ? "0" : out;
}

// A bracket around the whole line says nothing: "(sin x₁ cos x₂ + …)".
void dropOuterBracket(Node& root) {
    Node* n = &root;
    // Looks through sums and products of one child with sign 1, which add nothing. A child with −1
    // stops the walk, since its bracket carries a minus or a division.
    while ((n->kind == NodeKind::Sum || n->kind == NodeKind::Product) && n->children.size() == 1 &&
           n->signs[0] == 1) {
        n = &n->children[0];
    }
    if (n->kind == NodeKind::Group) {
        // The child is moved out first because *n owns it; assigning it directly would replace the
        // vector that holds the source.
        Node inner = std::move(n->children[0]);
        *n = std::move(inner);
    }
}

// The next line of the working, from the pupil's last right line (or the
// task): a function of a sum expanded one theorem step, or, when none is
// left, the expansion itself.
std::string nextStepText(const AnswerTask& task, const Judgement& judgement, const Hint& hint) {
    std::optional<Node> base;
    // Starts at the hinted line itself, which serves as the base when it is right but unfinished,
    // and goes back past lines that are not right.
    for (int i = hint.line; i >= 0 && !base; --i) {
        const LineJudgement& l = judgement.lines[static_cast<std::size_t>(i)];
        if (!isRight(l.verdict)) continue;
        // The judgement keeps the line's text and not its tree, so it is read again; of a chain of
        // equalities the last part is taken, as the furthest point reached.
        ChainResult read = readChain(l.text);
        if (auto* parts = std::get_if<std::vector<Node>>(&read)) base = std::move(parts->back());
    }
    if (!base) {
        std::array<int, kArgumentLimit> arguments{};
        for (int k = 0; k < task.count; ++k)
            arguments[static_cast<std::size_t>(k)] = task.signs[static_cast<std::size_t>(k)];
        // The cast goes by number, so Function and Trig must list sin, cos, tg and ctg with the
        // same values.
        base = functionNode(static_cast<Trig>(static_cast<int>(task.function)), arguments);
    }
    if (expandFirst(*base, hint.tangentRoute)) {
        dropOuterBracket(*base);
        return nodeText(*base, TermFormat::Unicode);
    }
    const Notation notation = !hint.tangentRoute              ? Notation::SineCosine
                              : task.function == Function::Tg ? Notation::Tangent
                                                              : Notation::Cotangent;
    const auto [top, bottom] = expansionIn(task, notation);
    if (task.function == Function::Sin || task.function == Function::Cos)
        return polynomialText(top);
    // A part of several terms needs brackets beside the division sign, otherwise only its nearest
    // term would be divided.
    const auto part = [](const Polynomial& p) {
        return p.terms.size() > 1 ? "(" + polynomialText(p) + ")" : polynomialText(p);
    };
    return part(top) + " / " + part(bottom);
}

}  // namespace

// Takes the choices off random like digits, dividing after each, so equal numbers give equal
// tasks. For 29: 29 % 4 = 1 picks cos, 7 % 3 = 1 gives three arguments, and the remaining 2 gives
// + and then −, so the relation is X1+X2-X3.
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
        // One digit is enough, as count is at most 4.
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
        // Both are indices into the judged lines, not line numbers; a firstWrong of −1 matches no
        // line.
        line.firstWrong = static_cast<int>(i) == judgement.firstWrong;
        report.lines.push_back(std::move(line));
    }
    // Only the last line decides, and it must be fully expanded: RightUnfinished does not count as
    // solved, while a wrong line earlier does not prevent it.
    report.solved = judgement.lines.back().verdict == Verdict::Right;
    report.hint = firstWrongHint(practice, *task, judgement);
    // firstWrongHint ends any text it returns with a newline, which is dropped here.
    if (!report.hint.empty()) report.hint.pop_back();
    if (!report.hint.empty()) {
        // Whether a hint exists does not depend on the level, so each text here is non-empty and
        // pop_back has a newline to remove.
        for (int level = 1; level <= kHintLevels; ++level) {
            std::string words = firstWrongHint(practice, *task, judgement, level);
            words.pop_back();
            report.hints.push_back(std::move(words));
        }
    }
    return report;
}

// Levels add up: the first gives the words of the hint, the second appends the next step, the
// third the whole derivation. The result is empty when no line needs a hint or no derivation can
// be made.
std::string firstWrongHint(const PracticeTask& practice, const AnswerTask& task,
                           const Judgement& judgement, int level) {
    const std::optional<Hint> hint = hintFor(task, judgement);
    if (!hint) return {};
    const Route route = hint->tangentRoute ? Route::Tangent : Route::SineCosine;
    const std::optional<Derivation> d =
        deriveCommand(practice.function, practice.countText, practice.relation, route);
    if (!d) return {};
    const int line = judgement.lines[static_cast<std::size_t>(hint->line)].line;
    std::string out = "подсказка к строке " + std::to_string(line) + ":\n" + hintText(*hint, *d);
    if (level >= 2) out += "следующий шаг: " + nextStepText(task, judgement, *hint) + "\n";
    if (level >= 3) out += "вывод:\n" + derivationUnicode(*d);
    if (!out.ends_with('\n')) out += '\n';
    return out;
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
            // The digit is the distance of the third byte from 0x80, so E2 82 83 gives 3.
            out += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x80));
            out += "</sub>";
            // Skips two of the three bytes; the loop's own step passes the last.
            i += 2;
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            // Bytes of other UTF-8 characters, and of a subscript cut off at the end of the text,
            // are copied one by one unchanged.
            out += c;
        }
    }
    return out;
}

}  // namespace telm::answer
