#pragma once

#include "main/app/kovra_app.h"

// The binary data file of the model: the project's, or for a model without a name the template in the working folder.

namespace kovra::app {

inline constexpr std::string_view kTemplateFile = "Kovra_New.BDF";
/// The model that a project's source data file was read into, and the project's path with what it composed then, kept
/// in the working folder while the project's binary data file holds control data that the source data file lacks.
inline constexpr std::string_view kModelAsReadFile = "Kovra_Read.BDF";
inline constexpr std::string_view kComposedAsReadFile = "Kovra_Read.TXT";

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
/// compare with. False when it is not known or cannot be written; nothing is kept then.
bool KeepModelAsRead(CKovraApp& app);
/// Takes the kept model as the one that the project's source data file was read into, so that a save writes what the
/// model has since. False when none is kept for the project, or when it was kept before the source data file was last
/// written and so tells of an older file. The kept files stay: the binary data file still differs from the source.
bool TakeModelAsRead(CKovraApp& app);
/// Removes the model kept for the project, whose files no longer differ.
void ForgetModelAsRead(CKovraApp& app);
/// Empties the model, and reads the material table in its own units, as KV1 takes it.
void ResetModel(CKovraApp& app);

}  // namespace kovra::app
