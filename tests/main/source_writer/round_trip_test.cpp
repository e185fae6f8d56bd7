#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "formats/data_block_layout.h"
#include "formats/load_blocks.h"
#include "formats/member_kinds.h"
#include "formats/section_data.h"
#include "kv1/run/sample_sources.h"
#include "main/elements/column_draft.h"
#include "main/model/node_texts.h"
#include "main/source_writer/source_writer.h"
#include "main/structure/node_draft.h"
#include "main_support/test_app.h"
#include "shared/names/member_names.h"
#include "support/files.h"

namespace kovra::test {
namespace {

using kv1::test::kGridBuilding;
using kv1::test::With;

/// Every kind of member with the fields that its line may carry, a section built through the MC library, and loads
/// of each form. The floors' load factors
/// are powers of two, whose shares print exactly.
std::string RichBuilding() {
    std::string source = With(kGridBuilding, "4F Z=9 Lf=3\n3F Z=6 Lf=2\n", "4F Z=9 Lf=4\n3F Z=6 Lf=2\n");
    source = With(source, "X1~X3 Y1|Y2 2F|4F LU1 RU1\n",
                  "X1~X3 Y1 2F|4F LU1 b2pin SU5 Ce=2\n"
                  "X1~X3 Y2 2F|4F LU1 RU1 SU5 AU2 JU3 r(0.2 0.3) ss=1.2 he=0.03 offset(0 0 0.1) offset(0 0 0.2) "
                  "e(0.3 0.4) Kb(20000 30000) Ks(5000 6000) Ka(7e5 8e5) Kj(0 3e4) principal angle =30 /o\n");
    source = With(source, "X1~X3 Y1~Y2 1F~4F BU1 TU1 AU2 JU3",
                  "X1~X3 Y1~Y2 2F~4F BxU1 ByU4 TU1 AU2 JU3 SxU5 SyU5 ex(0.1 0.2) ey(0.2 0.1) Kbx(20000 0) "
                  "Ksy(5000 6000) he=0.02\nX1~X3 Y1~Y2 1F~2F SC1 AU2 SS15 /ss");
    source += R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
CD25 507
//member section, unit(N mm)
option(Canadian code)
SC1
square(500) SM345(12CD25 50) C24
//
)";
    return With(source, "//HD\n", R"(//wall
X1-X2 Y1 1F-2F BU1 TU1 SU6 AU2 he=0.03
//shear element
X1-X2 Y2 2F-3F x(U6 U2) /mr
//link
X2-X3 Y1 1F-2F U2 Ce=3 offset(0.1 0 0) offset(0 0.1 0)
//cable
A1 X2 Y2 1F X3 Y2 2F U7 /g he=0.02
//spring
X3 Y2 2F TZ U8
//isolation
damping 0.02, 0.03
X3 Y1 1F-2F AU8 SS16 thickness 0.2 r1=0.1 r2=0.2 he=0.05,0.01 /d
//damper
X1-X2 Y2 1F-2F TN C(U9 U8)
X1 Y2 4F TX M=2 C(U9)
X3 Y1-Y2 2F-3F TN U8 C(U9) C(U9 U8)
X2-X3 Y2 2F-3F C(U9, 30) S(U8, -30) x(0 0 1)
X1 Y1 3F TX W=20 factor=2
//toggle
T1 X1 Y1 3F X1 Y1 4F X2 Y1 4F C(U9) S(U12) A(U2 U13) r(0.3 70) offset(0 0 0.1) offset offset(0.1 0 0) L=3.5 W=2
//panel
X3 Y1 4F D(0.5, 0.5, 0.6) offset(0.1, 0, -0.1) SxU11 SyU14 he=0.04 /w0
//load A
beam X1-X2 Y2 3F LZ(-10) CZ(2 -5)
	M0=1
node X1 Y1 4F Px=10 Mz=3
Floor(X1-X2 Y1-Y2 2F) 5 space(0.5 0, 0 0.25)
Floor(X2-X3 Y1-Y2 4F) 3 b(1 x2) offset(0.5 0.5, 0.2 0.2)
floor 3F (X2 Y1) (X3 Y1) (X2 Y2) (X3 Y2) 2 /n
//load B
load factor 0.5, 0.5
element selfweight
column X1 Y1 1F-2F CX(1 2) Ly(0 1 2 3)
//HD
U4 EL1 70000
U5 EL1 50000
U6 EL1 500000
U7 ET1 9000
U8 EL1 800
U9 EL1 30
U11 EL1 70000
U12 EL1 500
U13 EL1 600
U14 EL1 80000
S15 CP3 4 5e+6 X(10 -10, 900 -900) Y(10 -10, 900 -900) A(0.3) B(0.01)
S16 LRB 20 1 1 C(100,50)
)");
}

template <typename Record>
void ExpectSameRecords(const std::vector<Record>& written, const std::vector<Record>& read) {
    const std::string_view kind = InfoOf(KindOf<Record>()).word;
    ASSERT_FALSE(written.empty()) << kind;
    ASSERT_EQ(written.size(), read.size()) << kind;
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(std::memcmp(&written[i], &read[i], sizeof(Record)), 0) << kind << ' ' << i;
    }
}

TEST(SourceRoundTrip, WhatIsWrittenReadsBackIntoTheSameModel) {
    TestApp app;
    app.Open("P", RichBuilding());
    ASSERT_THAT(app.Log(), testing::Not(testing::HasSubstr("Error!!")));
    const Model first = app->store.model;
    const std::optional<std::string> text = app::ComposeSourceData({first, app->store.Table()});
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, testing::HasSubstr(" SS16 thickness "));

    app.Open("Q", *text);
    const Model& second = app->store.model;
    ExpectSameRecords(first.beams, second.beams);
    ExpectSameRecords(first.columns, second.columns);
    ExpectSameRecords(first.walls, second.walls);
    ExpectSameRecords(first.shearElements, second.shearElements);
    ExpectSameRecords(first.links, second.links);
    ExpectSameRecords(first.cables, second.cables);
    ExpectSameRecords(first.springs, second.springs);
    ExpectSameRecords(first.isolators, second.isolators);
    ExpectSameRecords(first.dampers, second.dampers);
    ExpectSameRecords(first.toggles, second.toggles);
    ExpectSameRecords(first.panels, second.panels);
    EXPECT_TRUE(first.elementData.Stored() == second.elementData.Stored());
    EXPECT_TRUE(first.hdTable.Data() == second.hdTable.Data());
    EXPECT_TRUE(EncodeSectionData(first.sectionData) == EncodeSectionData(second.sectionData));
    EXPECT_TRUE(EncodeLoadData(first.loads) == EncodeLoadData(second.loads));
    EXPECT_EQ(first.loadVectors, second.loadVectors);
}

