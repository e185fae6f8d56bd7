#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "formats/hd/hd_codec.h"
#include "formats/hd/soil_models.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/hd/hd_data_draft.h"
#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/hd/hd_type_select.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/model/model_edits.h"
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

/// The user's records of a kind, by their rows in the HD table: the records that the HD data window edits.
std::vector<int> UserRows(const Model& model, bool (*kind)(const HdRecord&)) {
    std::vector<int> rows;
    const auto& offsets = model.hdTable.Offsets();
    for (std::size_t row = 0; row < offsets.size(); ++row) {
        const HdRecord& record = model.hdTable.At(offsets[row]);
        if (record.IsUserDefined() && kind(record)) rows.push_back(static_cast<int>(row));
    }
    return rows;
}

bool IsUType(const HdRecord& record) {
    return record.Kind() == HdKind::Uniaxial;
}
bool IsRing(const HdRecord& record) {
    return record.Kind() == HdKind::ShearSprings && !record.IsStrainDependent();
}
bool IsBearing(const HdRecord& record) {
    return record.Kind() == HdKind::ShearSprings && record.IsStrainDependent();
}

/// Edits a record of the kind through the HD data window, with `dialog` in place of the kind's dialog.
template <typename Draft>
ui::CommitResult EditThroughWindow(CKovraApp& app, bool (*kind)(const HdRecord&), std::int32_t index,
                                   const std::function<void(Draft&)>& edit) {
    ui::CommitResult result = ui::CommitResult::Stay;
    HdEditors editors{.editRecord =
                          [&](HdRecordBuffer& record) {
                              Draft draft(app, record);
                              edit(draft);
                              std::string message;
                              result = draft.Validate(app.prompter, message);
                              return result == ui::CommitResult::Written;
                          },
                      .chooseKind = {}};
    HdDataDraft window(app, editors);
    window.Select(UserRows(app.store.model, kind).at(static_cast<std::size_t>(index)));
    window.Edit();
    return result;
}

std::int32_t CountOf(const Model& model, bool (*kind)(const HdRecord&)) {
    return static_cast<std::int32_t>(UserRows(model, kind).size());
}

const HdRecord& RecordOf(const Model& model, bool (*kind)(const HdRecord&), std::int32_t index) {
    const int row = UserRows(model, kind).at(static_cast<std::size_t>(index));
    return *HdByIndex(model.hdTable, row);
}

template <typename Draft>
void Untouched(Draft&) {}

bool IsAny(const HdRecord& /*record*/) {
    return true;
}

/// Adds a record through the type choice, with the record at `index` selected as its template: the choice as the
/// head shows it, or `button`; then the new record's dialog with `edit`, which is cancelled where its OK is refused.
ui::CommitResult AddThroughTypeChoice(CKovraApp& app, std::int32_t index, std::optional<int> button,
                                      const std::function<void(UTypeHdDraft&)>& edit, std::string* refusal = nullptr) {
    ui::CommitResult result = ui::CommitResult::Stay;
    const auto validate = [&](auto& draft) {
        std::string message;
        result = draft.Validate(app.prompter, message);
        if (refusal) *refusal = message;
        return result == ui::CommitResult::Written;
    };
    HdEditors editors{.editRecord =
                          [&](HdRecordBuffer& record) {
                              // The dialog of the new record's kind; only a U-type record is edited.
                              if (record.Kind() == HdKind::Uniaxial) {
                                  UTypeHdDraft draft(app, record);
                                  edit(draft);
                                  return validate(draft);
                              }
                              if (record.IsStrainDependent()) {
                                  StrainSTypeHdDraft draft(app, record);
                                  return validate(draft);
                              }
                              STypeHdDraft draft(app, record);
                              return validate(draft);
                          },
                      .chooseKind =
                          [&](HdRecordBuffer& head) {
                              HdTypeSelectDraft choice(head);
                              if (button) choice.choice = *button;
                              choice.Commit(head);
                              return true;
                          }};
    HdDataDraft window(app, editors);
    window.Select(UserRows(app.store.model, IsAny).at(static_cast<std::size_t>(index)));
    window.Add();
    return result;
}

