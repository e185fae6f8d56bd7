/*
 * Checks the text listed for hysteresis records at two levels. ListUType is compared through its
 * titles, name and columns, while HdTextSheetOf is compared through the items and boxes it places
 * on a sheet. The input records are either written by hand, as floats at byte offsets in a buffer,
 * or taken from a model file opened in a TestApp. Context supplies a fixed text measure, so
 * positions and widths can be worked out in the tests. Records taken from a model live in its
 * TestApp, which must outlast their use.
 */
#include "main/hd/hd_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "formats/hd/hd_table.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/ring_calibration.h"
#include "support/files.h"

namespace kovra::app {
namespace {

// Reads through the stream buffer, so the text comes back whole with its line breaks. A file that
// can't be opened gives an empty string and no error here; the callers notice only through the
// result of Open.
std::string FileText(const std::string& path) {
    std::ifstream file(test::SourcePath(path));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A U-type record of the model with the given floats at their bytes.
UniaxialHdBuffer UType(HdModel model, std::initializer_list<std::pair<int, float>> words,
                       Flags<HdRecordFlag> flags = {}) {
    // The name and flags are set first and the words last, so a word given for a byte overrides
    // whatever Of or the earlier assignments left there.
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(model);
    record.name = FixedText<kMaxHdNameLength + 1>("U1");
    record.hdFlags = flags;
    // The key is a byte offset from the start of the record, not a word index. The caller must
    // keep offset + 4 within the record. Copying the bytes avoids reading the buffer through a
    // pointer of the wrong type.
    for (const auto& [byte, value] : words) std::memcpy(reinterpret_cast<std::byte*>(&record) + byte, &value, 4);
    return record;
}

// One row of the table below: what labels a failure, record is the input, and the rest is the
// expected listing. Each row expects either titles or a name, with the other left empty. The rows
// are initialized by position, so a new field changes every row.
struct UTypeCase {
    const char* what;
    UniaxialHdBuffer record;
    std::vector<std::string> titles;
    std::string name;
    std::vector<HdTextColumn> columns;
};

// The expected texts are those that the listing's table gives for these values.
TEST(HdText, ListsUTypeRecordsByTheirModel) {
    using enum HdModel;
    // As the four-point models list them, byte 24 is K0, 28 and 32 are C, 36 and 40 are Y, 44 and
    // 48 are A, and 52 and 56 are B, the positive side first. Other models read the same bytes
    // differently: BS4 lists byte 28 as Ns and byte 48 as Bs.
    const std::initializer_list<std::pair<int, float>> skeleton{
        {24, 1000}, {28, 100}, {32, -100}, {36, 200}, {40, -200}, {44, 0.5}, {48, 0.5}, {52, 0.01}, {56, 0.01}};
    // Writes the extra words over the skeleton, so a case can replace a shared value as well as
    // add one. BS4 uses this to turn the 100 at byte 28 into 50.
    const auto withSkeleton = [&](HdModel model, std::initializer_list<std::pair<int, float>> more,
                                  Flags<HdRecordFlag> flags = {}) {
        UniaxialHdBuffer record = UType(model, skeleton, flags);
        for (const auto& [byte, value] : more) std::memcpy(reinterpret_cast<std::byte*>(&record) + byte, &value, 4);
        return record;
    };
    // Items run down a column before starting the next, so an odd count leaves the last lower
    // string empty. Titles head the leading columns and the K0 column has none. EL0 takes its name
    // from its values: A(0.5 2) and A(-1.0 0) give a slip, A(1.0 0) is bilinear, and A(0 0) with a
    // nonzero D is a gap. Flags appear as /c, /s and /d, except that UltimateAsRatio turns U into
    // u. The comparison is exact, including spaces and trailing zeros: K0=1000 but P(1.0,2.0,3.0).
    const std::vector<UTypeCase> cases{
        {"a gap",
         UType(EL0, {{24, 1000}, {28, 0.01f}, {32, -0.01f}}),
         {},
         "Elastic model with gap",
         {{"Stiffness K0 = 1000", "D(0.01 -0.01)"}, {"A(0 0)", ""}}},
        {"a slip",
         UType(EL0, {{24, 1000}, {36, 0.5}, {40, 2}}),
         {},
         "Elastic model with slip",
         {{"Stiffness K0 = 1000", "D(0 0)"}, {"A(0.5 2)", ""}}},
        {"bilinear",
         UType(EL0, {{24, 1000}, {36, 1}}),
         {},
         "Elastic bilinear model",
         {{"Stiffness K0 = 1000", "D(0 0)"}, {"A(1.0 0)", ""}}},
        {"a negative A",
         UType(EL0, {{24, 1000}, {36, -1}}),
         {},
         "Elastic model with slip",
         {{"Stiffness K0 = 1000", "D(0 0)"}, {"A(-1.0 0)", ""}}},
        {"one breakpoint of four",
         UType(EM0, {{24, 1000}, {28, 10}, {52, 0.1f}, {32, -10}, {56, -0.1f}, {76, 5}}),
         {},
         "Gapped multi-linear elastic model",
         {{"Stiffness K0 = 1000", "D(0 0) A(0 0)"}, {"F1(10 0.1, -10 -0.1)", ""}}},
        {"tension stiffness",
         UType(EC1, {{24, 500}, {28, 0.5}}),
         {},
         "Elastic model",
         {{"Stiffness K0 = 500", "Tension stiffness factor = 0.5"}}},
        {"BL2",
         withSkeleton(BL2, {{60, 0.3f}}),
         {"Yied-point"},
         "",
         {{"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", "P(0.3)"}}},
        {"CL2 /s",
         withSkeleton(CL2, {{60, 0.3f}}, HdRecordFlag::SoftDescent),
         {"Yied-point"},
         "",
         {{"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", "P(0.3) /s"}}},
        {"EL2 without /s",
         withSkeleton(EL2, {}),
         {"Yied-point"},
         "",
         {{"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", ""}}},
        {"TL3 /c",
         withSkeleton(TL3, {}, HdRecordFlag::CrackDuctility),
         {"Crack-point", "Yield-point"},
         "",
         {{"C(100,-100)", "A(0.5)"}, {"Y(200,-200)", "B(0.01)"}, {"K0=1000", "/c"}}},
        {"DT7 with p2",
         withSkeleton(DT7, {{60, 0.3f}, {64, 2}}, HdRecordFlag::CrackDuctility),
         {"Crack-point", "Yield-point"},
         "",
         {{"C(100,-100)", "A(0.5,0.5)"}, {"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", "P(0.3 1) /c"}}},
        {"RO3 /c /s",
         withSkeleton(RO3, {{60, 1}, {64, 2}, {68, 3}}, {HdRecordFlag::CrackDuctility, HdRecordFlag::SoftDescent}),
         {"Crack-point", "Yield-point"},
         "",
         {{"C(100,-100)", "A(0.5,0.5)"}, {"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", "P(1.0,2.0,3.0) /c /s"}}},
        {"RO2 without options: no empty column after the last item",
         withSkeleton(RO2, {{60, 1}, {64, 2}, {68, 3}}),
         {"Crack-point", "Yield-point"},
         "",
         {{"C(100)", "A(0.5)"}, {"Y(200)", "B(0.01)"}, {"K0=1000", "P(1.0,2.0,3.0)"}}},
        {"OO4 with U as a ratio",
         withSkeleton(OO4, {{60, 2}, {64, 3}, {68, -0.1f}, {72, -0.2f}}, HdRecordFlag::UltimateAsRatio),
         {"Crack-point", "Yield-point", "Model parameter"},
         "",
         {{"C(100,-100)", "A(0.5,0.5)"}, {"Y(200,-200)", "B(0.01,0.01)"}, {"u(2,3)", "G(-0.1,-0.2)"}, {"K0=1000", ""}}},
        {"CP4 /s",
         withSkeleton(CP4, {{76, 0.5}, {80, 1}}, HdRecordFlag::SoftDescent),
         {"Crack-point", "Yield-point", "Model parameter"},
         "",
         {{"C(100,-100)", "A(0.5,0.5)"},
          {"Y(200,-200)", "B(0.01,0.01)"},
          {"U(0,0)", "G(0,0)"},
          {"K0=1000", "P(0.5,1) /s"}}},
        {"SD4 /s",
         withSkeleton(SD4, {{84, 1}, {88, 2}, {92, 3}, {96, 4}, {100, 5}, {104, 6}}, HdRecordFlag::SoftDescent),
         {"Crack-point", "Yield-point", "Ultimate-point"},
         "",
         {{"C(100,-100)", "A(0.5,0.5)"},
          {"Y(200,-200)", "B(0.01,0.01)"},
          {"U(0,0)", "G(0,0)"},
          {"K0=1000 /s", "P(1.0 2.0 3.0 4.0, 5.0 6.0)"}}},
        {"AF1 without a crack point",
         withSkeleton(AF1, {{60, 0.2f}, {64, 0.1f}, {68, 40}}),
         {},
         "Axial load-shear interation model",
         {{"Y(200,-200)", "B(0.01,0.01)"}, {"f(Nc)=0.2", "f(Nt)=0.1"}, {"K0=1000", "dq=0.1"}}},
        {"AM1 bilinear",
         withSkeleton(AM1, {{60, -100}, {64, 300}, {68, 100}, {72, 120}}, HdRecordFlag::LinearCurves),
         {},
         "N-M interation model, bilinear N-M curve",
         {{"Nt=-100", "Nc=300"}, {"Nb=100", "Nb'=120"}, {"My(200,-200)", "B(0.01,0.01)"}, {"K0=1000", ""}}},
        {"AS2 /d /s",
         withSkeleton(AS2, {{60, 1}, {64, 2}}, {HdRecordFlag::DegradingUnloading, HdRecordFlag::SoftDescent}),
         {},
         "Axial stiffness model",
         {{"Fy=200", "Fy'=-200"}, {"A(0.5,0.5)", "B(0.01,0.01)"}, {"K0=1000", "P(1.0,2.0) /d /s"}}},
        {"BS4 with a symmetric slip",
         withSkeleton(BS4, {{28, 50}, {32, -50}, {44, 0.1f}, {48, 0.2f}, {60, 3}}),
         {},
         "Steel slip + bilinear model",
         {{"Ns=50", "Ds=0.1"}, {"Y(200,-200)", "B(0.01,0.01)"}, {"K0=1000", "Bs=0.2, P(3.0)"}}},
        {"WP5 without a descent",
         UType(WP5, {{24, 1000}, {36, 50}, {40, 0.1f}, {60, 1}, {64, 2}, {68, 3}}),
         {},
         "UBC wood frame model",
         {{"K0=1000", "Fw=50"}, {"G=0.1 down to zero", "P(1,2.0,3)"}}},
        {"VED with C0",
         UType(VED, {{28, 1}, {32, 2}, {40, 3}, {44, 4}, {48, 5}, {52, 6}, {56, 7}, {60, 30}}),
         {},
         "Damping model",
         {{"As=5", "d=7C0=3.0 A=4.0"}, {"B=6.0", "H(1,2)"}, {"T(30.0)", ""}}},
        {"VH1, b2 alone",
         UType(VH1, {{24, 100}, {28, 10}, {32, 0.5}, {36, 0.8f}, {40, 2}, {44, 20}, {56, 3}}),
         {},
         "High-hardness rubber model",
         {{"As=100", "d=10t1=0.5(r)exp2.0"}, {"t'=0.8(t1)", "r1=2.0b2=3.0"}}},
        {"VH1, b1 and b2",
         UType(VH1, {{24, 100}, {28, 10}, {32, 0.5}, {36, 0.8f}, {40, 2}, {44, 20}, {52, 4}, {56, 3}}),
         {},
         "High-hardness rubber model",
         {{"As=100", "d=10t1=0.5(r)exp2.0"}, {"t'=0.8(t1)", "r1=2.0b1=4.0,b2=3.0"}}},
    };
    // The checks are EXPECT, not ASSERT, so one failing model doesn't hide the results of the
    // models after it.
    for (const UTypeCase& c : cases) {
        const UTypeListing listing = ListUType(c.record);
        EXPECT_EQ(listing.titles, c.titles) << c.what;
        EXPECT_EQ(listing.name, c.name) << c.what;
        EXPECT_EQ(listing.columns, c.columns) << c.what;
    }
}

HdTextContext Context(UnitPair units) {
    // Each character counts as 8 wide, so a text of 13 characters measures 104. The 28 returns in
    // the expected positions below, where the second line of text starts at 28 + 4 = 32.
    return {units, nullptr, 28, [](std::string_view text) { return static_cast<int>(text.size()) * 8; }};
}

// Where the headings leave room, the unit text stands at the top right of the table; else to its right.
TEST(HdText, PutsTheUnitTextWhereTheHeadingsLeaveRoom) {
    const UnitPair units{1, 1};
    const std::string unitText = UnitText(units);
    EXPECT_EQ(unitText.substr(0, 7), "(Unit: ");
    // Finds the item by its full text. If there is none, it returns a default item, so the
    // position checks have something to compare without reading past the list.
    const auto unitItem = [&](const HdTextSheet& sheet) {
        for (const HdTextItem& item : sheet.texts) {
            if (item.text == unitText) return item;
        }
        return HdTextItem{};
    };
    // A code outside the uniaxial models lists the unit text alone, beside an empty table.
    UniaxialHdBuffer unknown = UType(HdModel::EM0, {{24, 1000}});
    // The buffer is first made for a uniaxial model and only then given the other code, because
    // SLD is not a uniaxial model.
    unknown.SetModel(HdModel::SLD);
    const HdTextSheet alone = HdTextSheetOf(unknown, {}, Context(units));
    ASSERT_EQ(alone.texts.size(), 1u);
    // With no table to stand beside, the text keeps the same gap of 8 from the left edge at 0, and
    // the same height as beside a real table.
    EXPECT_EQ(alone.texts[0], (HdTextItem{8, 28 + 4, unitText}));

    const UniaxialHdBuffer narrow = UType(HdModel::EM0, {{24, 1000}});
    const HdTextSheet beside = HdTextSheetOf(narrow, {}, Context(units));
    // The first box is taken as the outline of the table; its right edge is the reference for both
    // placements. Using at() makes a sheet without boxes fail by exception instead of an invalid
    // read.
    const HdTextBox table = beside.boxes.at(0);
    EXPECT_EQ(unitItem(beside).x, table.right + 8);
    EXPECT_EQ(unitItem(beside).y, 28 + 4);

    // The crack and yield values and the two three-digit parameters widen the table, so that its
    // headings leave room for the unit text.
    const UniaxialHdBuffer wide =
        UType(HdModel::CP3, {{24, 1000}, {28, 100}, {32, -100}, {36, 200}, {40, -200}, {60, 0.123f}, {64, 0.456f}});
    const HdTextSheet above = HdTextSheetOf(wide, {}, Context(units));
    EXPECT_EQ(unitItem(above).y, 4);
    // The text is right-aligned: its start plus its width, 8 per character, must meet the right
    // edge of the table exactly.
    EXPECT_EQ(unitItem(above).x + static_cast<int>(unitText.size()) * 8, above.boxes.at(0).right);
}

TEST(HdText, ListsARingAndTheLawOfASlidingBearing) {
    test::TestApp app;
    // Open receives the contents of the file, not its path. An empty result counts as failure, and
    // the log is then printed to show the reason.
    ASSERT_FALSE(
        app.Open("isolator_yield", FileText("tests/verification/models/isolator_yield/isolator_yield.DAT")).empty())
        << app.Log();
    const HdRecord* ring = FindHd(app->store.model.hdTable, "S2");
    ASSERT_NE(ring, nullptr);
    const HdTextSheet sheet = HdTextSheetOf(*ring, {}, Context(app->Header().Units()));
    const std::vector<std::string> texts = sheet.Texts();
    // Guards the fixed indexes 0 to 5 below. The last item is read with back(), so the items
    // between may vary in number.
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Biaxial shear model, 2-spring");
    EXPECT_EQ(texts[1], "(Unit: kN, m)");
    // Two springs, one along x and one along y, each of the constant stiffness: Kx = Ky = 1 x 400.
    EXPECT_EQ(texts[2], "Kx=400.0");
    EXPECT_EQ(texts[3], "Ky=400.0");
    EXPECT_EQ(texts[4], "Qx(100.0, -100.0)");
    EXPECT_EQ(texts[5], "Qy(100.0, -100.0)");
    EXPECT_EQ(texts.back(), "B(0.1, 0.1)");

    HdRecordBuffer sliding{};
    sliding.name = FixedText<kMaxHdNameLength + 1>("S9");
    sliding.hdFlags = HdRecordFlag::StrainDependent;
    sliding.SetSpringModel(HdModel::SLD);
    sliding.SetSpringCount(4);
    // The length covers the fixed bearing part followed by one direction for each of the four
    // springs, so it must change together with the spring count.
    sliding.length = kBearingHdBytes + 4 * sizeof(SpringDirection);
    // Captures the record by reference, so later calls change the same record that law() lists.
    const auto set = [&](int byte, float value) {
        std::memcpy(reinterpret_cast<std::byte*>(&sliding) + byte, &value, 4);
    };
    set(52, 0.4f);
    set(56, -1);
    // A lead-rubber bearing of four springs: Kp = 2 x 100 / 0.2 = 1000 from each spring's 100, and
    // Qd = (1 + sqrt 2) x 20.711 = 50 from the spring's share of it.
    HdRecordBuffer lead = sliding;
    // lead is a copy, so its changes don't reach sliding. It also starts with the words already
    // set there, and the 0.4 at byte 52 is replaced below by 0.3.
    lead.hdFlags = HdRecordFlag::StrainDependent;
    lead.SetSpringModel(HdModel::LRB);
    const auto setLead = [&](int byte, float value) {
        std::memcpy(reinterpret_cast<std::byte*>(&lead) + byte, &value, 4);
    };
    setLead(36, 0.2f);
    setLead(44, 100);
    // Springs 45 degrees apart have cosines of size 1, 0.707, 0 and 0.707. Their sum is 1 + sqrt 2
    // = 2.414, so 20.711 per spring gives 50. Their squares sum to 2, which is the factor in Kp.
    setLead(48, 50 / (1 + std::sqrt(2.0f)));
    setLead(52, 0.3f);
    const std::vector<std::string> rubber = HdTextSheetOf(lead, {}, Context(app->Header().Units())).Texts();
    ASSERT_GE(rubber.size(), 7u);
    EXPECT_EQ(rubber[0], "Strain-dependent LRB");
    EXPECT_EQ(rubber[6], "C(1000.0,50.0,0.3)");

    // Builds a fresh sheet on each call, so it shows the words and flags as they are at that
    // moment. The law is the last item of the sheet.
    const auto law = [&] { return HdTextSheetOf(sliding, {}, Context(app->Header().Units())).Texts().back(); };
    EXPECT_EQ(law(), "D(0.4) /1") << "a constant factor";
    set(56, 0);
    EXPECT_EQ(law(), "D(0.4) /0") << "a constant Qd at P0";
    // With this flag the suffix is /sd and four words are listed, from bytes 52, 56, 60 and 64.
    // The 0 in second place is the one set for the previous check.
    sliding.hdFlags.Set(HdRecordFlag::FrictionSd);
    set(60, 2);
    set(64, 3);
    EXPECT_EQ(law(), "D(0.4,0,2.0,3.0) /sd");
}

// A ring of CP4 springs is headed by its units and lists the U, G and P groups of its springs in the heading row.
// Two springs of 300 each: Kx = Ky = 1 x 300.
TEST(HdText, ListsTheModelParametersOfARingOfQuadrilinearSprings) {
    HdRecordBuffer ring{};
    ring.name = FixedText<kMaxHdNameLength + 1>("S1");
    ring.SetSpringModel(HdModel::CP4);
    ring.SetSpringCount(2);
    // The model and spring count must be set before this, because the length is worked out from
    // the record itself.
    ring.length = ShearSpringRecordLength(ring);
    // A view of the same bytes, not a copy: the stiffness and forces assigned through head land in
    // ring.
    ShearSpringHd& head = HdAs<ShearSpringHd>(static_cast<HdRecord&>(ring));
    head.baseStiffness = 300;
    head.xCrackForce = {10, -10};
    head.xYieldForce = {20, -20};
    head.yCrackForce = {30, -30};
    head.yYieldForce = {40, -40};
    FillSpringAngleTable(SpringDirections(ring));
    // A separate uniaxial record that holds the rule values of the springs until WriteRuleBlock
    // puts them into the ring.
    UniaxialHdBuffer springs = UniaxialHdBuffer::Of(HdModel::CP4);
    springs.postCrackRatio = {0.5, 0.4};
    springs.postYieldRatio = {0.01, 0.02};
    auto& quadrilinear = HdAs<QuadrilinearHd>(static_cast<HdRecord&>(springs));
    quadrilinear.ultimate = {2, 3};
    quadrilinear.postUltimateRatio = {-0.1f, -0.2f};
    // modelWords starts at byte 60, so the index is (byte - 60) / 4: byte 76 is word 4 and byte 80
    // is word 5. These two are listed as P(0.5,1.0).
    springs.modelWords[16 / 4] = 0.5;  // byte 76
    springs.modelWords[20 / 4] = 1;    // byte 80
    // Must follow the assignments to springs, including those made through quadrilinear, since
    // this call carries them into the ring.
    WriteRuleBlock(ring, springs);
    const std::vector<std::string> texts = HdTextSheetOf(ring, {}, Context(UnitPair{4, 1})).Texts();
    // Compares the whole list, so an extra, missing or reordered item fails. Qx and Qy each join
    // the crack pair and the yield pair in one item, and the units are part of the heading instead
    // of an item of their own.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Biaxial shear " + UnitText(UnitPair{4, 1}), "Kx=300.0", "Ky=300.0",
                                        "Qx(10.0,-10.0, 20.0, -20.0)", "Qy(30.0,-30.0, 40.0, -40.0)", "A(0.5, 0.4)",
                                        "B(0.01, 0.02)", "U(2.0, 3.0)", "G(-0.1, -0.2)", "P(0.5,1.0)"}));
}

