#pragma once

namespace kovra {

/// A DOF number with its coefficient in a linear combination.
struct DofTerm {
    int dof = 0;
    double coefficient = 0.0;
};

}  // namespace kovra
