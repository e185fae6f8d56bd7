#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "formats/hd/hd_record.h"
#include "formats/hd/shear_spring_record.h"
#include "formats/material_table.h"
#include "formats/section_data.h"
#include "mc/layered_section.h"
#include "mc/shear.h"
#include "mc/skeleton_fit.h"
#include "platform/messages.h"

// MC completes hysteresis data from the analysis of a member section. docs/moment_curvature.md has the theory.
namespace kovra::mc {

enum class McResult {
    Built = 0,
    UnsupportedModel,  ///< the model has no skeleton that the component's analysis could fill
    ImproperSection,   ///< no such section, a missing material, or no stiffness or strength in the component
    BeyondCapacity,    ///< the axial force alone is too much for the section
    NoConvergence,     ///< no moment is in equilibrium with the axial force
    InvalidRequest,    ///< the axial force or the length is not a finite number
};

/// The sections of one model, and what has been computed of them. Made by `MC_set_address`; the table and the
/// sections must outlive it unchanged.
class McContext {
public:
    McContext(MessageSink report, const MT_table& table, const SectionDataBlock& sections,
              UnitScale toNewtonMillimetre);

    /// Completes a U-type record for its component and model, or a strain-independent S-type record for both
    /// directions of shear. The record must be whole, as in an `HdRecordBuffer`, and is untouched on failure.
    /// A request that repeats an earlier one in all but the record's name is answered from memory.
    ///
    /// `axialForce` is positive in compression. `length` is the shear span (0: unknown) for shear, and the clear
    /// length for a buckling brace. Forces are not reduced for openings nor multiplied by a panel's third
    /// dimension, and what `AdjustHdParameters` and `CalibrateMultiSpring` derive is left to them.
    [[nodiscard]] McResult MC_entry(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length);

private:
    struct Request;

    /// What a request left behind: the head of a ring, or a whole U-type record.
    struct Outcome {
        McResult result;
        UniaxialHdBuffer uniaxial;
        ShearSpringHd ring;
    };
    /// The section, N and D, and the record's bytes after its name.
    using RequestKey = std::tuple<std::int32_t, float, float, std::string>;

    static RequestKey KeyOf(const HdRecord& record, std::int32_t sectionOffset, float axialForce, float length);
    static Outcome Remember(const HdRecord& record, McResult result);
    static McResult Recall(HdRecord& record, const Outcome& outcome);
    McResult AnswerOnce(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length);
    McResult Answer(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length);
    McResult Build(HdRecord& record, const Request& request);
    McResult BuildFlexure(SkeletonHd& hd, const Request& request);
    McResult BuildShear(SkeletonHd& hd, const Request& request);
    McResult BuildAxial(SkeletonHd& hd, const Request& request);
    McResult BuildTorsion(SkeletonHd& hd, const Request& request);
    McResult BuildShearSprings(HdRecord& record, const Request& request);

    SectionInputs InputsOf(const Section& section) const;
    const FibreMesh& MeshOf(const Section& section);
    const LayeredSection& LayersOf(const Section& section, MemberAxis axis);
    const std::optional<TwoSidedBackbone>& FlexureOf(const Section& section, MemberAxis axis, float axialForce);

    MessageSink report_;
    const MT_table& table_;
    const SectionDataBlock& sections_;
    UnitScale toNewtonMillimetre_;
    std::map<const Section*, FibreMesh> meshes_;
    std::map<std::tuple<const Section*, MemberAxis>, LayeredSection> layers_;
    std::map<std::tuple<const Section*, MemberAxis, float>, std::optional<TwoSidedBackbone>> flexure_;
    std::map<RequestKey, Outcome> answers_;
};

/// Everything is in the model's units; the two factors, metres and kilonewtons per unit, serve the empirical
/// formulas. The reason of a failure goes to `report` as a new line.
McContext MC_set_address(MessageSink report, const MT_table& table, const SectionDataBlock& sections,
                         float lengthFactor, float forceFactor);

}  // namespace kovra::mc
