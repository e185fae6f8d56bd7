#pragma once

#include <functional>
#include <optional>
#include <string>

#include "main/app/kovra_app.h"

// The binary data file of the model: the project's, or for a model without a name the template in the working folder.

namespace kovra::app {

inline constexpr std::string_view kTemplateFile = "Kovra_New.BDF";
/// The model that a project's source data file was read into, and the project's path with what it composed then, are
/// kept in the working folder while the project's binary data file holds control data that the source data file
/// lacks: one pair of files for each such project, named for it, of the extensions ".BDF" and ".TXT".
inline constexpr std::string_view kAsReadPrefix = "Kovra_Read_";

/// Where the stored form of a model is written to be compared, in the working folder.
inline constexpr std::string_view kComparedFile = "Kovra_CMP.TMP";

/// Stores the model at the start of its analysis. One that was edited, or that holds the end state of a run, is marked
/// as not prepared, in memory too. The model of an event is not written: the project's file is what its beginning
/// events start from.
bool WriteBinaryDataFile(CKovraApp& app);
/// False, with the model as it was, when the file cannot be read or is not prepared.
bool ReadBinaryDataFile(CKovraApp& app);
/// Makes the template the model, which then has no name. False when there is none, and the default frame was generated.
bool ReadTemplateModel(CKovraApp& app);
/// Replaces the model by the frame of `generatorParams`, which has no name. False: the model is as it was.
bool GenerateFrameModel(CKovraApp& app);
/// Keeps the model that the project's source data file was read into, and its composition then (the events of a
/// multi-event project come from their files, which hold the edits since), for a later opening of the project to
/// compare with. When they cannot be written the user is told and may try again; false when they cancel, and
/// nothing is kept for the project then. Where the model as read is not known, none is kept, and true.
[[nodiscard]] bool KeepModelAsRead(CKovraApp& app);
/// Takes the kept model as the one that the project's source data file was read into, so that a save writes what the
/// model has since. False when none is kept for the project, or when it was kept before the source data file was last
/// written and so tells of an older file. The kept files stay: the binary data file still differs from the source.
bool TakeModelAsRead(CKovraApp& app);
/// Gives `header` the title and subtitle of `from`, the project's own in every event; false when it has them already.
bool ShareTitleAndSubtitle(ModelHeader& header, const ModelHeader& from);
/// Gives `header` the titles of `from`. They name the analysis in the reports, and KV2 takes them as they are: no other
/// part of a run depends on them.
void TakeTitles(ModelHeader& header, const ModelHeader& from);
/// The bytes that `write` gives a file, which it writes in the working folder; nothing when it fails.
std::optional<std::string> WrittenBytes(const CKovraApp& app, const std::function<bool(const std::string&)>& write);
/// Whether the project's binary data file holds the model in memory but for its titles: a change of them alone leaves
/// the results and a stopped run as they are.
bool DataFileDiffersInTitlesAlone(const CKovraApp& app);
/// Gives the project's binary data file the titles of the model, and keeps the rest of it, what a run left included.
bool StoreTitles(CKovraApp& app);
/// Gives the binary data file of a multi-event project the title and subtitle of the open event, which a save has just
/// written to the source data file; its analysis text, KV1's of the project, stays.
bool StoreProjectTitles(CKovraApp& app);
/// Removes the model kept for the project, whose files no longer differ.
void ForgetModelAsRead(CKovraApp& app);
/// Empties the model, and reads the material table in its own units, as KV1 takes it.
void ResetModel(CKovraApp& app);

}  // namespace kovra::app
