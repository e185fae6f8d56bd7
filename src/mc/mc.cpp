/*
 * Fills hysteresis records with stiffnesses and skeleton forces found by analysing the section of
 * a member. A request is checked, looked up among earlier answers and, if new, passed to Build,
 * which chooses the analysis by the kind of record and its component. Meshes, layers, flexural
 * backbones and whole answers are kept in maps of the context, so later requests on the same
 * section reuse them. Results are written to the caller's record only after the analysis has
 * succeeded and the numbers are finite.
 */
#include "mc/mc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/hd/brace_models.h"
#include "formats/hd/hd_table.h"
#include "mc/axial.h"
#include "mc/torsion.h"

namespace kovra::mc {

// Lives for one call of Build and refers to the section without owning it.
struct McContext::Request {
    const Section& section;
    float axialForce;
    float length;
};

namespace {

// Includes both ends and relies on the order in which HdModel declares its models, as do the plain
// comparisons of models below.
bool IsBetween(HdModel model, HdModel first, HdModel last) {
    return model >= first && model <= last;
}

bool HasStrength(const Backbone& backbone) {
    // The first test already rejects NaN, so the second is there for infinity.
    return backbone.yield.force > 0 && std::isfinite(backbone.yield.force);
}

/// Whether the member's axis lies along the x axis of its section.
bool IsSectionX(const SectionRecord& section, MemberAxis axis) {
    // The exact comparison works because DirectionOf returns unit vectors along the section's
    // axes. With exchanged axes, MemberAxis::X gives y = -1 and the answer is false.
    return DirectionOf(axis, section).y == 0;
}

/// Of bending in the plane that holds the axis.
float FlexuralStiffness(const SectionRecord& section, MemberAxis axis) {
    // Bending in the plane that holds the section's x axis turns about its y axis, hence EIy.
    return IsSectionX(section, axis) ? section.EIy : section.EIx;
}

float ShearStiffness(const SectionRecord& section, MemberAxis axis) {
    return IsSectionX(section, axis) ? section.GAx : section.GAy;
}

McResult FitBothSides(SkeletonHd& hd, const Backbone& backbone) {
    if (!HasStrength(backbone)) return McResult::ImproperSection;
    // Shear, panel and torsion resist alike in both senses here, so one backbone serves as both
    // sides.
    FitSkeleton(hd, {backbone, backbone});
    return McResult::Built;
}

bool IsFinite(Sided sided) {
    return std::isfinite(sided.positive) && std::isfinite(sided.negative);
}

// Includes the words that belong to the model, so a division by zero in any fitted parameter shows
// up here too.
bool IsFinite(const UniaxialHdBuffer& hd) {
    return std::isfinite(hd.initialStiffness) && IsFinite(hd.crackForce) && IsFinite(hd.yieldForce) &&
           IsFinite(hd.postCrackRatio) && IsFinite(hd.postYieldRatio) &&
           std::ranges::all_of(hd.modelWords, [](float word) { return std::isfinite(word); });
}

std::string_view ReasonOf(McResult result) {
    switch (result) {
        case McResult::UnsupportedModel: return "its model cannot be built from a section for this component";
        case McResult::ImproperSection: return "the section lacks a material, or the stiffness or strength needed";
        case McResult::BeyondCapacity: return "the axial force exceeds the capacity of the section";
        case McResult::InvalidRequest: return "the axial force or the length is not a number";
        // Stands for NoConvergence; Built does not get here, because MC_entry asks only for the
        // reason of a failure.
        default: return "the section carries no moment under the axial force";
    }
}

}  // namespace

McContext MC_set_address(MessageSink report, const MT_table& table, const SectionDataBlock& sections,
                         float lengthFactor, float forceFactor) {
    // UnitScale takes force before length, the reverse of the parameters. The division turns
    // kilonewtons and metres per unit into newtons and millimetres per unit: a model in kN and m
    // passes 1 and 1 and gets 1000 and 1000.
    return {std::move(report),
            table,
            sections,
            {forceFactor / kNewtonMillimetre.Kilonewtons(), lengthFactor / kNewtonMillimetre.Metres()}};
}

McContext::McContext(MessageSink report, const MT_table& table, const SectionDataBlock& sections,
                     UnitScale toNewtonMillimetre)
    : report_(std::move(report)), table_(table), sections_(sections), toNewtonMillimetre_(toNewtonMillimetre) {}

McResult McContext::MC_entry(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length) {
    // Must come before any lookup: both numbers become parts of map keys, and a NaN there would
    // break the ordering that std::map needs.
    const McResult result = std::isfinite(axialForce) && std::isfinite(length)
                                ? AnswerOnce(record, sectionOffset, axialForce, length)
                                : McResult::InvalidRequest;
    if (result != McResult::Built && report_) {
        report_(fmt::format("\nMC: {} not built: {}\n", record.name.View(), ReasonOf(result)));
    }
    return result;
}

McResult McContext::AnswerOnce(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length) {
    // The bytes of a record whose length word is not its own cannot serve as a key.
    if (record.length < std::int32_t{sizeof(HdRecord)} || record.length > std::int32_t{sizeof(HdRecordBuffer)}) {
        return Answer(record, sectionOffset, axialForce, length);
    }
    // Taken before Answer, which changes the record; a key made afterwards would describe the
    // result and not the request.
    const RequestKey key = KeyOf(record, sectionOffset, axialForce, length);
    if (const auto answer = answers_.find(key); answer != answers_.end()) return Recall(record, answer->second);
    const McResult result = Answer(record, sectionOffset, axialForce, length);
    // Failures are remembered as well, so a hopeless request is analysed once, though MC_entry
    // still reports it each time.
    answers_.emplace(key, Remember(record, result));
    return result;
}

McContext::RequestKey McContext::KeyOf(const HdRecord& record, std::int32_t sectionOffset, float axialForce,
                                       float length) {
    // The name leads the record, so skipping its size leaves the bytes that can influence the
    // answer. They include the fields that Build overwrites, so a record already completed makes a
    // different key from the same record when blank, unless its bytes did not change.
    const auto bytes = WholeRecord(record).subspan(sizeof record.name);
    // The string serves as an ordered container of bytes and may hold zeros anywhere.
    std::string text(bytes.size(), '\0');
    std::ranges::transform(bytes, text.begin(), [](std::byte b) { return static_cast<char>(b); });
    return {sectionOffset, axialForce, length, std::move(text)};
}

McContext::Outcome McContext::Remember(const HdRecord& record, McResult result) {
    Outcome outcome{.result = result};
    // A failure leaves the record as it was, so the result alone is enough.
    if (result != McResult::Built) return outcome;
    if (record.Kind() == HdKind::ShearSprings) {
        outcome.ring = HdAs<ShearSpringHd>(record);
    } else {
        outcome.uniaxial = UniaxialHdBuffer::CopyOf(record);
    }
    return outcome;
}

McResult McContext::Recall(HdRecord& record, const Outcome& outcome) {
    if (outcome.result != McResult::Built) return outcome.result;
    if (record.Kind() == HdKind::ShearSprings) {
        // The stored answer bears the name of the record that first asked. The name is replaced in
        // a local copy, which leaves the memory unchanged.
        ShearSpringHd ring = outcome.ring;
        ring.name = record.name;
        // Writes the head only. What follows it already equals the first request's bytes, since
        // they are part of the key.
        HdAs<ShearSpringHd>(record) = ring;
    } else {
        UniaxialHdBuffer hd = outcome.uniaxial;
        hd.name = record.name;
        record.length = hd.length;
        hd.CopyTo(record);
    }
    return McResult::Built;
}

McResult McContext::Answer(HdRecord& record, std::int32_t sectionOffset, float axialForce, float length) {
    const auto index = sections_.IndexAt(sectionOffset);
    // An empty mesh stops the request here, so the analyses below start from a section that has
    // fibres.
    if (!index || MeshOf(sections_.sections[*index]).groups.empty()) return McResult::ImproperSection;
    return Build(record, {sections_.sections[*index], axialForce, length});
}

McResult McContext::Build(HdRecord& record, const Request& request) {
    if (record.Kind() == HdKind::ShearSprings) return BuildShearSprings(record, request);
    if (record.Kind() != HdKind::Uniaxial || !IsBetween(record.Model(), HdModel::BL2, HdModel::STB)) {
        return McResult::UnsupportedModel;
    }
    const std::int32_t length = CatalogueEntry(record.Model()).hdBytes;
    // The work is done in a copy with room for the model's full length, since the caller's record
    // may still carry a shorter one.
    UniaxialHdBuffer hd = UniaxialHdBuffer::CopyOf(record);
    hd.length = length;

    const Flags<HdComponent> component = hd.Components();
    McResult result = McResult::UnsupportedModel;
    // Components are flags, and the first match decides: a record with both a bending and an axial
    // flag is treated as bending.
    if (component.HasAny(HdComponent::Bending)) {
        result = BuildFlexure(hd, request);
    } else if (component.HasAny({HdComponent::Shear, HdComponent::Panel})) {
        result = BuildShear(hd, request);
    } else if (component.Has(HdComponent::Axial)) {
        result = BuildAxial(hd, request);
    } else if (component.Has(HdComponent::Torsion)) {
        result = BuildTorsion(hd, request);
    }
    if (result != McResult::Built) return result;
    // A fit can report success and still leave an infinity or NaN, for instance from a ratio with
    // a zero divisor; such a record is not handed back.
    if (!IsFinite(hd)) return McResult::NoConvergence;
    record.length = hd.length;
    hd.CopyTo(record);
    return result;
}

McResult McContext::BuildFlexure(SkeletonHd& hd, const Request& request) {
    if (hd.Model() == HdModel::AF1 || hd.Model() > HdModel::EL4) return McResult::UnsupportedModel;
    const MemberAxis axis = hd.Components().Has(HdComponent::BendingXz) ? MemberAxis::X : MemberAxis::Y;
    const LayeredSection& layers = LayersOf(request.section, axis);
    hd.initialStiffness = FlexuralStiffness(request.section, axis);
    // Written as a negation so that a NaN stiffness is rejected along with zero and negative ones.
    if (!(hd.initialStiffness > 0)) return McResult::ImproperSection;

    // These models describe the interaction of axial force and moment themselves, so the requested
    // axial force is neither used nor checked. Each sense of bending has its own balance point,
    // since an unsymmetrical section differs when reversed.
    if (IsOneOf(hd.Model(), HdModel::AM1, HdModel::AM2)) {
        const auto positive = FindBalancePoint(layers);
        const auto negative = FindBalancePoint(layers.Reversed());
        if (!positive || !negative) return McResult::NoConvergence;
        FitInteraction(HdAs<InteractionHd>(hd), {*positive, *negative, layers.TensionCapacity(), layers.SquashLoad(),
                                                 AnalyseTension(layers).crackForce});
        return McResult::Built;
    }
    // Asked before the analysis so that too large a force is reported as BeyondCapacity and not as
    // a failure to find equilibrium.
    if (!layers.Carries(request.axialForce)) return McResult::BeyondCapacity;
    const auto& backbones = FlexureOf(request.section, axis, request.axialForce);
    if (!backbones) return McResult::NoConvergence;
    FitSkeleton(hd, *backbones);
    return McResult::Built;
}

McResult McContext::BuildShear(SkeletonHd& hd, const Request& request) {
    if (hd.Model() > HdModel::AF1) return McResult::UnsupportedModel;
    // Without an x flag, the y direction is taken.
    const bool alongX = hd.Components().HasAny({HdComponent::ShearX, HdComponent::PanelX});
    const MemberAxis axis = alongX ? MemberAxis::X : MemberAxis::Y;
    const LayeredSection& layers = LayersOf(request.section, axis);
    const SectionInputs inputs = InputsOf(request.section);
    const Direction direction = DirectionOf(axis, request.section);
    const float GA = hd.initialStiffness = ShearStiffness(request.section, axis);
    if (!(GA > 0)) return McResult::ImproperSection;
    // Applies to panels as well, although only AnalyseShear is given the axial force.
    if (!layers.Carries(request.axialForce)) return McResult::BeyondCapacity;
    return FitBothSides(hd, hd.Components().HasAny(HdComponent::Panel)
                                ? AnalysePanel(inputs, layers, direction, GA)
                                : AnalyseShear(inputs, layers, direction, {request.axialForce, request.length}, GA));
}

McResult McContext::BuildAxial(SkeletonHd& hd, const Request& request) {
    const HdModel model = hd.Model();
    if (IsBetween(model, HdModel::SD4, HdModel::RO4)) return McResult::UnsupportedModel;
    const Section& section = request.section;
    const LayeredSection& layers = LayersOf(section, MemberAxis::X);
    // Compression is the positive side, in keeping with the sign of axialForce. Without curvature
    // the direction of the layers does not matter, so those of X serve.
    const TwoSidedBackbone backbones{AnalyseCompression(layers), AnalyseTension(layers)};
    hd.initialStiffness = section.EA;
    if (!(section.EA > 0) || !HasStrength(backbones.positive) || !HasStrength(backbones.negative)) {
        return McResult::ImproperSection;
    }
    // Relies on the order of HdModel: models up to ST3 get the whole skeleton, later ones only
    // their yield forces.
    if (model <= HdModel::ST3) {
        FitSkeleton(hd, backbones);
    } else {
        FitYieldForces(hd, backbones);
    }
    if (model == HdModel::STB && request.length > 0) {
        const Direction x = DirectionOf(MemberAxis::X, section);
        // The X direction turned by 45°: (1, 0) becomes (0.707, 0.707). Second moments along X and
        // Y alone do not reveal the product of inertia; a third direction does, and with it the
        // weakest axis of, say, an angle section.
        const Direction diagonal{(x.x - x.y) / std::numbers::sqrt2, (x.x + x.y) / std::numbers::sqrt2};
        const double radius = LeastRadiusOfGyration(layers, LayersOf(section, MemberAxis::Y),
                                                    mc::LayersOf(MeshOf(section), section, sections_.head, diagonal));
        if (!(radius > 0)) return McResult::ImproperSection;
        // A length of 3000 and a least radius of 25 give 120.
        HdAs<StbHd>(hd).slenderness = request.length / radius;
    }
    return McResult::Built;
}

McResult McContext::BuildTorsion(SkeletonHd& hd, const Request& request) {
    if (hd.Model() > HdModel::AF1) return McResult::UnsupportedModel;
    hd.initialStiffness = request.section.GJ;
    if (!(hd.initialStiffness > 0)) return McResult::ImproperSection;
    // Neither the axial force nor the length enters, so torsion cannot end in BeyondCapacity.
    return FitBothSides(hd, AnalyseTorsion(InputsOf(request.section)));
}

McResult McContext::BuildShearSprings(HdRecord& record, const Request& request) {
    if (record.IsStrainDependent() || !IsShearSpringModel(record.SpringModel())) return McResult::UnsupportedModel;
    // Each direction as a shear spring of its own; the slopes of the ring are those of its rule block.
    UniaxialHdBuffer x = UniaxialHdBuffer::Of(record.SpringModel());
    // Set before y is copied from x, so that both directions treat cracking alike.
    x.hdFlags.Set(HdRecordFlag::HasCrackPoint, record.Has(HdRecordFlag::HasCrackPoint));
    UniaxialHdBuffer y = x;
    // BuildShear reads the component to choose its axis, so this flag is all that tells the two
    // buffers apart.
    x.SetComponents(HdComponent::ShearX);
    y.SetComponents(HdComponent::ShearY);
    for (UniaxialHdBuffer* direction : {&x, &y}) {
        if (const McResult result = BuildShear(*direction, request); result != McResult::Built) return result;
    }
    // Both directions must have succeeded before the first write to the ring, or a failure in y
    // would leave it half filled.
    if (!IsFinite(x) || !IsFinite(y)) return McResult::NoConvergence;
    auto& ring = HdAs<ShearSpringHd>(record);
    ring.baseStiffness = x.initialStiffness;
    ring.sineStiffness = y.initialStiffness;
    ring.xCrackForce = x.crackForce;
    ring.xYieldForce = x.yieldForce;
    ring.yCrackForce = y.crackForce;
    ring.yYieldForce = y.yieldForce;
    ring.length = ShearSpringRecordLength(ring);
    return McResult::Built;
}

SectionInputs McContext::InputsOf(const Section& section) const {
    return {section, sections_.head, table_, toNewtonMillimetre_};
}

// The reference stays valid while further sections are added, because std::map does not move its
// entries. An empty mesh is kept too, so a section that cannot be cut is tried once.
const FibreMesh& McContext::MeshOf(const Section& section) {
    const auto [entry, isNew] = meshes_.try_emplace(&section);
    if (isNew) entry->second = FineMesh(section, sections_.head, table_, toNewtonMillimetre_);
    return entry->second;
}

const LayeredSection& McContext::LayersOf(const Section& section, MemberAxis axis) {
    const auto [entry, isNew] = layers_.try_emplace({&section, axis});
    // Filled for one sense of bending; callers that need the other reverse a copy.
    if (isNew) entry->second = mc::LayersOf(MeshOf(section), section, sections_.head, DirectionOf(axis, section));
    return entry->second;
}

const std::optional<TwoSidedBackbone>& McContext::FlexureOf(const Section& section, MemberAxis axis, float axialForce) {
    const auto [entry, isNew] = flexure_.try_emplace({&section, axis, axialForce});
    if (isNew) {
        const LayeredSection& layers = LayersOf(section, axis);
        const auto positive = AnalyseFlexure(layers, axialForce);
        const auto negative = AnalyseFlexure(layers.Reversed(), axialForce);
        // Both senses must succeed. Otherwise the entry stays empty, and that failure is what
        // later calls receive.
        if (positive && negative) entry->second = {*positive, *negative};
    }
    return entry->second;
}

}  // namespace kovra::mc
