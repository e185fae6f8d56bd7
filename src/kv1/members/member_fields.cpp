/*
 * Converts the fields of a MemberLine into values of member records, scaled to the model's units
 * where they have a dimension. Missing values become zeros or a default, so the readers that
 * return a bool tell the caller whether anything useful was given. EndReleases instead remembers
 * across its calls whether it turned a request down.
 */
#include "kv1/members/member_fields.h"

#include <fmt/core.h>

namespace kovra::kv1 {

float ReadSsRatio(const MemberLine& line, float current) {
    const float ratio = FirstOr(line.Field("+\tss"), current);
    // Zero counts as not given, so "ss=0" also yields the default.
    return ratio == 0 ? kDefaultSsRatio : ratio;
}

std::array<float, 2> ReadRigidZones(const MemberLine& line) {
    return Padded<2>(line.Field("+2r(", line.Scale().length));
}

bool ReadEndOffsets(const MemberLine& line, EndOffsetRecord& record) {
    std::vector<Float3> offsets = line.Offsets();
    // Missing offsets become zero vectors, and those after the second are dropped.
    offsets.resize(2);
    record.offsets = {offsets[kEnd1], offsets[kEnd2]};
    return std::ranges::any_of(record.offsets, AnyNonZero);
}

bool ReadElasticZone(const MemberLine& line, std::string_view key, ElasticZoneRecord& zone) {
    zone.lengths = Padded<2>(line.Keyed(key, 2, line.Scale().length));
    for (float& length : zone.lengths) length = std::abs(length);
    return AnyNonZero(zone.lengths);
}

bool ReadFactors(const MemberLine& line, std::string_view key, float scale, std::array<float, 2>& stiffness) {
    stiffness = Padded<2>(line.Field(fmt::format("+2{}(", key), scale));
    return AnyNonZero(stiffness);
}

bool ReadBendingFactors(const MemberLine& line, std::string_view key, std::array<bool, 2> hasSpring,
                        std::array<float, 2>& stiffness) {
    // The result is ignored because values at pinned ends are discarded next; only what remains
    // decides the return value.
    ReadFactors(line, key, line.Scale().Moment(), stiffness);
    for (int end : kBothEnds) {
        if (!hasSpring[end]) stiffness[end] = 0;
    }
    return AnyNonZero(stiffness);
}

void ReadPrincipalAxis(MemberLine& line, LocalAxesRecord& axes) {
    for (const auto& [pattern, option] :
         {std::pair("3\tX(", PrincipalAxisOption::VectorX), std::pair("3\tY(", PrincipalAxisOption::VectorY)}) {
        const std::vector<float> vector = line.Field(pattern);
        if (vector.empty()) continue;
        axes.reference = Padded<3>(vector);
        axes.option = option;
        // A short vector is reported but kept, padded with zeros. Either way the return means that
        // an angle on the same line is not read.
        if (vector.size() < 3) line.Report(Kv1Message::InvalidPrincipalAxis);
        return;
    }
    constexpr float kFullTurn = 360;
    float angle = std::fmod(FirstOr(line.Field("\aprincipal")), kFullTurn);
    if (angle < 0) angle += kFullTurn;
    // An angle of -90 arrives as 270 and 450 as 90, while 360 arrives as 0 and leaves the axes
    // alone. The upper bound matters because a tiny negative angle plus 360 can round to 360.
    if (!(angle > 0 && angle < kFullTurn)) return;
    axes.Angle() = angle;
    axes.option = PrincipalAxisOption::Angle;
}

std::optional<int> EndReleases::OneEnd(const EndWords& words) {
    const bool atEnd1 = line_.Has(words[kEnd1]);
    if (!line_.Has(words[kEnd2])) return atEnd1 ? std::optional(kEnd1) : std::nullopt;
    refusedAny_ |= atEnd1;
    return kEnd2;
}

std::array<bool, 2> EndReleases::ShearRollers(const EndWords& words, std::array<bool, 2> hasSpring) {
    const std::array asked{line_.Has(words[kEnd1]), line_.Has(words[kEnd2])};
    std::array<bool, 2> rollers{};
    rollers[kEnd2] = asked[kEnd2] && hasSpring[kEnd1];
    // If both ends ask and both have springs, end 2 gets the roller and end 1 is refused. If end 1
    // has no spring, end 2 is refused, and end 1 can still get its roller.
    rollers[kEnd1] = asked[kEnd1] && hasSpring[kEnd2] && !rollers[kEnd2];
    refusedAny_ |= rollers != asked;
    return rollers;
}

}  // namespace kovra::kv1
