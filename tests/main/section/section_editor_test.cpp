/*
 * Drives a SectionEditor over a sample model and checks what its edits leave in the store, in the
 * change flags and in the source text written from the model. Each test opens the sample afresh
 * and builds its editors on the shared store. Selecting the current row again switches area mode
 * on or off, and most area edits start from there. Where nothing may change, whole section data or
 * whole written sources are compared, so a stray write in them shows up.
 */
#include "main/section/section_editor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/model/model_edits.h"
#include "main_support/section_bytes.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"

namespace kovra::app {
namespace {

struct SampleEditor : ::testing::Test {
    void SetUp() override {
        ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
        // Emptied after the open, so that the flags a test finds come from its own edits and not
        // from loading.
        app->store.changes = {};
    }
    ModelStore& store() { return app->store; }
    test::TestApp app;
};

TEST_F(SampleEditor, SteppingThroughEverySectionAndAreaChangesNothing) {
    const SectionDataBlock before = store().model.sectionData;
    SectionEditor editor(store(), "");
    for (std::size_t row = 0; row < editor.Count(); ++row) {
        // SelectRow on the current row toggles area mode, so this first call is made only when the
        // row differs. If the editor opens on row 0, an unguarded call would enter area mode, the
        // next would leave it, and the assertion below would fail.
        if (editor.Current() != row) editor.SelectRow(row);
        editor.SelectRow(row);  // the selected row again: area mode
        ASSERT_TRUE(editor.AreaMode());
        // With n areas, n - 1 steps lead from the first to the last, so n calls also step beyond
        // an end; that must write nothing either.
        for (std::size_t k = 0; k < editor.SelectedSection()->areas.size(); ++k) editor.NextArea();
        editor.PriorArea();
        editor.SelectRow(row);  // and again: back to section mode
        EXPECT_FALSE(editor.AreaMode());
        EXPECT_EQ(editor.Current(), row);
    }
    EXPECT_TRUE(test::SameSectionBytes(store().model.sectionData, before));
    EXPECT_EQ(store().changes, Flags<Change>{});
}

TEST_F(SampleEditor, AnAddedAreaCountsInThePropertiesAtOnce) {
    SectionEditor editor(store(), "SG1");
    const float area = editor.SelectedSection()->concreteArea;
    const std::size_t areas = editor.SelectedSection()->areas.size();
    editor.SelectRow(editor.Current());
    ASSERT_TRUE(editor.AddArea());
    // The new area goes to the end and becomes the selected one: after three areas at indices 0 to
    // 2, it gets index 3.
    EXPECT_EQ(editor.AreaIndex(), areas);
    // The default rectangle is 600 x 800 mm; the model is in metres.
    EXPECT_NEAR(editor.SelectedSection()->concreteArea, area + 0.48f, 1e-6);
    EXPECT_EQ(editor.SelectedSection()->areaCount, areas + 1);
    EXPECT_TRUE(store().changes.Has(Change::ModelData));

    editor.DeleteArea();
    EXPECT_NEAR(editor.SelectedSection()->concreteArea, area, 1e-6);
    // Deleting the area at the end moves the selection to the one before it, so the index stays
    // within the list.
    EXPECT_EQ(editor.AreaIndex(), areas - 1);

    // Turning the only concrete area of a section hollow sums it up as a hollow once area mode ends.
    SectionEditor column(store(), "SC1");
    column.SelectRow(column.Current());
    BasicArea hollow = column.SelectedSection()->areas.at(0);
    hollow.areaFlags.Clear(AreaFlag::Concrete);
    column.ReplaceArea(hollow);
    column.LeaveAreaMode();
    EXPECT_TRUE(column.SelectedSection()->options.Has(SectionOption::HasHollow));
    EXPECT_FALSE(column.SelectedSection()->options.Has(SectionOption::HasConcrete));
}

TEST_F(SampleEditor, TheSymmetryOfAnAreaGoesWithIt) {
    constexpr Flags<SectionOption> kSymmetry{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY,
                                             SectionOption::SameBothAxes};
    // SC1 is one square at the origin: symmetric about both axes, and the same about either.
    SectionEditor column(store(), "SC1");
    ASSERT_EQ(column.SelectedSection()->options & kSymmetry, kSymmetry);
    column.SelectRow(column.Current());
    BasicArea rectangle = column.SelectedSection()->areas.at(0);
    rectangle.SetShape(AreaShape::Rectangle);
    // One side changes and the other keeps its length, so the axes are no longer alike; still
    // centred on the origin, the shape keeps both mirror symmetries.
    rectangle.dim1 = 0.4f;
    rectangle.barCount1 = rectangle.barCount2 = 4;
    column.ReplaceArea(rectangle);
    EXPECT_EQ(column.SelectedSection()->options & kSymmetry,
              (Flags<SectionOption>{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY}));
    // A shift of 0.1 m along x alone clears all three flags, the symmetry about x included.
    rectangle.x0 = 0.1f;
    column.ReplaceArea(rectangle);
    EXPECT_EQ(column.SelectedSection()->options & kSymmetry, Flags<SectionOption>{});
    // The source states that SG1, a web and two flanges, is symmetric about y: an edit keeps that.
    SectionEditor beam(store(), "SG1");
    ASSERT_TRUE(beam.SelectedSection()->options.Has(SectionOption::SymmetricAboutY));
    beam.SelectRow(beam.Current());
    beam.ReplaceArea(beam.SelectedSection()->areas.at(0));
    EXPECT_TRUE(beam.SelectedSection()->options.Has(SectionOption::SymmetricAboutY));
    // The source file written now says so of SC1 no longer.
    const std::string source = test::WrittenSource(*app);
    const std::size_t line = source.find("\nSC1");
    ASSERT_NE(line, std::string::npos);
    // The newline in the search ties the name to the start of a line. For "\nSC1 ab\n" the match
    // is at 0 and the next newline at 7, so 7 - 0 - 1 = 6 characters are taken, "SC1 ab". Without
    // a closing newline, npos gives an oversized count, which substr cuts at the end of the text.
    const std::string head = source.substr(line + 1, source.find('\n', line + 1) - line - 1);
    EXPECT_EQ(head.find("+x"), std::string::npos) << head;
    EXPECT_EQ(head.find("=xy"), std::string::npos) << head;
}

// The source states that SG1, of three areas, is symmetric about y. Left with its web alone, it is symmetric about
// both axes as that area is; given a second area, it is what the source stated again.
TEST_F(SampleEditor, TheSymmetryThatTheSourceStatesOutlastsTheAreasThatGaveItAWhile) {
    constexpr Flags<SectionOption> kSymmetry{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY,
                                             SectionOption::SameBothAxes};
    SectionEditor beam(store(), "SG1");
    beam.SelectRow(beam.Current());
    beam.NextArea();
    beam.DeleteArea();
    beam.DeleteArea();
    EXPECT_EQ(beam.SelectedSection()->options & kSymmetry,
              (Flags<SectionOption>{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY}));
    ASSERT_TRUE(beam.AddArea());
    beam.LeaveAreaMode();
    EXPECT_EQ(beam.SelectedSection()->options & kSymmetry, Flags<SectionOption>{SectionOption::SymmetricAboutY});

    const std::string source = test::WrittenSource(*app);
    const std::size_t line = source.find("\nSG1");
    ASSERT_NE(line, std::string::npos);
    const std::string head = source.substr(line + 1, source.find('\n', line + 1) - line - 1);
    EXPECT_NE(head.find(" +y"), std::string::npos) << head;
    EXPECT_EQ(head.find("+x"), std::string::npos) << head;
    ASSERT_FALSE(app.Open("Q", source).empty()) << app.Log();
    const Section* read = FindSection(store().model.sectionData, "SG1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->options & kSymmetry, Flags<SectionOption>{SectionOption::SymmetricAboutY});
}

TEST_F(SampleEditor, DeletionsThatWouldLoseDataAreRefused) {
    SectionEditor editor(store(), "SC1");
    EXPECT_EQ(editor.SectionDeletionRefusal(), "The section data is in use, cannot delete!");
    editor.SelectRow(editor.Current());
    while (editor.SelectedSection()->areas.size() > 1) editor.DeleteArea();
    EXPECT_EQ(editor.AreaDeletionRefusal(), "Cannot delete the last area data!");
    const SectionDataBlock before = store().model.sectionData;
    // Called in spite of the refusal: DeleteArea has to hold back by itself, whether or not the
    // caller asked first.
    editor.DeleteArea();
    EXPECT_TRUE(test::SameSectionBytes(store().model.sectionData, before));
}

TEST_F(SampleEditor, DeletingAnUnusedSectionInFrontOfOthersKeepsEveryReference) {
    const std::string source = test::WrittenSource(*app);
    Section unused = *FindSection(store().model.sectionData, "SC2");
    unused.name.Assign("SX9");
    // At row 0 the insertion moves every other section one place on, and the deletion has to undo
    // that. A reference left one off would show in the written source, which is compared with the
    // text taken before.
    InsertSection(store().model, 0, unused);
    SectionEditor editor(store(), "SX9");
    ASSERT_EQ(editor.Current(), 0u);
    EXPECT_FALSE(editor.IsUsed(0));
    EXPECT_EQ(editor.SectionDeletionRefusal(), std::nullopt);
    editor.DeleteSection();
    EXPECT_EQ(test::WrittenSource(*app), source);
}

TEST_F(SampleEditor, TheEmptyRowAddsASection) {
    SectionEditor editor(store(), "");
    const std::size_t count = editor.Count();
    // Row Count(), one past the last section, is the empty row: it can be selected, but
    // SelectedSection is then null. BackFromEmptyRow returns to the last section, at count - 1.
    EXPECT_TRUE(editor.SelectRow(count));
    EXPECT_EQ(editor.Current(), count);
    EXPECT_EQ(editor.SelectedSection(), nullptr);
    editor.BackFromEmptyRow();
    EXPECT_EQ(editor.Current(), count - 1);
}

}  // namespace
}  // namespace kovra::app
