/*
 * Names the values of an entry. For the initial and end values of members, the keys stand in the
 * order of the floats in the matching struct, so a key's index is also the value's index.
 * `LoadKeys` chooses a list by type, and the list then depends on the kind; reordering such a
 * struct calls for the same change here.
 */
#include "formats/load_keywords.h"

namespace kovra {
namespace {

using enum LoadTarget;
using Keys = std::vector<std::string_view>;

Keys InitialForceKeys(LoadTarget kind) {
    switch (kind) {
        case Node: return {"Pz"};
        case Beam: return {"N1", "N2", "Mj1", "Mj2", "M1", "M2"};
        case Column: return {"N1", "N2", "Mj1", "Mj2", "My1", "My2", "Mx1", "Mx2"};
        case Wall: return {"Nb", "Nt", "Mb", "Mt"};
        case ShearElement: return {"Fz", "Fx"};
        case Link: return {"N1", "N2"};
        case Isolator: return {"F0", "Qx", "Qy"};
        default: return {"F0"};
    }
}

Keys ForceKeys(LoadTarget kind) {
    switch (kind) {
        case Node:
        case Supernode: return Keys(kNodalForceKeys.begin(), kNodalForceKeys.end());
        case Beam: return {"N1", "N2", "Mj1", "Mj2", "M1", "Q1", "M2", "Q2", "M0", "Q0"};
        case Column:
            return {"N1",  "N2",  "Mj1", "Mj2", "My1", "Qx1", "My2", "Qx2",
                    "My0", "Qx0", "Mx1", "Qy1", "Mx2", "Qy2", "Mx0", "Qy0"};
        case Wall: return {"Nb", "Nt", "Mb", "Qb", "Mt", "Qt"};
        // Links, isolators, cables and springs use one struct for both initial and applied forces,
        // so the keys are the same.
        default: return InitialForceKeys(kind);
    }
}

Keys DisplacementKeys(LoadTarget kind) {
    switch (kind) {
        case Node:
        case Supernode: return Keys(kNodalDisplacementKeys.begin(), kNodalDisplacementKeys.end());
        case Beam: return {"D1", "D2", "Rj1", "Rj2", "R1", "S1", "R2", "S2"};
        // The two places after Sx2 belong to `m0` and `q0` of the xz plane, which only forces
        // have. They keep Rx1 at index 10, where `yz.m1` lies.
        case Column: return {"D1", "D2", "Rj1", "Rj2", "Ry1", "Sx1", "Ry2", "Sx2", "", "", "Rx1", "Sy1", "Rx2", "Sy2"};
        case Wall: return {"Db", "Dt", "Rb", "Sb", "Rt", "St"};
        case Link: return {"D1", "D2"};
        case Isolator: return {"D0", "Sx", "Sy"};
        default: return {"D0"};
    }
}

}  // namespace

std::vector<std::string_view> LoadKeys(LoadTarget kind, LoadType type) {
    if (type == LoadType::Initial) return InitialForceKeys(kind);
    // Types other than `Initial` and `Displacement` all get the force keys; whether the kind takes
    // the type is for `LoadEntry::ValueCount` to tell.
    return type == LoadType::Displacement ? DisplacementKeys(kind) : ForceKeys(kind);
}

}  // namespace kovra
