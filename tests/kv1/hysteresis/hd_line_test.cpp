/*
 * Checks how a line of text becomes an HD record and which components a record may serve. The
 * first two tests parse lines and look at the record or the messages. The last collects the
 * components that use each HD number of a small model, then offers three of those sets to a VH2
 * record.
 */
#include <gmock/gmock.h>

#include "kv1/hysteresis/hd_fixture.h"
#include "kv1/hysteresis/hd_usage.h"
#include "kv1/hysteresis/uniaxial_line.h"

namespace kovra::kv1 {
namespace {

using testing::ElementsAre;

TEST(UniaxialLineTest, ReadsTheSharedKeywords) {
    // The name is put in capitals and cut to 12 characters, and 20,5 multiplies to the stiffness
    // 100. The single Y value serves both sides, with a minus sign on the negative one.
    const auto hd = ParseHdLine("u123456789012345 DT3 20,5 Y(300) C(100,0) a(0.3) B(0.01,0.02)").hd;
    EXPECT_EQ(hd.name, "U12345678901");
    EXPECT_EQ(hd.initialStiffness, 100);
    EXPECT_EQ(hd.yieldForce, (Sided{300, -300}));
    // Lower-case a gives the secant to yield: 0.3·100 = 30 reaches 300 at 10, cracking is at
    // 100/100 = 1, so the slope between them is 200/9, which is 2/9 of 100. The negative side has
    // no crack force and keeps 0.3 as it is.
    EXPECT_FLOAT_EQ(hd.postCrackRatio.positive, 2 / 9.0f);
    EXPECT_FLOAT_EQ(hd.postCrackRatio.negative, 0.3f);
    EXPECT_EQ(hd.postYieldRatio, (Sided{0.01f, 0.02f}));

    EXPECT_THAT(ParseHdLine("U1 LRB 100").messages, ElementsAre(231));
    EXPECT_THAT(ParseHdLine("U1 DT3 a(0.3)").messages, ElementsAre(234));
    EXPECT_FALSE(ParseHdLine("U1 DT3 100 Y(20) A(0.5) /c").hd.Has(HdRecordFlag::CrackDuctility));
}

TEST(UniaxialLineTest, AnHdNeedsAStiffnessUnlessItIsOnlyATemplate) {
    HdLine line("", "");
    auto deficient = ParseHdLine("U1 DT3 A(0.3)").hd;
    EXPECT_TRUE(CheckHdStiffness(line, deficient));
    deficient.SetComponents(HdComponent::Axial);
    EXPECT_FALSE(CheckHdStiffness(line, deficient));
    EXPECT_FALSE(CheckHdStiffness(line, ParseHdLine("U1 DT3 Y(10)").hd));
    EXPECT_THAT(line.Messages(), ElementsAre(Kv1Message::DeficientHd, Kv1Message::ZeroStiffness));
}

TEST(HdUsageTest, AnHdServesOneKindOfComponent) {
    DataBlock model;
    BeamRecord& beam = model.beams.emplace_back();
    beam.flags = {BeamFlag::Flexural, BeamFlag::Shear};
    beam.flexural[0].hd = 1;
    beam.flexural[1].hd = beam.shear.hd = 2;
    beam.axial.hd = 1;  // without its flag
    ColumnRecord& column = model.columns.emplace_back();
    column.flags = ColumnFlag::FlexuralY2;
    column.Flexural(kPlaneY, kEnd2).hd = 1;
    SpringRecord& spring = model.springs.emplace_back();
    spring.flags = DeviceFlag::RX;
    spring.spring.hd = 3;
    DamperRecord& damper = model.dampers.emplace_back();
    damper.flags = {DeviceFlag::AcrossLine, DeviceFlag::Maxwell};
    damper.spring.hd = 4;
    damper.dashpot.hd = 5;

    HdUsage usage = CollectHdUsage(model);
    EXPECT_EQ(usage, (HdUsage{{1, HdComponent::Bending},
                              {2, {HdComponent::BendingXz, HdComponent::ShearX}},
                              {3, HdComponent::Rotation},
                              {4, HdComponent::Translation},
                              {5, HdComponent::TranslationalDamping}}));

    HdLine line("", "");
    auto hd = UniaxialHdBuffer::Of(HdModel::VH2);
    // An accepted check also writes the set into the record, as the next line shows. usage[2]
    // mixes bending with shear and usage[3] is rotation; both are refused.
    EXPECT_TRUE(CheckHdUsage(line, hd, usage[1]));
    EXPECT_EQ(hd.Components(), usage[1]);
    EXPECT_FALSE(CheckHdUsage(line, hd, usage[2]));
    EXPECT_FALSE(CheckHdUsage(line, hd, usage[3]));
    EXPECT_THAT(line.Messages(), ElementsAre(Kv1Message::HdOnSeveralComponents, Kv1Message::NotForRotationalComponent));
}

}  // namespace
}  // namespace kovra::kv1
