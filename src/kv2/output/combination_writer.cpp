#include "kv2/output/combination_writer.h"

#include <cmath>
#include <utility>

#include "formats/results/combination_record.h"
#include "kv2/analysis/diagnostics.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/dof_names.h"

namespace kovra::kv2 {
namespace {

/// The row of each kind of member, by its record and its index.
class Rows {
public:
    explicit Rows(const RunContext& run) : model_(run.model), states_(run.hysteresis), areas_(run.memberForces) {}

    CombinationBeamRow Of(const BeamRecord& beam, std::size_t index) const {
        const BeamForceRecord& area = areas_.beams[index];
        CombinationBeamRow row{.bending = SpanResults(area.results)};
        for (int end : kBothEnds) row.bending.moment[end] = beam.HasFlexural(end) ? Force(beam.flexural[end]) : 0;
        if (beam.flags.Has(BeamFlag::Axial)) row.axial = AtEnds(Force(beam.axial), area.initialAxial);
        if (beam.flags.Has(BeamFlag::Torsion)) row.torsion = AtEnds(Force(beam.torsion), area.initialTorsion);
        return row;
    }

    CombinationColumnRow Of(const ColumnRecord& column, std::size_t index) const {
        const ColumnForceRecord& area = areas_.columns[index];
        CombinationColumnRow row{area.initialAxial, area.initialTorsion};
        if (column.flags.Has(ColumnFlag::Axial)) row.axial = AtEnds(Force(column.axial), area.initialAxial);
        if (column.flags.Has(ColumnFlag::Torsion)) row.torsion = AtEnds(Force(column.torsion), area.initialTorsion);
        for (int plane : kBothPlanes) row.bending[plane] = SpanResults(area.results[plane]);
        for (int end : kBothEnds) {
            if (column.flags.Has(ColumnFlag::MultiSpring)) {
                const SectionHead& section = states_.Section(column.Section(end).state).head;
                row.axial[end] = section.axialForce.value;
                row.bending[kPlaneX].moment[end] = section.moment1.value;
                row.bending[kPlaneY].moment[end] = section.moment2.value;
                continue;
            }
            for (int plane : kBothPlanes) {
                if (column.HasFlexural(plane, end))
                    row.bending[plane].moment[end] = Moment(column.Flexural(plane, end), end);
            }
        }
        return row;
    }

    CombinationWallRow Of(const WallRecord& wall, std::size_t index) const {
        const WallForceRecord& area = areas_.walls[index];
        CombinationWallRow row{.shear = {area.shear[kEnd1].current, area.shear[kEnd2].current}};
        if (wall.flags.Has(WallFlag::MultiSpring)) {
            for (int end : kBothEnds) {
                const SectionHead& section = states_.Section(wall.flexural[end].state).head;
                row.moment[end] = section.moment1.value;
                row.axial[end] = section.axialForce.value;
            }
            return row;
        }
        if (!wall.flags.Has(WallFlag::BasePin)) row.moment[kEnd1] = Moment(wall.flexural[kEnd1], kEnd1);
        row.moment[kEnd2] = Moment(wall.flexural[kEnd2], kEnd2);
        row.axial = AtEnds(Force(wall.axial), area.initialAxial);
        return row;
    }

    CombinationShearElementRow Of(const ShearElementRecord& element, std::size_t /*index*/) const {
        CombinationShearElementRow row;
        for (int pair : kBothPairs) {
            if (!element.HasShear(pair)) continue;
            row.forces[pair] = {Force(element.shear[pair]), element.HasAxial(pair) ? Force(element.Axial(pair)) : 0};
            if (!element.flags.Has(ShearElementFlag::MemberResults)) continue;
            const ShearMemberResults& results = model_.elementData.MemberResults(element, pair);
            row.moments[pair] = {results.moment1.current, results.moment2.current};
        }
        return row;
    }