// A member without a section gets a shear, axial or torsion spring only where its line names an HD for it, so a
// composed line says nothing of the components it lacks.
/// Each beam and column by the places of its two ends.
std::multiset<std::string> MemberEnds(const Model& model) {
    std::multiset<std::string> ends;
    const auto add = [&](char kind, const std::array<std::int32_t, 2>& nodes) {
        const auto& a = model.nodes[nodes[0]].position;
        const auto& b = model.nodes[nodes[1]].position;
        ends.insert(fmt::format("{} {} {} {} {} {} {}", kind, a[0], a[1], a[2], b[0], b[1], b[2]));
    };
    for (const BeamRecord& beam : model.beams) add('B', beam.nodes);
    for (const ColumnRecord& column : model.columns) add('C', column.nodes);
    return ends;
}

/// Sample_S12 as prepared, and its node of the grid at X3 Y3 7F, which these tests give a name of its own.
struct GridNodeOfSampleS12 : ::testing::Test {
    void SetUp() override {
        app.Open("P", SourceFileText("data/Sample/Sample_S12.DAT"));
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        while (node < model.header.structuralNodeCount &&
               model.nodes[node].position != std::array{12.0F, 12.0F, 22.0F}) {
            ++node;
        }
        ASSERT_LT(node, model.header.structuralNodeCount);
    }

    TestApp app;
    const Model& model = app->store.model;
    std::int32_t node = 0;
};

// A node of the grid given a name of its own: the beams and columns that join it to the grid, which the reader takes
// only under names of their own, are written with their automatic names, and so are the initial forces that name
// them. Every member and load stays.
TEST_F(GridNodeOfSampleS12, KeepsItsMembersAndTheirLoadsWhenGivenItsOwnName) {
    app::NodeDraft draft(*app, app::RecordOpening::Edit(node));
    draft.name = "N261";
    draft.NameTyped();
    ASSERT_EQ(draft.CheckName(), "");
    ASSERT_EQ(draft.Commit(), ui::CommitResult::Written);
    const Model edited = model;
    const std::string saved = WrittenSource(*app);
    EXPECT_THAT(saved, testing::ContainsRegex("\nB[0-9]+ X3 Y2 7F-N261 SG1 "));
    EXPECT_THAT(saved, testing::ContainsRegex("\ncolumn C[0-9]+ N=3024\n"));

    TestApp reopened;
    reopened.Open("Q", saved);
    ASSERT_TRUE(reopened->Header().Has(StatusFlag::Kv1Completed)) << reopened.Log();
    EXPECT_THAT(reopened.Log(), testing::Not(testing::HasSubstr("Warning!!"))) << reopened.Log();
    const Model& read = reopened->store.model;
    EXPECT_EQ(read.beams.size(), edited.beams.size());
    EXPECT_EQ(read.columns.size(), edited.columns.size());
    EXPECT_TRUE(MemberEnds(read) == MemberEnds(edited));
}

/// The first unnamed column that has the node at an end.
std::int32_t UnnamedColumnAt(const Model& model, std::int32_t node) {
    for (std::int32_t k = 0; k < std::ssize(model.columns); ++k) {
        const ColumnRecord& column = model.columns[k];
        if (column.name.Empty() && (column.nodes[0] == node || column.nodes[1] == node)) return k;
    }
    return -1;
}

/// Each column's initial axial force at its first end, by the places of its ends.
std::multiset<std::string> ColumnForces(const Model& model) {
    std::multiset<std::string> forces;
    for (const ColumnRecord& column : model.columns) {
        const auto& a = model.nodes[column.nodes[0]].position;
        const auto& b = model.nodes[column.nodes[1]].position;
        forces.insert(fmt::format("{} {} {} {} {} {} {:.1f}", a[0], a[1], a[2], b[0], b[1], b[2],
                                  column.prepared.initialAxialForce[0]));
    }
    return forces;
}

// A column typed with the name that an unnamed column would be written under, once a node of the grid that the
// unnamed one stands on takes a name of its own: the file must still name each column once, so that every column
// keeps its line and its initial axial force.
TEST_F(GridNodeOfSampleS12, GivenItsOwnNameWritesNoAutomaticNameThatIsAnothersName) {
    const std::int32_t joined = UnnamedColumnAt(model, node);
    ASSERT_GT(joined, 0);
    const std::string automatic = fmt::format("C{}", model.columns[joined].name.AutomaticNumber());
    const std::multiset<std::string> forces = ColumnForces(model);

    // The dialog takes the name for the first column: no column has it as its own.
    app::ColumnDraft column(*app, app::RecordOpening::Edit(0));
    column.name = automatic;
    column.changed = true;
    ASSERT_EQ(column.CheckName(), "");
    ASSERT_EQ(column.Commit(app.user), ui::CommitResult::Written) << column.message;
    app::NodeDraft draft(*app, app::RecordOpening::Edit(node));
    draft.name = "N261";
    draft.NameTyped();
    ASSERT_EQ(draft.Commit(), ui::CommitResult::Written);
    const Model edited = model;
    const std::string saved = WrittenSource(*app);
    EXPECT_THAT(saved, testing::Not(testing::ContainsRegex("\n" + automatic + " [^\n]*N261")));

    TestApp reopened;
    reopened.Open("Q", saved);
    ASSERT_TRUE(reopened->Header().Has(StatusFlag::Kv1Completed)) << reopened.Log();
    const Model& read = reopened->store.model;
    std::set<std::string> names;
    for (const ColumnRecord& c : read.columns) {
        if (!c.name.Empty()) {
            EXPECT_TRUE(names.insert(c.name.Text()).second) << c.name.Text();
        }
    }
    EXPECT_TRUE(MemberEnds(read) == MemberEnds(edited));
    EXPECT_TRUE(ColumnForces(read) == forces);
}

