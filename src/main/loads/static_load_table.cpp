/*
 * Presents one load block of the model as table rows and writes each edit straight back to the
 * model. Reads go through a pointer to the stored block, or through a copy that falls back to an
 * empty block. Item edits change such a copy and hand it to one storing routine, which keeps or
 * removes the block, refreshes the header marks and flags the model as changed. The factor dialog
 * works on a separate draft holding the original block, so that it can report either an edited
 * block or no change at all.
 */
#include "main/loads/static_load_table.h"

#include <fmt/format.h>

#include "main/model/load_texts.h"
#include "main/model/model_edits.h"

namespace kovra::app {
namespace {

/// The room that the largest item takes, with its head.
constexpr std::int32_t kLargestItem = 76;

std::vector<ui::TableHead> HeadsOf(const Model& model) {
    const bool hasFrames = model.header.frameCount != 0;
    return {{.text = "No."},
            {.text = hasFrames ? "Element location" : "Ele.name"},
            {.text = "Load data text", .leftAligned = true}};
}

// Self weight alone is enough to keep a block with no items. Its factors, units and construction
// flag are not, so they go when the last item of a block without self weight is deleted.
bool IsKept(const LoadBlock& block) {
    return !block.items.empty() || block.head.blockFlags.Has(LoadBlockFlag::Selfweight);
}

}  // namespace

std::string LoadSlotName(LoadCaseSlot slot) {
    if (slot == kInitialForceSlot) return "Initial force";
    if (slot == kLoadFactorSlot) return "Load factor";
    return std::string("Load case ") + LoadCaseLetter(slot);
}

LoadCaseSlot OpeningSlot(const LoadData& loads, LoadCaseSlot remembered) {
    // The range is tested before the index is used, so a remembered slot that is negative or too
    // large falls through to the search.
    if (remembered >= 0 && remembered < kLoadSlotCount && loads.blocks[static_cast<std::size_t>(remembered)]) {
        return remembered;
    }
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        if (loads.blocks[static_cast<std::size_t>(slot)]) return slot;
    }
    return kInitialForceSlot;
}

bool HasSelfweightCase(const LoadData& loads) {
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        const auto& block = loads.blocks[static_cast<std::size_t>(slot)];
        if (block && block->head.blockFlags.Has(LoadBlockFlag::Selfweight)) return true;
    }
    return false;
}

void UpdateLoadMarks(Model& model) {
    const LoadData& loads = model.loads;
    const auto& initial = loads.blocks[kInitialForceSlot];
    model.header.analysisWord.Set(AnalysisFlag::LoadBlocks, loads.HasLoadCases());
    // The mark follows the load factor in the block's own head, not the header's
    // initialForceFactor, so a change of the axial factor alone does not need this update.
    model.header.analysisWord.Set(AnalysisFlag::InitialForce, initial && initial->head.loadFactor != 0);
}

StaticLoadTable::StaticLoadTable(ModelStore& store, LoadCaseSlot slot)
    : store_(store), slot_(OpeningSlot(store.model.loads, slot)), heads_(HeadsOf(store.model)) {}

bool StaticLoadTable::ChooseSlot(LoadCaseSlot slot) {
    // A slot outside the range is refused in the same way as the one already open.
    if (slot == slot_ || slot < 0 || slot >= kLoadSlotCount) return false;
    slot_ = slot;
    return true;
}

void StaticLoadTable::Reload() {
    heads_ = HeadsOf(store_.model);
}

// The pointer leads into the model itself, so do not use it, or an item reached through it, after
// the block has been stored or removed.
const LoadBlock* StaticLoadTable::StoredBlock() const {
    const auto& block = store_.model.loads.blocks[static_cast<std::size_t>(slot_)];
    return block ? &*block : nullptr;
}

LoadBlock StaticLoadTable::Block() const {
    if (const LoadBlock* block = StoredBlock()) return *block;
    // The empty block exists only in the returned copy; the model gets it when an edit passes it
    // to Store.
    LoadBlock empty = LoadBlock::Empty(slot_, store_.model.header.Units());
    empty.head.timeUnit = store_.model.header.timeUnit;
    return empty;
}

const LoadItem* StaticLoadTable::Item(int row) const {
    const LoadBlock* block = StoredBlock();
    if (!block || row < 0 || row >= std::ssize(block->items)) return nullptr;
    return &block->items[static_cast<std::size_t>(row)];
}

std::string StaticLoadTable::WindowTitle() const {
    const LoadBlock* block = StoredBlock();
    const std::string title = block ? block->head.title.Text() : LoadSlotName(slot_);
    return fmt::format("KOVRA - Viewing and editing static load data ({})", title);
}

std::string StaticLoadTable::Summary() const {
    return LoadBlockSummary(Block(), store_.model.header.initialForceFactor);
}

bool StaticLoadTable::Store(LoadBlock block) {
    const LoadBlock* stored = StoredBlock();
    if (!IsKept(block)) {
        // A block that was never stored and stays empty leaves the model as it was.
        if (!stored) return false;
        // An empty optional takes the block out of its slot.
        SetLoadBlock(store_.model, slot_, std::nullopt);
    } else {
        SetLoadBlock(store_.model, slot_, std::move(block));
    }
    // The marks are derived from the blocks, so they must be set after the slot has been written.
    UpdateLoadMarks(store_.model);
    store_.MarkChanged(Change::ModelData);
    return true;
}

bool StaticLoadTable::EmptyBlock() {
    LoadBlock block = Block();
    // With nothing to delete, the model is not marked as changed.
    if (!IsKept(block)) return false;
    block.items.clear();
    block.head.blockFlags.Clear(LoadBlockFlag::Selfweight);
    return Store(std::move(block));
}

