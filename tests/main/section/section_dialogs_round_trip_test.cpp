#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "main/section/basic_area_draft.h"
#include "main/section/new_section_draft.h"
#include "main/section/section_editor.h"
#include "main/section/section_param_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;

std::int32_t SectionCount(const Model& model) {
    return static_cast<std::int32_t>(model.sectionData.sections.size());
}

/// The parameters dialog on the n-th section, committed as the section window does.
ui::CommitResult ApplyParameters(CKovraApp& app, std::int32_t n, const std::function<void(SectionParamDraft&)>& edit) {
    const Section& section = app.store.model.sectionData.sections.at(static_cast<std::size_t>(n));
    SectionParamDraft draft(app.store.model, section);
    edit(draft);
    SectionRecord head = section;
    const auto result = draft.Commit(head);
    if (result.kind == SectionParamDraft::Result::Kind::Unchanged) return ui::CommitResult::Unchanged;
    if (result.kind == SectionParamDraft::Result::Kind::Refused) return ui::CommitResult::Stay;
    SectionEditor editor(app.store, section.name.View());
    editor.ReplaceHead(head, true);
    return ui::CommitResult::Written;
}

TEST(SectionDialogsRoundTrip, SectionParametersDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "section parameters",
        .count = SectionCount,
        .okUntouched = [](CKovraApp& app,
                          std::int32_t n) { return ApplyParameters(app, n, [](SectionParamDraft&) {}); },
        .edit =
            [](CKovraApp& app, std::int32_t n) {
                return ApplyParameters(app, n, [](SectionParamDraft& draft) {
                    draft.kf = 0.5f;
                    draft.stiffness[0] = draft.stiffness[1] = "";
                    draft.axesExchanged = !draft.axesExchanged;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                const Section& a = edited.sectionData.sections.at(static_cast<std::size_t>(n));
                const Section& b = readBack.sectionData.sections.at(static_cast<std::size_t>(n));
                EXPECT_EQ(a.kf, 0.5f);
                EXPECT_EQ(a.kf, b.kf);
                EXPECT_EQ(a.options, b.options);
                EXPECT_NEAR(a.EIx, b.EIx, 1e-5 * std::abs(b.EIx));
                EXPECT_NEAR(a.EIy, b.EIy, 1e-5 * std::abs(b.EIy));
                EXPECT_EQ(a.pz, b.pz);
            },
    });
}

/// OK on the dialog as it opens on the head of the selected section: its name "S" is refused, and nothing is added.
ui::CommitResult NewSectionUntouched(CKovraApp& app) {
    const Section& selected = app.store.model.sectionData.sections.front();
    const NewSectionDraft::Made made =
        NewSectionDraft(app.store.model, app.store.Table(), Section{selected, {}}).Make();
    EXPECT_EQ(made.fault, "Invalid section name!");
    return made.section ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

/// A new section from the first template that the model's materials allow, appended as the section window does.
ui::CommitResult AddSquare(CKovraApp& app) {
    NewSectionDraft draft(app.store.model, app.store.Table(), {});
    draft.name = "SZ9";
    NewSectionDraft::Made made = draft.Make();
    for (int entry = 1; !made.section && entry < 10; ++entry) {
        draft.Choose(static_cast<SectionTemplate>(entry));
        made = draft.Make();
    }
    EXPECT_TRUE(made.section) << made.fault;
    if (!made.section) return ui::CommitResult::Stay;
    SectionEditor editor(app.store, "");
    editor.AppendSection(std::move(*made.section));
    return ui::CommitResult::Written;
}

/// The new section's records, the last ones, as the dialog made them and as KV1 read them back.
void ExpectSameNewSection(const Model& edited, const Model& readBack, std::int32_t) {
    ASSERT_EQ(edited.sectionData.sections.size(), readBack.sectionData.sections.size());
    ASSERT_FALSE(edited.sectionData.sections.empty());
    const Section& a = edited.sectionData.sections.back();
    const Section& b = readBack.sectionData.sections.back();
    EXPECT_EQ(a.name.Text(), "SZ9");
    EXPECT_EQ(b.name.Text(), "SZ9");
    ASSERT_EQ(a.areas.size(), b.areas.size());
    ASSERT_FALSE(a.areas.empty());
    EXPECT_EQ(a.areas[0].areaFlags, b.areas[0].areaFlags);
    EXPECT_FLOAT_EQ(a.areas[0].dim2, b.areas[0].dim2);
    EXPECT_EQ(a.areas[0].concreteId, b.areas[0].concreteId);
    EXPECT_NEAR(a.concreteArea, b.concreteArea, 1e-6 * std::abs(b.concreteArea));
    EXPECT_NEAR(a.EIx, b.EIx, 1e-5 * std::abs(b.EIx));
}

// A new section of the first template that the model's materials allow is one more section, saved as lines of its
// own, and read back by KV1 as the dialog made it; a File New frame included.
TEST(SectionDialogsRoundTrip, NewSection) {
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new section",
        .count = SectionCount,
        .expectSame = ExpectSameNewSection,
        .adds = {{"Add",
                  [](CKovraApp& app) {
                      return test::AddedRecord{
                          .result = AddSquare(app), .index = SectionCount(app.store.model) - 1, .name = "SZ9"};
                  }}},
    });
}