// SC1 of the sample: a 700 x 700 column with 16 bars D25 of 506.7 mm2 and steel of 345 N/mm2, its concrete
// cut into 100 springs and each bar a spring of its own. In m2: concrete 0.7 x 0.7 = 0.49, steel
// 16 x 506.7e-6 = 0.0081072; S/C = 1.6545 %, written with half a hundredth added: 1.66. The steel yields in
// tension at 0.0081072 x 345000 = 2797.0 kN.
TEST(HdText, SumsTheSpringsOfASection) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", FileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const HdTable& table = app->store.model.hdTable;
    const HdRecord* column = nullptr;
    for (const std::int32_t offset : table.Offsets()) {
        const HdRecord& record = table.At(offset);
        // Other kinds must be skipped before MultiSpringAt reads the record as a multi-spring one.
        if (record.Kind() != HdKind::MultiSpring) continue;
        const auto index = app->store.model.sectionData.IndexAt(MultiSpringAt(WholeRecord(record)).head.sectionOffset);
        // The index is empty when no section lies at that offset, so it is tested before use. The
        // loop runs on after a match, so the last record of SC1 is the one kept.
        if (index && app->store.model.sectionData.sections[*index].name.View() == "SC1") column = &record;
    }
    ASSERT_NE(column, nullptr);
    HdTextContext context = Context(app->Header().Units());
    // Context is given no sections, so the model's are added here. The pointer refers to data
    // inside app.
    context.sections = &app->store.model.sectionData;
    const std::vector<std::string> texts = HdTextSheetOf(*column, {}, context).Texts();
    ASSERT_GE(texts.size(), 13U);
    // After the labels, the values come in pairs, concrete then steel: spring counts, areas,
    // strengths. The concrete strength, texts[12], is compared with itself, so only its place in
    // the list is fixed. The ratio 1.6545 plus 0.005 is 1.6595, which prints as 1.66, where plain
    // rounding would give 1.65.
    EXPECT_EQ(texts, (std::vector<std::string>{"Section: SC1  (kN,m)", "Spring No.", "Total area", "Total strength",
                                               "4-spring group", "S/C ratio 1.66(%)", "Concrete", "Steel", "100", "16",
                                               "0.49", "0.0081072", texts[12], "2797.0"}));

    // A group's view lists its material's labels.
    const std::vector<std::string> group = HdTextSheetOf(*column, {1, false}, context).Texts();
    // Stops the test before the first item is read from an empty list.
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group[0], "Ai");
}

}  // namespace
}  // namespace kovra::app