// The name written for an unnamed column that joins the grid to a node of its own name is one that no line can take
// for another column: neither another's own name nor one inside a range of their names.
TEST(SourceRoundTrip, AnAutomaticNameWrittenForAMemberStaysOutOfTheOwnNamesAndTheirRanges) {
    TestApp app;
    app.Open("P", SourceFileText("data/Sample/Sample_S12.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    Model& model = app->store.model;
    const std::optional<std::int32_t> node = app::ParseNodeName(model, "X3 Y3 7F");
    ASSERT_TRUE(node.has_value());
    model.nodes[*node].SetName("N261");
    model.nodes[*node].flags.Set(NodeFlag::OwnName);
    const std::int32_t joined = UnnamedColumnAt(model, *node);
    ASSERT_EQ(model.columns[joined].name.AutomaticNumber(), "42");
    struct Case {
        std::vector<std::string> typed;  ///< the own names of the first columns
        std::string written;
    };
    for (const Case& c : std::vector<Case>{{{}, "C42"},
                                           {{"C40"}, "C42"},
                                           {{"C42"}, "C42A"},
                                           {{"C40", "C45"}, "C42A"},
                                           {{"C42", "C42A", "C42C"}, "C42D"},
                                           {{"C42", "C42E"}, "C42A"}}) {
        SCOPED_TRACE(c.written);
        for (std::size_t k = 0; k < c.typed.size(); ++k) model.columns[k].name.Assign(c.typed[k]);
        EXPECT_EQ(ColumnName(model, model.columns[joined], NameStyle::SourceLine), "\ncolumn " + c.written);
        for (std::size_t k = 0; k < c.typed.size(); ++k) model.columns[k].name.SetAutomatic(k + 1);
    }
}

TEST(SourceRoundTrip, AMemberWithoutASectionIsWrittenWithoutSwitchesForTheComponentsItLacks) {
    TestApp app;
    app.Open("P", SourceFileText("data/Sample/Sample_SDOF.DAT"));
    ASSERT_THAT(app.Log(), testing::Not(testing::HasSubstr("Error!!")));
    const std::optional<std::string> text = app::ComposeSourceData({app->store.model, app->store.Table()});
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, testing::HasSubstr("\nC1 N1 N2 BU1 TU1\n"));
}

// The beam section in N and cm of a model in kN and m: lengths take t = 100, a bending stiffness u·t = 10⁵ and a shear
// stiffness u / t = 10.
TEST(SourceRoundTrip, ABeamSectionInUnitsOfItsOwnConvertsEachValueByItsDimension) {
    TestApp app;
    app.Open("P", RichBuilding());
    Model model = app->store.model;
    model.header.memberSectionUnits.beam.units = {kNewton, kCentimetre};
    const std::optional<std::string> text = app::ComposeSourceData({model, app->store.Table()});
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, testing::HasSubstr("\n//beam, unit(N cm)\n"));
    EXPECT_THAT(*text,
                testing::HasSubstr("\nX1-X2 Y2 4F LU1 RU1 SU5 AU2 JU3 r(20.0 30.0) ss=1.2 he=0.03 offset(0 0 10.0) "
                                   "offset(0 0 20.0) e(30.0 40.0) Kb(2.0e+9 3.0e+9) Ks(50000.0 60000.0) "
                                   "Ka(7.0e+6 8.0e+6) Kj(0 3.0e+9) principal angle =30.0 /o\n"));
}

/// A binary data file, less the mark that KV1 had something to say: defaults that it applied with a warning are
/// written out and read back in silence.
std::string PreparedData(const std::string& basePath) {
    std::ifstream file(basePath + ".BDF", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    constexpr std::size_t kStatusWord = offsetof(ModelHeader, statusWord);
    if (bytes.size() > kStatusWord) bytes[kStatusWord] &= ~static_cast<char>(StatusFlag::Messages);
    return bytes;
}

/// The first byte at which two files differ, or -1.
std::ptrdiff_t FirstDifference(const std::string& first, const std::string& second) {
    const auto [a, b] = std::ranges::mismatch(first, second);
    if (a == first.end() && b == second.end()) return -1;
    return a - first.begin();
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The bytes of each block of the data block, in file order.
std::vector<std::string> BlockBytes(const Model& model) {
    std::vector<std::string> blocks;
    ForEachModelBlock(model.header, model, [&](const auto& block, std::int64_t) {
        const auto& stored = StoredRecords(block);
        const auto* bytes = reinterpret_cast<const char*>(stored.data());
        blocks.emplace_back(bytes, bytes + stored.size() * sizeof(stored[0]));
    });
    return blocks;
}

/// Opens the source, saves the model, and opens what was saved: KV1 must prepare the same binary data file from
/// both, and a second save must write the same text as the first.
void ExpectSavedModelUnchanged(const std::string& source, const std::string& inputFolder = {}) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    if (!inputFolder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(inputFolder)) {
            if (entry.path().extension() == ".txt") {
                app.folder.Write(entry.path().filename().string(), FileText(entry.path().string()));
            }
        }
    }
    const std::string first = app.Open("P", source);
    ASSERT_THAT(app.Log(), testing::Not(testing::HasSubstr("Error!!"))) << FileText(first + ".TMF");
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const std::optional<std::string> text = app::ComposeSourceData({app->store.model, app->store.Table()});
    ASSERT_TRUE(text);

    const Model model = app->store.model;
    const std::string second = app.Open("Q", *text);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log() << *text;
    const std::string firstData = PreparedData(first);
    const std::string secondData = PreparedData(second);
    ASSERT_FALSE(firstData.empty());
    const std::vector<std::string> firstBlocks = BlockBytes(model);
    const std::vector<std::string> secondBlocks = BlockBytes(app->store.model);
    ASSERT_EQ(firstBlocks.size(), secondBlocks.size());
    for (std::size_t i = 0; i < firstBlocks.size(); ++i) {
        EXPECT_EQ(FirstDifference(firstBlocks[i], secondBlocks[i]), -1) << "block " << i;
    }
    EXPECT_EQ(FirstDifference(firstData, secondData), -1) << *text;

    const std::optional<std::string> again = app::ComposeSourceData({app->store.model, app->store.Table()});
    ASSERT_TRUE(again);
    // Less the first line, which has the time of writing.
    EXPECT_EQ(again->substr(again->find('\n')), text->substr(text->find('\n')));
}