constexpr int kTranslation = 7;
static_assert(kHdTypeButtons[kTranslation].components == HdComponent::Translation);

// The type choice on every record as template: OK on both dialogs of a new record without touching them is refused
// for its name, the kind letter alone, and Cancel then adds nothing; a translational record chosen and given a name
// and its stiffness reaches the source file, and KV1 reads it back.
TEST(HdDialogRoundTrip, TypeChoiceOnEverySample) {
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "HD type choice",
        .count = [](const Model& model) { return CountOf(model, IsAny); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                std::string refusal;
                const auto result = AddThroughTypeChoice(app, index, std::nullopt, Untouched<UTypeHdDraft>, &refusal);
                EXPECT_EQ(result, ui::CommitResult::Stay);
                EXPECT_TRUE(refusal.starts_with("Invalid HD name!")) << refusal;
                return result == ui::CommitResult::Stay ? ui::CommitResult::Unchanged : result;
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                return AddThroughTypeChoice(app, index, kTranslation, [](UTypeHdDraft& draft) {
                    draft.name = "U901";
                    draft.fields[F::K0] = 1000;
                    draft.FieldChanged();
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t /*index*/) {
                const HdRecord* a = FindHd(edited.hdTable, "U901");
                const HdRecord* b = FindHd(readBack.hdTable, "U901");
                ASSERT_TRUE(a && b);
                EXPECT_TRUE(a->Components() == HdComponent::Translation);
                ExpectSameFields(*a, *b);
                EXPECT_EQ(a->hdFlags.Without(HdRecordFlag::Referred), b->hdFlags.Without(HdRecordFlag::Referred));
            },
    });
}

/// What the new record's dialog is given, by its kind: one function a dialog, each typing a valid record.
struct NewHdTyping {
    std::function<void(UTypeHdDraft&)> uType = Untouched<UTypeHdDraft>;
    std::function<void(STypeHdDraft&)> ring = Untouched<STypeHdDraft>;
    std::function<void(StrainSTypeHdDraft&)> bearing = Untouched<StrainSTypeHdDraft>;
};

/// Adds a record as the HD data window's Add does, with the first record of the list as template: the type chosen
/// with `button`, then the new record's dialog, typed as `typing` says and accepted.
test::AddedRecord AddHd(CKovraApp& app, int button, std::string name, const NewHdTyping& typing) {
    test::AddedRecord added{.name = std::move(name)};
    const auto accept = [&](auto& draft, std::string_view caption) {
        EXPECT_EQ(draft.Caption(), caption);
        draft.name = added.name;
        EXPECT_EQ(draft.CheckName(), "");
        std::string message;
        // A repair only reports: keep it.
        test::ScriptedPrompter keeper;
        keeper.answers = {ui::Answer::Yes};
        added.result = draft.Validate(keeper, message);
        EXPECT_EQ(added.result, ui::CommitResult::Written)
            << added.name << ' ' << message << (keeper.texts.empty() ? "" : keeper.texts[0]);
        return added.result == ui::CommitResult::Written;
    };
    HdEditors editors{.editRecord =
                          [&](HdRecordBuffer& record) {
                              if (record.Kind() == HdKind::Uniaxial) {
                                  UTypeHdDraft draft(app, record);
                                  typing.uType(draft);
                                  return accept(draft, kNewUTypeHdCaption);
                              }
                              if (record.IsStrainDependent()) {
                                  StrainSTypeHdDraft draft(app, record);
                                  typing.bearing(draft);
                                  return accept(draft, kNewStrainSTypeHdCaption);
                              }
                              STypeHdDraft draft(app, record);
                              typing.ring(draft);
                              return accept(draft, kNewSTypeHdCaption);
                          },
                      .chooseKind =
                          [&](HdRecordBuffer& head) {
                              HdTypeSelectDraft choice(head);
                              choice.choice = button;
                              choice.Commit(head);
                              return true;
                          }};
    HdDataDraft window(app, editors);
    window.Select(0);
    window.Add();
    return added;
}

