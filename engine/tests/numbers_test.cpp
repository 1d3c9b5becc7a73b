/*
 * Checks the conversions between text and numbers in both directions. Parsing takes the whole text
 * or throws a ConversionError that quotes it; blanks, a decimal comma, hexadecimal and values out
 * of range are refused. Formatting comes in three forms, of which the shortest must read back as
 * the very same double.
 */
#include "engine/numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"

namespace orvane {
namespace {

TEST(Numbers, ParseDoubleTakesPointDecimals) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"29.97", 29.97}, {"25", 25.0},    {"-1.5", -1.5}, {"0.000", 0.0},
      {".5", 0.5},      {"1e3", 1000.0}, {"2.5E-1", 0.25},
  };
  // The comparison is exact: parsing must give the same double as the compiler does for the
  // literal.
  for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
}

TEST(Numbers, ParseDoubleRefusesAnythingElseNamingTheText) {
  const char* bad[] = {"", " 1", "1 ", "1,5", "1.2.3", "abc", "12a", "0x10", "inf", "nan", "1e999"};
  for (const char* text : bad) {
    try {
      ParseDouble(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      // The quotes are part of what is looked for, so an empty text must still show in the
      // message, as ''.
      EXPECT_THAT(e.what(), testing::HasSubstr("'" + std::string(text) + "'"));
    }
  }
}

TEST(Numbers, ParseInt32CoversItsRangeAndNoMore) {
  EXPECT_EQ(ParseInt32("0"), 0);
  EXPECT_EQ(ParseInt32("320"), 320);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
  // The second and third entries lie one step outside the range at either end, so a value that
  // wraps round would show up here.
  const char* bad[] = {"", "2147483648", "-2147483649", "1.0", "abc", " 5", "5 ", "0x10"};
  for (const char* text : bad) EXPECT_THROW(ParseInt32(text), ConversionError) << text;
  try {
    ParseInt32("2147483648");
  } catch (const ConversionError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("2147483648"));
  }
}

TEST(Numbers, Formats) {
  // 0.1 + 0.2 is a double just above 0.3. Three decimals and fifteen digits both round the excess
  // away, but the shortest form needs seventeen digits to tell it from 0.3.
  const struct {
    double value;
    const char* fixed3;
    const char* general15;
    const char* shortest;
  } cases[] = {
      {29.97, "29.970", "29.97", "29.97"},
      {25.0, "25.000", "25", "25"},
      {23.976 * 10000, "239760.000", "239760", "239760"},
      {0.1 + 0.2, "0.300", "0.3", "0.30000000000000004"},
      {1.0 / 3, "0.333", "0.333333333333333", "0.3333333333333333"},
      {0.0005, "0.001", "0.0005", "5e-04"},  // just above a half thousandth in binary
      {1.0005, "1.000", "1.0005", "1.0005"},   // just below
      {-1.25, "-1.250", "-1.25", "-1.25"},
      {0.0, "0.000", "0", "0"},
      {1e20, "100000000000000000000.000", "1e+20", "1e+20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(FormatFixed3(c.value), c.fixed3);
    EXPECT_EQ(FormatGeneral15(c.value), c.general15);
    EXPECT_EQ(FormatShortest(c.value), c.shortest);
  }
}

TEST(Numbers, ShortestFormReadsBackExactly) {
  // The last value is the largest finite double; a text rounded up even slightly would overflow on
  // the way back.
  for (double v : {29.97, 1.0 / 3, 23.976 * 10000, 1e-300, 1.7976931348623157e308})
    EXPECT_EQ(ParseDouble(FormatShortest(v)), v);
}

}  // namespace
}  // namespace orvane
