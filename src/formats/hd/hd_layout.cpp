/*
 * Describes in constant tables where the parameters of the 62 U-type models sit in a record and
 * how their entries are captioned and labelled. A row of kLayouts ties a model to a store rule and
 * a list of entries, and an entry has an offset, a kind of store and an optional label. Models
 * with the same entries share a list, and macros hold the parts that several lists have in common.
 * UniaxialLayout finds the row by the model's code, so the order of the rows is part of the
 * lookup. Captions and labels work by exception: a model gives its own wording where it differs,
 * and the default functions supply the rest.
 */
#include "formats/hd/hd_layout.h"

#include <array>
#include <stdexcept>

namespace kovra {
namespace {

using F = HdField;
using S = HdFieldStore;
using R = HdStoreRule;

// The offset is narrowed to one byte without a check, so it has to stay below 256; 256 itself
// would become 0. The highest one in these tables is 108. With no label given, LabelOf falls back
// to the default of the field.
constexpr HdFieldLayout P(F field, int offset, HdLabel label = {}) {
    return {field, static_cast<std::uint8_t>(offset), S::Plain, label};
}
// Differs from P in the store tag alone; offset and label work the same way.
constexpr HdFieldLayout T(F field, int offset, HdLabel label = {}) {
    return {field, static_cast<std::uint8_t>(offset), S::Transformed, label};
}
// Stands for bytes that have no entry of their own. HdField::Derived lies one past the last real
// field, so a loop over a list has to test for it before it indexes HdFieldValues, whose checked
// access would throw.
constexpr HdFieldLayout D(int offset) {
    return {F::Derived, static_cast<std::uint8_t>(offset), S::Transformed, {}};
}
// The flag tells the two kinds of label apart: false for ordinary text, true for text in Greek
// letters.
constexpr HdLabel Text(std::string_view text) {
    return {text, false};
}
// Greek letters are written with Latin ones: a, b and g for Alpha, Beta and Gamma, followed by the
// byte \xA2 on the primed side. That byte alone is not valid UTF-8, so these texts must not be
// handled as UTF-8. Keep the escape at the end of the literal, because a hex escape also swallows
// any hex digits that come after it.
constexpr HdLabel Greek(std::string_view text) {
    return {text, true};
}

// The generic skeleton: K0, then the crack and yield strengths and the stiffness factors of both sides.
#define KOVRA_SKELETON                                                                               \
    P(F::K0, 24), P(F::Fc, 28), P(F::FcPrime, 32), P(F::Fy, 36), P(F::FyPrime, 40), P(F::Alpha, 44), \
        P(F::AlphaPrime, 48), P(F::Beta, 52), P(F::BetaPrime, 56)

// Alpha and AlphaPrime sit at 36 and 40, where the skeleton has Fy and FyPrime, so this model
// cannot use KOVRA_SKELETON.
constexpr HdFieldLayout kEl0[]{P(F::K0, 24), P(F::Fc, 28, Text("d0")), P(F::FcPrime, 32, Text("d0'")), P(F::Alpha, 36),
                               P(F::AlphaPrime, 40)};
// From 76 on the record alternates between two kinds of value: f3, x, f3', x' and then f4, z, f4',
// z'. The P numbers therefore run 1, 3, 2, 4, 5, 7, 6, 8 as the offsets rise. Putting them in
// numeric order would exchange P2 with P3 and P6 with P7.
constexpr HdFieldLayout kEm0[]{P(F::K0, 24),
                               P(F::Fc, 28, Text("f1")),
                               P(F::FcPrime, 32, Text("f1'")),
                               P(F::Fy, 36, Text("f2")),
                               P(F::FyPrime, 40, Text("f2'")),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::U, 60, Text("d0")),
                               P(F::UPrime, 64, Text("d'0")),
                               P(F::Gamma, 68),
                               P(F::GammaPrime, 72),
                               P(F::P1, 76, Text("f3")),
                               P(F::P3, 80, Greek("x")),
                               P(F::P2, 84, Text("f3'")),
                               P(F::P4, 88, Greek("x\xA2")),
                               P(F::P5, 92, Text("f4")),
                               P(F::P7, 96, Greek("z")),
                               P(F::P6, 100, Text("f4'")),
                               P(F::P8, 104, Greek("z\xA2"))};
// Serves both EL1 and ET1, so an entry added here would appear in both.
constexpr HdFieldLayout kK0Only[]{P(F::K0, 24)};
constexpr HdFieldLayout kEc1[]{P(F::K0, 24), P(F::Alpha, 28)};
// Nine values of four bytes from 24 on end at 60, the first place free for a model's own entries.
// TL3, DTN, OO3, PO3, EL2, EL3 and AE1 share this list under three different store rules, which is
// why the rule is kept in kLayouts and not here.
constexpr HdFieldLayout kSkeleton[]{KOVRA_SKELETON};
// Shared by BL2, CL2 and DT3, of which DT3 has another store rule than the first two.
constexpr HdFieldLayout kSkeletonP1[]{KOVRA_SKELETON, P(F::P1, 60)};
// The offsets are those of kSkeletonP12, but P2 is Transformed, so DT7 cannot share that list.
constexpr HdFieldLayout kDt7[]{KOVRA_SKELETON, P(F::P1, 60), T(F::P2, 64)};
constexpr HdFieldLayout kSkeletonP12[]{KOVRA_SKELETON, P(F::P1, 60), P(F::P2, 64)};
constexpr HdFieldLayout kSkeletonP123[]{KOVRA_SKELETON, P(F::P1, 60), P(F::P2, 64), P(F::P3, 68)};
// The ultimate group takes 60 to 72 and moves P1 and P2 on to 76 and 80. In CP2 and CP3 the same
// two fields are at 60 and 64, so an offset belongs to a model and not to a field.
constexpr HdFieldLayout kCp4[]{KOVRA_SKELETON,  P(F::U, 60, Greek("m")), P(F::UPrime, 64, Greek("m\xA2")),
                               P(F::Gamma, 68), P(F::GammaPrime, 72),    P(F::P1, 76),
                               P(F::P2, 80)};
// OO4 and PO4 have the same entries but different store rules, SidedUltimate and Plain.
constexpr HdFieldLayout kOo4[]{KOVRA_SKELETON, P(F::U, 60, Greek("m")), P(F::UPrime, 64, Greek("m\xA2")),
                               P(F::Gamma, 68), P(F::GammaPrime, 72)};
// Nothing is listed at 60, the place of P1 in kSkeletonP123; P2 and P3 keep their places there
// instead of moving up.
constexpr HdFieldLayout kSb2[]{KOVRA_SKELETON, P(F::P2, 64), P(F::P3, 68)};
// P3 stays at 68 although 60 and 64 are not listed for SL2 and SL3.
constexpr HdFieldLayout kSkeletonP3[]{KOVRA_SKELETON, P(F::P3, 68)};
constexpr HdFieldLayout kKv3[]{KOVRA_SKELETON, P(F::P1, 60), P(F::P3, 68)};
// As in CP4, the ultimate group comes first and the P entries begin at 76.
constexpr HdFieldLayout kKv4[]{KOVRA_SKELETON,
                               P(F::U, 60, Greek("m")),
                               P(F::UPrime, 64, Greek("m\xA2")),
                               P(F::Gamma, 68),
                               P(F::GammaPrime, 72),
                               P(F::P1, 76),
                               P(F::P2, 80),
                               P(F::P3, 84)};
// The order is the reverse of KV4: P1 to P3 come first, at 60 to 68, and U to GammaPrime follow at
// 72 to 84. Their labels e, m, d and l show that the primed names are not the other side of the
// plain ones in this model.
constexpr HdFieldLayout kKv7[]{KOVRA_SKELETON,
                               P(F::P1, 60),
                               P(F::P2, 64),
                               P(F::P3, 68),
                               P(F::U, 72, Greek("e")),
                               P(F::UPrime, 76, Greek("m")),
                               P(F::Gamma, 80, Greek("d")),
                               P(F::GammaPrime, 84, Greek("l"))};
// Serves RO2 and RO3, which differ in their store rule. P1 to P3 have Greek labels here instead of
// the default p1 to p3.
constexpr HdFieldLayout kRo2[]{KOVRA_SKELETON, P(F::P1, 60, Greek("f")), P(F::P2, 64, Greek("g")),
                               P(F::P3, 68, Greek("k"))};
// The four places after P3 are derived and have neither an entry nor a label.
constexpr HdFieldLayout kSt3[]{KOVRA_SKELETON, P(F::P1, 60), P(F::P2, 64), P(F::P3, 68), D(72), D(76), D(80), D(84)};
#define KOVRA_SD(p4)                                                                                               \
    KOVRA_SKELETON, P(F::U, 60, Text("Fu")), P(F::UPrime, 64, Text("Fu'")), P(F::Gamma, 68), P(F::GammaPrime, 72), \
        D(76), D(80), P(F::P1, 84, Greek("h")), P(F::P2, 88, Greek("x")), P(F::P3, 92, Greek("k")),                \
        P(F::P4, 96, Greek(p4)), P(F::P5, 100, Greek("r")), P(F::P6, 104, Greek("r\xA2"))
// SD4 and SD5 differ in nothing but the label of P4 at 96, which the macro takes as its argument.
// Derived values at 76 and 80 separate the ultimate group from P1.
constexpr HdFieldLayout kSd4[]{KOVRA_SD("e")};
constexpr HdFieldLayout kSd5[]{KOVRA_SD("z")};

// P1 is Transformed while U and UPrime beside it are plain, so the last value must not be copied
// like the other two.
constexpr HdFieldLayout kAf1[]{KOVRA_SKELETON, P(F::U, 60, Greek("x")), P(F::UPrime, 64, Greek("z")),
                               T(F::P1, 68, Text("dq"))};
// GammaPrime (Nt) comes before Gamma (Nc), at 60 and 64, the reverse of the order in KV4 or EL4.
// At 104 this model has a real entry, P2, where AM2 has a derived value.
constexpr HdFieldLayout kAm1[]{P(F::K0, 24),
                               T(F::Fc, 28, Text("Mc")),
                               T(F::FcPrime, 32, Text("Mc'")),
                               P(F::Fy, 36, Text("My")),
                               P(F::FyPrime, 40, Text("My'")),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::GammaPrime, 60, Text("Nt")),
                               P(F::Gamma, 64, Text("Nc")),
                               P(F::U, 68, Text("Nb")),
                               P(F::UPrime, 72, Text("Nb'")),
                               D(76),
                               D(80),
                               D(84),
                               D(88),
                               T(F::P1, 92, Text("dn")),
                               D(96),
                               D(100),
                               P(F::P2, 104, Text("Nt'"))};