/// The records that the new record's dialog wrote and that KV1 read back, by the new record's name.
template <typename Compare>
auto SameNewHd(Compare compare) {
    return [compare](const Model& edited, const Model& readBack, std::int32_t /*index*/) {
        for (const std::string_view name : {"U902", "S902", "S903"}) {
            const HdRecord* a = FindHd(edited.hdTable, name);
            if (!a) continue;
            const HdRecord* b = FindHd(readBack.hdTable, name);
            ASSERT_TRUE(b) << name;
            compare(*a, *b);
        }
    };
}

// A new record of each kind of HD, typed into the dialog that the type choice leads to, is one more record, saved as
// its own line, and read back by KV1 as the dialog stored it: a translational U-type record, a ring of shear springs
// and a lead-rubber bearing.
TEST(HdDialogRoundTrip, NewUTypeRecord) {
    test::CheckNewRecordRoundTrip(test::AreaKind{
        .name = "new U-type HD",
        .count = [](const Model& model) { return CountOf(model, IsUType); },
        .expectSame = SameNewHd([](const HdRecord& a, const HdRecord& b) {
            EXPECT_TRUE(a.Components() == HdComponent::Translation);
            ExpectSameFields(a, b);
            EXPECT_EQ(a.hdFlags.Without(HdRecordFlag::Referred), b.hdFlags.Without(HdRecordFlag::Referred));
        }),
        .adds = {{"Add",
                  [](CKovraApp& app) {
                      return AddHd(app, kTranslation, "U902", {.uType = [](UTypeHdDraft& draft) {
                                       draft.fields[F::K0] = 1000;
                                       draft.FieldChanged();
                                   }});
                  }}},
    });
}

TEST(HdDialogRoundTrip, NewRingOfShearSprings) {
    test::CheckNewRecordRoundTrip(test::AreaKind{
        .name = "new S-type HD",
        .count = [](const Model& model) { return CountOf(model, IsRing); },
        .expectSame = SameNewHd([](const HdRecord& a, const HdRecord& b) {
            EXPECT_EQ(a.length, b.length);
            EXPECT_EQ(a.SpringModel(), b.SpringModel());
            EXPECT_EQ(a.SpringCount(), b.SpringCount());
            const auto& x = HdAs<ShearSpringHd>(a);
            const auto& y = HdAs<ShearSpringHd>(b);
            EXPECT_FLOAT_EQ(x.xYieldForce.positive, y.xYieldForce.positive);
            EXPECT_FLOAT_EQ(x.yYieldForce.negative, y.yYieldForce.negative);
        }),
        .adds = {{"Add",
                  [](CKovraApp& app) {
                      // Bilinear springs, as "S2 BL2 4 400 X(100 -100) Y(100 -100) B(0.1 0.1)".
                      return AddHd(
                          app, kFirstShearSpringButton + 1, "S902", {.ring = [](STypeHdDraft& draft) {
                              draft.modelIndex = 0;
                              draft.ChangeModel();
                              draft.springCount = 4;
                              draft[SField::GAx] = 400;
                              draft[SField::GAy] = 400;
                              draft[SField::B] = 0.1F;
                              draft[SField::BPrime] = 0.1F;
                              draft.strengths = {RingStrengths{0, 0, 100, -100}, RingStrengths{0, 0, 100, -100}};
                              draft.changed = true;
                          }});
                  }}},
    });
}

