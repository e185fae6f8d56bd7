#include "kv1/hysteresis/parser_table.h"

#include <algorithm>

// Elastic, axial, amplitude-dependent and one-sided models.

// Bilinear, trilinear and quadrilinear skeletons.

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
    {EL3, Keywords::Shared, nullptr},
    {EL4, Keywords::Shared, nullptr},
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
    {BL2, Keywords::Own, nullptr},
    {CL2, Keywords::Own, nullptr},
    {CP2, Keywords::Own, nullptr},
    {SB2, Keywords::Own, nullptr},
    {SL2, Keywords::Own, nullptr},
    {EL2, Keywords::Own, nullptr},

    // Trilinear skeletons.
    {TL3, Keywords::Own, nullptr},
    {DT3, Keywords::Shared, nullptr},
    {DT7, Keywords::Shared, nullptr},
    {CP3, Keywords::Shared, nullptr},
    {CP7, Keywords::Shared, nullptr},
    {PO3, Keywords::Shared, nullptr},
    {ST3, Keywords::Shared, nullptr},
    {DTN, Keywords::Shared, nullptr},
    {OO3, Keywords::Shared, nullptr},
    {SL3, Keywords::Shared, nullptr},
    {KV3, Keywords::Shared, nullptr},
    {KV7, Keywords::Shared, nullptr},

    // Quadrilinear skeletons.
    {CP4, Keywords::Shared, nullptr},
    {OO4, Keywords::Shared, nullptr},
    {PO4, Keywords::Shared, nullptr},
    {KV4, Keywords::Shared, nullptr},

    // Bounded bilinear.
    {LY2, Keywords::Own, nullptr},
    {LY3, Keywords::Own, nullptr},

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
