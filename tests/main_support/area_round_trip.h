#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/model.h"
#include "main/app/kovra_app.h"
#include "main_support/edit_scope.h"
#include "ui/findings.h"

// The properties that every editing dialog of an area has, tried on the samples and the verification models: OK on
// an untouched dialog leaves the model bit for bit as it was and sets no change mark; an accepted edit reaches the
// source data file, and KV1 reads it back into the same records; a valid new record typed into a dialog that adds
// one is stored, saved as lines of its own, and read back by KV1 as it was typed.

namespace kovra::test {

/// The source data files of data/Sample, of the verification models, and of the models that hold what those lack
/// (nodes whose DOFs differ from the default by "add" and "eliminate" lines).
std::vector<std::string> AreaModelFiles();

class TestApp;
/// Opens a copy of the folder of the source data file, so that the records beside it are found; the project's path.
std::string OpenModelCopy(TestApp& app, const std::string& source);

/// The numbers of floors of the frames that File New is tried with: the usual frame and one of a single story.
std::vector<std::uint32_t> NewFrameFloors();
/// Makes the frame of `floors` floors by File New, as "Frame.DAT" when it is saved; false when it has no beams.
bool OpenNewFrame(TestApp& app, std::uint32_t floors);

/// Every block and the header of the model, as bytes.
Bytes ModelBytes(const Model& model);

/// A record that a dialog added: where it stands among the records of its kind, and the name by which the lines of
/// the source data file give it.
struct AddedRecord {
    ui::CommitResult result = ui::CommitResult::Stay;
    std::int32_t index = 0;
    std::string name;
    /// The new record's lines are those of one item of the file, which need not name it: a basic area is of its
    /// section, a load of a member of the member's load item.
    bool ofOneItem = false;
};

/// One way in which the user adds a record of a kind: the list's Add or Insert, a new record's own command.
struct NewRecordWay {
    std::string name;
    /// Opens the draft as the way does, types a valid new record, and presses OK.
    std::function<AddedRecord(app::CKovraApp&)> add;
};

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
    /// The ways to add a record; none for a kind that only edits what the model has.
    std::vector<NewRecordWay> adds{};
    /// Whether a record added to the model is the model's, to be saved in its source data file: a material of the
    /// system table is the table file's.
    std::function<bool(const Model&)> addsToModel = [](const Model&) { return true; };
    /// A rule of the file by which a new record's lines bring others, which the saved file may follow instead.
    SpreadRule newRecordRule = nullptr;
};

/// Both properties, on every model that has records of the kind; the edit is made on its last record.
void CheckAreaRoundTrip(const AreaKind& kind);

/// The new record's property, on every model and on the frames that File New makes, in each of the kind's ways: the
/// model has one record more, the saved file gains only lines that name it (in whatever sections), and KV1 reads the
/// records back as `expectSame` compares them, the new one at its index.
void CheckNewRecordRoundTrip(const AreaKind& kind);

}  // namespace kovra::test
