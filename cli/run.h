#pragma once
// One run of telm-expand: the command line read, the command run by the
// engine, the result checked, drawn and printed. Both programs, telm-expand
// and its picture writer telm-expand-png, are this run; they differ only in
// what they do with a picture, which each passes in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/derivation_text.h"
#include "model/shown_formula.h"

namespace telm::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRejected = 1;
inline constexpr int kExitUsage = 2;

// The kinds of picture file.
enum class PictureFormat { Png, Svg, Pdf };

// What a picture run needs beyond the result.
struct PictureRequest {
    std::string file;
    // The open descriptor the file's name stands for ("-", /dev/stdout,
    // /dev/fd/N and the like), which the picture is written into as it is.
    std::optional<int> descriptor;
    PictureFormat format = PictureFormat::Png;
    int offset = 0;
    // The count text as the window's count field would hold it; it decides
    // whether a fraction's denominator is drawn.
    std::string countText;
    // The whole formula at its own width instead of the window's picture;
    // the offset is then not used.
    bool whole = false;
    // The whole formula broken into lines at most this many pixels wide
    // (--width), instead of the window's picture.
    std::optional<int> wrapWidth;
    // Pdf: the worksheet of the command's derivation, as A4 pages.
    WorksheetText worksheet = {};
};

// How a program meets a picture run, after the relation has been accepted
// and before anything is printed. A program without pictures hands the whole
// run over (handOver gives the exit status to end with); the picture writer
// draws (write returns false with the reason in error).
struct PictureSupport {
    std::function<int(char** argv)> handOver;
    std::function<bool(const ShownFormula&, const PictureRequest&, std::string& error)> write;
};

// program is the name messages begin with and --help and --version give.
int run(int argc, char** argv, std::string_view program, const PictureSupport& pictures);

// The name a program was started as (the last part of argv[0]), or fallback.
std::string programName(const char* argv0, std::string_view fallback);

// The check's verdict: a result whose largest relative difference from the
// mathematics is above this is reported as wrong; a correct one stays near
// the rounding error.
inline constexpr double kCheckLimit = 1e-9;
bool checkPassed(double largestRelativeDifference);
// The limit as the check's report writes it: "1e-9".
std::string checkLimitText();

}  // namespace telm::cli
