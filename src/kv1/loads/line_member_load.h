#pragma once

#include <array>
#include <optional>

#include "kv1/loads/line_member.h"

namespace kovra::kv1 {

/// The fixed-end forces of a beam, column or link. Axial forces are positive in compression, and torques likewise:
/// a force P along local z at the middle gives N1 = -P/2 and N2 = +P/2.
class LineMemberLoad {
public:
    explicit LineMemberLoad(const LineMember& member);

    /// Any entry of the member's item; `scale` takes it to the model's units.
    void AddEntry(const LoadEntry& entry, UnitScale scale);
    /// A load along global Z.
    void AddVertical(const SpanLoad& load) { AddLoad(load, member_.axes.ToLocal(Vec3::Unit(2))); }

    /// Applies the releases and end springs, and adds the fixed-end forces and the equivalent nodal loads.
    void Finish(LoadVector& vector);

    /// Makes the member carry a force from the end that it acts on to the other one, as far as its pins and rollers
    /// let it, and stores those member forces. Returns what the member then does to its ends.
    std::array<NodeForce, 2> CarryThrough(const Vec3& force, int loadedEnd, const MemberForceAreas& stored);

private:
    using EndPair = std::array<double, 2>;

    void AddLoad(const SpanLoad& load, const Vec3& direction);
    void AddCouple(double at, const Vec3& couple);
    void AddEndForces(ColumnEndLoad forces, UnitScale scale);
    void AddEndDeformations(const ColumnEndLoad& deformations, UnitScale scale);
    void StoreIn(const MemberForceAreas& stored) const;
    /// The loads on the ends, in global axes.
    std::array<NodeForce, 2> EndLoads() const;
    /// What the planes that do not bend need from each end to be held, in global axes.
    void AddTransverseReactions(std::array<Float3, 2>& stored) const;

    LineMember member_;
    std::array<std::optional<BendingPlane>, 2> planes_;
    std::array<EndPair, 2> simpleShears_{};  ///< of the planes that do not bend, with the signs of a `BendingPlane`
    EndPair axial_{};
    EndPair torsion_{};
};

}  // namespace kovra::kv1
