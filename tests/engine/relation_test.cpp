/*
 * Pins down which pairs of count text and relation checkRelation accepts, and what defaultRelation
 * builds. An accepted relation is X1 to Xn in rising order, joined by single plus or minus signs,
 * with n from 1 to 9, and the check returns n itself. The tests also tie the two functions
 * together: each default relation has to pass the check for its own count, and changing one
 * character has to break it unless a sign is swapped.
 */
#include "engine/relation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct CheckCase {
    const char* shows;
    std::string_view countText;
    std::string_view relation;
    // The count that was read from the text, or nullopt when the pair is refused.
    std::optional<int> accepted;
};

// A relation of n arguments has 3n-1 characters, and several rows have that length but the wrong
// content: X1X2X and X1*X2 both have the five characters of count two. Count texts may start with
// a blank, use $ or 0x for hex, and end in a letter, so $5 and 5a both read as 5. The row for
// 2147483647 is there because 3 * count - 1 does not fit in a 32-bit int.
const CheckCase kChecks[] = {
    {"three arguments with mixed signs", "3", "X1+X2-X3", 3},
    {"relation too short for its count", "3", "X1+X2", std::nullopt},
    {"relation too long for its count", "2", "X1+X2+X3", std::nullopt},
    {"skipped argument number", "2", "X1+X3", std::nullopt},
    {"arguments out of order", "2", "X2+X1", std::nullopt},
    {"lower-case argument letters", "2", "x1+x2", std::nullopt},
    {"multiplication sign between arguments", "2", "X1*X2", std::nullopt},
    {"blank before a sign", "2", "X1 +X2", std::nullopt},
    {"argument where the sign belongs", "2", "X1X2X", std::nullopt},
    {"single argument", "1", "X1", 1},
    {"leading sign on a single argument", "1", "-X1", std::nullopt},
    {"trailing sign on a single argument", "1", "X1+", std::nullopt},
    {"two arguments with minus", "2", "X1-X2", 2},
    {"empty count text rejects even X1", "", "X1", std::nullopt},
    {"empty count text rejects an empty relation", "", "", std::nullopt},
    {"count zero with an empty relation", "0", "", std::nullopt},
    {"negative count", "-3", "X1+X2+X3", std::nullopt},
    {"count text with a trailing letter", "5a", "X1+X2+X3+X4+X5", 5},
    {"count text with a sign and a trailing letter", "-5a", "X1+X2+X3+X4+X5", 5},
    {"count text with a leading blank", " 3", "X1-X2-X3", 3},
    {"hex count text", "$5", "X1+X2-X3+X4-X5", 5},
    {"0x hex count of nine", "0x9", "X1-X2+X3-X4+X5-X6+X7-X8+X9", 9},
    {"nine arguments, all plus", "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", 9},
    {"nine arguments, all minus", "9", "X1-X2-X3-X4-X5-X6-X7-X8-X9", 9},
    {"count twelve rejects nine arguments", "12", "X1+X2+X3+X4+X5+X6+X7+X8+X9", std::nullopt},
    {"count ten has no digit for its last argument", "$A", "X1+X2+X3+X4+X5+X6+X7+X8+X9+X0",
     std::nullopt},
    {"count ten written as 10 in the last place", "10", "X1+X2+X3+X4+X5+X6+X7+X8+X9+1",
     std::nullopt},
    {"huge count does not overflow the length", "2147483647", "X1", std::nullopt},
    {"smallest count does not overflow the length", "-2147483648", "X1", std::nullopt},
    {"digit zero in place of the first argument", "1", "X0", std::nullopt},
    {"trailing blank after the relation", "2", "X1+X2 ", std::nullopt},
    {"byte outside ASCII in place of a sign", "2", "X1\xB1X2", std::nullopt},
};

TEST(CheckRelation, AcceptsExactlyTheWellFormedRelations) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(std::string(c.shows) + ": count \"" + std::string(c.countText) +
                     "\", relation \"" + std::string(c.relation) + "\"");
        EXPECT_EQ(telm::checkRelation(c.countText, c.relation), c.accepted);
    }
}

// Any single changed character of an accepted relation rejects it, except
// swapping one sign for the other.
TEST(CheckRelation, RejectsEverySingleCharacterChangeButASignSwap) {
    for (int n = 1; n <= 9; ++n) {
        const std::string count = std::to_string(n);
        const std::string relation = telm::defaultRelation(n);
        // Without an accepted starting point, the refusals counted below would say nothing about
        // the changed character.
        ASSERT_EQ(telm::checkRelation(count, relation), n) << relation;
        for (std::size_t pos = 0; pos < relation.size(); ++pos) {
            // Goes through the 256 byte values, so control characters and bytes outside ASCII are
            // tried in each position too.
            for (int byte = 0; byte < 256; ++byte) {
                const char c = static_cast<char>(byte);
                if (c == relation[pos]) continue;
                std::string changed = relation;
                changed[pos] = c;
                // Counting from zero, signs stand at positions 2, 5, 8 and so on. The default
                // relation has only plus signs and the unchanged byte was skipped above, so minus
                // is the one replacement that may still pass.
                const bool signSwap = pos % 3 == 2 && c == '-';
                SCOPED_TRACE("count " + count + ", position " + std::to_string(pos + 1) +
                             ", byte " + std::to_string(byte));
                EXPECT_EQ(telm::checkRelation(count, changed).has_value(), signSwap);
            }
        }
    }
}

TEST(DefaultRelation, JoinsTheArgumentsWithPlusForEveryCount) {
    const std::string_view kExpected[] = {
        "X1",
        "X1+X2",
        "X1+X2+X3",
        "X1+X2+X3+X4",
        "X1+X2+X3+X4+X5",
        "X1+X2+X3+X4+X5+X6",
        "X1+X2+X3+X4+X5+X6+X7",
        "X1+X2+X3+X4+X5+X6+X7+X8",
        "X1+X2+X3+X4+X5+X6+X7+X8+X9",
    };
    for (int v = 1; v <= 9; ++v) {
        SCOPED_TRACE("count " + std::to_string(v));
        const std::string relation = telm::defaultRelation(v);
        EXPECT_EQ(relation, kExpected[v - 1]);
        // Two characters per argument and one sign between neighbours: count 9 gives 9 * 2 + 8 =
        // 26 = 3 * 9 - 1. Unsigned arithmetic matches the type of size().
        EXPECT_EQ(relation.size(), 3u * static_cast<unsigned>(v) - 1);
        EXPECT_EQ(telm::checkRelation(std::to_string(v), relation), v);
    }
}

// Unlike checkRelation, which refuses a count of 0, -3, 10 or 12, defaultRelation moves it to the
// nearest end of the range and still returns a usable relation.
TEST(DefaultRelation, ClampsCountsOutsideOneToNine) {
    struct Case {
        const char* shows;
        int count;
        std::string_view relation;
    };
    const Case kCases[] = {
        {"zero gives one argument", 0, "X1"},
        {"negative gives one argument", -3, "X1"},
        {"ten gives nine arguments", 10, "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
        {"twelve gives nine arguments", 12, "X1+X2+X3+X4+X5+X6+X7+X8+X9"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(telm::defaultRelation(c.count), c.relation);
    }
}

TEST(RelationErrorText, CarriesOneBlankAtEachEnd) {
    // Compares the whole text, so a trimmed blank or a changed letter fails as well.
    EXPECT_EQ(telm::kRelationErrorText, " неверная связь между аргументами или аргументы. ");
}

}  // namespace