TEST(HdDialogRoundTrip, NewLeadRubberBearing) {
    test::CheckNewRecordRoundTrip(test::AreaKind{
        .name = "new strain-dependent S-type HD",
        .count = [](const Model& model) { return CountOf(model, IsBearing); },
        .expectSame = SameNewHd([](const HdRecord& a, const HdRecord& b) {
            EXPECT_EQ(a.length, b.length);
            EXPECT_EQ(a.hdFlags, b.hdFlags);
            const auto* x = reinterpret_cast<const float*>(&a);
            const auto* y = reinterpret_cast<const float*>(&b);
            for (std::size_t word = 6; word < static_cast<std::size_t>(a.length) / 4; ++word) {
                EXPECT_NEAR(x[word], y[word], 1e-5 * std::max(1.0F, std::fabs(x[word]))) << a.name.View() << word;
            }
        }),
        .adds = {{"Add",
                  [](CKovraApp& app) {
                      // As "S3 LRB 4 0.5 0.2 0.05 C(1000 50 2) P(1 1)".
                      return AddHd(app, kFirstShearSpringButton, "S903", {.bearing = [](StrainSTypeHdDraft& draft) {
                                       draft.modelIndex = static_cast<int>(IndexOf(LRB) - IndexOf(SLD));
                                       draft.springCount = 4;
                                       draft[BField::Area] = 0.5F;
                                       draft[BField::Thickness] = 0.2F;
                                       draft[BField::Strain] = 0.05F;
                                       draft[BField::Kp] = 1000;
                                       draft[BField::Qd] = 50;
                                       draft[BField::First] = 2;
                                       draft[BField::P1] = 1;
                                       draft[BField::P2] = 1;
                                       draft.changed = true;
                                   }});
                  }}},
    });
}

/// Strain-dependent records, which the samples lack: a lead-rubber, a high-damping and a sliding bearing.
const std::string kBearings = kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                                              "U2 EL1 1200000\n"
                                              "S3 LRB 4 0.5 0.2 0.05 C(1000 50 2) P(1 1)\n"
                                              "S4 HM3 4 0.5 0.2 0.1 P(1 1 1)\n"
                                              "S5 SLD 4 1000 0.2 0.05 S(0.3 0.1) D(0.01) /1\n");

TEST(HdDialogRoundTrip, UTypeDialogOnEverySample) {
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "U-type HD",
        .count = [](const Model& model) { return CountOf(model, IsUType); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return EditThroughWindow<UTypeHdDraft>(app, IsUType, index, Untouched<UTypeHdDraft>);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                // A template has no K0 of its own: its factor after yield changes instead.
                return EditThroughWindow<UTypeHdDraft>(app, IsUType, index, [](UTypeHdDraft& draft) {
                    if (draft.flags.Has(HdRecordFlag::Deficient)) {
                        draft.fields[F::Beta] = 0.002F;
                    } else {
                        draft.fields[F::K0] *= 1.25F;
                    }
                    draft.FieldChanged();
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const HdRecord& a = RecordOf(edited, IsUType, index);
                const HdRecord* b = FindHd(readBack.hdTable, a.name.View());
                ASSERT_TRUE(b) << a.name.View();
                ExpectSameFields(a, *b);
                EXPECT_EQ(a.hdFlags.Without(HdRecordFlag::Referred), b->hdFlags.Without(HdRecordFlag::Referred));
            },
    });
}

STypeHdDraft Shown(CKovraApp& app, const HdRecord& record) {
    HdRecordBuffer copy = HdRecordBuffer::CopyOf(record);
    return STypeHdDraft(app, copy);
}

TEST(HdDialogRoundTrip, STypeDialogOnEverySample) {
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "S-type HD",
        .count = [](const Model& model) { return CountOf(model, IsRing); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return EditThroughWindow<STypeHdDraft>(app, IsRing, index, Untouched<STypeHdDraft>);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                return EditThroughWindow<STypeHdDraft>(app, IsRing, index, [](STypeHdDraft& draft) {
                    draft[SField::GAx] *= 1.25F;
                    draft[SField::GAy] *= 1.25F;
                    draft.springCount += 2;
                    draft.changed = true;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const HdRecord& a = RecordOf(edited, IsRing, index);
                const HdRecord* b = FindHd(readBack.hdTable, a.name.View());
                ASSERT_TRUE(b) << a.name.View();
                EXPECT_EQ(a.length, b->length);
                EXPECT_EQ(a.SpringModel(), b->SpringModel());
                test::TestApp scratch;
                const STypeHdDraft x = Shown(*scratch, a);
                const STypeHdDraft y = Shown(*scratch, *b);
                EXPECT_EQ(x.springCount, y.springCount);
                for (std::size_t k = 0; k < kSFieldCount; ++k) EXPECT_NEAR(x.values[k], y.values[k], 1e-3) << k;
                for (int d = 0; d < 2; ++d) {
                    for (int k = 0; k < 4; ++k) EXPECT_NEAR(x.strengths[d][k], y.strengths[d][k], 1e-3);
                }
                // The rule block behind the angle table is that of KV1: its head and its factors.
                const UniaxialHdBuffer blockA = ReadRuleBlock(a);
                const UniaxialHdBuffer blockB = ReadRuleBlock(*b);
                EXPECT_EQ(blockA.hdFlags, blockB.hdFlags);
                EXPECT_EQ(std::memcmp(&blockA, &blockB, sizeof(HdRecord)), 0);
            },
    });
}

