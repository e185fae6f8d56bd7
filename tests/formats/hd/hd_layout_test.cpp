/*
 * Checks the byte layout that UniaxialLayout gives for the uniaxial HD models against the C++
 * structs that hold the same records. One test walks a range of models and applies rules that hold
 * for any layout: alignment, bounds, no overlap and no field listed twice. The others compare
 * chosen fields, derived words, labels and captions with tables of expected values. Entries are
 * looked up by field with Find, or by offset with HasDerived where the field does not identify the
 * word. The tests share no state and can run in any order.
 */
#include "formats/hd/hd_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>

#include "formats/hd/axial_models.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "formats/hd/turning_point_models.h"

namespace kovra {
namespace {

// Returns the first entry with this field, or nullptr if the model has none. The pointer refers to
// the layout's own entry and is used after the call, so the layout must outlive it. Derived is no
// useful key here: a model may have several such entries, and the first would hide the rest.
const HdFieldLayout* Find(HdModel model, HdField field) {
    for (const HdFieldLayout& entry : UniaxialLayout(model).fields) {
        if (entry.field == field) return &entry;
    }
    return nullptr;
}

// Matches on the offset as well as on the kind, because several words of one model can be Derived.
// ST3, for example, is asked below for two of them, one in turnForce and one in pivotForce.
bool HasDerived(HdModel model, int offset) {
    const auto fields = UniaxialLayout(model).fields;
    return std::any_of(fields.begin(), fields.end(), [&](const HdFieldLayout& entry) {
        return entry.field == HdField::Derived && entry.offset == offset;
    });
}

TEST(HdLayout, EveryModelLiesInsideItsRecord) {
    // The loop counts through enumerator values and casts them back, so EL0 to VH3 must be
    // contiguous and each of them must have a layout. A model placed in this range without one
    // makes UniaxialLayout throw, which fails the test.
    for (std::size_t code = IndexOf(HdModel::EL0); code <= IndexOf(HdModel::VH3); ++code) {
        const auto model = static_cast<HdModel>(code);
        const HdModelLayout& layout = UniaxialLayout(model);
        SCOPED_TRACE(CatalogueEntry(model).code);
        EXPECT_EQ(layout.model, model);
        // An empty list would let the loop below pass without checking anything, hence an ASSERT
        // that ends the test.
        ASSERT_FALSE(layout.fields.empty());
        std::set<int> bytes;
        std::set<HdField> fields;
        for (const HdFieldLayout& entry : layout.fields) {
            // The parameter words begin at byte 24, behind the head of the record, so an entry
            // with a lower offset would overwrite head data.
            EXPECT_GE(entry.offset, 24);
            EXPECT_EQ(entry.offset % 4, 0);
            // An entry takes four bytes, so its last possible offset is hdBytes - 4: in a record
            // of 64 bytes, 60 passes and 64 does not. The conversion to int makes the message show
            // a number even if the offset is stored in a character-sized type.
            EXPECT_LE(entry.offset + 4, CatalogueEntry(model).hdBytes) << int{entry.offset};
            // Two fields share a byte only where a flag tells which of them it holds.
            if (entry.store != HdFieldStore::Alternative) {
                // The insertion reports false for an offset already seen. As offsets are multiples
                // of four and entries four bytes long, different offsets are enough to prove that
                // the words do not overlap. Alternative entries stay out of the set, so one may
                // share its word with an ordinary entry.
                EXPECT_TRUE(bytes.insert(entry.offset).second);
            }
            if (entry.field != HdField::Derived) {
                // Find stops at the first match, so a second entry for the same field could not be
                // reached through it. Derived is exempt because it marks a kind of word and not
                // one parameter.
                EXPECT_TRUE(fields.insert(entry.field).second);
            }
            // Tests both directions at once: a derived word has no label text, and a parameter
            // must have some.
            EXPECT_EQ(LabelOf(entry).text.empty(), entry.field == HdField::Derived);
        }
    }
    // Asking for a model that has no uniaxial layout must throw and not return the layout of some
    // other model.
    EXPECT_THROW(UniaxialLayout(HdModel::CS4), std::out_of_range);
    EXPECT_THROW(UniaxialLayout(HdModel::SLD), std::out_of_range);
}

// The standard leaves offsetof on a class that is not standard-layout conditionally supported, and
// GCC warns about it. The push saves the warning settings, which the matching pop restores behind
// this test.
_Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")

