/*
 * Checks how load lines are read: which members a line selects, how its terms are stored and which
 * warnings a bad line raises. Each test appends load text to a structure, runs it through LoadRun
 * and looks at the load blocks, the header or the message numbers. A block is found by its slot,
 * which follows from the letter of its load case, and holds one item per loaded member with its
 * entries.
 */
#include "kv1/loads/load_run.h"
#include "shared/names/member_names.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// The link LX1 has a name that looks like a load term, and the beams are 6 m long, which the
// position checks depend on.
const std::string kFrame = Nodes("N1 0 0 0\nN2 6 0 0\nN3 0 0 4\nN4 6 0 4", "N1 N2") +
                           "//beam\nB1 N3 N4 LU1 RU1 AU2\nB2 N1 N2 LU1 RU1 /i0\n"
                           "//column\nC1 N1 N3 BU1 TU1 AU2\nC2 N2 N4 BU1 TU1 AU2\n"
                           "//link\nL1 N1 N4 U2\nL2 N2 N3 U2\nL3 N3 N4 U2\nLX1 N1 N3 U2\n" +
                           kHds;

std::vector<float> Values(const LoadItem& item, std::size_t entry = 0) {
    const LoadEntry& found = item.entries.at(entry);
    // Cuts the stored array to the count in use, which depends on the kind of member: ten values
    // for the end forces of a beam, six for a node.
    return {found.values.begin(), found.values.begin() + found.ValueCount(item.kind)};
}

std::vector<int> LoadedIndices(const LoadRun& run) {
    std::vector<int> indices;
    // An absent block counts as one without items. Binding to the items of the temporary keeps it
    // alive for the whole loop.
    for (const LoadItem& item : run.model.loads.blocks[1].value_or(LoadBlock()).items) indices.push_back(item.index);
    return indices;
}

TEST(LoadCaseReader, EachBadLineHasItsWarning) {
    // 366 joins another warning when nothing usable is left: AZ(-4) alone gives 364 and 366, while
    // CZ(-1 5) beside M1=2 gives 364 only. In the 365 line, 7 m lies beyond the 6 m beam; its two
    // bad terms share one warning.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"node N3 area(-5 0 3) Pz=1", {360}},
        {"node N3 line(5 0 0 1)", {360, 366}},
        {"node N3 Dx=1", {362}},
        {"node N9 Pz=1", {363}},
        {"beam B1 B7 LZ(1)", {363}},
        {"supernode R1 Px=1", {363}},
        {"Floor(X1-X2 Y1-Y2 2F) 5", {363}},
        {"beam B1 CZ(-1 5) M1=2", {364}},
        {"beam B1 AZ(-4)", {364, 366}},
        {"beam B1 CZ(7 5) TZ(1 3.1)", {365}},
        {"beam B1 N1=0", {366}},
        {"wall W1 Nb=1\n/ Nt=1", {367, 367}},
        {"beam B1~B2 LZ(1)", {371}},
    };
    for (const auto& [line, messages] : cases) {
        LoadRun run(kFrame + "//load A\n" + line);
        EXPECT_THAT(run.LoadMessages(), ElementsAreArray(messages)) << line;
    }
    EXPECT_THAT(
        LoadRun(kFrame + "//load A\nnode N3 Pz=1 Dx=1 Ry=2").log.Text(),
        HasSubstr("\n362 Warning!! Load case A: some load components not accepted: , Dx, Ry\nnode N3 Pz=1 Dx=1 Ry=2"));
    EXPECT_THAT(LoadRun(kFrame + "//initial force\nbeam B9 N=1\nnode N3 Pz=0\nN=1\n"
                                 "//load factor\nnode N9 Px=1\nnode N1 Px=1\nnode N3 Dx=1\nPx=1")
                    .LoadMessages(),
                ElementsAre(377, 378, 379, 372, 373, 374, 375));
}

