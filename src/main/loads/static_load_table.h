#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/load_blocks.h"
#include "main/model/model_store.h"
#include "ui/row_source.h"

namespace kovra::app {

/// "Initial force", "Load case A" .. "Load case z", "Load factor".
std::string LoadSlotName(LoadCaseSlot slot);
/// The slot that the window opens on: the remembered one when it has a block, else the first that has one, else 0.
LoadCaseSlot OpeningSlot(const LoadData& loads, LoadCaseSlot remembered);
/// Whether any load case includes the self weight of the elements.
bool HasSelfweightCase(const LoadData& loads);
/// The analysis word's marks of stored load cases and of a factored initial force.
void UpdateLoadMarks(Model& model);

struct LoadFactorDraft;

/// The draft of the static load window: the items of one load block, listed from the model whenever they are asked
/// for. It keeps no copy of the block: every edit is stored in the model at once, so what the window shows is
/// what a calculation or a save takes.
class StaticLoadTable final : public ui::RowSource {
public:
    StaticLoadTable(ModelStore& store, LoadCaseSlot slot);

    LoadCaseSlot Slot() const { return slot_; }
    /// False when the slot was already open.
    bool ChooseSlot(LoadCaseSlot slot);
    /// After the model changed, or another model took its place.
    void Reload();

    /// The stored block of the slot, or an empty one in the model's units.
    LoadBlock Block() const;
    bool IsStored() const { return StoredBlock() != nullptr; }
    const LoadItem* Item(int row) const;

    /// "KOVRA - Viewing and editing static load data (Load case A)".
    std::string WindowTitle() const;
    /// The title line over the list.
    std::string Summary() const;

    /// Stores an edited block: it stays when it has items or includes the self weight, and is removed otherwise.
    /// The model is marked changed when this changed what it holds. Returns whether it did.
    bool Store(LoadBlock block);
    /// "Delete all": no items, and no self weight.
    bool EmptyBlock();
    bool DeleteRow(int row);
    /// The row of the item that loads this node, member or floor, if the block has one.
    std::optional<int> FindRow(kovra::LoadTarget kind, std::int32_t index) const;
    /// Whether another item fits in the block.
    bool HasRoom() const;
    /// OK of the load factor dialog: the model's axial stiffness factor, and the block when the dialog changed it.
    /// Returns whether the block changed.
    bool ApplyFactors(const LoadFactorDraft& draft);

    // ui::RowSource
    const std::vector<ui::TableHead>& Heads() const override { return heads_; }
    int RowCount() const override;
    std::vector<std::string> Cells(int row) const override;

private:
    const LoadBlock* StoredBlock() const;

    ModelStore& store_;
    LoadCaseSlot slot_;
    std::vector<ui::TableHead> heads_;
};

/// What the load factor dialog edits: the factors, units and options of a block, and the model's axial stiffness
/// factor of the construction load.
struct LoadFactorDraft {
    LoadFactorDraft(const LoadBlock& block, LoadCaseSlot slot, float initialForceFactor, bool selfweightElsewhere);

    /// The factors and options are edited in a load case only.
    bool IsLoadCase() const { return IsLoadCaseSlot(slot); }
    /// Another load case already includes the self weight.
    bool IsSelfweightLocked() const {
        return selfweightElsewhere && !original.head.blockFlags.Has(LoadBlockFlag::Selfweight);
    }

    /// The block as the dialog leaves it, rescaled when its units changed; none when the block did not change.
    std::optional<LoadBlock> EditedBlock() const;
    /// A typed factor of 1 or less is 0, one above 1,000,000 is 1,000,000. An untouched one stays as it is: the
    /// preparation keeps a factor of exactly 1.
    float AxialFactor() const;

    LoadBlock original;
    LoadCaseSlot slot;
    bool selfweightElsewhere;
    float loadFactor;
    float weightFactor;
    float axialFactor;
    float storedAxialFactor;
    int forceUnit;   ///< -1: no choice, the block's stays
    int lengthUnit;  ///< -1 likewise; the list has no "foot"
    bool constructionLoad;
    bool selfweight;
};

/// The force and length units that the load factor dialog offers, in the order of their indices.
std::vector<std::string> LoadForceUnitNames();
std::vector<std::string> LoadLengthUnitNames();

}  // namespace kovra::app
