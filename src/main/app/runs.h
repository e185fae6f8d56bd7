#pragma once

#include "main/app/kovra_app.h"

// The road from the model in memory to its results.

namespace kovra::app {

enum class Needs {
    PreparedData,
    Results,  ///< of any earlier run of KV2, whatever its outcome, or else of a new one
};

enum class Replacing { Ask, Agreed };
/// Saves, prepares and calculates as far as that is still to be done. False when the project is not ready, or when
/// the user keeps what the last run left, which the preparation of edits would give up; with `Replacing::Agreed`
/// they have agreed to that already.
bool CheckDataBeforeRun(CKovraApp& app, Needs needs, Replacing replacing = Replacing::Ask);
/// Whether preparing the model as edited gives up what the last run left in the binary data file: its results, or a
/// stopped run to continue. Titles alone give up nothing.
bool GivesUpRunState(const CKovraApp& app);
/// Asks whether what the last run left may go.
bool MayGiveUpRunState(CKovraApp& app);
/// Runs KV1 on the source data file, and takes its model. Control data that the file lacks are saved first.
bool RunDataPreparation(CKovraApp& app);
/// The run alone, and the model that it prepared, which may be incomplete. When it fails the model is empty.
bool RunKv1OnSource(CKovraApp& app);
/// Puts a model in the place of the one that a failed run has emptied: the project's, if its binary data file can
/// still be read, or else the template.
void RecoverFromFailedKv1(CKovraApp& app);
/// Gives edited control data of a single event to the binary data file.
bool StoreControlData(CKovraApp& app);
/// A finished run has left the model in its end state, from which no new run may start.
bool RestoreInitialState(CKovraApp& app);
/// Whether results that a run would replace may go: true when there are none, or when the user says so.
bool MayReplaceResults(CKovraApp& app);
/// Runs KV2, after KV1 where the model is not in its initial state. False when a run did not end normally. Results
/// that the run would replace are first asked for, unless the user has `Replacing::Agreed` already.
bool RunCalculation(CKovraApp& app, Replacing replacing = Replacing::Ask);

}  // namespace kovra::app