// The labels move up by one against AM1: Fc is My instead of Mc, and Fy is Mu instead of My. The
// same field thus changes its meaning between the two models. Fc and FcPrime are also plain here
// but Transformed in AM1.
constexpr HdFieldLayout kAm2[]{P(F::K0, 24),
                               P(F::Fc, 28, Text("My")),
                               P(F::FcPrime, 32, Text("My'")),
                               P(F::Fy, 36, Text("Mu")),
                               P(F::FyPrime, 40, Text("Mu'")),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::GammaPrime, 60, Text("Nt")),
                               P(F::Gamma, 64, Text("Nc")),
                               P(F::U, 68, Text("Nb")),
                               P(F::UPrime, 72, Text("Nb'")),
                               D(76),
                               D(80),
                               D(84),
                               D(88),
                               T(F::P1, 92, Text("dn")),
                               D(96),
                               D(100),
                               D(104),
                               D(108)};
// Fields and offsets match kOo4; the list is separate for the labels of U and UPrime, Fu and Fu'
// instead of m.
constexpr HdFieldLayout kEl4[]{KOVRA_SKELETON, P(F::U, 60, Text("Fu")), P(F::UPrime, 64, Text("Fu'")), P(F::Gamma, 68),
                               P(F::GammaPrime, 72)};
