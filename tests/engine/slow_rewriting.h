#pragma once
// The rewriting steps written the slow, literal way: each rewrite of the
// distribution replaces its group inside the whole text and the next search
// starts over, the expansion rewrites its work text in place, the ordering
// and the conversions read one character at a time. They define what the
// engine's one-pass versions must produce, byte for byte, for any input; the
// tests and the fuzz targets compare the two. Nothing outside tests/ and
// fuzz/ links them.

#include <string>
#include <string_view>

namespace telm::slow {

std::string expandAddition(std::string_view function, std::string_view relation);
void uproshenie(std::string& text);
void uproshenieS(std::string& text, int count);
std::string TangentForm(std::string_view text);
std::string CotangentForm(std::string_view text);

}  // namespace telm::slow
