#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "kv1/run/sample_sources.h"
#include "main/section/section_editor.h"
#include "main/section/section_param_draft.h"
#include "main/section/stiffness_hd.h"
#include "main_support/every_form_source.h"
#include "main_support/line_diff.h"
#include "main_support/section_bytes.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"

// A section line that gives fewer values than the program composes, since KV1 completes the others (the spring
// counts, the symmetry of a single area, the HD of a stiffness line), takes an edit in its own words: the edited
// value alone joins what was typed.

namespace kovra::test {
namespace {

using kv1::test::With;

/// The head values that the section line gives, as KV1 stores them.
struct LineValues {
    std::uint32_t options;
    std::array<float, 6> factors;  // kf, ks, ka, kj, rw, ra
    std::array<float, 8> given;    // EIx, EIy, GAx, GAy, EA, GJ, pz, sr
    std::array<int, 3> counts;
    std::array<std::string, 4> hds;

    LineValues(const HdTable& hdTable, const SectionRecord& s)
        : options(s.options.ToWord()),
          factors{s.kf, s.ks, s.ka, s.kj, s.rw, s.ra},
          given{s.EIx, s.EIy, s.GAx, s.GAy, s.EA, s.GJ, s.pz, s.sr},
          counts{s.ConcreteSpringCount(), s.SteelSpringCount(), s.ShearHdPoints()},
          hds(app::StiffnessHdNames(hdTable, s)) {}