    CombinationLinkRow Of(const LinkRecord& link, std::size_t index) const {
        return {AtEnds(Force(link.axial), areas_.links[index].axial)};
    }

    CombinationSpringRow Of(const CableRecord& cable, std::size_t /*index*/) const { return Point(cable.axial); }
    CombinationSpringRow Of(const SpringRecord& spring, std::size_t /*index*/) const { return Point(spring.spring); }

    CombinationIsolatorRow Of(const IsolatorRecord& isolator, std::size_t /*index*/) const {
        const IsolatorComponent ring = states_.Isolator(isolator.shear.state);
        return {Point(isolator.axial),
                {ring.head.forceX.value, ring.XSpring().deformation},
                {ring.head.forceY.value, ring.YSpring().deformation}};
    }

    CombinationPanelRow Of(const PanelRecord& panel, std::size_t /*index*/) const {
        return {Point(panel.shear[kPlaneX]), Point(panel.shear[kPlaneY])};
    }

private:
    static CombinationBending SpanResults(const BendingResults& results) {
        return {.shear = {results.endShear[kEnd1].current, results.endShear[kEnd2].current},
                .middleMoment = results.middleMoment.current,
                .middleShear = results.middleShear.current};
    }

    CombinationSpringRow Point(const ComponentRef& component) const {
        if (component.hd == kNoHd) return {};
        const HdStateRecord& state = states_.State(component.state);
        return {state.force, state.deformation};
    }

    float Force(const ComponentRef& component) const { return Point(component).force; }

    /// The spring at the bottom of a column or wall has the opposite sign of its end moment.
    float Moment(const ComponentRef& spring, int end) const { return end == kEnd1 ? -Force(spring) : Force(spring); }

