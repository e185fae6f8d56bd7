#include "shared/text/number_text.h"

#include "shared/text/exact_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <tuple>

#include "shared/text/number_scan.h"

namespace kovra {
namespace {

TEST(NumberText, KeepsFiveSignificantDigitsAndOneDecimal) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {0.1f, "0.1"},
        {1.234567f, "1.2346"},
        {2.0f, "2.0"},
        {-0.5f, "-0.5"},
        {123456.78f, "123456.8"},
        {1234.56f, "1234.6"},
        {99999.96f, "100000.0"},
        {0.00012345678f, "0.00012346"},
        {0.999996f, "1.0"},
        {1.20004f, "1.2"},
        {0.000000001f, "0.000000001"},
        {-1e-13f, "0"},
        {1000000.f, "1000000.0"},
        {1000001.f, "1.0e+6"},
        {25000000.f, "2.5e+7"},
        {-1.234567e20f, "-1.23457e+20"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text);
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatCommaNumber(3.5f), ",3.5");
}

TEST(NumberText, FollowsItsPattern) {
    const struct {
        const char* pattern;
        float value;
        const char* text;
    } cases[] = {
        {"K0=\b", 2, "K0=2"},
        {",\b\f)", 2.5f, ",2.5)"},
        {"\b", 99999.96f, "100000"},
        {"%3", -9.99999f, "-10.0"},
        {"%0", 0.26f, "0.3"},
        {"%25", 0.33333334f, "0.3333333433"},
        {"%7%+.8f", 1, "+1.0"},
        {"%7%+.8f", 0.123456789f, "+0.1234568"},
        {"%+f\fL", 3e6f, "+3.0e+6L"},
        {"%.0f", 12.6f, "13"},
        {"%.1f", 0.01f, "0"},
        {"ratio %.2f\f(%)", 1.256f, "ratio 1.26(%)"},
        {"%s (\f)%s", 1.5f, "N3 (1.5)"},
        {"\\ (H=\f %s)", 3, " (H=3.0 N3)"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.pattern, c.value, "N3"), c.text);
}

TEST(NumberText, ReadsBackWithinHalfOfItsLastDigit) {
    // Five significant digits leave an error of at most half a unit in the fifth; from 100000 on, the one decimal
    // that is always kept is rounded by the second. Below 1e-7 the twelve decimals of the fixed form limit it.
    std::mt19937 random(2);
    std::uniform_real_distribution<double> exponent(-7, 9);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        const float value = static_cast<float>(mantissa(random) * std::pow(10.0, exponent(random)));
        const double magnitude = std::abs(value);
        const double allowed = magnitude >= 1e5 && magnitude <= 1e6 ? 0.05 + 1e-7 * magnitude : 5.0001e-5 * magnitude;
        const std::string text = FormatNumber(value);
        ASSERT_LE(std::abs(std::strtod(text.c_str(), nullptr) - value), allowed + 1e-12) << value << " gave " << text;
    }
}

// The source data file's form: a value that five digits give back stays as short; any other takes the digits it
// needs to be read back as the same float, whatever its pattern around it.
TEST(NumberText, TheExactFormReadsBackAsTheSameFloat) {
    EXPECT_EQ(FormatExactNumber(0.2F), "0.2");
    EXPECT_EQ(FormatExactNumber(300), "300.0");
    EXPECT_EQ(FormatExactNumber(0), "0");
    EXPECT_EQ(FormatExactNumber(1000 / 9.8F), "102.04082");
    EXPECT_EQ(FormatExactNumber("W=\b\f kN", 2.5e7F), "W=2.5e+7 kN");
    EXPECT_EQ(FormatExactNumber(" %6", 1.0F / 3), " 0.33333334");
    EXPECT_EQ(FormatExactNumbers(" Y({} {})", {1000 / 9.8F, -0.2F}), " Y(102.04082 -0.2)");
    // From 1e-4 on: below, the twelve decimals of the fixed form hold fewer than nine digits.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> exponent(-4, 9);
    for (int i = 0; i < 100000; ++i) {
        const double sign = i % 2 == 0 ? 1 : -1;
        const float value = static_cast<float>(sign * std::pow(10.0, exponent(random)));
        const std::string text = FormatExactNumber(value);
        ASSERT_EQ(ReadNumber<float>(text), value) << std::setprecision(9) << value << " gave " << text;
    }
}

// A value taken to other units is written in the notation of the number it replaces, with the fewest digits that
// read back as it: so the numbers typed come back as typed.
TEST(NumberText, AConvertedValueTakesTheFormOfTheNumberTyped) {
    const std::tuple<float, std::string_view, std::optional<std::string>> cases[] = {
        {43000, "43", "43000"},
        {43, "43000.5", "43"},
        {6000, "6.0", "6000.0"},
        {0.4F, "400", "0.4"},
        {-0.25F, "-250", "-0.25"},
        {5e10F, "50000", "50000000000"},
        {1.0204082e6F, "1e9", "1.0204082e6"},
        {1e9F, "1.0204082e6", "1e9"},
        {2e6F, "2.0e+6", "2.0e+6"},
        {3e-4F, "3E-1", "3E-4"},
        {1e20F, "1", "1e+20"},
        {7, "+2", "+7"},
        {std::numeric_limits<float>::infinity(), "1", std::nullopt},
    };
    for (const auto& [value, typed, written] : cases) {
        EXPECT_EQ(NumberInFormOf(value, typed), written) << typed;
        if (written) {
            EXPECT_EQ(ReadNumber<float>(*written), value) << *written;
        }
    }
}

}  // namespace
}  // namespace kovra
