/*
 * Packs the optional data of members, such as local axes or node lists, into one byte block. A
 * member's flags and counts decide which parts its entry has, and the ForEachPart overloads walk
 * them in stored order with a visitor that measures, reads or writes. Append places a new entry at
 * the end of the block and records its offset in the member, from which Read, Write and the direct
 * accessors find it again. The flags and counts must therefore be final before an entry is
 * appended, and unchanged while it is in use.
 */
#include "formats/element_data.h"

#include <stdexcept>

namespace kovra {
namespace {

// The layout of each kind's entry: `visit(part)` for every sub-record that is present, `visit(list, count)` for a
// list, in stored order. Length, reading and writing all follow from these.

void ForEachPart(const BeamRecord& beam, auto& data, auto&& visit) {
    // Absent parts leave no gap: with panel zones and local axes alone, the axes start directly
    // behind the panel zones. Reordering these lines would change where stored entries are read.
    if (beam.flags.Has(BeamFlag::PanelZones)) visit(data.panelZones);
    if (beam.flags.Has(BeamFlag::EndOffsets)) visit(data.endOffsets);
    if (beam.flags.Has(BeamFlag::ElasticZone)) visit(data.elasticZone);
    // One bit of the group is enough to store the whole set of factors.
    if (beam.flags.HasAny(BeamFlag::StiffnessFactors)) visit(data.factors);
    if (beam.flags.Has(BeamFlag::LocalAxes)) visit(data.localAxes);
}

void ForEachPart(const ColumnRecord& column, auto& data, auto&& visit) {
    if (column.flags.Has(ColumnFlag::PanelZones)) visit(data.panelZones);
    if (column.flags.Has(ColumnFlag::EndOffsets)) visit(data.endOffsets);
    for (int plane : kBothPlanes) {
        // Each plane has its own flag, so a zone in one plane alone takes the first place,
        // whichever plane it is.
        if (column.flags.Has(kColumnPlaneFlags[plane].elasticZone)) visit(data.elasticZones[plane]);
    }
    if (column.flags.HasAny(ColumnFlag::StiffnessFactors)) visit(data.factors);
    if (column.flags.Has(ColumnFlag::LocalAxes)) visit(data.localAxes);
    if (column.flags.Has(ColumnFlag::MultiSpring)) visit(data.multiSpring);
}

void ForEachPart(const WallRecord& wall, auto& data, auto&& visit) {
    if (wall.flags.Has(WallFlag::LocalAxes)) visit(data.localAxes);
    // Unsigned, so that a negative count in a file gives an entry that no block holds.
    for (int end : kBothEnds) visit(data.midNodes[end], static_cast<std::uint32_t>(wall.midNodeCounts[end]));
    // Must stay last, because MsAreaOffsetOf finds the area by counting back from the end of the
    // entry.
    if (wall.flags.Has(WallFlag::MultiSpring)) visit(data.multiSpring);
}

void ForEachPart(const ShearElementRecord& element, auto& data, auto&& visit) {
    if (element.flags.Has(ShearElementFlag::LocalAxes)) visit(data.localAxes);
    if (!element.flags.Has(ShearElementFlag::MemberResults)) return;
    // MemberResults counts back from the end of the entry, so no part may follow these.
    for (int pair : kBothPairs) {
        if (element.DefinesPair(pair)) visit(data.results[pair]);
    }
}

void ForEachPart(const LinkRecord& link, auto& data, auto&& visit) {
    if (link.flags.Has(LinkFlag::PanelZones)) visit(data.panelZones);
    if (link.flags.Has(LinkFlag::EndOffsets)) visit(data.endOffsets);
}

void ForEachPart(const CableRecord& cable, auto& data, auto&& visit) {
    // The nodes come first because CableNodes reads them at the entry's offset itself.
    visit(data.nodes, cable.nodeCount);
    visit(data.coefficients, cable.nodeCount);
}

template <DeviceRecord Device>
void ForEachPart(const Device& device, auto& data, auto&& visit) {
    const Flags<DeviceFlag> flags = device.flags;
    // A sub-element has no entry, whatever its other flags say.
    if (flags.Has(DeviceFlag::SubElement)) return;
    if (flags.Has(DeviceFlag::EndOffsets)) visit(data.endOffsets);
    // The first case that applies wins, so a multi-direction device stores no single direction
    // even if a line flag is set too.
    if (flags.Has(DeviceFlag::MultiDirection)) {
        visit(data.multiDirection.across);
        visit(data.multiDirection.along);
        if (flags.Has(DeviceFlag::WithRotation)) visit(data.multiDirection.lever);
    } else if (flags.Has(DeviceFlag::AcrossLine)) {
        visit(data.acrossLine);
    } else if (flags.HasAny({DeviceFlag::AlongLine, DeviceFlag::AboutLine})) {
        visit(data.direction);
    } else if (flags.Has({DeviceFlag::LocalSystem, DeviceFlag::EndOffsets})) {
        // End offsets give the device an entry, whose offset then needs the word that would hold
        // the coordinate system, so the system moves into the entry. Without end offsets there is
        // no entry and the system stays in the record.
        visit(data.direction);
        visit(data.coordSystem);
    }
}

void ForEachPart(const MemberOfKind<IsolatorRecord, ToggleRecord, PanelRecord> auto&, auto&, auto&&) {}

// Adds up sizes from types and counts and never looks at the values. The sum has 64 bits: a
// mid-node count of -1 arrives as 4294967295 and gives 17179869180 bytes, which 32 bits could not
// hold.
struct PartMeter {
    std::int64_t length = 0;