TEST(LoadCaseReader, LinesOnOneMemberAddUpAndMayBeContinued) {
    LoadRun run(kFrame +
                "//load A, unit(N mm)\nbeam B1 N1=1 M0=2 CZ(5900 -5)\n\tR2=0.5 AZ2(0 -4 3 0)\n/ M0=3 Q0=4\n"
                "\\ Lx(100 1 2 200 300 0)\nnode N3 Pz=-1\nnode N3~N4 Pz=-2 line(3, 0 0, 3 4)");
    ASSERT_THAT(run.LoadMessages(), IsEmpty());
    const LoadBlock& block = run.model.loads.blocks[1].value();
    EXPECT_EQ(block.head.units, kNewtonMillimetre);
    ASSERT_EQ(block.items.size(), 3);
    const LoadItem& beam = block.items[0];
    // M0 is 2 + 3 = 5: end forces on a continuation line go into the entry already there, while R2
    // and the distributed loads have entries of their own.
    EXPECT_THAT(Values(beam, 0), ElementsAre(1, 0, 0, 0, 0, 0, 0, 0, 5, 4));
    EXPECT_THAT(Values(beam, 1), ElementsAre(5900, -5));
    EXPECT_THAT(Values(beam, 2), ElementsAre(0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0));
    EXPECT_THAT(Values(beam, 3), ElementsAre(0, -4, 3, 0));
    EXPECT_THAT(Values(beam, 4), ElementsAre(100, 1, 2, 200, 300, 0));
    // The loads of both node lines add up for N3: -1 - 2 = -3.
    EXPECT_THAT(Values(block.items[1], 0), ElementsAre(0, 0, -3, 0, 0, 0));
    // The line load is kept with its direction (3, 4) and its length, 5.
    EXPECT_THAT(Values(block.items[2], 1), ElementsAre(0, 0, -3, 3, 4, 5));
    // The header must state the length of the encoded load data, or the two would disagree about
    // where the data ends.
    EXPECT_EQ(run.header.loadDataLength, std::ssize(EncodeLoadData(run.model.loads)));
}

TEST(LoadCaseReader, OptionsAndFactorsSetTheFlags) {
    LoadRun run(kFrame +
                "//load A\nconstruction load\n//load b\nelement selfweight\nnode N3 Pz=1\nload factor 0\n"
                "//load C\nElement selfweight\nload factor 0, 0.5\naxial stiffness 5000000");
    // Capitals take slots 1 to 26 and small letters follow, so C is 3 and b is 26 + 2 = 28.
    const auto& blocks = run.model.loads.blocks;
    EXPECT_FALSE(blocks[1]);
    // C keeps its selfweight because the second factor is 0.5; b has the single factor 0 and loses
    // the flag.
    EXPECT_TRUE(blocks[3].value().head.blockFlags.Has(LoadBlockFlag::Selfweight));
    EXPECT_EQ(blocks[3]->head.weightFactor, 0.5);
    EXPECT_FALSE(blocks[28].value().head.blockFlags.Has(LoadBlockFlag::Selfweight));
    // The 5000000 of the input is held at a million.
    EXPECT_EQ(run.header.initialForceFactor, 1e6);
    EXPECT_TRUE(run.header.Has(AnalysisFlag::LoadBlocks));
    EXPECT_FALSE(run.header.HasStaticLoads());
}

TEST(MemberSelection, NamesAreToldFromLoadTerms) {
    // A range may run backwards, and the items come out in member order.
    EXPECT_THAT(LoadedIndices(LoadRun(kFrame + "//load A\nlink L3~L1 LZ(-1)")), ElementsAre(0, 1, 2));
    EXPECT_THAT(LoadedIndices(LoadRun(kFrame + "//load A\ncolumn C2, C1 CX(1 2)")), ElementsAre(0, 1));
    LoadRun run(kFrame + "//load A\nlink LX1 N=3");
    ASSERT_EQ(run.model.loads.blocks[1].value().items.at(0).entries.size(), 1);
    // A plain N sets both ends, hence the two equal values.
    EXPECT_THAT(Values(run.model.loads.blocks[1]->items[0]), ElementsAre(3, 3));
}

