#include "main/tables/hd_sections.h"

#include <gtest/gtest.h>

#include <array>

#include "main/tables/data_table.h"

namespace kovra::app {
namespace {

/// A record whose float at byte N holds N, so that each cell names the byte it was read from.
struct NumberedHd {
    HdRecord head;
    std::array<float, 40> values;
};

NumberedHd Numbered(std::string_view name, std::uint16_t code) {
    NumberedHd hd{};
    hd.head.name = FixedText<kMaxHdNameLength + 1>(name);
    hd.head.hdModel = code;
    hd.head.length = sizeof(NumberedHd);
    for (std::size_t i = 0; i < hd.values.size(); ++i) hd.values[i] = static_cast<float>(24 + 4 * i);
    return hd;
}

/// Beams on a code-12 and a code-19 record; a column on a code-17 record that no beam uses.
Model Fixture() {
    Model model;
    model.hdTable = HdTable::WithMark();
    const std::int32_t el0 = model.hdTable.Append(Numbered("U1", 12).head);
    const std::int32_t tl3 = model.hdTable.Append(Numbered("U2", 19).head);
    const std::int32_t bl2 = model.hdTable.Append(Numbered("U3", 17).head);
    BeamRecord beam;
    beam.flags.Set(BeamFlag::Flexural);
    beam.flexural[0].hd = tl3;
    beam.flexural[1].hd = el0;
    model.beams = {beam, beam};
    ColumnRecord column;
    column.flags.Set(ColumnFlag::Axial);
    column.axial.hd = bl2;
    model.columns = {column};
    UpdateCounts(model);
    return model;
}

TEST(HdSections, TheUTypeSectionListsTheRecordsOfTheTablesMembersInTheGroupsOfTheirModels) {
    const Model model = Fixture();
    const Model before = model;
    const std::string text = HdSectionsText(model, DataKind::Beam);
    EXPECT_EQ(text,
              "\n,\nU-type HD\nUnit,kN;m"
              "\nHD,,Stiffness,Gap,,Crack,,,,Yielding,,,"
              "\nname,HN,K0(EI/EA/GA),d0,d0',A,A',Fc,Fc',B,B',Fy,Fy'"
              "\nU1,EL0,24.0,28.0,32.0,36.0,40.0"
              "\nU2,TL3,24.0,,,44.0,48.0,28.0,32.0,52.0,56.0,36.0,40.0");
    // The column's record is not among the beams'; and the output marks nothing in the model.
    EXPECT_EQ(text.find("U3"), std::string::npos);
    EXPECT_TRUE(model.hdTable == before.hdTable);
    EXPECT_FALSE(model.hdTable.At(model.hdTable.Offsets()[0]).Has(HdRecordFlag::Referred));

    // Members that use no U-type record write no section.
    EXPECT_EQ(HdSectionsText(model, DataKind::Wall), "");
    EXPECT_EQ(HdSectionsText(model, DataKind::Node), "");
}

TEST(HdSections, MultiSpringOutputHasItsHeadsWithoutAMultiSpringColumn) {
    Model model = Fixture();
    model.header.outputKindWord.Set(ComponentKind::ColumnMultiSpring);
    const std::string text = HdSectionsText(model, DataKind::Column);
    EXPECT_TRUE(text.starts_with("\n,\nU-type HD")) << text;
    const std::size_t ms = text.find("\n\nMS-element HD\nUnit,kN;m");
    ASSERT_NE(ms, std::string::npos) << text;
    EXPECT_EQ(text.substr(ms),
              "\n\nMS-element HD\nUnit,kN;m\nHD,Section,Spring,Stiffness,,,Hinge,Axial strength"
              "\nname,name,number,EA,EIx,EIy,pz,Nc,Nt"
              "\n(S-group),spring,HN,Es,Ai,Ft,dt,Fy,dy,B,Parameter"
              "\n(C-group),spring,HN,Ec,Ai,fc,dc,ft,dt,d0,fu,du,Bc,Parameter");
}

TEST(HdSections, AShearSpringSetWithoutHeightGivesOneStiffnessForBothDirections) {
    Model model = Fixture();
    // Two springs of a TL3 model, and K0 = 10: the shear stiffness is m K0 = 10 in either direction.
    struct SpringSet {
        HdRecord head;
        std::array<float, 18> values;
        std::array<float, 10> springs;
        HdRecord parameters;
        std::array<float, 16> parameterValues;
    } set{};
    set.head.name = FixedText<kMaxHdNameLength + 1>("S1");
    set.head.hdComponent = 19;
    set.head.hdModel = 2;
    set.head.length = sizeof(SpringSet);
    set.values[0] = 10;  // K0 at 24; the height at 28 stays 0
    static_assert(offsetof(SpringSet, springs) == 96);
    const std::int32_t offset = model.hdTable.Append(set.head);
    IsolatorRecord isolator;
    isolator.shear.hd = offset;
    model.isolators = {isolator};
    UpdateCounts(model);
    const std::string text = HdSectionsText(model, DataKind::Isolator);
    EXPECT_NE(text.find("\n,\nMSS-element uniaxial HD\nUnit,kN;m\nHD,Spring,,Stiffness,,X-direction strength"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nS1,2,TL3 GA(x=y)10.0,"), std::string::npos) << text;
}

}  // namespace
}  // namespace kovra::app
