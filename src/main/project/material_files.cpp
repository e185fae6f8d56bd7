/*
 * Loads, creates and saves the material table file in the work folder, asking the user what to do
 * when a file fails. Reading falls back to creating a default table, and saving goes through
 * reading when the model holds only part of the table. The path is built anew from the work folder
 * at each use, because creating a default file can move that folder.
 */
#include "main/project/material_files.h"

#include <memory>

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

}  // namespace

bool ReadMaterialTable(CKovraApp& app, MT_table& table, std::optional<UnitPair> units) {
    for (;;) {
        const auto bytes = ReadWholeFile(TablePath(app));
        if (bytes && DecodeMaterialTable(*bytes, table)) break;
        if (app.prompter.Retry(TablePath(app) + (bytes ? " file invalid format!" : " file cannot open!") +
                               "\nIf you press Cancel-button,\nthe program is going to create a new TBL-file!")) {
            continue;
        }
        // Reached when the user declines to retry; a false here means that no table could be
        // stored.
        if (!CreateDefaultMaterialTable(app)) return false;
        table = DefaultMaterialTable();
        break;
    }
    if (units) ConvertMaterialTableUnits(table, table.head.units, *units);
    return true;
}

bool CreateDefaultMaterialTable(CKovraApp& app) {
    // The temporary only probes whether the folder takes a file; it is dropped without a commit.
    if (!ReplacementFile(TablePath(app)).IsOpen()) {
        app.workFolder = UserDataFolder();
        if (!MakeFolders(app.workFolder)) return false;
    }
    const char* failure = Store(TablePath(app), DefaultMaterialTable(), " file cannot created!");
    if (failure) app.prompter.Tell(TablePath(app) + failure + "\nThe program has to be terminated!");
    return !failure;
}

bool WriteMaterialTable(CKovraApp& app, std::optional<UnitPair> fileUnits) {
    auto table = std::make_unique<MT_table>(app.store.Table());
    if (app.Header().Has(StatusFlag::MaterialPart)) {
        // The file keeps its own materials and bars; the model's table may be shown in other units.
        auto stored = std::make_unique<MT_table>();
        // No target units, so the lists stay in the units that the stored head names.
        if (!ReadMaterialTable(app, *stored, std::nullopt)) return false;
        const UnitPair units = fileUnits.value_or(stored->head.units);
        if (units != stored->head.units) {
            ConvertMaterialTableUnits(*stored, stored->head.units, units, MaterialList::Materials);
            ConvertMaterialTableUnits(*stored, stored->head.units, units, MaterialList::Rebars);
            // Set only after both conversions, which read the old units from the head as their
            // source.
            stored->head.units = units;
        }
        stored->steelShapes = table->steelShapes;
        stored->head.steelShapeCount = table->head.steelShapeCount;
        // The shapes just copied are in the model's units, unlike the stored lists, so they
        // convert from there.
        ConvertMaterialTableUnits(*stored, app.Header().Units(), units, MaterialList::SteelShapes);
        table = std::move(stored);
    } else {
        ConvertMaterialTableUnits(*table, app.Header().Units(), table->head.units);
    }
    while (const char* failure = Store(TablePath(app), *table, " file cannot open!")) {
        if (!app.prompter.Retry(TablePath(app) + failure)) return false;
    }
    return true;
}

UnitPair MaterialTableFileUnits(const CKovraApp& app) {
    // Asks nothing: a file that cannot be read or decoded yields the units of the model's table.
    const auto bytes = ReadWholeFile(TablePath(app));
    auto stored = std::make_unique<MT_table>();
    return bytes && DecodeMaterialTable(*bytes, *stored) ? stored->head.units : app.store.Table().head.units;
}

}  // namespace kovra::app
