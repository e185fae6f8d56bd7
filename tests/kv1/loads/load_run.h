#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <memory>

#include "formats/load_vectors.h"
#include "kv1/loads/load_vector.h"
#include "kv1/preparation.h"
#include "kv1/source_fixture.h"
#include "shared/geometry/name_lists.h"

namespace kovra::kv1::test {

inline const std::string kFixedLoad = "static analysis of fixed load\ncombination C1=LA";

/// EI = 60000, EA = 1200000, GA = 50000, GJ = 20000, and a spring three times as stiff as U2.
inline const std::string kHds = "//HD\nU1 EL1 60000\nU2 EL1 1200000\nU3 EL1 50000\nU4 EL1 20000\nU5 EL1 3600000\n";

/// A whole run in memory, in kN and m.
struct LoadRun : SourceFixture {
    explicit LoadRun(const std::string& data, const std::string& control = kFixedLoad)
        : SourceFixture("Unit system: kN m sec\n//analysis control data\n" + control + '\n' + data + "\n//\n") {
        result = PrepareData(context, *materials);
    }

    const NodeRecord& Node(std::string_view name) const {
        return model.nodes[SelectNodesAndSupernodes(index, name).nodes.at(0)];
    }

    LoadVectorParts<float> Load(std::size_t number = 0) { return LoadVectorAt(header, model.loadVectors, number); }
    MemberForceAreas Forces() { return MemberForcesIn(Load().memberForces, header.memberCounts); }

    /// The values of a vector at a node's own equations, TX to RZ; 0 where the vector has none.
    static std::vector<float> At(const NodeRecord& node, std::span<const float> vector) {
        std::vector<float> values;
        for (Dof dof : kSixDofs) {
            const bool held = node.dofWord.FreeOrPrescribed().Has(dof) && OwnEquation(node, dof) < std::ssize(vector);
            values.push_back(held ? vector[OwnEquation(node, dof)] : 0);
        }
        return values;
    }
    std::vector<float> Total(std::string_view node) { return At(Node(node), Load().rightHandSide); }
    std::vector<float> Direct(std::string_view node) { return At(Node(node), Load().externalForce); }

    /// The total load on all nodes as a force and a moment about the origin. The nodes have global axes.
    std::vector<float> Resultant() {
        NodeForce sum;
        for (const NodeRecord& node : model.nodes) {
            const std::vector<float> v = At(node, Load().rightHandSide);
            sum.force += Vec3(v[0], v[1], v[2]);
            sum.moment += Vec3(v[3], v[4], v[5]) + CrossProduct(node.position, {v[0], v[1], v[2]});
        }
        const auto [force, moment] = std::pair(Narrow(sum.force), Narrow(sum.moment));
        return {force[0], force[1], force[2], moment[0], moment[1], moment[2]};
    }

    /// The numbers of the messages about loads.
    std::vector<int> LoadMessages() const {
        std::vector<int> numbers;
        for (Kv1Message message : Messages()) {
            const bool ofCombination = message == Kv1Message::BadCombinationFormula;
            if (message >= Kv1Message::BadNodeDistributedLoad && !ofCombination)
                numbers.push_back(static_cast<int>(message));
        }
        return numbers;
    }

    std::unique_ptr<MT_table> materials = std::make_unique<MT_table>();
    Kv1Message result{};
};

inline auto Near(std::vector<double> values, double tolerance = 1e-3) {
    return testing::Pointwise(testing::DoubleNear(tolerance), std::move(values));
}

/// Named nodes, one on each line, of which those in `fixed` are supports and the others are free in all directions.
inline std::string Nodes(std::string_view locations, std::string_view fixed = {}) {
    const std::string supports = fixed.empty() ? "" : fmt::format("node {} prescribed 6DOF\n", fixed);
    return fmt::format("//node DOF\ndefault node DOFs: 6DOF\n{}//node location\n{}\n", supports, locations);
}

/// Floors 1F (fixed) to 3F, 3 m apart, on the frames X1 to X3 at 0, 6 and 10 m and Y1 and Y2 at 0 and 4 m, with
/// columns.
inline std::string Grid(std::string_view members) {
    return fmt::format(R"(//floor
3F Z=6 Lf=2
2F Z=3 Lf=1
1F Z=0
//frame
X1 0
X2 6
X3 10
Y1 0
Y2 4
//node DOF
default node DOFs: 6DOF
node X1~X3 Y1~Y2 1F prescribed 6DOF
//node location
X1~X3 Y1~Y2 1F~3F
//column
X1~X3 Y1~Y2 1F~3F BU1 TU1 AU2 JU4
{}
{})",
                       members, kHds);
}

inline const std::string kAllBeams = "//beam\nX1~X3 Y1|Y2 2F|3F LU1 RU1\nX1|X3 Y1~Y2 2F|3F LU1 RU1";

}  // namespace kovra::kv1::test
