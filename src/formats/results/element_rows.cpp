/*
 * Lays out the results of a model's members as one flat run of floats, and takes them back from
 * it. A single description of the rows serves for measuring, writing and reading: it hands each
 * value to a Channel, which counts it, stores it or returns the float in its place. Which floats a
 * row has depends on the record kind, the member's flags and the header, so the three passes agree
 * only for the same model setup. The block carries no tags, so a changed order or condition here
 * changes what existing blocks mean.
 */
#include "formats/results/element_rows.h"

#include <optional>
#include <stdexcept>
#include <tuple>

#include "formats/hd/device_blocks.h"
#include "formats/hd/multi_spring_record.h"

namespace kovra {
namespace {

enum class Direction { Measure, Write, Read };

/// The floats of an element block, taken one after another.
class Channel {
public:
    Channel(Direction direction, std::span<float> block) : direction_(direction), block_(block) {}

    bool Is(Direction direction) const { return direction_ == direction; }
    std::size_t Position() const { return position_; }

    /// Writes the value; or, when reading, returns the one that stands in its place.
    std::optional<float> Pass(float value) {
        // The position moves on in each direction, also when measuring, so it is the count of
        // floats passed so far. The bound is tested before the block is touched: with 10 floats,
        // the call at position 10 throws.
        const std::size_t at = position_++;
        if (Is(Direction::Measure)) return std::nullopt;
        if (at >= block_.size()) throw std::length_error("the element rows are longer than their block");
        if (Is(Direction::Read)) return block_[at];
        block_[at] = value;
        return std::nullopt;
    }

    void ExpectEnd() const {
        if (position_ != block_.size()) throw std::length_error("the element rows are shorter than their block");
    }

private:
    Direction direction_;
    std::span<float> block_;
    std::size_t position_ = 0;
};

/// The description of the rows. Each field names the value that is written and the place that it is read into.
/// Only reading changes the model, and only writing has `computed`.
class Rows {
public:
    Rows(Model& model, ResultRecordKind kind, Channel& channel, const ComputedResults* computed = nullptr)
        : model_(model), header_(model.header), kind_(kind), channel_(channel), computed_(computed) {}

    void PassAll() {
        ForEachMemberArray(model_, [&](auto& members) { PassKind(members); });
    }

    template <MemberRecord Member>
    void PassKind(std::vector<Member>& members) {
        // The index counts skipped members too, for it also finds the member's entry in the
        // computed forces and the records behind the head of a damper group.
        for (index_ = 0; index_ < members.size(); ++index_) {
            if (HasResultRow(header_, members[index_], kind_)) Row(members[index_]);
        }
    }

private:
    /// The moments at the bottom of columns and walls are shown negated, which exchanges their extremes.
    enum class Shown { AsStored, Negated };

    // Fields.

    template <typename Block>
    Block& At(std::int32_t offset) {
        // While measuring, no state is looked up and the offset is not used; all states of one
        // type share one blank. The blanks stay zero, since only reading stores into a place.
        if (channel_.Is(Direction::Measure)) return std::get<Block>(blanks_);
        return MutableRecordAt<Block>(model_.hdStates, offset);
    }
    HdStateRecord& State(std::int32_t offset) { return At<HdStateRecord>(offset); }

    // With current 3, max 7 and min -5, an Extreme record takes 7, a MaxMin record -5 and the
    // others 3.
    template <typename Value>
    const Value& ByKind(const Value& current, const Value& max, const Value& min) const {
        return kind_ == ResultRecordKind::Extreme ? max : kind_ == ResultRecordKind::MaxMin ? min : current;
    }
    float ByKind(const TrackedValue& value) const { return ByKind(value.current, value.max, value.min); }

    void Field(float value, float& place) {
        if (const auto read = channel_.Pass(value)) place = *read;
    }
    void Field(float& value) { Field(value, value); }
    // Whatever the kind, reading fills the current value. After an Extreme record is read, the
    // current fields therefore hold maxima, while the stored max and min are left as they were.
    void Field(float& current, float max, float min) { Field(ByKind(current, max, min), current); }
    void Field(Tracked& tracked) { Field(tracked.value, tracked.max, tracked.min); }