// U and UPrime take 28 and 32, where the skeleton has Fc and FcPrime, and RO4 has no Fc entries.
// Gamma and GammaPrime stand at the end, behind the P entries.
constexpr HdFieldLayout kRo4[]{P(F::K0, 24),
                               T(F::U, 28),
                               T(F::UPrime, 32),
                               P(F::Fy, 36),
                               P(F::FyPrime, 40),
                               P(F::Alpha, 44, Greek("h")),
                               P(F::AlphaPrime, 48, Greek("h\xA2")),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::P1, 60, Greek("f")),
                               P(F::P2, 64, Greek("g")),
                               P(F::P3, 68, Greek("k")),
                               T(F::P4, 72, Greek("q")),
                               T(F::Gamma, 76),
                               T(F::GammaPrime, 80)};
#define KOVRA_LY2                                                                                  \
    P(F::K0, 24), P(F::U, 28), P(F::UPrime, 32), P(F::Fy, 36), P(F::FyPrime, 40), P(F::Alpha, 44), \
        P(F::AlphaPrime, 48), P(F::Beta, 52), P(F::BetaPrime, 56)
// As in RO4, U and UPrime stand at 28 and 32, but here they are plain.
constexpr HdFieldLayout kLy2[]{KOVRA_LY2};
// LY3 is LY2 with two more entries behind it, so a change to the macro reaches both.
constexpr HdFieldLayout kLy3[]{KOVRA_LY2, P(F::Gamma, 60), P(F::GammaPrime, 64)};
// Fc and FcPrime are not entries of this model: their skeleton places, 28 and 32, are derived.
constexpr HdFieldLayout kAs1[]{P(F::K0, 24),
                               D(28),
                               D(32),
                               P(F::Fy, 36),
                               P(F::FyPrime, 40),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::P1, 60)};
// Differs from kAs1 by P2 at 64.
constexpr HdFieldLayout kAs2[]{P(F::K0, 24),
                               D(28),
                               D(32),
                               P(F::Fy, 36),
                               P(F::FyPrime, 40),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::P1, 60),
                               P(F::P2, 64)};
