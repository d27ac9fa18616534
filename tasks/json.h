#pragma once
// The little JSON that tasks, tests and the practice record are written in,
// and a reader for the record: objects, arrays, strings, whole numbers,
// true, false and null. The reader refuses what it does not know (a
// fraction, a document nested deeper than a record can be, text after the
// value) rather than guessing, since a record it misreads would be
// overwritten.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace telm::tasks {

// A string as a JSON string literal, quotes included; UTF-8 passes as it is.
std::string jsonString(std::string_view text);

struct JsonValue;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, JsonArray, JsonObject> value;

    const JsonObject* object() const { return std::get_if<JsonObject>(&value); }
    const JsonArray* array() const { return std::get_if<JsonArray>(&value); }
    const std::string* string() const { return std::get_if<std::string>(&value); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value); }
};

// The value of the whole text, or nothing when it is not such a JSON text.
std::optional<JsonValue> readJson(std::string_view text);

}  // namespace telm::tasks