    TEST(HdLayout, FieldsSitWhereTheModelStructsKeepThem) {
    using enum HdModel;
    using F = HdField;
// offsetof yields a std::size_t, while the tables and the layout entries are compared as int. The
// member may be a nested path such as gapEnd.negative, which gives the offset of the inner value
// from the start of the outer struct.
#define AT(Struct, member) static_cast<int>(offsetof(Struct, member))
    // The same field stands for different members from model to model: U is gapEnd.positive in
    // EM0, energyDecay in KV7 and slipForce in SSB. A new row must therefore use the struct of its
    // own model. Some structs serve several models, as SlipReloadHd does for SD4 and SD5; offsets
    // taken in them hold as long as the struct begins at the first byte of the record.
    const struct {
        HdModel model;
        HdField field;
        int offset;
    } cases[] = {
        {EL0, F::K0, AT(UniaxialHd, initialStiffness)},
        {EL0, F::FcPrime, AT(El0Hd, gapEnd.negative)},
        {EL0, F::Alpha, AT(El0Hd, gapRatio)},
        {EL0, F::AlphaPrime, AT(El0Hd, negativeRatio)},
        {EM0, F::Fy, AT(Em0Hd, secondForce.positive)},
        {EM0, F::Beta, AT(Em0Hd, firstRatio.positive)},
        {EM0, F::U, AT(Em0Hd, gapEnd.positive)},
        {EM0, F::GammaPrime, AT(Em0Hd, secondRatio.negative)},
        {EM0, F::P1, AT(Em0Hd, third.positive.force)},
        {EM0, F::P3, AT(Em0Hd, third.positive.ratio)},
        {EM0, F::P2, AT(Em0Hd, third.negative.force)},
        {EM0, F::P4, AT(Em0Hd, third.negative.ratio)},
        {EM0, F::P7, AT(Em0Hd, fourth.positive.ratio)},
        {EM0, F::P8, AT(Em0Hd, fourth.negative.ratio)},
        {EC1, F::Alpha, AT(Ec1Hd, negativeRatio)},
        {BL2, F::Fc, AT(SkeletonHd, crackForce.positive)},
        {BL2, F::FyPrime, AT(SkeletonHd, yieldForce.negative)},
        {BL2, F::AlphaPrime, AT(SkeletonHd, postCrackRatio.negative)},
        {BL2, F::BetaPrime, AT(SkeletonHd, postYieldRatio.negative)},
        {BL2, F::P1, AT(DegradingBilinearHd, unloadExponent)},
        {DT3, F::P1, AT(Dt3Hd, unloadForceRatio)},
        {DT7, F::P2, AT(Dt7Hd, crackReference)},
        {CP3, F::P2, AT(CpHd, unloading.innerRatio)},
        {CP4, F::UPrime, AT(QuadrilinearHd, ultimate.negative)},
        {CP4, F::GammaPrime, AT(QuadrilinearHd, postUltimateRatio.negative)},
        {CP4, F::P2, AT(Cp4Hd, unloading.innerRatio)},
        {CP7, F::P3, AT(Cp7Hd, slipExponent)},
        {SB2, F::P2, AT(Sb2Hd, forceDrop)},
        {SB2, F::P3, AT(Sb2Hd, slipRatio)},
        {KV3, F::P3, AT(Kv3Hd, strengthDecay)},
        {KV4, F::P3, AT(Kv4Hd, slipRatio)},
        {KV7, F::U, AT(Kv7Hd, energyDecay)},
        {KV7, F::GammaPrime, AT(Kv7Hd, pinchForce)},
        {RO2, F::P3, AT(RambergOsgoodHd, memoryThreshold)},
        {ST3, F::P3, AT(St3Hd, turnFactor)},
        {SD4, F::P1, AT(SlipReloadHd, unloadFactor)},
        {SD4, F::P4, AT(SlipReloadHd, slipEndFactor)},
        {SD5, F::P6, AT(SlipReloadHd, slipForceRatio.negative)},
        {AF1, F::P1, AT(Af1Hd, tolerance)},
        {AM1, F::GammaPrime, AT(InteractionHd, tensionLimit)},
        {AM1, F::Gamma, AT(InteractionHd, compressionLimit)},
        {AM1, F::UPrime, AT(InteractionHd, balanceForce.negative)},
        {AM1, F::P1, AT(InteractionHd, tolerance)},
        {AM1, F::P2, AT(Am1Hd, crackOrigin)},
        {RO4, F::U, AT(Ro4Hd, ultimateForce.positive)},
        {RO4, F::FyPrime, AT(Ro4Hd, yieldForce.negative)},
        {RO4, F::AlphaPrime, AT(Ro4Hd, yieldSegmentEnd.negative)},
        {RO4, F::P4, AT(Ro4Hd, hardeningExponent)},
        {RO4, F::GammaPrime, AT(Ro4Hd, hardeningEnd.negative)},
        {LY2, F::U, AT(Ly2Hd, boundForceRatio.positive)},
        {LY3, F::GammaPrime, AT(Ly3Hd, elasticRangeFactor.negative)},
        {AS1, F::Fy, AT(AxialStiffnessHd, yieldForce.positive)},
        {AS1, F::P1, AT(As1Hd, closingFactor)},
        {AS2, F::P2, AT(As2Hd, targetFactor)},
        {STB, F::Fc, AT(StbHd, eulerRatio)},
        {STB, F::FcPrime, AT(StbHd, bucklingRatio)},
        {STB, F::Fy, AT(StbHd, tensionYieldForce)},
        {STB, F::Alpha, AT(StbHd, slenderness)},
        {STB, F::P1, AT(StbHd, curves.bucklingSlope)},
        {STB, F::P6, AT(StbHd, curves.lineRatio)},
        {SSB, F::U, AT(SsbHd, slipForce)},
        {SSB, F::UPrime, AT(SsbHd, play)},
        {BS4, F::Fy, AT(Bs4Hd, yieldForce.positive)},
        {BS4, F::U, AT(Bs4Hd, slipDisplacement)},
        {BS4, F::Gamma, AT(Bs4Hd, slideRatio)},
        {BS4, F::P1, AT(Bs4Hd, degradationExponent)},
        {ES2, F::FcPrime, AT(Es2Hd, slideForce.negative)},
        {ES2, F::U, AT(Es2Hd, slipDisplacement)},
        {ES2, F::Gamma, AT(Es2Hd, slideRatio)},
        {AC2, F::Gamma, AT(Ac2Hd, yieldDuctility)},
        {AC2, F::P2, AT(Ac2Hd, focalFactor)},
        {AC2, F::AlphaPrime, AT(Ac2Hd, gapLimitFactor)},
        {BD3, F::U, AT(AxialBraceHd, ultimateForce)},
        {BD3, F::Gamma, AT(AxialBraceHd, ultimateRatio)},
        {BD3, F::P3, AT(AxialBraceHd, targetFactor)},
        {SGA, F::FyPrime, AT(SoilHd, initialForce)},
        {SGA, F::Ks, AT(SgaHd, fatigueSlope)},
        {SGA, F::F0, AT(SgaHd, countingForce)},
        {SGA, F::N0, AT(SgaHd, cycleFactor)},
        {SGA, F::UPrime, AT(SgaHd, strengthLoss.shape)},
        {SHD, F::Fc, AT(ShdHd, referenceForce)},
        {SHD, F::P1, AT(ShdHd, memoryThreshold)},
        {SHD, F::Fy, AT(ShdHd, referenceStrain)},
        {SRO, F::FyPrime, AT(SroHd, dampingRatio)},
        {SRO, F::Beta, AT(SroHd, exponent)},
        {SBC, F::Beta, AT(SbcHd, postYieldRatio)},
        {WP5, F::GammaPrime, AT(Wp5Hd, ultimateFactor)},
        {WP5, F::P3, AT(Wp5Hd, pinchOffsetRatio)},
        {EF1, F::Fy, AT(Ef1Hd, referenceForce)},
        {EF1, F::Alpha, AT(Ef1Hd, exponent)},
        {EF2, F::K0, AT(Ef2Hd, reliefCoefficient)},
        {EFL, F::K0, AT(EflHd, coefficient)},
        {EFL, F::AlphaPrime, AT(EflHd, centimetresPerLength)},
        {VED, F::Gamma, AT(VedHd, area)},
        {VED, F::GammaPrime, AT(VedHd, thickness)},
        {VED, F::P3, AT(VedHd, referenceTemperature)},
        {VH1, F::UPrime, AT(RubberLayerHd, thickness)},
        {VH1, F::AlphaPrime, AT(Vh1Hd, innerDeformationRatio)},
        {VH1, F::P4, AT(Vh1Hd, innerLoops.threshold)},
        {VH1, F::P1, AT(Vh1Hd, innerLoops.small)},
        {VH1, F::P5, AT(Vh1Hd, innerLoops.large)},
        {VH2, F::FcPrime, AT(Vh2Hd, initialModulus)},
        {VH2, F::Alpha, AT(Vh2Hd, linearLimit)},
        {VH3, F::FyPrime, AT(Vh3Hd, exponent)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CatalogueEntry(c.model).code);
        const HdFieldLayout* entry = Find(c.model, c.field);
        // The next line dereferences the entry, so a field without one ends the test here, and the
        // remaining rows and the derived words are then not examined.
        ASSERT_NE(entry, nullptr) << static_cast<int>(c.field);
        EXPECT_EQ(entry->offset, c.offset) << static_cast<int>(c.field);
    }
    // Bytes that the store derives and the load does not read.
    const struct {
        HdModel model;
        int offset;
    } derived[] = {
        {ST3, AT(St3Hd, turnForce.positive)},
        {ST3, AT(St3Hd, pivotForce.negative)},
        {SD4, AT(SlipReloadHd, slipForce.negative)},
        {AM1, AT(InteractionHd, yieldBelowBalance.negative)},
        {AM1, AT(Am1Hd, crackLimit.negative)},
        {AM2, AT(Am2Hd, crackBelowBalance.negative)},
        {AS1, AT(AxialStiffnessHd, closingForce)},
        {SSB, AT(SsbHd, slipRatio)},
        {BD3, AT(AxialBraceHd, compressionFactor)},
        {BD4, AT(AxialBraceHd, gapForce)},
        {SGA, AT(SgaHd, gapForce)},
        {SRO, AT(SroHd, branchCoefficient)},
        {SRO, AT(SroHd, exponentLessOne)},
        {EF1, AT(Ef1Hd, referenceSecant)},
        {VED, AT(VedHd, stiffnessPerModulus)},
    };
#undef AT
    // Derived words are found by offset, since their field is the same for all of them. No trace
    // is active in this loop, so the message itself has to name the model.
    for (const auto& d : derived) EXPECT_TRUE(HasDerived(d.model, d.offset)) << CatalogueEntry(d.model).code;
}

_Pragma("GCC diagnostic pop")

