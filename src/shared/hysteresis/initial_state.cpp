/*
 * Writes the first state of a member component, a section or a ring of shear springs into the
 * caller's state memory. Each entry point claims the block at its offset, then views it as a
 * record or component and starts the springs in it. A section's springs must be started before the
 * tangent stiffnesses and the flexibility are taken from them. The section path also writes to the
 * HD table, where it marks the materials it finds.
 */
#include "shared/hysteresis/initial_state.h"

#include "formats/hd/bearing_record.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/spring.h"

namespace kovra {
namespace {

/// One correction of the axial-force iteration may move this share of the smallest strain at strength.
constexpr float kAxialStrainStepShare = 0.1f;

// Whatever is not listed falls through to curved concrete, so a new model needs its own line here
// unless it is such a concrete.
HdRecordFlag MaterialFlagOf(HdModel model) {
    using enum HdModel;
    if (IsOneOf(model, SSC, SST)) return HdRecordFlag::HasOneSidedSteel;
    if (IsOneOf(model, SE3, SS3, SR3)) return HdRecordFlag::HasTrilinearSteel;
    if (model == SR4) return HdRecordFlag::HasHardeningSteel;
    if (IsOneOf(model, CE2, CS2)) return HdRecordFlag::HasBilinearConcrete;
    if (IsOneOf(model, CE3, CS3)) return HdRecordFlag::HasTrilinearConcrete;
    return HdRecordFlag::HasCurvedConcrete;
}

void NoteMaterials(HdRecord& hd, std::span<const SpringGroup> groups) {
    // Symmetry holds until a two-sided steel without the flag refutes it, so a section with no
    // such steel is marked symmetric too.
    hd.hdFlags.Set(HdRecordFlag::SymmetricSteel);
    for (const SpringGroup& group : groups) {
        hd.hdFlags.Set(MaterialFlagOf(group.model));
        // Leans on the order of the enumerators: a model placed between SE3 and SR4 would count as
        // two-sided steel.
        const bool twoSidedSteel = group.model >= HdModel::SE3 && group.model <= HdModel::SR4;
        if (twoSidedSteel && !group.flags.Has(SpringGroupFlag::Symmetric))
            hd.hdFlags.Clear(HdRecordFlag::SymmetricSteel);
    }
}

// Zero means none found yet, and is also the result when no group has a positive strain. Strains
// of 0, 0.003 and 0.002 give 0.002.
float SmallestStrainAtStrength(std::span<const SpringGroup> groups) {
    float smallest = 0;
    for (const SpringGroup& group : groups) {
        const float strain = group.CompressionReference().deformation;
        if (strain > 0 && (smallest == 0 || strain < smallest)) smallest = strain;
    }
    return smallest;
}

}  // namespace

HdInitBits InitMemberHdState(const HdTable& table, std::span<std::byte> memory, std::int32_t hdOffset,
                             std::int32_t stateOffset, float divisor) {
    const auto& hd = HdAs<UniaxialHd>(table.At(hdOffset));
    auto& state = MutableRecordAt<HdStateRecord>(ClaimState(memory, stateOffset, hd), 0);
    return InitSpring(hd.Model(), HdParameters(hd), state, hdOffset, InitialStiffnessOf(hd, divisor));
}

bool InitSectionHdState(HdTable& table, std::span<std::byte> memory, std::int32_t hdOffset, std::int32_t stateOffset,
                        Flags<SectionFlag> flags) {
    MutableRecordAt<SectionHead>(ClaimState(memory, stateOffset, table.At(hdOffset)), 0) = {hdOffset, flags};
    const SectionComponent section(table, memory, stateOffset);
    NoteMaterials(table.At(hdOffset), section.Groups());
    section.ForEachSpring([&](const SectionSpring& spring) {
        InitSpring(spring.group.model, HdParameters(spring.group), spring.state, table.OffsetOf(spring.group),
                   InitialModulus(spring.group));
    });

    SectionHead& head = section.head;
    if (!section.IsStressForm()) {
        // The member takes its bending stiffnesses from these two words, and then clears them.
        const SectionStiffness stiffness = TangentSectionStiffness(section);
        head.moment2.max = static_cast<float>(stiffness.s22);
        head.moment1.max = static_cast<float>(stiffness.s11);
    }
    // The full strain stands in the head while the flexibility is formed, and the share is applied
    // only on success: 0.002 ends as 0.0002.
    head.maxAxialStrainStep = SmallestStrainAtStrength(section.Groups());
    if (!SectionFlexibility(section)) return false;
    head.maxAxialStrainStep *= kAxialStrainStepShare;
    return true;
}

Flags<ShearSpringInitBit> InitMultiShearHdState(const HdTable& table, std::span<std::byte> memory,
                                                std::int32_t hdOffset, std::int32_t stateOffset, float height) {
    const HdRecord& hd = table.At(hdOffset);
    MutableRecordAt<IsolatorHead>(ClaimState(memory, stateOffset, hd), 0) = {hdOffset, height};
    // The head is written first because the matrix formed here for a ring other than SLD depends
    // on its height.
    InitShearSprings(IsolatorComponent(table, memory, stateOffset));

    if (hd.SpringModel() != HdModel::SLD) return {};
    Flags<ShearSpringInitBit> bits = ShearSpringInitBit::Sliding;
    bits.Set(ShearSpringInitBit::NeedsInitialLoad, HdAs<SlidingBearingHd>(hd).TakesFrictionFromFirstLoad());
    return bits;
}

}  // namespace kovra