#define KOVRA_STB(fc, fy)                                                                                              \
    P(F::K0, 24), P(F::Fc, 28, fc), P(F::FcPrime, 32), D(36), T(F::Fy, 40, fy), P(F::Alpha, 44, Greek("l")),           \
        P(F::Beta, 52), D(56), {F::P1, 60, S::ShownOnly, {}}, {F::P2, 64, S::ShownOnly, {}},                           \
        {F::P3, 68, S::ShownOnly, {}}, {F::P4, 72, S::ShownOnly, Text("q1")}, {F::P5, 76, S::ShownOnly, Text("q2")}, { \
        F::P6, 80, S::ShownOnly, Text("q3")                                                                            \
    }
// The empty braces give Fc and Fy no label, so they show the defaults. Fy sits at 40, since 36,
// its place in the skeleton, is derived. P1 to P6 carry the ShownOnly tag, which sets them apart
// from the entries above them.
constexpr HdFieldLayout kStb[]{KOVRA_STB({}, {})};
// The two arguments relabel Fc and Fy as Ns and Ns'. The slip entries follow the shared part, so U
// begins at 84 and not at 60 as in CP4.
constexpr HdFieldLayout kSsb[]{KOVRA_STB(Text("Ns"), Text("Ns'")), P(F::U, 84, Text("Ns")),
                               P(F::UPrime, 88, Text("Ds")), D(92)};
// U and Gamma stand at 44 and 48, the skeleton's places for Alpha and AlphaPrime, which BS4 does
// not have.
constexpr HdFieldLayout kBs4[]{P(F::K0, 24),
                               P(F::Fc, 28, Text("Ns")),
                               P(F::FcPrime, 32),
                               P(F::Fy, 36, Text("Ns'")),
                               P(F::FyPrime, 40),
                               P(F::U, 44, Text("Ds")),
                               P(F::Gamma, 48, Text("Bs")),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56),
                               P(F::P1, 60)};
// A subset of kBs4 at the same offsets; what lies between and behind is not listed.
constexpr HdFieldLayout kEs2[]{P(F::K0, 24), P(F::Fc, 28, Text("Ns")), P(F::FcPrime, 32), P(F::U, 44, Text("Ds")),
                               P(F::Gamma, 48, Text("Bs"))};
// Names and labels part ways here: Fy at 36 is fc, Fc at 40 is ft, and FcPrime turns up at 68 as
// t=. Go by the offset and the label, not by the field name.
constexpr HdFieldLayout kAc2[]{P(F::K0, 24),
                               P(F::Fy, 36, Text("fc")),
                               P(F::Fc, 40, Text("ft")),
                               P(F::Gamma, 44, Greek("a")),
                               P(F::GammaPrime, 48, Greek("n")),
                               P(F::U, 52, Greek("m")),
                               P(F::UPrime, 56, Greek("l")),
                               P(F::P1, 60, Greek("g")),
                               P(F::P2, 64, Greek("f")),
                               P(F::FcPrime, 68, Greek("t=")),
                               P(F::Alpha, 72, Greek("h")),
                               P(F::AlphaPrime, 76, Greek("c"))};
#define KOVRA_BD                                                                                                \
    P(F::K0, 24), P(F::Fc, 28, Text("f1")), P(F::Fy, 32, Text("f2")), P(F::U, 36, Text("f3")), P(F::Alpha, 44), \
        P(F::Beta, 48), P(F::Gamma, 52), P(F::AlphaPrime, 60, Greek("r")), P(F::BetaPrime, 64, Greek("k")),     \
        P(F::GammaPrime, 68, Greek("e")), P(F::P1, 72, Greek("q")), P(F::P2, 76, Greek("x")), P(F::P3, 80, Greek("z"))
// The derived value comes last although its offset lies in the middle: 56 for BD3 and 40 for BD4.
// Lists are therefore not sorted by offset, and code that walks them must not count on rising
// ones.
constexpr HdFieldLayout kBd3[]{KOVRA_BD, D(56)};
constexpr HdFieldLayout kBd4[]{KOVRA_BD, D(40)};
// FcPrime is plain here but Transformed in SGA, under the same label and at the same offset.
constexpr HdFieldLayout kSg3[]{P(F::K0, 24),
                               P(F::Fc, 28),
                               P(F::FcPrime, 32, Text("Pa")),
                               P(F::Fy, 36),
                               T(F::FyPrime, 40, Text("p0")),
                               P(F::Alpha, 44),
                               P(F::Beta, 52),
                               P(F::P1, 60)};
// Offset 48 appears twice: AlphaPrime (ak) and P4 (au) are alternatives for the same four bytes,
// so a record holds one of them at a time. The table does not say which; code that handled both
// entries like plain ones would overwrite the first with the second.
constexpr HdFieldLayout kSga[]{P(F::K0, 24),
                               P(F::Fc, 28),
                               T(F::FcPrime, 32, Text("Pa")),
                               P(F::Fy, 36),
                               T(F::FyPrime, 40, Text("p0")),
                               P(F::Alpha, 44),
                               {F::AlphaPrime, 48, S::Alternative, Text("ak")},
                               {F::P4, 48, S::Alternative, Text("au")},
                               P(F::Beta, 52),
                               T(F::BetaPrime, 56),
                               P(F::P1, 60),
                               P(F::P2, 64),
                               P(F::P3, 68),
                               P(F::Ks, 72),
                               P(F::S1, 76),
                               T(F::Sc, 80),
                               P(F::F0, 84),
                               P(F::N0, 88),
                               P(F::Gamma, 92),
                               P(F::GammaPrime, 96),
                               P(F::U, 100, Text("ps")),
                               P(F::UPrime, 104, Text("es")),
                               D(108)};
