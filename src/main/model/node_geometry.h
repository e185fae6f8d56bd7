#pragma once

// Keeping nodes where their floors and frames put them, and the members at them located, after a floor, a frame or a
// node was edited. A node that an edit moves is marked `NodeFlag::Moved` until its members are located again.

#include <cstdint>

#include "formats/model.h"
#include "ui/prompter.h"

namespace kovra::app {

inline constexpr std::string_view kIllLocationMessage = "Node coordinate change caused some element ill location!";

/// After a change of floor `floor`'s level or kind: its tied nodes take its kind, its grid nodes go to the new
/// crossings at its new level with their offsets from them, its supernodes rise by the change, and the nodes that now
/// lie at its level are tied to it. False when some grid node has no crossing to go to; it then stays.
bool ApplyFloorToNodes(Model& model, std::int32_t floor, float previousLevel, ui::Prompter& prompter);

/// After frame `frame` moved from this position in this coordinate system: its grid nodes go with it, keeping their
/// offsets from the crossings. False when some node has no crossing to go to; it then stays.
bool MoveFrameNodes(Model& model, std::int32_t frame, float previousPosition, std::uint16_t previousCoordSystem,
                    ui::Prompter& prompter);

/// Couples the nodes of each floor that a supernode moves as a whole to that supernode, in the directions that the
/// supernode has.
void AssignFloorSupernodes(Model& model);

/// Locates again every beam, column, wall, shear element, link, cable and toggle at a moved node, then clears the
/// marks. Tells the user, and returns false, when one of them became ill-located.
bool CheckElementLocations(Model& model, ui::Prompter& prompter);

/// Takes SX and SY from the panel's node, and with `apply` gives it those in which the panel shears.
void UpdatePanelNodeFlags(Model& model, std::int32_t panel, bool apply);

}  // namespace kovra::app