    bool operator==(const LineValues&) const = default;
};

void PrintTo(const LineValues& v, std::ostream* out) {
    *out << "options " << std::hex << v.options << std::dec << " factors";
    for (float f : v.factors) *out << ' ' << f;
    *out << " given";
    for (float f : v.given) *out << ' ' << f;
    *out << " counts " << v.counts[0] << ' ' << v.counts[1] << ' ' << v.counts[2] << " hds";
    for (const std::string& hd : v.hds) *out << " '" << hd << "'";
}

using DraftEdit = std::function<void(app::SectionParamDraft&)>;

// One edit of each kind of field of the section parameters, on a line that gives the name alone or one stiffness of
// a pair: the saved file differs in that line alone, which holds what was typed and the edited value, and KV1 reads
// the section back as it was in memory.
TEST(KeptSource, ASectionLineTakesAnEditInItsOwnWords) {
    // The column's section in the model's units, whose values are written as stored.
    const std::string column =
        With(SourceFileText("tests/verification/models/multi_spring_column/multi_spring_column.DAT"),
             "//member section, unit(N mm)\nSC1\nbox[400 400 20 20)",
             "//member section, unit(kN m)\nSC1\nbox[0.4 0.4 0.02 0.02)");
    const std::string eiGiven = With(column, "\nSC1\n", "\nSC1 EIx=5000\n");
    const std::string gaGiven = With(column, "\nSC1\n", "\nSC1 GAy=300\n");
    // KV1 completes the counts that a line leaves out from the defaults (100 50 4), reads an odd number of shear
    // springs as the next even one, and takes commas between them as blanks.
    const std::string countsShort = With(column, "\nSC1\n", "\nSC1 (100 50)\n");
    const std::string countsOdd = With(column, "\nSC1\n", "\nSC1 (100 50 3)\n");
    const std::string countsWithCommas = With(column, "\nSC1\n", "\nSC1 (100, 50, 4)\n");
    const struct {
        std::string_view what;
        const std::string& source;
        std::string_view section;
        DraftEdit edit;
        std::string_view line;  // the section's line as saved
    } cases[] = {
        {"flexural factor", column, "SC1", [](auto& d) { d.kf = 0.5f; }, "SC1 kf=0.5"},
        {"torsion factor", column, "SC1", [](auto& d) { d.kj = 2; }, "SC1 kj=2.0"},
        {"concrete springs", column, "SC1", [](auto& d) { d.concreteSprings = 200; }, "SC1 (200 50 4)"},
        {"shear springs", column, "SC1", [](auto& d) { d.shearSprings = 6; }, "SC1 (100 50 6)"},
        {"hinge zone as a length", column, "SC1",
         [](auto& d) {
             d.pzRelative = false;
             d.pz = 0.15f;
         },
         "SC1 pz=0.15"},
        {"wall factor", column, "SC1", [](auto& d) { d.rw = 0.5f; }, "SC1 rw=0.5"},
        {"yielding-depth ratio", column, "SC1",
         [](auto& d) {
             d.srGiven = true;
             d.sr = 0.6f;
         },
         "SC1 sr=0.6"},
        {"axial stiffness", column, "SC1", [](auto& d) { d.stiffness[4] = "7000"; }, "SC1 EA=7000.0"},
        // KV1 gives the other of a pair the value of the one typed: an edit of either writes both.
        {"EIx of a pair typed alone", eiGiven, "SC1", [](auto& d) { d.stiffness[0] = "6000"; },
         "SC1 EIx=6000.0 EIy=5000.0"},
        {"EIy of a pair typed alone", eiGiven, "SC1", [](auto& d) { d.stiffness[1] = "8000"; },
         "SC1 EIx=5000 EIy=8000.0"},
        {"factor beside a pair typed alone", gaGiven, "SC1", [](auto& d) { d.kf = 0.5f; }, "SC1 GAy=300 kf=0.5"},
        {"shear springs behind counts typed short", countsShort, "SC1", [](auto& d) { d.shearSprings = 6; },
         "SC1 (100 50 6)"},
        {"steel springs of counts typed short", countsShort, "SC1", [](auto& d) { d.steelSprings = 60; },
         "SC1 (100 60)"},
        {"factor beside an odd shear count", countsOdd, "SC1", [](auto& d) { d.kf = 0.5f; }, "SC1 (100 50 3) kf=0.5"},
        {"counts parted by commas", countsWithCommas, "SC1", [](auto& d) { d.concreteSprings = 200; },
         "SC1 (200, 50, 4)"},
        {"HD of the component", kEveryFormFrame, "SX1", [](auto& d) { d.hdNames[0] = "U11"; }, "SX1 flexural U11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.Open("P", c.source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const Section* section = FindSection(app->store.model.sectionData, c.section);
        ASSERT_NE(section, nullptr);
        app::SectionParamDraft draft(app->store.model, *section);
        c.edit(draft);
        SectionRecord head = *section;
        ASSERT_EQ(draft.Commit(head).kind, app::SectionParamDraft::Result::Kind::Written);
        app::SectionEditor(app->store, c.section).ReplaceHead(head, true);
        const LineValues edited(app->store.model.hdTable, *FindSection(app->store.model.sectionData, c.section));

        app->store.MarkChanged(app::Change::ModelData);
        const std::string saved = WrittenSource(*app);
        const LineHunk diff = LineChanges(c.source, saved);
        ASSERT_EQ(diff.removed.size(), 1U) << saved;
        EXPECT_THAT(diff.removed[0], testing::StartsWith(c.section));
        EXPECT_THAT(diff.added, testing::ElementsAre(c.line));

        app.Open("Q", saved);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const Section* read = FindSection(app->store.model.sectionData, c.section);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(LineValues(app->store.model.hdTable, *read), edited);
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

using AreaEdit = std::function<void(BasicArea&)>;

// An area line typed in other words than composed ("wall(5300 250)" for "wall(5300.0, 250.0)", a layer filled at its
// spacing without a count) takes an edit of one value in its own words; the count that KV1 filled, which would fill
// anew at another spacing or length, is written as the model holds it, and the saved file reads as the area written
// whole would.
TEST(KeptSource, AnAreaLineTakesAnEditInItsOwnWords) {
    const std::string sample = SourceFileText("data/Sample/Sample_S12.DAT");
    const struct {
        std::string_view what;
        std::string_view section;
        std::size_t area;
        AreaEdit edit;  // in the model's units, metres
        std::string_view line;
    } cases[] = {
        {"length of a wall", "SW1", 0, [](BasicArea& a) { a.dim1 = 5.0f; },
         "wall(5000.0 250) S-345(27JD13@200 40) S-295(JD13@200) C-30"},
        {"bar spacing of a wall", "SW1", 0, [](BasicArea& a) { a.dim3 = 0.1f; },
         "wall(5300 250) S-345(27JD13@100.0 40) S-295(JD13@200) C-30"},
        {"hoop spacing of a wall", "SW1", 0, [](BasicArea& a) { a.hoopSpacing = 0.15f; },
         "wall(5300 250) S-345(27JD13@200 40) S-295(JD13@150.0) C-30"},
        {"bars of a wall, which KV1 counted", "SW1", 0, [](BasicArea& a) { a.barCount1 = 20; },
         "wall(5300 250) S-345(20JD13@200 40) S-295(JD13@200) C-30"},
        {"width of a slab", "SG1", 1, [](BasicArea& a) { a.dim1 = 0.9f; },
         "slab(900.0, 150, 600 275) S-295(4JD10@200, 40T) C-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.Open("P", sample);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        app::SectionEditor editor(app->store, c.section);
        editor.SelectRow(editor.Current());
        for (std::size_t k = 0; k < c.area; ++k) editor.NextArea();
        BasicArea area = editor.SelectedSection()->areas.at(c.area);
        c.edit(area);
        editor.ReplaceArea(area);
        editor.LeaveAreaMode();

        const std::string saved = WrittenSource(*app);
        const LineHunk diff = LineChanges(sample, saved);
        ASSERT_EQ(diff.removed.size(), 1U) << saved;
        EXPECT_THAT(diff.added, testing::ElementsAre(c.line));
        app->store.source.reset();
        const std::string whole = WrittenSource(*app);

        app.Open("Q", saved);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const SectionDataBlock kept = app->store.model.sectionData;
        app.Open("R", whole);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_TRUE(SameSectionBytes(kept, app->store.model.sectionData));
    }
}

}  // namespace
}  // namespace kovra::test
