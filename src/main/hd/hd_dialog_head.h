#pragma once

#include <string>
#include <string_view>

#include "formats/hd/hd_record.h"
#include "main/app/kovra_app.h"

// What the drafts of the HD dialogs share at the head of their form: the record's name, its check, the caption that
// tells a new record from an edited one, and the unit note.

namespace kovra::app {

inline constexpr std::string_view kHdNameRequired = "HD name is required!";
inline constexpr std::string_view kHdNameInUse = "The HD name in use already!";

/// The record's name, which becomes the current HD name.
std::string OpenHdName(CKovraApp& app, const HdRecord& record);

/// The name check of the HD dialogs, when the name field is left and at OK: trims the name, makes it the current HD
/// name, and returns the message that refuses it (`invalid` for a name that is not of the kind), empty when it passes.
/// A record keeps its own name.
std::string CheckHdName(CKovraApp& app, std::string& name, HdKind kind, std::string_view invalid,
                        std::string_view ownName);

/// A record that is being added has only its kind's letter for a name.
inline bool IsNewHdRecord(const HdRecord& record) {
    return record.name.View().size() == 1;
}

/// "(Unit: kN, m)"
std::string HdUnitText(UnitPair units);

}  // namespace kovra::app