// P1 stands at 32, between the strength and the strain, and not behind the skeleton as in BL2.
constexpr HdFieldLayout kShd[]{P(F::K0, 24), T(F::Fc, 28, Text("tm")), P(F::P1, 32, Greek("k")),
                               T(F::Fy, 36, Text("r0"))};
// The first four entries have the offsets of kShd. Alpha and Beta keep their skeleton places, and
// those of their primed partners, 48 and 56, are derived.
constexpr HdFieldLayout kSro[]{P(F::K0, 24),
                               T(F::Fc, 28, Text("tf")),
                               P(F::P1, 32, Greek("k")),
                               T(F::Fy, 36, Text("r0")),
                               T(F::FyPrime, 40, Text("hm")),
                               T(F::Alpha, 44),
                               D(48),
                               T(F::Beta, 52),
                               D(56)};
// FyPrime has moved to 48, between Alpha and Beta; 40, its place in the skeleton, is not listed.
constexpr HdFieldLayout kSbc[]{P(F::K0, 24), P(F::Fy, 36), P(F::Alpha, 44), P(F::FyPrime, 48, Greek("h")),
                               P(F::Beta, 52)};
// Partners are not neighbours in this record: U is at 40 and UPrime at 60, and GammaPrime comes
// before Gamma at 28 and 32.
constexpr HdFieldLayout kWp5[]{P(F::K0, 24),
                               P(F::GammaPrime, 28, Greek("r")),
                               P(F::Gamma, 32, Greek("z")),
                               P(F::Fy, 36, Text("Fw")),
                               P(F::U, 40, Text("g")),
                               P(F::Alpha, 44),
                               P(F::AlphaPrime, 48, Greek("e")),
                               P(F::Beta, 52),
                               P(F::BetaPrime, 56, Greek("y")),
                               P(F::UPrime, 60, Greek("m")),
                               P(F::P2, 64, Greek("p")),
                               P(F::P3, 68, Greek("d"))};
// K0 is at 24 and 28 is derived; EF2 has it the other way round. The remaining entries agree in
// both lists.
constexpr HdFieldLayout kEf1[]{T(F::K0, 24), D(28),          D(32), P(F::Fy, 36), P(F::FyPrime, 40, Text("Vy")),
                               D(44),        P(F::Alpha, 48)};
constexpr HdFieldLayout kEf2[]{D(24), P(F::K0, 28),   D(32), P(F::Fy, 36), P(F::FyPrime, 40, Text("Vy")),
                               D(44), P(F::Alpha, 48)};
// K0 is an entry at 44 here, while 24, its usual place, is derived. Reading K0 from 24 for this
// model would give another number.
constexpr HdFieldLayout kEfl[]{D(24), D(32), P(F::Alpha, 36), P(F::Beta, 40), P(F::K0, 44), T(F::AlphaPrime, 48)};
// VED has no K0 entry, and 24 is derived. The temperatures T and T0 at 64 and 68 are Transformed,
// unlike Te before them.
constexpr HdFieldLayout kVed[]{D(24),
                               P(F::Fc, 28, Text("r1")),
                               P(F::Fy, 32, Text("r2")),
                               D(36),
                               P(F::Alpha, 40, Text("C0")),
                               P(F::AlphaPrime, 44, Text("A")),
                               P(F::Gamma, 48, Text("As")),
                               P(F::BetaPrime, 52, Text("B")),
                               P(F::GammaPrime, 56, Text("d")),
                               P(F::P1, 60, Text("Te")),
                               T(F::P2, 64, Text("T")),
                               T(F::P3, 68, Text("T0")),
                               D(72)};
// The rubber models have no K0 entry; 24 holds U. P1 to P3 and P5 to P7 carry the same labels A1,
// B1 and C1, so a label does not identify an entry by itself.
constexpr HdFieldLayout kVh1[]{
    P(F::U, 24, Text("As")),          P(F::UPrime, 28, Text("d")),   P(F::FcPrime, 32, Text("Gr")),
    P(F::Fy, 36, Greek("m")),         P(F::FyPrime, 40, Greek("f")), T(F::Alpha, 44, Greek("g1")),
    P(F::AlphaPrime, 48, Greek("e")), P(F::Beta, 52, Greek("b1")),   P(F::BetaPrime, 56, Greek("b2")),
    T(F::P4, 60, Text("rb")),         P(F::P1, 64, Text("A1")),      P(F::P2, 68, Text("B1")),
    P(F::P3, 72, Text("C1")),         P(F::P5, 76, Text("A1")),      P(F::P6, 80, Text("B1")),
    P(F::P7, 84, Text("C1"))};
