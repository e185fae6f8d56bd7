#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "ui/findings.h"

// The limits of the number entries of a dialog that writes the model at OK, found by typing into each entry alone on
// one model: where OK stops keeping what is typed, the value just inside is written, saved and read by KV1 without
// an error or a warning and as typed, and the value just outside is refused with a message. The largest and the
// smallest value that the dialog keeps go through KV1 too, so that an entry without a limit is one that KV1 takes
// whole.

namespace kovra::test {

/// What OK gives after a value was typed.
struct Typed {
    ui::CommitResult result = ui::CommitResult::Stay;
    std::string message;  ///< the message line, or the text of the findings' box
};

/// One number entry of a dialog.
struct NumberEntry {
    std::string name;
    /// Opens the dialog on the model of `app`, types `value` into the entry alone and presses OK.
    std::function<Typed(TestApp& app, float value)> type;
    /// The entry's value as the model holds it.
    std::function<float(app::CKovraApp& app)> read;
    /// Magnitudes to try besides the default ones, for an entry whose limits lie between them.
    std::vector<float> magnitudes = {};
    /// What the dialog holds for a value typed: the value itself, unless its rule gives it a sign.
    std::function<float(float)> held = [](float value) { return value; };
    /// The texts of KV1's warnings that follow from where the value puts the item rather than from its reading: an
    /// element turned into the negative direction of an axis by a node moved far off, for one.
    std::vector<std::string> consequences = {};
    /// KV1 prepares the value into another one of its own, which the file keeps as typed (the floors' pattern, which
    /// it scales to its largest factor): read back, it is only checked to be there.
    bool derived = false;
    /// The range of the dialog's field, which its data exchange refuses a number outside of (widened to the value
    /// shown, as the form does); none when it takes any float.
    std::optional<std::pair<float, float>> range = std::nullopt;
    /// The least step that the model holds the value to: an offset from a grid crossing is held in the node's place.
    float resolution = 0;
};

/// The rules of the limits of a support: the lower one is never above zero, the upper one never below.
float AsLowerLimit(float typed);
float AsUpperLimit(float typed);

/// What the probes of one model found.
struct EntryLimits {
    int entries = 0;
    int limits = 0;
    int throughKv1 = 0;
    std::vector<std::string> lines;  ///< one per entry: its limits, or that it has none
};

/// Probes every entry on the model of `source` (the text of a source data file, or the path of one, whose folder is
/// copied along), adding a failure for each value that does not hold the property.
EntryLimits ProbeEntryLimits(const std::string& source, std::span<const NumberEntry> entries);

/// The text of a number as a user types it into a text entry.
std::string Typing(float value);

/// An entry of a dialog of kind `Draft`, which `open` opens on the item probed and `field` reaches; `ok` marks the
/// draft typed into and presses OK. The value held is the one that the dialog shows when opened again.
template <class Draft>
NumberEntry DraftEntry(std::string name, std::function<std::unique_ptr<Draft>(app::CKovraApp&)> open,
                       std::function<float&(Draft&)> field, std::function<ui::CommitResult(Draft&, TestApp&)> ok,
                       std::vector<float> magnitudes = {}) {
    return {std::move(name),
            [=](TestApp& app, float value) {
                const std::unique_ptr<Draft> draft = open(*app);
                field(*draft) = value;
                const ui::CommitResult result = ok(*draft, app);
                return Typed{result, draft->message};
            },
            [=](app::CKovraApp& app) {
                const std::unique_ptr<Draft> draft = open(app);
                return field(*draft);
            },
            std::move(magnitudes)};
}

}  // namespace kovra::test