    HdPoint PointOf(const HdStateRecord& state, Shown shown = Shown::AsStored) const {
        if (!HoldsExtremes(kind_)) return state.Point();
        // In a monotonic analysis an Extreme record takes the peak on the side that went furthest,
        // whatever `shown` says. Otherwise it takes the positive side, and a MaxMin record the
        // negative one, before any exchange.
        if (kind_ == ResultRecordKind::Extreme && header_.IsMonotonic()) return state.Peak(FurthestSide(state));
        const Side side = kind_ == ResultRecordKind::Extreme ? Side::Positive : Side::Negative;
        // Only the side is exchanged here, not the sign. With stored peaks of 4 and -9 the negated
        // maximum is 9, so an Extreme record takes the point at -9 and a MaxMin record the one at
        // 4.
        return state.Peak(shown == Shown::Negated ? Opposite(side) : side);
    }

    void Pair(std::int32_t offset, Shown shown = Shown::AsStored) {
        HdStateRecord& state = State(offset);
        const HdPoint point = PointOf(state, shown);
        Field(point.force, state.force);
        Field(point.deformation, state.deformation);
    }
    void Triple(std::int32_t offset) {
        Pair(offset);
        Field(State(offset).energy);
    }

    template <MemberRecord Member>
    void Energy(Member& member) {
        // Zero only holds the place while measuring or reading, when there are no computed
        // results. The float is passed in any case, so that the row keeps its length.
        const float energy = computed_ ? computed_->MemberEnergy(KindOf(member), index_) : 0;
        if (const auto read = channel_.Pass(energy)) member.step.energy = *read;
    }

    /// Q1, Q2, Q0, M0.
    std::array<float, 4> InRowOrder(const BendingResults& results) const {
        return {ByKind(results.endShear[kEnd1]), ByKind(results.endShear[kEnd2]), ByKind(results.middleShear),
                ByKind(results.middleMoment)};
    }

    // Multi-spring sections and rings of shear springs.

    void SectionForces(SectionHead& head, bool plane1, bool plane2) {
        Field(head.axialForce);
        Field(head.axialStrain);
        if (plane1) {
            Field(head.moment1);
            Field(head.curvature1);
        }
        if (plane2) {
            Field(head.moment2);
            Field(head.curvature2);
        }
    }

    void SectionDuctility(std::int32_t offset) {
        SectionHead& head = At<SectionHead>(offset);
        // These two fields have no negative side: an Extreme record holds the yield curvature
        // itself and the largest yielded area, and a MaxMin record two zeros.
        Field(head.yieldCurvature, head.yieldCurvature, 0);
        Field(head.yieldedArea, head.maxYieldedArea, 0);
        // The ratios come from the current strains, or from the peak strains for an Extreme
        // record. A MaxMin record keeps the zeros, so that its row stays as long as that of an
        // Extreme record.
        StrainRatios ratios{};
        if (computed_ && !HoldsExtremes(kind_)) ratios = computed_->CurrentStrainRatios(offset);
        if (computed_ && kind_ == ResultRecordKind::Extreme) ratios = computed_->PeakStrainRatios(offset);
        // Reading keeps the ratios in extremes of the head, which the other fields leave alone as
        // they fill current values only. In a restored head these three must not be taken for
        // curvatures or strains.
        Field(ratios[0], head.curvature1.max);
        Field(ratios[1], head.curvature1.min);
        Field(ratios[2], head.axialStrain.min);
    }

    /// The ring's force in a plane, and the deformation of the spring that lies in it.
    void RingShear(const ComponentRef& ring, int plane, std::int32_t springState) {
        IsolatorHead& head = At<IsolatorHead>(ring.state);
        Field(plane == kPlaneX ? head.forceX : head.forceY);
        Field(PointOf(State(springState)).deformation, State(springState).deformation);
    }

    /// Returns the offset behind the last of them.
    std::int32_t Springs(std::int32_t offset, HdModel model, std::uint32_t count) {
        // The states lie one behind the other: with 40 bytes each, three springs from offset 100
        // are found at 100, 140 and 180, and 220 is returned.
        for (std::uint32_t i = 0; i < count; ++i, offset += CatalogueEntry(model).stateBytes) Pair(offset);
        return offset;
    }
    void SectionSprings(const ComponentRef& section) {
        if (kind_ != ResultRecordKind::Step || section.hd == kNoHd) return;
        // The springs' states start right behind the section's head, group after group in the
        // table's order, so the offset runs on from one group to the next.
        std::int32_t offset = section.state + std::int32_t{sizeof(SectionHead)};
        for (const SpringGroup& group : MultiSpringAt(model_.hdTable.Data(), section.hd).forceGroups) {
            offset = Springs(offset, group.model, group.springCount);
        }
    }
    void RingSprings(const ComponentRef& ring) {
        if (kind_ != ResultRecordKind::Step || ring.hd == kNoHd) return;
        const HdRecord& hd = model_.hdTable.At(ring.hd);
        Springs(ring.state + std::int32_t{sizeof(IsolatorHead)}, hd.SpringModel(), hd.SpringCount());
    }