// FyPrime comes before Fy, at 36 and 40, the reverse of VH1. Alpha is at 52, where VH1 has Beta,
// and 44 and 48 are not listed.
constexpr HdFieldLayout kVh2[]{
    P(F::U, 24, Text("As")),          P(F::UPrime, 28, Text("d")), P(F::FcPrime, 32, Greek("x=")),
    P(F::FyPrime, 36, Greek("y")),    P(F::Fy, 40, Greek("z")),    T(F::Alpha, 52, Greek("g2")),
    P(F::BetaPrime, 56, Greek("b2")), T(F::P4, 60, Text("rb")),    P(F::P1, 64, Text("A2")),
    P(F::P2, 68, Text("B2")),         P(F::P3, 72, Text("C2")),    P(F::P5, 76, Text("A2")),
    P(F::P6, 80, Text("B2")),         P(F::P7, 84, Text("C2"))};
// From 60 on the places are those of VH1 and VH2. Fy is not an entry, which leaves 40 to 48
// unlisted.
constexpr HdFieldLayout kVh3[]{
    P(F::U, 24, Text("As")),       P(F::UPrime, 28, Text("d")),  P(F::FcPrime, 32, Greek("w=")),
    P(F::FyPrime, 36, Greek("q")), T(F::Alpha, 52, Greek("n1")), P(F::BetaPrime, 56, Greek("b2")),
    T(F::P4, 60, Text("rb")),      P(F::P1, 64, Text("A3")),     P(F::P2, 68, Text("B3")),
    P(F::P3, 72, Text("C3")),      P(F::P5, 76, Text("A3")),     P(F::P6, 80, Text("B3")),
    P(F::P7, 84, Text("C3"))};

#undef KOVRA_SKELETON
#undef KOVRA_SD
#undef KOVRA_LY2
#undef KOVRA_STB
#undef KOVRA_BD

using enum HdModel;

// In the order of the model codes, 12 to 73.
const std::array<HdModelLayout, 62> kLayouts{{
    {EL0, R::Plain, kEl0},
    {EM0, R::Plain, kEm0},
    {EL1, R::Plain, kK0Only},
    {ET1, R::Plain, kK0Only},
    {EC1, R::Plain, kEc1},
    {BL2, R::Partial, kSkeletonP1},
    {CL2, R::Partial, kSkeletonP1},
    {TL3, R::Mirrored, kSkeleton},
    {DT3, R::TrilinearSkeleton, kSkeletonP1},
    {DT7, R::TrilinearSkeleton, kDt7},
    {DTN, R::TrilinearSkeleton, kSkeleton},
    {CP2, R::Partial, kSkeletonP12},
    {CP3, R::TrilinearSkeleton, kSkeletonP12},
    {CP4, R::Plain, kCp4},
    {CP7, R::TrilinearSkeleton, kSkeletonP123},
    {OO3, R::TrilinearSkeleton, kSkeleton},
    {OO4, R::SidedUltimate, kOo4},
    {PO3, R::TrilinearSkeleton, kSkeleton},
    {PO4, R::Plain, kOo4},
    {SB2, R::Partial, kSb2},
    {SL2, R::Partial, kSkeletonP3},
    {SL3, R::TrilinearSkeleton, kSkeletonP3},
    {EL2, R::Partial, kSkeleton},
    {EL3, R::TrilinearSkeleton, kSkeleton},
    {KV3, R::TrilinearSkeleton, kKv3},
    {KV4, R::Plain, kKv4},
    {KV7, R::TrilinearSkeleton, kKv7},
    {RO2, R::Symmetric, kRo2},
    {RO3, R::TrilinearSkeleton, kRo2},
    {ST3, R::TrilinearSkeleton, kSt3},
    {SD4, R::Plain, kSd4},
    {SD5, R::Plain, kSd5},
    {AF1, R::Special, kAf1},
    {AM1, R::Special, kAm1},
    {AM2, R::Special, kAm2},
    {EL4, R::SidedUltimate, kEl4},
    {RO4, R::Special, kRo4},
    {LY2, R::Plain, kLy2},
    {LY3, R::Plain, kLy3},
    {AE1, R::Partial, kSkeleton},
    {AS1, R::Special, kAs1},
    {AS2, R::Special, kAs2},
    {STB, R::Special, kStb},
    {SSB, R::Special, kSsb},
    {BS4, R::Plain, kBs4},
    {ES2, R::Plain, kEs2},
    {AC2, R::Plain, kAc2},
    {BD3, R::Plain, kBd3},
    {BD4, R::Plain, kBd4},
    {SG3, R::Special, kSg3},
    {SGA, R::Special, kSga},
    {SHD, R::Special, kShd},
    {SRO, R::Special, kSro},
    {SBC, R::Plain, kSbc},
    {WP5, R::Plain, kWp5},
    {EF1, R::Special, kEf1},
    {EF2, R::Special, kEf2},
    {EFL, R::Special, kEfl},
    {VED, R::Special, kVed},
    {VH1, R::Special, kVh1},
    {VH2, R::Special, kVh2},
    {VH3, R::Special, kVh3},
}};

