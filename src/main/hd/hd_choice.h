#pragma once

#include <cstdint>
#include <string>

#include "formats/model.h"
#include "main/model/item_lists.h"

namespace kovra::app {

/// A list of HDs from which one is chosen, as an index into its entries; -1 when none is chosen.
struct HdChoice {
    ComboList list;
    int row = -1;

    void Fill(const Model& model, std::uint32_t componentMask, std::int32_t selectedHd, bool withNone);
    /// The name of the chosen HD; empty when none is chosen.
    std::string Chosen() const;
};

}  // namespace kovra::app
