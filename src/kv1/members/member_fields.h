#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "kv1/members/member_line.h"
#include "shared/geometry/line_members.h"

// The properties that several kinds of member give in the same way.
namespace kovra::kv1 {

/// The shear span ratio of a member that gives none.
inline constexpr float kDefaultSsRatio = 0.5F;
inline constexpr float kMaxLineMemberSsRatio = 3;

inline bool AnyNonZero(std::span<const float> values) {
    return std::ranges::any_of(values, [](float value) { return value != 0; });
}

/// "he=" and "Ce=".
template <MemberRecord Member>
void ReadMemberDamping(const MemberLine& line, Member& member) {
    member.dampingRatio = std::abs(FirstOr(line.Keyed("he", 1)));
    member.dampingCoeff = std::abs(FirstOr(line.Keyed("Ce", 1)));
}

/// "ss="; `current` when the line has none.
float ReadSsRatio(const MemberLine& line, float current = 0);
/// "r(r1 r2)".
std::array<float, 2> ReadRigidZones(const MemberLine& line);

// These return whether they found a value that is not zero.

/// The first "offset(x y z)" belongs to end 1, the second to end 2.
bool ReadEndOffsets(const MemberLine& line, EndOffsetRecord& record);
bool ReadElasticZone(const MemberLine& line, std::string_view key, ElasticZoneRecord& zone);
/// The two stiffnesses of the end connections behind a key such as "Ka".
bool ReadFactors(const MemberLine& line, std::string_view key, float scale, std::array<float, 2>& stiffness);
/// Likewise for bending; a pinned end has none.
bool ReadBendingFactors(const MemberLine& line, std::string_view key, std::array<bool, 2> hasSpring,
                        std::array<float, 2>& stiffness);

/// "X(" or "Y(" with a reference vector, or "principal" with an angle.
void ReadPrincipalAxis(MemberLine& line, LocalAxesRecord& axes);

/// Reads the pins and rollers of a beam or column, and refuses those that would leave a mechanism.
class EndReleases {
public:
    explicit EndReleases(const MemberLine& line) : line_(line) {}

    /// The released end of the axial or torsion spring. Only one can be, and end 2 comes first.
    std::optional<int> OneEnd(const EndWords& words);
    /// The shear rollers of a bending plane. Only one end can have one, and the other must resist bending.
    std::array<bool, 2> ShearRollers(const EndWords& words, std::array<bool, 2> hasSpring);

    bool RefusedAny() const { return refusedAny_; }

private:
    const MemberLine& line_;
    bool refusedAny_ = false;
};

inline constexpr auto kLineProblemMessages = std::to_array<ProblemMessage<LineProblem>>({
    {LineProblem::Size, Kv1Message::ElementSize},
    {LineProblem::ElasticZoneDropped, Kv1Message::ElasticZoneRefused},
    {LineProblem::NegativeAxis, Kv1Message::NegativeAxisDirection},
    {LineProblem::BadPrincipalAxis, Kv1Message::InvalidPrincipalAxis},
    {LineProblem::UnevenZones, Kv1Message::UnevenRigidZone},
});

/// A member's properties, before it has a place.
template <MemberRecord Member>
struct MemberDraft {
    Member record{};
    ElementDataOf<Member> data{};
};

}  // namespace kovra::kv1
