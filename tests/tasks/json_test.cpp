/*
 * Checks the JSON writer and reader against each other and against fixed texts. Written strings
 * must read back unchanged, and the reader must give an empty optional for whatever lies outside
 * the narrow JSON of the records: fractions, exponents, repeated keys, deep nesting or text after
 * the value.
 */
#include "tasks/json.h"

#include <gtest/gtest.h>

namespace telm::tasks {
namespace {

TEST(Json, StringsAreWrittenSoThatAReaderGetsThemBack) {
    const std::string texts[] = {
        "", "tg x₁", "a\"b\\c", "line\nnext", std::string("\x01\x1f\x7f", 3), "/"};
    for (const std::string& text : texts) {
        const std::optional<JsonValue> read = readJson(jsonString(text));
        ASSERT_TRUE(read && read->string()) << jsonString(text);
        EXPECT_EQ(*read->string(), text);
    }
    // Pins the written form itself, since a mistake shared by writer and reader would pass the
    // round trip above.
    EXPECT_EQ(jsonString("a\"\n\x01"), "\"a\\\"\\n\\u0001\"");
}

TEST(Json, TheReaderTakesWhatRecordsHoldAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool read;
    };
    // Most refusals sit next to an accepted neighbour, such as the largest 64-bit integer and the
    // one after it, so a limit moved by one shows up.
    const Case cases[] = {
        {"{\"a\": [1, -2, true, false, null, \"x\"], \"b\": {}}", true},
        {" \n\t{ } \r\n", true},
        {"\"\\u0442\\u0433\"", true},
        {"9223372036854775807", true},
        {"9223372036854775808", false},  // beyond 64 bits
        {"1.5", false},
        {"1e3", false},
        {"{\"a\": 1, \"a\": 2}", false},  // a key twice
        {"{\"a\": 1,}", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"\"\\ud800\"", false},
        {"\"\\x\"", false},
        {"\"tab\there\"", false},
        {"tru", false},
        {"{} {}", false},
        {"", false},
        {"[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]", true},     // 16 deep
        {"[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]", false},  // 17 deep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readJson(c.text).has_value(), c.read);
    }
    // The table asks only whether a text is read; here the values inside are checked too.
    const std::optional<JsonValue> v = readJson("{\"k\": [7, \"тг\"]}");
    ASSERT_TRUE(v && v->object());
    const JsonArray* items = v->object()->at("k").array();
    ASSERT_TRUE(items);
    EXPECT_EQ(*(*items)[0].integer(), 7);
    EXPECT_EQ(*(*items)[1].string(), "тг");
    EXPECT_EQ(*readJson("\"\\u0442\\u0433\"")->string(), "тг");
    // A very deep text is refused without exhausting the stack.
    EXPECT_FALSE(readJson(std::string(100000, '[')));
}

}  // namespace
}  // namespace telm::tasks
