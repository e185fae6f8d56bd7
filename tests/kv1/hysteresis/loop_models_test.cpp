#include "formats/hd/multi_spring_record.h"
#include "kv1/hysteresis/hd_fixture.h"

// The kinematic, peak-oriented and turning-point models.

namespace kovra::kv1 {
namespace {

/// Yield at (1, 100), then the slope 10.
std::string Bilinear(const std::string& model, const std::string& rest = "") {
    return "U1 " + model + " 100 Y(100) A(1) B(0.1) " + rest;
}

/// Cracking at (1, 100), yield at (3, 200), then the slope 10. With U(4) the ultimate point is (12, 290).
std::string Trilinear(const std::string& model, const std::string& rest = "") {
    return "U1 " + model + " 100 C(100) Y(200) A(0.5) B(0.1) " + rest;
}

std::string Lopsided(const std::string& model, const std::string& rest = "") {
    return "U1 " + model + " 100 C(100,40) Y(200,150) A(0.5,0.3) B(0.03,0.01) " + rest;
}

/// A sample of `Lopsided` parameters, whose mirror image is the same model with its sides exchanged.
HdSample LopsidedSample(const std::string& model, const std::string& rest, float amplitude) {
    return {.line = Lopsided(model, rest),
            .amplitude = amplitude,
            .exempt = Exempt::Mirror,
            .swapped = "U1 " + model + " 100 C(40,100) Y(150,200) A(0.3,0.5) B(0.01,0.03) " + rest};
}

/// No positive strength; yield at (-1, -100), then the slope 10.
std::string OneSided(const std::string& model, const std::string& rest = "") {
    return "U1 " + model + " 100 Y(0,100) A(1) B(0.1) " + rest;
}

/// One spring with the trilinear skeleton, its pivots at the yield force and its turning forces at half of that.
HdTable SteelSpring() {
    SpringGroup group{.flags = SpringGroupFlag::Steel, .model = HdModel::SS3, .springCount = 1, .area = 1};
    group.trilinear = {.tension = {{-200, -3}, {-100, -1}},
                       .compression = {{200, 3}, {100, 1}},
                       .postYieldRatio = {0.1f, 0.1f},
                       .phi = 1,
                       .gamma = 0.5f,
                       .unloadingEndForce = {100, -100},
                       .breakStiffness = {50, 50},
                       .unused = 0,
                       .tolerance = 0};
    MultiSpringHead head;
    head.name.Assign("M1");
    const SpringPosition position;
    const Bytes record = EncodeMultiSpring({head, {&group, 1}, {&group, 1}, {&position, 1}});
    HdTable table;
    table.Append(RecordAt<HdRecord>(record, 0));
    return table;
}

// clang-format off
const HdCycle kCycles[] = {
    // ku = 50 after the peak at 7, also on a later reversal short of it; 33.3 after the peak at -11.
    {Bilinear("BL2", "P(0.5)"), {{0.5, 50}, {7, 160}, {5, 60}, {6, 110}, {2.5, -65}, {0, -90}, {-1, -100}, {0, -50},
                                 {4, 130}, {3, 80}, {-11, -200}, {-8, -100}}},
    {Trilinear("TL3"), {{2, 150}, {1, 50}, {-1, -100}, {5, 220}, {4, 120}, {1, -80}, {2, 20}, {0, -130}, {-2, -190}}},
    {Bilinear("TL3"), {{3, 120}, {2, 20}, {1, -80}, {0, -90}}},
    // The references move to (-1, -180), then to (4, 210).
    {Trilinear("DTN"), {{5, 220}, {4, 120}, {1, -80}, {-2, -190}, {-1, -90}, {2, 110}, {6, 230}}},
    // The negative reference moves to (3.5, -200), and with it the failure to -6.5.
    {"U1 DTN 100 C(100) Y(200) A(0.5) B(-0.2)", {{8, 100}, {7, 0}, {5.5, -100}, {0, -130}, {-7, 0}, {5, 0}}},
    // The positive reference stops at (-18.9, 0).
    {"U1 DTN 100 C(100) Y(200) A(0.5) B(0.2)", {{-30, -740}, {-20, -55}, {-10, 0}, {5, 100}}},
    {"U1 LY2 100 Y(100) C(1.5) B(0.2) A(0.02)", {{3, 140}, {10, 170}, {8, -30}, {7, -106}, {4, -142}, {5, -42}, {3, -144}}},
    // New yield points at 0.8/1.2 and at 1.867/0.8; from 10 the bound comes first.
    {"U1 LY3 100 Y(100) C(1.5) B(0.2) A(0.02) G(0.2)", {{3, 140}, {0, -106.667}, {2.5, 130}, {10, 170}, {6, -138}}},
    // The slip line runs from (4.5, 90) to (2.5, 70).
    {Bilinear("SB2", "P(0,0.5,0.5)"), {{5, 140}, {4.75, 115}, {3.5, 80}, {3.75, 105}, {4.5, 135}, {2, 20}, {0, -90},
                                       {1, 10}, {3, 120}}},
    // A reversal short of the slip line's end, 3, unloads from where it is.
    {Bilinear("SB2", "P(0,0,0.5)"), {{5, 140}, {4, 130}, {2, 20}, {0, -90}, {2.5, 115}, {2, 65}}},
    // The first reversal on the positive yield line comes short of an elastic peak; the slip line is 50 below it.
    {Bilinear("SB2", "P(0,0.5,0.5)"), {{0.9, 90}, {-3, -120}, {0.8, 98}, {0.1, 46}}},

    {Bilinear("CL2", "P(0.5)"), {{4, 130}, {2, 30}, {0.2, -50}, {0.5, -20}, {-0.4, -75}, {-4, -130}, {1.3, 65}, {5, 140}}},
    {"U1 CL2 100 Y(100) B(-0.2)", {{3, 60}, {6, 0}, {-2, 0}}},
    // ku = 75, then 60.
    {Trilinear("DT3"), {{5, 220}, {3, 70}, {0, -87.5}, {-5, -220}, {-2, -40}, {2, 130}, {6, 230}}},
    // Unloading is lengthened to zero force, at 1.4.
    {"U1 DT3 100 C(20) Y(200) A(0.5) B(0.1) P(0)", {{3, 160}, {2, 60}, {-1.2, -100}, {-4.8, -210}}},
    // ku = 50 is raised to 62, the slope to the opposite crack point.
    {Trilinear("DT7", "P(0.5,1)"), {{4, 210}, {3, 148}, {0, -38}, {-2, -150}}},
    // The negative side yields without cracking; the interrupted line to its peak still goes on to that peak.
    // With "/c" a reversal on the reload to the yield point at a new peak (2, 159.783), beyond where that reload
    // crossed the elastic line, unloads at 100·(1/2)^0.5 raised to 86.594, the slope to the negative crack point.
    {Trilinear("DT7", "P(0.5,1) /c"), {{-10, -270}, {2, 159.78261f}, {1, 73.188406f}, {2.5f, 179.8913f}}},
    {Trilinear("DT7", "P(0.5)"), {{12, 290}, {8, 90}, {1.6, -100}, {-12, -290}, {2.9, 145}, {12, 290}, {-2.9, -145},
                                  {-1.9, -95}, {-7.45, -217.5}}},
    // Twice the yield deformation leaves 0.75·Fy.
    {Trilinear("KV3", "P(0,0,1)"), {{6, 230}, {5, 130}, {0.35, -100}, {-4, -210}, {2.05, 75}, {7, 160}}},
    // The inner unloading line ends on the line from the origin to (21, 200).
    {Trilinear("KV3", "P(0.5)"), {{21, 380}, {17, 180}, {5.2, -100}, {8, 40}, {10.5, 100}}},
    {OneSided("KV3"), {{2, 0}, {-3, -120}, {-2, -20}, {-1, 0}, {-0.5, 0}, {-1.75, -50}, {-4, -110}}},
    // The pinch point is (1.85, -19.68); the ultimate line reaches zero force at 41.
    {Trilinear("KV4", "U(4) G(-0.1) P(0,0.5,0.5)"), {{6, 230}, {5, 130}, {2.775, -9.840}, {1.85, -19.681}, {-1, -100},
                                                     {-2, -150}, {22, 190}, {41, 0}, {0, 0}}},
    {Trilinear("KV4", "P(1)"), {{6, 230}, {2, 15}, {-0.6395, -100}, {-4, -210}}},
    // Without a crack force a peak short of yield still lies on the crack line.
    {"U1 KV4 100 Y(200) A(0.5) B(0.1)", {{2, 100}, {0.5, -20}, {2.5, 125}}},
    // ku = 53.75 meets the axis at (1.897, 9.487).
    {Trilinear("KV7", "P(0.05,1)"), {{6, 230}, {2, 15}, {-0.5513, -95.256}, {-4, -210}}},
    // Slip from -3.7 to (1.85, 42.91), on to (6, 150), then half the slope.
    {Trilinear("KV7", "P(0,0,1) U(0,1) G(0.5,0.5)"), {{6, 230}, {-6, -230}, {-4, -30}, {1.85, 42.912}, {3.925, 96.456},
                                                      {8, 160}}},
    {OneSided("KV7", "P(0.05)"), {{-3, -120}, {-1, -5}, {-1.2, -25}, {-2.1, -70}, {1, 0}, {-1.5, -50}}},
    // A reversal on a reload at a new peak of either side aims the unloading at the pivot again: from (4, 210) zero
    // force at 1.2459, the reload to the yield point (-3, -200) at 47.104 turns at (-2.5, -176.448), and ku = 88.684
    // unloads to -0.5104, from where the reload aims at (4, 200) and then follows the yield line through it.
    {Trilinear("KV7", "P(0,2)"), {{4, 210}, {-2.5, -176.44788f}, {0, 22.631423f}, {2, 111.31571f}, {5, 210}}},
    {Trilinear("KV7", "P(0,2)"), {{-4, -210}, {2.5, 176.44788f}, {0, -22.631423f}, {-2, -111.31571f}, {-5, -210}}},
    {Trilinear("OO3"), {{5, 220}, {2, 88}, {-5, -220}, {-7, -240}, {3.5, 120}}},
    {"U1 OO3 100 C(100,50) Y(200,100) A(0.5) B(0.1)", {{2, 150}, {-0.5, -37.5}, {-1.2, -85}}},
    {OneSided("OO3"), {{2, 0}, {-3, -120}, {1, 0}, {-1.5, -60}}},
    {Trilinear("OO4", "U(4) G(-0.1)"), {{22, 190}, {11, 95}, {-11, -95}, {-30, -110}, {-41, 0}, {5, 0}}},
    // The secant, of slope 2.5, never meets an ultimate line of slope 5.
    {"U1 OO4 100 C(100) Y(200) A(0.5) B(-0.1,0.01) U(0,2) G(0,0.05)", {{18.4, 46}, {-2, -5}, {-40, -100}}},
    {Trilinear("PO3"), {{2, 150}, {0.5, 25}, {-2, -150}, {0, 0}, {5, 220}, {1.5, 35}, {9, 260}, {3, 30}, {-4, -210}}},
    {Trilinear("PO4", "U(4)"), {{15, 290}, {6, 45}, {-13, -290}, {1, 0}, {16, 290}}},
    // ku = 87.5 from the crack line, and 80·0.5 from the peak at 21.
    {Trilinear("ST3", "P(1,0.5,0.5)"), {{2, 150}, {0, -25}, {-1.9286, -150}}},
    {Trilinear("ST3", "P(1,0.5,0.5)"), {{21, 380}, {11, -20}, {3, -150}, {4, -110}, {0, -175}, {-4, -210}}},
    {.line = "M1 SS3", .points = {{21, 380}, {11, -20}, {3, -150}, {4, -110}, {0, -175}, {-4, -210}}, .table = SteelSpring},
    {.line = "M1 SS3", .points = {{5, 220}, {2, 150}, {0.5, 50}}, .noRollback = true, .table = SteelSpring},

    // From the peak at k0 onto the slip line; past the slip range of 1 back towards (3, 120), with the slope 55.
    {Bilinear("SL2", "P(0,0,0.5)"), {{3, 120}, {2.5, 70}, {0.5, 5}, {-0.5, -50}, {-2, -110}, {0.5, 5}, {1.5, 37.5},
                                     {4, 130}, {-0.2, -2}, {-1, -40}, {-3, -120}}},
    {OneSided("SL2"), {{2, 0}, {-3, -120}, {1, 0}, {-1.5, -60}}},
    // From the crack line down to the slip line of slope 50; from (5, 220) at k0 to 4, at 50 to 2, then at 10.
    {Trilinear("SL3", "P(0,0,0.5)"), {{2, 150}, {1.5, 100}, {0.5, 25}, {-0.5, -50}, {1.5, 108.333f}, {5, 220},
                                      {3, 70}, {1, 10}, {3, 110}, {4.5, 192.5f}, {6, 230}}},
    // Without crack forces the positive crack line starts at the origin and is elastic; coming back from it the
    // yielded negative side still slips (slope 10 down to -1), then heads for its peak (-6, -220) with the slope 42.
    {"U1 SL3 100 C(0) Y(200) A(0.5) B(0.1) P(0,0,0.5)", {{-6, -220}, {-5, -170}, {0.5, 25}, {-0.5, -5}, {-3, -94},
                                                        {-7, -230}}},

    // Slides of 0.1 force over 100 deformation between bearing lines 0.2 to either side of the elastic line; a
    // bearing line holds down to the other slide force, where that side's slide begins.
    {"U1 ES2 100 S(10,0.4,0.1)", {{0.05f, 5}, {0.2f, 11}, {0.5f, 30}, {0.4f, 20}, {0.05f, -10.5f}, {0.1f, -5.5f},
                                  {0.3f, 10.45f}, {0.35f, 15}, {-0.5f, -30}}},
    {"U1 ES2 100 S(10,0.4,1)", {{0.2f, 10}, {0.4f, 20}, {0.25f, 5}, {-0.2f, -10}, {0, 10}, {0.1f, 10}, {0.35f, 15}}},
    {"U1 ES2 100 S(10,0.4,0.1)", {{0.5f, 30}, {0.25f, 11.5f}, {0.05f, 5}, {-0.2f, -11}}, true},

    // Slides of slope 2 from the forces ±10 across a play of 0.4, bearing at 100 and yielding at (±0.7, ±50) with the
    // slope 5. Each reversal on a yield line moves the bearing lines: from (1, 51.5) that of the positive side has 10
    // at 0.585, the negative one has -10 at 0.385 - 0.4, and the yield lines are met from those bearing lines.
    {"U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05)", {{0.05f, 5}, {0.2f, 10.2f}, {0.5f, 30}, {1, 51.5f}, {0.9f, 41.5f},
                                                 {0.3f, -10.17f}, {-0.2f, -28.5f}, {-0.6f, -49.5f}, {0, 10.01f},
                                                 {0.6f, 30.5f}, {1.2f, 52.5f}}},
    // kE = 100·(1.4/1.7)^0.5 = 90.7485 from (1, 51.5), which has -10 at 0.322302.
    {"U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05) P(0.5)", {{1, 51.5f}, {0.9f, 42.42515f}, {0.3f, -10.044604f}}},
    {"U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05)", {{0.5f, 30}, {1, 51.5f}, {0.8f, 50.5f}, {0.5f, 30}, {0.2f, 10.2f},
                                                 {0.05f, 5}, {-0.5f, -30}}, true},

    // F = 10·d/(0.1 + |d|); a branch is the skeleton scaled by two from its reversal. The small loop from 0.1 to 0.2
    // closes at 0.1, and the branch from (0.3, 7.5) goes on as if it had not been.
    {"U1 SHD 100 C(10)", {{0.3f, 7.5f}, {0.1f, -2.5f}, {0.2f, 4.16667f}, {0.4f, 8}}},
    {"U1 SHD 100 C(10)", {{0.3f, 7.5f}, {0.1f, -2.5f}, {0.2f, 4.16667f}, {0.05f, -3.61111f}, {-0.5f, -8.33333f}}},
    // d/0.1 = y·(1 + |y|) on the skeleton and x/0.1 = y·(1 + |y|/2) on a branch, F = 10·y.
    {"U1 SRO 100 C(10) A(1) B(2)", {{0.2f, 10}, {0, -2.36068f}, {-0.2f, -10}, {-0.3f, -13.0278f}}},

    // Five nested turning points, the last in the overflow slot, and the way out through those of the negative side.
    {Bilinear("CP2", "P(0.5,1)"), {{4, 130}, {0.2, -50}, {2.35, 65}, {0.625, -25}, {1.6125, 32.5}, {0.79375, -12.5},
                                   {0.85, -6.875}, {0.7, -19.444}, {0.4, -38.235}, {-0.4, -75}, {-2, -110}}},
    // Passing the negative turning point at 0.2 forgets the positive one at 2.35 as well: from -0.4 the state aims
    // at the peak (4, 130) again, not at (2.35, 65).
    {Bilinear("CP2", "P(0.5,1)"), {{4, 130}, {0.2, -50}, {2.35, 65}, {0.625, -25}, {-0.4, -75}, {1, 23.1507}}},
    {Trilinear("CP3", "P(0.5,1)"), {{2, 150}, {0.5, 25}, {-1.5, -125}, {-0.75, -62.5}, {1, 75}, {12, 290}, {8, 140},
                                    {1.38333, -62.5}, {-2.5, -175}}},
    // Down to the crack force at 1.6 and on towards yield; that line goes on after the new peak at -1.85.
    {Trilinear("CP3", "P(0.5,1)"), {{12, 290}, {4, -10}, {-0.7, -150}, {-1.85, -175}, {-1.565, -147.5},
                                    {-2.425, -187.5}, {-4, -210}}},
    {Trilinear("CP4", "U(4) G(-0.1)"), {{22, 190}, {20, 40}, {7.56667, -150}, {-4, -210}, {10.4, 95}, {30, 110}, {42, 0},
                                        {0, 0}}},
    // ks = 10.98 from -1.2 meets the secant at 1.
    {Trilinear("CP7", "P(0,1,0.5)"), {{12, 290}, {-4, -210}, {0, 13.182}, {-0.1, 5.682}, {0.5, 18.674}, {6, 145}, {5, 70},
                                      {9, 217.5}, {13, 300}}},

    // Monotonic loading runs back along the skeleton, even out of failure.
    {Bilinear("BL2", "P(0.5)"), {{7, 160}, {3, 120}, {0.5, 50}, {-2, -110}}, true},
    {Bilinear("SL2", "P(0,0,0.5)"), {{3, 120}, {2, 110}, {0.5, 50}, {-2, -110}}, true},
    {Trilinear("SL3", "P(0,0,0.5)"), {{5, 220}, {2, 150}, {0.5, 50}, {-2, -150}}, true},
    {"U1 CL2 100 Y(100) B(-0.2)", {{7, 0}, {3, 60}, {0.5, 50}}, true},
    {"U1 LY3 100 Y(100) C(1.5) B(0.2) A(0.02)", {{10, 170}, {3, 140}, {0.5, 50}, {-3, -140}}, true},
    {Trilinear("DTN"), {{5, 220}, {2, 150}, {-0.5, -50}, {-5, -220}}, true},
    {Trilinear("CP4", "U(4) G(-0.1)"), {{50, 0}, {22, 190}, {5, 220}, {2, 150}, {0.5, 50}}, true},
    {OneSided("KV7"), {{-3, -120}, {-2, -110}, {1, 0}, {-0.5, -50}}, true},
};

const HdSample kSamples[] = {
    {Bilinear("BL2", "P(0.4)"), 8},
    {"U1 BL2 100 Y(100,60) B(0.02,0.05) P(0.2)", 6, Exempt::Mirror},
    {Trilinear("TL3"), 12},
    {Bilinear("TL3"), 8},
    {Trilinear("DTN"), 30},
    LopsidedSample("DTN", "", 12),
    {"U1 DTN 100 C(100) Y(200) A(0.5) B(-0.1) /s", 16},
    {"U1 LY2 100 Y(100) C(1.5) B(0.2) A(0.02)", 12},
    {"U1 LY3 100 Y(100) C(1.5) B(0.1) A(0.01) G(0.1)", 12},
    {Bilinear("SB2"), 8},
    {Bilinear("SB2", "P(0,0.4,0.7)"), 8},
    {Bilinear("SB2", "P(0,0,0.5)"), 8},
    {Bilinear("SB2", "P(0,1,1)"), 8},

    {Bilinear("SL2", "P(0,0,0.5)"), 8},
    {OneSided("SL2", "P(0,0,0.3)"), 8, Exempt::Mirror},
    {Trilinear("SL3", "P(0,0,0.5)"), 12},
    {Lopsided("SL3", "P(0,0,1)"), 12, Exempt::Mirror},
    {"U1 SL3 100 C(0) Y(200) A(0.5) B(0.1) P(0,0,0.2)", 12},

    {"U1 ES2 100 S(10,0.4,0.1)", 0.8f},
    {"U1 ES2 100 S(10,6,0.4,0)", 0.8f, Exempt::Mirror},

    {"U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05) P(0.5)", 2},
    {"U1 BS4 100 S(10,0.4,0) Y(50) B(0.05)", 2},
    {"U1 BS4 100 S(10,6,0.4,0.02) Y(50,40) B(0.05,0.1) P(0.3)", 2, Exempt::Mirror},
    {"U1 BS4 100 S(10,0.4,0) Y(50) B(-0.05)", 2},

    {"U1 SHD 100 C(10)", 1},
    {"U1 SRO 100 C(10) A(1) B(2)", 1},
    {"U1 SRO 100 A(0.1,0.2) P(0.95)", 1},

    {Bilinear("CL2", "P(0.4)"), 8},
    {"U1 CL2 100 Y(100) B(-0.1) P(0.2) /s", 12},
    {Trilinear("DT3"), 12},
    LopsidedSample("DT3", "P(0)", 12),
    {Trilinear("DT7", "P(0.4)"), 12},
    LopsidedSample("DT7", "P(0.5,1) /c", 12),
    {Trilinear("KV3", "P(0.4,0,0.3)"), 12},
    LopsidedSample("KV3", "P(0.5)", 12),
    {OneSided("KV3", "P(0.3)"), 8, Exempt::Mirror},
    {Trilinear("KV4", "U(3) G(-0.1) P(2,0.5,0.3) /s"), 16},
    LopsidedSample("KV4", "U(2) P(1)", 12),
    {Trilinear("KV7", "P(0.02,2,0.5) U(0,0.3)"), 12},
    {Trilinear("KV7", "P(0,2,0.5) U(0,0.3) G(0.5,0.3)"), 12},
    LopsidedSample("KV7", "P(0.02,2,0.5) U(0.1,0.3) G(0.5,0.3)", 12),
    {OneSided("KV7", "P(0.02,2)"), 8, Exempt::Mirror},
    {Trilinear("OO3"), 12},
    {Lopsided("OO3"), 12, Exempt::Mirror},
    {OneSided("OO4", "U(3)"), 8, Exempt::Mirror},
    {Trilinear("OO4", "U(2) G(-0.2)"), 20},
    {Trilinear("PO3"), 12},
    {Lopsided("PO4", "U(2) G(-0.1) /s"), 20, Exempt::Mirror},
    {Trilinear("ST3", "P(2,0.3,0.5)"), 12},
    {Lopsided("ST3"), 12, Exempt::Mirror},
    {.line = "M1 SS3", .amplitude = 8, .table = SteelSpring},

    {Bilinear("CP2", "P(0.4,0.7)"), 8},
    {Trilinear("CP3", "P(0.4,0.7)"), 12},
    {Lopsided("CP3", "P(0.5,1)"), 12, Exempt::Mirror},
    {Bilinear("CP3", "P(0.4,1)"), 8},
    {Trilinear("CP4", "U(2) G(-0.2) P(0.4,0.7) /s"), 20},
    {Trilinear("CP7", "P(0.4,0.7,0.5)"), 12},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Loops, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
INSTANTIATE_TEST_SUITE_P(Loops, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

TEST(LoopModels, StoreTheBranchAndHistoryThatResultsAreReadFrom) {
    const struct {
        std::string line;
        std::vector<float> history;
        std::uint32_t flags;
    } cases[] = {
        {Bilinear("BL2"), {1}, 0},
        {Bilinear("BL2"), {3, 2}, 0x4001001},
        {Trilinear("TL3"), {3}, 0x20401},
        {Trilinear("OO3"), {3}, 0x81401},
        {Trilinear("ST3"), {5}, 0x81001},
        {Trilinear("ST3"), {5, 5}, 0x4001005},
        {Trilinear("ST3"), {-5, -5}, 0x102000},
        {Trilinear("TL3"), {5, 1}, 0x20041C01},
        {"U1 LY2 100 Y(100) C(1.5) B(0.2) A(0.02)", {10}, 0x205001},
        {"U1 CL2 100 Y(100) B(-0.2) /s", {2, 3}, 0x81002},
        {"U1 CL2 100 Y(100) B(-0.25)", {5}, 0x91001},
        {"U1 KV4 100 Y(100) B(-0.25)", {-5}, 0x41A001},
        {"U1 CP4 100 Y(100) B(-0.25)", {5}, 0x81401},
        {"U1 CP4 100 Y(100) B(-0.25)", {5, 6}, 0x215401},
        {Bilinear("SB2", "P(0,0,0.5)"), {5, 4}, 0x44001000},
        {OneSided("KV3"), {1}, 0x40081001},
        {Trilinear("CP3"), {-5, -4}, 0x14002811},
        // At the inner end of a degrading segment the positive side is already on its slip line, the negative not.
        {Trilinear("SL3", "P(0,0,0.5)"), {5, 4, 2}, 0x44001401},
        {Trilinear("SL3", "P(0,0,0.5)"), {-5, -4, -2}, 0xA002800},
    };
    for (const auto& [line, history, flags] : cases) {
        DrivenHd hd(line);
        for (float deformation : history) hd.MoveTo(deformation);
        EXPECT_EQ(hd.State().flags.ToWord(), flags) << line << " at " << history.back();
    }
}

TEST(LoopModels, AnUnloadingLineThatMissesItsTargetStopsAtTheYieldLine) {
    const struct {
        const char* line;
        std::vector<float> history;
        float strength;  ///< of the skeleton at the last deformation
    } cases[] = {
        {"U1 DT3 100 Y(144,160) C(83,80) A(0.8) B(0.02,0.05) P(0.06)",
         {-1.62, 3.72, -9.73, -9.48, -10.56, 1.23, 3.35, 4.18, 5.49, 6.3},
         144 + 2 * (6.3 - 1.5925)},
        {"U1 KV7 100 Y(115) A(1) B(0.01) P(0,3.28) U(0,0.17) G(0.41,0.8)",
         {-9.55, -7.78, -0.48, -0.87, -0.6, 1.15, -0.73, 1.51, 4, 10},
         115 + (10 - 1.15)},
    };
    for (const auto& [line, history, strength] : cases) {
        DrivenHd hd(line);
        for (float deformation : history) hd.MoveTo(deformation);
        EXPECT_LE(hd.Force(), strength + 0.01) << line;
    }
}

TEST(LoopModels, ASoftDescentHandsOutATinyStiffness) {
    DrivenHd hd(Trilinear("PO4", "U(4) G(-0.1) /s"));
    hd.MoveTo(22);
    EXPECT_FLOAT_EQ(hd.Force(), 190);
    EXPECT_FLOAT_EQ(hd.State().stiffness, 0.01f);
    EXPECT_TRUE(hd.State().flags.Has(HdFlag::Unbalanced));
}

TEST(LoopModels, Kv7LosesStrengthWithTheEnergyAbsorbedDownToATenth) {
    for (const auto& [energy, strength] : {std::pair{600.0f, 50.0f}, {1e6f, 10.0f}}) {
        DrivenHd hd("U1 KV7 100 Y(100) A(1) B(0) U(0.5)");
        hd.MoveTo(3);
        hd.MoveTo(-3);
        hd.Manager().State(0).energy = energy;
        hd.MoveTo(3);
        EXPECT_NEAR(hd.Force(), strength, 1e-3);
    }
}

TEST(LoopModels, AnUnknownBranchGoesStraightOnAndIsTraced) {
    for (const char* model : {"BL2", "LY2", "CP2", "SB2"}) {
        DrivenHd hd(Bilinear(model));
        hd.Manager().State(0).SetBranch(Stage::Crack, Side::Positive);
        hd.MoveTo(5);
        EXPECT_FLOAT_EQ(hd.Force(), 500) << model;
        EXPECT_TRUE(hd.State().flags.Has(HdFlag::Trace)) << model;
    }
}

TEST(LoopModels, TellWhereTheyMayLoseTheirStiffness) {
    using enum HdInitBit;
    const std::pair<std::string, HdInitBits> cases[] = {
        {"U1 TL3 100 Y(100) B(0)", LosesStiffness},    {"U1 LY2 100 Y(100) B(0.1)", LosesStiffness},
        {"U1 CL2 100 Y(100) B(-0.1)", LosesStiffness}, {"U1 CL2 100 Y(100) B(-0.1) /s", {}},
        {Trilinear("KV4", "U(4)"), LosesStiffness},    {Trilinear("CP4", "U(4) G(-0.1) /s"), {}},
        {OneSided("OO4"), NoPositiveStrength},
    };
    for (const auto& [line, bits] : cases) EXPECT_EQ(DrivenHd(line).InitBits(), bits) << line;
}

}  // namespace
}  // namespace kovra::kv1
