/*
 * Checks how a SectionOptionsDraft is filled from a SectionDataHead, edited, and committed back as
 * written, unchanged or refused. The first test calls Commit directly and compares heads byte for
 * byte, which shows that a refused or idle commit touches nothing. The second runs the draft on a
 * live model through Apply, and the round-trip helper is given the comparison of the edited model
 * with the one read back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "main/section/section_options_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using Result = SectionOptionsDraft::Result;

TEST(SectionOptions, RatiosAndTheCodeWord) {
    SectionDataHead head{.codeFlags = Flags<ShearCode>::FromWord(0x101)};  // a higher bit that is not ours
    const SectionDataHead before = head;
    EXPECT_EQ(SectionOptionsDraft(head).Commit(head), Result::Unchanged);
    EXPECT_EQ(std::memcmp(&head, &before, sizeof head), 0);

    struct Case {
        float rc, steel;
        bool accepted;
    };
    // The accepted ranges include their ends: 0.35 to 0.75 for rc and 0.75 to 0.95 for steel. Each
    // refused case has one value just outside and the other within, so one limit is tested at a
    // time.
    for (const Case c : {Case{0.35f, 0.75f, true}, Case{0.75f, 0.95f, true}, Case{0.76f, 0.85f, false},
                         Case{0.34f, 0.85f, false}, Case{0.5f, 0.96f, false}, Case{0.5f, 0.74f, false}}) {
        SectionOptionsDraft draft(head);
        draft.rcRatio = c.rc;
        draft.steelRatio = c.steel;
        SectionDataHead written = head;
        // Written and Unchanged both count as accepted, since a case may match what the head
        // already holds.
        EXPECT_EQ(draft.Commit(written) != Result::Refused, c.accepted) << c.rc << " " << c.steel;
        if (!c.accepted) {
            EXPECT_EQ(draft.Refusal(), "Value of yielding ratio parameter out of range!");
            EXPECT_EQ(std::memcmp(&written, &head, sizeof head), 0);
        }
    }

    // The file carries the factor with its code alone: typed under another code, it would be lost at the next
    // reading, so the head keeps its own.
    SectionOptionsDraft otherCode(head);
    otherCode.jbdpaFactor = 0.07f;
    EXPECT_EQ(otherCode.Commit(head), Result::Unchanged);
    EXPECT_EQ(std::memcmp(&head, &before, sizeof head), 0);
    otherCode.code = ShearCode::Aij;
    ASSERT_EQ(otherCode.Commit(head), Result::Written);
    EXPECT_EQ(head.jbdpaFactor, before.jbdpaFactor);
    head = before;

    SectionOptionsDraft jbdpa(head);
    jbdpa.code = ShearCode::Jbdpa;
    jbdpa.jbdpaFactor = 0.07f;
    ASSERT_EQ(jbdpa.Commit(head), Result::Written);
    // Only the bits of the code change: 0x001 gives way to 0x008, and the foreign 0x100 stays.
    EXPECT_EQ(head.codeFlags.ToWord(), 0x108u);
    EXPECT_EQ(head.jbdpaFactor, 0.07f);

    // Other units show the sections otherwise; they convert nothing.
    head.units = kKilonewtonMetre;
    SectionOptionsDraft units(head);
    units.units = kNewtonMillimetre;
    ASSERT_EQ(units.Commit(head), Result::Written);
    EXPECT_EQ(head.units, kNewtonMillimetre);
}

// The store is marked changed only when the commit wrote something. A refusal leaves the switch
// and returns Stay.
ui::CommitResult Apply(CKovraApp& app, const std::function<void(SectionOptionsDraft&)>& edit) {
    SectionDataHead& head = app.store.model.sectionData.head;
    SectionOptionsDraft draft(head);
    edit(draft);
    switch (draft.Commit(head)) {
        case Result::Written: app.store.MarkChanged(Change::ModelData); return ui::CommitResult::Written;
        case Result::Unchanged: return ui::CommitResult::Unchanged;
        case Result::Refused: break;
    }
    return ui::CommitResult::Stay;
}

TEST(SectionOptionsRoundTrip, SectionOptionsDialog) {
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "section options",
        .count = [](const Model& model) { return model.sectionData.sections.empty() ? 0 : 1; },
        .okUntouched = [](CKovraApp& app, std::int32_t) { return Apply(app, [](SectionOptionsDraft&) {}); },
        .edit =
            [](CKovraApp& app, std::int32_t) {
                return Apply(app, [](SectionOptionsDraft& draft) {
                    draft.code = ShearCode::Aij;
                    draft.confinement.alpha = 4.25f;
                    // 0.625 lies within the accepted 0.35 to 0.75; were it refused, none of the
                    // three edits would be stored.
                    draft.rcRatio = 0.625f;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                const SectionDataHead& a = edited.sectionData.head;
                const SectionDataHead& b = readBack.sectionData.head;
                EXPECT_TRUE(a.codeFlags.Has(ShearCode::Aij));
                EXPECT_EQ(a.codeFlags, b.codeFlags);
                EXPECT_EQ(a.confinement.alpha, b.confinement.alpha);
                // Comparing with the typed value as well catches both heads having lost it alike.
                EXPECT_EQ(b.confinement.alpha, 4.25f);
                EXPECT_EQ(a.mcDepthRatioRc, b.mcDepthRatioRc);
                EXPECT_EQ(a.units, b.units);
            },
    });
}

}  // namespace
}  // namespace kovra::app
