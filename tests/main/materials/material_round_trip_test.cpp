#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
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

/// How the material list opens a dialog on a new record: Add from the first row (a copy of its record with the name
/// cut after the kind letter), Add on the empty row after the last (a record of defaults), Insert before the first.
enum class NewMaterialWay { AddCopy, AddOnEmptyRow, Insert };

/// A new material typed into the dialog that the list opens: its ID and a strength. The dialog is the kind's, titled
/// for a new record of it and offering the kind's models.
template <typename Draft>
test::AddedRecord AddMaterial(CKovraApp& app, char kind, NewMaterialWay way) {
    const bool steel = kind == kSteelLetter;
    test::AddedRecord added{.name = steel ? "S9NEW" : "C9NEW"};
    int count = 0;
    // Insert goes before the first record that the system keeps not for itself, and adds where there is none.
    int before = 0;
    const auto type = [&](Draft& draft) {
        const std::string noun = steel ? "Steel" : "Concrete";
        EXPECT_EQ(draft.Caption(),
                  before < count ? fmt::format("KOVRA - New {} Material Data to Insert before {}", noun, before + 1)
                                 : "KOVRA - New " + noun + " Material Data to Add");
        EXPECT_EQ(draft.ModelCodes().front(), steel ? "SSC" : "CE2");
        draft.id = added.name;
        EXPECT_EQ(draft.CheckId(), "");
        if constexpr (std::is_same_v<Draft, SteelDraft>) {
            draft.values.Sy += 10;
        } else {
            draft.values.Sc += 1;
        }
        draft.changed = true;
    };
    MaterialTableDraft list(app, kind, Editor<Draft, MaterialRecord>(app, type, added.result));
    count = list.Count();
    before = count;
    switch (way) {
        case NewMaterialWay::AddCopy: list.Append(); break;
        case NewMaterialWay::AddOnEmptyRow:
            list.Select(count);
            list.Activate(count);
            break;
        case NewMaterialWay::Insert:
            before = std::min(count, list.IsUserTable() ? 0 : steel ? 3 : 1);
            list.Insert();
            break;
    }
    added.index = before;
    EXPECT_TRUE(list.Close());
    return added;
}

std::vector<test::NewRecordWay> NewMaterialWays(char kind) {
    std::vector<test::NewRecordWay> ways;
    for (const auto& [name, way] :
         {std::pair{"Add", NewMaterialWay::AddCopy}, std::pair{"Add on the empty row", NewMaterialWay::AddOnEmptyRow},
          std::pair{"Insert", NewMaterialWay::Insert}}) {
        ways.push_back({name, [kind, way](CKovraApp& app) {
                            return kind == kSteelLetter ? AddMaterial<SteelDraft>(app, kind, way)
                                                        : AddMaterial<ConcreteDraft>(app, kind, way);
                        }});
    }
    return ways;
}

bool HasOwnMaterials(const Model& model) {
    return model.header.Has(StatusFlag::MaterialPart);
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
        .adds = NewMaterialWays(kind),
        .addsToModel = HasOwnMaterials,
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

// A new material or rebar of the model's own, typed into the dialog that Add or Insert opens, is one more record, saved
// as a line of its own in the material section, and read back by KV1 as typed.
TEST(MaterialRoundTrip, NewConcreteMaterial) {
    test::CheckNewRecordRoundTrip(MaterialKind(kConcreteLetter));
}

TEST(MaterialRoundTrip, NewSteelMaterial) {
    test::CheckNewRecordRoundTrip(MaterialKind(kSteelLetter));
}

/// A new rebar typed into the dialog that the bar list opens on Add (a copy of the first bar with its name cut after
/// two characters) or on Insert before the first: its ID and its sizes in the table's units.
/// The entries of a rebar's dialog: its diameter, area and unit weight.
using RebarEntries = std::array<float, 3>;

RebarEntries EntriesOf(const RebarDraft& draft) {
    return {draft.diameter, draft.area, draft.unitWeight};
}

test::AddedRecord AddRebar(CKovraApp& app, bool insert, RebarEntries* typed = nullptr) {
    test::AddedRecord added{.name = "UD97"};
    int count = 0;
    // Insert goes before the first rebar that the system keeps not for itself, and adds where there is none.
    int before = 0;
    // The dialog opens on a copy of a bar with its name cut after two characters, "CD" where there is none.
    std::string opening = "CD";
    const auto type = [&](RebarDraft& draft) {
        EXPECT_EQ(draft.Caption(), before < count
                                       ? fmt::format("KOVRA - New Rebar Data to Insert before {}", before + 1)
                                       : "KOVRA - New Rebar Data to Add");
        EXPECT_EQ(draft.id, opening);
        draft.id = added.name;
        EXPECT_EQ(draft.CheckId(), "");
        draft.diameter = draft.diameter > 0 ? draft.diameter * 1.5F : 1;
        draft.area = draft.area > 0 ? draft.area * 2.25F : 1;
        draft.unitWeight = draft.unitWeight > 0 ? draft.unitWeight * 2.25F : 1;
        draft.changed = true;
        if (typed) *typed = EntriesOf(draft);
    };
    BarTableDraft list(app, 'B', {.rebar = Editor<RebarDraft, RebarRecord>(app, type, added.result)});
    count = list.Count();
    before = insert ? std::min(count, list.IsUserTable() ? 0 : kReservedRebars) : count;
    const int copied = insert ? before : list.Selected();
    if (copied < count) opening = app.store.Table().rebars[copied].name.Text().substr(0, 2);
    if (insert) {
        list.Insert();
    } else {
        list.Append();
    }
    added.index = before;
    EXPECT_TRUE(list.Close());
    return added;
}

AreaKind RebarKind() {
    return {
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
                ExpectNear(a.diameter, b.diameter, a.name.Text() + " diameter");
                ExpectNear(a.area, b.area, a.name.Text());
                ExpectNear(a.unitWeight, b.unitWeight, a.name.Text() + " unit weight");
            },
        .adds = {{"Add", [](CKovraApp& app) { return AddRebar(app, false); }},
                 {"Insert", [](CKovraApp& app) { return AddRebar(app, true); }}},
        .addsToModel = HasOwnMaterials,
        .newRecordRule = test::TableBarsSpreadOf,
    };
}

