/*
 * Chooses the parser for a hysteresis model. Uniaxial models are looked up in a constant table,
 * whose rows also tell whether the shared keywords are read beforehand; bearing models are
 * recognised by a test and all go to one parser. Both lookups only hand back a pointer, and the
 * caller does the reading.
 */
#include "kv1/hysteresis/parser_table.h"

#include <algorithm>

// Elastic, axial, amplitude-dependent and one-sided models.
#include "kv1/hysteresis/contact_parsers.h"
#include "kv1/hysteresis/damper_parsers.h"
#include "kv1/hysteresis/interaction_parsers.h"
#include "kv1/hysteresis/one_sided_parsers.h"
#include "kv1/hysteresis/soil_parsers.h"

// Bilinear, trilinear and quadrilinear skeletons.
#include "kv1/hysteresis/skeleton_parsers.h"

// Slip, brace and soil models.
#include "kv1/hysteresis/slip_parsers.h"

// Curved loops and bearings.
#include "kv1/hysteresis/bearing_parsers.h"
#include "kv1/hysteresis/curved_parsers.h"

namespace kovra::kv1 {
namespace {

/// K0 is the only parameter of EL1 and ET1.
bool ReadHdEL1(HdLine& /*line*/, UniaxialHdBuffer& hd) {
    // There is no keyword to wait for, so the flag is cleared at once and the line is accepted
    // without looking at its text.
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    return true;
}

using enum HdModel;

// Several models may share a parser, which then tells them apart by the model in the record, as
// ReadHdAE1 does for AE1, AS1 and AS2. The keyword mark must suit the parser: ReadHdAC2 reads Y(
// and A( itself with meanings of its own, so it needs Own. A model may stand here only once, since
// the search stops at the first match.
constexpr ParserRow kParsers[] = {
    // Elastic.
    {EL1, Keywords::Own, ReadHdEL1},
    {ET1, Keywords::Own, ReadHdEL1},
    {EC1, Keywords::Own, ReadHdEC1},
    {EL0, Keywords::Own, ReadHdEL0},
    {EM0, Keywords::Own, ReadHdEM0},
    {EL3, Keywords::Shared, ReadHdOO3},
    {EL4, Keywords::Shared, ReadHdEL4},
    {AE1, Keywords::Own, ReadHdAE1},
    {EF1, Keywords::Own, ReadHdEF1},
    {EF2, Keywords::Own, ReadHdEF2},
    {EFL, Keywords::Own, ReadHdEFL},

    // Strength that depends on the axial force.
    {AF1, Keywords::Own, ReadHdAF1},
    {AM1, Keywords::Own, ReadHdAM1},
    {AM2, Keywords::Own, ReadHdAM1},

    // Dampers that depend on the amplitude.
    {VED, Keywords::Own, ReadHdVED},
    {VH1, Keywords::Own, ReadHdVH1},
    {VH2, Keywords::Own, ReadHdVH1},
    {VH3, Keywords::Own, ReadHdVH1},

    // One-sided axial members.
    {AS1, Keywords::Own, ReadHdAE1},
    {AS2, Keywords::Own, ReadHdAE1},
    {AC2, Keywords::Own, ReadHdAC2},

    // Bilinear skeletons.
    {BL2, Keywords::Own, ReadHdBL2},
    {CL2, Keywords::Own, ReadHdBL2},
    {CP2, Keywords::Own, ReadHdBL2},
    {SB2, Keywords::Own, ReadHdBL2},
    {SL2, Keywords::Own, ReadHdBL2},
    {EL2, Keywords::Own, ReadHdBL2},

    // Trilinear skeletons.
    {TL3, Keywords::Own, ReadHdTL3},
    {DT3, Keywords::Shared, ReadHdDT3},
    {DT7, Keywords::Shared, ReadHdDT3},
    {CP3, Keywords::Shared, ReadHdDT3},
    {CP7, Keywords::Shared, ReadHdDT3},
    {PO3, Keywords::Shared, ReadHdDT3},
    {ST3, Keywords::Shared, ReadHdDT3},
    {DTN, Keywords::Shared, ReadHdDTN},
    {OO3, Keywords::Shared, ReadHdOO3},
    {SL3, Keywords::Shared, ReadHdOO3},
    {KV3, Keywords::Shared, ReadHdOO3},
    {KV7, Keywords::Shared, ReadHdKV7},

    // Quadrilinear skeletons.
    {CP4, Keywords::Shared, ReadHdCP4},
    {OO4, Keywords::Shared, ReadHdCP4},
    {PO4, Keywords::Shared, ReadHdCP4},
    {KV4, Keywords::Shared, ReadHdCP4},

    // Bounded bilinear.
    {LY2, Keywords::Own, ReadHdLY2},
    {LY3, Keywords::Own, ReadHdLY2},

    // Slip.
    {SD4, Keywords::Shared, ReadHdSD4},
    {SD5, Keywords::Shared, ReadHdSD4},
    {ES2, Keywords::Own, ReadHdES2},
    {BS4, Keywords::Own, ReadHdBS4},
    {SBC, Keywords::Own, ReadHdSBC},
    {WP5, Keywords::Own, ReadHdWP5},
    {BD3, Keywords::Own, ReadHdBD3},
    {BD4, Keywords::Own, ReadHdBD3},

    // Buckling braces and soil.
    {STB, Keywords::Own, ReadHdSTB},
    {SSB, Keywords::Own, ReadHdSTB},
    {SG3, Keywords::Own, ReadHdSG3},
    {SGA, Keywords::Own, ReadHdSGA},

    // Curved loops.
    {RO2, Keywords::Own, ReadHdRO2},
    {RO3, Keywords::Shared, ReadHdRO3},
    {RO4, Keywords::Own, ReadHdRO4},
    {SHD, Keywords::Own, ReadHdSHD},
    {SRO, Keywords::Own, ReadHdSHD},
};

}  // namespace

// The search is linear and the order of the rows does not affect the result. The returned pointer
// refers to the constant table, so it stays valid and must not be freed.
const ParserRow* FindParser(HdModel model) {
    const auto* row = std::ranges::find(kParsers, model, &ParserRow::model);
    // The end of the table is not a row and must not be read, so a miss is turned into null for
    // the caller to test.
    return row == std::end(kParsers) ? nullptr : row;
}

// Null doubles as the answer to whether the model is a bearing's, and ParseShearSpringHd uses it
// that way before it refuses a model.
BearingParser FindBearingParser(HdModel model) {
    return IsBearingModel(model) ? ReadIsolatorSpringHd : nullptr;
}

}  // namespace kovra::kv1
