#include "main/app/model_files.h"

#include <memory>

#include "formats/data_file.h"
#include "main/app/input_check.h"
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

void TakeNameAway(CKovraApp& app) {
    app.projectPath.clear();
    app.currentEvent = 0;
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
        if (result) return true;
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

std::string KeptPath(const CKovraApp& app, std::string_view name) {
    return app.workFolder + std::string(name);
}

/// The composition kept for the project, when one is.
std::optional<std::string> ComposedAsRead(const CKovraApp& app) {
    const std::optional<std::string> text = ReadWholeFile(KeptPath(app, kComposedAsReadFile));
    if (!app.IsNamed() || !text) return std::nullopt;
    const std::size_t end = text->find('\n');
    if (end == std::string::npos || std::string_view(*text).substr(0, end) != app.projectPath) return std::nullopt;
    return text->substr(end + 1);
}

void RemoveModelAsRead(const CKovraApp& app) {
    RemoveFile(KeptPath(app, kModelAsReadFile));
    RemoveFile(KeptPath(app, kComposedAsReadFile));
}

}  // namespace

bool KeepModelAsRead(CKovraApp& app) {
    if (!app.IsNamed() || app.store.source == nullptr) return false;
    const SourceBaseline& source = *app.store.source;
    if (WriteDataFile(KeptPath(app, kModelAsReadFile), source.model) &&
        ReplaceWholeFile(KeptPath(app, kComposedAsReadFile), app.projectPath + '\n' + source.composed)) {
        return true;
    }
    RemoveModelAsRead(app);
    return false;
}

bool TakeModelAsRead(CKovraApp& app) {
    const std::string modelPath = KeptPath(app, kModelAsReadFile);
    if (!IsFileNewer(app, modelPath, sizeof(ModelHeader))) return false;
    std::optional<std::string> composed = ComposedAsRead(app);
    Model asRead;
    if (!composed || !ReadDataFile(modelPath, asRead)) return false;
    return KeepSourceAsRead(app, &asRead, &*composed);
}

void ForgetModelAsRead(CKovraApp& app) {
    if (ComposedAsRead(app)) RemoveModelAsRead(app);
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
