#pragma once

#include <string>

#include "formats/load_blocks.h"
#include "formats/model.h"

// How the static load window lists the items of a load block, and how a block follows a change of its units.
namespace kovra {

/// The name column: the node, member or floor area that the item loads.
std::string LoadItemName(const Model& model, const LoadItem& item);
/// "X1-X3 Y1-Y3 1F", with the floor separator and the last floor when the load spans several floors.
std::string FloorLoadName(const Model& model, const LoadItem& item);

/// The load text column of an item in a block of `slot`; empty for an item without loads.
std::string LoadItemText(LoadCaseSlot slot, const LoadItem& item);
std::string InitialForceText(const LoadItem& item);
std::string LoadCaseText(const LoadItem& item);
std::string LoadFactorText(const LoadItem& item);
/// " Lz(5.0)": a load along a member.
std::string MemberLoadText(const LoadEntry& entry);
std::string FloorLoadText(const LoadItem& item);

/// The title line of the window: "[F1,W0,ESW] 3-element with load data (Unit: kN, m)".
std::string LoadBlockSummary(const LoadBlock& block, float initialForceFactor);

/// Rescales every value of a block of `slot` from the units `from` to those that its head now holds, so that each
/// load keeps its physical size. The products are taken in float.
void ConvertCaseUnits(LoadCaseSlot slot, LoadBlock& block, UnitPair from);

}  // namespace kovra