TEST(SourceRoundTrip, TheRichBuildingPreparesTheSameDataFile) {
    ExpectSavedModelUnchanged(RichBuilding());
}

/// The rich building shaken by a ground motion, with the control data of a dynamic analysis, further member and HD
/// forms and loads in units of their own.
std::string ShakenBuilding() {
    std::string source = With(RichBuilding(), "pushover analysis\n",
                              "dynamic analysis\nmode extraction at every 5 steps in time history\n"
                              "mode extraction at fixed base -1\nstory eccentricity at base shear 5, 10\n"
                              "output MS bond stress\n//Dynamic event\ntime scale 2\nend time at 0.02\n"
                              "TX file = ground.txt\n//\n");
    source = With(source, "//floor\n", "//local coordinate\nLC1 new origin (0 0 0) X(1 1 0) Y(-1 1 0)\n//\n//floor\n");
    source = With(source, "R2(TXTYRZ) 2F\n", "R2(TXTYRZ) 2F\nR9(TXTZ) G(20 20 20) W=5\n");
    source = With(source, "node X1~X3 Y1~Y2 1F prescribed 6DOF\n",
                  "node X1~X3 Y1~Y2 1F prescribed 6DOF\nR9 prescribed TZ\n");
    source = With(source, "X1~X3 Y1~Y2 1F~4F\n", "X1~X3 Y1~Y2 1F~3F\nX1~X2 Y1~Y2 4F\nX3 Y1 4F /o\nX3 Y2 4F /m0 /w0\n");
    source = With(source, "C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)",
                  "C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2) /r");
    source = With(source, "SM345 SS3 200000 T(", "SM345 SS3 200000 79000 200 T(");
    source = With(source, "SC1\n", "SC1 uw=2.4e-5\n");
    source = With(source, "SC1 AU2 SS15 /ss", "SC1 AU2 SS15 /ss /mc");
    source = With(source, "he=0.04 /w0\n", "he=0.04 /w0\nX2 Y1 4F D(0.5, 0.5, 0.6) SC1\n");
    source = With(source, "//beam\n", "//beam\nOption (no torsion, full span)\n");
    source = With(source, "//column\n", "//column\nOption (no shear, moment-curvature relation)\n");
    source = With(source, "//wall\n", "//wall, unit(N mm)\nOption (continue, midnode)\n");
    source = With(source, "SU6 AU2 he=0.03\n", "SU6 AU2 he=0.03 offset 100 perforate(600 800)\n");
    source = With(source, "//link\n", "//link, unit(N mm)\n");
    source =
        With(source, "U2 Ce=3 offset(0.1 0 0) offset(0 0.1 0)", "U2 Ce=3 r(200 300) offset(100 0 0) offset(0 100 0)");
    source = With(source, "X3 Y2 2F TZ U8\n", "X3 Y2 2F (LC1) TX U8\nX2 Y2 2F TZ U21\n");
    source = With(source, "X1 Y1 3F TX W=20 factor=2\n", "X1 Y1 3F TX W=20 factor=2\nX1 Y2 3F TY C(U20)\n");
    source = With(source, "//load A\n", "//initial force\nshear element X1-X2 Y2 2F-3F Fz=10 Fx=5\n//\n//load A\n");
    source = With(source, "//load B\n", "//load B, unit(N mm)\nconstruction load\naxial stiffness factor 5\n");
    source = With(source, "CX(1 2) Ly(0 1 2 3)", "CX(1000 2000) Ly(0 1 2000 3000)\nnode X1 Y2 4F Px=1000 Mz=3e6");
    return With(
        source, "S16 LRB 20 1 1 C(100,50)\n",
        "S16 LRB 20 1 1 C(100,50)\n"
        "S17 CP4 4 5e+6 X(10 -10, 900 -900) Y(10 -10, 900 -900) A(0.3) B(0.01) U(1.5 1.6) G(-0.02 -0.03) P(0.8 0.9)\n"
        "S18 FRB 20 1 1 C(100 50 0.5, 1.2 2)\n"
        "U20 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81) P(1.2)\n"
        "U21 SGA 1 C(10,90) Y(100,0.9) A(0.5) B(0.1,1)\n"
        "U22 SGA 1 C(10,90) Y(100,0.9) A(0.5,1,0.3) B(0.1,1) N(0.2,2,0.6,50,1) /logS\n");
}

TEST(SourceRoundTrip, TheShakenBuildingPreparesTheSameDataFile) {
    ExpectSavedModelUnchanged(ShakenBuilding());
}

/// The shaken building with a damper of every type and direction form that the other models lack, and toggles of the
/// two damper units that they lack.
TEST(SourceRoundTrip, EveryFormOfDampersAndTogglesPreparesTheSameDataFile) {
    std::string source = With(ShakenBuilding(), "X1 Y2 3F TY C(U20)\n",
                              "X1 Y2 3F TY C(U20)\n"
                              "X1-X2 Y1 2F-3F TN U9\n"
                              "X2 Y1 2F-3F TZ S(U8) factor=3\n"
                              "X1-X2 Y2 3F-4F TN C(U9) S(U8) offset(0.1 0 0) offset(0 0 -0.1)\n"
                              "X2-X3 Y1 3F-4F TN S(U8) C(U9) C(U9 U8)\n"
                              "X2 Y2 3F-4F SN U9 x(1 0 0) SL=0.5\n"
                              "X2 Y2 3F (LC1) TX C(U9 U8)\n"
                              "X3 Y1 3F (LC1) TY C(U9) offset(0 0 0.1)\n"
                              "X2 Y2 4F -TY U9\n"
                              "X1-X2 Y1 1F-2F C(U9, 0) C(U9, 45) S(U8, 90) x(0 1 0) /r0\n"
                              "X3 Y2 4F TX M=3 /o\n");
    source = With(source, "L=3.5 W=2\n",
                  "L=3.5 W=2\nT2 X2 Y1 3F X2 Y1 4F X3 Y1 4F C(U9) A(U2) L=3.5\n"
                  "T3 X2 Y2 3F X2 Y2 4F X3 Y2 4F C(U9 U8) A(U2) offset offset offset(0 0 0.1) L=3.5 W=1 /o\n");
    ExpectSavedModelUnchanged(source);
}

