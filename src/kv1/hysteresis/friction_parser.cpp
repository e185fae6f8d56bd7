// The friction of SLD. The laws and their parameters D1 to D7 are listed in shared/hysteresis/bearing/friction.h.

#include <algorithm>
#include <cmath>

#include "kv1/hysteresis/bearing_parsers.h"
#include "shared/hysteresis/bearing/friction.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;
using enum HdRecordFlag;
using Parameters = std::array<float, 7>;

constexpr float kLeastUsualFactor = 0.005f;
constexpr float kGreatestUsualFactor = 0.2f;
constexpr float kGreatestFactor = 0.4f;

struct LawRow {
    std::string_view option;
    HdRecordFlag law;
    std::size_t leastCount;  ///< of the values that the user has to give
    std::size_t firstBound;  ///< the index from which the values bound the pressure and the velocity
    std::size_t count;
    Parameters builtIn;  ///< in newtons and millimetres
};

/// In the order in which the options are looked for.
constexpr LawRow kLaws[] = {
    {"/oi", FrictionOi, 2, 4, 6, {0.0801f, 0.0437f, 0.33f, 0.005f, 0.01f}},
    {"/sd", FrictionSd, 2, 2, 4, {0.217084f, 0.04125f, 0.05f, 150}},
    {"/tg", FrictionTg, 3, 4, 7, {0.19991f, 0.03335f, 0.0593f, 0.006758f, 0.01f, 200, 0.01f}},
    {"/bs", FrictionBs, 3, 3, 7, {0.112f, 0.00276f, 0.0863f, 0.5f, 20, 5, 500}},
    {"/e", FrictionE, 3, 3, 7, {0.0424f, 0.51f, 0.0894f, 0.5f, 40, 5, 500}},
    {"/dd", FrictionDd, 1, 2, 2, {0.033f, 1, 1, 1}},
};
constexpr Parameters kBuiltInE0{0.1115f, 0.13f, 0.0951f, 0.5f, 40, 5, 500};
constexpr Parameters kBuiltInE1{0.04766f, 0.6f, 0.1f, 0.5f, 40, 5, 500};

/// The parameters that give the same μ for a pressure and a velocity in the model's units.
Parameters Converted(HdRecordFlag law, const Parameters& given, ToModelUnits units) {
    return ConvertFrictionLaw(law, given, units.Stress(), units.length);
}

Parameters BuiltIn(const HdLine& line, const LawRow& row) {
    const bool hasVariants = row.law == FrictionE;
    const Parameters& given = hasVariants && line.HasOption("/0")   ? kBuiltInE0
                              : hasVariants && line.HasOption("/1") ? kBuiltInE1
                                                                    : row.builtIn;
    return Converted(row.law, given, ToModelUnits::FromNewtonsAndMillimetres(line.Units()));
}

void CompleteParameters(HdLine& line, const LawRow& row, Parameters& values) {
    const Parameters builtIn = BuiltIn(line, row);
    for (std::size_t i = row.firstBound; i < row.count; ++i) {
        if (values[i] == 0 && builtIn[i] != 0) line.Replace(values[i], builtIn[i], SldDefaultRange);
    }
    auto& [d1, d2, d3, d4, d5, d6, d7] = values;
    if (row.law == FrictionBs || row.law == FrictionE) {
        if (d4 > d5) std::swap(d4, d5);
        if (d6 > d7) std::swap(d6, d7);
    } else if (row.law == FrictionDd) {
        values = {d1, d2 != 0 ? d2 : 1, builtIn[2], builtIn[3]};
    }
}

struct FactorRange {
    float low;
    float high;
};

/// μ falls with the pressure and rises with the velocity. An open range is tried at 100 N/mm² and 1000 mm/s.
FactorRange ExtremeFactors(const HdLine& line, const SlidingBearingHd& hd) {
    const auto units = ToModelUnits::FromNewtonsAndMillimetres(line.Units());
    const FrictionRange range = FrictionRangeOf(hd);
    const float pressure = std::isinf(range.greatestPressure) ? 100 * units.Stress() : range.greatestPressure;
    const float velocity = std::isinf(range.greatestVelocity) ? 1000 * units.length : range.greatestVelocity;
    if (hd.Has(FrictionDd)) return {FrictionFactor(hd, pressure, velocity), FrictionFactor(hd, 0, 0)};
    return {FrictionFactor(hd, pressure, range.leastVelocity), FrictionFactor(hd, range.leastPressure, velocity)};
}

/// False when the user's values are missing or give no possible friction.
bool ReadLaw(HdLine& line, const LawRow& row, SlidingBearingHd& hd) {
    const std::vector<float> values = ReadFieldPattern(line.Text(), "+" + std::to_string(row.count) + "D(");
    if (values.size() < row.leastCount || values[0] == 0) return false;
    Parameters given{};
    std::ranges::copy(values, given.begin());
    // The constant beside a logarithm of the pressure is negative where the unit of stress is large.
    if (row.law == FrictionSd || row.law == FrictionTg) line.Read("D(", given[0]);
    hd.friction = Converted(row.law, given, ToModelUnits::FromSection(line.Units()));
    CompleteParameters(line, row, hd.friction);

    const auto [low, high] = ExtremeFactors(line, hd);
    if (!(low > 0 && high <= kGreatestFactor)) return false;
    const bool boundIsExtreme = row.law == FrictionOi || row.law == FrictionSd;
    if (low < kLeastUsualFactor || (boundIsExtreme && low == kLeastUsualFactor) || high > kGreatestUsualFactor) {
        line.Note(SldExtremeFriction);
    }
    return true;
}

/// D1 is a friction factor with "/0" (on the first normal force) or "/1" (on the current one), else a force.
bool ReadConstantFriction(HdLine& line, SlidingBearingHd& hd) {
    float value = 0;
    line.Read("+D(", value);
    if (value == 0) return false;
    if (line.HasOption("/0") || line.HasOption("/1")) {
        if (!UsualFrictionFactor(value)) line.Note(SldExtremeFriction);
        hd.friction = {std::min(value, kGreatestFactor), line.HasOption("/0") ? 0.0f : -1.0f};
    } else {
        const float force = value * ToModelUnits::FromSection(line.Units()).force;
        hd.friction = {force, force * hd.springShare};
    }
    return true;
}

}  // namespace

void ReadFriction(HdLine& line, SlidingBearingHd& hd) {
    const LawRow* row = std::ranges::find_if(kLaws, [&](const LawRow& law) { return line.HasOption(law.option); });
    const bool isNamed = row != std::end(kLaws);
    if (!isNamed) {
        if (ReadConstantFriction(line, hd)) return;
        row = std::ranges::find(kLaws, line.HasOption("/0") || line.HasOption("/1") ? FrictionE : FrictionOi,
                                &LawRow::law);
    }
    hd.hdFlags.Set(row->law);
    if (isNamed && ReadLaw(line, *row, hd)) return;
    line.Note(SldBuiltInParameters);
    hd.friction = BuiltIn(line, *row);
}

}  // namespace kovra::kv1
