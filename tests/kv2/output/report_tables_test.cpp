/*
 * Checks the printed result tables of elements, nodes and stories and the damage report, as texts.
 * A test builds a structure whose values are numbered, has run.writer print a table, and takes the
 * text with TakeText, which also empties it, so that the next text starts afresh. ElementTexts
 * does this for the three views of the element tables, and Short takes the ".0" endings off before
 * a comparison. StoryRun adds numbered story values to the same fixture. Many checks look at the
 * end or a part of a text, so an expected string shows what its case is about and not the whole
 * page.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "kv2/output/damage_words.h"
#include "kv2_support/output_fixture.h"

namespace kovra::kv2 {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

/// Without the ".0" that ends whole numbers, to keep the expected texts short.
std::string Short(std::string text) {
    // A ".0" goes unless a digit follows: "12.0," becomes "12," while "1.05" and "3.0000" stay. At
    // the end of the text at + 2 equals the size, where a std::string gives a null character, so a
    // last ".0" is cut too. After an erase the search goes on from the same place, which now has
    // the next character.
    for (std::size_t at = 0; (at = text.find(".0", at)) != std::string::npos;) {
        if (std::isdigit(text[at + 2])) {
            ++at;
        } else {
            text.erase(at, 2);
        }
    }
    return text;
}

std::array<std::string, 3> ElementTexts(OutputRun& run, Ductilities ductilities = Ductilities::Omit) {
    std::array<std::string, 3> texts;
    run.writer.WriteElementResults(ductilities);
    texts[0] = Short(run.TakeText());
    run.writer.WriteElementExtremes(ductilities);
    texts[1] = Short(run.TakeText());
    run.writer.WriteElementMaxMin(ductilities);
    texts[2] = Short(run.TakeText());
    return texts;
}

// One structure and how its three texts have to end. The extreme view prints one side of a range,
// and the side depends on the kind: a beam's 17~-14 gives 17, the larger moment, while a cable's
// 27~-24 gives -24, because its deformation of -26 lies further out than 25.
struct TableCase {
    const char* name;
    bool staticLoads;
    std::function<void(MarkedStructure&)> build;
    std::array<std::string, 3> endings;  ///< of the step, extreme and max~min texts
};

// The bottom of a plain column is printed with its sign turned: a moment marked 11, with the range
// 17~-14, stands as -11, and its range as 14~-17, so that the maximum is the old minimum negated.
TEST(ElementTables, ShowEachKindInThreeViews) {
    const auto damper = [](DamperType type) { return [type](MarkedStructure& s) { s.AddDamper(type); }; };
    const std::string infoHead =
        "\n,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain";
    // Both ends of a section member give a line, b and t, joined by a comma and a line break. The
    // lines have five values for six headings, since C max.strain has none here.
    const std::string info = ",\n,bMS info,0.11,0.2800,0.5,-0.5000,0.5000,\n,tMS info,0.21,0.4800,0.5,-0.5000,0.5000";
    const std::string peakInfo = ",\n,bMS info,0.12,0.3,1,-0.6250,0.7500,\n,tMS info,0.22,0.5,1,-0.6250,0.7500";
    // The first range of a line has its minimum in front, -0.26~0.12, the second its maximum,
    // 0.3~-0.32. The strings keep this difference, so they must not be brought into one order.
    const std::string rangeInfo =
        ",\n,bMS info,-0.26~0.12,0.3~-0.32,1,-0.6250,0.7500,\n,tMS info,-0.46~0.22,0.5~-0.52,1,-0.6250,0.7500";
    // clang-format off
    const std::vector<TableCase> cases{
        {"beam under static loads", true, &MarkedStructure::AddBeam,
         {"\n\n(1) Beam element\nName,location,M1,M2,Q1,Q2,M0,Q0,N1,N2,Mj1,Mj2\nB,a-b,11,21,20,23,29,26,30.5,31.5,40.5,41.5",
          "\n\n(1) Beam element extreme results\nName,location,energy,M1,M2,Q1,Q2,M0,Q0,N1,N2,Mj1,Mj2"
          "\nB,a-b,0.5,17,27,21,24,30,27,36.5,37.5,46.5,47.5",
          "\n\n(1) Beam element max~min results\nB,a-b, e=0.5, M1=17~-14, M2=27~-24,\n,,Q1=21~22, Q2=24~25, M0=30~31, Q0=27~28"
          ",\n,,N1=36.5~-34.5, N2=37.5~-33.5,\n,,Mj1=46.5~-44.5, Mj2=47.5~-43.5"}},
        {"beams that lack components", false,
         [](MarkedStructure& s) {
             // Three beams, but two lines. A missing component leaves an empty cell when values
             // follow, as M1 and N do here, and nothing after the last value, so a beam without
             // components is just "B,a-b". In the max~min view the absent names drop out and leave
             // no cell.
             s.AddBeam().flags.Clear({BeamFlag::Flexural1, BeamFlag::Axial});
             s.AddBeam().flags.Set(BeamFlag::Faulty);
             s.AddBeam().flags = {};
         },
         {"\nName,location,M1,M2,Q,N,Mj\nB,a-b,,21,-8,,41\nB,a-b", "\nB,a-b,0.5,,27,,,47\nB,a-b,0.5",
          "\nB,a-b, e=0.5, M2=27~-24,\n,,Mj=47~-44\nB,a-b, e=0.5"}},
        {"column under static loads", true, &MarkedStructure::AddColumn,
         {"\nName,location,N1,N2,Mj1,Mj2\n,x-z,My1,My2,Qx1,My0,Qx0,Qx2\nC,a-b,40.5,41.5,50.5,51.5,\n,x-z,-11,21,24,33,30,27",
          "\nC,a-b,0.5,46.5,47.5,56.5,57.5,\n,x-z,-17,27,25,34,31,28",
          "results\nC,a-b, e=0.5, N1=46.5~-44.5, N2=47.5~-43.5, Mj1=56.5~-54.5, Mj2=57.5~-53.5"
          ",\n,x-z, M1=14~-17, M2=27~-24,\n,x-z, Q1=25~26, Q2=28~29, M0=34~35, Q0=31~32"}},
        {"columns with sections come first", false, [](MarkedStructure& s) { s.AddColumn(), s.AddSectionColumn(); },
         {"\nName,location,N1,N2,Mj\n,x-z,My1,My2,Qx\n,y-z,Mx1,Mx2,Qy" + infoHead + "\nMS,a-b,11,21,\n,y-z,17,27,34" + info +
              "\nC,a-b,41,41,51,\n,x-z,-11,21,31",
          "\nMS,a-b,0.5,-13,-23,\n,y-z,19,29,36" + peakInfo + "\nC,a-b,0.5,47,47,57,\n,x-z,-17,27,37",
          "results" + infoHead + "\nMS,a-b, e=0.5, N1=12~-13, N2=22~-23,\n,y-z, M1=19~-18, M2=29~-28, Q=36~-35" + rangeInfo +
              "\nC,a-b, e=0.5, N1=47~-44, N2=47~-44, Mj=57~-54,\n,x-z, M1=14~-17, M2=27~-24,\n,x-z, Q=37~-34"}},
        {"pinned wall", false, [](MarkedStructure& s) { s.AddWall().flags.Set(WallFlag::BasePin); },
         {"\nName,location,N,Mb,Mt,Q\nW,a-a b-b,41,0,21,31", "\nW,a-a b-b,0.5,47,0,27,37",
          "\nW,a-a b-b, e=0.5, N=47~-44,\n,,Mb=0~0, Mt=27~-24, Q=37~-34"}},
        {"wall with sections", true, &MarkedStructure::AddSectionWall,
         {"\nName,location,Nb,Nt,Mb,Mt,Qb,Qt" + infoHead + "\nMW,a-a b-b,11,21,14,24,6,9" + info,
          ",0.5,-13,-23,-16,-26,7,10" + peakInfo,
          ", e=0.5, Nb=12~-13, Nt=22~-23,\n,,Mb=15~-16, Mt=25~-26,\n,,Qb=7~8, Qt=10~11" + rangeInfo}},
        {"shear element", false, &MarkedStructure::AddShearElement,
         {"\nName,location\n,x-dir,Qx,Dsx,Nz,Daz,M1,R1,M2,R2\n,z-dir,Qz,Dsz,M1,R1,M2,R2"
          "\nSE,a a b b,\n,x-dir,11,12,21,22,1,4,7,9,\n,z-dir,31,32,11,14,17,19",
          "b,69,\n,x-dir,-14,-16,-24,-26,\n,x-dir,-3,6,8,9,\n,z-dir,-34,-36,\n,z-dir,-13,16,18,19",
          "b, e=69,\n,x-dir, Qx=17~-14, Ds=15~-16,\n,x-dir, Nz=27~-24, Da=25~-26,\n,x-dir, M1=2~-3, R1=6~-5, M2=8~-8, R2=9~0"
          ",\n,z-dir, Qz=37~-34, Ds=35~-36,\n,z-dir, M1=12~-13, R1=16~-15, M2=18~-18, R2=19~0"}},
        {"link, cable, spring", true, &MarkedStructure::AddLinkCableAndSpring,
         {"\nName,location,F1,F2,D\nL,a-b,10.5,11.5,12\n\n(2) Cable element\nName,location,F,D\nA,a...b,21,22"
          "\n\n(3) Spring element\nName,location,direction,F,D\nS,a-b,TX,31,32",
          "\nL,a-b,13,16.5,17.5,-16\n\n(2) Cable element extreme force\nName,location,energy,F,D\nA,a...b,23,-24,-26"
          "\n\n(3) Spring element extreme results\nName,location,direction,energy,F,D\nS,a-b,TX,33,-34,-36",
          "\nName,location,energy,F1max,F1min,F2max,F2min,Dmax,Dmin\nL,a-b,13,16.5,-14.5,17.5,-13.5,15,-16"
          "\n\n(2) Cable element max~min results\nName,location,energy,Fmax,Fmin,Dmax,Dmin\nA,a...b,23,27,-24,25,-26"
          "\n\n(3) Spring element max~min results\nName,location,direction,energy,Fmax,Fmin,Dmax,Dmin"
          "\nS,a-b,TX,33,37,-34,35,-36"}},
        {"isolator", false, &MarkedStructure::AddIsolator,
         {"(1) Isolation element\nI,a-b, N=11, D=12, Fx=21,32, Fy=24,42",
          "\nI,a-b, N=-14, D=-16, ea=13, es=38, Fv=27, Dv=28,\n,X-Z, Fx=22, Dx=-36,\n,Y-Z, Fy=26, Dy=-46",
          ", N=17~-14, D=15~-16, ea=13, es=38, Fv=27, Dv=28,\n,X-Z, Fx=22~-23, Dx=35~-36,\n,Y-Z, Fy=26~-25, Dy=45~-46"}},
        {"dashpot: a tie shows the minimum", false, damper(DamperType::Dashpot),
         {"\nD,a-b,TX,Dashpot,1,21,22,23", ",Dashpot,-2,-24,-26,23", ",Dashpot, D=2~-2, C(27~-24,25~-26,23)"}},
        {"spring damper", false, damper(DamperType::Spring),
         {",Spring,11,12,13", ",Spring,-14,-16,13", ",Spring, S(17~-14,15~-16,13)"}},
        {"Maxwell", false, damper(DamperType::Maxwell),
         {",Maxwell,1,11,12,13,21,22,23", ",Maxwell,-2,-14,-16,13,-24,-26,23",
          ",Maxwell, D=2~-2, S(17~-14,15~-16,13), C(27~-24,25~-26,23), 8~-9"}},
        {"mass", false, damper(DamperType::Mass),
         {",Mass+D,1,31,32,33,21,22,23", ",Mass+D,-2,-34,-36,33,-24,-26,23",
          ",Mass+D, D=2~-2, M(37~-34,35~-36,33), C(27~-24,25~-26,23)"}},
        {"composite", false, damper(DamperType::Composite),
         {",Composite,11,12,13,1,3,4\n,Sub-element 1,,Maxwell,21,22,23,31,32,33\n,Sub-element 2,,dashpot,41,42,43",
          ",Composite,-14,-16,13,-2,-6,4\n,Sub-element 1,,Maxwell,-24,-26,23,-34,-36,33\n,Sub-element 2,,dashpot,-44,-46,43",
          ",Composite, S(17~-14,15~-16,13),2~-2,6~-6,4\n,Sub-element 1,,Maxwell, S(27~-24,25~-26,23), C(37~-34,35~-36,33)"
          "\n,Sub-element 2,,dashpot, C(47~-44,45~-46,43)"}},
        {"multi-direction", false, damper(DamperType::MultiDirection),
         {",MDD,31,51,41,61,4\n,Sub-element 1,,spring,11,12,13\n,Sub-element 2,,dashpot,3,21,22,23",
          ",MDD,-33,-53,-43,63,4\n,Sub-element 1,,spring,-14,-16,13\n,Sub-element 2,,dashpot,,-24,-26,23",
          ",MDD,32~-33,52~-53,42~-43,63~-62,4\n,Sub-element 1,,spring, S(17~-14,15~-16,13)"
          "\n,Sub-element 2,,dashpot,,C(27~-24,25~-26,23)"}},
        {"toggle: the velocity stands under v, and is no part of the deformation", false, &MarkedStructure::AddToggle,
         {"ry0\nT,a,b,a,82,\n,,,Damper,C(11,12,60,13),S(21,22,23),\n,,,Arm 0-1,31,32,33,M(51,52,53),\n,,,Arm 0-3,41,42,43"
          ",\n,,,EED,1,2,3,4,5,6,7,8,9",
          "\nT,a,b,a,99,-62,\n,,,Damper,C(17,15,64,13),S(-24,-26,23),\n,,,Arm 0-1,-34,-36,33,M(-54,-56,53)"
          ",\n,,,Arm 0-3,-44,-46,43,\n,,,EED,-71,-71,-71,-71,-71,-71,-71,-71,-71",
          ",99,61~-62,\n,,,Damper,C(17~-14,15~-16,64~-63,13),S(27~-24,25~-26,23),\n,,,Arm 0-1,37~-34,35~-36,33"
          ",M(57~-54,55~-56,53),\n,,,Arm 0-3,47~-44,45~-46,43,\n,,,EED,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71"
          ",70~-71,70~-71"}},
        {"panel", false, &MarkedStructure::AddPanel,
         {"(1) Joint-panel element\nP2,b, Sy(Msx=11, rx=12)", "(1) Joint-panel extreme results\nP2,b, Sy(Msx=-14, rx=-16, e=13)",
          "(1) Joint-panel max~min results\nP2,b, Sy(Msx=17~-14, rx=15~-16, e=13)"}},
    };
    // clang-format on
    for (const TableCase& test : cases) {
        SCOPED_TRACE(test.name);
        MarkedStructure s;
        s.model.header.SetKind(AnalysisFlag::Dynamic);
        // The flag changes the columns as well as the values: a beam then has N1=30.5 and N2=31.5
        // around its marked force of 31, where otherwise there is a single N.
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads, test.staticLoads);
        test.build(s);
        OutputRun run(s);
        const auto texts = ElementTexts(run);
        // EndsWith also rejects a text that goes on after the expected row, but it says nothing
        // about what stands before the ending; cases that care about headings include them.
        for (std::size_t view = 0; view < texts.size(); ++view) EXPECT_THAT(texts[view], EndsWith(test.endings[view]));
    }
}

TEST(ElementTables, LeaveOutTheUnitsThatADeviceLacks) {
    const std::string toggleHeads =
        "\n,Damper,C(f,v,d,e),S(f,d,e)\n,Arm 0-1,f,d,e,M(m,r,e)\n,Arm 0-3,f,d,e"
        "\n,EED,dx1,dz1,dx2,dz2,dx3,dz3,dx0,dz0,ry0";
    const std::string massHead = "\nName,location,dir,Mass,element D, inertia f,a,kinematic energy";
    // clang-format off
    const std::vector<TableCase> cases{
        {"toggle without spring and inner link: no damper response, no S( and no M(", false,
         [](MarkedStructure& s) {
             s.AddToggle();
             s.model.toggles[0].flags = {};
             // Cleared flags and a link of length 0 take out the S( and M( groups, and the
             // response after the node names too: the step row ends in "a," where a full toggle
             // has 82, the damper's 60 plus the spring's 22. The headings stay the same.
             s.model.toggles[0].linkLength = 0;
         },
         {"\n\n(1) Toggle element\nName,N1,N2,N3,damper f/d" + toggleHeads + "\nT,a,b,a,\n,,,Damper,C(11,12,60,13)"
          ",\n,,,Arm 0-1,31,32,33,\n,,,Arm 0-3,41,42,43,\n,,,EED,1,2,3,4,5,6,7,8,9",
          "\n\n(1) Toggle element extreme results\nName,N1,N2,N3,Total e,Damper f/d" + toggleHeads +
              "\nT,a,b,a,99,\n,,,Damper,C(17,15,64,13),\n,,,Arm 0-1,-34,-36,33,\n,,,Arm 0-3,-44,-46,43"
              ",\n,,,EED,-71,-71,-71,-71,-71,-71,-71,-71,-71",
          "\n\n(1) Toggle element max~min results\nName,N1,N2,N3,Total e,Damper f/d" + toggleHeads +
              "\nT,a,b,a,99,\n,,,Damper,C(17~-14,15~-16,64~-63,13),\n,,,Arm 0-1,37~-34,35~-36,33"
              ",\n,,,Arm 0-3,47~-44,45~-46,43,\n,,,EED,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71,70~-71"}},
        {"mass without dashpot", false,
         [](MarkedStructure& s) {
             s.AddDamper(DamperType::Mass);
             s.model.dampers[0].dashpot = {};
             s.model.header.outputKindWord = ComponentKind::MassDamper;
         },
         {"\n\n(1) Damping element" + massHead + "\nD,a-b,TX,Mass,1,31,32,33",
          "\n\n(1) Damping element extreme results" + massHead + "\nD,a-b,TX,Mass,-2,-34,-36,33",
          "\n\n(1) Damping element max~min results\nMass-damper: element D, mass(fi,a,e)"
          "\nD,a-b,TX,Mass, D=2~-2, M(37~-34,35~-36,33)"}},
        {"multi-direction damper of one spring: no sub-element lines", false,
         [](MarkedStructure& s) {
             // Marked(10) gives a force of 11, a deformation of 12 and an energy of 13, with
             // maxima of 17 and 15 and minima of -14 and -16. A sub-element count of 1 puts them
             // on the damper's own line as "MDD spring", where two sub-elements get a line apiece.
             const ComponentRef spring = s.Marked(10);
             s.model.dampers.push_back({.name = {"D"},
                                        .flags = {DeviceFlag::MultiDirection, DeviceFlag::SpringType, DeviceFlag::TX},
                                        .nodes = {0, 1},
                                        .spring = spring});
             s.model.dampers[0].SubCount() = 1;
         },
         {"\nD,a-b,TX,MDD spring,11,12,13", "\nD,a-b,TX,MDD spring,-14,-16,13",
          "\nD,a-b,TX,MDD spring, S(17~-14,15~-16,13)"}},
        {"composite without outer spring", false,
         [](MarkedStructure& s) {
             s.AddDamper(DamperType::Composite);
             // Without the outer spring its three values go, and the row has 1,3,4 directly after
             // the type; the sub-element lines are the same as with it.
             s.model.dampers[0].spring = {};
         },
         {",Composite,1,3,4\n,Sub-element 1,,Maxwell,21,22,23,31,32,33\n,Sub-element 2,,dashpot,41,42,43",
          ",Composite,-2,-6,4\n,Sub-element 1,,Maxwell,-24,-26,23,-34,-36,33\n,Sub-element 2,,dashpot,-44,-46,43",
          ",Composite,2~-2,6~-6,4\n,Sub-element 1,,Maxwell, S(27~-24,25~-26,23), C(37~-34,35~-36,33)"
          "\n,Sub-element 2,,dashpot, C(47~-44,45~-46,43)"}},
        {"panel with both planes", false,
         [](MarkedStructure& s) {
             s.AddPanel();
             // Plane X is added to a panel that has plane Y, and it is printed first, as Sx with
             // Msy. Marks from 20 keep it apart from the 11 and 12 of Sy.
             s.model.panels[1].shear[kPlaneX] = s.Marked(20);
         },
         {"\nP2,b, Sx(Msy=21, ry=22), Sy(Msx=11, rx=12)", "\nP2,b, Sx(Msy=-24, ry=-26, e=23), Sy(Msx=-14, rx=-16, e=13)",
          "\nP2,b, Sx(Msy=27~-24, ry=25~-26, e=23), Sy(Msx=17~-14, rx=15~-16, e=13)"}},
    };
    // clang-format on
    for (const TableCase& test : cases) {
        SCOPED_TRACE(test.name);
        MarkedStructure s;
        s.model.header.SetKind(AnalysisFlag::Dynamic);
        test.build(s);
        OutputRun run(s);
        const auto texts = ElementTexts(run);
        for (std::size_t view = 0; view < texts.size(); ++view) EXPECT_THAT(texts[view], EndsWith(test.endings[view]));
    }
}

TEST(ElementTables, ASwitchedOffDamperHasNoRowInAnyView) {
    // Data preparation switches off a damper whose HD is missing and leaves it no states: its references would read
    // whatever lies at offset 0. One switched off in the source keeps states that nothing advances.
    MarkedStructure s;
    s.model.header.SetKind(AnalysisFlag::Dynamic);
    s.AddDamper(DamperType::Dashpot);
    // X and Y keep default references, so they stand for dampers without states; Z below is marked
    // like a working one and checks that the flag alone is enough to drop it.
    s.model.dampers.push_back({.name = {"X"}, .flags = {DeviceFlag::SwitchedOff, DeviceFlag::TX}, .nodes = {0, 1}});
    s.model.dampers.push_back(
        {.name = {"Y"}, .flags = {DeviceFlag::SwitchedOff, DeviceFlag::MassDamper, DeviceFlag::TX}, .nodes = {0, 1}});
    s.AddDamper(DamperType::Spring);
    s.model.dampers.back().name = {"Z"};
    s.model.dampers.back().flags.Set(DeviceFlag::SwitchedOff);
    OutputRun run(s);
    const auto texts = ElementTexts(run);
    const std::array<std::string, 3> activeRows{"\nD,a-b,TX,Dashpot,1,21,22,23", "\nD,a-b,TX,Dashpot,-2,-24,-26,23",
                                                "\nD,a-b,TX,Dashpot, D=2~-2, C(27~-24,25~-26,23)"};
    for (std::size_t view = 0; view < texts.size(); ++view) {
        // D comes first in the list, so an ending that matches its row already means that nothing
        // was printed for the dampers after it. The search for X, Y and Z tells which one is to
        // blame when that fails.
        EXPECT_THAT(texts[view], EndsWith(activeRows[view])) << view;
        for (const char* name : {"\nX,", "\nY,", "\nZ,"}) EXPECT_THAT(texts[view], Not(HasSubstr(name))) << view;
    }
}

TEST(ElementTables, ShowTheDuctilitiesOfYieldedComponentsOnly) {
    MarkedStructure s;
    // Stiffness 10 and yield force 10 put the yield deformation at 1, and behind it the slope is
    // half. A deformation of 3 then gives 10 + 0.5 * 10 * 2 = 20 and a ductility of 3. The bottom
    // is printed with its sign turned, hence -20 and -3.0000Y, and the damage report says B-Y.
    s.AddWall().flexural[kEnd1] = s.Bilinear(10, 10, 0.5F);
    s.AddIsolator();
    s.AddDamper(DamperType::Dashpot);
    OutputRun run(s);
    const std::int32_t bottom = run.model.walls[0].flexural[kEnd1].state;
    // The rule moves the states of the run, not those of s, since the writer prints the former.
    // That is why this comes after the run is made and the state index is taken from run.model.
    run.hysteresis.UniaxialRuleDispatch(bottom, 3);

    const auto texts = ElementTexts(run, Ductilities::Write);
    EXPECT_THAT(texts[0], HasSubstr(",Q,ductility\nW,a-a b-b,41,-20,21,31, Dub=-3.0000Y\n"));
    EXPECT_THAT(texts[1], HasSubstr(",47,-20,27,37, Dub=-3.0000Y\n"));
    // The bottom's range is negated whole, as its moment is: (-min)~(-max).
    EXPECT_THAT(texts[2], HasSubstr(",\n,,Mb=0~-20, Dub=0~-3.0000Y, Mt="));
    // The ring yields at a deformation of 10, and its springs always show their ductility.
    EXPECT_THAT(texts[0], EndsWith(",\n,X-Z, Fx=21,32, Du=3.2000,\n,Y-Z, Fy=24,42, Du=4.2000"));
    // Of a range only the maximum keeps its four decimals; the minimum is cut to its significant digits.
    EXPECT_THAT(texts[2], EndsWith(", Dy=45~-46, Du=4.5000~-4.6"));

    run.writer.WriteDamageReport();
    EXPECT_EQ(run.TakeText(), "\n\nDAMAGE AT STEP 0\n\nW (a-a,b-b) B-Y");
}

TEST(DamageReport, CountsBranchesAreasAndSprings) {
    MarkedStructure s;
    const ColumnRecord column = s.AddSectionColumn();
    s.model.panels.push_back({.node = 1, .shear = {s.Marked(0), s.Marked(0)}});
    // Flags go to plane Y, while plane X stays undamaged and is left out of the list, which reads
    // Sy+Y-C: yield on the positive side, crack on the negative.
    s.State(s.model.panels[0].shear[kPlaneY].state).flags = {HdFlag::YieldPositive, HdFlag::CrackNegative};
    s.State(column.BiaxialSpringState(kPlaneY)).flags = HdFlag::CrackNegative;
    for (int end : kBothEnds) {
        SectionComponent(s.model.hdTable, s.model.hdStates, column.Section(end).state)
            .ForEachSpring([&](const SectionSpring& spring) {
                // The springs at x < 0 yield in both sections, those at x > 0 in the top one
                // alone. The bottom is listed with one share of 0.5 and the word yield, the top
                // with a share for either side, Sc0.5 and St0.5, and the word damage.
                if (spring.position.x < 0) spring.state.SetBranch(Stage::Yield, Side::Negative);
                if (spring.position.x > 0 && end == kEnd2) spring.state.SetBranch(Stage::Yield, Side::Positive);
            });
    }
    OutputRun run(s);
    run.writer.WriteDamageReport();
    EXPECT_THAT(run.TakeText(),
                EndsWith("\nMS (a-b) bMS(St0.5 yield) tMS(Sc0.5 St0.5 damage) MSS2(-C1)\nP1(b) Sy+Y-C"));
}

// A failed column is marked by what failed, in its damage list and in its damage word. A column of a data file written
// before the cause was kept carries neither cause, and its sections read as failed, as they did then.
TEST(DamageReport, AFailedColumnIsMarkedByWhatFailed) {
    using enum ColumnExtraFlag;
    struct Case {
        const char* what;
        Flags<ColumnExtraFlag> flags;
        const char* list;
        std::uint32_t marks;  ///< added to the word of the column standing
    };
    const Case cases[] = {
        {"sections", {Failed, SectionsFailed}, "\nMS (a-b) bMS(damage) tMS(damage)", 0x4040},
        {"a file without the cause", Failed, "\nMS (a-b) bMS(damage) tMS(damage)", 0x4040},
        {"ring", {Failed, ShearFailed}, "\nMS (a-b) MSS2(damage)", 0xC00000},
        {"standing", {}, "", 0},
    };
    const auto wordOf = [](const OutputRun& run) {
        std::array<DamageWord, 1> words{};
        FillDamageWords(run.run, words);
        return words[0].ToWord();
    };
    MarkedStructure sound;
    sound.AddSectionColumn();
    // The word of a sound column is the base for the comparison. A cause may add its marks but not
    // clear a bit that the standing column has, which the OR in the last check demands.
    const std::uint32_t standing = wordOf(OutputRun(sound));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkedStructure s;
        s.AddSectionColumn().extraFlags = c.flags;
        OutputRun run(s);
        run.writer.WriteDamageReport();
        EXPECT_EQ(run.TakeText(), std::string("\n\nDAMAGE AT STEP 0\n") + c.list);
        EXPECT_EQ(wordOf(run), standing | c.marks);
    }
}

TEST(NodeTables, KeepEmptyCellsAndAddTheGroundAcceleration) {
    MarkedStructure s;
    s.model.header.SetKind(AnalysisFlag::Dynamic);
    OutputRun run(s);
    const int x = run.Equation(1, Dof::TX);
    run.memory.vectors.displacement[x] = 1;
    run.memory.vectors.acceleration[x] = 2;
    run.memory.vectors.supportReactions[1] = 3;
    run.model.header.groundValues[Dof::TX] = 0.5F;
    run.memory.peaks.max.displacement[x] = 2;
    run.memory.peaks.min.displacement[x] = -2;
    run.memory.peaks.max.reactions[0] = 4;

    run.writer.WriteNodeResults(false);
    // A node has an empty cell for a direction it has no value in: a has none under TZ, b none
    // under RY. The comma stays, also at the end of a row, so the columns keep their places.
    EXPECT_EQ(Short(run.TakeText()),
              "\n(1) Node displacement (in global coordinate direction)\nNode,TX,TZ,RY\na,0,,0\nb,1,0,"
              "\n(2) Support reaction (in support-direction)\nNode,PX,MY\na,0,3");
    // At step 0 the text ends after the reactions, so the step is raised to 1 to get the
    // acceleration tables. Absolute acceleration adds that of the ground: b has 2 + 0.5 = 2.5, and
    // a, with no acceleration relative to the ground, has 0.5.
    run.model.header.currentStep = 1;
    run.writer.WriteNodeResults(false);
    EXPECT_THAT(Short(run.TakeText()), HasSubstr("direciton)\nNode,TX,TZ,RY\na,0.5,,0\nb,2.5,0,\n(5) Node relative"));
    run.writer.WriteNodeExtremes();
    // Maximum 2 and minimum -2 are equally far from zero, and the extreme view shows the minimum.
    EXPECT_THAT(Short(run.TakeText()), HasSubstr("\nb,-2,0,\n\n(8) Node absolute acceleration"));
    run.writer.WriteNodeMaxMin();
    const std::string ranges = Short(run.TakeText());
    EXPECT_THAT(ranges, HasSubstr("\nNode,TXmax,TXmin,TZmax,TZmin,RYmax,RYmin\na,0,0,,,0,0\nb,2,-2,0,0,,\n"));
    EXPECT_THAT(ranges, EndsWith("reactions max min (in support-direction)\nNode,PXmax,PXmin,MYmax,MYmin\na,4,0,0,0"));
}

// The argument works differently by analysis. True in a monotonic run takes peak values, -7 from
// peaks.max and -6 from maxForce; false under a fixed load leaves out the displacement table and
// prints the present force 5.
TEST(NodeTables, TheFlagAsksForDisplacementsOrForMonotonicExtremes) {
    MarkedStructure s;
    s.model.header.analysisWord.Set(AnalysisFlag::Monotonic);
    s.model.nodes[1].flags.SetDofs(Dof::TX);
    s.model.limitedSupports.push_back({.node = 1, .force = 5, .maxForce = -6});
    OutputRun pushed(s);
    pushed.memory.peaks.max.displacement[0] = -7;
    pushed.writer.WriteNodeResults(true);
    EXPECT_THAT(Short(pushed.TakeText()), testing::AllOf(HasSubstr("\nb,-7,0,\n"), EndsWith("\nb,-6,")));

    s.model.header.SetKind(AnalysisFlag::FixedLoad);
    OutputRun fixed(s);
    fixed.writer.WriteNodeResults(false);
    EXPECT_THAT(Short(fixed.TakeText()), testing::AllOf(Not(HasSubstr("displacement")), EndsWith("\nb,5,")));
}

/// One story of height 2 with a link, whose values are numbered from 1 in the order in which they are stored.
struct StoryRun : OutputRun {
    // Static, because the structure has to be complete before the base class is constructed from
    // it.
    static MarkedStructure Structure(const std::function<void(ModelHeader&)>& setUp) {
        MarkedStructure s;
        s.AddLinkCableAndSpring();
        s.AddStory(2);
        // Floors are stored from the top down, so index 0 is 2F, and the story between them is
        // printed as 1F-2F.
        s.model.floors[0].name.Assign("2F");
        s.model.floors[1].name.Assign("1F");
        setUp(s.model.header);
        return s;
    }
    explicit StoryRun(const std::function<void(ModelHeader&)>& setUp) : OutputRun(Structure(setUp)) {
        std::iota(memory.stories.all.begin(), memory.stories.all.end(), 1.0F);
        std::iota(memory.peaks.max.torsion.begin(), memory.peaks.max.torsion.end(), 91.0F);
        // Entry k, counted from 1, has n = 10k. Its twelve values are the maximum and minimum
        // along x with the y values that go with them, the same for y with x, and then maximum and
        // minimum for two specific directions: entry 1 has 10 and -11, with 12 and 13 beside them.
        // No number occurs twice within an entry, so a swapped pair shows.
        for (float n = 0; StoryPeak & peak : memory.peaks.stories) {
            n += 10;
            peak = {n, -n - 1, n + 2, n + 3, n + 5, -n - 4, n + 6, n + 7, n + 8, -n - 8, n + 9, -n - 9};
        }
    }
};

TEST(StoryTables, OfAStepFollowTheAnalysis) {
    StoryRun fixed([](ModelHeader& header) {
        header.SetKind(AnalysisFlag::FixedLoad);
        header.outputWord = OutputFlag::Emd;
    });
    fixed.writer.WriteStoryResults();
    // A direction takes 8 values here, 2 for the story and 3 for each of two floors, so y starts
    // at 9 and torsion at 17. Floor values are stored by quantity and then by floor, which gives
    // 3,5,7 for 2F and 4,6,8 for 1F.
    EXPECT_EQ(
        Short(fixed.TakeText()),
        "\n\n(1) Story shear force and interstory displacement angle\nStory,Qx,Dx,Qy,Dy,Mz,Rz\n1F-2F,1,2,9,10,17,18"
        "\n\n(2) Floor lateral force overturning moment and displacement\nFloor,Fx,Mx,Dx,Fy,My,Dy,Mz,Rz"
        "\n2F,3,5,7,11,13,15,19,21\n1F,4,6,8,12,14,16,20,22");

    StoryRun plane([](ModelHeader& header) {
        header.analysisWord = {AnalysisFlag::Dynamic, AnalysisFlag::DeformY, AnalysisFlag::PDeltaEquivalent};
        header.outputWord = OutputFlag::Ncd;
        header.currentStep = 1;
    });
    plane.writer.WriteStoryResults();
    // NCDy is the stored 6 divided by the story height of 2, which is why 3 turns up twice in the
    // story row and 6 not at all.
    EXPECT_THAT(
        Short(plane.TakeText()),
        HasSubstr("\nStory,Qy,Dy,Sy,Ry,OMy,NCDy,Vpy,Mz,Rz\n1F-2F,1,2,3,4,5,3,17,18,19\n\n(2) Floor lateral force "
                  "overturning moment and DAV\nFloor,Fy,My,Dy,Ay,Vy,Mz,Rz\n2F,7,9,11,13,15,20,22"));
    // A height of 0 gives 0 for the ratio instead of a division by zero.
    plane.model.stories[0].height = 0;
    plane.writer.WriteStoryResults();
    EXPECT_THAT(Short(plane.TakeText()), HasSubstr("\n1F-2F,1,2,3,4,5,0,17"));

    // A floor that moves only with the ground has no acceleration of its own, and the titles say so.
    plane.model.floors[1].flags.Set(FloorFlag::NoHorizontalDof);
    plane.writer.WriteStoryResults();
    EXPECT_THAT(Short(plane.TakeText()),
                HasSubstr("and DAV (A = 0 at 1F: no horizontal DOF of its own)\nFloor,Fy,My,Dy,Ay,Vy,Mz,Rz\n"));
    plane.writer.WriteStoryMaxMin();
    const std::string ranges = Short(plane.TakeText());
    EXPECT_THAT(ranges, HasSubstr(") Floor acceleration (0 at 1F: no horizontal DOF of its own)\nFloor,"));
    EXPECT_THAT(ranges, HasSubstr(") Floor velocity\nFloor,"));
}

TEST(StoryTables, ShowComponentsSpecificDirectionsAndPeaks) {
    StoryRun run([](ModelHeader& header) {
        header.analysisWord.Set(AnalysisFlag::PDeltaEquivalent);
        header.outputWord = {OutputFlag::Sfc, OutputFlag::Emd};
        header.specificDir = {30, 120};
    });
    run.writer.WriteStoryShearComponents();
    EXPECT_EQ(Short(run.TakeText()), "\n\n(1) Story-shear components\nStory,Vkx,Vky,Vpx,Vpy\n1F-2F,13,27,14,28");

    run.writer.WriteStoryExtremes();
    const std::string extremes = Short(run.TakeText());
    // The sixth quantity is divided by the height as well: 60 / 2 = 30 for EMDx and 65 / 2 = 32.5
    // for DMy. The five before it are the first and fifth values of entries 1 to 5, and torsion
    // starts at 91.
    EXPECT_THAT(extremes, HasSubstr("\nStory,Qx,Dx,Sx,Rx,OMx,EMDx,Qy,Dy,Sy,Ry,OMy,DMy,Mz,Rz"
                                    "\n1F-2F,10,20,30,40,50,30,15,25,35,45,55,32.5,91,92\n"));
    EXPECT_THAT(extremes, HasSubstr("\nStory,Q30,D30,S30,R30,M30,EMD30,Q120,D120,S120,R120,M120,EMD120\n1F-2F,18,28,"));
    // 138 and 139 are the maxima for the two specific directions in entry 13, where n is 130;
    // entry 14 follows with 148 and 149.
    EXPECT_THAT(extremes, EndsWith("specific direction\nStory,Vk30,Vk120,Vp30,Vp120\n1F-2F,138,139,148,149"));

    run.writer.WriteStoryMaxMin();
    const std::string ranges = Short(run.TakeText());
    // |X|max is the larger size of the two ends, 11 from 10 and -11, and |Y|max is 15 from 15 and
    // -14.
    EXPECT_THAT(
        ranges,
        HasSubstr(") Story shear force\nStory,Xmax,Yxmax,Xmin,Yxmin,Xymax,Ymax,Xymin,Ymin,|X|max,|Y|max,"
                  "(T30)max,(T30)min,(T120)max,(T120)min\n1F-2F,10,12,-11,13,16,15,17,-14,11,15,18,-18,19,-19"));
    // The minima of torsion were left at 0. The maxima run on from 91: two for the story, then Mz
    // of both floors, then Rz of both.
    EXPECT_THAT(ranges, HasSubstr("torsional results\nFloor,Mzmax,Mzmin,Rzmax,Rzmin\n2F,93,0,95,0\n1F,94,0,96,0\n"));
    EXPECT_THAT(ranges, testing::ContainsRegex("P-Delta component\nStory[^\n]*\n1F-2F,140,"));
}

}  // namespace
}  // namespace kovra::kv2
