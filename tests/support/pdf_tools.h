#pragma once
// Reads a PDF file back through poppler's command-line tools (pdfinfo,
// pdftotext, pdffonts), for the tests of the printed worksheet: its pages,
// their size, their text in the order it was drawn, the words' boxes and the
// fonts. Paths are the tests' own temporary files.

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace telm::pdf {

// What a shell command printed on standard output.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
    return out;
}

inline std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// Whether pdfinfo, pdftotext and pdffonts are installed.
inline bool toolsPresent() {
    return commandOutput("for t in pdfinfo pdftotext pdffonts; do command -v $t; done | wc -l") ==
           "3\n";
}

// A field of pdfinfo's report ("Pages", "Page size"), as it stands.
inline std::string info(const std::string& file, const std::string& field) {
    const std::string report = commandOutput("pdfinfo " + quoted(file) + " 2>/dev/null");
    const std::regex line("(^|\n)" + field + ":[ ]*([^\n]*)");
    std::smatch m;
    return std::regex_search(report, m, line) ? m[2].str() : std::string();
}

inline int pages(const std::string& file) {
    const std::string n = info(file, "Pages");
    return n.empty() ? 0 : std::stoi(n);
}

// The text of pages first..last (all with 0), in the order it was drawn.
inline std::string rawText(const std::string& file, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    return commandOutput("pdftotext -raw" + range + " " + quoted(file) + " - 2>/dev/null");
}

// The text without blanks and line ends: a formula drawn character by
// character at the typesetter's positions reads with blanks between some.
inline std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\f' && c != '\t') out += c;
    }
    return out;
}

struct Box {
    int page;
    double xMin, yMin, xMax, yMax;
    double pageWidth, pageHeight;
};

// Every word's box, in points from the page's top left.
inline std::vector<Box> wordBoxes(const std::string& file) {
    const std::string html = commandOutput("pdftotext -bbox " + quoted(file) + " - 2>/dev/null");
    std::vector<Box> boxes;
    const std::regex tag(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" "
        "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"");
    int page = 0;
    double width = 0;
    double height = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            ++page;
            width = std::stod(m[1]);
            height = std::stod(m[2]);
        } else {
            boxes.push_back({page, std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                             std::stod(m[6]), width, height});
        }
    }
    return boxes;
}

struct Font {
    std::string name;
    bool embedded;
};

// pdffonts' table: each font's name and its "emb" column.
inline std::vector<Font> fonts(const std::string& file) {
    const std::string table = commandOutput("pdffonts " + quoted(file) + " 2>/dev/null");
    std::vector<Font> list;
    const std::regex row(
        "(^|\n)([^ \n-][^ \n]*) +.*? (yes|no) +(yes|no) +(yes|no) +[0-9]+ +[0-9]+");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[2] == "name") continue;
        list.push_back({m[2], m[3] == "yes"});
    }
    return list;
}

}  // namespace telm::pdf
