#include "main/app/model_files.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>

#include "formats/data_file.h"
#include "main/app/input_check.h"
#include "main/app/prepared_record.h"
#include "main/app/source_files.h"
#include "main/materials/material_files.h"
#include "main/model/frame_generator.h"
#include "main/source_writer/source_writer.h"
#include "main/source_writer/undeclared_hds_in_file.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/control_constants.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

std::string TemplatePath(const CKovraApp& app) {
    return app.workFolder + std::string(kTemplateFile);
}

bool PrepareForWrite(CKovraApp& app) {
    Model& model = app.store.model;
    ModelHeader& header = model.header;
    if (app.store.changes.HasAny(Change::NeedsKv1) || HasLeftInitialState(header)) header.ResetResultState();
    if (!header.Has(StatusFlag::PreparedData)) return true;
    SetStaticControlDefaults(header);
    EstimateWorkSize(header);
    if (header.IsMultiEvent()) return true;
    PrepareHeaderForWrite(model);
    return CheckLoadInputFiles(app);
}

void Adopt(CKovraApp& app, Model&& model, const MT_table& table) {
    app.windows.CloseChildWindows();
    app.ResetGraphicWindows();
    app.currentSectionName.clear();
    app.store.model = std::move(model);
    app.store.Table() = table;
    app.store.source.reset();
    app.store.otherKinds.clear();
    app.store.modePushoverLeft.reset();
    app.store.kindRules = {};
    app.store.NotifyChanged();
}

/// False when the model's sections name records that the table no longer has.
bool AdoptWithMaterials(CKovraApp& app, Model&& model) {
    const auto table = std::make_unique<MT_table>();
    if (!ReadMaterialTable(app, *table, model.header.Units())) return false;
    if (model.header.Has(StatusFlag::MaterialPart)) model.materialPart.CopyInto(*table);
    if (!SectionsFitMaterialTable(model.sectionData, *table)) return false;
    Adopt(app, std::move(model), *table);
    return true;
}

/// The file that the model in memory was read from, which a save keeps but for what is edited. `asRead` is the model
/// that the file was read into and `composedAsRead` what it composed then, where that is not the model in memory.
/// False: the model in memory keeps the file that it had.
bool KeepSourceAsRead(CKovraApp& app, const Model* asRead = nullptr, std::string* composedAsRead = nullptr) {
    const std::string path = app.projectPath + std::string(kSourceExtension);
    std::optional<std::string> text = FileExists(path) ? ReadWholeFile(path) : std::nullopt;
    if (!text) return false;
    app.store.model.undeclaredHds = UndeclaredHdsInFile(app.store.model, *text);
    auto baseline =
        BaselineOf(std::move(*text), {asRead ? *asRead : app.store.model, app.store.Table(), app.projectPath});
    if (!baseline) return false;
    if (composedAsRead != nullptr) baseline->composed = std::move(*composedAsRead);
    app.store.kindRules.pushoverLimit = baseline->limitOfPushover;
    app.store.kindRules.givenDirection = baseline->givenDirection;
    app.store.source = std::make_shared<const SourceBaseline>(std::move(*baseline));
    return true;
}

/// The bytes that the writer gives the model, up to its load vectors.
std::optional<std::string> StoredBytes(const CKovraApp& app, const Model& model) {
    return WrittenBytes(app,
                        [&model](const std::string& path) { return static_cast<bool>(WriteDataFile(path, model)); });
}

void TakeNameAway(CKovraApp& app) {
    app.projectPath.clear();
    app.projectMark.Release();
    app.dataFileOrigin = {};
    app.currentEvent = 0;
    // The rows that the tables remember are those of the model that goes.
    app.lastDataRows.clear();
    app.store.changes = Change::NewData;
    app.windows.UpdateTitle();
}

}  // namespace