TEST(SectionDialogsRoundTrip, NewSectionDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "new section",
        .count = [](const Model& model) { return model.sectionData.sections.empty() ? 0 : 1; },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return NewSectionUntouched(app); },
        .edit = [](CKovraApp& app, std::int32_t) { return AddSquare(app); },
        .expectSame = ExpectSameNewSection,
    });
}

/// The section and the place in it of the n-th basic area of the model, counted over the sections in order.
std::pair<std::size_t, std::size_t> AreaAt(const Model& model, std::int32_t n) {
    const std::vector<Section>& sections = model.sectionData.sections;
    auto left = static_cast<std::size_t>(n);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (left < sections[s].areas.size()) return {s, left};
        left -= sections[s].areas.size();
    }
    throw std::out_of_range("no such area");
}

std::int32_t AreaCount(const Model& model) {
    std::size_t count = 0;
    for (const Section& section : model.sectionData.sections) count += section.areas.size();
    return static_cast<std::int32_t>(count);
}

/// The basic area dialog on the n-th area, its edit applied as the section window does.
ui::CommitResult ApplyAreaDialog(CKovraApp& app, std::int32_t n, const std::function<void(BasicAreaDraft&)>& edit) {
    const auto [s, a] = AreaAt(app.store.model, n);
    const Section& section = app.store.model.sectionData.sections[s];
    BasicAreaDraft draft(app.store.Table(), app.store.model.sectionData.head, app.Header().Units(), section, a);
    edit(draft);
    const AreaCheck check = draft.Ok(app.prompter);
    if (check.result != ui::CommitResult::Written) return check.result;
    EXPECT_TRUE(check.edit);
    SectionEditor editor(app.store, section.name.View());
    editor.EnterAreaMode();
    for (std::size_t k = 0; k < a; ++k) editor.NextArea();
    editor.ApplyAreaEdit(*check.edit);
    return ui::CommitResult::Written;
}

/// A new basic area of the last section, as the section window's Add makes it: the default area appended, then its
/// dialog, in which it is moved off the section's centre, accepted.
test::AddedRecord AddArea(CKovraApp& app) {
    const std::size_t last = app.store.model.sectionData.sections.size() - 1;
    const Section& section = app.store.model.sectionData.sections[last];
    test::AddedRecord added{.name = section.name.Text(), .ofOneItem = true};
    SectionEditor editor(app.store, section.name.View());
    editor.EnterAreaMode();
    if (!editor.AddArea()) {
        ADD_FAILURE() << "no default area";
        return added;
    }
    const Section& grown = app.store.model.sectionData.sections[last];
    added.index = AreaCount(app.store.model) - 1;
    BasicAreaDraft draft(app.store.Table(), app.store.model.sectionData.head, app.Header().Units(), grown,
                         grown.areas.size() - 1);
    draft.values.x0 += 1;
    const AreaCheck check = draft.Ok(app.prompter);
    added.result = check.result;
    EXPECT_EQ(check.result, ui::CommitResult::Written) << check.message;
    if (check.edit) editor.ApplyAreaEdit(*check.edit);
    return added;
}