    const Model& model_;
    const HdStateManager& states_;
    const MemberForceAreas& areas_;
};

}  // namespace

CombinationWriter::CombinationWriter(const RunContext& run, File& file)
    : run_(run), file_(file), offsets_(run.model.combinations.size() + 1) {
    const std::string list = CombinationListText(run.model) + '\0';
    offsets_.front() = static_cast<std::uint32_t>(std::span(offsets_).size_bytes() + list.size());
    file_.WriteRecords(offsets_);
    file_.WriteText(list);
}

Kv2Message CombinationWriter::WriteCombinationRecord(std::size_t index, double forceTolerance, double momentTolerance) {
    if (!file_.IsOpen()) return Kv2Message::NormalEnd;
    file_.WriteRecord(CombinationHead::Of(run_.Header()));
    if (run_.model.combinations[index].options.Has(CombinationOption::FixedEndForces)) WriteFixedEndForces();
    WriteMemberRows();
    for (const NodeRecord& node : run_.model.nodes) WriteNode(node, forceTolerance, momentTolerance);
    WriteFloors();
    WriteStories();

    const std::int64_t end = file_.Tell();
    offsets_[index + 1] = static_cast<std::uint32_t>(end);
    const bool written = std::in_range<std::uint32_t>(end) && file_.Seek(0) && file_.WriteRecords(offsets_) &&
                         file_.Seek(end) && file_.Good();
    return written ? Kv2Message::NormalEnd : Kv2Message::OutputError;
}

void CombinationWriter::WriteFixedEndForces() {
    const auto write = [this]<typename Entry>(std::span<Entry> entries) {
        for (const Entry& entry : entries)
            file_.WriteBytes(std::as_bytes(std::span(&entry, 1)).first(kFixedEndBytes<Entry>));
    };
    const MemberForceAreas& areas = run_.memberForces;
    write(areas.beams);
    write(areas.columns);
    write(areas.walls);
    write(areas.links);
    write(areas.cables);
    write(areas.springs);
    write(areas.isolators);
}

void CombinationWriter::WriteMemberRows() {
    const Rows rows(run_);
    ForEachMemberArray(std::as_const(run_.model), [&]<typename Member>(const std::vector<Member>& members) {
        if constexpr (!MemberOfKind<Member, DamperRecord, ToggleRecord>) {
            for (std::size_t index = 0; index < members.size(); ++index) {
                using Row = decltype(rows.Of(members[index], index));
                file_.WriteRecord(IsActive(members[index]) ? rows.Of(members[index], index) : Row{});
            }
        }
    });
}

void CombinationWriter::WriteNode(const NodeRecord& node, double forceTolerance, double momentTolerance) {
    const Model& model = run_.model;
    CombinationNodeHead head;
    std::vector<float> values;
    const auto add = [&values](DofSet& set, Dof component, double value) {
        set.Set(component);
        values.push_back(static_cast<float>(value));
    };
    for (Dof dof : kEightDofs) {
        if (node.HasDof(dof)) add(head.displacements, dof, run_.vectors.displacement[node.dofNumbers[dof]]);
    }
    for (Dof dof : kSixDofs) {
        if (node.LimitedDofs().Has(dof)) {
            add(head.reactions, dof, model.limitedSupports[node.LimitedSupportIndex(dof)].force);
        } else if (node.dofWord.Prescribed().Has(dof)) {
            const std::size_t support = node.OwnEquation(dof) - model.header.independentDofCount;
            if (support >= run_.vectors.supportReactions.size()) throw RunError(Kv2Message::DefectiveNumbering);
            add(head.reactions, dof, run_.vectors.supportReactions[support]);
        }
    }
    for (Dof dof : kEightDofs) {
        const double unbalance = model.header.IsNonlinear() ? UnbalancedForce(run_, node, dof).value_or(0.0) : 0.0;
        const double tolerance = IsTranslation(dof) ? forceTolerance : momentTolerance;
        if (std::abs(unbalance) > tolerance) add(head.unbalances, dof, unbalance);
    }
    head.valueCount = static_cast<std::uint32_t>(values.size());
    if (node.IsSupernode()) file_.WriteRecord(FixedText<8>(node.Name()));
    file_.WriteRecord(head);
    file_.WriteRecords(values);
}

void CombinationWriter::WriteFloors() {
    const StoryResponses& results = run_.memory.stories;
    for (const FloorRecord& floor : run_.model.floors) file_.WriteRecord(floor.name);
    for (const FloorRecord& floor : run_.model.floors) file_.WriteRecords(floor.centre);
    for (auto values :
         {results.x.floorForce, results.x.floorMoment, results.x.floorDisplacement, results.y.floorForce,
          results.y.floorMoment, results.y.floorDisplacement, results.torsion.floorMz, results.torsion.floorRz}) {
        file_.WriteRecords(values);
    }
}

void CombinationWriter::WriteStories() {
    const Model& model = run_.model;
    const StoryResponses& results = run_.memory.stories;
    for (const StoryRecord& story : model.stories) {
        file_.WriteRecords(std::array{model.floors[story.upperFloor].name, model.floors[story.lowerFloor].name});
    }
    for (const StoryRecord& story : model.stories) file_.WriteRecords(story.centre);
    for (auto values : {results.x.storyShear, results.x.storyDrift, results.y.storyShear, results.y.storyDrift,
                        results.torsion.storyMz, results.torsion.storyRz}) {
        file_.WriteRecords(values);
    }
}

Kv2Message CombinationWriter::WriteFlexibilityBlock(std::span<const int> equations,
                                                    std::span<const float> flexibility) {
    if (!file_.IsOpen()) return Kv2Message::NormalEnd;
    const Model& model = run_.model;
    file_.WriteRecord(static_cast<std::uint32_t>(equations.size()));
    for (int equation : equations) {
        file_.WriteRecord(FlexibilityLabel{{DofText(model.dofFlags[equation].Dofs(), '(')},
                                           {model.nodes[model.dofNodes[equation]].Name()}});
    }
    file_.WriteRecords(flexibility);
    return file_.Good() ? Kv2Message::NormalEnd : Kv2Message::OutputError;
}

}  // namespace kovra::kv2
