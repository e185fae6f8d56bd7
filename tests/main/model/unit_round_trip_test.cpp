#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/model/node_texts.h"
#include "main/model/unit_change.h"
#include "main_support/area_round_trip.h"
#include "main_support/device_units_source.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/member_load_source.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "platform/file.h"
#include "support/files.h"

namespace kovra::test {
namespace {

std::size_t ChangedLines(std::string_view before, std::string_view after) {
    std::size_t count = 0;
    for (const LineHunk& hunk : LineHunks(before, after)) count += std::max(hunk.removed.size(), hunk.added.size());
    return count;
}

/// Opens `source` as project P, takes it to `units` and saves and reopens it; false, with the failure reported, where
/// one of those steps fails.
bool OpenedInUnitsAndSaved(TestApp& app, const std::string& source, UnitPair units) {
    if (app.Open("P", source).empty()) {
        ADD_FAILURE() << "not opened\n" << app.Log();
        return false;
    }
    if (const testing::AssertionResult changed = ChangeUnits(app, units); !changed) {
        ADD_FAILURE() << changed.message();
        return false;
    }
    if (!SaveAndReopen(app)) {
        ADD_FAILURE() << "not saved and reopened\n" << app.Log();
        return false;
    }
    return true;
}

/// Each sample and verification model taken to other units, saved and read by KV1, then back to its own units and
/// saved: the file is the one the user wrote, byte for byte. In between, the 12-story sample holds its values with
/// the fewest digits in the forms it types them: 43 m is 43000 mm or 4300 cm, 9.80665 m/s² is 980.665 cm/s² (not
/// 980.66504), and the section and the bars in millimetres keep their numbers (not 399.99997 for 400).
TEST(UnitsThereAndBack, GiveTheFileAsItWas) {
    const std::map<std::string, std::vector<std::string>> inBetween{
        {"kN mm",
         {"\ngravity acceleration = 9806.65\n", "\nRF Z=43000\n", "\nX2 6000\n", "\nJD13 126.7\n",
          "\nrectangle(400 700) S-345(4 4 2 2 JD25 60 60) S-295(JD10@200) C-30\n", "\nX1&X5 Y1&Y4 2F:RF W=108\n"}},
        {"tonf cm",
         {"\ngravity acceleration = 980.665\n", "\nRF Z=4300\n", "\nX2 600\n", "\nJD13 126.7\n",
          "\nrectangle(400 700) S-345(4 4 2 2 JD25 60 60) S-295(JD10@200) C-30\n"}},
    };
    std::size_t changed = 0;
    int cases = 0;
    for (const std::string& path : AreaModelFiles()) {
        const std::string source = ReadWholeFile(path).value_or("");
        for (const UnitPair units : {UnitPair{kKilonewton, kMillimetre}, UnitPair{6 /* tonf */, kCentimetre}}) {
            SCOPED_TRACE(path + " in " + UnitSystemName(units));
            TestApp app;
            ASSERT_TRUE(OpenCopyRead(app, path)) << app.Log();
            const UnitPair own = app->Header().Units();
            if (own == units) continue;
            ASSERT_TRUE(ChangeUnits(app, units));
            ASSERT_TRUE(SaveAndReopen(app));
            const std::string converted = SavedSource(app);
            if (path.ends_with("Sample_S12.DAT")) {
                for (const std::string& line : inBetween.at(UnitSystemName(units))) {
                    EXPECT_THAT(converted, testing::HasSubstr(line));
                }
            }
            ASSERT_TRUE(ChangeUnits(app, own));
            ASSERT_TRUE(SaveAndReopen(app));
            const std::string back = SavedSource(app);
            changed += ChangedLines(source, back);
            ++cases;
            EXPECT_TRUE(back == source) << "back:\n"
                                        << Differences(source, back) << "in between:\n"
                                        << Differences(source, converted);
        }
    }
    std::printf("round trips: %d, lines changed: %zu\n", cases, changed);
}

/// A weight line of several values that adds to others on some nodes: the sums of the converted lines part from the
/// nodes' converted values by the rounding of float sums (3.1 + 0.37 kN·m² is 3.4699998, which in millimetres is
/// 3469999.8, where the lines give 3100000 + 370000), yet they are one value to the file's precision. Every line
/// takes the change in its words, KV1 reads each node's sum, and back in metres the file is as typed.
TEST(UnitsThereAndBack, WeightLinesOfSeveralValuesThatAddUpKeepTheirWords) {
    std::string source = ReadWholeFile(SourcePath("tests/verification/models/floor_load/floor_load.DAT")).value_or("");
    const std::string typed =
        "X1:X3 Y1&Y3 1F Wx=10.3 Wy=7.7 Jz=3.1\nX1&X3 Y2 1F Wx=10.3 Wy=7.7 Jz=3.1\n"
        "X2 Y1 1F Wx=1.7 Wy=2.9 Jz=0.37\nX1 Y1&Y2 1F Wx=5.55 Wy=4.45 Jz=1.13\n";
    const std::string weights = "X2 Y1&Y3 1F W=10\nX1&X3 Y2 1F W=10\n";
    ASSERT_NE(source.find(weights), std::string::npos);
    source.replace(source.find(weights), weights.size(), typed);
    // The lines in each unit system, and the sums that KV1 reads for X2 Y1 and X1 Y1 (Wx, Wy, Jz), by hand.
    const struct {
        UnitPair units;
        std::string lines;
        std::array<std::array<float, 3>, 2> sums;
    } cases[] = {
        {{kKilonewton, kMillimetre},
         "X1:X3 Y1&Y3 1F Wx=10.3 Wy=7.7 Jz=3100000\nX1&X3 Y2 1F Wx=10.3 Wy=7.7 Jz=3100000\n"
         "X2 Y1 1F Wx=1.7 Wy=2.9 Jz=370000\nX1 Y1&Y2 1F Wx=5.55 Wy=4.45 Jz=1130000\n",
         {{{12, 10.6F, 3.47e6F}, {15.85F, 12.15F, 4.23e6F}}}},
        // 1 kN is 1/9.8 tonf, 1 m² is 10⁴ cm²: each value changes, by hand, in the lines as typed.
        {{6 /* tonf */, kCentimetre},
         "",
         {{{12 / 9.8F, 10.6F / 9.8F, 3.47e4F / 9.8F}, {15.85F / 9.8F, 12.15F / 9.8F, 4.23e4F / 9.8F}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitSystemName(c.units));
        TestApp app;
        ASSERT_TRUE(OpenedInUnitsAndSaved(app, source, c.units));
        const std::string saved = SavedSource(app);
        const std::string title = "\n//node weight, unit(" + UnitSystemName(c.units) + ")\n";
        if (!c.lines.empty()) {
            EXPECT_THAT(saved, testing::HasSubstr(title + c.lines + "//beam"));
        } else {
            const std::size_t at = saved.find(title);
            ASSERT_NE(at, std::string::npos) << saved;
            const std::vector<std::string> lines =
                LinesOf(saved.substr(at + title.size(), saved.find("//beam", at) - at - title.size()));
            ASSERT_EQ(lines.size(), 4u) << saved;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const std::string location = LinesOf(typed)[k].substr(0, LinesOf(typed)[k].find(" Wx="));
                EXPECT_THAT(lines[k], testing::StartsWith(location + " Wx=")) << saved;
            }
        }
        const Model& model = app->store.model;
        const char* nodes[] = {"X2 Y1 1F", "X1 Y1 1F"};
        for (std::size_t n = 0; n < 2; ++n) {
            const std::optional<std::int32_t> node = app::ParseNodeName(model, nodes[n]);
            ASSERT_TRUE(node) << nodes[n];
            const NodeRecord& record = model.nodes[*node];
            const float read[] = {record.weight[0], record.weight[1], record.inertia[2]};
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(read[k], c.sums[n][k], 2e-6 * c.sums[n][k]) << nodes[n];
        }
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app));
        EXPECT_EQ(SavedSource(app), source) << Differences(source, SavedSource(app));
    }
}

/// Files whose lines no sample spells: a shear spring with the vector typed and the offsets of both ends in one group,
/// dampers, a panel in units of its own, a coordinate system, and load blocks in units of their own. In between they
/// hold the values in the new units as they would have been typed, by hand: 2 m is 2000 mm or 200 cm, a mass of
/// 2 kN·s²/m is 0.002 kN·s²/mm, a weight of 19.6133 kN stays; the panel and the load case in kN and mm keep their
/// words.
TEST(UnitsThereAndBack, DevicesAndLoadBlocksGiveTheFileAsItWas) {
    const struct {
        std::string_view source;
        UnitPair units;
        std::vector<std::string> inBetween;
    } cases[] = {
        {kDevicesInUnits,
         {kKilonewton, kMillimetre},
         {"\nLC1 new origin (1000 2000 0) X(2000 3000 0) Y(0 3000 0)\n",
          "\nSP1 N1-N3 SN U5 x(0 0 1) SL=2000 offset(100 0 200, 0 0 -100)\n", "\nSP2 N4 TX U5 offset(100 0 200)\n",
          "\nD1 N1-N3 TX C(U8) S(U6) offset(100 0 0, 0 0 200)\n", "\nD2 N4-N2 SN C(U8) x(0 0 1) SL=1500\n",
          "\nD3 N3 TX M=0.002 C(U8)\n", "\nD4 N2 TX W=19.6133 C(U8)\n",
          "\n//panel, unit(kN m)\nN2 D(0.5, 0.5, 0.6) offset(0.05, 0, 0.1) SxU4\n"}},
        {kDevicesInUnits,
         {6 /* tonf */, kCentimetre},
         {"\nLC1 new origin (100 200 0) X(200 300 0) Y(0 300 0)\n",
          "\nSP1 N1-N3 SN U5 x(0 0 1) SL=200 offset(10 0 20, 0 0 -10)\n", "\nD2 N4-N2 SN C(U8) x(0 0 1) SL=150\n"}},
        {kMemberLoadPortal,
         {kKilonewton, kMillimetre},
         {"\nSP1 N3-N4 TX U7\n", "\n//load A, unit(kN mm)\nbeam B1 CZ(1000 -5)\nnode N3 Px=10 area(-5, 3000 4000)\n"}},
        {kMemberLoadPortal,
         {6 /* tonf */, kCentimetre},
         {"\n//load A, unit(kN mm)\nbeam B1 CZ(1000 -5)\nnode N3 Px=10 area(-5, 3000 4000)\n"}},
    };
    for (const auto& c : cases) {
        const std::string source(c.source);
        SCOPED_TRACE(source.substr(0, source.find('\n')) + " in " + UnitSystemName(c.units));
        TestApp app;
        ASSERT_TRUE(OpenedInUnitsAndSaved(app, source, c.units));
        const std::string converted = SavedSource(app);
        for (const std::string& line : c.inBetween) EXPECT_THAT(converted, testing::HasSubstr(line));
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app));
        EXPECT_EQ(SavedSource(app), source) << "back:\n"
                                            << Differences(source, SavedSource(app)) << "in between:\n"
                                            << Differences(source, converted);
    }
}