/// The areas of the section that gained one, as the dialog made them and as KV1 read them back.
void ExpectSameAreas(const Model& edited, const Model& readBack, std::int32_t n) {
    const auto [s, k] = AreaAt(edited, n);
    ASSERT_EQ(AreaAt(readBack, n), std::pair(s, k));
    const Section& sa = edited.sectionData.sections[s];
    const Section& sb = readBack.sectionData.sections[s];
    ASSERT_EQ(sa.areas.size(), sb.areas.size());
    for (std::size_t area = 0; area < sa.areas.size(); ++area) {
        const BasicArea& a = sa.areas[area];
        const BasicArea& b = sb.areas[area];
        EXPECT_EQ(a.areaFlags, b.areaFlags) << area;
        EXPECT_EQ(std::tie(a.concreteId, a.steelId, a.barId), std::tie(b.concreteId, b.steelId, b.barId)) << area;
        for (const auto field : {&BasicArea::dim1, &BasicArea::dim2, &BasicArea::x0, &BasicArea::y0}) {
            EXPECT_NEAR(a.*field, b.*field, 1e-6F * std::max(1.F, std::abs(b.*field))) << area;
        }
    }
    EXPECT_NEAR(sa.concreteArea, sb.concreteArea, 1e-6 * std::abs(sb.concreteArea));
    EXPECT_NEAR(sa.EIx, sb.EIx, 1e-5 * std::abs(sb.EIx));
}

// A new basic area, added to a section and accepted in its dialog, changes the lines of that section alone, and KV1
// reads the section back with it.
TEST(SectionDialogsRoundTrip, NewBasicArea) {
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new basic area",
        .count = AreaCount,
        .expectSame = ExpectSameAreas,
        .adds = {{"Add", AddArea}},
        .addsToModel = [](const Model& model) { return !model.sectionData.sections.empty(); },
    });
}

TEST(SectionDialogsRoundTrip, BasicAreaDialog) {
    // The place of the edited area before the edit.
    const auto before = std::make_shared<float>();
    CheckAreaRoundTrip(AreaKind{
        .name = "basic area",
        .count = AreaCount,
        .okUntouched = [](CKovraApp& app, std::int32_t n) { return ApplyAreaDialog(app, n, [](BasicAreaDraft&) {}); },
        // One display unit along x: inside its host for a hollow, and a place for every shape.
        .edit =
            [before](CKovraApp& app, std::int32_t n) {
                const auto [s, a] = AreaAt(app.store.model, n);
                *before = app.store.model.sectionData.sections[s].areas[a].x0;
                return ApplyAreaDialog(app, n, [](BasicAreaDraft& draft) { draft.values.x0 += 1; });
            },
        .expectSame =
            [before](const Model& edited, const Model& readBack, std::int32_t n) {
                const auto [s, k] = AreaAt(edited, n);
                ASSERT_EQ(AreaAt(readBack, n), std::pair(s, k));
                const Section& sa = edited.sectionData.sections[s];
                const Section& sb = readBack.sectionData.sections[s];
                const BasicArea& a = sa.areas[k];
                const BasicArea& b = sb.areas[k];
                EXPECT_EQ(a.areaFlags, b.areaFlags);
                EXPECT_EQ(std::tie(a.concreteId, a.steelId, a.secondId, a.barId, a.hoopSteelId, a.hoopBarId),
                          std::tie(b.concreteId, b.steelId, b.secondId, b.barId, b.hoopSteelId, b.hoopBarId));
                EXPECT_EQ(std::tie(a.barCount1, a.barCount2, a.barCount3, a.barCount4, a.tiesX, a.tiesY),
                          std::tie(b.barCount1, b.barCount2, b.barCount3, b.barCount4, b.tiesX, b.tiesY));
                const auto near = [](float x, float y) {
                    return std::abs(x - y) <= 1e-6f * std::max(1.f, std::abs(y));
                };
                for (const auto field : {&BasicArea::dim1, &BasicArea::dim2, &BasicArea::dim3, &BasicArea::dim4,
                                         &BasicArea::x0, &BasicArea::y0, &BasicArea::angle, &BasicArea::hoopSpacing}) {
                    EXPECT_PRED2(near, a.*field, b.*field);
                }
                EXPECT_GT(a.x0, *before);
                EXPECT_NEAR(sa.concreteArea, sb.concreteArea, 1e-6 * std::abs(sb.concreteArea));
                EXPECT_NEAR(sa.EIx, sb.EIx, 1e-5 * std::abs(sb.EIx));
            },
    });
}

}  // namespace
}  // namespace kovra::app