TEST(MemberSelection, NumbersAreHeldToTheMembersThereAre) {
    const std::string model =
        Nodes("1 (0 0 0)\n2 (1 0 0)\n3 (2 0 0)\n4 (3 0 0)\n5 (4 0 0)") + "//beam\n1-2-3-4-5 LU1 RU1\n" + kHds;
    // The four beams have indices 0 to 3. The range 3~1@2 is turned round and stepped by two,
    // which picks beams 1 and 3; an upper end far beyond the last beam is cut to 4.
    EXPECT_THAT(LoadedIndices(LoadRun(model + "//load A\nbeam 3~1@2 LZ(1)")), ElementsAre(0, 2));
    EXPECT_THAT(LoadedIndices(LoadRun(model + "//load A\nbeam 1, 3~999999999 LZ(1)")), ElementsAre(0, 2, 3));
    EXPECT_THAT(LoadRun(model + "//load A\nbeam 5 LZ(1)\nbeam 0 LZ(1)").LoadMessages(), ElementsAre(363, 363));
}

// Takes the name written for each member as input again and expects that one member back. The
// added members include lookalikes, such as two links over the same bay in opposite directions,
// which a looser match would confuse.
TEST(MemberSelection, TheSourceLineOfEachMemberOfAGridSelectsItAlone) {
    std::string structure = Grid(kAllBeams +
                                 "\nB77 X1-X2 Y1 1F LU1 RU1\nX1 Y1 2F-N5 LU1 RU1\n"
                                 "//link\nX1-X2 Y1 1F-2F U2\nX2-X1 Y1 1F-2F U2\n"
                                 "//wall\nX2-X3 Y1 1F~3F BU1 TU1 SU3 AU2\n"
                                 "//shear element\nX1~X3 Y1-Y2 2F x(U3)\nX1-X2 Y2 1F-2F x(U3)\n"
                                 "//spring\nX1 Y1 3F TX U3\nX1 Y1 3F -TY U3\nX1-X2 Y2 2F-3F TN U3");
    // Needs a "//column" heading in the grid text; insert throws if find does not meet one.
    structure.insert(structure.find("//column"), "N5 -2 0 3 2F\n");
    const LoadRun plain(structure);
    const auto expectEach = [&](const auto& members, auto nameOf, std::string_view value) {
        // With a single member, selecting it alone would prove little.
        ASSERT_GT(members.size(), 1);
        for (int i = 0; i < std::ssize(members); ++i) {
            // The line is joined straight onto the heading, so the SourceLine style has to bring
            // its own line break.
            const std::string line = nameOf(plain.model, members[i], NameStyle::SourceLine) + std::string(value);
            const auto block = LoadRun(structure + "//initial force" + line).model.loads.blocks[kInitialForceSlot];
            ASSERT_TRUE(block) << line;
            EXPECT_THAT(block->items, ElementsAre(testing::Field(&LoadItem::index, i))) << line;
        }
    };
    expectEach(plain.model.beams, BeamName, " N1=1");
    expectEach(plain.model.columns, ColumnName, " N=1");
    expectEach(plain.model.links, LinkName, " N2=1");
    expectEach(plain.model.walls, WallName, " Nb=1");
    expectEach(plain.model.shearElements, ShearElementName, " Fz=1");
    expectEach(plain.model.springs, SpringName, " F0=1");

    // Two bays on two storeys make four beams.
    EXPECT_EQ(LoadedIndices(LoadRun(structure + "//load A\nbeam X1~X3 Y1 1F|3F LZ(-1)")).size(), 4);
}

}  // namespace
}  // namespace kovra::kv1::test
