#include "main/materials/material_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "formats/material_table_file.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

std::string TablePath(const CKovraApp& app) {
    return app.workFolder + std::string(kMaterialTableFile);
}

/// What went wrong, to follow the path; null when the file is written.
const char* Store(const std::string& path, const MT_table& table, const char* cannotOpen) {
    ReplacementFile file(path);
    if (!file.IsOpen()) return cannotOpen;
    return file.WriteText(EncodeMaterialTable(table)) && file.Commit() ? nullptr : " file access error!";
}

void Remember(CKovraApp& app, const MT_table& stored) {
    app.materialFile = std::make_unique<const MT_table>(stored);
}

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

/// Each record of `out` that is still what reading made of a record of the file becomes that record as stored.
template <typename Record>
void TakeUnedited(std::span<Record> out, std::span<const Record> held, std::span<const Record> read,
                  std::span<const Record> stored) {
    static_assert(std::is_trivially_copyable_v<Record>);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto same = std::ranges::find_if(read, [&](const Record& r) { return SameBytes(r, held[i]); });
        if (same != read.end()) out[i] = stored[static_cast<std::size_t>(same - read.begin())];
    }
}

/// The lists of `held` (in the model's units) in the units of the table's head for its file. A record that nobody
/// edited since the file was read or written keeps its bytes there, and no value drifts by going there and back.
void ToFileUnits(const CKovraApp& app, const MT_table& held, MT_table& out, std::initializer_list<MaterialList> lists) {
    const UnitPair model = app.Header().Units();
    for (const MaterialList list : lists) ConvertMaterialTableExactly(out, model, out.head.units, list);
    if (!app.materialFile) return;
    const MT_table& file = *app.materialFile;
    const auto inUnits = [&file](UnitPair units) {
        auto converted = std::make_unique<MT_table>(file);
        ConvertMaterialTableExactly(*converted, file.head.units, units);
        return std::unique_ptr<const MT_table>(std::move(converted));
    };
    const auto read = inUnits(model);
    const auto stored = inUnits(out.head.units);
    for (const MaterialList list : lists) {
        switch (list) {
            case MaterialList::Materials:
                TakeUnedited(out.Materials(), held.Materials(), read->Materials(), stored->Materials());
                break;
            case MaterialList::Rebars:
                TakeUnedited(out.Rebars(), held.Rebars(), read->Rebars(), stored->Rebars());
                break;
            case MaterialList::SteelShapes:
                TakeUnedited(out.SteelShapes(), held.SteelShapes(), read->SteelShapes(), stored->SteelShapes());
                break;
        }
    }
}

}  // namespace

bool ReadMaterialTable(CKovraApp& app, MT_table& table, std::optional<UnitPair> units) {
    for (;;) {
        const auto bytes = ReadWholeFile(TablePath(app));
        std::string fault;
        if (bytes && DecodeMaterialTable(*bytes, table, &fault)) break;
        if (app.prompter.Retry(TablePath(app) + (bytes ? " file invalid format!" + fault : " file cannot open!") +
                               "\nIf you press Cancel-button,\nthe program is going to create a new TBL-file!")) {
            continue;
        }
        if (!CreateDefaultMaterialTable(app)) return false;
        table = DefaultMaterialTable();
        break;
    }
    Remember(app, table);
    if (units) ConvertMaterialTableExactly(table, table.head.units, *units);
    return true;
}

bool CreateDefaultMaterialTable(CKovraApp& app) {
    if (!ReplacementFile(TablePath(app)).IsOpen()) {
        app.workFolder = UserDataFolder();
        if (!MakeFolders(app.workFolder)) return false;
    }
    const char* failure = Store(TablePath(app), DefaultMaterialTable(), " file cannot created!");
    if (failure) app.prompter.Tell(TablePath(app) + failure + "\nThe program has to be terminated!");
    return !failure;
}

bool WriteMaterialTable(CKovraApp& app, std::optional<UnitPair> fileUnits) {
    const MT_table& held = app.store.Table();
    auto table = std::make_unique<MT_table>(held);
    if (app.Header().Has(StatusFlag::MaterialPart)) {
        // The file keeps its own materials and bars; the model's table may be shown in other units.
        auto stored = std::make_unique<MT_table>();
        if (!ReadMaterialTable(app, *stored, std::nullopt)) return false;
        const UnitPair units = fileUnits.value_or(stored->head.units);
        if (units != stored->head.units) {
            ConvertMaterialTableExactly(*stored, stored->head.units, units, MaterialList::Materials);
            ConvertMaterialTableExactly(*stored, stored->head.units, units, MaterialList::Rebars);
            stored->head.units = units;
        }
        stored->steelShapes = table->steelShapes;
        stored->head.steelShapeCount = table->head.steelShapeCount;
        ToFileUnits(app, held, *stored, {MaterialList::SteelShapes});
        table = std::move(stored);
    } else {
        ToFileUnits(app, held, *table, {MaterialList::Materials, MaterialList::Rebars, MaterialList::SteelShapes});
    }
    while (const char* failure = Store(TablePath(app), *table, " file cannot open!")) {
        if (!app.prompter.Retry(TablePath(app) + failure)) return false;
    }
    Remember(app, *table);
    return true;
}

UnitPair MaterialTableFileUnits(const CKovraApp& app) {
    const auto bytes = ReadWholeFile(TablePath(app));
    auto stored = std::make_unique<MT_table>();
    return bytes && DecodeMaterialTable(*bytes, *stored) ? stored->head.units : app.store.Table().head.units;
}

}  // namespace kovra::app
