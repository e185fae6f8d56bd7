#include <gtest/gtest.h>

#include <cmath>

#include "formats/hd/hd_codec.h"
#include "main/model/model_edits.h"
#include "main/project/commands.h"
#include "main/project/hd_data_draft.h"
#include "main/project/hd_s_type_draft.h"
#include "main/project/hd_strain_s_type_draft.h"
#include "main/project/hd_u_type_draft.h"
#include "main/project/source_files.h"
#include "main_support/area_round_trip.h"
#include "main_support/portal_app.h"
#include "shared/hysteresis/hd_lookup.h"

namespace kovra::app {
namespace {

using F = HdField;
using enum HdModel;

/// The parameter fields that a model's editor shows, as the editor loads them from the record.
HdFieldValues Loaded(const HdRecord& record) {
    HdFieldValues fields = InitialHdFields();
    Flags<HdRecordFlag> flags = record.hdFlags;
    LoadHdFields(UniaxialHdBuffer::CopyOf(record), fields, flags);
    return fields;
}

/// The fields of the two records agree to the digits that the source file carries.
void ExpectSameFields(const HdRecord& edited, const HdRecord& readBack) {
    ASSERT_EQ(edited.Model(), readBack.Model()) << edited.name.View();
    EXPECT_EQ(edited.length, readBack.length) << edited.name.View();
    const HdFieldValues a = Loaded(edited);
    const HdFieldValues b = Loaded(readBack);
    for (const HdFieldLayout& entry : UniaxialLayout(edited.Model()).fields) {
        if (entry.field == F::Derived) continue;
        const float x = a[entry.field];
        const float y = b[entry.field];
        EXPECT_NEAR(x, y, 2e-5 * std::max(1.0F, std::fabs(x)))
            << edited.name.View() << ' ' << HdModelCode(&edited) << " field " << static_cast<int>(entry.field);
    }
}

/// The components that a model may serve, for the check of the model against them.
Flags<HdComponent> ComponentFor(HdModel model) {
    if (model == AF1) return HdComponent::ShearX;
    if (model == AM1 || model == AM2) return HdComponent::BendingYz;
    return HdComponent::Translation;
}

/// A record of the model as its dialog stores it after a switch to it from CP3, with the entries that a few models
/// need to pass their checks.
HdRecordBuffer Through(CKovraApp& app, HdModel model, std::string_view name) {
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(CP3));
    record.SetComponents(ComponentFor(model));
    UTypeHdDraft draft(app, record);
    // The entries of a new dialog, as on a record without values.
    draft.fields = InitialHdFields();
    draft.listIndex = ModelListIndex(model);
    EXPECT_EQ(draft.ChangeModel(), "") << HdModelCatalogue[IndexOf(model)].code;
    draft.name = name;
    switch (model) {
        case STB: draft.fields[F::K0] = 260000; break;
        case SSB:
            draft.fields[F::K0] = 260000;
            draft.fields[F::U] = 50;
            draft.fields[F::UPrime] = 1;
            break;
        case BS4:
        case ES2: draft.fields[F::U] = 1; break;
        case AS2: draft.fields[F::FyPrime] = -100; break;
        case SBC:
            draft.fields[F::FyPrime] = 0.5F;
            // KV1 takes the cap factor α below the yield factor η.
            draft.fields[F::Alpha] = 0.3F;
            break;
        case AC2: draft.fields[F::Fc] = -20; break;
        case EL4:
            draft.fields[F::U] = 300;
            draft.fields[F::UPrime] = -300;
            break;
        case VH1:
        case VH2:
        case VH3:
            // The laws of the inner loops are written only with the amplitude that parts them.
            draft.fields[F::P4] = 1;
            break;
        case EM0: {
            // The third and fourth turning points: without them KV1 gives those after them its own.
            const std::pair<F, float> points[]{{F::P1, 300}, {F::P2, -300}, {F::P3, 8},  {F::P4, 8},
                                               {F::P5, 400}, {F::P6, -400}, {F::P7, 16}, {F::P8, 16}};
            for (const auto& [field, value] : points) draft.fields[field] = value;
            break;
        }
        default: break;
    }
    draft.FieldChanged();
    std::string message;
    // A repair only reports: keep it.
    test::ScriptedPrompter keeper;
    keeper.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Validate(keeper, message), ui::CommitResult::Written)
        << HdModelCatalogue[IndexOf(model)].code << ' ' << message << (keeper.texts.empty() ? "" : keeper.texts[0]);
    return record;
}

// Every layout of the U-type models goes through its dialog into the source file, and KV1 reads it back to the
// fields that the dialog stored.
TEST(HdDialogRoundTrip, EveryUTypeLayoutComesBackFromTheSourceFile) {
    test::PortalApp app;
    std::vector<std::string> names;
    for (auto code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
        const auto model = static_cast<HdModel>(code);
        const std::string name = "U" + std::to_string(100 + code);
        const HdRecordBuffer record = Through(*app, model, name);
        EditModel(app->store, [&](Model& model_) { AddHd(model_, record); });
        names.push_back(name);
    }
    const HdTable edited = app->store.model.hdTable;
    ASSERT_TRUE(SaveSourceData(*app));
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    for (const std::string& name : names) {
        const HdRecord* a = FindHd(edited, name);
        const HdRecord* b = FindHd(app->store.model.hdTable, name);
        ASSERT_TRUE(a && b) << name << '\n' << app.Log();
        ExpectSameFields(*a, *b);
    }
}

}  // namespace
}  // namespace kovra::app
