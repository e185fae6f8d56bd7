#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/hd/hd_u_type_draft.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"

// HD lines as a user types them, with commas and with values left out that KV1 completes, through an edit in the
// dialog: the saved line keeps its words but for what the edit changes, and KV1 reads back what the dialog held.

namespace kovra::app {
namespace {

using F = HdField;

constexpr std::string_view kSampleLine = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";

/// The line of the saved source data file that begins with `start`.
std::string SavedLine(CKovraApp& app, std::string_view start) {
    const std::string file = test::SourceFileText(app.projectPath + ".DAT");
    const std::size_t at = file.find("\n" + std::string(start));
    return at == std::string::npos ? std::string() : file.substr(at + 1, file.find('\n', at + 1) - at - 1);
}

/// The entries of the dialog of the record `name`, as it shows them.
HdFieldValues Entries(CKovraApp& app, std::string_view name) {
    const HdRecord* record = FindHd(app.store.model.hdTable, name);
    EXPECT_NE(record, nullptr) << name;
    HdRecordBuffer copy = record ? HdRecordBuffer::CopyOf(*record) : HdRecordBuffer{};
    return UTypeHdDraft(app, copy).fields;
}

/// One value typed into the dialog of the record `name` and OK, with the answers given to its questions; the record
/// goes back into the model when the dialog takes it.
ui::CommitResult Typed(CKovraApp& app, std::string_view name, F field, float value) {
    const std::int32_t offset = HdOffsetOf(app.store.model.hdTable, name);
    HdRecordBuffer record = HdRecordBuffer::CopyOf(app.store.model.hdTable.At(offset));
    UTypeHdDraft draft(app, record);
    draft.fields[field] = value;
    draft.FieldChanged();
    std::string message;
    const ui::CommitResult result = draft.Validate(app.prompter, message);
    EXPECT_TRUE(message.empty()) << message;
    if (result == ui::CommitResult::Written)
        EditModel(app.store, [&](Model& model) { ReplaceHd(model, offset, record); });
    return result;
}

// KV1 forms a value that a line leaves out from others: WP5 the force factor of its second stretch from the first
// stretch (0.8 while its ratio is at most 0.6, else half of one plus its factor) and LY3 its slope after yield from
// half the elastic range factor. ST3 takes 0.75 for the turning factor p3 where its P group is left out, and holds the
// pivot factor p1 at least p3. An edit of what such a value is formed from writes it out as the dialog held it.
// A ratio after WP5's ultimate point that is cleared in the dialog is half the slope after yield, as KV1 forms one
// left out: -0.3 / 2.
TEST(HdTypedLines, AnEditOfWhatAValueLeftOutIsFormedFromKeepsItAsHeld) {
    const struct {
        std::string_view what;
        std::string_view typed;
        F field;
        float value;
        bool asks;  ///< the dialog tells of its repair, and is answered Yes; only WP5's cleared ratio
        std::string_view saved;
    } cases[] = {
        {"WP5's second stretch, through its first", "U1 WP5 36200 A(0.5,0.3) B(0.2) W(300,0.3) U(0.8)", F::Alpha, 0.7F,
         false, "U1 WP5 36200 A(0.7,0.3) B(0.2 0.8) W(300,0.3) U(0.8)"},
        {"WP5's second stretch, through the factor of its first", "U1 WP5 36200 A(0.7,0.3) B(0.2) W(300,0.3)",
         F::AlphaPrime, 0.4F, false, "U1 WP5 36200 A(0.7,0.4) B(0.2 0.65) W(300,0.3)"},
        {"WP5's ratio after the ultimate point, cleared", "U1 WP5 36200 W(300,0.3) U(0.8,0.05)", F::Gamma, 0, true,
         "U1 WP5 36200 W(300,0.3) U(0.8,0.15)"},
        {"LY3's slope after yield, through the elastic range", "U1 LY3 36200 Y(300,-300) G(0.04,0.04)", F::Gamma, 0.06F,
         false, "U1 LY3 36200 Y(300,-300) B(0.02 0.02) G(0.06,0.04)"},
        {"ST3's turning factor, through the pivot factor", "U1 ST3 36200 C(100,-100) Y(300,-300)", F::P1, 0.8F, false,
         "U1 ST3 36200 C(100,-100) Y(300,-300) P(0.8 0 0.75)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
        source.replace(source.find(kSampleLine), kSampleLine.size(), c.typed);
        test::TempFolder folder;
        test::TestApp app;
        ASSERT_TRUE(test::OpenInUnits(app, folder.Write("sdof/sdof.DAT", source), kKilonewtonMetre)) << app.Log();
        // What KV1 says of the line as typed; the saved line may say less, never more.
        const std::vector<std::string> typedFindings = test::FindingsNaming(app.Log(), "U1");
        if (c.asks) app.user.answers.push_back(ui::Answer::Yes);
        ASSERT_EQ(Typed(*app, "U1", c.field, c.value), ui::CommitResult::Written);
        EXPECT_EQ(app.user.texts.size(), c.asks ? 1U : 0U);
        const HdFieldValues held = Entries(*app, "U1");
        if (c.asks) {
            EXPECT_FLOAT_EQ(held[c.field], -0.15F);
        }
        const std::size_t logged = app.Log().size();
        ASSERT_TRUE(test::SaveAndReopen(app));
        EXPECT_EQ(SavedLine(*app, "U1 "), c.saved);
        EXPECT_EQ(Entries(*app, "U1").values, held.values);
        for (const std::string& finding : test::FindingsNaming(app.Log().substr(logged), "U1"))
            EXPECT_TRUE(std::ranges::find(typedFindings, finding) != typedFindings.end()) << finding;
    }
}

}  // namespace
}  // namespace kovra::app