/// The shaken building with a base isolator, isolators whose zones are ignored or whose damping is the section's or
/// in coefficients, and panels of one plane of a section, in a local system, and with a y-z HD alone.
TEST(SourceRoundTrip, EveryFormOfIsolatorsAndPanelsPreparesTheSameDataFile) {
    std::string source = With(ShakenBuilding(), "he=0.05,0.01 /d\n",
                              "he=0.05,0.01 /d\nX2 Y2 2F AU8 SS16 thickness 0.2 Ce=0.3,0.4\n"
                              "X2 Y1 1F-2F AU8 SS16 thickness 0.25 r1=0.1 r2=0.2 /r0\n"
                              "X1 Y2 1F-2F AU8 SS16 thickness 0.2 he=0.02,0.03 /o8\n");
    source = With(source, "X2 Y1 4F D(0.5, 0.5, 0.6) SC1\n",
                  "X2 Y1 4F D(0.5, 0.5, 0.6) SC1\nX1 Y1 4F D(0.5, 0.5, 0.6) SC1 x-z (LC1)\n"
                  "X1 Y2 4F D(0.4, 0.5, 0.6) SyU14 Ce=2 /o\n");
    ExpectSavedModelUnchanged(source);
}

/// The rich building with a load of every form that a load item can hold, in the initial forces, a load case and the
/// load factors.
std::string LoadedBuilding() {
    std::string source = With(RichBuilding(), "//load A\n", R"(//initial force
load factor 1.5
node X1 Y2 3F Pz=-3
beam X1-X2 Y1 2F N1=3 N2=4 Mj1=1 M2=2
beam X2-X3 Y1 2F N=5 M1=-1
column X2 Y1 2F-3F N1=3 N2=4 Mj2=1 My1=2 Mx2=-3
column X1 Y1 2F-3F N=6
wall X1-X2 Y1 1F-2F Nb=7 Nt=8 Mb=1 Mt=2
link X2-X3 Y1 1F-2F N=2
spring X3 Y2 2F F0=1
isolator X3 Y1 1F-2F F0=1 Qx=2 Qy=3
//
//load A
node X2 Y1 1F Dx=0.001 Rz=0.002
node X2 Y2 3F line(2, 0 1, 3 5) Mx=4
node X1 Y2 4F area(0.5, 3 2.5)
supernode R3 Px=5 Px=10(Yx=3) Mz=1
supernode R4 Px=10(Yx=1) Py=5(Xy=2)
beam X1-X2 Y1 2F JY(1 3) AZ3(0.5 -4 -2 1) AZ1(0.5 -4 1) TZ(0.5 -2 1 1) LZ(1 -1 -3 0.5 1 0.5) Lz(0.5 -2 -2.5 0.5)
\ Ly(0.5 -2 1) M1=2 Q1=3 M0=1 Q0=-1
beam X2-X3 Y1 2F D1=0.0001 S1=0.001 R2=0.001 Rj1=0.002
column X2 Y1 2F-3F My1=1 Qx1=2 Mx0=3 Qy0=4
column X3 Y1 2F-3F Sy1=0.001 Rx2=0.002 D2=0.0001 CX(1 2)
wall X1-X2 Y1 1F-2F Db=0.001 Rt=0.0001 St=0.002
link X2-X3 Y1 1F-2F N1=3 N2=4 CZ(0.5 -1)
cable A1 D0=0.001
spring X3 Y2 2F F0=2
isolator X3 Y1 1F-2F D0=0.001 Sx=0.002 Sy=0.003
)");
    return With(source, "//load B\n", "//load factor\nnode X1 Y1 4F Px=1\nsupernode R4 Py=2 Rz=1\n//\n//load B\n");
}

TEST(SourceRoundTrip, TheLoadsOfEveryFormPrepareTheSameDataFile) {
    ExpectSavedModelUnchanged(LoadedBuilding());
}