    // Frame members.

    void Row(BeamRecord& beam) {
        Energy(beam);
        for (int end : kBothEnds) {
            if (beam.HasFlexural(end)) Pair(beam.flexural[end].state);
        }
        if (beam.flags.Has(BeamFlag::Shear)) Pair(beam.shear.state);
        if (beam.flags.Has(BeamFlag::Axial)) Pair(beam.axial.state);
        if (beam.flags.Has(BeamFlag::Torsion)) Pair(beam.torsion.state);
        // The responses come last, so leaving here drops just them; without static loads the row
        // has no place for them at all.
        if (!header_.HasStaticLoads()) return;
        const auto values = InRowOrder(computed_ ? computed_->MemberForces().beams[index_].results : BendingResults{});
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (const auto read = channel_.Pass(values[i])) beam.step.responses[i] = *read;
        }
    }

    void Row(ColumnRecord& column) {
        Energy(column);
        if (column.flags.Has(ColumnFlag::Torsion)) Pair(column.torsion.state);
        if (column.flags.Has(ColumnFlag::Axial)) Pair(column.axial.state);
        const bool multiSpring = column.flags.Has(ColumnFlag::MultiSpring);
        if (multiSpring) {
            ColumnSections(column);
        } else {
            ColumnFlexuralSprings(column);
        }
        ColumnShear(column);
        if (header_.HasStaticLoads()) ColumnResponses(column);

        // The single springs stand at the end of the row, so asking for them moves no other value
        // of this column. They appear in Step records only.
        const auto wanted = [&](ColumnExtraFlag flag) { return column.extraFlags.Has(flag); };
        if (multiSpring && wanted(ColumnExtraFlag::OutputSection1)) SectionSprings(column.Section(kEnd1));
        if (multiSpring && wanted(ColumnExtraFlag::OutputSection2)) SectionSprings(column.Section(kEnd2));
        if (column.flags.Has(ColumnFlag::BiaxialShear) && wanted(ColumnExtraFlag::OutputShearSprings)) {
            RingSprings(column.BiaxialShear());
        }
    }

    void ColumnFlexuralSprings(const ColumnRecord& column) {
        for (int plane : kBothPlanes) {
            if (column.HasFlexural(plane, kEnd1)) Pair(column.Flexural(plane, kEnd1).state, Shown::Negated);
            if (column.HasFlexural(plane, kEnd2)) Pair(column.Flexural(plane, kEnd2).state);
        }
    }

    void ColumnSections(ColumnRecord& column) {
        for (int end : kBothEnds) {
            SectionHead& head = At<SectionHead>(column.Section(end).state);
            SectionForces(head, column.HasFlexural(kPlaneX, end), column.HasFlexural(kPlaneY, end));
            Field(head.resultantCurvature, head.maxResultantCurvature, 0);
            SectionDuctility(column.Section(end).state);
        }
        // One more float follows, but only outside the extremes, in a monotonic analysis with this
        // flag. Reading must therefore meet the same header settings as writing.
        if (HoldsExtremes(kind_) || !header_.IsMonotonic() || !header_.Has(DampingFlag::MsBondStress)) return;
        const float difference = computed_ ? computed_->StressDifference(column) : 0;
        if (const auto read = channel_.Pass(difference)) column.step.stressDifference = *read;
    }

    void ColumnShear(const ColumnRecord& column) {
        for (int plane : kBothPlanes) {
            if (!column.HasPlane(plane)) continue;
            if (column.flags.Has(ColumnFlag::BiaxialShear)) {
                RingShear(column.BiaxialShear(), plane, column.BiaxialSpringState(plane));
            } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
                Pair(column.shear[plane].state);
            }
        }
    }