bool IsSga(const HdRecord& record) {
    return record.Kind() == HdKind::Uniaxial && record.Model() == SGA;
}

/// An SGA soil spring, which the samples lack, with its cycle parameters.
const std::string kSoilSpring =
    kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                    "U2 EL1 1200000\n"
                    "U7 SGA 1 C(10) Y(100) A(0.5,1) B(0.1,2) N(0.1,1,0.6,1,1) E(1,1,1,1)\n");

// The cycle parameters of SGA through their own dialog ("NEC parameter"): OK on it untouched leaves the record bit
// for bit; a new slope ks reaches the source file, and KV1 reads back the cycle count that it gives.
TEST(HdDialogRoundTrip, SgaCycleParametersOnEverySoilSpring) {
    const auto throughCycles = [](CKovraApp& app, std::int32_t index, float slope) {
        return EditThroughWindow<UTypeHdDraft>(app, IsSga, index, [slope](UTypeHdDraft& draft) {
            UTypeHdDraft::SgaCycles cycles = draft.Cycles();
            if (slope != 0) cycles.ks = slope;
            draft.SetCycles(cycles);
        });
    };
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "SGA cycle parameters",
        .count = [](const Model& model) { return CountOf(model, IsSga); },
        .okUntouched = [&](CKovraApp& app, std::int32_t index) { return throughCycles(app, index, 0); },
        .edit =
            [&](CKovraApp& app, std::int32_t index) {
                const ui::CommitResult result = throughCycles(app, index, 0.2F);
                EXPECT_FLOAT_EQ(HdAs<SgaHd>(RecordOf(app.store.model, IsSga, index)).fatigueSlope, 0.2F);
                return result;
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const HdRecord& a = RecordOf(edited, IsSga, index);
                const HdRecord* b = FindHd(readBack.hdTable, a.name.View());
                ASSERT_TRUE(b) << a.name.View();
                ExpectSameFields(a, *b);
                EXPECT_EQ(a.hdFlags.Without(HdRecordFlag::Referred), b->hdFlags.Without(HdRecordFlag::Referred));
            },
        .extraSources = {kSoilSpring},
    });
}

TEST(HdDialogRoundTrip, StrainDependentDialogOnEveryBearing) {
    test::CheckAreaRoundTrip(test::AreaKind{
        .name = "strain-dependent S-type HD",
        .count = [](const Model& model) { return CountOf(model, IsBearing); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return EditThroughWindow<StrainSTypeHdDraft>(app, IsBearing, index, Untouched<StrainSTypeHdDraft>);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                return EditThroughWindow<StrainSTypeHdDraft>(app, IsBearing, index, [](StrainSTypeHdDraft& draft) {
                    draft[BField::Thickness] *= 1.25F;
                    draft.changed = true;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const HdRecord& a = RecordOf(edited, IsBearing, index);
                const HdRecord* b = FindHd(readBack.hdTable, a.name.View());
                ASSERT_TRUE(b) << a.name.View();
                EXPECT_EQ(a.length, b->length);
                EXPECT_EQ(a.hdFlags, b->hdFlags);
                const auto* x = reinterpret_cast<const float*>(&a);
                const auto* y = reinterpret_cast<const float*>(b);
                for (std::size_t word = 6; word < static_cast<std::size_t>(a.length) / 4; ++word) {
                    EXPECT_NEAR(x[word], y[word], 1e-5 * std::max(1.0F, std::fabs(x[word]))) << a.name.View() << word;
                }
            },
        .extraSources = {kBearings},
    });
}

}  // namespace
}  // namespace kovra::app
