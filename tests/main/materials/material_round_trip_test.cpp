#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "formats/material_table_file.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/materials/material_files.h"
#include "main/materials/material_table_drafts.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/section/material_lookup.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;
using ui::CommitResult;

/// Runs a record's dialog draft from its table window's list, as Enter on the row does, with `change` typed.
template <typename Draft, typename Record>
RecordEditor<Record> Editor(CKovraApp& app, std::function<void(Draft&)> change, CommitResult& result) {
    return [&app, change, &result](MaterialSlot slot, const Record& start) -> std::optional<Record> {
        Draft draft(app, slot, start);
        change(draft);
        // Findings of the check are kept.
        static_cast<test::ScriptedPrompter&>(app.prompter).answers = {ui::Answer::Yes};
        result = draft.Commit();
        if (result != CommitResult::Written) return std::nullopt;
        return draft.Result();
    };
}

template <typename Draft>
CommitResult OnMaterialRow(CKovraApp& app, char kind, int row, std::function<void(Draft&)> change) {
    CommitResult result = CommitResult::Stay;
    MaterialTableDraft table(app, kind, Editor<Draft, MaterialRecord>(app, change, result));
    table.Select(row);
    table.Edit();
    return result;
}

template <typename Draft, typename Record>
CommitResult OnBarRow(CKovraApp& app, char kind, int row, std::function<void(Draft&)> change) {
    CommitResult result = CommitResult::Stay;
    BarTableDraft::Editors editors;
    if constexpr (std::is_same_v<Record, RebarRecord>) {
        editors.rebar = Editor<Draft, Record>(app, change, result);
    } else {
        editors.steelShape = Editor<Draft, Record>(app, change, result);
    }
    BarTableDraft table(app, kind, editors);
    table.Select(row);
    table.Edit();
    return result;
}

/// OK untouched, with the check that the table stays bit for bit as well.
template <typename Run>
CommitResult Untouched(CKovraApp& app, Run run) {
    const std::string before = EncodeMaterialTable(app.store.Table());
    const CommitResult result = run();
    EXPECT_EQ(EncodeMaterialTable(app.store.Table()), before);
    return result;
}

int CountOf(const Model& model, char kind) {
    if (!model.header.Has(StatusFlag::MaterialPart)) return 0;
    return static_cast<int>(std::ranges::count(model.materialPart.materials, kind, &MaterialRecord::KindLetter));
}

const MaterialRecord& NthOf(const Model& model, char kind, int n) {
    for (const MaterialRecord& record : model.materialPart.materials) {
        if (record.KindLetter() == kind && n-- == 0) return record;
    }
    throw std::out_of_range("no such material");
}

void ExpectNear(float a, float b, const std::string& what) {
    EXPECT_NEAR(a, b, 2e-5F * std::max(1.0F, std::fabs(a))) << what;
}

/// What the material section of the source data file states of a record.
void ExpectSameMaterial(const MaterialRecord& a, const MaterialRecord& b) {
    const std::string name = a.name.Text();
    ASSERT_EQ(name, b.name.Text());
    EXPECT_EQ(a.model, b.model) << name;
    ExpectNear(a.youngModulus, b.youngModulus, name + " E");
    if (a.IsConcrete()) {
        ExpectNear(a.concrete.strength, b.concrete.strength, name + " Sc");
        ExpectNear(a.concrete.peakStrain, b.concrete.peakStrain, name + " e0");
        ExpectNear(a.concrete.tensileStrength, b.concrete.tensileStrength, name + " St");
        ExpectNear(a.concrete.unconfined.mu, b.concrete.unconfined.mu, name + " u");
        ExpectNear(a.concrete.confined.lambda, b.concrete.confined.lambda, name + " r'");
    } else {
        // A one-sided steel states only its own side.
        if (a.model != HdModel::SST)
            ExpectNear(a.steel.compression.strength, b.steel.compression.strength, name + " Sy");
        if (a.model != HdModel::SSC) {
            ExpectNear(a.steel.tension.strength, b.steel.tension.strength, name + " Sy'");
            ExpectNear(a.steel.tension.kappa, b.steel.tension.kappa, name + " k'");
        }
    }
}