bool StaticLoadTable::DeleteRow(int row) {
    // This check also covers a slot without a block, so the erase below works on a valid row.
    if (!Item(row)) return false;
    LoadBlock block = Block();
    block.items.erase(block.items.begin() + row);
    return Store(std::move(block));
}

std::optional<int> StaticLoadTable::FindRow(kovra::LoadTarget kind, std::int32_t index) const {
    const LoadBlock* block = StoredBlock();
    if (!block) return std::nullopt;
    // A floor load names the first of its floors, so a floor takes any number of them.
    if (kind == LoadTarget::Floor || kind == LoadTarget::FloorToNodes) return std::nullopt;
    for (std::size_t row = 0; row < block->items.size(); ++row) {
        if (block->items[row].kind == kind && block->items[row].index == index) return static_cast<int>(row);
    }
    return std::nullopt;
}

bool StaticLoadTable::HasRoom() const {
    // The sum must stay strictly below the limit: a block exactly 76 short of kMaxLoadBlockLength
    // already counts as full.
    return Block().Length() + kLargestItem < kMaxLoadBlockLength;
}

bool StaticLoadTable::ApplyFactors(const LoadFactorDraft& draft) {
    const float axial = draft.AxialFactor();
    if (axial != store_.model.header.initialForceFactor) {
        store_.model.header.initialForceFactor = axial;
        // The axial factor belongs to the header, not the block, so it is marked here; the return
        // value does not report it.
        store_.MarkChanged(Change::ModelData);
    }
    std::optional<LoadBlock> block = draft.EditedBlock();
    if (!block) return false;
    Store(std::move(*block));
    return true;
}

int StaticLoadTable::RowCount() const {
    const LoadBlock* block = StoredBlock();
    return block ? static_cast<int>(block->items.size()) : 0;
}

std::vector<std::string> StaticLoadTable::Cells(int row) const {
    const LoadItem* item = Item(row);
    if (!item) return {};
    return {std::to_string(row + 1), LoadItemName(store_.model, *item), LoadItemText(slot_, *item)};
}

// The length list lacks the last unit of the table, whose index equals the list's size. A block in
// that unit therefore starts with -1, which EditedBlock reads as keeping the unit.
LoadFactorDraft::LoadFactorDraft(const LoadBlock& block, LoadCaseSlot blockSlot, float initialForceFactor,
                                 bool elsewhere)
    : original(block),
      slot(blockSlot),
      selfweightElsewhere(elsewhere),
      loadFactor(block.head.loadFactor),
      weightFactor(block.head.weightFactor),
      axialFactor(initialForceFactor),
      storedAxialFactor(initialForceFactor),
      forceUnit(block.head.units.force),
      lengthUnit(block.head.units.length < std::ssize(LoadLengthUnitNames()) ? block.head.units.length : -1),
      constructionLoad(block.head.blockFlags.Has(LoadBlockFlag::ConstructionLoad)),
      selfweight(block.head.blockFlags.Has(LoadBlockFlag::Selfweight)) {}

std::optional<LoadBlock> LoadFactorDraft::EditedBlock() const {
    LoadBlock block = original;
    bool changed = false;
    const UnitPair oldUnits = original.head.units;
    const UnitPair newUnits{forceUnit < 0 ? oldUnits.force : forceUnit, lengthUnit < 0 ? oldUnits.length : lengthUnit};
    if (newUnits != oldUnits) {
        block.head.units = newUnits;
        // The head already holds the new units here, so the old pair is passed along for the
        // rescaling.
        ConvertCaseUnits(slot, block, oldUnits);
        changed = true;
    }
    // In the other slots only a change of units can produce an edited block; the options and
    // factors of the draft are ignored.
    if (IsLoadCase()) {
        Flags<LoadBlockFlag>& flags = block.head.blockFlags;
        if (flags.Has(LoadBlockFlag::ConstructionLoad) != constructionLoad ||
            flags.Has(LoadBlockFlag::Selfweight) != selfweight) {
            flags.Set(LoadBlockFlag::ConstructionLoad, constructionLoad);
            flags.Set(LoadBlockFlag::Selfweight, selfweight);
            changed = true;
        }
        if (loadFactor != original.head.loadFactor || weightFactor != original.head.weightFactor) {
            block.head.loadFactor = loadFactor;
            block.head.weightFactor = weightFactor;
            changed = true;
        }
    }
    if (!changed) return std::nullopt;
    return block;
}

float LoadFactorDraft::AxialFactor() const {
    // This test comes first so that an unchanged value skips the limits: a stored 1 stays 1, while
    // 1 typed over a stored 5 becomes 0. ApplyFactors then sees no difference for an untouched
    // factor.
    if (axialFactor == storedAxialFactor) return axialFactor;
    if (axialFactor <= 1) return 0;
    return std::min(axialFactor, 1'000'000.0F);
}

std::vector<std::string> LoadForceUnitNames() {
    std::vector<std::string> names;
    for (const UnitRow& unit : kForceUnitTable) names.emplace_back(unit.name);
    return names;
}

std::vector<std::string> LoadLengthUnitNames() {
    // The last of the table, "foot", is not offered.
    std::vector<std::string> names;
    // Adding 1 to k, rather than subtracting 1 from the unsigned size, avoids a wrap-around if the
    // table were empty.
    for (std::size_t k = 0; k + 1 < kLengthUnitTable.size(); ++k) names.emplace_back(kLengthUnitTable[k].name);
    return names;
}

}  // namespace kovra::app