    void ColumnResponses(ColumnRecord& column) {
        for (int plane : kBothPlanes) {
            const auto values =
                InRowOrder(computed_ ? computed_->MemberForces().columns[index_].results[plane] : BendingResults{});
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (const auto read = channel_.Pass(values[i])) column.step.responses[plane][i] = *read;
            }
        }
    }

    void Row(WallRecord& wall) {
        Energy(wall);
        const bool multiSpring = wall.flags.Has(WallFlag::MultiSpring);
        if (multiSpring) {
            for (const ComponentRef& section : wall.flexural) {
                SectionForces(At<SectionHead>(section.state), true, false);
                SectionDuctility(section.state);
            }
        } else {
            Pair(wall.axial.state);
            if (!wall.flags.Has(WallFlag::BasePin)) Pair(wall.flexural[kEnd1].state, Shown::Negated);
            Pair(wall.flexural[kEnd2].state);
        }
        Pair(wall.shear.state);
        for (int end : kBothEnds) {
            if (!header_.HasStaticLoads()) break;
            const float shear = computed_ ? ByKind(computed_->MemberForces().walls[index_].shear[end]) : 0;
            if (const auto read = channel_.Pass(shear)) wall.step.responses[end] = *read;
        }
        if (multiSpring && wall.flags.Has(WallFlag::OutputSection1)) SectionSprings(wall.flexural[kEnd1]);
        if (multiSpring && wall.flags.Has(WallFlag::OutputSection2)) SectionSprings(wall.flexural[kEnd2]);
    }

    void Row(ShearElementRecord& element) {
        // The springs' energies are summed in double and stored as one float, not singly. When
        // reading, the sum made here is ignored and the block's float goes to the element.
        double energy = 0;
        const auto spring = [&](const ComponentRef& component) {
            Pair(component.state);
            energy += State(component.state).energy;
        };
        for (int pair : kBothPairs) {
            if (element.HasShear(pair)) spring(element.shear[pair]);
            if (element.HasAxial(pair)) spring(element.Axial(pair));
        }
        // A second loop makes the side results follow the springs of both pairs. Joining it with
        // the first would put the results of one pair before the springs of the other.
        for (int pair : kBothPairs) {
            if (element.flags.Has(ShearElementFlag::MemberResults) && element.HasShear(pair))
                SideResults(element, pair);
        }
        Field(static_cast<float>(energy), element.step.energy);
    }

    void SideResults(ShearElementRecord& element, int pair) {
        const ShearMemberResults results =
            computed_ ? model_.elementData.MemberResults(element, pair) : ShearMemberResults{};
        ShearElementStepValues& step = element.step;
        const bool isX = pair == kPairX;
        Field(ByKind(results.moment1), isX ? step.moment1X : step.moment1Z);
        Field(ByKind(results.rotation1), isX ? step.rotation1X : step.rotation1Z);
        Field(ByKind(results.moment2), isX ? step.moment2X : step.moment2Z);
        Field(ByKind(results.rotation2), isX ? step.rotation2X : step.rotation2Z);
    }

    void Row(const PanelRecord& panel) {
        for (const ComponentRef& spring : panel.shear) {
            if (spring.hd != kNoHd) Triple(spring.state);
        }
    }

    // Devices.

    void Row(const LinkRecord& link) { Triple(link.axial.state); }
    void Row(const CableRecord& cable) { Triple(cable.axial.state); }
    void Row(const SpringRecord& spring) { Triple(spring.spring.state); }

    void Row(const IsolatorRecord& isolator) {
        Triple(isolator.axial.state);
        for (int plane : kBothPlanes) RingShear(isolator.shear, plane, isolator.shearSpringStates[plane]);
        // Reading leaves the shear energy in a term of the ring's matrix, so after a read that
        // term is an energy and no longer part of a matrix.
        if (const auto read = channel_.Pass(computed_ ? computed_->ShearEnergy(isolator) : 0)) {
            At<IsolatorHead>(isolator.shear.state).isolatorMatrix.xx = *read;
        }
        if (isolator.flags.Has(IsolatorFlag::OutputShearSprings)) RingSprings(isolator.shear);
    }

    void Row(DamperRecord& damper) {
        switch (damper.Type()) {
            case DamperType::MultiDirection: return MultiDirectionRow(damper);
            case DamperType::Composite: return CompositeRow(damper);
            case DamperType::Mass: return MassRow(damper);
            case DamperType::Maxwell: return MaxwellRow(damper);
            case DamperType::Voigt: return VoigtRow(damper);
            case DamperType::Spring: return Triple(damper.spring.state);
            case DamperType::Dashpot:
                Pair(damper.dashpot.state);
                OwnValue(damper);
                return Field(State(damper.dashpot.state).energy);
        }
    }

    void OwnValue(DamperRecord& damper) { Field(damper.value, damper.valueMax, damper.valueMin); }
    // The index must be that of the group's head. The checked access throws when a group runs past
    // the end of the dampers.
    DamperRecord& RecordBehindHead(int distance) { return model_.dampers.at(index_ + distance); }

    void MultiDirectionRow(const DamperRecord& head) {
        // Only a group of two or more parts passes the common block, and it is found, like the
        // group's energy, through the record behind the head.
        if (head.SubCount() > 1) {
            auto& block = At<MultiDamperBlock>(RecordBehindHead(1).MultiDirectionState());
            for (Tracked* value : {&block.forceZ, &block.deformationZ, &block.forceX, &block.deformationX})
                Field(*value);
            Field(RecordBehindHead(1).groupEnergy);
        }
        // Here the head is itself the first part: a SubCount of 3 means the records 0, 1 and 2
        // from the head. In a composite damper the parts start behind the head, at 1, 2 and 3.
        for (int i = 0; i < head.SubCount(); ++i) {
            DamperRecord& part = RecordBehindHead(i);
            Pair(part.spring.state);
            if (!part.flags.Has(DamperFlag::SpringType)) Field(part.value, 0, 0);
            Field(State(part.spring.state).energy);
        }
    }

    void CompositeRow(DamperRecord& head) {
        OwnValue(head);
        OwnValue(RecordBehindHead(1));
        Field(RecordBehindHead(1).groupEnergy);
        if (head.spring.hd != kNoHd) Triple(head.spring.state);
        for (int i = 1; i <= head.SubCount(); ++i) {
            const DamperRecord& part = RecordBehindHead(i);
            // A part of the spring type gives three floats, of its spring. A Maxwell part without
            // that flag gives six, the dashpot's first, and a part with neither flag gives the
            // dashpot's three.
            if (!part.flags.Has(DamperFlag::SpringType)) Triple(part.dashpot.state);
            if (part.flags.HasAny({DamperFlag::SpringType, DamperFlag::Maxwell})) Triple(part.spring.state);
        }
    }

    void MassRow(DamperRecord& damper) {
        OwnValue(damper);
        MassBlock& mass = At<MassBlock>(damper.MassState());
        Field(mass.inertiaForce, mass.maxInertiaForce, mass.minInertiaForce);
        Field(mass.acceleration, mass.maxAcceleration, mass.minAcceleration);
        Field(mass.energy);
        if (damper.dashpot.hd == kNoHd) return;
        Field(mass.force);
        Triple(damper.dashpot.state);
    }

    void MaxwellRow(DamperRecord& damper) {
        HdStateRecord& dashpot = State(damper.dashpot.state);
        OwnValue(damper);
        Pair(damper.dashpot.state);
        // The dashpot's own deformation has a float only among the extremes; otherwise it is
        // derived below, into the same field.
        if (HoldsExtremes(kind_)) {
            const auto& block = At<MaxwellDashpotBlock>(BlockBefore<MaxwellDashpotBlock>(damper.dashpot.state));
            Field(dashpot.committedDeformation, block.maxDeformation, block.minDeformation);
        }
        Field(dashpot.energy);
        Triple(damper.spring.state);
        // This must follow the reading of the damper's value and of the spring, as it uses both.
        // With a value of 5 and a spring deformation of 2, the dashpot gets 3.
        if (MustDeriveSums()) dashpot.committedDeformation = damper.value - State(damper.spring.state).deformation;
    }

    void VoigtRow(DamperRecord& damper) {
        if (HoldsExtremes(kind_)) OwnValue(damper);
        Triple(damper.dashpot.state);
        Triple(damper.spring.state);
        // Outside the extremes the sum is made from the two forces just read, 4 and 3 giving 7, so
        // both triples must come first.
        if (MustDeriveSums()) damper.value = State(damper.dashpot.state).force + State(damper.spring.state).force;
    }

    void Row(ToggleRecord& toggle) {
        ToggleBlock& block = At<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state));
        Field(toggle.energy);
        Pair(toggle.dashpot.state);
        Field(toggle.damperDeformation, block.maxDashpotDeformation, block.minDashpotDeformation);
        Field(State(toggle.dashpot.state).energy);
        if (toggle.flags.HasAny(ToggleFlag::Spring)) {
            // The place is maxResponse for both kinds, so after reading it holds the response that
            // was stored, be it a maximum or a minimum. The derived response goes to the same
            // field, where RestoredToggleResponse finds it.
            if (HoldsExtremes(kind_)) Field(block.maxResponse, block.maxResponse, block.minResponse);
            Triple(toggle.spring.state);
            if (MustDeriveSums()) {
                block.maxResponse = ToggleResponse(toggle, State(toggle.dashpot.state), State(toggle.spring.state));
            }
        }
        Triple(toggle.arm2State);
        Triple(toggle.arm1.state);
        if (toggle.HasInnerLink()) Triple(toggle.joint.state);
        for (std::size_t i = 0; i < block.motions.size(); ++i) {
            Field(block.motions[i], block.maxMotions[i], block.minMotions[i]);
        }
    }

    /// A value that is the sum of two others is stored only as an extreme, for extremes do not add up.
    bool MustDeriveSums() const { return channel_.Is(Direction::Read) && !HoldsExtremes(kind_); }

    Model& model_;
    const ModelHeader& header_;
    ResultRecordKind kind_;
    Channel& channel_;
    const ComputedResults* computed_;
    std::size_t index_ = 0;  ///< of the member at hand
    /// What stands in for the states while the rows are measured.
    std::tuple<HdStateRecord, SectionHead, IsolatorHead, MassBlock, MultiDamperBlock, MaxwellDashpotBlock, ToggleBlock>
        blanks_;
};

