#pragma once

#include "formats/model_header.h"
#include "formats/units.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A save keeps the source data file that the user wrote: an item that the model has not changed since the file was
// read stays as it was read, comments, spelling and order included.
namespace kovra {
struct Model;
}

namespace kovra::app {

/// The four texts that a save of a kept file is made from. The compositions are whole source data files as the
/// writer makes them.
struct KeptTexts {
    std::string_view file;      ///< the file as it was read
    std::string_view baseline;  ///< what the model composed when the file was read
    /// What that model composes with the analysis kind of now: what differs from `baseline` is due to the kind alone.
    std::string_view baselineInKind;
    std::string_view composed;  ///< what the model composes now
    /// The event sections of `baselineInKind` are what the model would have composed, read in the kind of now: the
    /// file holds the data of that kind, which the reading for another kind left out.
    bool eventsReadInKind = false;
    /// `composed` is `baseline` in other units, which a change of the model's units from `headUnits` to
    /// `newHeadUnits` converted: the words of each value change, and a section of the file whose title names every
    /// unit that the change changes is in units of its own and stays as it stands.
    bool unitsOnly = false;
    UnitPair headUnits{};
    UnitPair newHeadUnits{};
    /// With `unitsOnly`, the model as read composed in other analysis kinds, before and after the change of units:
    /// a line of the file that only such a kind writes takes the change from them.
    std::vector<std::pair<std::string, std::string>> inOtherKinds = {};
    /// The model's analysis kind reads no event's title (a pushover, a fixed load): an event of the file keeps its own,
    /// static or dynamic, whichever kind the composition names.
    bool eventTitlesUnread = false;
    /// The model of now, which the names of the file's lines are resolved in where a line of one node must hold
    /// against the others that name it.
    const Model* model = nullptr;
    /// The model that the file was read into. A node of its own name that it did not hold under that name was not
    /// read from the file's lines: a range of names there that leaves it out gives it nothing, whatever the
    /// compositions say.
    const Model* readModel = nullptr;
};

/// The file with the changes from `baselineInKind` to `composed` made in the lines of the items they concern. Lines
/// that the compositions do not hold (comments, data of another analysis kind, lines that name many items at once)
/// stay; where an edited item came from such a line, the lines of those items that the compositions cannot tell
/// apart are written anew.
std::string KeepSourceText(const KeptTexts& texts);

/// Whether the analysis control data of the file give the gravity acceleration. Where they do not, KV1 takes it from
/// the units of the model, in whichever units those are.
bool GivesGravity(std::string_view file);

/// The loading direction that the file gives, as KV1 reads it before it settles the direction of the analysis: from
/// the analysis control data, then from the first event; 0 where neither gives one.
float GivenLoadingDirection(std::string_view text);

/// The rule and factors of a mode-based pushover as the analysis control data of another kind keep them, in a header
/// that holds nothing else (`pushoverMode`, `pushoverBe`, `pushoverDBe`, `pushoverDB`); nothing where they keep none.
std::optional<ModelHeader> ModePushoverKeptInFile(std::string_view text);

/// Whether a data line of the file's analysis control data gives a relative displacement limit.
bool StatesRelativeLimit(std::string_view text);

}  // namespace kovra::app
