/*
 * Reads section text into areas and section values, and checks that what was accepted can be
 * written back in the same notation. The area tests place the line under test behind a large
 * concrete square and compare the text of both. The section tests look at computed stiffnesses,
 * factors, symmetry and options, and the chapter tests compare whole reports. Every SectionRun
 * reads its materials first, and the names in the area lines are looked up there.
 */
#include "kv1/sections/section_run.h"
#include "shared/section/area_text.h"

namespace kovra::kv1::test {
namespace {

using enum SectionOption;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Line breaks at both ends let it stand between a section name and whatever follows.
const std::string kSquare = "\nsquare(500) C24\n";

/// The areas of the first section as the source data file has them, less the needless ".0".
std::string AreasOf(const SectionRun& run) {
    std::string text;
    for (const BasicArea& area : run.model.sectionData.sections.at(0).areas) {
        // Lengths are stored in metres, and the factor 1000 writes them in millimetres again, as
        // the source has them.
        text += AreaText(area, run.table, AreaTextStyle::Source, 1000);
    }
    // The search goes on from the same place, because the erased text has moved what follows up to
    // it. Unlike EchoOf it does not look at the next character, so a number such as 1.05 would be
    // spoiled and cannot be used in these lines.
    for (std::size_t at = text.find(".0"); at != text.npos; at = text.find(".0", at)) text.erase(at, 2);
    return text;
}

TEST(AreaReaderTest, EveryShapeIsReadBackAsItIsWritten) {
    const char* const lines[] = {
        "square(500, 10 -20, 30) SM345(12CD25, 50, 60) S45C-2(dox2y3CD10@100) C24 /c /s",
        "rectangle(400 600) SM345(4 3 2 CD25/CD10 50 40) SM345(x2CD10@150) C24",
        "rectangle(400 600) SM345(4 0 0 2 CD25 50 40) C24",
        "rectangle(400 600) SM345(4 3 CD25 50 60) C24",  // layers a spacing apart that is not the cover
        "rectangle(400 600) SM345(4 3 CD25 50) C24",     // a cover apart
        "rectangle(400 600) SM345[4 2 CD25 50 60) C24",
        "slab(1000, 150) SM345(6CD10@200) C24",
        "slab(1000, 150, 0 300) SM345(5CD10/CD25@200, 30T) C24",
        "slab(1000, 150) SM345(5CD10@200, 30B) C24",
        "wall(3000, 200) SM345(15CD10@200, 40QCD25) SM345(y2CD10@200) C24 /c",
        "wall(3000, 200) SM345(15CD10@200, 40M) C24",
        "wall(3000, 200) C24",
        "triangle(300, 200, 5 6, 90) C24",
        "circle(600, 1 2) SM345(8CD25, 100R) SM345(dCD10@80) C24",
        "oval(400, 300, 1 2 45) SM345(5, 2, 1, CD25, 50) SM345(y1CD10@80) C24",
        "JH400(10 20 90) S45C-2",
        "H-steel(400, 200, 13, 8) SM345 S45C-2",
        "I-steel(300, 200, 400, 13, 8, 0 5) SM345",
        "L-steel(100, 90, 9, 7) SM345",
        "channel(80, 200, 11, 7) SM345",
        "plate(200, 12, 0 0 90) SM345",
        "box(400 300 12 24) S45C-2 C24",
        "box[400 300 12 9) SM345 S45C-2",
        "pipe(400, 10) S45C-2",
        "square(100, 50 0)",
        "rebar SM345(CD25, -10, 20) A0 /s",
        "rebar SM345(CD25, 0, 0) X4@100 Y2@-50 A1",
        "rebar SM345(CD25, 0, 0) Y3@50 A4",
        "rebar SM345(CD25, 0, 0) L3@10@20",
        "rebar SM345(CD25, 0, 0) 8R(200,100) @-30,180",
    };
    for (const std::string line : lines) {
        // The square of 2000 gives hollow areas and single bars a body to lie in. A hollow that
        // lies outside it is refused, as the next test shows with message 210.
        const SectionRun run("SC1\nsquare(2000) C24\n" + line);
        EXPECT_THAT(run.Numbers(), IsEmpty()) << line;
        EXPECT_EQ(AreasOf(run), "\nsquare(2000) C24\n" + line);
        // Reading back the text does not prove that the stored references fit the table, so that
        // is checked apart.
        EXPECT_TRUE(SectionsFitMaterialTable(run.model.sectionData, run.table)) << line;
    }
}

TEST(AreaReaderTest, WhatIsWrongIsReportedAndWhatIsLeftStays) {
    // An empty text in kept means that the whole area is dropped. Otherwise the area stays without
    // its faulty part, or with a corrected value. No messages beside a changed text means that the
    // change is made silently.
    struct Case {
        std::string line;
        std::string kept;
        std::vector<int> messages;
    };
    // Bar counts follow from the room there is: a slab of 1000 with bars at 200 holds 1000 / 200 +
    // 1 = 6, so 10 becomes 6, and a wall of 900 at 300 gets 4. For the bent boxes, 36.1 is just
    // over 3 * 12 = 36, and 2 * (60 + 90.1) = 300.2 is just over the side of 300. For the bars, 32
    // * 32 = 1024 is just allowed, while 40 * 30 = 1200 is not.
    const Case cases[] = {
        {"Square 500 SM345(10CD25 50) SM345(CD10@100) C24 /c", "\nsquare(500) C24", {197}},
        {"square(500) SM345(8CD25 50 60) C24", "\nsquare(500) C24", {197}},
        {"square(0) SM9(8CD9 50) SM345(CD10) C9", "", {197, 199, 200, 198, 194, 196}},
        {"square(500) SM345(8CD25 50)", "", {197}},
        {"circle(500) SM345(8CD25 50R) C24", "\ncircle(500) C24", {197}},
        {"circle(500) SM345(6CD25 50) SM345(x2CD10@80) C24",
         "\ncircle(500) SM345(6CD25, 50) SM345(CD10@80) C24",
         {198}},
        {"slab(1000 150) SM345(10CD10@200 30) C24", "\nslab(1000, 150) SM345(6CD10@200, 30) C24", {}},
        {"slab(1000 150)", "", {194}},
        {"wall(30000 300) SM345(CD10@100 40Q) C24", "\nwall(30000, 300) C24", {197}},
        {"wall(900 200) SM345(CD10@300) SM345(CD10@90) C24 /c",
         "\nwall(900, 200) SM345(4CD10@300) SM345(CD10@90) C24",
         {}},
        {"square(100, 5000 0)", "", {210}},
        {"pipe(400 250) SM345", "", {196}},
        {"box(20 400 12 12) SM345", "", {196}},
        // A bent box's corner radius is at most three times its thickness, and its corner arcs may not overlap.
        {"box(400 300 12 36.1) SM345", "", {196}},
        {"box(400 300 60 90.1) SM345", "", {196}},
        {"H-steel(400 200 13 8) SM345 SM9", "\nH-steel(400, 200, 13, 8) SM345", {199}},
        {"JH9 SM9", "", {199, 206}},
        {"SM345(CD25 1 2) 6r 200", "\nrebar SM345(CD25, 1, 2) 6R(200,200)", {}},
        {"SM345(CD25 1 2) X4", "", {195}},
        {"SM345(CD25 1 2) X4@1 L2@1@1", "", {195}},
        // An area holds at most 1024 bars: 65535 by 65535 would be billions of points to lay out.
        {"SM345(CD25 1 2) X32@1 Y32@1", "\nrebar SM345(CD25, 1, 2) X32@1 Y32@1", {}},
        {"SM345(CD25 1 2) X40@1 Y30@1", "", {195}},
        {"SM345(CD25 1 2) X65535@1 Y65535@1", "", {195}},
        {"SM345(CD25 1 2) L1025@1@1", "", {195}},
        {"SM345(CD25 1)", "", {195}},
        {"hexagon(500) C24", "", {204}},
    };
    for (const Case& expected : cases) {
        const SectionRun run("SC1\nsquare(2000) C24\n" + expected.line);
        // The messages are compared in order, so a line with several faults also fixes the order
        // in which its parts are checked.
        EXPECT_EQ(run.Numbers(), expected.messages) << expected.line;
        EXPECT_EQ(AreasOf(run), "\nsquare(2000) C24" + expected.kept) << expected.line;
    }
}

TEST(SectionReaderTest, SectionsAreAnalysedInTheModelsUnits) {
    const SectionRun run(
        "SB1\nrectangle(400 600) C24\nSG1\nJH400 SM345\n"
        "SC1 EIx=2e12 GA=3000 GAy=4000 uw=2 pz=300 sr=1 kf=1 ka=0.05 kj=7 ra=1 rw=0.5" +
        kSquare + "SC2\nsquare(500) C24\nplate(200 10) SM345");
    EXPECT_THAT(run.Numbers(), IsEmpty());
    // The modulus of 24000 N/mm2 is 2.4e7 kN/m2 in the model, so the rectangle gives 2.4e7 * 0.4 *
    // 0.6^3 / 12 = 172800.
    EXPECT_NEAR(run.Get("SB1").EIx, 2.4e7 * 0.4 * 0.216 / 12, 1);
    EXPECT_EQ(run.Get("SB1").sr, 0.5f);
    EXPECT_NEAR(run.Get("SG1").EA, 2e8 * 0.0084, 2);
    EXPECT_EQ(run.Get("SG1").sr, 0.85f);
    // With both concrete and steel, sr lies between the 0.5 and 0.85 of the plain sections. The
    // steel share is 0.2 * 0.01 = 0.002 of a total of 0.252, which gives about 0.57.
    EXPECT_NEAR(run.Get("SC2").sr, 0.5 + 0.35 * std::cbrt(0.002 / 0.252), 1e-5);

    const Section& given = run.Get("SC1");
    // Only EIx is given, and it serves for the y axis too: 2e12 N mm2 is 2000 kN m2.
    EXPECT_FLOAT_EQ(given.EIy, 2000);
    EXPECT_FLOAT_EQ(given.GAx, 3);
    // GA sets both directions, and the GAy behind it replaces the second one alone.
    EXPECT_FLOAT_EQ(given.GAy, 4);
    EXPECT_FLOAT_EQ(given.unitWeight, 2);
    EXPECT_FLOAT_EQ(given.pz, 0.3f);
    // A pz of 300 is taken as a force and converted to 0.3 kN, not as a ratio, so the option must
    // be off.
    EXPECT_FALSE(given.options.Has(PzIsRatio));
    // Values out of range are moved without a message: sr from 1 to 0.95, ka from 0.05 to 0.1 and
    // kj from 7 to 5, while kf and ra of 1 become 0. The rw of 0.5 is kept.
    EXPECT_THAT((std::array{given.sr, given.kf, given.ka, given.kj, given.ra, given.rw}),
                ElementsAre(0.95f, 0, 0.1f, 5, 0, 0.5f));
    // Turns the kN/m2 of the model into N/mm2, in which the strengths are given.
    EXPECT_FLOAT_EQ(run.model.sectionData.head.stressFactor, 0.001f);
}

TEST(SectionReaderTest, OnlyASingleCentredAreaIsTakenAsSymmetric) {
    // The three marks are lost one by one: an area off the centre has none of them, and a square
    // loses SameBothAxes when its bars differ between the two directions.
    const Flags<SectionOption> all{SymmetricAboutX, SymmetricAboutY, SameBothAxes};
    const std::pair<std::string, Flags<SectionOption>> cases[] = {
        {"circle(500) C24", all},
        {"circle(500, 1 0) C24", {}},
        {"rectangle(500 500) SM345(4 3 CD25 50) C24", SymmetricAboutY},
        {"rectangle(500 500) SM345[4 2 CD25 50 60) C24", all},
        {"rectangle(500 500) SM345[6 2 CD25 50 60) C24", all.Without(SameBothAxes)},
        {"box[400 400 12 9) SM345", all.Without(SameBothAxes)},
    };
    // The mask leaves out the other options a section may carry, which do not matter here.
    for (const auto& [line, symmetry] : cases)
        EXPECT_EQ(SectionRun("SC1\n" + line).Get("SC1").options & all, symmetry) << line;
}

TEST(SectionReaderTest, TheFirstShearCodeHolds) {
    // JBDPA needs a number behind it to count, and even 0 will do. Without one the code stays
    // Chinese. Once a code is chosen, a later option does not change it.
    const std::pair<std::string, ShearCode> cases[] = {
        {"option(JBDPA)", ShearCode::Chinese},
        {"option(Canadian code rebar)\noption(AIJ standard)", ShearCode::Canadian},
        {"option(Chinese code)\noption(ACI standard)", ShearCode::Chinese},
        {"Option JBDPA 0", ShearCode::Jbdpa},
    };
    for (const auto& [lines, code] : cases) {
        EXPECT_EQ(SectionRun(lines + "\nSC1" + kSquare).model.sectionData.head.codeFlags, code) << lines;
    }
}

TEST(SectionReaderTest, UnusableSectionsAreDropped) {
    // The first square comes before any section name and has nothing to belong to. SA1 has no area
    // at all.
    const SectionRun run("square(1) C24\nSA1\nSB1\npipe(400 10) SM345\nSM345(CD25 0 0)\nSC12345678" + kSquare +
                         "SC1234567\nsquare(10) C24\nJH400 SM345");
    EXPECT_THAT(run.Numbers(), ElementsAre(203, 209, 211, 207, 209, 208));
    // What is left is two sections with three areas between them: 60 + 2 * 136 + 3 * 64 = 524.
    // When no section is left, as in the run below, not even the 60 are counted.
    EXPECT_EQ(run.header.sectionDataLength, 60 + 2 * 136 + 3 * 64);
    EXPECT_EQ(SectionRun("SA1").header.sectionDataLength, 0);
}

TEST(SectionChapterTest, DefaultsReachTheSectionsBehindThemAndNamesAreNoKeywords) {
    // The Factor line works only on the sections behind it: SA1 and SB1 show (100 50 4), and from
    // SC1-box on it is (4096 20 4), with 9000 cut to 4096 and pz from 0.5 to 0.3. The names
    // U1-shear, U2-wall and SC1-box hold words that are also keywords, and must be read as names.
    SectionRun run(
        "option(JBDPA 0.08 rebar center)\noption(confinement 0 0.05 10 0.02)\noption(MC 0.2 0.99)\n"
        "stiffness (flexural U1-shear shear U2-wall)\nSA1" +
        kSquare + "SB1 (0 0 3) -b +r >c" + kSquare + "Factor(9000 20, ks=0.5 pz=0.5)\nSC1-box" + kSquare + "SD1" +
        kSquare + "SF1 flexural axial U3-c\nwall(900 200) SM345(CD10@300 40M) C24\nsquare(50)");
    EXPECT_THAT(run.Numbers(), IsEmpty());
    EchoSectionData(run.model.sectionData, run.table, run.names, run.report);
    // The whole chapter is compared, so every space and line break counts, including the break
    // right after the opening bracket. Lengths are in metres here, so 500 comes back as 0.5 and
    // the bar distance 40M as 0.04M.
    EXPECT_EQ(run.report.Text(), R"(

1. MEMBER SECTION
* total number of sections =5
* shear strength by JBDPA 0.08
Option (JBDPA 0.08 rebar center)
Option(confinement ecc = ec + 0.05 ps*Swy / Sc, Edes = - 10.0 Sc*Sc/(ps*Swy), ps = 0.02)
Option (MC yielding-depth ratio RC:0.35 S:0.95)
stiffness (flexural U1-shear shear U2-wall)
SA1 (100 50 4) +x +y =xy pz=0.1/R sr=0.35
square(0.5) C24
SB1 (100 50 4) -b +r +x +y =xy >c pz=0.1/R sr=0.35
square(0.5) C24
SC1-box (4096 20 4) +x +y =xy ks=0.5 pz=0.3/R sr=0.35
square(0.5) C24
SD1 (4096 20 4) +x +y =xy ks=0.5 pz=0.3/R sr=0.35
square(0.5) C24
SF1 (4096 20 4) ks=0.5 pz=0.3/R sr=0.35 flexural axial U3-c
wall(0.9, 0.2) SM345(4CD10@0.3, 0.04M) triple-bar C24
square(0.05) hollow)");
}

TEST(SectionChapterTest, UnusedSectionsAreListedFiveToALine) {
    SourceFixture run;
    SectionDataBlock block;
    for (int i = 0; i < 12; ++i) block.sections.emplace_back().name.Assign("SC" + std::to_string(i));
    // SC0 is in use and must not be listed. The other eleven fill two lines of five and leave one.
    block.sections[0].options.Set(InUse);
    ReportUnusedSections(block, run.log);
    EXPECT_EQ(run.log.Text(),
              "\nList of section not in use:\nSC1, SC2, SC3, SC4, SC5\nSC6, SC7, SC8, SC9, SC10\nSC11"
              "\nWarning!! total 11 sections not in use");
    // Besides the list in the log, a warning is told for a single section, here checked for the
    // last one.
    EXPECT_THAT(run.told, HasSubstr("\n190 Warning!! section SC11: not in use"));
}

}  // namespace
}  // namespace kovra::kv1::test
