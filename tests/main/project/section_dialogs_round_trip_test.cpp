/*
 * Runs the section parameters dialog and the new section dialog through the shared round trip:
 * edit, save, read back, compare. Each `AreaKind` tells `CheckAreaRoundTrip` how many items a
 * model offers, how to press OK without an edit, how to make one, and what must agree afterwards.
 * The helpers commit a draft and pass its outcome to a `SectionEditor`, and return the dialog's
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "main/project/new_section_draft.h"
#include "main/project/section_editor.h"
#include "main/project/section_param_draft.h"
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
    // Nothing reaches the store until the draft has accepted the edit: an unchanged or refused
    // draft returns before the editor is made.
    const Section& section = app.store.model.sectionData.sections.at(static_cast<std::size_t>(n));
    SectionParamDraft draft(app.store.model, section);
    edit(draft);
    // The draft commits into a copy that starts with the section's present values, leaving the
    // stored section as it is until `ReplaceHead`.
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
                    // Toggling, rather than setting a fixed value, changes the section even if its
                    // factor is already 0.5.
                    draft.axesExchanged = !draft.axesExchanged;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                const Section& a = edited.sectionData.sections.at(static_cast<std::size_t>(n));
                const Section& b = readBack.sectionData.sections.at(static_cast<std::size_t>(n));
                // Exact equality is fair here, as 0.5 has an exact form both in binary and in
                // short decimal text.
                EXPECT_EQ(a.kf, 0.5f);
                EXPECT_EQ(a.kf, b.kf);
                EXPECT_EQ(a.options, b.options);
                // The tolerance is relative to the value read back: a stiffness of 2e9 may differ
                // by 2e4, while a zero must match exactly.
                EXPECT_NEAR(a.EIx, b.EIx, 1e-5 * std::abs(b.EIx));
                EXPECT_NEAR(a.EIy, b.EIy, 1e-5 * std::abs(b.EIy));
                EXPECT_EQ(a.pz, b.pz);
            },
    });
}

/// A new section from the first template that the model's materials allow, appended as the section window does.
ui::CommitResult AddSquare(CKovraApp& app, bool accept) {
    // Pressing OK untouched is stood for by returning before any draft exists.
    if (!accept) return ui::CommitResult::Unchanged;
    NewSectionDraft draft(app.store.model, app.store.Table(), {});
    draft.name = "SZ9";
    NewSectionDraft::Made made = draft.Make();
    // The draft's initial template is tried first, then entries 1 to 9 until one yields a section.
    // If none does, the last fault is reported and the dialog stays open.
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

TEST(SectionDialogsRoundTrip, NewSectionDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "new section",
        .count = [](const Model& model) { return model.sectionData.sections.empty() ? 0 : 1; },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return AddSquare(app, false); },
        .edit = [](CKovraApp& app, std::int32_t) { return AddSquare(app, true); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                // The sizes are asserted first because `back()` is the new section only if none
                // was lost in reading; a mismatch leaves the lambda here.
                ASSERT_EQ(edited.sectionData.sections.size(), readBack.sectionData.sections.size());
                const Section& a = edited.sectionData.sections.back();
                const Section& b = readBack.sectionData.sections.back();
                EXPECT_EQ(a.name.Text(), "SZ9");
                EXPECT_EQ(b.name.Text(), "SZ9");
                ASSERT_EQ(a.areas.size(), b.areas.size());
                EXPECT_EQ(a.areas[0].areaFlags, b.areas[0].areaFlags);
                EXPECT_FLOAT_EQ(a.areas[0].dim2, b.areas[0].dim2);
                EXPECT_EQ(a.areas[0].concreteId, b.areas[0].concreteId);
                EXPECT_NEAR(a.concreteArea, b.concreteArea, 1e-6 * std::abs(b.concreteArea));
                EXPECT_NEAR(a.EIx, b.EIx, 1e-5 * std::abs(b.EIx));
            },
    });
}

}  // namespace
}  // namespace kovra::app