using C = HdCaption;

// EL0 has its gap limits in Fc and FcPrime, so the crack strength caption is reworded. EM0 has
// them in U and UPrime, hence the same words under Ultimate there.
constexpr HdCaptionText kEl0Captions[]{{C::CrackStrength, "Gap limit"}};
constexpr HdCaptionText kEm0Captions[]{
    {C::CrackStrength, "1st strength"}, {C::YieldStrength, "2nd strength"}, {C::Ultimate, "Gap limit"}};
// The two captions stand over fields that KV7 uses for other things than an ultimate strength, as
// its labels in kKv7 show.
constexpr HdCaptionText kKv7Captions[]{{C::Ultimate, "Strength det"}, {C::UltimateFactor, "Slip factor"}};
constexpr HdCaptionText kAf1Captions[]{{C::Ultimate, "N-factor"}, {C::CrackDuctility, "Trilinear skeleton curve"}};
// AM1 and AM2 share these words although their Fc and Fy differ in meaning; the labels alone tell
// them apart.
constexpr HdCaptionText kAmCaptions[]{
    {C::Ultimate, "Balance N"}, {C::UltimateFactor, "Axial capacity"}, {C::CrackDuctility, "Trilinear skeleton curve"}};
// AS1 has no list of its own and keeps the default wording for this caption.
constexpr HdCaptionText kAs2Captions[]{{C::CrackDuctility, "C-stiffness degradation"}};
// Lacks the slip factor that kSlipCaptions has, so UltimateFactor reads "Ult. factor" for SSB.
constexpr HdCaptionText kSsbCaptions[]{{C::CrackStrength, "Slip load"}, {C::Ultimate, "Slip displ."}};
constexpr HdCaptionText kSlipCaptions[]{
    {C::CrackStrength, "Slip load"}, {C::Ultimate, "Slip displ."}, {C::UltimateFactor, "Slip factor"}};
constexpr HdCaptionText kAc2Captions[]{{C::YieldStrength, "Max.strength"},
                                       {C::StiffnessGroup, "Reloading factor"},
                                       {C::UltimateFactor, "Degrade factor"},
                                       {C::CrackDuctility, "Reloading strength decay"}};
// The numbering follows the labels f1, f2 and f3 of Fc, Fy and U.
constexpr HdCaptionText kBdCaptions[]{
    {C::CrackStrength, "1st strength"}, {C::YieldStrength, "2nd strength"}, {C::Ultimate, "3rd strength"}};
// The one list that rewords Deficient, which here means side shear.
constexpr HdCaptionText kSgaCaptions[]{{C::CrackStrength, "fe, fs/Pa"},
                                       {C::Ultimate, "Strength d/h"},
                                       {C::UltimateFactor, "Stiffness d/h"},
                                       {C::CrackDuctility, "Bound response"},
                                       {C::Deficient, "Side shear"}};
// Differs from the captions of SRO in the stiffness group alone.
constexpr HdCaptionText kShdCaptions[]{
    {C::CrackStrength, "Ch.strength"}, {C::YieldStrength, "Ch.strain"}, {C::StiffnessGroup, "Select input"}};
constexpr HdCaptionText kSroCaptions[]{
    {C::CrackStrength, "Ch.strength"}, {C::YieldStrength, "Ch.strain"}, {C::StiffnessGroup, "RO-curve parameter"}};
constexpr HdCaptionText kWp5Captions[]{{C::YieldStrength, "Wood strnegth"},
                                       {C::StiffnessGroup, "Turning-point"},
                                       {C::Ultimate, "Stiffness factor"},
                                       {C::UltimateFactor, "Ultimate point"}};
// The stiffness group has a second, shorter text, the only one in these lists; CaptionOf returns
// it when its `zero` argument is true.
constexpr HdCaptionText kVedCaptions[]{
    {C::StrengthGroup, "Strain limit"},
    {C::CrackStrength, "Lower limit"},
    {C::YieldStrength, "Upper limit"},
    {C::StiffnessGroup, "Viscus damper parameters (C0-Ar-Br2)", "Viscus damper parameters"},
    {C::UltimateFactor, "Damper geometry"},
    {C::CrackDuctility, "Input temperature T,T0"}};
