/*
 * Tests the draft behind the basic area dialog from two sides: how it presents a stored area, and
 * whether an untouched area survives a trip through it unchanged. The fixture opens one sample and
 * compares the fields of a draft with known values. The round trip walks the areas of many models,
 * including one built from the source text below, and takes two paths per area: the normal
 * confirmation, which must find nothing to write, and a forced write-back, whose record must match
 * the stored one in its bytes.
 */
#include "main/project/basic_area_draft.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "main/project/commands.h"
#include "main/project/section_editor.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/section/area_text.h"
#include "shared/section/section_lookup.h"
#include "support/scripted_prompter.h"

namespace kovra::app {
namespace {

/// Sample_S12: the model in metres, the sections shown in millimetres.
struct SampleS12 : ::testing::Test {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here runs on a
    // model that did not open.
    void SetUp() override {
        ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    }
    const Model& model() { return app->store.model; }
    // The name must exist in the model, since the lookup result is dereferenced unchecked. The
    // reference points into the model that the app holds, so it must not outlive a change to the
    // sections.
    const Section& section(std::string_view name) { return *FindSection(model().sectionData, name); }
    // Builds a draft the way the round trip does, from the table, the section data head, the units
    // and the section. The area index counts from 0, and without one the first area is opened.
    BasicAreaDraft Open(std::string_view name, std::size_t area = 0) {
        return BasicAreaDraft(app->store.Table(), model().sectionData.head, model().header.Units(), section(name),
                              area);
    }
    test::TestApp app;
    test::ScriptedPrompter prompter;
};

TEST_F(SampleS12, OpensTheColumnSquareInTheSectionUnits) {
    BasicAreaDraft draft = Open("SC1");
    EXPECT_EQ(draft.Title(), "KOVRA - Basic Area Data of Section: SC1");
    EXPECT_EQ(draft.UnitText(), "Unit: mm");
    EXPECT_EQ(draft.Shape(), AreaShape::Square);
    EXPECT_EQ(draft.ShapeIndex(), 0);
    // The model is in metres, so a side of 0.7 m has to appear as 700. The conversion is in
    // floating point, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(draft.values.D, 700);
    EXPECT_FLOAT_EQ(draft.values.Rx, 60);
    EXPECT_EQ(draft.values.n1, 16u);
    EXPECT_EQ(draft.values.rebarMaterial, "S-345M");
    EXPECT_EQ(draft.values.rebar, "JD25");
    EXPECT_EQ(draft.values.hoopMaterial, "S-295");
    EXPECT_EQ(draft.values.hoopBar, "JD10");
    EXPECT_FLOAT_EQ(draft.values.hoopSpacing, 100);
    EXPECT_EQ(draft.values.concrete, "C-30");
    EXPECT_TRUE(draft.Checked(AreaControl::ConfinedCore));
    EXPECT_TRUE(draft.Checked(AreaControl::BarsInConfinement));
    EXPECT_FALSE(draft.fourCorner);
    EXPECT_TRUE(draft.Checked(AreaControl::FirstArrangement));
}

// Comparing memory is stricter than comparing fields: 0.0 and -0.0 count as different, equal NaN
// bit patterns count as equal, and any padding takes part. This is what lets the round trip claim
// bit-for-bit equality.
bool SameBytes(const BasicArea& a, const BasicArea& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The 32-bit words in which two areas differ, by their byte offsets.
std::string Diff(const BasicArea& a, const BasicArea& b) {
    std::string text;
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    // Steps through whole 32-bit words, so the size of the record has to be a multiple of 4. A
    // change in the third word alone gives " @8"; equal records give an empty text.
    for (std::size_t at = 0; at < sizeof a; at += 4) {
        if (std::memcmp(x + at, y + at, 4) != 0) text += " @" + std::to_string(at);
    }
    return text;
}

/// A steel column whose model also holds unused sections of every shape and variant that the source file can give.
const char* const kEveryShape = R"(Title=Every kind of basic area
Unit system: kN m sec
//analysis control data
pushover static analysis
2D deformation in X-direction
absolute displacement limit = 0.1
master displacement TX at node N2
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//column, unit(kN m)
C1 N1 N2 SC1 /ms
//material property, unit(N mm)
SM325 SS3 205000 T(325 0 1 0)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
S45C-2 SS3 200000 T(295 0 1 0.01) P(0 0.2 0.5)
CD10 71
CD25 507
//member section, unit(N mm)
SC1
box[400 400 20 20) SM325
SX1
square(2000) C24
square(500, 10 -20, 30) SM345(12CD25, 50, 60) S45C-2(dox2y3CD10@100) C24 /c /s
rectangle(400 600) SM345(4 3 2 CD25/CD10 50 40) SM345(x2CD10@150) C24
rectangle(400 600) SM345(4 0 0 2 CD25 50 40) C24
rectangle(400 600) SM345[4 2 CD25 50 60) C24
rectangle(400 600) SM345[8 CD25 50) C24
slab(1000, 150) SM345(6CD10@200) C24
slab(1000, 150, 0 300) SM345(5CD10/CD25@200, 30T) C24
slab(1000, 150) SM345(5CD10@200, 30B) C24
wall(3000, 200) SM345(15CD10@200, 40QCD25) SM345(y2CD10@200) C24 /c
wall(3000, 200) SM345(15CD10@200, 40M) C24
wall(3000, 200) C24
triangle(300, 200, 5 6, 90) C24
circle(600, 1 2) SM345(8CD25, 100R) SM345(dCD10@80) C24
oval(400, 300, 1 2 45) SM345(5, 2, 1, CD25, 50) SM345(y1CD10@80) C24
H-steel(400, 200, 13, 8) SM345 S45C-2
I-steel(300, 200, 400, 13, 8, 0 5) SM345
L-steel(100, 90, 9, 7) SM345
channel(80, 200, 11, 7) SM345
plate(200, 12, 0 0 90) SM345
box(400 300 12 24) S45C-2 C24
box[400 300 12 9) SM345 S45C-2
pipe(400, 10) S45C-2
square(100, 50 0)
CI120a(100 50 45) SM345
rebar SM345(CD25, -10, 20) A0 /s
rebar SM345(CD25, 0, 0) X4@100
rebar SM345(CD25, 0, 0) X4@100 Y2@-50 A1
rebar SM345(CD25, 0, 0) Y3@50 A4
rebar SM345(CD25, 0, 0) L3@10@20
rebar SM345(CD25, 0, 0) 8R(200,100) @-30,180
rebar SM345(CD25, 0, 0) 6R(150)
SP1
pipe(400, 10) S45C-2 C24
circle(100, 20 0)
//load factor
node N2 Px=1
//
)";

/// Every area of every section of the samples, the verification models and `kEveryShape`: opened and checked
/// untouched, it asks nothing and writes nothing; written back all the same, it is the record that was read.
TEST(BasicAreaDraftRoundTrip, UntouchedAreasComeBackBitForBit) {
    namespace fs = std::filesystem;
    std::vector<std::string> files = test::AreaModelFiles();
    files.push_back("");
    // Collects the shapes met in all files, with duplicates merged, so that the last check can
    // tell whether the loop covered them.
    std::set<AreaShape> shapes;
    for (const std::string& file : files) {
        // A new app per file, so that neither the model nor the working folder of one file reaches
        // the next.
        test::TestApp app;
        if (file.empty()) {
            ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
        } else {
            // Copies the regular files beside the model too, not just the model, so that it opens
            // from the app's own folder with its neighbours present and the source folder stays as
            // it was. Subfolders are left out.
            for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
                if (entry.is_regular_file()) {
                    fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
                }
            }
            // The scripted answer has to be in place before the open command runs, and it names
            // the copy, not the source.
            app.user.files = {app.folder.Path(fs::path(file).filename().string())};
            OnFileOpen(*app);
        }
        const Model& model = app->store.model;
        const MT_table& table = app->store.Table();
        for (const Section& section : model.sectionData.sections) {
            for (std::size_t i = 0; i < section.areas.size(); ++i) {
                SCOPED_TRACE(file + " " + std::string(section.name.View()) + " area " + std::to_string(i + 1));
                shapes.insert(section.areas[i].Shape());
                BasicAreaDraft draft(table, model.sectionData.head, model.header.Units(), section, i);
                test::ScriptedPrompter prompter;
                // First path: nothing was edited, so confirming must report no change and must not
                // have put any question to the user.
                const AreaCheck ok = draft.Ok(prompter);
                EXPECT_EQ(ok.result, ui::CommitResult::Unchanged) << ok.message;
                EXPECT_TRUE(prompter.texts.empty());

                // Second path, on a fresh draft, so that nothing the confirmation did to the first
                // one can influence the result.
                BasicAreaDraft forced(table, model.sectionData.head, model.header.Units(), section, i);
                const auto names = forced.CheckNames();
                // Fatal because the references are dereferenced for the write-back below.
                ASSERT_TRUE(names.references) << names.message;
                const bool hollow = section.areas[i].IsHollow();
                // A host is looked up for hollow areas alone; a solid area is written back with
                // none.
                const AreaEdit edit = forced.WriteBack(*names.references, hollow ? forced.FindHost() : std::nullopt);
                // The edit goes into a copy, so the model keeps the stored area as the reference
                // to compare with.
                Section written = section;
                written.areas[i] = edit.area;
                // Must run after the area is replaced and before the comparison: the record is
                // compared whole, so the values that the recomputation sets have to match as well.
                RecomputeSection(written, model.sectionData.head, table, model.header.Units());
                EXPECT_TRUE(SameBytes(written.areas[i], section.areas[i]))
                    << AreaText(section.areas[i], table, AreaTextStyle::Source, 1000) << " became"
                    << AreaText(written.areas[i], table, AreaTextStyle::Source, 1000)
                    << Diff(section.areas[i], written.areas[i]);
            }
        }
    }
    // Fails when some shape never occurred in any file, which would otherwise let the round trip
    // pass without having tried it. A shape added to the list therefore needs an area in one of
    // the sources.
    EXPECT_EQ(shapes.size(), kAreaShapes.size());
}

}  // namespace
}  // namespace kovra::app