    template <typename Part>
    void operator()(const Part&) {
        length += sizeof(Part);
    }
    template <typename Item>
    void operator()(const std::vector<Item>&, std::size_t count) {
        length += static_cast<std::int64_t>(count * sizeof(Item));
    }
};

// Copies parts out of the block, moving its offset on by the size of each, so it depends on being
// called in stored order.
struct PartReader {
    const Bytes& bytes;
    std::int64_t offset;

    template <typename Part>
    void operator()(Part& part) {
        part = RecordAt<Part>(bytes, offset);
        offset += sizeof(Part);
    }
    template <typename Item>
    void operator()(std::vector<Item>& list, std::size_t count) {
        if (count == 0) return;
        const auto stored = RecordsAt<Item>(bytes, offset, count);
        list.assign(stored.begin(), stored.end());
        offset += static_cast<std::int64_t>(stored.size_bytes());
    }
};

// Overwrites bytes in place and never enlarges the block; Append makes the room first.
struct PartWriter {
    Bytes& bytes;
    std::int64_t offset;

    template <typename Part>
    void operator()(const Part& part) {
        MutableRecordAt<Part>(bytes, offset) = part;
        offset += sizeof(Part);
    }
    template <typename Item>
    void operator()(const std::vector<Item>& list, std::size_t count) {
        // The count in the record fixes the length of the entry, so a list of three nodes under a
        // count of two would run into the next part.
        if (list.size() != count) throw std::logic_error("a member's list does not match its count");
        for (const Item& item : list) (*this)(item);
    }
};

template <typename Member>
std::int32_t EntryOffset(const Member& member) {
    if constexpr (requires { member.elementDataOffset; }) {
        return member.elementDataOffset;
    } else {
        return 0;
    }
}

/// The multi-spring area is the last part of an entry.
template <typename Area, typename Member>
std::int32_t MsAreaOffsetOf(const Member& member) {
    // With an entry at 1000 of 600 bytes and an area of 500, the result is 1000 + 600 - 500 =
    // 1100. Without the flag it is the end of the entry.
    const std::int64_t areaLength = member.flags.Has(Member::Flag::MultiSpring) ? sizeof(Area) : 0;
    return static_cast<std::int32_t>(member.elementDataOffset + ElementDataLength(member) - areaLength);
}

// Lets the non-const accessors reuse the const ones. Writing through the result is defined only
// because their block is not const.
template <typename Item>
std::span<Item> Writable(std::span<const Item> items) {
    return {const_cast<Item*>(items.data()), items.size()};
}

}  // namespace

template <MemberRecord Member>
std::int64_t ElementDataLength(const Member& member) {
    // Serves just to name the parts for the visitor, so one empty object does for every call.
    static const ElementDataOf<Member> kAnyData{};
    PartMeter meter;
    // The meter is passed by reference, so its sum is still there after the walk.
    ForEachPart(member, kAnyData, meter);
    return meter.length;
}

template <MemberRecord Member>
void SetElementDataOffset(Member& member, std::int32_t offset) {
    if constexpr (DeviceRecord<Member>) {
        if (ElementDataLength(member) == 0) return;  // the word is the coordinate system
    }
    // Must come before the multi-spring offsets below, which are derived from it.
    if constexpr (requires { member.elementDataOffset; }) member.elementDataOffset = offset;
    if constexpr (MemberOfKind<Member, ColumnRecord>) member.msAreaOffset = MsAreaOffsetOf<ColumnMsArea>(member);
    if constexpr (MemberOfKind<Member, WallRecord>) {
        // A wall without springs keeps what it has here, whereas a column's offset is always set.
        if (member.flags.Has(WallFlag::MultiSpring)) member.MsAreaOffset() = MsAreaOffsetOf<WallMsBlock>(member);
    }
}

template <MemberRecord Member>
bool ElementDataBlock::Holds(const Member& member) const {
    const auto words = static_cast<std::size_t>(ElementDataLength(member)) / sizeof(std::int32_t);
    // An empty entry passes whatever the offset, since a device may hold its coordinate system
    // there.
    return words == 0 || HoldsRecords<std::int32_t>(bytes_, EntryOffset(member), words);
}

// Parts that the flags leave out keep their value-initialized state in the result.
template <MemberRecord Member>
ElementDataOf<Member> ElementDataBlock::Read(const Member& member) const {
    ElementDataOf<Member> data{};
    ForEachPart(member, data, PartReader{bytes_, EntryOffset(member)});
    if constexpr (DeviceRecord<Member>) {
        const bool inRecord = !member.flags.Has(DeviceFlag::SubElement) && ElementDataLength(member) == 0;
        // The counterpart of the case in which the entry itself holds the system.
        if (inRecord && member.flags.Has(DeviceFlag::LocalSystem)) data.coordSystem = member.coordSystem;
    }
    return data;
}

// The entry must already have its place, and the record's flags and counts must describe `data`.
template <MemberRecord Member>
void ElementDataBlock::Write(Member& member, const ElementDataOf<Member>& data) {
    ForEachPart(member, data, PartWriter{bytes_, EntryOffset(member)});
    if constexpr (DeviceRecord<Member>) {
        if (ElementDataLength(member) == 0) member.coordSystem = data.coordSystem;
    }
}

// In a block of 480 bytes, an entry of 24 gets offset 480 and the block grows to 504. The offset
// is taken before the block grows, and Write then relies on it. Growing may move the bytes, which
// invalidates spans and references handed out earlier.
template <MemberRecord Member>
void ElementDataBlock::Append(Member& member, const ElementDataOf<Member>& data) {
    SetElementDataOffset(member, Length());
    bytes_.resize(bytes_.size() + static_cast<std::size_t>(ElementDataLength(member)));
    Write(member, data);
}

void ElementDataBlock::Erase(std::int32_t offset, std::int64_t length) {
    if (!HoldsRecords<std::byte>(bytes_, offset, static_cast<std::size_t>(length))) {
        throw std::out_of_range("an entry lies outside the element data");
    }
    // Entries behind the gap move down by `length`, but no member is changed here. After erasing
    // 24 bytes at 480, an entry stored at 504 lies at 480, and its member needs the new offset.
    bytes_.erase(bytes_.begin() + offset, bytes_.begin() + offset + length);
}

// The lists of both ends lie back to back, so one span covers them, and midNodeCounts tells where
// the second begins.
std::span<const std::int32_t> ElementDataBlock::MidNodes(const WallRecord& wall) const {
    const auto count = static_cast<std::size_t>(wall.midNodeCounts[kEnd1] + wall.midNodeCounts[kEnd2]);
    if (count == 0) return {};
    // Repeats the wall's layout by hand: a part added before the mid-nodes in ForEachPart must be
    // counted here too.
    const std::int64_t axesLength = wall.flags.Has(WallFlag::LocalAxes) ? sizeof(LocalAxesRecord) : 0;
    return RecordsAt<std::int32_t>(bytes_, wall.elementDataOffset + axesLength, count);
}

std::span<std::int32_t> ElementDataBlock::MidNodes(const WallRecord& wall) {
    return Writable(std::as_const(*this).MidNodes(wall));
}

std::span<const std::int32_t> ElementDataBlock::CableNodes(const CableRecord& cable) const {
    if (cable.nodeCount == 0) return {};
    return RecordsAt<std::int32_t>(bytes_, cable.elementDataOffset, cable.nodeCount);
}

std::span<std::int32_t> ElementDataBlock::CableNodes(const CableRecord& cable) {
    return Writable(std::as_const(*this).CableNodes(cable));
}

const WallMsBlock& ElementDataBlock::MsBlock(const WallRecord& wall) const {
    if (!wall.flags.Has(WallFlag::MultiSpring)) throw std::logic_error("the wall has no multi-spring sections");
    // The place is worked out from the entry, not taken from the offset that the wall stores.
    return RecordAt<WallMsBlock>(bytes_, MsAreaOffsetOf<WallMsBlock>(wall));
}

WallMsBlock& ElementDataBlock::MsBlock(const WallRecord& wall) {
    return const_cast<WallMsBlock&>(std::as_const(*this).MsBlock(wall));
}

const ShearMemberResults& ElementDataBlock::MemberResults(const ShearElementRecord& element, int pair) const {
    if (!element.flags.Has(ShearElementFlag::MemberResults) || !element.DefinesPair(pair)) {
        throw std::logic_error("the shear element keeps no results of this pair");
    }
    // The results end the entry, the z pair's last.
    const std::int64_t fromEnd = pair == kPairX && element.DefinesPair(kPairZ) ? 2 : 1;
    // If the entry ends at 1000 and a result takes 40 bytes, the x pair lies at 920 and the z pair
    // at 960. With the x pair alone, it lies at 960.
    const std::int64_t entryEnd = element.elementDataOffset + ElementDataLength(element);
    return RecordAt<ShearMemberResults>(bytes_, entryEnd - fromEnd * std::int64_t{sizeof(ShearMemberResults)});
}

ShearMemberResults& ElementDataBlock::MemberResults(const ShearElementRecord& element, int pair) {
    return const_cast<ShearMemberResults&>(std::as_const(*this).MemberResults(element, pair));
}

// The templates are defined in this source file, so other sources can link only to the kinds
// instantiated here. A new kind needs a line below as well as a ForEachPart overload that accepts
// it.
#define KOVRA_INSTANTIATE(Member)                                                 \
    template std::int64_t ElementDataLength(const Member&);                       \
    template void SetElementDataOffset(Member&, std::int32_t);                    \
    template bool ElementDataBlock::Holds(const Member&) const;                   \
    template ElementDataOf<Member> ElementDataBlock::Read(const Member&) const;   \
    template void ElementDataBlock::Write(Member&, const ElementDataOf<Member>&); \
    template void ElementDataBlock::Append(Member&, const ElementDataOf<Member>&);

KOVRA_INSTANTIATE(BeamRecord)
KOVRA_INSTANTIATE(ColumnRecord)
KOVRA_INSTANTIATE(WallRecord)
KOVRA_INSTANTIATE(ShearElementRecord)
KOVRA_INSTANTIATE(LinkRecord)
KOVRA_INSTANTIATE(CableRecord)
KOVRA_INSTANTIATE(SpringRecord)
KOVRA_INSTANTIATE(IsolatorRecord)
KOVRA_INSTANTIATE(DamperRecord)
KOVRA_INSTANTIATE(ToggleRecord)
KOVRA_INSTANTIATE(PanelRecord)

#undef KOVRA_INSTANTIATE

}  // namespace kovra
