#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "windows_support/edit_each_field.h"

// The limits of each number field of a dialog, found by typing into the dialog itself: a value is kept when OK takes
// it and the dialog opened again shows it as typed. Just inside each limit the value is saved, prepared by KV1 with no
// error and no word that it was changed, and shown again as typed; just outside the dialog refuses it with a message.
// The largest and smallest values kept among those tried, up to a million, go through KV1 as well, so that a field with
// no limit of its own cannot hide one of KV1's.

namespace kovra::test {

/// A field whose value just outside a limit the dialog changes without a word, by a rule of its own that KV1 applies
/// too (a direction taken below 360 degrees, a divisor held within its range): the value is not refused but changed.
struct ChangedByRule {
    std::string_view dialog;
    std::string_view field;
    std::string_view rule;
};

/// A case that fails in a known way, with its reason: the value of the field near `near` (inside a limit, or an
/// extreme kept value; `kAnyValue` for every value), which the preparation refuses, reports or reads otherwise.
inline constexpr double kAnyValue = 1e300;
struct KnownLimitFault {
    std::string_view dialog;
    std::string_view field;
    double near;
    std::string_view reason;
};

struct LimitCounts {
    int fields = 0;                  ///< number fields probed
    int limits = 0;                  ///< limits found
    int cases = 0;                   ///< values saved and prepared: just inside a limit, or the extreme ones kept
    int changed = 0;                 ///< limits outside which the dialog changes the value by a rule of `ChangedByRule`
    int excused = 0;                 ///< cases that failed in a way that a `KnownLimitFault` lists
    std::vector<std::string> found;  ///< a line for each field: its limits, and what lies outside each

    void Add(const LimitCounts& other);
    void Report() const;
};

/// A dialog with what its case gives besides its opening. The dialog's `start` runs, with an empty name, before its
/// fields are listed as well; a dialog whose data are kept beside the source data file is not prepared by KV1.
struct LimitDialog {
    DialogToEdit dialog;
    /// The fields, by name, that are not probed (a name, a file, a text of its own form).
    std::vector<std::string> skipped = {};
    /// The fields, by name, of whole numbers that the dialog reads from a text of its own rather than refuse a
    /// fraction.
    std::vector<std::string> whole = {};
    std::span<const ChangedByRule> rules = {};
    std::span<const KnownLimitFault> known = {};
};

/// Probes every usable number field of the dialog on fresh copies of the model.
void CheckLimitsOfEveryField(ModelCopy& model, const LimitDialog& dialog, LimitCounts& counts);

/// A model of the samples or of the verification models, by its file's stem.
ModelToEdit ModelNamed(const std::string& stem);

}  // namespace kovra::test