    TEST(HdLayout, LabelsFollowTheModel) {
    using enum HdModel;
    // The results of Find are dereferenced unchecked in this test, so each field named here must
    // be present in the layout of its model.
    EXPECT_EQ(LabelOf(*Find(CP3, HdField::Fc)).text, "Fc");
    // The text is compared as raw bytes, the letter m followed by 0xA2, which is not valid UTF-8.
    // Such a label has its symbol flag set, whereas the plain text of AM1's P2 below does not.
    EXPECT_EQ(LabelOf(*Find(CP4, HdField::UPrime)).text, "m\xA2");
    EXPECT_TRUE(LabelOf(*Find(CP4, HdField::UPrime)).symbol);
    EXPECT_EQ(LabelOf(*Find(AM1, HdField::P2)).text, "Nt'");
    EXPECT_FALSE(LabelOf(*Find(AM1, HdField::P2)).symbol);
    // One field carries two labels, z in SD5 and e in SD4, so a label cannot be derived from the
    // field alone.
    EXPECT_EQ(LabelOf(*Find(SD5, HdField::P4)).text, "z");
    EXPECT_EQ(LabelOf(*Find(SD4, HdField::P4)).text, "e");
    // Two fields of SGA occupy one word. The overlap check in the first test accepts this because
    // at least one of the two entries is marked Alternative.
    EXPECT_EQ(Find(SGA, HdField::P4)->offset, Find(SGA, HdField::AlphaPrime)->offset);
}

TEST(HdLayout, CaptionsFollowTheModel) {
    using enum HdModel;
    // A caption depends on the model as well as on its kind: CrackStrength reads "Crack strength"
    // for CP3 but "Gap limit" for EL0.
    const struct {
        HdModel model;
        HdCaption caption;
        // Passed as the third argument of CaptionOf, where it can select another text for the same
        // model and caption: for VED the stiffness group loses its "(C0-Ar-Br2)" when this is
        // true.
        bool zero;
        std::string_view text;
    } cases[] = {
        {CP3, HdCaption::CrackStrength, false, "Crack strength"},
        {CP3, HdCaption::Deficient, false, "Deficient HD"},
        {EL0, HdCaption::CrackStrength, false, "Gap limit"},
        {EM0, HdCaption::Ultimate, false, "Gap limit"},
        {AM2, HdCaption::CrackDuctility, false, "Trilinear skeleton curve"},
        {ES2, HdCaption::UltimateFactor, false, "Slip factor"},
        {SSB, HdCaption::UltimateFactor, false, "Ult. factor"},
        {SGA, HdCaption::Deficient, false, "Side shear"},
        {WP5, HdCaption::YieldStrength, false, "Wood strnegth"},
        {VED, HdCaption::StiffnessGroup, false, "Viscus damper parameters (C0-Ar-Br2)"},
        {VED, HdCaption::StiffnessGroup, true, "Viscus damper parameters"},
        {VED, HdCaption::CrackStrength, true, "Lower limit"},
        {VH3, HdCaption::StrengthGroup, false, "High-hardness rubber model"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaptionOf(c.model, c.caption, c.zero), c.text) << CatalogueEntry(c.model).code;
    }
}

}  // namespace
}  // namespace kovra
