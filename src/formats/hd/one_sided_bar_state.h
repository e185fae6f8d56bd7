#pragma once

#include <cstdint>

#include "formats/hd/hd_state.h"

namespace kovra {

/// SSC and SST. The extremes of the bar's own side hold its last reversal point.
struct OneSidedBarState : HdStateRecord {
    float lineZero{};  ///< deformation at which the current line has no force
    float slackEnd{};  ///< from which on a slack bar carries load again
};
static_assert(sizeof(OneSidedBarState) == 60);

/// The lines inside the loop. On the skeleton the plateau is the `Yield` stage and hardening the `Crack` stage; the
/// `Yield` stage of the other side is the one without force.
enum class OneSidedBarBranch : std::uint32_t {
    Elastic = 0,
    UnloadFromHardening = 0x800000,
    UnloadFromReload = 0x1000000,
    UnloadFromPlateau = 0x4000000,
    UnloadFromUltimate = 0x8000000,
    Reload = 0x20000000,
    Slack = 0x40000000,
};

}  // namespace kovra