TEST(MaterialRoundTrip, RebarsOfTheModel) {
    CheckAreaRoundTrip(RebarKind());
}

TEST(MaterialRoundTrip, NewRebar) {
    test::CheckNewRecordRoundTrip(RebarKind());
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

/// The entries of a rolled shape's dialog as they stood at OK.
struct ShapeEntries {
    std::string name;
    float B, H, tf, tw, r, w, A, Ix, Iy, x0, y0;
    bool web, centroidX, centroidY;

    static ShapeEntries Of(const SteelShapeDraft& d) {
        return {d.name,
                d.B,
                d.H,
                d.tf,
                d.tw,
                d.r,
                d.w,
                d.A,
                d.Ix,
                d.Iy,
                d.x0,
                d.y0,
                d.WebEnabled(),
                d.CentroidXEnabled(),
                d.CentroidYEnabled()};
    }
};

/// Every entry of the shape as read back from the table's file, as its dialog opened on it shows it: what the dialog
/// held at OK.
void ExpectShapeAsTyped(CKovraApp& app, const ShapeEntries& typed, const SteelShapeRecord& read,
                        const std::string& where) {
    const ShapeEntries shown = ShapeEntries::Of(SteelShapeDraft(app, MaterialSlot{}, read));
    EXPECT_EQ(shown.name, typed.name) << where;
    const auto same = [&](float entry, float back, const char* field) {
        EXPECT_NEAR(back, entry, 2e-6F * std::fabs(entry)) << where << ' ' << field;
    };
    same(typed.B, shown.B, "B");
    same(typed.H, shown.H, "H");
    same(typed.tf, shown.tf, "tf");
    if (typed.web) same(typed.tw, shown.tw, "tw");
    if (typed.centroidY) same(typed.y0, shown.y0, "y0");
    same(typed.r, shown.r, "r");
    same(typed.w, shown.w, "w");
    same(typed.A, shown.A, "A");
    same(typed.Ix, shown.Ix, "Ix");
    same(typed.Iy, shown.Iy, "Iy");
    if (typed.centroidX) same(typed.x0, shown.x0, "x0");
}

/// A new rolled shape typed into the dialog that the shape list opens on Add or Insert: its name, its sizes and its
/// properties, each other than the copied shape's.
test::AddedRecord AddSteelShape(CKovraApp& app, bool insert, ShapeEntries* typed = nullptr) {
    test::AddedRecord added{.name = "XH-901"};
    // The dialog opens on a copy of a shape with its name cut after two characters, its kind and shape letters.
    std::string opening = "CH";
    const auto type = [&](SteelShapeDraft& draft) {
        EXPECT_EQ(draft.Caption(), insert ? "KOVRA - New Structural Steel to Insert before 1"
                                          : "KOVRA - New Structural Steel Data to Add");
        EXPECT_EQ(draft.name, opening);
        draft.name = added.name;
        EXPECT_EQ(draft.CheckName(), "");
        draft.B = 300, draft.H = 900, draft.tf = 28, draft.tw = 16, draft.r = 18;
        draft.A = 2 * 300 * 28 + (900 - 2 * 28) * 16;
        draft.Ix = 300.0F * 900 * 900 * 900 / 12 - (300.0F - 16) * 844 * 844 * 844 / 12;
        draft.Iy = 2 * 28.0F * 300 * 300 * 300 / 12 + 844.0F * 16 * 16 * 16 / 12;
        draft.w = draft.w * 1.5F + 1;
        draft.changed = true;
        if (typed) *typed = ShapeEntries::Of(draft);
    };
    BarTableDraft list(app, 'X', {.steelShape = Editor<SteelShapeDraft, SteelShapeRecord>(app, type, added.result)});
    added.index = insert ? 0 : list.Count();
    const int copied = insert ? 0 : list.Selected();
    if (copied < list.Count()) opening = app.store.Table().steelShapes[copied].name.Text().substr(0, 2);
    if (insert) {
        list.Insert();
    } else {
        list.Append();
    }
    EXPECT_TRUE(list.Close());
    return added;
}

// The lists of the system table take new records as well: each kind's dialog, titled for the kind, stores the
// record typed, and the table's file that the closing window writes holds it.
TEST(MaterialRoundTrip, NewRecordsOfTheSystemTable) {
    for (const bool insert : {false, true}) {
        test::TestApp app;
        ASSERT_FALSE(app->Header().Has(StatusFlag::MaterialPart));
        app->store.changes = {};
        ShapeEntries typedShape{};
        RebarEntries typedBar{};
        const auto stored = [&](char kind, const test::AddedRecord& added) {
            ASSERT_EQ(added.result, CommitResult::Written) << kind << insert;
            const MT_table& table = app->store.Table();
            if (kind == 'B') {
                const RebarRecord bar = StoredTable(*app)->rebars[added.index];
                EXPECT_EQ(bar.name, added.name);
                // Every entry as the dialog opened on the bar read back shows it: what was typed.
                const RebarEntries shown = EntriesOf(RebarDraft(*app, MaterialSlot{}, bar));
                for (std::size_t k = 0; k < shown.size(); ++k)
                    EXPECT_NEAR(shown[k], typedBar[k], 2e-6F * std::fabs(typedBar[k])) << "rebar entry " << k;
                return;
            }
            if (kind == 'X') {
                ExpectShapeAsTyped(*app, typedShape, StoredTable(*app)->steelShapes[added.index],
                                   insert ? "inserted shape" : "added shape");
                return;
            }
            const int record = MaterialIndex(table, added.index, kind);
            ASSERT_EQ(table.materials[record].name, added.name) << kind << insert;
            ExpectSameMaterial(table.materials[record], StoredTable(*app)->materials[record]);
        };
        const NewMaterialWay way = insert ? NewMaterialWay::Insert : NewMaterialWay::AddCopy;
        stored('C', AddMaterial<ConcreteDraft>(*app, kConcreteLetter, way));
        stored('S', AddMaterial<SteelDraft>(*app, kSteelLetter, way));
        stored('B', AddRebar(*app, insert, &typedBar));
        stored('X', AddSteelShape(*app, insert, &typedShape));
        // Only an insert, which moves the references of the sections behind it, changes the model.
        if (!insert) {
            EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
        }
    }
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

        // An edit of every entry of the last rolled shape, and of the last concrete of the system table, closed into
        // the file.
        CommitResult result = CommitResult::Stay;
        ShapeEntries typed{};
        BarTableDraft shapes(*app, 'X',
                             {.steelShape = Editor<SteelShapeDraft, SteelShapeRecord>(
                                  *app,
                                  [&typed](SteelShapeDraft& draft) {
                                      for (float* entry : {&draft.B, &draft.H, &draft.tf, &draft.tw, &draft.r, &draft.w,
                                                           &draft.A, &draft.Ix, &draft.Iy, &draft.x0, &draft.y0})
                                          *entry *= 1.01F;
                                      draft.changed = true;
                                      typed = ShapeEntries::Of(draft);
                                  },
                                  result)});
        const int lastShape = table.head.steelShapeCount - 1;
        shapes.Select(lastShape);
        shapes.Edit();
        ASSERT_EQ(result, CommitResult::Written) << file;
        ASSERT_TRUE(shapes.Close());
        ExpectShapeAsTyped(*app, typed, StoredTable(*app)->steelShapes[lastShape], file);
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
