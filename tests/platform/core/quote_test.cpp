// Quoting text for one-line messages: escapes, and the cut past the limit.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/quote.h"

namespace sw {
namespace {

// Pairs an input text and a byte limit with the exact quoted form expected, and runs each pair
// through quoted as its own test. A separate test leaves the limit out to pin the default.
struct QuoteCase {
    std::string text;
    std::size_t limit;
    std::string shown;
    // GoogleTest finds this by argument lookup and prints the readable form in place of the
    // struct's raw bytes.
    friend void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.shown; }
};

class Quoted : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(Quoted, EscapesAndCuts) {
    const QuoteCase& c = GetParam();
    EXPECT_EQ(sw::quoted(c.text, c.limit), c.shown);
}

// The limit counts input bytes, not escaped characters: three newlines cut at 2 still show two
// whole escapes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Quoted,
    ::testing::Values(QuoteCase{"Boat", 120, R"("Boat")"}, QuoteCase{"", 120, R"("")"},
                      QuoteCase{"say \"hi\" \\ bye", 120, R"("say \"hi\" \\ bye")"},
                      QuoteCase{"a\nb\tc\rd", 120, R"("a\nb\tc\rd")"},
                      QuoteCase{std::string("\x1b[2J\x7f", 5) + std::string(1, '\0'), 120,
                                R"("\x1b[2J\x7f\x00")"},
                      QuoteCase{"se\xc3\xb1or", 120, R"("se\xc3\xb1or")"},
                      QuoteCase{"abcdef", 6, R"("abcdef")"},
                      QuoteCase{"abcdefg", 6, R"("abcdef"...)"},
                      QuoteCase{"\n\n\n", 2, R"("\n\n"...)"}));

TEST(Quoted, CutsAtAHundredAndTwentyBytesUnlessTold) {
    EXPECT_EQ(sw::quoted(std::string(121, 'x')), "\"" + std::string(120, 'x') + "\"...");
}

}  // namespace
}  // namespace sw