AreaKind MaterialKind(char kind) {
    const bool steel = kind == kSteelLetter;
    return {
        .name = steel ? "steel materials" : "concrete materials",
        .count = [kind](const Model& model) { return CountOf(model, kind); },
        .okUntouched =
            [kind, steel](CKovraApp& app, std::int32_t row) {
                return Untouched(app, [&] {
                    return steel ? OnMaterialRow<SteelDraft>(app, kind, row, [](SteelDraft&) {})
                                 : OnMaterialRow<ConcreteDraft>(app, kind, row, [](ConcreteDraft&) {});
                });
            },
        .edit =
            [kind, steel](CKovraApp& app, std::int32_t row) {
                if (steel) {
                    return OnMaterialRow<SteelDraft>(app, kind, row, [](SteelDraft& draft) {
                        draft.values.Es += 1000;
                        draft.changed = true;
                    });
                }
                return OnMaterialRow<ConcreteDraft>(app, kind, row, [](ConcreteDraft& draft) {
                    draft.values.Sc += 1;
                    draft.changed = true;
                });
            },
        .expectSame =
            [kind](const Model& edited, const Model& readBack, std::int32_t) {
                ASSERT_EQ(CountOf(edited, kind), CountOf(readBack, kind));
                for (int n = 0; n < CountOf(edited, kind); ++n) {
                    ExpectSameMaterial(NthOf(edited, kind, n), NthOf(readBack, kind, n));
                }
            },
        .extraSources = steel ? std::vector{test::WithOneSidedSteels()} : std::vector<std::string>{},
    };
}

// A model's own materials and bars are edited as the model: an untouched OK changes nothing, and an edit reaches the
// source data file, from which KV1 reads the same records back.
TEST(MaterialRoundTrip, ConcreteMaterialsOfTheModel) {
    CheckAreaRoundTrip(MaterialKind(kConcreteLetter));
}

TEST(MaterialRoundTrip, SteelMaterialsOfTheModel) {
    CheckAreaRoundTrip(MaterialKind(kSteelLetter));
}

