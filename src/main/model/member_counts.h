/*
 * Maps a member kind to its count field, so that code written for any kind can ask for a count at
 * run time or in a constant expression.
 */
#pragma once

#include <cstdint>

#include "formats/member_kinds.h"
#include "formats/model_header.h"

namespace kovra::app {

/// The members of the kind; of dampers, the damping elements without their sub-elements.
constexpr std::int32_t MemberCount(const MemberCounts& counts, MemberKind kind) {
    switch (kind) {
        case MemberKind::Beam: return counts.beams;
        case MemberKind::Column: return counts.columns;
        case MemberKind::Wall: return counts.walls;
        case MemberKind::ShearElement: return counts.shearElements;
        case MemberKind::Link: return counts.links;
        case MemberKind::Cable: return counts.cables;
        case MemberKind::Spring: return counts.springs;
        case MemberKind::Isolator: return counts.isolators;
        case MemberKind::Damper: return counts.dampers;
        case MemberKind::Toggle: return counts.toggles;
        case MemberKind::Panel: return counts.panels;
    }
    // Reached by a value that no case lists, which so counts as having no members.
    return 0;
}

}  // namespace kovra::app
