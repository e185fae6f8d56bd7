#pragma once

#include <string>

#include "formats/data_kinds.h"
#include "main/model/model_store.h"
#include "ui/prompter.h"

// What the data table window does to the model itself: removing an item, and finishing its kind when it closes.
namespace kovra::app {

/// Removes the item of a row after its reference check and the user's consent. Returns the number of rows that
/// went: 0 when the item is kept; a damper's records; two when the last user coordinate system takes the global
/// one with it.
int DeleteRow(ModelStore& store, DataKind kind, int row, ui::Prompter& prompter);

/// What closing the table does to its kind after edits: floors sorted by level, frames sorted, supernodes attached
/// to their floors, and the locations of members checked after nodes moved; then the floors' master nodes chosen
/// again. True when items of the kind took other places.
bool FinishKind(ModelStore& store, DataKind kind, ui::Prompter& prompter);

/// Writes the table's text to a file; the outcome as the window's status shows it, empty when it was written.
struct OutputOutcome {
    bool written;
    std::string text;
};
OutputOutcome WriteTableText(const std::string& path, const std::string& text, int elementCount);

}  // namespace kovra::app