/// After a change of units, a gravity acceleration that the file leaves to KV1 is still left to it: KV1 takes its
/// default from the units, 9.8 m/s² as 9800 mm/s². One that the file types changes in its words.
TEST(UnitsThereAndBack, AGravityLeftToThePreparationStaysLeft) {
    const std::string building =
        ReadWholeFile(SourcePath("tests/verification/models/portal_frame/portal_frame.DAT")).value_or("");
    ASSERT_NE(building.find("\ngravity acceleration = 9.80665\n"), std::string::npos);
    const struct {
        std::string_view line;
        std::string_view written;
        float held;  // in kN and mm
    } cases[] = {{"", "", 9800},
                 {"\ngravity acceleration = 9.8", "\ngravity acceleration = 9800\n", 9800},
                 {"\ngravity acceleration = 9.80665", "\ngravity acceleration = 9806.65\n", 9806.65F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string source = building;
        source.replace(source.find("\ngravity acceleration = 9.80665"), 31, c.line);
        TestApp app;
        ASSERT_FALSE(app.Open("P", source).empty()) << app.Log();
        ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
        ASSERT_TRUE(SaveAndReopen(app));
        const std::string saved = SavedSource(app);
        if (c.written.empty()) {
            EXPECT_THAT(saved, testing::Not(testing::HasSubstr("gravity"))) << saved;
        } else {
            EXPECT_THAT(saved, testing::HasSubstr(c.written)) << saved;
        }
        EXPECT_EQ(app->Header().gravity, c.held);
    }
}

/// An isolator on a lead-rubber bearing takes its rubber from the bearing, whatever its line types: the typed
/// "thickness 0.2" beside a bearing of 0.25 m is no value of the model, yet it is the user's. The isolation section
/// keeps its units through the change, so the line stays as typed, though the bearing's 0.25 m, taken to millimetres
/// and back to the section's metres, comes out a float off.
TEST(UnitsThereAndBack, AValueThatThePreparationTakesElsewhereKeepsItsOwnWords) {
    std::string source =
        ReadWholeFile(SourcePath("tests/verification/models/isolator_yield/isolator_yield.DAT")).value_or("");
    const std::string ring = "S2 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)";
    ASSERT_NE(source.find(ring), std::string::npos);
    source.replace(source.find(ring), ring.size(), "S2 LRB 4 0.5 0.25 0.05 C(1000 50 13.0) P(1.0 1.0)");
    const struct {
        UnitPair units;
        std::string_view line;
    } cases[] = {{{kKilonewton, kMillimetre}, "\n//isolation, unit(kN m)\nI1 N2 AU1 SS2 thickness 0.2\n"},
                 {{6 /* tonf */, kCentimetre}, "\n//isolation, unit(kN m)\nI1 N2 AU1 SS2 thickness 0.2\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitSystemName(c.units));
        TestApp app;
        ASSERT_FALSE(app.Open("P", source).empty()) << app.Log();
        ASSERT_EQ(app->store.model.isolators.at(0).thickness, 0.25F);
        ASSERT_TRUE(ChangeUnits(app, c.units));
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        EXPECT_THAT(SavedSource(app), testing::HasSubstr(c.line)) << SavedSource(app);
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app));
        EXPECT_EQ(SavedSource(app), source) << Differences(source, SavedSource(app));
    }
}

