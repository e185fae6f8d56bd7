#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "main/tables/row_text.h"
#include "main/tables/table_layout.h"

// The end offsets of beams, columns and links in their tables: at each end the offset from its node, which a joint
// panel's face gives where there is one, and the side of that face.

namespace kovra::app {

/// "N1 offset" and "N2 offset": "OX", "OY", "OZ" where some member has offsets at the end or a panel face there, and
/// "Pj" with the face.
inline void AddEndOffsetColumns(TableLayout& layout, std::array<bool, 2> offsets, std::array<bool, 2> faces) {
    constexpr std::array<std::string_view, 2> kHeads{"N1 offset", "N2 offset"};
    for (int end : kBothEnds) {
        if (!offsets[end] && !faces[end]) continue;
        std::vector<std::string_view> subs{"OX", "OY", "OZ"};
        if (faces[end]) subs.push_back("Pj");
        layout.Group(kHeads[end], subs);
    }
}

/// The cells of an end's group: its three offsets, empty where 0 and all three without offsets; with `face`, "Pv" or
/// "Ph" as the panel's face stands, or empty.
template <typename Member>
void EndOffsetCells(RowCells& text, const Member& member, const ElementDataOf<Member>& data, int end, bool face) {
    using Flag = typename Member::Flag;
    if (member.flags.HasAny(Flag::Offsets)) {
        for (const float value : EffectiveOffsets(member, data)[end]) text.NonZero(value);
    } else {
        text.Empty(3);
    }
    if (face) {
        const float factor = member.flags.Has(Flag::PanelZones) ? data.panelZones.factors[end] : 0;
        text.Cell(factor > 0 ? "Pv" : factor < 0 ? "Ph" : "");
    }
}

}  // namespace kovra::app
