/*
 * Keeps an editable copy of the LD file name, scale and step count, and writes it to the model
 * only when Commit accepts it. The constructor turns unusable header numbers into defaults and
 * remembers what it showed, so that Commit can tell an edit from an untouched default. In Commit
 * the checks of a new file come before its own first write, so a Stay outcome carries a message
 * and no half-stored file. The draft holds a reference to the application, which must outlive it.
 */
#include "main/control/external_load.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/paths.h"
#include "shared/control/input_head.h"
#include "shared/text/characters.h"
#include "shared/text/item_list.h"
#include "shared/text/path_parts.h"
#include "shared/text/text_edit.h"

namespace kovra::app {

ExternalLoadDraft::ExternalLoadDraft(CKovraApp& app) : app_(app) {
    const ModelHeader& header = app.Header();
    name = RelativeInputName(app.store.model.inputFileNames[InputFile::LD], app.projectPath);
    scale = header.ldFactor == 0 ? 1.0F : header.ldFactor;
    steps = header.stepCount <= 0 ? 1U : static_cast<std::uint32_t>(header.stepCount);
    shownScale_ = scale;
    shownSteps_ = steps;
}

std::string ExternalLoadDraft::Caption() const {
    std::string caption = "KOVRA - Static analysis external load input";
    if (app_.Header().IsMultiEvent()) caption += fmt::format(" (Event {})", app_.currentEvent);
    return caption;
}

std::string ExternalLoadDraft::BrowseFolder() const {
    return std::string(FolderPart(app_.projectPath));
}

ExternalLoadDraft::Outcome ExternalLoadDraft::Commit() {
    ModelHeader& header = app_.Header();
    Model& model = app_.store.model;
    const std::string trimmed(Trim(name));
    if (trimmed.empty()) return {ui::CommitResult::Stay, std::string(kFileRequired)};
    bool changed = false;
    // While the name still stands for the stored file, the file is not opened again, and the
    // position, channels and units in the header stay as they are.
    if (!NamesStoredFile(trimmed, model.inputFileNames[InputFile::LD], app_.projectPath)) {
        // Looked for where the analysis looks for it, and kept by the path found.
        const auto path = LocateInputFile(trimmed, app_.projectPath);
        if (!path) return {ui::CommitResult::Stay, std::string(kFileNotExisting)};
        if (!IsReadable(*path)) return {ui::CommitResult::Stay, std::string(kFileNotReadable)};
        File file(*path, File::Mode::Read);
        if (!file.IsOpen()) return {ui::CommitResult::Stay, std::string(kFileCannotOpen)};
        const InputFileHead head = ReadInputHead(file, header);
        // The analysis refuses a file of no channel.
        if (!head.dataPosition || head.channels <= 0) return {ui::CommitResult::Stay, std::string(kBadFileStructure)};
        if (head.lacksForce || head.lacksLength) return {ui::CommitResult::Stay, std::string(kFileLacksUnits)};

        const UnitFactors units = head.units.value_or(UnitFactors{});
        header.ldForceScale = units.force.value_or(1);
        header.inputLengthScales[InputFile::LD] = units.length.value_or(1);
        header.statusWord.Set(StatusFlag::LdFile);
        header.inputPositions[InputFile::LD] = *head.dataPosition;
        header.ldChannels = head.channels;
        model.inputFileNames[InputFile::LD] = *path;
        changed = true;
    }
    // Either difference stores both numbers: raising the steps from a shown 1 to 5 also turns a
    // header factor of 0 into 1. Untouched defaults leave the header's 0 in place.
    if (scale != shownScale_ || steps != shownSteps_) {
        header.ldFactor = scale == 0 ? 1.0F : scale;
        header.stepCount = static_cast<std::int32_t>(steps);
        changed = true;
    }
    if (!changed) return {ui::CommitResult::Unchanged, {}};
    // Reached only after something was stored, so an unchanged draft leaves the load control
    // alone.
    header.loadControl = {1, 1};
    app_.MarkEventChanged();
    return {ui::CommitResult::Written, {}};
}

}  // namespace kovra::app