/// A section title that names no units is read in the model's units: the values of such a section take a change of
/// the model's units in their words, and the title stays without units, read in the new ones, so that the file comes
/// back as typed. A member section keeps the units it was read in, and while the model is in others its title names
/// them.
TEST(UnitsThereAndBack, ATitleWithoutUnitsStaysWithout) {
    std::string source = ReadWholeFile(SourcePath("data/Sample/Sample_S12.DAT")).value_or("");
    for (const std::string_view name :
         {"floor", "frame", "supernode", "node DOF", "node location", "node weight", "beam"}) {
        const std::string title = "\n//" + std::string(name) + ", unit(kN m)\n";
        ASSERT_NE(source.find(title), std::string::npos) << name;
        source.replace(source.find(title), title.size(), "\n//" + std::string(name) + "\n");
    }
    const struct {
        UnitPair units;
        std::vector<std::string> inBetween;
    } cases[] = {
        {{kKilonewton, kMillimetre},
         {"\n//floor\n", "\nRF Z=43000\n", "\n//frame\n", "\n//node weight\n", "\n//beam, unit(kN m)\n"}},
        {{6 /* tonf */, kCentimetre}, {"\n//floor\n", "\nRF Z=4300\n", "\n//node weight\n", "\n//beam, unit(kN m)\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitSystemName(c.units));
        TestApp app;
        ASSERT_TRUE(OpenedInUnitsAndSaved(app, source, c.units));
        const std::string converted = SavedSource(app);
        for (const std::string& line : c.inBetween) EXPECT_THAT(converted, testing::HasSubstr(line));
        // KV1 reads the floors in the model's units: the roof is 43 m up.
        const auto& floors = app->store.model.floors;
        ASSERT_FALSE(floors.empty());
        EXPECT_FLOAT_EQ(std::ranges::max(floors, {}, &FloorRecord::level).level,
                        c.units.length == kMillimetre ? 43000 : 4300);
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app));
        // The beam section names its units from the change on: the file read in between says so.
        std::string expected = source;
        expected.replace(expected.find("\n//beam\n"), 8, "\n//beam, unit(kN m)\n");
        EXPECT_EQ(SavedSource(app), expected) << "back:\n"
                                              << Differences(expected, SavedSource(app)) << "in between:\n"
                                              << Differences(source, converted);
    }
}

}  // namespace
}  // namespace kovra::test
