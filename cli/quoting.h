#pragma once
// Text from the command line as messages show it: always in single quotes,
// with control characters, bytes that are not UTF-8 and C1 controls written
// as $'\033'-style escapes outside the quotes, as GNU tools quote file names,
// so that no escape sequence in a name reaches the terminal and the quoted
// text can be pasted back into a shell.

#include <string>
#include <string_view>

namespace telm::cli {

std::string quoted(std::string_view text);

}  // namespace telm::cli
