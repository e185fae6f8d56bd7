#include "main/model/unit_change.h"

#include <cmath>

#include "formats/hd/bearing_record.h"
#include "formats/hd/multi_spring_record.h"
#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/bearing/friction.h"
#include "shared/units/exact_scale.h"
#include "shared/units/unit_conversion.h"

// A value v in the old units becomes v·factor in the new ones. With S the ratio of the old force unit to the new one
// and L that of the lengths, a force takes S, a length L, a stiffness S/L, a moment S·L and a stress S/L².

namespace kovra::app {
namespace {

/// Rounded once to the nearest float, or to one next to it of fewer digits that the way back takes home: a value
/// typed in either units comes back as typed.
void ScaleValue(double factor, float& value) {
    value = ConvertedValue(value, factor);
}

/// A factor, and the one by which the conversion the other way multiplies, to the last bit.
struct TwoWay {
    double there;
    double back;

    TwoWay Inverse() const { return {1 / there, 1 / back}; }
};

TwoWay operator/(TwoWay a, TwoWay b) {
    return {a.there / b.there, a.back / b.back};
}

/// Rounded once to the nearest float, or to one next to it of fewer digits that the way back takes home.
void ScaleValue(TwoWay factors, float& value) {
    value = ConvertedValue(value, factors.there, factors.back);
}

/// The factors of each kind of value from the old units to the new, with those of the way back.
struct TwoWayScale {
    TwoWayScale(UnitPair from, UnitPair to)
        : there(ExactUnitScale::Between(from, to)),
          back(ExactUnitScale::Between(to, from)),
          force{there.force, back.force},
          length{there.length, back.length} {}

    ExactUnitScale there;
    ExactUnitScale back;
    TwoWay force;
    TwoWay length;

