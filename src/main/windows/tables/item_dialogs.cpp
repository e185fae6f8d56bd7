/*
 * Turns a data kind into the function that opens the dialog for its records, and hands out the
 * default DOF dialog the same way. Both come back as plain function pointers, so callers need no
 * header of the single dialogs.
 */
#include "main/windows/tables/item_dialogs.h"

#include "main/windows/elements/element_dialogs.h"
#include "main/windows/structure/structure_dialogs.h"

namespace kovra::app {

ItemDialog ItemDialogOf(DataKind kind) {
    switch (kind) {
        case DataKind::Node: return EditNode;
        case DataKind::Floor: return EditFloor;
        case DataKind::Frame: return EditFrame;
        case DataKind::Supernode: return EditSupernode;
        case DataKind::CoordSystem: return EditCoordSystem;
        case DataKind::Beam: return EditBeam;
        case DataKind::Column: return EditColumn;
        case DataKind::Isolator: return EditIsolator;
        case DataKind::Spring: return EditSpring;
        case DataKind::Cable: return EditCable;
        case DataKind::Toggle: return EditToggle;
        case DataKind::Damper: return EditDamper;
        case DataKind::Wall: return EditWall;
        case DataKind::ShearElement: return EditShearElement;
        case DataKind::Link: return EditLink;
        case DataKind::Panel: return EditPanel;
        // Null tells CDataTableWnd::HasDialog that the kind has no dialog; a caller must test for
        // it before the call.
        default: return nullptr;
    }
}

DefaultDofDialog DefaultDofDialogOf() {
    return EditDefaultDofs;
}

}  // namespace kovra::app
