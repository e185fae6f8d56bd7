#include "kv1/hysteresis/parser_table.h"

#include <algorithm>

// Elastic, axial, amplitude-dependent and one-sided models.

// Bilinear, trilinear and quadrilinear skeletons.
#include "kv1/hysteresis/skeleton_parsers.h"

// Slip, brace and soil models.

// Curved loops.

namespace kovra::kv1 {
namespace {

/// K0 is the only parameter of EL1 and ET1.
bool ReadHdEL1(HdLine& /*line*/, UniaxialHdBuffer& hd) {
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    return true;
}

using enum HdModel;

constexpr ParserRow kParsers[] = {
    // Elastic.
    {EL1, Keywords::Own, ReadHdEL1},
    {ET1, Keywords::Own, ReadHdEL1},
    {EC1, Keywords::Own, nullptr},
    {EL0, Keywords::Own, nullptr},
    {EM0, Keywords::Own, nullptr},
    {EL3, Keywords::Shared, ReadHdOO3},
    {EL4, Keywords::Shared, ReadHdEL4},
    {AE1, Keywords::Own, nullptr},
    {EF1, Keywords::Own, nullptr},
    {EF2, Keywords::Own, nullptr},
    {EFL, Keywords::Own, nullptr},

    // Strength that depends on the axial force.
    {AF1, Keywords::Own, nullptr},
    {AM1, Keywords::Own, nullptr},
    {AM2, Keywords::Own, nullptr},

    // Dampers that depend on the amplitude.
    {VED, Keywords::Own, nullptr},
    {VH1, Keywords::Own, nullptr},
    {VH2, Keywords::Own, nullptr},
    {VH3, Keywords::Own, nullptr},

    // One-sided axial members.
    {AS1, Keywords::Own, nullptr},
    {AS2, Keywords::Own, nullptr},
    {AC2, Keywords::Own, nullptr},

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
    {SD4, Keywords::Shared, nullptr},
    {SD5, Keywords::Shared, nullptr},
    {ES2, Keywords::Own, nullptr},
    {BS4, Keywords::Own, nullptr},
    {SBC, Keywords::Own, nullptr},
    {WP5, Keywords::Own, nullptr},
    {BD3, Keywords::Own, nullptr},
    {BD4, Keywords::Own, nullptr},

    // Buckling braces and soil.
    {STB, Keywords::Own, nullptr},
    {SSB, Keywords::Own, nullptr},
    {SG3, Keywords::Own, nullptr},
    {SGA, Keywords::Own, nullptr},

    // Curved loops.
    {RO2, Keywords::Own, nullptr},
    {RO3, Keywords::Shared, nullptr},
    {RO4, Keywords::Own, nullptr},
    {SHD, Keywords::Own, nullptr},
    {SRO, Keywords::Own, nullptr},
};

}  // namespace

const ParserRow* FindParser(HdModel model) {
    const auto* row = std::ranges::find(kParsers, model, &ParserRow::model);
    return row == std::end(kParsers) ? nullptr : row;
}

}  // namespace kovra::kv1
