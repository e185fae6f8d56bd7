#pragma once

#include <string_view>

// The parameters of the loop picture of each model: the HD line that the picture is drawn from, or the material of
// the default material table for a spring of a multi-spring section, and the largest deformation of the history.

namespace kovra::loops {

/// What the increments of the history are.
enum class Drive {
    Deformation,
    Velocity,  ///< a dashpot: the increment is of velocity, and the picture shows force against deformation
};

struct Picture {
    std::string_view code;
    /// A U-type or S-type line; for a material, the name of the default material that lends its values.
    std::string_view line;
    float amplitude{};  ///< of the last, largest cycle; negative where the history starts towards the negative side
    /// The second half of a cycle as a share of the first: concrete is drawn mostly in compression.
    float negativeShare = 1;
    Drive drive = Drive::Deformation;
    float companion{};  ///< axial force of AF1, AM1 and AM2, normal force of SLD
};

// clang-format off
inline constexpr Picture kPictures[] = {
    // Materials of multi-spring sections; compression is positive, deformation is strain and force is stress.
    {"SSC", "S0-0300", 0.02f, 0.25f},
    {"SST", "S0-0300", -0.02f, 0.25f},
    {"SE3", "S1-0300", 0.008f},
    {"SS3", "S1-0300", 0.008f},
    {"SR3", "S1-0300", 0.008f},
    {"SR4", "S0-0300", 0.02f},
    {"CE2", "C20", 0.006f, 0.05f},
    {"CS2", "C20", 0.006f, 0.05f},
    {"CE3", "C20", 0.006f, 0.05f},
    {"CS3", "C20", 0.006f, 0.05f},
    {"CE4", "C20", 0.006f, 0.05f},
    {"CS4", "C20", 0.006f, 0.05f},

    // Uniaxial models.
    {"EL0", "U1 EL0 100 D(1,1) A(0.1)", 4},
    {"EM0", "U1 EM0 100 D(0.5) F1(50,2) F2(150,0.5) F3(200,3) F4(350,0.1)", 4},
    {"EL1", "U1 EL1 100", 1},
    {"ET1", "U1 ET1 100", 1},
    {"EC1", "U1 EC1 100 A(0.25)", 1},
    {"BL2", "U1 BL2 100 Y(100) A(1) B(0.1)", 8},
    {"CL2", "U1 CL2 100 Y(100) A(1) B(0.1) P(0.4)", 8},
    {"TL3", "U1 TL3 100 C(100) Y(200) A(0.5) B(0.1)", 12},
    {"DT3", "U1 DT3 100 C(100) Y(200) A(0.5) B(0.1)", 12},
    {"DT7", "U1 DT7 100 C(100) Y(200) A(0.5) B(0.1) P(0.4)", 12},
    {"DTN", "U1 DTN 100 C(100) Y(200) A(0.5) B(0.1)", 30},
    {"CP2", "U1 CP2 100 Y(100) A(1) B(0.1) P(0.4,0.7)", 8},
    {"CP3", "U1 CP3 100 C(100) Y(200) A(0.5) B(0.1) P(0.4,0.7)", 12},
    {"CP4", "U1 CP4 100 C(100) Y(200) A(0.5) B(0.1) U(2) G(-0.2) P(0.4,0.7) /s", 20},
    {"CP7", "U1 CP7 100 C(100) Y(200) A(0.5) B(0.1) P(0.4,0.7,0.5)", 12},
    {"OO3", "U1 OO3 100 C(100) Y(200) A(0.5) B(0.1)", 12},
    {"OO4", "U1 OO4 100 C(100) Y(200) A(0.5) B(0.1) U(2) G(-0.2)", 20},
    {"PO3", "U1 PO3 100 C(100) Y(200) A(0.5) B(0.1)", 12},
    {"PO4", "U1 PO4 100 C(100) Y(200) A(0.5) B(0.1) U(2) G(-0.1) /s", 20},
    {"SB2", "U1 SB2 100 Y(100) A(1) B(0.1) P(0,0.4,0.7)", 8},
    {"SL2", "U1 SL2 100 Y(100) A(1) B(0.1) P(0,0,0.5)", 8},
    {"SL3", "U1 SL3 100 C(100) Y(200) A(0.5) B(0.1) P(0,0,0.5)", 12},
    {"EL2", "U1 EL2 100 Y(100) B(0.1)", 8},
    {"EL3", "U1 EL3 100 C(50) Y(100) A(0.5) B(0.1)", 4},
    {"KV3", "U1 KV3 100 C(100) Y(200) A(0.5) B(0.1) P(0.4,0,0.3)", 12},
    {"KV4", "U1 KV4 100 C(100) Y(200) A(0.5) B(0.1) U(3) G(-0.1) P(2,0.5,0.3) /s", 16},
    {"KV7", "U1 KV7 100 C(100) Y(200) A(0.5) B(0.1) P(0.02,2,0.5) U(0,0.3)", 12},
    {"RO2", "U1 RO2 100 C(100) Y(200) A(0.5) B(0.1) P(0.5,3)", 12},
    {"RO3", "U1 RO3 100 C(100) Y(200) A(0.5) B(0.1) P(0.4,5)", 12},
    {"ST3", "U1 ST3 100 C(100) Y(200) A(0.5) B(0.1) P(2,0.3,0.5)", 12},
    {"SD4", "U1 SD4 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.05) P(1.5,1.2,1,0.3) /s", 6},
    {"SD5", "U1 SD5 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.05) P(1.5,1.2,1,0.6) /s", 6},
    {"AF1", "U1 AF1 100 Y(100) C(40) A(0.5) B(0.1) P(0.01)", 4, 1, Drive::Deformation, 150},
    {"AM1", "U1 AM1 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", 6, 1, Drive::Deformation, 150},
    {"AM2", "U1 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", 6, 1, Drive::Deformation, 150},
    {"EL4", "U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120) G(-0.5)", 8},
    {"RO4", "U1 RO4 100 Y(100) B(0.05) H(2) U(1.2) G(4) P(0.5,3)", 8},
    {"LY2", "U1 LY2 100 Y(100) C(1.5) B(0.2) A(0.02)", 12},
    {"LY3", "U1 LY3 100 Y(100) C(1.5) B(0.1) A(0.01) G(0.1)", 12},
    {"AE1", "U1 AE1 50 Y(200,50) A(2,0.5) B(0,-0.2)", 6},
    {"AS1", "U1 AS1 100 Y(300,50) A(0,0.5) B(0.75,0.05) P(2)", 10},
    {"AS2", "U1 AS2 100 Y(300,50) A(0,0.5) B(0,0.05) P(2,4)", 10},
    {"STB", "U1 STB 1000 Y(1000) B(1.2)", 6},
    {"SSB", "U1 SSB 1000 Y(1000) S(200,1)", 5},
    {"BS4", "U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05) P(0.5)", 2},
    {"ES2", "U1 ES2 100 S(10,0.4,0.1)", 0.8f},
    {"AC2", "U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(5,0.5,1) P(0.5,1)", 14},
    {"BD3", "U1 BD3 100 F(20,50) K(0.3,0,-0.05) P(1,2,2,0,0.6,1.2) /s", 6},
    {"BD4", "U1 BD4 100 F(20,50) K(0.3,0,-0.05) P(0.6,0.3,0.5,0,0.6,1.2) /s", 6},
    {"SG3", "U1 SG3 100 C(50,10) Y(100,0.2) A(0.5) B(0.1) P(0.5)", 4},
    {"SGA", "U1 SGA 100 C(50) Y(100) A(0.5,1) B(0.1,1.2) P(0.5,0.2) N(0.1,1,0.65,1000,1)", 5},
    {"SHD", "U1 SHD 100 C(10)", 1},
    {"SRO", "U1 SRO 100 C(10) A(1) B(2)", 1},
    {"SBC", "U1 SBC 100 Y(10,0.8,0.1) B(0.2)", 1.5f},
    {"WP5", "U1 WP5 100 B(0.3,0.5) W(50,0.3) P(0.7,0.3,1)", 4},
    {"EF1", "U1 EF1 1000 Y(500,1) P(0.5)", 4, 1, Drive::Velocity},
    {"EF2", "U1 EF2 10 Y(500,1) P(0.5)", 4, 1, Drive::Velocity},
    {"EFL", "U1 EFL 10", 0.5f, 1, Drive::Velocity},
    {"VED", "U1 VED A(2,0.5) B(1.5,0.2) H(2)", 2},
    {"VH1", "U1 VH1 1 1 H(100) P(1.2,1.5)", 3},
    {"VH2", "U1 VH2 2 0.5 P(0,0,1)", 2},
    {"VH3", "U1 VH3 2 0.5 P(0,1.5,1)", 2, 1, Drive::Velocity},

    // Strain-dependent springs of isolators; deformation is shear strain.
    {"SLD", "S1 SLD 2 100 1 1 D(50)", 4, 1, Drive::Deformation, 1000},
    {"LRB", "S1 LRB 2 1 1 C(100,50,13)", 2.9f},
    {"LRS", "S1 LRS 2 1 1 C(100,50,2)", 2.9f},
    {"FRB", "S1 FRB 2 1 1 C(100,50,3,60,4.8)", 2.9f},
    {"FRS", "S1 FRS 2 1 1 C(100,50,3,0)", 2.9f},
    {"HM3", "S1 HM3 2 0.001 1", 2.7f},
    {"HM4", "S1 HM4 2 0.001 1", 2.35f},
    {"HM5", "S1 HM5 2 0.001 1", 1.99f},
    {"HE4", "S1 HE4 2 0.001 1", 2.9f},
    {"HE6", "S1 HE6 2 0.001 1", 2.6f},
    {"HNT", "S1 HNT 2 0.001 1", 2.4f},
    {"HY6", "S1 HY6 2 0.001 1 P(1,3,2)", 2.9f},
    {"HY4", "S1 HY4 2 0.001 1", 2.9f},
    {"HTG", "S1 HTG 2 0.001 1", 2.9f},
};
// clang-format on

}  // namespace kovra::loops
