#pragma once

#include <cstdint>
#include <vector>

#include "formats/material_table.h"

namespace kovra {

/// The materials and reinforcing bars that a binary data file carries with its model.
struct MaterialPart {
    MaterialTableHead head{};
    std::vector<MaterialRecord> materials;
    std::vector<RebarRecord> rebars;

    /// The records in use in the table.
    static MaterialPart Of(const MT_table& table);

    /// Replaces each of the table's two lists by the part's, as far as it has room, unless the part's is empty.
    /// The rolled shapes and the table's units stay.
    void CopyInto(MT_table& table) const;

    /// Bytes in a file.
    std::int32_t Length() const;
};

}  // namespace kovra
