#pragma once

#include <span>

#include "formats/hd/hd_state_memory.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"

// Views of one component in the state memory together with its HD. They own nothing and cost nothing to make;
// `HdStateManager` hands them out.

namespace kovra {

/// The classes in which a component is counted after a step; it may be in several.
struct DamageClasses {
    bool cracked{};
    bool yielded{};
    bool ultimate{};
};

struct UniaxialComponent {
    const HdRecord& hd;
    HdStateRecord& state;
};

/// One spring of a multi-spring section.
struct SectionSpring {
    const SpringGroup& group;
    SpringPosition position;
    HdStateRecord& state;
    std::int32_t offset;  ///< of the state in the state memory
    float weight;         ///< turns the state's force into a force: the area in stress form, else 1
};

/// The springs of one group of a section: one material, so one rule, and their states back to back.
struct SpringRun {
    const SpringGroup& group;
    std::span<const SpringPosition> positions;
    const CheckedStretch& states;  ///< of the section's springs
    std::int32_t first;            ///< where the group's states begin in `states`
    std::int32_t offset;           ///< and in the state memory
    std::int32_t stateBytes;
    float weight;  ///< turns a state's force into a force: the area in stress form, else 1

    HdStateRecord& State(std::uint32_t i) const {
        return states.At<HdStateRecord>(static_cast<std::size_t>(first) +
                                        std::size_t{i} * static_cast<std::size_t>(stateBytes));
    }
    std::int32_t StateOffset(std::uint32_t i) const { return offset + static_cast<std::int32_t>(i) * stateBytes; }
};

class SectionComponent {
public:
    SectionComponent(const HdTable& table, std::span<std::byte> memory, std::int32_t offset)
        : head(MutableRecordAt<SectionHead>(memory, offset)),
          record(MultiSpringAt(table.Data(), head.hdOffset)),
          hd(record.head),
          memory_(memory),
          offset_(offset) {}

    SectionHead& head;
    const MultiSpringView record;
    const MultiSpringHead& hd;

    bool IsStressForm() const { return head.flags.Has(SectionFlag::StressForm); }
    std::span<const SpringGroup> Groups() const { return IsStressForm() ? record.stressGroups : record.forceGroups; }
    /// Where the states of the springs begin in the state memory.
    std::int32_t SpringsOffset() const { return offset_ + std::int32_t{sizeof(SectionHead)}; }

    /// Calls `visit(const SpringRun&)` for every group in order.
    /// The record, checked on loading, keeps the springs' states inside the bytes that its head gives them.
    template <typename Visitor>
    void ForEachGroup(Visitor visit) const {
        const CheckedStretch states(memory_, SpringsOffset(), hd.stateBytes);
        std::size_t first = 0;
        std::int32_t offset = 0;
        for (const SpringGroup& group : Groups()) {
            const std::int32_t stateBytes = CatalogueEntry(group.model).stateBytes;
            const SpringRun run{group,
                                record.positions.subspan(first, group.springCount),
                                states,
                                offset,
                                SpringsOffset() + offset,
                                stateBytes,
                                IsStressForm() ? group.area : 1.0f};
            visit(run);
            first += group.springCount;
            offset += static_cast<std::int32_t>(group.springCount) * stateBytes;
        }
    }

    /// Calls `visit(const SectionSpring&)` for every spring in order.
    template <typename Visitor>
    void ForEachSpring(Visitor visit) const {
        ForEachGroup([&visit](const SpringRun& run) {
            for (std::uint32_t i = 0; i < run.group.springCount; ++i) {
                visit(SectionSpring{run.group, run.positions[i], run.State(i), run.StateOffset(i), run.weight});
            }
        });
    }

private:
    std::span<std::byte> memory_;
    std::int32_t offset_;
};

/// An isolator, or the two shear directions of a column: a ring of shear springs.
class IsolatorComponent {
public:
    IsolatorComponent(const HdTable& table, std::span<std::byte> memory, std::int32_t offset)
        : head(MutableRecordAt<IsolatorHead>(memory, offset)),
          hd(table.At(head.hdOffset)),
          memory_(memory),
          offset_(offset) {}

    IsolatorHead& head;
    const HdRecord& hd;

    int SpringCount() const { return hd.SpringCount(); }
    std::int32_t SpringOffset(int index) const {
        return offset_ + std::int32_t{sizeof(IsolatorHead)} + index * CatalogueEntry(hd.SpringModel()).stateBytes;
    }
    HdStateRecord& Spring(int index) const { return MutableRecordAt<HdStateRecord>(memory_, SpringOffset(index)); }
    /// The springs that lie along the two axes; their deformations are those of the ring.
    HdStateRecord& XSpring() const { return Spring(0); }
    HdStateRecord& YSpring() const { return Spring(SpringCount() / 2); }

private:
    std::span<std::byte> memory_;
    std::int32_t offset_;
};

}  // namespace kovra