bool WriteBinaryDataFile(CKovraApp& app) {
    Model& model = app.store.model;
    if (model.header.IsMultiEvent() && model.header.eventNumber != 0) return true;
    if (!PrepareForWrite(app)) return false;
    if (model.header.Has(StatusFlag::MaterialPart)) model.materialPart = MaterialPart::Of(app.store.Table());
    const std::string path = app.IsNamed() ? DataFilePath(app.projectPath) : TemplatePath(app);
    for (;;) {
        const DataFileResult result = WriteDataFile(path, model);
        if (result) {
            RecordDataFile(app);
            return true;
        }
        const bool opened = result.status != DataFileStatus::CannotOpen;
        if (!app.prompter.Retry(path + (opened ? " file access error!" : " file cannot open!"))) return false;
    }
}

bool ReadBinaryDataFile(CKovraApp& app) {
    const std::string path = DataFilePath(app.projectPath);
    Model model;
    const DataFileResult result = ReadDataFile(path, model);
    if (!result && result.status != DataFileStatus::ForeignMagic) {
        app.ReportMessagePair("\nWarning!! file access error: ", path);
    }
    if (!result || !model.header.Has(StatusFlag::PreparedData) || !AdoptWithMaterials(app, std::move(model)))
        return false;
    app.store.changes = {};
    KeepSourceAsRead(app);
    return true;
}

namespace {

/// The project's path as every opening of it names it, whichever way it was given.
std::string ProjectKey(const CKovraApp& app) {
    return AbsolutePath(app.projectPath);
}

/// The files of the project's pair are named for the project by a hash of its path (64-bit FNV-1a, the same from one
/// run to the next); the composition file names the project, so that two that share a hash are not taken for each
/// other.
std::string KeptBasePath(const CKovraApp& app, std::string_view prefix = kAsReadPrefix) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : ProjectKey(app)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return fmt::format("{}{}{:016X}", app.workFolder, prefix, hash);
}

std::string ModelAsReadPath(const CKovraApp& app) {
    return DataFilePath(KeptBasePath(app));
}

std::string ComposedAsReadPath(const CKovraApp& app) {
    return KeptBasePath(app) + ".TXT";
}

/// The composition kept for the project, when one is.
std::optional<std::string> ComposedAsRead(const CKovraApp& app) {
    if (!app.IsNamed()) return std::nullopt;
    const std::optional<std::string> text = ReadWholeFile(ComposedAsReadPath(app));
    if (!text) return std::nullopt;
    const std::size_t end = text->find('\n');
    if (end == std::string::npos || std::string_view(*text).substr(0, end) != ProjectKey(app)) return std::nullopt;
    return text->substr(end + 1);
}

void RemoveModelAsRead(const CKovraApp& app) {
    RemoveFile(ModelAsReadPath(app));
    RemoveFile(ComposedAsReadPath(app));
}

/// The message for the file of the pair that could not be written; nothing when both were.
std::optional<std::string> WriteModelAsRead(const CKovraApp& app, const SourceBaseline& source) {
    constexpr std::string_view kNotCreated = " file cannot be created!";
    constexpr std::string_view kAccessError = " file access error!";
    const std::string modelPath = ModelAsReadPath(app);
    const DataFileResult model = WriteDataFile(modelPath, source.model);
    if (!model) return modelPath + std::string(model.status == DataFileStatus::CannotOpen ? kNotCreated : kAccessError);
    const std::string composedPath = ComposedAsReadPath(app);
    ReplacementFile composed(composedPath);
    if (!composed.IsOpen()) return composedPath + std::string(kNotCreated);
    if (!composed.WriteText(ProjectKey(app) + '\n' + source.composed) || !composed.Commit()) {
        return composedPath + std::string(kAccessError);
    }
    return std::nullopt;
}

}  // namespace

bool KeepModelAsRead(CKovraApp& app) {
    if (!app.IsNamed() || app.store.source == nullptr) {
        ForgetModelAsRead(app);
        return true;
    }
    for (;;) {
        const std::optional<std::string> failure = WriteModelAsRead(app, *app.store.source);
        if (!failure) return true;
        // Half a pair would tell of a model that the source data file was not read into.
        RemoveModelAsRead(app);
        if (!app.prompter.Retry(*failure)) return false;
    }
}

bool TakeModelAsRead(CKovraApp& app) {
    const std::string modelPath = ModelAsReadPath(app);
    if (!IsFileNewer(app, modelPath, sizeof(ModelHeader))) return false;
    std::optional<std::string> composed = ComposedAsRead(app);
    Model asRead;
    if (!composed || !ReadDataFile(modelPath, asRead)) return false;
    return KeepSourceAsRead(app, &asRead, &*composed);
}