    TwoWay Area() const { return {there.Area(), back.Area()}; }
    TwoWay Moment() const { return {there.Moment(), back.Moment()}; }
    TwoWay ForceTimesArea() const { return {there.ForceTimesArea(), back.ForceTimesArea()}; }
    TwoWay ForcePerLength() const { return {there.ForcePerLength(), back.ForcePerLength()}; }
    TwoWay Stress() const { return {there.Stress(), back.Stress()}; }
};

/// A value that a section of the file gives in units of its own: what the preparation reads from that number in the
/// new units.
void ScaleValue(Rereading factors, float& value) {
    value = RereadValue(value, factors);
}

/// Every float of an array, or of an array of arrays.
template <typename Factor, typename Item, std::size_t N>
void ScaleValue(Factor factor, std::array<Item, N>& items) {
    for (Item& item : items) ScaleValue(factor, item);
}

template <typename Factor, typename... Values>
void Scale(Factor factor, Values&... values) {
    (ScaleValue(factor, values), ...);
}

/// The factors of a member kind: the exact ones for what the preparation derives, and for what the lines of the
/// kind's section give, those by which the preparation reads them from the section's own units.
struct MemberScale {
    TwoWayScale exact;
    RereadScale<UnitScale> typed;
};

MemberScale MemberScaleOf(UnitPair sectionUnits, UnitPair from, UnitPair to) {
    const UnitPair given = sectionUnits.IsValid() ? sectionUnits : from;
    return {{from, to}, {UnitScale::Between(given, from), UnitScale::Between(given, to)}};
}

void ConvertFit(RigidFit& fit, const TwoWayScale& s) {
    Scale(s.length, fit.ex, fit.ey);
    fit.polarSpread *= s.there.Area();
}

void ConvertStructure(Model& model, const TwoWayScale& s) {
    // Record 0 is the global system.
    for (std::size_t i = 1; i < model.coordSystems.size(); ++i) {
        CoordSystemRecord& system = model.coordSystems[i];
        Scale(s.length, system.origin);
        // Otherwise `first` and `second` are directions or angles.
        if (system.IsByPoints()) Scale(s.length, system.first, system.second);
    }
    for (FloorRecord& floor : model.floors) {
        Scale(s.length, floor.level, floor.upOffset, floor.downOffset);
        Scale(s.length, floor.centre);
        Scale(s.force, floor.weight, floor.carriedWeight);
        ConvertFit(floor.fit, s);
    }
    for (StoryRecord& story : model.stories) {
        story.height *= s.there.length;
        story.weightAbove *= s.there.force;
        story.pDeltaCoefficient *= s.there.ForcePerLength();
        Scale(s.length, story.centre, story.gravityCentre);
        ConvertFit(story.upperFit, s);
        ConvertFit(story.lowerFit, s);
    }
    for (FrameRecord& frame : model.frames) Scale(s.length, frame.position);
    for (NodeRecord& node : model.nodes) {
        Scale(s.length, node.position, node.offset);
        Scale(s.force, node.weight);
        Scale(s.ForceTimesArea(), node.inertia);
    }
}

/// The limits of a rotation are moments, and its gaps angles.
void ConvertLimitedSupports(Model& model, const TwoWayScale& s) {
    for (LimitedSupportRecord& support : model.limitedSupports) {
        const bool translation = IsTranslation(support.flags.Component());
        const TwoWay force = translation ? s.force : s.Moment();
        Scale(force, support.lowerForce, support.upperForce, support.previousForce, support.force, support.maxForce,
              support.minForce);
        if (translation) Scale(s.length, support.lowerGap, support.upperGap);
        Scale(translation ? s.ForcePerLength() : s.Moment(), support.stiffness);
    }
}

/// slave = Σ coefficient·master: a coefficient that turns a rotation into a translation is a length, and one that
/// turns a translation into a rotation the inverse of one.
void ConvertCoupledDofs(Model& model, const TwoWayScale& s) {
    const auto unitOf = [&](Dof dof) { return IsTranslation(dof) ? s.length : TwoWay{1, 1}; };
    for (const NodeRecord& node : model.nodes) {
        for (Dof slave : kSixDofs) {
            if (!node.dofWord.MultiCoupled().Has(slave)) continue;
            for (CoupledDofRecord& term : model.CoupledGroup(node.FirstCoupledRecord(slave))) {
                Scale(unitOf(slave) / unitOf(term.flags.Component()), term.coefficient);
            }
        }
    }
}

/// Load and force destinations are followed by displacement ones; base shears are coefficients.
void ConvertDestinations(Model& model, const TwoWayScale& s) {
    const ModelHeader& header = model.header;
    const TwoWay loadScale = header.autoLoadCode == ControlLetter::Force ? s.force : TwoWay{1, 1};
    const bool beginsWithLoads =
        header.autoLoadCode == ControlLetter::Force || header.autoLoadCode == ControlLetter::BaseShear;
    const std::int32_t loads = beginsWithLoads ? header.forceDestinationWords / kWordsPerDestination : 0;
    for (std::int32_t i = 0; i < std::ssize(model.destinations); ++i) {
        Destination& destination = model.destinations[i];
        Scale(i < loads ? loadScale : s.length, destination.value, destination.increment);
    }
}

// Members. A rigid zone of a beam, column or wall is a ratio to the clear length, but a length while the member is
// faulty.

void ConvertOffsets(auto& data, const MemberScale& m) {
    for (Float3& offset : data.panelZones.offsets) Scale(m.typed.length, offset);
    for (Float3& offset : data.endOffsets.offsets) Scale(m.typed.length, offset);
}

void ConvertFlexuralFactors(FlexuralFactors& factors, const MemberScale& m) {
    const TwoWayScale& s = m.exact;
    Scale(s.Moment().Inverse(), factors.bending);  // held as flexibilities
    Scale(m.typed.ForcePerLength(), factors.shear);
    factors.shearFlexibility /= s.there.ForcePerLength();
    factors.shearRotationFlexibility /= s.there.Moment();
}

void ConvertSeriesFactors(auto& factors, const MemberScale& m) {
    Scale(m.typed.ForcePerLength(), factors.axial.stiffness);
    factors.axial.flexibility /= m.exact.there.ForcePerLength();
    Scale(m.typed.Moment(), factors.torsion.stiffness);
    factors.torsion.flexibility /= m.exact.there.Moment();
}

void ConvertBeam(BeamRecord& beam, BeamData& data, const MemberScale& m) {
    Scale(m.exact.length, beam.length, beam.clearLength, beam.innerLength);
    if (IsFaulty(beam)) Scale(m.typed.length, beam.rigidZones);
    ConvertOffsets(data, m);
    Scale(m.typed.length, data.elasticZone.lengths);
    ConvertFlexuralFactors(data.factors.flexural, m);
    ConvertSeriesFactors(data.factors, m);
}

void ConvertColumn(ColumnRecord& column, ColumnData& data, const MemberScale& m) {
    const TwoWayScale& s = m.exact;
    Scale(s.length, column.length, column.meanClearLength);
    Scale(s.length, column.clearLength, column.innerLength, column.planPosition);
    if (IsFaulty(column)) Scale(m.typed.length, column.rigidZones);
    ConvertOffsets(data, m);
    for (ElasticZoneRecord& zone : data.elasticZones) Scale(m.typed.length, zone.lengths);
    for (FlexuralFactors& factors : data.factors.flexural) ConvertFlexuralFactors(factors, m);
    ConvertSeriesFactors(data.factors, m);
}

/// A wall's rigid zones are ratios to its width times its clear height, as long as it keeps the inverse widths.
void ConvertWall(WallRecord& wall, const MemberScale& m) {
    const TwoWayScale& s = m.exact;
    Scale(s.length, wall.height, wall.clearHeight, wall.topCentre);
    Scale(m.typed.length, wall.axialOffset, wall.perforation);
    if (IsFaulty(wall)) {
        Scale(m.typed.length, wall.rigidZones);
        Scale(s.length, wall.widths);
    } else {
        Scale(s.length.Inverse(), wall.rigidZones, wall.widths);
    }
}

void ConvertShearElement(ShearElementRecord& element, const TwoWayScale& s) {
    Scale(s.length, element.length, element.height, element.springHeight, element.springDistance);
}

void ConvertLink(LinkRecord& link, LinkData& data, const MemberScale& m) {
    Scale(m.exact.length, link.clearLength, link.planPosition);
    Scale(m.typed.length, link.rigidZones);
    ConvertOffsets(data, m);
}

void ConvertDeviceData(DeviceData& data, const TwoWayScale& s) {
    for (Float3& offset : data.endOffsets.offsets) Scale(s.length, offset);
    for (Float3& lever : data.acrossLine.levers) Scale(s.length, lever);
    Scale(s.length, data.acrossLine.splitLength);
    Scale(s.length, data.multiDirection.lever);
}

void ConvertSpring(SpringRecord& spring, DeviceData& data, const TwoWayScale& s) {
    Scale(s.length, spring.planPosition);
    ConvertDeviceData(data, s);
}

void ConvertDamper(DamperRecord& damper, DeviceData& data, const TwoWayScale& s) {
    if (damper.Type() == DamperType::Mass) Scale(s.ForcePerLength(), damper.mass);
    ConvertDeviceData(data, s);
}

void ConvertIsolator(IsolatorRecord& isolator, const MemberScale& m) {
    Scale(m.typed.length, isolator.thickness, isolator.rigidZones);
}

void ConvertPanel(PanelRecord& panel, const MemberScale& m) {
    Scale(m.typed.length, panel.size, panel.offset);
}

void ConvertPlaneVector(PlaneVector& vector, const TwoWayScale& s) {
    Scale(s.length, vector.horizontal, vector.vertical);
}

void ConvertToggle(ToggleRecord& toggle, const TwoWayScale& s) {
    Scale(s.length, toggle.linkLength, toggle.armLength, toggle.damperLength);
    Scale(s.force, toggle.weight);
    for (Float3& offset : toggle.offsets) Scale(s.length, offset);
    for (PlaneVector* span :
         {&toggle.arm1Span, &toggle.damperSpan, &toggle.arm2Span, &toggle.linkSpan, &toggle.lever}) {
        ConvertPlaneVector(*span, s);
    }
}

/// Converts each member of a kind with its entry in the element data. A member without an entry is left an empty one
/// to convert: writing it back would overwrite the word that the entry's offset shares with other uses.
template <MemberRecord Member, typename Scales>
void ConvertMembers(std::vector<Member>& members, ElementDataBlock& elementData, const Scales& s, auto convert) {
    for (Member& member : members) {
        if constexpr (std::is_invocable_v<decltype(convert), Member&, const Scales&>) {
            convert(member, s);
        } else if (ElementDataLength(member) == 0) {
            ElementDataOf<Member> none{};
            convert(member, none, s);
        } else {
            ElementDataOf<Member> data = elementData.Read(member);
            convert(member, data, s);
            elementData.Write(member, data);
        }
    }
}

void ConvertMembers(Model& model, UnitPair to) {
    const UnitPair from = model.header.Units();
    const TwoWayScale s(from, to);
    const MemberSectionUnits& units = model.header.memberSectionUnits;
    const auto scaleOf = [&](const SectionUnits& section) { return MemberScaleOf(section.units, from, to); };
    ElementDataBlock& data = model.elementData;
    ConvertMembers(model.beams, data, scaleOf(units.beam), ConvertBeam);
    ConvertMembers(model.columns, data, scaleOf(units.column), ConvertColumn);
    ConvertMembers(model.walls, data, scaleOf(units.wall), ConvertWall);
    ConvertMembers(model.shearElements, data, s, ConvertShearElement);
    ConvertMembers(model.links, data, scaleOf(units.link), ConvertLink);
    ConvertMembers(model.cables, data, s,
                   [](CableRecord& cable, const TwoWayScale& scale) { Scale(scale.length, cable.length); });
    ConvertMembers(model.springs, data, s, ConvertSpring);
    ConvertMembers(model.isolators, data, scaleOf(units.isolator), ConvertIsolator);
    ConvertMembers(model.dampers, data, s, ConvertDamper);
    ConvertMembers(model.toggles, data, s, ConvertToggle);
    ConvertMembers(model.panels, data, scaleOf(units.panel), ConvertPanel);
}

void ConvertHeader(ModelHeader& header, const TwoWayScale& s) {
    Scale(s.length, header.absDispLimit, header.dispLimit, header.peakDispOutput, header.peakDispCopy,
          header.fixedBaseZ, header.meanMemberLength, header.gravity);
    Scale(s.length, header.modelSize);
    Scale(s.force, header.forceTol, header.unbalancedForceTol, header.secondaryForceTol, header.averageForceCapacity);
    Scale(s.force, header.totalWeight);
    Scale(s.Moment(), header.momentTol, header.unbalancedMomentTol, header.secondaryMomentTol,
          header.averageMomentCapacity);
    // The scales of the input files take their values to the model's units.
    header.ldForceScale *= s.there.force;
    for (float& scale : header.inputLengthScales) scale *= s.there.length;
    for (Dof dof : kTranslations) {
        Scale(s.length, header.groundLengthScales[dof], header.groundValues[dof], header.groundIncrements[dof]);
    }
    const bool loadIsForce =
        header.IsModePushover() || (header.IsAutomaticLoading() && header.autoLoadCode == ControlLetter::BaseShear);
    if (loadIsForce) header.integrationConstants.LoadScale() *= s.there.force;
}

// Hysteresis data.

/// The stiffness of a ring of shear springs is a shear rigidity, and so a force like its strengths.
void ConvertRing(ShearSpringHd& ring, auto s) {
    Scale(s.force, ring.baseStiffness, ring.sineStiffness);
    for (Sided* forces : {&ring.sineCrackForce, &ring.sineYieldForce, &ring.baseCrackForce, &ring.baseYieldForce,
                          &ring.xCrackForce, &ring.xYieldForce, &ring.yCrackForce, &ring.yYieldForce}) {
        Scale(s.force, forces->positive, forces->negative);
    }
}

/// The law that `FrictionFactor` applies.
std::optional<HdRecordFlag> FrictionLawOf(const SlidingBearingHd& hd) {
    using enum HdRecordFlag;
    for (HdRecordFlag law : {FrictionOi, FrictionSd, FrictionTg, FrictionBs, FrictionE, FrictionDd}) {
        if (hd.Has(law)) return law;
    }
    return std::nullopt;
}

void ConvertSliding(SlidingBearingHd& hd, auto s) {
    Scale(s.ForcePerLength(), hd.springStiffness);
    Scale(s.length, hd.limit, hd.thickness);
    Scale(s.force, hd.shearRigidity);
    Scale(s.Area(), hd.slidingArea);
    if (const auto law = FrictionLawOf(hd)) {
        hd.friction = ConvertFrictionLaw(*law, hd.friction, s.there.Stress(), s.there.length);
    } else if (hd.friction[1] > 0) {
        Scale(s.force, hd.friction[0], hd.friction[1]);  // a friction force, and its share of one spring
    }
}

/// The springs of a rubber bearing work on the shear strain, so that their stiffness is a force.
void ConvertLeadRubber(LeadRubberHd& hd, auto s) {
    Scale(s.Area(), hd.area);
    Scale(s.length, hd.thickness);
    Scale(s.force, hd.postYieldStiffness, hd.strength);
    DeriveElasticRange(hd);
}

/// The law of the rubber takes its modulus in N/mm².
void ConvertHighDampingRubber(HighDampingRubberHd& hd, auto s, UnitPair to) {
    Scale(s.Area(), hd.area, hd.springArea);
    Scale(s.length, hd.thickness);
    hd.modulusScale = hd.modulusFactor * UnitScale::Between(kNewtonMillimetre, to).Stress();
    DeriveElasticRange(hd);
}

void ConvertShearSprings(HdRecord& hd, auto s, UnitPair to) {
    using enum HdModel;
    if (!hd.IsStrainDependent()) return ConvertRing(HdAs<ShearSpringHd>(hd), s);
    if (hd.SpringModel() == SLD) return ConvertSliding(HdAs<SlidingBearingHd>(hd), s);
    if (IsOneOf(hd.SpringModel(), LRB, LRS, FRB, FRS)) return ConvertLeadRubber(HdAs<LeadRubberHd>(hd), s);
    ConvertHighDampingRubber(HdAs<HighDampingRubberHd>(hd), s, to);
}

/// The factors of one form of a multi-spring group. In force form a force is stress times spring area and a
/// deformation strain times hinge length; in stress form they are the stress and the strain.
template <typename Number>
struct GroupScale {
    Number force;
    Number deformation;

