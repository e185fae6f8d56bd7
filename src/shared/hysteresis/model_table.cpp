/*
 * Maps a model code to its row of type-erased functions, rollback rule and query class. Functions
 * wraps a model's typed functions in lambdas that turn the generic parameters and state back into
 * the types which those functions declare. The rows are written by family for the reader, then
 * placed by code in a second table at compile time, where a static_assert checks them. RowOf reads
 * only that second table, so a lookup is one array access and needs no set-up at run time.
 */
#include "shared/hysteresis/model_table.h"

#include <algorithm>
#include <array>

// Elastic, axial, amplitude-dependent and one-sided models.
#include "shared/hysteresis/amplitude/rubber_layer.h"
#include "shared/hysteresis/amplitude/viscoelastic.h"
#include "shared/hysteresis/axial/interaction.h"
#include "shared/hysteresis/elastic/contact.h"
#include "shared/hysteresis/elastic/linear.h"
#include "shared/hysteresis/elastic/materials.h"
#include "shared/hysteresis/elastic/multilinear.h"
#include "shared/hysteresis/elastic/power_law.h"
#include "shared/hysteresis/one_sided/axial_stiffness.h"
#include "shared/hysteresis/one_sided/brace.h"
#include "shared/hysteresis/one_sided/concrete.h"
#include "shared/hysteresis/one_sided/soil.h"

// Kinematic, peak-oriented and turning-point models.
#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/peak/peak_rules.h"
#include "shared/hysteresis/skeleton.h"
#include "shared/hysteresis/turning_point/turning_point_rules.h"

// Slip, brace and soil models.
#include "shared/hysteresis/slip/slip_rules.h"

// Curved loops and bearings.
#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/curved/curved_rules.h"

// Materials.
#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/materials/steel.h"