// The captions of the crack and yield strengths read on from one to the other as "Skeleton
// parameters", so neither can be changed alone.
constexpr HdCaptionText kRubberCaptions[]{{C::StrengthGroup, "High-hardness rubber model"},
                                          {C::CrackStrength, "Skeleton"},
                                          {C::YieldStrength, "parameters"},
                                          {C::StiffnessGroup, "Strain/strength factor"},
                                          {C::Ultimate, "Rubber size"}};

}  // namespace

// The switch has no default label, which lets a compiler warn about a new caption without a text.
// A value outside the enumeration gives an empty view.
std::string_view DefaultHdCaption(HdCaption caption) {
    switch (caption) {
        case C::StrengthGroup: return "Strength, strength factor";
        case C::CrackStrength: return "Crack strength";
        case C::YieldStrength: return "Yield strength";
        case C::Ultimate: return "Ultimate/factor";
        case C::UltimateFactor: return "Ult. factor";
        case C::StiffnessGroup: return "Stiffness factor";
        case C::CrackDuctility: return "Ductility to crack-point";
        case C::Deficient: return "Deficient HD";
    }
    return {};
}

// The span refers to arrays of static storage and stays valid for the whole run. A model without
// wording of its own gives an empty span, not an error.
std::span<const HdCaptionText> ModelCaptions(HdModel model) {
    switch (model) {
        case EL0: return kEl0Captions;
        case EM0: return kEm0Captions;
        case KV7: return kKv7Captions;
        case AF1: return kAf1Captions;
        case AM1:
        case AM2: return kAmCaptions;
        case AS2: return kAs2Captions;
        case SSB: return kSsbCaptions;
        case BS4:
        case ES2: return kSlipCaptions;
        case AC2: return kAc2Captions;
        case BD3:
        case BD4: return kBdCaptions;
        case SGA: return kSgaCaptions;
        case SHD: return kShdCaptions;
        case SRO: return kSroCaptions;
        case WP5: return kWp5Captions;
        case VED: return kVedCaptions;
        case VH1:
        case VH2:
        case VH3: return kRubberCaptions;
        default: return {};
    }
}

// The first match in the model's list wins, and an unmatched caption gets the default. For VED's
// stiffness group, `zero` picks the text without "(C0-Ar-Br2)"; for a caption with no second text
// it has no effect.
std::string_view CaptionOf(HdModel model, HdCaption caption, bool zero) {
    for (const HdCaptionText& text : ModelCaptions(model)) {
        if (text.caption == caption) return zero && !text.whenZero.empty() ? text.whenZero : text.text;
    }
    return DefaultHdCaption(caption);
}

// Throws std::out_of_range for a model that is not U-type. The check has to come first, because
// the index below is not checked against the array.
const HdModelLayout& UniaxialLayout(HdModel model) {
    if (!IsUniaxialModel(model)) throw std::out_of_range("not a U-type model");
    // The row is found by position and its own model name is not compared. BL2, five codes after
    // EL0, takes row 5; a row out of place would silently give a neighbour's layout. A new model
    // needs its row in code order and a larger array size.
    return kLayouts[IndexOf(model) - IndexOf(EL0)];
}

// Unprimed and primed names differ by an apostrophe in ordinary labels and by the byte \xA2 in
// Greek ones.
HdLabel DefaultHdLabel(HdField field) {
    switch (field) {
        case F::K0: return Text("K0");
        case F::Fc: return Text("Fc");
        case F::FcPrime: return Text("Fc'");
        case F::Fy: return Text("Fy");
        case F::FyPrime: return Text("Fy'");
        case F::Alpha: return Greek("a");
        case F::AlphaPrime: return Greek("a\xA2");
        case F::Beta: return Greek("b");
        case F::BetaPrime: return Greek("b\xA2");
        case F::U: return Text("U");
        case F::UPrime: return Text("U'");
        case F::Gamma: return Greek("g");
        case F::GammaPrime: return Greek("g\xA2");
        case F::P1: return Text("p1");
        case F::P2: return Text("p2");
        case F::P3: return Text("p3");
        case F::P4: return Text("p4");
        case F::P5: return Text("p5");
        case F::P6: return Text("p6");
        case F::P7: return Text("p7");
        case F::P8: return Text("p8");
        case F::Ks: return Text("ks");
        case F::S1: return Text("S1");
        case F::Sc: return Text("Sc");
        case F::F0: return Text("f0");
        case F::N0: return Text("n0");
        // Derived bytes have no label; the break leads to the empty one below.
        case F::Derived: break;
    }
    return {};
}

// An empty text means "use the default", so a list cannot ask for a blank label on a real field. U
// has no label in kRo4 and shows U, while in kKv7 it shows its own e.
HdLabel LabelOf(const HdFieldLayout& field) {
    return field.label.text.empty() ? DefaultHdLabel(field.field) : field.label;
}

}  // namespace kovra
