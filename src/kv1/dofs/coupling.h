#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "formats/model.h"

// What the stages that make components depend on one another have in common.
namespace kovra::kv1 {

/// One term of a linear combination of node components.
struct Term {
    int node = 0;
    Dof dof{};
    double factor = 1;
};
using Terms = std::vector<Term>;

/// Stores an equation of at least one term behind the others, and returns its first record.
std::int32_t AppendEquation(Model& model, const Terms& terms, Flags<CoupledFlag> flags = {});

void MakeMultiCoupled(NodeRecord& node, Dof dof, std::int32_t firstRecord);
void MakeIdentical(NodeRecord& node, Dof dof, int master);

/// The node that holds a component: the end of its chain of identical links, which is shortened on the way.
int HolderOf(Model& model, int node, Dof dof);

/// Lets every identical link point at the holder.
void ShortenIdenticalLinks(Model& model);

/// Expresses components by the DOFs that are free or prescribed. It remembers the equations that it has been through,
/// so stored equations must stay where they are while it lives; new couplings may be made between its calls.
class TermResolver {
public:
    explicit TermResolver(Model& model) : model_(model) {}

    /// The same combination with each DOF once, in the order of first appearance. Eliminated components drop out. So do
    /// factors of zero, unless no other term is left. Where equations refer to one another in a circle, the component
    /// that closes the circle stays.
    Terms Resolve(const Terms& terms);

    /// Likewise the right side of a stored equation.
    Terms ResolveEquation(std::int32_t firstRecord);

private:
    struct Equation {
        Terms terms;
        bool open = false;  ///< it waits for the equations that it refers to
        int resolvedInCall = 0;
    };

    Equation& EquationAt(std::int32_t firstRecord);
    Equation* EquationOf(const Term& term);
    void BringUpToDate(Equation& start);
    Terms Substitute(const Terms& terms);

    Model& model_;
    std::unordered_map<std::int32_t, Equation> equations_;  ///< by first record
    int call_ = 0;
};

}  // namespace kovra::kv1
