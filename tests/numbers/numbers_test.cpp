/*
 * Checks the conversions between extended numbers, integers, doubles and text, mostly with tables
 * of an input and its exact expected result. The decimal separator is state shared by the reading
 * and writing functions, so the fixture sets it to a comma before each test, and a test that needs
 * a point switches it itself. Failures are compared by the text of the exception, since that
 * wording is part of what is checked. Several rows sit on the last value that fits a type and on
 * the first that does not.
 */
#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Every test states the separator it reads and writes with.
class NumbersTest : public ::testing::Test {
protected:
    // Runs before each test, so a point left by the previous one does not carry over.
    void SetUp() override { SetDecimalSeparator(','); }
};

// Runs function and returns the message of the runtime_error it throws. A call that returns
// normally yields "no error", so a missing exception shows up as a plain mismatch of strings; an
// exception of another type passes through and fails the test.
template <class Function>
std::string MessageOf(Function function) {
    try {
        function();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(NumbersTest, RoundGoesHalfToEven) {
    // Near 2^63 extended numbers are 0.5 apart, so the last rows are exact. 2^63 - 1.5 is a tie
    // between 2^63 - 2 and 2^63 - 1 and goes to the even one, INT64_MAX - 1.
    const struct {
        Extended value;
        std::int64_t rounded;
    } cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999999999L, 2},
        {-2.5000000001L, -3},
        {0x1p63L - 1, INT64_MAX},
        {0x1p63L - 1.5L, INT64_MAX - 1},
        {-0x1p63L, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(RoundToInteger(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(RoundToWhole(c.value), Extended(c.rounded)) << static_cast<double>(c.value);
    }
}

// The double division must give, bit for bit, the extended one stored into a double: every n near
// zero, where quotients are densest against the doubles, and n spread over every size up to and
// past 2^53, where the extended division takes over.
TEST_F(NumbersTest, ThousandthsAreTheExtendedQuotientStored) {
    const auto extendedQuotient = [](std::int64_t n) { return double(Extended(n) / 1000); };
    // Compares the bytes because == would take 0 and -0 for the same result.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (std::int64_t n = -2'000'000; n <= 2'000'000; ++n)
        ASSERT_TRUE(same(Thousandths(n), extendedQuotient(n))) << n;
    std::mt19937_64 random(7);
    for (int i = 0; i < 2'000'000; ++i) {
        // Picks the bit length first, so that small and large sizes are equally likely; plain
        // 64-bit draws would almost all be huge. The shift leaves at most that many bits: 63 bits
        // give at most 2^63 - 1, which can be negated without overflow.
        const int bits = 1 + int(random() % 63);
        const auto magnitude = std::int64_t(random() >> (64 - bits));
        const std::int64_t n = (random() & 1) != 0 ? -magnitude : magnitude;
        ASSERT_TRUE(same(Thousandths(n), extendedQuotient(n))) << n;
    }
    // 2^53 + 1 is the first whole number a double cannot hold, so converting n to double before
    // dividing would already change it. The minimum is listed because the random draws above
    // cannot produce it.
    for (const std::int64_t n :
         {(std::int64_t(1) << 53) - 1, std::int64_t(1) << 53, (std::int64_t(1) << 53) + 1,
          -(std::int64_t(1) << 53) - 1, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()})
        EXPECT_TRUE(same(Thousandths(n), extendedQuotient(n))) << n;
}

TEST_F(NumbersTest, RoundToWholeKeepsWholeNumbersBeyondTheIntegerRange) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // From 2^63 on, neighbouring extended numbers are at least 1 apart, so each finite value here
    // is already whole and must come back as it is. NaN is checked apart, as it compares unequal
    // even to itself.
    for (const Extended value : {0x1p63L, -0x1p64L - 2, 1e30L, -1e4000L, LDBL_MAX, -inf, inf})
        EXPECT_EQ(RoundToWhole(value), value) << static_cast<double>(value);
    EXPECT_TRUE(std::isnan(RoundToWhole(std::nanl(""))));
}

TEST_F(NumbersTest, RoundOutsideTheIntegerRangeIsAnInvalidOperation) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // 2^63 - 0.5 is below the limit but is a tie whose even side is 2^63, so the range has to be
    // judged on the rounded value. On the negative side -2^63 still fits and -2^63 - 1 is the
    // first whole number that does not.
    for (const Extended value :
         {0x1p63L, 0x1p63L - 0.5L, -0x1p63L - 1, 1e30L, -inf, inf, std::nanl("")})
        EXPECT_EQ(MessageOf([&] { Round(value); }), "Invalid floating point operation")
            << static_cast<double>(value);
}

TEST_F(NumbersTest, StrToIntReadsWholeNumbers) {
    // The most negative value has no positive counterpart in an int, so its digits cannot be read
    // as a positive int and negated afterwards.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0", 0},
                 {"  42 ", 42},
                 {"-7", -7},
                 {"+7", 7},
                 {"007", 7},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

// The expected messages start as a std::string: a literal joined to a temporary string makes
// GCC 12 warn of an overlap that cannot happen (-Wrestrict) in a Release build.
TEST_F(NumbersTest, StrToIntRejectsWithTheText) {
    // Spaces around a number are accepted, but a tab is not, nor is a space between digits. The
    // message quotes the text untrimmed, as the row with a single space shows.
    for (const char* text : {"", " ", "+", "-", "2147483648", "-2147483649",
                             "99999999999999999999999", "1,5", "1.5", "1 2", "a", "\t1", "1e3"})
        EXPECT_EQ(MessageOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value")
            << '"' << text << '"';
}

TEST_F(NumbersTest, IntToStrWritesPlainly) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-12345), "-12345");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

TEST_F(NumbersTest, StrToFloatReadsDecimalsWithTheSeparator) {
    // Values are compared exactly, without a tolerance. Digits may be missing on one side of the
    // separator, which the formula parser does not allow in its literals. 1e-4950 lies among the
    // denormals and must still be read, while 1e-5000 is below the smallest of them.
    const struct {
        const char* text;
        Extended value;
    } cases[] = {
        {"1", 1},
        {"1,5", 1.5L},
        {" -2,25  ", -2.25L},
        {"+3", 3},
        {"1,", 1},
        {",5", 0.5L},
        {"-,5", -0.5L},
        {"0,1", 0.1L}, // correctly rounded, as the compiler rounds the literal
        {"1e3", 1000},
        {"1E-3", 1e-3L},
        {"2,5e+2", 250},
        {"1,18973149535723176502e4932", LDBL_MAX},
        {"1e-5000", 0}, // too small: quietly 0
        {"-1e-4950", -1e-4950L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST_F(NumbersTest, StrToFloatRejectsWithTheText) {
    // The two directions differ: a number too large is an error, whereas one too small reads as 0.
    // Hexadecimal, "inf" and "nan" are forms the C library's strtold accepts, so they must be
    // refused explicitly if it does the reading.
    for (const char* text : {"", " ", "-", ",", "1-2", "1.5", "1,5,2", "e5", "1e", "1e+", "1 e3",
                             "abc", "0x10", "inf", "nan", "1e5000", "-1e5000", "\t1"})
        EXPECT_EQ(MessageOf([&] { StrToFloat(text); }),
                  std::string("'") + text + "' is not a valid floating point value")
            << '"' << text << '"';
}

// A message ends at a null character: the nulls of a pasted text stay out of it.
TEST_F(NumbersTest, NullsOfTheTextAreLeftOutOfTheMessage) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded nulls, where a plain C string would end at the first. The
    // null still makes the text invalid: "1\0" is not read as 1, though its message shows '1'.
    for (const std::string& text : {"1\0"s, "a\0b\0"s, "\0"s}) {
        std::string shown = text;
        std::erase(shown, '\0');
        EXPECT_EQ(MessageOf([&] { StrToInt(text); }),
                  "'" + shown + "' is not a valid integer value");
        EXPECT_EQ(MessageOf([&] { StrToFloat(text); }),
                  "'" + shown + "' is not a valid floating point value");
    }
}

// Characters that show nothing or steer the text's direction are written as escapes: a pasted
// right-to-left override would otherwise turn the whole message around.
TEST_F(NumbersTest, InvisibleFormatCharactersOfTheTextAreShownAsEscapes) {
    // An escape holds the code point in hexadecimal with at least four digits, so U+00AD keeps its
    // zeros and U+E0041 takes five. The last row is the first two bytes of a three-byte sequence,
    // the same two that begin U+202E, so a match needs the whole character.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"\u202E12", "<U+202E>12"},
        {"1\u200F\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200E\u061C",
         "1<U+200F><U+202A><U+202B><U+202C><U+202D><U+2066><U+2067><U+2068><U+2069><U+200E>"
         "<U+061C>"},
        {"\u200B\u200C\u200D\u2060\uFEFF\u00AD\u2028\u2029",
         "<U+200B><U+200C><U+200D><U+2060><U+FEFF><U+00AD><U+2028><U+2029>"},
        {"\U000E0041x", "<U+E0041>x"},
        {"ж€😀\u05D0", "ж€😀\u05D0"}, // visible, whatever their direction
        {"\xE2\x80", "\xE2\x80"},   // a cut character goes as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf([&] { StrToInt(c.text); }),
                  std::string("'") + c.shown + "' is not a valid integer value")
            << c.shown;
        EXPECT_EQ(MessageOf([&] { StrToFloat(c.text); }),
                  std::string("'") + c.shown + "' is not a valid floating point value")
            << c.shown;
    }
}

TEST_F(NumbersTest, ThePointSeparatorReadsAndWritesPoints) {
    // The change applies to reading and writing at once, and the comma stops being accepted rather
    // than remaining as an alternative.
    SetDecimalSeparator('.');
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(StrToFloat("1.5"), 1.5L);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
    EXPECT_EQ(FloatToStr(-1.5L), "-1.5");
    EXPECT_EQ(FloatToStr(1.5e-7L), "1.5E-7");
}

TEST_F(NumbersTest, FloatToStrWritesTheGeneralForm) {
    // Fifteen significant digits are kept, so 0.1 + 0.2, a double slightly above 0.3, prints as
    // 0,3. The form is chosen after rounding: 999999999999999.5 becomes 10^15, which needs sixteen
    // digits and so takes an exponent. Among small values 1e-5 is still written plainly and 1e-6
    // is not. Negative zero loses its sign.
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1, "1"},
        {100, "100"},
        {-1.5L, "-1,5"},
        {12.5L, "12,5"},
        {0.1L, "0,1"},
        {0.1 + 0.2, "0,3"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {999999999999999.5L, "1E15"}, // rounds up into the exponent form
        {1e15L, "1E15"},
        {-2.5e100L, "-2,5E100"},
        {1e-5L, "0,00001"},
        {1.2345e-5L, "0,000012345"},
        {1e-6L, "1E-6"},
        {1.5e-7L, "1,5E-7"},
        {LDBL_MAX, "1,18973149535723E4932"},
        {LDBL_TRUE_MIN, "3,64519953188247E-4951"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST_F(NumbersTest, StrToFloatReadsBackWhatFloatToStrWrites) {
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        // LDBL_MAX can be read back only because its fifteen digits round down; rounded up, the
        // text would be beyond the range and rejected.
        for (Extended value : {LDBL_TRUE_MIN, 1e-300L, 1.5e-7L, 1e-5L, 1.0L / 7, 1e14L, 1e15L,
                               -123456.789L, 1e4932L, LDBL_MAX, -LDBL_MAX}) {
            const std::string text = FloatToStr(value);
            EXPECT_EQ(FloatToStr(StrToFloat(text)), text) << text;
            // Half a unit in the fifteenth digit is at most 5e-15 of the value, the worst case
            // being a leading 1. For LDBL_TRUE_MIN the product underflows to 0, so that value has
            // to come back exactly.
            EXPECT_LE(std::fabs(StrToFloat(text) - value), std::fabs(value) * 5e-15L)
                << text; // 15 digits
        }
    }
}

TEST_F(NumbersTest, ToDoubleOverflowsInsteadOfBecomingInfinite) {
    EXPECT_EQ(ToDouble(1.5L), 1.5);
    EXPECT_EQ(ToDouble(-Extended(DBL_MAX)), -DBL_MAX);
    // The overflow test must follow the rounding to double: this value is greater than DBL_MAX as
    // an extended number, yet its nearest double is DBL_MAX.
    EXPECT_EQ(ToDouble(Extended(DBL_MAX) * (1 + 0x1p-60L)), DBL_MAX); // rounds down to the max
    EXPECT_EQ(ToDouble(1e-400L), 0);                                  // underflow is quiet
    // An infinite argument is reported as an overflow too, so no infinity passes through the
    // conversion.
    for (const Extended value :
         {1e309L, -1e309L, LDBL_MAX, std::numeric_limits<Extended>::infinity()})
        EXPECT_EQ(MessageOf([&] { ToDouble(value); }), "Floating point overflow")
            << static_cast<double>(value);
}

} // namespace