namespace kovra {
namespace {

// Declared without a body, since it is only named inside decltype. Given a function whose first
// parameter is const Hd&, it yields the plain type Hd, so that no row has to spell out its struct:
// for Rule_SSC that is SpringGroup.
template <typename Result, typename Hd, typename... Rest>
Hd ParametersOf(Result (*)(const Hd&, Rest...));
// Does the same for the second parameter, which must be a non-const reference: OneSidedBarState
// for Rule_SSC, Sr3State for Rule_SR3.
template <typename Result, typename Hd, typename State, typename... Rest>
State StateOf(Result (*)(const Hd&, State&, Rest...));

// The functions are template arguments, so the lambdas need no captures, convert to plain function
// pointers and can fill a constexpr table. A function passed here must not be overloaded, or
// `auto` cannot deduce its type. Nothing compares the types of Initialise with those of Rule: each
// gets the view it declares, so the two must agree on what lies in the state record.
template <auto Initialise, auto Rule, auto StiffnessFactor = nullptr>
constexpr ModelFunctions Functions() {
    ModelFunctions functions;
    // The explicit return type converts the result of Initialise to HdInitBits, so that every
    // model fits the one pointer type.
    functions.initialise = [](HdParameters hd, HdStateRecord& state) -> HdInitBits {
        return Initialise(hd.As<decltype(ParametersOf(Initialise))>(), StateAs<decltype(StateOf(Initialise))>(state));
    };
    functions.advance = [](HdParameters hd, HdStateRecord& state, const RuleInput& input) {
        Rule(hd.As<decltype(ParametersOf(Rule))>(), StateAs<decltype(StateOf(Rule))>(state), input);
    };
    // With the default argument the type is std::nullptr_t and this branch is discarded. A plain
    // `if` would still compile ParametersOf(nullptr), from which no type can be deduced. The
    // pointer then stays null, so it has to be tested before a call.
    if constexpr (!std::is_null_pointer_v<decltype(StiffnessFactor)>) {
        functions.stiffnessFactor = [](HdParameters hd) {
            return StiffnessFactor(hd.As<decltype(ParametersOf(StiffnessFactor))>());
        };
    }
    return functions;
}

using enum HdModel;

// The columns are independent of one another: PO4 starts with OO4's initialisation but answers
// queries as Quadrilinear, and SSB shares a stiffness factor with STB but not its query class.
// Where several codes name the same rule, as HM3 to HTG do with Rule_HM3, differences between them
// have to come from its arguments. Rows may stand in any order. One that omits its last two
// columns still compiles and gets Rollback::Yes and QueryClass::Spring, the first enumerators.
constexpr ModelRow kRowsByFamily[] = {
    // Elastic: the force is a function of the deformation.
    {EL1, Functions<Init_EL1, Rule_EL1>(), Rollback::Exempt, QueryClass::Elastic},
    {EL0, Functions<Init_EL0, Rule_EL0>(), Rollback::Exempt, QueryClass::Elastic},
    {EM0, Functions<Init_EM0, Rule_EM0>(), Rollback::Exempt, QueryClass::Elastic},
    {ET1, Functions<Init_ET1, Rule_ET1>(), Rollback::Exempt, QueryClass::ET1},
    {EC1, Functions<Init_EC1, Rule_EC1>(), Rollback::Exempt, QueryClass::EC1},
    {EL2, Functions<Init_EL2, Rule_EL2>(), Rollback::Exempt, QueryClass::EL2},
    {EL3, Functions<Init_EL3, Rule_EL3>(), Rollback::Exempt, QueryClass::EL3},
    {EL4, Functions<Init_EL4, Rule_EL4>(), Rollback::Exempt, QueryClass::EL4},
    {AE1, Functions<Init_AE1, Rule_AE1, StiffnessFactor_AE1>(), Rollback::Exempt, QueryClass::AxialStiffness},
    {EF1, Functions<InitDamper, Rule_EF1>(), Rollback::Exempt, QueryClass::PowerLaw},
    {EF2, Functions<InitDamper, Rule_EF2>(), Rollback::Exempt, QueryClass::PowerLaw},
    {EFL, Functions<InitDamper, Rule_EFL>(), Rollback::Exempt, QueryClass::EFL},

    // Strength that depends on the axial force.
    {AF1, Functions<Init_AF1, Rule_AF1>(), Rollback::Yes, QueryClass::Interaction},
    {AM1, Functions<Init_AM1, Rule_AM1>(), Rollback::Yes, QueryClass::Interaction},
    {AM2, Functions<Init_AM2, Rule_AM2>(), Rollback::Yes, QueryClass::Interaction},

    // Dampers that depend on the amplitude.
    {VED, Functions<InitDamper, Rule_VED>(), Rollback::Exempt, QueryClass::VED},
    {VH1, Functions<Init_VH1, Rule_VH1>(), Rollback::Yes, QueryClass::Viscous},
    {VH2, Functions<Init_VH2, Rule_VH2>(), Rollback::Yes, QueryClass::Viscous},
    {VH3, Functions<Init_VH3, Rule_VH3>(), Rollback::Yes, QueryClass::Viscous},

    // One-sided axial members.
    {AS1, Functions<Init_AS1, Rule_AS1, StiffnessFactor_AE1>(), Rollback::Yes, QueryClass::AxialStiffness},
    {AS2, Functions<Init_AS2, Rule_AS2, StiffnessFactor_AE1>(), Rollback::Yes, QueryClass::AxialStiffness},
    {AC2, Functions<Init_AC2, Rule_AC2>(), Rollback::Yes, QueryClass::AC2},

    // Kinematic: the elastic range moves with the loop.
    {BL2, Functions<InitBilinear, Rule_BL2>(), Rollback::Yes, QueryClass::Bilinear},
    {TL3, Functions<Init_TL3, Rule_TL3>(), Rollback::Yes, QueryClass::Trilinear},
    {DTN, Functions<Init_DTN, Rule_DTN>(), Rollback::Yes, QueryClass::DTN},
    {LY2, Functions<Init_LY2, Rule_LY2>(), Rollback::Yes, QueryClass::Bounded},
    {LY3, Functions<Init_LY2, Rule_LY3>(), Rollback::Yes, QueryClass::Bounded},
    {SB2, Functions<InitBilinear, Rule_SB2>(), Rollback::Yes, QueryClass::Bilinear},

    // Peak-oriented and origin-oriented.
    {CL2, Functions<Init_CL2, Rule_CL2>(), Rollback::Yes, QueryClass::CL2},
    {DT3, Functions<InitTrilinear, Rule_DT3>(), Rollback::Yes, QueryClass::Trilinear},
    {DT7, Functions<InitTrilinear, Rule_DT7>(), Rollback::Yes, QueryClass::Trilinear},
    {KV3, Functions<InitTrilinear, Rule_KV3>(), Rollback::Yes, QueryClass::Trilinear},
    {KV4, Functions<Init_KV4, Rule_KV4>(), Rollback::Yes, QueryClass::Quadrilinear},
    {KV7, Functions<InitTrilinear, Rule_KV7>(), Rollback::Yes, QueryClass::Trilinear},
    {OO3, Functions<InitTrilinear, Rule_OO3>(), Rollback::Yes, QueryClass::OO3},
    {OO4, Functions<Init_OO4, Rule_OO4>(), Rollback::Yes, QueryClass::OO4},
    {PO3, Functions<InitTrilinear, Rule_PO3>(), Rollback::Yes, QueryClass::Trilinear},
    {PO4, Functions<Init_OO4, Rule_PO4>(), Rollback::Yes, QueryClass::Quadrilinear},
    {ST3, Functions<InitTrilinear, Rule_ST3>(), Rollback::Yes, QueryClass::Trilinear},

    // With a memory of turning points.
    {CP2, Functions<InitBilinear, Rule_CP2>(), Rollback::Yes, QueryClass::Bilinear},
    {CP3, Functions<InitTrilinear, Rule_CP3>(), Rollback::Yes, QueryClass::Trilinear},
    {CP4, Functions<Init_CP4, Rule_CP4>(), Rollback::Yes, QueryClass::Quadrilinear},
    {CP7, Functions<InitTrilinear, Rule_CP7>(), Rollback::Yes, QueryClass::Trilinear},

    // Slip.
    {SL2, Functions<InitBilinear, Rule_SL2>(), Rollback::Yes, QueryClass::Bilinear},
    {SL3, Functions<InitTrilinear, Rule_SL3>(), Rollback::Yes, QueryClass::Trilinear},
    {SD4, Functions<Init_SD4, Rule_SD4>(), Rollback::Yes, QueryClass::Quadrilinear},
    {SD5, Functions<Init_SD5, Rule_SD5>(), Rollback::Yes, QueryClass::Quadrilinear},
    {ES2, Functions<Init_ES2, Rule_ES2>(), Rollback::Yes, QueryClass::ES2},
    {BS4, Functions<Init_BS4, Rule_BS4>(), Rollback::Yes, QueryClass::SlipAndYield},
    {SBC, Functions<Init_SBC, Rule_SBC>(), Rollback::Yes, QueryClass::SBC},
    {WP5, Functions<Init_WP5, Rule_WP5>(), Rollback::Yes, QueryClass::WP5},
    {BD3, Functions<Init_BD3, Rule_BD3>(), Rollback::Yes, QueryClass::BD3},
    {BD4, Functions<Init_BD4, Rule_BD4>(), Rollback::Yes, QueryClass::BD4},

    // Buckling braces and soil.
    {STB, Functions<Init_STB, Rule_STB, StiffnessFactor_STB>(), Rollback::Yes, QueryClass::STB},
    {SSB, Functions<Init_SSB, Rule_SSB, StiffnessFactor_STB>(), Rollback::Yes, QueryClass::SlipAndYield},
    {SG3, Functions<Init_SG3, Rule_SG3>(), Rollback::Yes, QueryClass::Soil},
    {SGA, Functions<Init_SGA, Rule_SGA>(), Rollback::Yes, QueryClass::Soil},

    // Curved loops.
    {RO2, Functions<Init_RO2, Rule_RO2>(), Rollback::Yes, QueryClass::Trilinear},
    {RO3, Functions<Init_RO3, Rule_RO3>(), Rollback::Yes, QueryClass::Trilinear},
    {RO4, Functions<Init_RO4, Rule_RO4>(), Rollback::Yes, QueryClass::RO4},
    {SHD, Functions<Init_SHD, Rule_SHD>(), Rollback::Yes, QueryClass::Masing},
    {SRO, Functions<Init_SRO, Rule_SRO>(), Rollback::Yes, QueryClass::Masing},

    // Bearing springs.
    {SLD, Functions<Init_SLD, Rule_SLD>(), Rollback::Yes, QueryClass::Spring},
    {LRB, Functions<Init_LRB, Rule_LRB>(), Rollback::Yes, QueryClass::Spring},
    {LRS, Functions<Init_LRB, Rule_LRB>(), Rollback::Yes, QueryClass::Spring},
    {FRB, Functions<Init_FRB, Rule_FRB>(), Rollback::Yes, QueryClass::Spring},
    {FRS, Functions<Init_FRB, Rule_FRB>(), Rollback::Yes, QueryClass::Spring},
    {HM3, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HM4, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HM5, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HE4, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HE6, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HNT, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HY6, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HY4, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},
    {HTG, Functions<InitHighDampingRubber, Rule_HM3>(), Rollback::Yes, QueryClass::Spring},

    // Materials of multi-spring sections.
    {SSC, Functions<InitMaterial, Rule_SSC>(), Rollback::Yes, QueryClass::Spring},
    {SST, Functions<InitMaterial, Rule_SST>(), Rollback::Yes, QueryClass::Spring},
    {SE3, Functions<InitMaterial, Rule_SE3>(), Rollback::Exempt, QueryClass::Spring},
    {SS3, Functions<InitMaterial, Rule_SS3>(), Rollback::Yes, QueryClass::Spring},
    {SR3, Functions<InitMaterial, Rule_SR3>(), Rollback::Yes, QueryClass::Spring},
    {SR4, Functions<InitMaterial, Rule_SR4>(), Rollback::Yes, QueryClass::Spring},
    {CE2, Functions<InitMaterial, Rule_CE>(), Rollback::Exempt, QueryClass::Spring},
    {CE3, Functions<InitMaterial, Rule_CE>(), Rollback::Exempt, QueryClass::Spring},
    {CE4, Functions<InitMaterial, Rule_CE>(), Rollback::Exempt, QueryClass::Spring},
    {CS2, Functions<InitMaterial, Rule_CS2>(), Rollback::Yes, QueryClass::Spring},
    {CS3, Functions<InitMaterial, Rule_CS3>(), Rollback::Yes, QueryClass::Spring},
    {CS4, Functions<InitMaterial, Rule_CS4>(), Rollback::Yes, QueryClass::Spring},
};

// Filled by a lambda that is called on the spot during compilation. Slot n belongs to the model
// whose IndexOf is n, wherever its row stands above. An index outside the array is not a constant
// expression and stops the build.
constexpr auto kRowsByCode = [] {
    std::array<ModelRow, kHdModelCount> rows;
    // A model listed twice would silently keep its later row, and a slot without a row its default
    // values; the loop itself reports neither.
    for (const ModelRow& row : kRowsByFamily) rows[IndexOf(row.model)] = row;
    return rows;
}();
// With less_equal, is_sorted accepts only strictly rising models: 3, 4, 5 passes, whereas 3, 3, 5
// fails, which std::less would let through. The comparison uses enumerator values but the
// placement uses IndexOf, so the two must rise together. The sizes are compared as well, so a new
// model needs both a row and a matching kHdModelCount.
static_assert(std::size(kRowsByFamily) == kHdModelCount &&
                  std::ranges::is_sorted(kRowsByCode, std::less_equal{}, &ModelRow::model),
              "every model has exactly one row");

}  // namespace

// The reference points into a constant table that lives as long as the program, so callers may
// keep it.
const ModelRow& RowOf(HdModel model) {
    // at() throws std::out_of_range for a code whose index lies beyond the table, where operator[]
    // would be undefined behaviour.
    return kRowsByCode.at(IndexOf(model));
}

}  // namespace kovra