bool ShareTitleAndSubtitle(ModelHeader& header, const ModelHeader& from) {
    if (header.title.View() == from.title.View() && header.subtitle.View() == from.subtitle.View()) return false;
    header.title = from.title;
    header.subtitle = from.subtitle;
    return true;
}

void TakeTitles(ModelHeader& header, const ModelHeader& from) {
    header.title = from.title;
    header.subtitle = from.subtitle;
    header.analysisText = from.analysisText;
}

std::optional<std::string> WrittenBytes(const CKovraApp& app, const std::function<bool(const std::string&)>& write) {
    const std::string path = app.workFolder + std::string(kComparedFile);
    const bool written = write(path);
    std::optional<std::string> bytes = written ? ReadWholeFile(path) : std::nullopt;
    RemoveFile(path);
    return bytes;
}

bool DataFileDiffersInTitlesAlone(const CKovraApp& app) {
    const Model& model = app.store.model;
    if (!app.IsNamed() || model.header.IsMultiEvent() || app.store.changes.Has(Change::NewData)) return false;
    Model stored;
    if (!ReadDataFile(DataFilePath(app.projectPath), stored) || !stored.header.Has(StatusFlag::PreparedData)) {
        return false;
    }
    TakeTitles(stored.header, model.header);
    // The model's own materials are those of the table as an edit of them leaves it.
    const std::optional<std::string> ours = StoredBytes(app, model);
    return ours && ours == StoredBytes(app, stored);
}

/// Only the header of the project's binary data file changes, where `edit` changes it: the rest of the file, with
/// what a stopped run left behind its blocks, stays.
bool RewriteProjectHeader(CKovraApp& app, const std::function<bool(ModelHeader&)>& edit) {
    const std::string path = DataFilePath(app.projectPath);
    ModelHeader stored;
    bool stores = static_cast<bool>(ReadDataFileHeader(path, stored));
    if (stores && edit(stored)) stores = static_cast<bool>(RewriteDataFileHeader(path, stored));
    if (!stores) app.ReportMessagePair("\nWarning!! file access error: ", path);
    return stores;
}

bool StoreTitles(CKovraApp& app) {
    const auto takeTitles = [&app](ModelHeader& stored) {
        TakeTitles(stored, app.Header());
        return true;
    };
    if (!RewriteProjectHeader(app, takeTitles)) return false;
    RecordDataFile(app);
    return true;
}

bool StoreProjectTitles(CKovraApp& app) {
    const ModelHeader& event = app.Header();
    return RewriteProjectHeader(app, [&event](ModelHeader& stored) { return ShareTitleAndSubtitle(stored, event); });
}

void ForgetModelAsRead(CKovraApp& app) {
    if (!app.IsNamed()) return;
    // The pair of another project whose path has the same hash stays.
    const std::optional<std::string> text = ReadWholeFile(ComposedAsReadPath(app));
    if (text && std::string_view(*text).substr(0, text->find('\n')) != ProjectKey(app)) return;
    RemoveModelAsRead(app);
}

bool ReadTemplateModel(CKovraApp& app) {
    TakeNameAway(app);
    Model model;
    if (ReadDataFile(TemplatePath(app), model) && AdoptWithMaterials(app, std::move(model))) return true;
    app.settings.generatorParams = {};
    GenerateFrameModel(app);
    return false;
}

bool GenerateFrameModel(CKovraApp& app) {
    const GeneratorParams& params = app.settings.generatorParams;
    const auto table = std::make_unique<MT_table>();
    Model model;
    if (!ReadMaterialTable(app, *table, params.units) || !BuildFrameModel(params, *table, model, app.Messages())) {
        return false;
    }
    TakeNameAway(app);
    Adopt(app, std::move(model), *table);
    WriteBinaryDataFile(app);
    return true;
}

void ResetModel(CKovraApp& app) {
    const auto table = std::make_unique<MT_table>();
    ReadMaterialTable(app, *table, std::nullopt);
    Adopt(app, {}, *table);
    app.store.changes = {};
}

}  // namespace kovra::app
