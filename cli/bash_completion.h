#pragma once
// The bash completion of telm-expand, written from the option table: its
// options, the words an option's value is one of, file names where a value
// is a file, and the four function names.

#include <string>

namespace telm::cli {

std::string bashCompletionScript();

}  // namespace telm::cli
