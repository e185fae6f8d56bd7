#pragma once

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"
#include "shared/hysteresis/rule.h"

namespace kovra {

/// The functions of a model with their struct types erased; rule.h gives their contract.
struct ModelFunctions {
    HdInitBits (*initialise)(HdParameters, HdStateRecord&) = nullptr;
    void (*advance)(HdParameters, HdStateRecord&, const RuleInput&) = nullptr;
    float (*stiffnessFactor)(HdParameters) = nullptr;  ///< null where k0 is used as given
};

/// Whether an increment that reverses within a step restarts from the committed state. A model whose force does
/// not depend on its path has no need to.
enum class Rollback { Yes, Exempt };

/// Models of one class give their flags the same meaning, and so answer the state queries alike.
enum class QueryClass {
    Spring,  ///< materials and bearing springs, which are asked about through their section or isolator
    Elastic,
    ET1,
    EC1,
    EL2,
    EL3,
    EL4,
    Bilinear,
    CL2,
    Trilinear,
    DTN,
    OO3,
    OO4,
    Quadrilinear,
    Interaction,
    RO4,
    Bounded,
    AxialStiffness,
    AC2,
    STB,
    SlipAndYield,
    ES2,
    BD3,
    BD4,
    Soil,
    Masing,
    SBC,
    WP5,
    PowerLaw,
    EFL,
    VED,
    Viscous,
};

struct ModelRow {
    HdModel model{};
    ModelFunctions functions{};
    Rollback rollback{};
    QueryClass queries{};
};

const ModelRow& RowOf(HdModel model);

}  // namespace kovra