    Number Stiffness() const { return force / deformation; }
};

void ScalePoint(SpringPoint& point, auto g) {
    point.force *= g.force;
    point.deformation *= g.deformation;
}

void ScaleSides(SpringSides& sides, double factor) {
    Scale(factor, sides.compression, sides.tension);
}

void ConvertSteelGroup(SpringGroup& group, auto g) {
    using enum HdModel;
    switch (group.model) {
        case SSC: {
            CompressionOnlySpring& spring = group.compressionOnly;
            ScalePoint(spring.ultimate, g);
            ScalePoint(spring.yield, g);
            spring.hardeningStart *= g.deformation;
            spring.hardeningStiffness *= g.Stiffness();
            return;
        }
        case SST: {
            TensionOnlySpring& spring = group.tensionOnly;
            ScalePoint(spring.ultimate, g);
            ScalePoint(spring.yield, g);
            spring.hardeningStart *= g.deformation;
            spring.hardeningStiffness *= g.Stiffness();
            return;
        }
        case SR4: {
            HardeningSteelSpring& spring = group.hardening;
            for (HardeningSpringSide* side : {&spring.tension, &spring.compression}) {
                ScalePoint(side->yield, g);
                ScalePoint(side->ultimate, g);
            }
            // F = Fu - c·|du - d|^p
            ScaleSides(spring.hardeningCoefficient, g.force / std::pow(g.deformation, spring.hardeningExponent));
            ScaleSides(spring.hardeningStart, g.deformation);
            spring.tolerance *= g.deformation;
            return;
        }
        default: {
            TrilinearSteelSpring& spring = group.trilinear;
            for (TrilinearSpringSide* side : {&spring.tension, &spring.compression}) {
                ScalePoint(side->yield, g);
                ScalePoint(side->firstBreak, g);
            }
            ScaleSides(spring.unloadingEndForce, g.force);
            ScaleSides(spring.breakStiffness, g.Stiffness());
            spring.tolerance *= g.deformation;
            return;
        }
    }
}

void ConvertConcreteGroup(SpringGroup& group, auto g) {
    using enum HdModel;
    ConcreteSpring& spring = group.concrete;
    for (SpringPoint* point : {&spring.residual, &spring.cracking, &spring.peak}) ScalePoint(*point, g);
    if (IsOneOf(group.model, CE3, CS3)) ScalePoint(spring.firstBreak, g);
    if (IsOneOf(group.model, CE4, CS4)) spring.curve.forceScale *= g.force;
    Scale(g.Stiffness(), spring.softeningStiffness, spring.unloadingStiffness);
    spring.focalForce *= g.force;
    Scale(g.deformation, spring.tensionEnd, spring.crackResidualLimit);
}

void ConvertGroup(SpringGroup& group, auto g, auto s) {
    Scale(s.Stress(), group.youngModulus);
    Scale(s.Area(), group.area);
    if (group.IsConcrete()) return ConvertConcreteGroup(group, g);
    if (group.IsSteel()) ConvertSteelGroup(group, g);
}

void ConvertMultiSpring(HdTable& table, std::int32_t offset, auto s) {
    const MutableMultiSpringView record = MutableMultiSpringAt(table.Data(), offset);
    MultiSpringHead& head = record.head;
    Scale(s.length, head.hingeLength);
    Scale(s.force, head.EA, head.compressiveCapacity, head.tensileCapacity, head.convergenceTolerance,
          head.equilibriumTolerance);
    Scale(s.ForceTimesArea(), head.EIx, head.EIy);
    Scale(s.Area(), head.yieldedAreaLimit, head.steelArea, head.concreteArea);
    for (SpringGroup& group : record.forceGroups) ConvertGroup(group, GroupScale{s.force, s.length}, s);
    for (SpringGroup& group : record.stressGroups) ConvertGroup(group, GroupScale<decltype(s.force)>{s.Stress(), 1}, s);
    for (SpringPosition& position : record.positions) Scale(s.length, position.x, position.y);
}

/// The hysteresis data taken to other units by the factors of `s`.
void ConvertHdTableBy(HdTable& table, const TwoWayScale& s, UnitPair from, UnitPair to) {
    for (std::int32_t offset : table.Offsets()) {
        HdRecord& hd = table.At(offset);
        switch (hd.Kind()) {
            case HdKind::Uniaxial: ConvertHdUnits(hd, from, to, UnitRounding::KeepsTyped); break;
            case HdKind::ShearSprings: ConvertShearSprings(hd, s, to); break;
            case HdKind::MultiSpring: ConvertMultiSpring(table, offset, s.there); break;
        }
    }
}

}  // namespace

void ConvertHdTable(HdTable& table, UnitPair from, UnitPair to) {
    ConvertHdTableBy(table, TwoWayScale(from, to), from, to);
}

void ConvertModelUnits(Model& model, MT_table& table, UnitPair to) {
    const UnitPair from = model.header.Units();
    if (from == to) return;
    // The decimal factors, each product rounded once: 43 m is 43000 mm, where the ratio of the float factors would give
    // 42999.996, and 3000 mm is 3 m again, where the float factor 0.001 would give 3.0000002. Of the floats next to
    // a product, one of fewer digits that the way back takes home is taken, so that typed values come back as typed.
    const TwoWayScale s(from, to);
    ConvertHeldMaterialTable(table, from, to);
    // With no sections, this still gives the block the stress factor of the new units.
    ConvertSectionUnits(model.sectionData, from, to);
    ConvertStructure(model, s);
    ConvertLimitedSupports(model, s);
    ConvertCoupledDofs(model, s);
    ConvertDestinations(model, s);
    ConvertMembers(model, to);
    ConvertHeader(model.header, s);
    ConvertHdTableBy(model.hdTable, s, from, to);
}

OtherKindData EventDataInUnits(const OtherKindData& data, UnitPair to) {
    Model model;
    model.header = data.header;
    static_cast<EventData&>(model) = data.event;
    MT_table table;
    ConvertModelUnits(model, table, to);
    model.header.SetUnits(to);
    return {model.header, static_cast<const EventData&>(model)};
}

}  // namespace kovra::app
