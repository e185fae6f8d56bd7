/*
 * Lists the initial forces of the members for one load case, kind by kind, under a heading with
 * the case's units, factors and options. ReportElementFef walks each force area; a FieldsOf
 * overload turns a record into labelled numbers, and WriteLine decides whether the member and its
 * single values are worth printing. The stored forces are not changed.
 */
#include "kv1/loads/fef_chapter.h"

#include <algorithm>
#include <cmath>

#include "shared/names/member_names.h"

namespace kovra::kv1 {
namespace {

struct Field {
    std::string_view label;
    float value{};
};
using Fields = std::vector<Field>;

// Governs single values within a line; a member whose values are all zero is left out either way.
enum class Zeros { LeftOut, Shown };

/// One line for a member that has any force.
template <typename NameOfMember>
void WriteLine(ReportWriter& report, NameOfMember name, const Fields& fields, Zeros zeros = Zeros::LeftOut) {
    // The name comes as a callable, so it is made up only for members that are printed.
    float largest = 0;
    for (const Field& field : fields) largest = std::max(largest, std::abs(field.value));
    if (largest == 0) return;
    report.Write(name());
    for (const Field& field : fields) {
        // Such as the shear at the middle of a symmetric load, which is 0 but for the rounding of its parts.
        constexpr float kRounding = 1e-9F;
        // The limit is relative to the largest value on the line, moments and forces alike: with a
        // largest of 200 it is 2e-7, so a shear of 1e-7 counts as zero.
        const bool zero = std::abs(field.value) <= kRounding * largest;
        if (!zero || zeros == Zeros::Shown) report.WriteNumber(field.label, zero ? 0 : field.value);
    }
}

template <typename Record>
Fields AxialAndTorsion(const Record& forces) {
    return {{" N1=", forces.initialAxial[kEnd1]},
            {" N2=", forces.initialAxial[kEnd2]},
            {" Mj1=", forces.initialTorsion[kEnd1]},
            {" Mj2=", forces.initialTorsion[kEnd2]}};
}

// The labels must follow the order of the values: both spring moments, both spring shears, then
// moment and shear at the middle.
void AppendPlane(Fields& fields, const InitialBending& plane, const std::array<std::string_view, 6>& labels) {
    const std::array values{plane.spring1.moment, plane.spring2.moment, plane.spring1.shear,
                            plane.spring2.shear,  plane.middle.moment,  plane.middle.shear};
    for (std::size_t i = 0; i < values.size(); ++i) fields.push_back({labels[i], values[i]});
}

/// A hogging moment shows as positive at both ends of a beam.
Fields FieldsOf(BeamForceRecord beam) {
    // The record is taken by value, so the turned sign stays in this copy. Stored end moments of
    // -4 and +4, as under a uniform load, print as 4 and 4.
    beam.initialBending.spring1.moment *= -1;
    Fields fields = AxialAndTorsion(beam);
    AppendPlane(fields, beam.initialBending, {" M1=", " M2=", " Q1=", " Q2=", " M0=", " Q0="});
    return fields;
}

Fields FieldsOf(const ColumnForceRecord& column) {
    Fields fields = AxialAndTorsion(column);
    AppendPlane(fields, column.initialBending[kPlaneX], {" My1=", " My2=", " Qx1=", " Qx2=", " My0=", " Qx0="});
    AppendPlane(fields, column.initialBending[kPlaneY], {" Mx1=", " Mx2=", " Qy1=", " Qy2=", " Mx0=", " Qy0="});
    return fields;
}

Fields FieldsOf(const WallForceRecord& wall) {
    return {{" N1=", wall.initialAxial[kEnd1]},  {" N2=", wall.initialAxial[kEnd2]},
            {" Mb=", wall.initialMoment[kEnd1]}, {" Mt=", wall.initialMoment[kEnd2]},
            {" Qb=", wall.initialShear[kEnd1]},  {" Qt=", wall.initialShear[kEnd2]}};
}

Fields FieldsOf(const LinkInitialForce& link) {
    return {{" N1=", link.axial[kEnd1]}, {" N2=", link.axial[kEnd2]}};
}

Fields FieldsOf(float force) {
    return {{" F0=", force}};
}

Fields FieldsOf(const IsolatorInitialForce& isolator) {
    return {{" F0=", isolator.axial}, {" Qx=", isolator.shearX}, {" Qy=", isolator.shearY}};
}

// The unused parameters give this the same call as the other name functions, so writeKind can take
// it. The name brings its own line break, since WriteLine adds none.
std::string CableName(const Model&, const CableRecord& cable, NameStyle) {
    return fmt::format("\n{} ", cable.name.View());
}

void WriteHeading(const Model& model, LoadCaseSlot slot, ReportWriter& report) {
    // The slot must hold a load block, as it is dereferenced without a test.
    const LoadBlockHeader& head = model.loads.blocks[slot]->head;
    const UnitPair units = model.header.Units();
    report.BeginChapter(fmt::format("ELEMENT FEF UNDER LOAD {}, unit ({}, {})", LoadCaseLetter(slot), units.ForceName(),
                                    units.LengthName()));
    if (head.loadFactor != 0) report.Write("\nEffective load factor = " + FormatNumber(head.loadFactor));
    if (head.weightFactor != 0) report.Write("\nEffective weight factor = " + FormatNumber(head.weightFactor));
    if (head.blockFlags.Has(LoadBlockFlag::ConstructionLoad)) report.Write("\nAllowing for construction load effect");
    if (head.blockFlags.Has(LoadBlockFlag::Selfweight))
        report.Write("\nIncluding the load effect by element selfweight");
}

}  // namespace

void ReportElementFef(const Model& model, LoadCaseSlot slot, const MemberForceAreas& forces, ReportWriter& report) {
    WriteHeading(model, slot, report);
    const auto writeKind = [&](const auto& members, auto area, auto nameOf, Zeros zeros = Zeros::LeftOut) {
        // Forces and members are matched by index, so an area must not be longer than its member
        // list.
        for (std::size_t i = 0; i < area.size(); ++i) {
            WriteLine(
                report, [&] { return nameOf(model, members[i], NameStyle::Listing); }, FieldsOf(area[i]), zeros);
        }
    };
    writeKind(model.beams, forces.beams, BeamName);
    writeKind(model.columns, forces.columns, ColumnName);
    writeKind(model.walls, forces.walls, WallName);
    writeKind(model.links, forces.links, LinkName, Zeros::Shown);
    writeKind(model.cables, forces.cables, CableName);
    writeKind(model.springs, forces.springs, SpringName);
    writeKind(model.isolators, forces.isolators, IsolatorName, Zeros::Shown);
}

}  // namespace kovra::kv1
