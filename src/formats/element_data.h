#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "formats/bytes.h"
#include "formats/member_records.h"
#include "formats/members/sub_records.h"

namespace kovra {

// A member's entry in the element data block holds only the sub-records that its flags announce. Unpacked, as below,
// it has a place for each of them, and those that are absent are zero.

struct BeamData {
    PanelZoneRecord panelZones{};
    EndOffsetRecord endOffsets{};
    ElasticZoneRecord elasticZone{};
    BeamStiffnessFactors factors{};
    LocalAxesRecord localAxes{};
};

struct ColumnData {
    PanelZoneRecord panelZones{};
    EndOffsetRecord endOffsets{};
    std::array<ElasticZoneRecord, 2> elasticZones{};  ///< by plane
    ColumnStiffnessFactors factors{};
    LocalAxesRecord localAxes{};
    ColumnMsArea multiSpring{};
};

struct WallData {
    LocalAxesRecord localAxes{};
    std::array<std::vector<std::int32_t>, 2> midNodes{};  ///< on the base and on the top, as many as `midNodeCounts`
    WallMsBlock multiSpring{};
};

struct ShearElementData {
    ShearElementAxes localAxes{};
    std::array<ShearMemberResults, 2> results{};  ///< by pair
};

struct LinkData {
    PanelZoneRecord panelZones{};
    EndOffsetRecord endOffsets{};
};

struct CableData {
    std::vector<std::int32_t> nodes{};  ///< as many as `nodeCount`
    /// For each node the unit vector of the segment that leaves it less that of the segment that arrives: the cable
    /// shortens by Σ coefficient·u.
    std::vector<Float3> coefficients{};
};

/// Of a spring or a damper.
struct DeviceData {
    EndOffsetRecord endOffsets{};
    /// The unit vector with `AlongLine` or `AboutLine`; the system's axis with both `LocalSystem` and `EndOffsets`.
    Float3 direction{};
    std::int32_t coordSystem{};  ///< with `LocalSystem`, whether it is stored in the entry or in the record
    ShearDeviceAxes acrossLine{};
    MultiDirectionAxes multiDirection{};
};

/// Isolators, toggles and panels have no element data.
struct NoElementData {};

// Declared only to name each kind's unpacked entry.
BeamData ElementDataTypeOf(const BeamRecord&);
ColumnData ElementDataTypeOf(const ColumnRecord&);
WallData ElementDataTypeOf(const WallRecord&);
ShearElementData ElementDataTypeOf(const ShearElementRecord&);
LinkData ElementDataTypeOf(const LinkRecord&);
CableData ElementDataTypeOf(const CableRecord&);
DeviceData ElementDataTypeOf(const SpringRecord&);
DeviceData ElementDataTypeOf(const DamperRecord&);
NoElementData ElementDataTypeOf(const IsolatorRecord&);
NoElementData ElementDataTypeOf(const ToggleRecord&);
NoElementData ElementDataTypeOf(const PanelRecord&);

template <MemberRecord Member>
using ElementDataOf = decltype(ElementDataTypeOf(std::declval<Member>()));

/// The bytes of a member's entry; 0 when it has none, as every `SubElement` record of a damper.
template <MemberRecord Member>
std::int64_t ElementDataLength(const Member& member);

/// Makes a member with an entry refer to it at `offset`, the references to its multi-spring area included.
template <MemberRecord Member>
void SetElementDataOffset(Member& member, std::int32_t offset);

/// The rigid arms of a beam, column or link: to the panel faces when it has panel zones, else its end offsets.
template <MemberOfKind<BeamRecord, ColumnRecord, LinkRecord> Member>
const std::array<Float3, 2>& EffectiveOffsets(const Member& member, const ElementDataOf<Member>& data) {
    return member.flags.Has(Member::Flag::PanelZones) ? data.panelZones.offsets : data.endOffsets.offsets;
}

/// The entries of all members, back to back in no particular order. To replace or remove an entry, which moves those
/// of other members, see member_kinds.h.
class ElementDataBlock {
public:
    ElementDataBlock() = default;
    explicit ElementDataBlock(Bytes bytes) : bytes_(std::move(bytes)) {}

    const Bytes& Stored() const { return bytes_; }
    std::int32_t Length() const { return static_cast<std::int32_t>(bytes_.size()); }

    /// Whether the member's entry lies inside the block. All access below throws when it does not.
    template <MemberRecord Member>
    bool Holds(const Member& member) const;

    template <MemberRecord Member>
    ElementDataOf<Member> Read(const Member& member) const;

    /// Overwrites the member's entry, whose length must not have changed.
    template <MemberRecord Member>
    void Write(Member& member, const ElementDataOf<Member>& data);

    /// Gives the member a new entry at the end of the block.
    template <MemberRecord Member>
    void Append(Member& member, const ElementDataOf<Member>& data);

    /// Takes bytes out. The caller moves the references to the entries behind them.
    void Erase(std::int32_t offset, std::int64_t length);

    // The parts that change in place.

    /// The mid nodes of the base, then those of the top.
    std::span<const std::int32_t> MidNodes(const WallRecord& wall) const;
    std::span<std::int32_t> MidNodes(const WallRecord& wall);
    std::span<const std::int32_t> CableNodes(const CableRecord& cable) const;
    std::span<std::int32_t> CableNodes(const CableRecord& cable);
    const WallMsBlock& MsBlock(const WallRecord& wall) const;
    WallMsBlock& MsBlock(const WallRecord& wall);
    const ShearMemberResults& MemberResults(const ShearElementRecord& element, int pair) const;
    ShearMemberResults& MemberResults(const ShearElementRecord& element, int pair);

    /// The local coordinate system of a spring or of a damper's head; 0 without one.
    template <DeviceRecord Device>
    std::int32_t CoordSystem(const Device& device) const {
        return Read(device).coordSystem;
    }

private:
    Bytes bytes_;
};

}  // namespace kovra
