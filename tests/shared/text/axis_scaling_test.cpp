/*
 * Checks how a graph axis gets its scale factor, tick interval and limits from the data.
 * ComputeAxisScale chooses them all, while AdjustAxisScale works on an axis that already has
 * limits and fits the factor and tick count to them. Limits and intervals are in axis units, that
 * is, data divided by the factor, so comparisons with data go through ToAxisUnits.
 */
#include "shared/text/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kovra {
namespace {

using enum AxisOption;

TEST(AxisScaling, ChoosesFactorIntervalAndLimits) {
    // The label names the factor as a power of ten: with "10e+7" the data is divided by 1e7, so
    // 8e8 becomes 80. The tick count is the number of intervals, not of marks: 0 to 60 by 15 gives
    // 4.
    const struct {
        float dataMin, dataMax;
        Flags<AxisOption> options;
        const char* label;
        float interval, axisMin, axisMax;
        int ticks;
        bool decimals;
    } cases[] = {
        {0, 50000, {}, "1000", 15, 0, 60, 4, false},
        {-1, 1, Symmetric, "0.01", 50, -100, 100, 4, false},
        {-1, 10, Symmetric, "", 3, -3, 12, 5, false},
        {8, 10, {}, "", 1, 8, 10, 2, false},
        {-10, -8, {}, "", 1, -10, -8, 2, false},
        {0, 25, {Steps, Time}, "", 5, 0, 25, 5, false},
        {0, 3, Time, "", 0.5f, 0, 3, 6, true},
        {0, 9, Fine, "", 2.5f, 0, 10, 4, true},
        {0, 0.05f, Fine, "0.01", 1.5f, 0, 6, 4, true},
        {0, 4e-7f, Fine, "10e-6", 0.1f, 0, 0.4f, 4, true},
        {0, 4000, {Fine, NoFactor}, "", 1000, 0, 4000, 4, false},
        {0, 8e8f, {}, "10e+7", 20, 0, 80, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataMax);
        // Starts with a stale label, so the cases that expect an empty one prove that it is
        // cleared.
        AxisScale axis{.dataMax = c.dataMax, .dataMin = c.dataMin, .scaleLabel{"old"}};
        ComputeAxisScale(axis, c.options);
        EXPECT_EQ(axis.scaleLabel.View(), c.label);
        EXPECT_FLOAT_EQ(axis.tickInterval, c.interval);
        EXPECT_FLOAT_EQ(axis.axisMin, c.axisMin);
        EXPECT_FLOAT_EQ(axis.axisMax, c.axisMax);
        EXPECT_EQ(axis.tickCount, c.ticks);
        EXPECT_EQ(axis.decimals != 0, c.decimals);
    }
}

// The axes that graphs chose for data they then cut: a symmetric story shear of 12.4 hundred kN whose interval
// rounded down to 6 (now 7.5), a floor force of 16.115 hundred kN on an axis to 16 (now 20), a deformation of
// -0.42 on one from -0.4 (now -0.5); and a last step's time that rounding took past 20 s.
TEST(AxisScaling, AnAutomaticAxisHoldsItsData) {
    const struct {
        float dataMin, dataMax;
        Flags<AxisOption> options;
        float axisMin, axisMax;
    } cases[] = {
        {-1150, 1240, {Fine, Symmetric}, -15, 15},
        {0, 1611.5f, Fine, 0, 20},
        {-0.42f, 0.05f, Fine, -0.5f, 0.1f},
        {0, 20.000002f, Time, 0, 20},
        {0, 2000, Steps, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataMax);
        AxisScale axis{.dataMax = c.dataMax, .dataMin = c.dataMin};
        ComputeAxisScale(axis, c.options);
        EXPECT_FLOAT_EQ(axis.axisMin, c.axisMin);
        EXPECT_FLOAT_EQ(axis.axisMax, c.axisMax);
    }

    // Over ranges of every size and side, for each kind of axis.
    for (int i = 0; i < 4000; ++i) {
        // Sizes run from 1e-6 to 1e6. The multipliers scatter the values but keep each run the
        // same, and the products stay within a 32-bit int. For each third i the low end is zero,
        // which gives one-sided data.
        const float size = std::pow(10.0f, static_cast<float>(i % 13 - 6));
        const float high = size * static_cast<float>((i * 7919) % 1000) / 97.0f;
        const float low = -size * static_cast<float>((i * 104729) % 1000) / 89.0f * static_cast<float>(i % 3 != 0);
        for (Flags<AxisOption> options :
             {Flags<AxisOption>{}, Flags<AxisOption>{Fine}, Flags<AxisOption>{Symmetric},
              Flags<AxisOption>{Fine, Symmetric}, Flags<AxisOption>{Time}, Flags<AxisOption>{Fine, NoFactor}}) {
            AxisScale axis{.dataMax = high, .dataMin = low};
            ComputeAxisScale(axis, options);
            // Allows for float rounding. The lower bound of 0 keeps a reversed axis from making
            // the slack negative.
            const double slack = 1e-4 * std::max(axis.axisMax - axis.axisMin, 0.0f);
            EXPECT_LE(axis.axisMin, axis.ToAxisUnits(low) + slack) << low << " " << high << " " << options.ToWord();
            EXPECT_GE(axis.axisMax, axis.ToAxisUnits(high) - slack) << low << " " << high << " " << options.ToWord();
        }
    }
}

TEST(AxisScaling, EndsWithADrawableAxisForAnyData) {
    // A denormal, values whose difference overflows a float, infinity and NaN. The loops pair them
    // both ways round, so the minimum may also exceed the maximum.
    const float values[] = {0, 1e-44f, -3e38f, 3e38f, std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float low : values) {
        for (float high : values) {
            for (Flags<AxisOption> options : {Fine, Time, NoFactor, Symmetric}) {
                AxisScale axis{.dataMax = high, .dataMin = low};
                ComputeAxisScale(axis, options);
                AdjustAxisScale(axis, options);
                // Testing the difference also catches finite limits that lie too far apart for a
                // float.
                EXPECT_TRUE(std::isfinite(axis.axisMax - axis.axisMin) && axis.tickInterval > 0);
                EXPECT_LE(axis.tickCount, 1002);
            }
        }
    }
}

TEST(AxisScaling, UserLimitsGetAFactorThatFitsTheData) {
    AxisScale axis{.dataMax = 45000, .axisMax = 50, .axisMin = -10, .tickInterval = 10};
    AdjustAxisScale(axis, Fine);
    // 45000/1000 = 45 fits below the limit of 50, and the span of 60 holds six intervals of 10.
    EXPECT_EQ(axis.scaleFactor, 1000);
    EXPECT_EQ(axis.tickCount, 6);

    axis.dataMax = 0.45f;
    // The calls build on one another: without Fine the factor from the call before stays, and with
    // it 0.45 gets 0.01, which again gives 45.
    AdjustAxisScale(axis, {});
    EXPECT_EQ(axis.scaleFactor, 1000);
    AdjustAxisScale(axis, Fine);
    EXPECT_EQ(axis.scaleLabel, "0.01");
    AdjustAxisScale(axis, {Fine, Steps});
    EXPECT_EQ(axis.scaleFactor, 0);
}

}  // namespace
}  // namespace kovra