TEST(MaterialRoundTrip, RebarsOfTheModel) {
    CheckAreaRoundTrip({
        .name = "rebars",
        .count =
            [](const Model& model) {
                return model.header.Has(StatusFlag::MaterialPart) ? static_cast<int>(model.materialPart.rebars.size())
                                                                  : 0;
            },
        .okUntouched =
            [](CKovraApp& app, std::int32_t row) {
                return Untouched(app,
                                 [&] { return OnBarRow<RebarDraft, RebarRecord>(app, 'B', row, [](RebarDraft&) {}); });
            },
        .edit =
            [](CKovraApp& app, std::int32_t row) {
                return OnBarRow<RebarDraft, RebarRecord>(app, 'B', row, [](RebarDraft& draft) {
                    draft.area += 1;
                    draft.changed = true;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t row) {
                ASSERT_EQ(edited.materialPart.rebars.size(), readBack.materialPart.rebars.size());
                const RebarRecord& a = edited.materialPart.rebars[row];
                const RebarRecord& b = readBack.materialPart.rebars[row];
                EXPECT_EQ(a.name, b.name.View());
                ExpectNear(a.area, b.area, a.name.Text());
            },
    });
}

// The end t0 of the tension curve of the sample's C-30, typed in its dialog, saved and read by KV1: 0, 1 and 3 or
// more are kept as typed and read without a word; a value just beside them is repaired and reported by the dialog,
// and KV1 reads the repaired value without a word.
TEST(MaterialRoundTrip, ConcreteTensionEndAtItsLimits) {
    struct Case {
        float typed;
        float stored;
    };
    const Case cases[]{{0, 0}, {1, 1}, {3, 3}, {4.5F, 4.5F}, {0.99999F, 1}, {1.0001F, 3}, {2.9999F, 3}};
    std::ifstream file(test::SourcePath("data/Sample/Sample_S12.DAT"));
    std::ostringstream source;
    source << file.rdbuf();
    for (const Case& c : cases) {
        test::TestApp app;
        ASSERT_FALSE(app.Open("Sample", source.str()).empty()) << app.Log();
        const auto& materials = app->store.model.materialPart.materials;
        const auto named = [](const MaterialRecord& m) { return m.name.Text() == "C-30"; };
        const int row = static_cast<int>(std::ranges::count(materials.begin(), std::ranges::find_if(materials, named),
                                                            kConcreteLetter, &MaterialRecord::KindLetter));
        const auto questions = app.user.texts.size();
        ASSERT_EQ(OnMaterialRow<ConcreteDraft>(*app, kConcreteLetter, row,
                                               [&](ConcreteDraft& draft) {
                                                   draft.values.t0 = c.typed;
                                                   draft.changed = true;
                                               }),
                  CommitResult::Written);
        EXPECT_EQ(app.user.texts.size() > questions, c.typed != c.stored) << c.typed;
        ASSERT_TRUE(test::SaveAndReopen(app));
        EXPECT_EQ(app.Log().find("Tau modified"), std::string::npos) << c.typed << '\n' << app.Log();
        EXPECT_FLOAT_EQ(NthOf(app->store.model, kConcreteLetter, row).concrete.t0, c.stored) << c.typed;
    }
}

std::unique_ptr<MT_table> StoredTable(CKovraApp& app) {
    auto table = std::make_unique<MT_table>();
    EXPECT_TRUE(ReadMaterialTable(app, *table, app.Header().Units()));
    return table;
}

/// An edit of the last material of a kind in the system table's window, which writes the file as it closes.
template <typename Draft>
void LastMaterialReachesTheFile(CKovraApp& app, char kind, const std::string& file,
                                std::function<void(Draft&)> change) {
    CommitResult written = CommitResult::Stay;
    MaterialTableDraft list(app, kind, Editor<Draft, MaterialRecord>(app, change, written));
    list.Select(list.Count() - 1);
    list.Edit();
    ASSERT_EQ(written, CommitResult::Written) << file << kind;
    ASSERT_TRUE(list.Close());
    const int record = *list.CurrentRecord();
    ExpectSameMaterial(app.store.Table().materials[record], StoredTable(app)->materials[record]);
}

// The lists of the system table, and always the rolled shapes: an untouched OK on every record leaves the model
// and the table as they were, marks nothing and writes no file; an edit of one record reaches the table's file.
TEST(MaterialRoundTrip, SystemTableOfEveryModel) {
    for (const std::string& file : test::AreaModelFiles()) {
        test::TestApp app;
        if (!test::OpenCopyRead(app, file)) {
            ADD_FAILURE() << file << " does not open\n" << app.Log();
            continue;
        }
        app->store.changes = {};
        const bool own = app->Header().Has(StatusFlag::MaterialPart);
        const Bytes model = test::ModelBytes(app->store.model);
        const MT_table& table = app->store.Table();
        // The reserved records of the system table open no dialog.
        const auto untouched = [&](char kind, int count, auto run) {
            const int reserved = own || kind == 'X' ? 0 : (kind == 'C' ? 1 : 3);
            for (int row = reserved; row < count; ++row) {
                EXPECT_EQ(Untouched(*app, [&] { return run(row); }), CommitResult::Unchanged) << file << kind << row;
            }
        };
        const auto noRow = [](auto&) {};
        if (!own) {
            untouched('C', CountMaterials(table, table.head.materialCount, 'C'),
                      [&](int row) { return OnMaterialRow<ConcreteDraft>(*app, 'C', row, noRow); });
            untouched('S', table.head.steelCount,
                      [&](int row) { return OnMaterialRow<SteelDraft>(*app, 'S', row, noRow); });
            untouched('B', table.head.rebarCount,
                      [&](int row) { return OnBarRow<RebarDraft, RebarRecord>(*app, 'B', row, noRow); });
        }
        untouched('X', table.head.steelShapeCount,
                  [&](int row) { return OnBarRow<SteelShapeDraft, SteelShapeRecord>(*app, 'X', row, noRow); });
        EXPECT_TRUE(test::ModelBytes(app->store.model) == model) << file;
        EXPECT_EQ(app->store.changes, Flags<Change>{}) << file;

        // An edit of the last rolled shape, and of the last concrete of the system table, closed into the file.
        CommitResult result = CommitResult::Stay;
        BarTableDraft shapes(*app, 'X',
                             {.steelShape = Editor<SteelShapeDraft, SteelShapeRecord>(
                                  *app,
                                  [](SteelShapeDraft& draft) {
                                      draft.A *= 1.01F;
                                      draft.changed = true;
                                  },
                                  result)});
        const int lastShape = table.head.steelShapeCount - 1;
        shapes.Select(lastShape);
        shapes.Edit();
        ASSERT_EQ(result, CommitResult::Written) << file;
        ASSERT_TRUE(shapes.Close());
        const float area = table.steelShapes[lastShape].area;
        EXPECT_NEAR(StoredTable(*app)->steelShapes[lastShape].area, area, 1e-6F * area) << file;
        if (own) continue;
        // And of the last concrete, the last steel and the last rebar.
        LastMaterialReachesTheFile<ConcreteDraft>(*app, kConcreteLetter, file, [](ConcreteDraft& draft) {
            draft.values.Sc += 1;
            draft.changed = true;
        });
        LastMaterialReachesTheFile<SteelDraft>(*app, kSteelLetter, file, [](SteelDraft& draft) {
            draft.values.Sy += 10;
            draft.changed = true;
        });
        CommitResult rebar = CommitResult::Stay;
        BarTableDraft rebars(*app, 'B',
                             {.rebar = Editor<RebarDraft, RebarRecord>(
                                  *app,
                                  [](RebarDraft& draft) {
                                      draft.area += 1;
                                      draft.changed = true;
                                  },
                                  rebar)});
        const int lastRebar = table.head.rebarCount - 1;
        rebars.Select(lastRebar);
        rebars.Edit();
        ASSERT_EQ(rebar, CommitResult::Written) << file;
        ASSERT_TRUE(rebars.Close());
        const float barArea = table.rebars[lastRebar].area;
        EXPECT_NEAR(StoredTable(*app)->rebars[lastRebar].area, barArea, 1e-6F * barArea) << file;
    }
}

}  // namespace
}  // namespace kovra::app
