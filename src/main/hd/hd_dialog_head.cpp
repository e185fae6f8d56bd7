/*
 * Holds the name handling and the unit note that the HD dialogs share, with the app's current HD
 * name following the name field.
 */
#include "main/hd/hd_dialog_head.h"

#include <fmt/format.h>

#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {

std::string OpenHdName(CKovraApp& app, const HdRecord& record) {
    app.currentHdName = std::string(record.name.View());
    return app.currentHdName;
}

std::string CheckHdName(CKovraApp& app, std::string& name, HdKind kind, std::string_view invalid,
                        std::string_view ownName) {
    name = Trim(name);
    // Set ahead of the checks, so a refused name becomes the current one too.
    app.currentHdName = name;
    if (name.empty()) return std::string(kHdNameRequired);
    if (!IsValidHdName(name, kind)) return std::string(invalid);
    if (name != ownName && FindHd(app.store.model.hdTable, name)) return std::string(kHdNameInUse);
    return {};
}

std::string HdUnitText(UnitPair units) {
    return fmt::format("(Unit: {}, {})", units.ForceName(), units.LengthName());
}

}  // namespace kovra::app
