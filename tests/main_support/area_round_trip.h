#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/model.h"
#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The two properties that every editing dialog of an area has, tried on the samples and the verification models:
// OK on an untouched dialog leaves the model bit for bit as it was and sets no change mark; an accepted edit reaches
// the source data file, and KV1 reads it back into the same records.

namespace kovra::test {

/// The source data files of data/Sample, of the verification models, and of the models that hold what those lack
/// (nodes whose DOFs differ from the default by "add" and "eliminate" lines).
std::vector<std::string> AreaModelFiles();

class TestApp;
/// Opens a copy of the folder of the source data file, so that the records beside it are found; the project's path.
std::string OpenModelCopy(TestApp& app, const std::string& source);

/// Every block and the header of the model, as bytes.
Bytes ModelBytes(const Model& model);

/// A kind of record with the draft of its dialog.
struct AreaKind {
    std::string name;
    /// The records of the kind that the model has.
    std::function<std::int32_t(const Model&)> count;
    /// Opens the draft on a record and presses OK without touching anything.
    std::function<ui::CommitResult(app::CKovraApp&, std::int32_t)> okUntouched;
    /// Opens the draft on a record, makes one edit that it accepts, and presses OK.
    std::function<ui::CommitResult(app::CKovraApp&, std::int32_t)> edit;
    /// Compares the edited records with those that KV1 read back from the source data file.
    std::function<void(const Model& edited, const Model& readBack, std::int32_t)> expectSame;
    /// Source data files that are tried as well, for a kind that the samples lack.
    std::vector<std::string> extraSources{};
    /// The change marks of which the edit sets one: the control data of an analysis need no new preparation.
    Flags<app::Change> editMarks = app::Change::ModelData;
};

/// Both properties, on every model that has records of the kind; the edit is made on its last record.
void CheckAreaRoundTrip(const AreaKind& kind);

}  // namespace kovra::test