// The cast only serves the shared description, for measuring stores nothing in the model. A count
// of 250 floats gives 1000 bytes.
std::int32_t ElementBytes(const Model& model, ResultRecordKind kind) {
    Channel channel(Direction::Measure, {});
    Rows(const_cast<Model&>(model), kind, channel).PassAll();
    return static_cast<std::int32_t>(channel.Position() * sizeof(float));
}

}  // namespace

std::int64_t ElementRowFloats(const Model& model, MemberKind members, ResultRecordKind kind) {
    Model& unchanged = const_cast<Model&>(model);
    Channel channel(Direction::Measure, {});
    Rows rows(unchanged, kind, channel);
    VisitMemberArray(unchanged, members, [&](auto& records) { rows.PassKind(records); });
    return static_cast<std::int64_t>(channel.Position());
}

OutputSizes ComputeOutputSizes(const Model& model) {
    const std::int32_t peak = ElementBytes(model, ResultRecordKind::Peak);
    // The last size is what an Extreme record has beyond a Peak record: 400 bytes for Peak and 520
    // for Extreme give 120.
    return {ElementBytes(model, ResultRecordKind::Step), peak, ElementBytes(model, ResultRecordKind::Extreme) - peak};
}

// The block must have exactly the measured length for this kind: a shorter one throws on the way,
// a longer one after all rows are written. The model is not changed, as Pass returns no value when
// writing.
void WriteElementRows(const Model& model, const ComputedResults& computed, ResultRecordKind kind,
                      std::span<float> block) {
    Channel channel(Direction::Write, block);
    Rows(const_cast<Model&>(model), kind, channel, &computed).PassAll();
    channel.ExpectEnd();
}

// The block's const is cast away because Channel has one span type; reading does not write through
// it. The model must have the members and flags that it had at writing. If the length does not
// fit, the exception comes when some or all of the results are already in the model.
void ReadElementRows(Model& model, ResultRecordKind kind, std::span<const float> block) {
    Channel channel(Direction::Read, {const_cast<float*>(block.data()), block.size()});
    Rows(model, kind, channel).PassAll();
    channel.ExpectEnd();
}

// Call it after ReadElementRows, which leaves the response in this field only for a toggle with
// the Spring flag.
float RestoredToggleResponse(const Model& model, const ToggleRecord& toggle) {
    return RecordAt<ToggleBlock>(model.hdStates, BlockBefore<ToggleBlock>(toggle.dashpot.state)).maxResponse;
}

}  // namespace kovra