/// The rich building with a user's record of every HD model that the HD section can hold, used or not.
std::string HdBuilding() {
    return With(RichBuilding(), "S16 LRB", R"(U30 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(1 2 3) P(0.5 0.6) /r /s
U31 AE1 50 Y(200,50) A(2,0.5) B(0.1,0.05) /s
U32 AF1 5 C(1 -2) A(0.5 0.4) Y(3 -4) B(0.1 0.2) X(0.3 0.4) P(0.02)
U33 AM1 5 C(20,-15,-50) A(0.5 0.4) L(-100,300,80,40,90,-30) B(0.1 0.2) P(0.005)
U34 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)
U35 AS1 100 Y(300,50) A(0,0.5) B(0.75,0.05) P(2)
U36 AS2 100 Y(300,50) A(0,0.5) B(0.75,-0.1) P(2,4) /d
U37 BD3 100 F(20,50) K(0.3) /c
U38 BD4 100 F(20,50) K(0.3)
U39 BL2 5 Y(100) B(0.1) P(0.4)
U40 BS4 100 S(10,0.4,0.02) Y(50) B(0.05)
U41 CL2 5 Y(1 -2) B(0.1 -0.1) P(0.3) /s
U42 CP2 5 Y(100) B(0.1) P(0.7)
U43 CP7 5 C(30) Y(100) A(1) B(0.1) P(0.1 0.2 0.3) /c
U44 DT3 5 C(30) Y(100) A(0.3) B(0.1) P(0.6)
U45 DT7 5 C(30) Y(100) A(0.3) B(0.5) P(0.9,7)
U46 DTN 5 C(10) Y(100) A(0.8,0.2) B(-0.1) /s
U47 EC1 5 A(0.5)
U48 EF1 1000 Y(500,1) P(0.5)
U49 EF2 10 Y(500,1) P(0.5)
U50 EFL 10 P(0.5 0.1)
U51 EL0 5 A(0.1 2) D(1 -2)
U52 EL2 5 Y(100) B(3)
U53 EL3 5 C(30) Y(100) A(3) B(2,-2)
U54 EL4 5 C(1 -2) Y(3 -4) U(5 -6) A(0.5 0.4) B(0.1 0.2) G(0.01 0.02)
U55 EM0 5 A(1 2) F1(1 0.5, -2 0.4) F2(3 0.3, -4 0.2) F3(5 0.1, -6 0.05)
U56 ES2 100 S(10,0.4,0.1)
U57 KV3 5 C(30) Y(100) A(0.3) B(0.5) P(0.9,7)
U58 KV4 5 Y(100) A(1) B(0.1) U(1) P(0.5,1,1)
U59 KV7 5 C(1 0) Y(3 0) A(0.5 1) B(0.1 0) U(0.1 0.2) G(0.3 0.4) P(0.05 2 0.6)
U60 LY2 5 Y(100) C(0.5,2) A(0.5)
U61 LY3 5 Y(3 -4) C(1.2 1.3) B(0.1 0.2) A(0.01 0.02) G(0.3 0.4)
U62 OO3 5 C(30) Y(0,80) A(0.3) B(0.1)
U63 OO4 5 Y(0,80) A(1) B(0.1) U(3) G(0.05)
U64 RO2 100 C(100) Y(200) A(0.5) B(-0.1) P(0.1 0.2 0.3)
U65 RO3 100 C(100,50) Y(200,100) A(0.5,0.8) B(0.1) P(0.5,2)
U66 RO4 100 Y(100) B(0.05) H(2) U(1.2) G(4)
U67 SB2 5 Y(100) B(0.1)
U68 SBC 100 Y(10,0.5,0.2) B(1)
U69 SD4 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.01)
U70 SD5 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.01) /s
U71 SG3 100 C(20,10) Y(100,0.4) A(0.5) B(0.1)
U72 SHD 100 C(10)
U73 SL2 5 Y(0 -2) B(0 0.1) P(0 0 0.5)
U74 SL3 100 C(50) Y(100) A(0.5) B(0.1)
U75 SRO 5000 A(0.001,0.25) P(0.9)
U76 SSB 1000 Y(1000) A(2) S(2000,1)
U77 ST3 5 Y(100,50) A(1) B(0.1) P(0.5,0.6,0.9)
U78 STB 1000 Y(1000) A(3, 1)
U79 TL3 5 C(1 -2) Y(3 -4) A(0.5) B(0.1) /c
U80 VED A(2,0.5) B(10,2,1) H(0.5,2) T(0.1 20 25)
U81 VH2 1 1 H(1,0.6,1) P(0.01,1,1)
U82 VH3 1 1 H(1,0.6) P(0.01,1,1)
U83 EM0 5 D(0.1 0.2) A(1 2)
U84 CP4 5 C(1 -2) Y(3 -4) A(0.5 0.4) B(0.1 0.2) U(4 5) G(0.01 -0.02) P(0.3 0.7) /c /s
U85 PO3 5 C(30) Y(100) A(0.3) B(0.1)
U86 PO4 5 C(30) Y(100) A(0.3) B(0.1) U(150) G(0.03) /s
U87 SRO 5000 C(10) A(0.5) B(0.1) P(2)
S88 BL2 4 100 XY(1) YY(1) B(0.1) P(0.3)
S89 RO3 4 100 X(1 -0.5, 2 -1) Y(1 -0.5, 2 -1) A(0.5 0.4) B(0.1 0.1) P(0,1,0.5)
S90 TL3 6 90 30 X(1 -1, 5 -5) Y(1 -1, 5 -5) A(0.5) B(0.1)
S93 SLD 2 100 1 1 S(0.5 0) D(0.1)
S94 LRS 4 0.5 0.2 1 C(1000,50) P(1.1 0.9) /b
S95 FRS 20 1 1 C(100,50 0.5, 1.2 2)
S96 HM3 5 1 1 P(1.1 0.9 1.2)
S97 HE6 20 1 1
S98 HY4 4 5e5 200
S99 HNT 4 5e5 200 P(1 1 1)
S16 LRB)");
}

