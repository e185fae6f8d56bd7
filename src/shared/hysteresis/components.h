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

    /// Calls `visit(const SectionSpring&)` for every spring in order.
    /// The record, checked on loading, keeps the springs' states inside the bytes that its head gives them.
    template <typename Visitor>
    void ForEachSpring(Visitor visit) const {
        const CheckedStretch states(memory_, SpringsOffset(), hd.stateBytes);
        auto position = record.positions.begin();
        std::int32_t offset = 0;
        for (const SpringGroup& group : Groups()) {
            const std::int32_t stateBytes = CatalogueEntry(group.model).stateBytes;
            const float weight = IsStressForm() ? group.area : 1.0f;
            for (std::uint32_t i = 0; i < group.springCount; ++i, offset += stateBytes) {
                visit(SectionSpring{group, *position++, states.At<HdStateRecord>(offset), SpringsOffset() + offset,
                                    weight});
            }
        }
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