/// A material of each model, with the signed Beta of the models whose curve may descend after yielding.
TEST(SourceRoundTrip, EveryMaterialModelPreparesTheSameDataFile) {
    ExpectSavedModelUnchanged(With(RichBuilding(), "CD25 507\n", R"(C30 CE2 25000 0 C(30) T(2 0) U(0.5 3)
C31 CS2 25000 0 C(30) T(2) P(0 0.3) /r
C32 CE3 25000 0 C(30 0.003 0.6) T(2)
C33 CE4 25000 0 C(30 0.003) T(2 5) /n
C34 CS4 25000 0 C(30 0.003) T(2 5 0.3 0.8) U(0.2 4) cc.U(0.5 6) P(0.1 0.3)
S-1 SSC 200000 C(300 2 10 1.5) P(0.5)
S-2 SST 200000 0 150 T(300 2 10 1.5) P(0.5)
S-3 SE3 200000 T(300 0.5 2) C(250)
S-4 SR3 200000 T(300 0.5 2 -0.1) C(280 0.5 2 -0.2) P(0.5 5)
S-5 SR4 200000 T(300 2 30 -0.05) C(300 2 30 -0.05) U(5 6) P(0.5 5 5)
CD25 507
CD13 127
)"));
}

TEST(SourceRoundTrip, EveryHdModelPreparesTheSameDataFile) {
    ExpectSavedModelUnchanged(HdBuilding());
}

/// The rich building with the further words of every member kind's line, section options and damping defaults, and
/// sections in units of their own.
std::string MemberBuilding() {
    std::string source = With(RichBuilding(), "//beam\n", "//beam, unit(N cm)\ndamping he=0.04\n");
    source = With(source, "X1|X3 Y1~Y2 2F|4F LU1 RU1\n",
                  "X1 Y1~Y2 2F|4F LU1 RU1 SU5 AU2 JU3 s1rol a2rol j1pin principal X(1 0 0) /w1 /s0 /e0 /i0\n"
                  "X3 Y1~Y2 2F|4F b1pin b2pin r(20 30) /r0 e(10 20) Ka(7e5 8e5) principal Y(0 0 1) /v0 /a0 /j0\n");
    source = With(source, "//column\n",
                  "//column, unit(kN cm)\nOption (biaxial shear model)\nAllow for uneven rigid zone\n"
                  "damping he=0.03\n");
    source = With(source,
                  "X1~X3 Y1~Y2 2F~4F BxU1 ByU4 TU1 AU2 JU3 SxU5 SyU5 ex(0.1 0.2) ey(0.2 0.1) Kbx(20000 0) "
                  "Ksy(5000 6000) he=0.02",
                  "X1 Y1~Y2 2F~4F BxU1 ByU4 TU1 AU2 JU3 SxU5 SyU5 ex(10 20) ey(20 10) Kbx(2e6 0) Ksy(50 60) he=0.02\n"
                  "X2 Y1~Y2 2F~4F BU1 TyU4 SU5 AU2 JU3 Kby(2e6 3e6) Ksx(100 200) Kj(0 3e6) r(10 20 30 40) /r0 sx1rol "
                  "sy2rol a1rol j2pin principal Y(0 1 0) /s0 /4w /w0 /e0 /i0 /o1 /o2 /o8\n"
                  "X3 Y1~Y2 2F~4F BxU1 TxU1 by1pin by2pin SxU5 AU2 a2rol JU3 j1pin ss=0.3 Ce=3");
    source = With(source, "//wall\n", "//wall\nOption (continue, group, clear-span selfweight)\ndamping he=0.02\n");
    source = With(source, "X1-X2 Y1 1F-2F BU1 TU1 SU6 AU2 he=0.03\n",
                  "X1-X2 Y1 1F-2F BU1 TU1 SU6 AU2 he=0.03\n"
                  "X2-X3 Y2 3F-4F BU1 TU1 SU6 AU2 r(0.1 0.2) /r0 ss=0.4 /cw /g0 midnode 0.9 pin /e0 /i0 /w0 /z0 /o1 "
                  "/o2\n");
    source = With(source, "//shear element\n", "//shear element\ndamping he=0.01\n");
    source = With(source, "X1-X2 Y2 2F-3F x(U6 U2) /mr\n",
                  "X1-X2 Y2 2F-3F x(U6 U2) /mr\nX1-X2 Y1 3F-4F z(U6 U2) L0=2 H0=1.5 Ce=2 /4w /w0 /s0 /e0 /i0 /o\n");
    source = With(source, "//link\n", "//link\ndamping he=0.05\n");
    source = With(source, "U2 Ce=3 offset(0.1 0 0) offset(0 0.1 0)",
                  "U2 Ce=3 offset(0.1 0 0) offset(0 0.1 0) /o /d /s0 /w0 /e0 /i0");
    source = With(source, "//cable\n", "//cable\ndamping he=0.03\n");
    source = With(source, "U7 /g he=0.02", "U7 /g Ce=1 /o /e0 /i0");
    source = With(source, "//spring\n", "//spring\ndamping he=0.02\n");
    source = With(source, "X3 Y2 2F TZ U8\n",
                  "X3 Y2 2F TZ U8 he=0.01 /o /s0 /d /e0 /i0\nX1 Y2 1F-2F SN U8 x(1 0 0) SL=0.5\n"
                  "X2-X1 Y1 1F-2F TN U8 Ce=0.4\n");
    source = With(source, "damping 0.02, 0.03\n", "damping he=0.02, 0.03\n");
    source = With(source, "r2=0.2 he=0.05,0.01 /d", "r2=0.2 he=0.05,0.01 /d /s0 /e0 /i0 /o /o8");
    source = With(source, "X1 Y1 3F TX W=20 factor=2\n", "X1 Y1 3F TX W=20 factor=2 /e0 /o\n");
    source = With(source, "L=3.5 W=2\n", "L=3.5 W=2 /a /g0 /d0 /L0 /e0 /o\n");
    source = With(source, "SC1 AU2 SS15 /ss", "SC1 AU2 SS15 /ss /o1 /o2 /o8");
    return With(source, "he=0.04 /w0\n", "he=0.04 /w0 /e0 /o\n");
}

TEST(SourceRoundTrip, TheWordsOfEveryMemberKindPrepareTheSameDataFile) {
    ExpectSavedModelUnchanged(MemberBuilding());
}

/// A space frame of own-named nodes with a line of every form of the structure sections: local systems by angles,
/// vectors and points, a false floor, supernodes of a floor and of two nodes, and nodes that are identical,
/// multi-coupled, in local systems, on limited supports and exceptions to the default DOFs.
constexpr std::string_view kStructureModel = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
required modes to extract = 1
master displacement TX at supernode R1
//Static event
destination load 1 increment 0.25
//local coordinate
LC1 new origin (0 0 0) rotation angle (30 10)X-Z inclined
LC2 new origin (1 0 0) rotation angle (20 5)Y-Z inclined
LC3 new origin (0 1 0) vector X(1 1 0) Y(-1 1 0)
LC4 new origin (0 0 1) vector Z(0 0 1) X(1 0 0)
LC5 new origin (2 2 0) X(3 2 0) Y(2 3 0)
//
//floor
2F Z=4 Lf=1 Df=0.5 UZ=0.2 DZ=0.1 FCP(3 2)
MF Z=2 /f
1F Z=0
//
//supernode
R1(TXTYRZ) 2F W=100 Jx=10 Jy=20 Jz=30
R2(TXTY) G(3 2) Wx=5 Wz=6 J=7
//node DOF
default node DOFs: 6DOF
node N1 N2 N3 N4 prescribed 6DOF
node N9 N10 super-coupled R2
node N11 eliminate RZ
node N8 free RZ
node N12 TDOF local LC3
node N12 RDOF local LC1
node N11 N9 identical TZ
multi-coupled RX(N10)=0.5RX(N9)-0.25RY(N11)
node N6 TZ limited gap, 0.01, 0.02, K0= 1000
node N7 RX limited support -5, 5
node N8 RY lower limited support -3
node N5 RX upper limited support 4
//node location
N1 0 0 0
N2 6 0 0
N3 0 4 0
N4 6 4 0
N5 0 0 4 2F
N6 6 0 4 2F
N7 0 4 4 2F
N8 6 4 4 2F
N9 2 2 6
N10 4 2 6
N11 3 2 7
N12 0 0 2 MF
//node weight
N5 W=10
N6 Wx=5 Wy=6 Wz=7 J=1
N7 Jx=1 Jz=2
N9 W=3
//beam
B1 N5 N6 LU1 RU1
B2 N7 N8 LU1 RU1
B3 N5 N7 LU1 RU1
B4 N6 N8 LU1 RU1
B5 N9 N10 LU1 RU1
//column
C1 N1 N12 BU1 TU1 AU2
C6 N12 N5 BU1 TU1 AU2
C2 N2 N6 BU1 TU1 AU2
C3 N3 N7 BU1 TU1 AU2
C4 N4 N8 BU1 TU1 AU2
C5 N5 N9 BU1 TU1 AU2
C7 N6 N10 BU1 TU1 AU2
C8 N10 N11 BU1 TU1 AU2
//HD
U1 EL1 60000
U2 EL1 1200000
//load factor
supernode R1 Px=1
//
)";

TEST(SourceRoundTrip, EveryFormOfTheStructureSectionsPreparesTheSameDataFile) {
    ExpectSavedModelUnchanged(std::string(kStructureModel));
}

/// The rich building with sections of every shape, stiffness lines, factor lines and the words of a section line.
std::string SectionBuilding() {
    std::string source = With(RichBuilding(), "CD25 507\n", "CD25 507\nCD10 78.5\n");
    source =
        With(source, "U4 EL1 70000\n", "U4 EL1 70000\nU23 BL2 5000 Y(100) B(0.1)\nU24 CP2 5000 Y(100) B(0.1) P(0.7)\n");
    return With(source, "square(500) SM345(12CD25 50) C24\n", R"(square(500) SM345(12CD25 50) C24
stiffness (elastic)
Factor(pz=0.2)
SA1 (40 30 4) +r >c +x
circle(600, 1 2) SM345(8CD25, 100R) SM345(dCD10@80) C24
SA2 EIx=2e12 EIy=3e12 GAx=3000 GAy=4000 EA=5e6 GJ=7e9
oval(400, 300, 1 2 45) SM345(5, 2, 1, CD25, 50) SM345(y1CD10@80) C24
SA3 kf=0.5 ks=0.6 ka=0.7 kj=0.8 rw=0.5 ra=1 pz=300 sr=1
triangle(300, 200, 5 6, 90) C24
rectangle(400 700, 0 100) SM345(4 4 2 2 CD25 60 60) SM345(x2CD10@100) C24 /c
SA4 =xy
H-steel(400, 200, 13, 8) SM345
I-steel(300, 200, 400, 13, 8, 0 5) SM345
SA5 +y
L-steel(100, 90, 9, 7) SM345
channel(80, 200, 11, 7) SM345
plate(200, 12, 0 0 90) SM345
SA6 -b
box(400 300 12 24) SM345 C24
pipe(400, 10) SM345 C24
SA7 flexural U23 shear U24 axial
slab(800, 150, 600 275) SM345(4CD10@200, 40T) C24
wall(1500 250) SM345(CD10@200 40) SM345(CD10@200) C24 /s
rebar SM345(CD25, 0, 0) X4@100
)");
}

TEST(SourceRoundTrip, SectionsOfEveryShapePrepareTheSameDataFile) {
    ExpectSavedModelUnchanged(SectionBuilding());
}

// The shaken building gives its wall and link sections in N and mm; written in the model's kN and m, the wall's axial
// offset and opening and the link's rigid zones take 1/1000.
// A member's own output mark outlasts a choice of all members of its kind.
TEST(SourceRoundTrip, OutputMarksOfMembersStayWhileAllAreOutput) {
    std::string source = With(kv1::test::kPortal, "gravity acceleration = 10\n",
                              "output all elements\noutput step interval 1\ngravity acceleration = 10\n");
    source = With(source, "B1 N3 N4 LU1 RU1 AU2\n", "B1 N3 N4 LU1 RU1 AU2 /o\n");
    source = With(source, "C1 N1 N3 BU1 TU1 AU2\n", "C1 N1 N3 BU1 TU1 AU2 /o\n");
    source = With(source, "//HD\n", "//panel\nN4 D(0.5, 0.5, 0.6) SxU3 /o\n//HD\nU3 EL1 20000\n");
    ExpectSavedModelUnchanged(source);
}

TEST(SourceRoundTrip, WallAndLinkLengthsAreWrittenInTheirSectionsUnits) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    app.Open("P", ShakenBuilding());
    Model model = app->store.model;
    model.header.memberSectionUnits.wall.units = kKilonewtonMetre;
    model.header.memberSectionUnits.link.units = kKilonewtonMetre;
    const std::optional<std::string> text = app::ComposeSourceData({model, app->store.Table()});
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, testing::HasSubstr(" offset 0.1 perforate(0.6 0.8)"));
    EXPECT_THAT(*text, testing::HasSubstr(" U2 r(0.2 0.3) Ce=3.0 offset(0.1 0 0) offset(0 0.1 0)"));
}

/// The models of the verification suite and the installed samples, each with the input files beside it.
class SavedProject : public testing::TestWithParam<std::string> {};

TEST_P(SavedProject, PreparesTheSameDataFile) {
    const std::filesystem::path path = SourcePath(GetParam());
    ExpectSavedModelUnchanged(FileText(path.string()), path.parent_path().string());
}

INSTANTIATE_TEST_SUITE_P(Models, SavedProject,
                         testing::Values("tests/verification/models/bilinear_oscillator/bilinear_oscillator.DAT",
                                         "tests/verification/models/cantilever/cantilever.DAT",
                                         "tests/verification/models/eccentric_building/eccentric_building.DAT",
                                         "tests/verification/models/elastic_oscillator/elastic_oscillator.DAT",
                                         "tests/verification/models/fixed_beam/fixed_beam.DAT",
                                         "tests/verification/models/hinged_portal_driven/hinged_portal_driven.DAT",
                                         "tests/verification/models/hinged_portal_pushover/hinged_portal_pushover.DAT",
                                         "tests/verification/models/p_delta/p_delta.DAT",
                                         "tests/verification/models/portal_frame/portal_frame.DAT",
                                         "tests/verification/models/shear_building/shear_building.DAT",
                                         "tests/verification/models/space_truss/space_truss.DAT",
                                         "data/Sample/Sample_SDOF.DAT", "data/Sample/Sample_S12.DAT"),
                         [](const testing::TestParamInfo<std::string>& model) {
                             return std::filesystem::path(model.param).stem().string();
                         });

}  // namespace
}  // namespace kovra::test
