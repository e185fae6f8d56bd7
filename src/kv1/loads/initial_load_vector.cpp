/*
 * Builds the initial load vectors of the model from its static load cases. BuildInitialLoadVector
 * clears the stored vectors, then gives each active case a fresh LoadVector, which AddLoadCase
 * fills and scales and a construction load may take down. The result is reported and Store adds it
 * to the model, once for each stored vector. Under fixed load each vector belongs to a
 * combination, whose formula gives the factor for the case.
 */
#include "formats/load_vectors.h"
#include "kv1/loads/construction_load.h"
#include "kv1/loads/fef_chapter.h"
#include "kv1/loads/floor_load.h"
#include "kv1/loads/load_stages.h"
#include "kv1/loads/member_loads.h"
#include "kv1/loads/member_selector.h"
#include "kv1/loads/selfweight.h"
#include "shared/text/number_scan.h"

namespace kovra::kv1 {
namespace {

/// The factor on a load case in a formula such as "1.2LA+2LB-LC".
double CoefficientOf(std::string_view formula, char loadCase) {
    double sum = 0;
    for (auto mark = formula.find('L'); mark != formula.npos && mark + 1 < formula.size(); mark = formula.find('L')) {
        const std::string_view coefficient = formula.substr(0, mark);
        // In "1.2LA+2LB-LC" case B finds "+2" and gets 2, and case C finds a bare "-" and gets -1.
        // A missing number otherwise counts as 1, and a case named twice gets the sum.
        if (formula[mark + 1] == loadCase) sum += ReadNumber<double>(coefficient).value_or(coefficient == "-" ? -1 : 1);
        // Removes the coefficient, the L and the case letter, so the next coefficient starts at
        // the front of what is left.
        formula.remove_prefix(mark + 2);
    }
    return sum;
}

void AddLoadCase(const Model& model, const LoadBlock& block, const FloorLoadDistributor& floors, LoadVector& vector) {
    const UnitScale scale = UnitScale::Between(block.head.units, model.header.Units());
    for (const LoadItem& item : block.items) {
        if (item.IsFloorLoad()) {
            floors.DistributeFloorLoad(item, scale, vector);
        } else if (const auto kind = MemberKindOfLoad(item.kind)) {
            AddMemberItem(model, *kind, item, scale, vector);
        } else {
            vector.AddNodalItem(item, scale);
        }
    }
    if (block.head.blockFlags.Has(LoadBlockFlag::Selfweight)) AddSelfweightLoad(model, vector);
    // Scaling comes after the selfweight, so the load factor applies to that as well.
    vector.Scale(block.head.loadFactor);
}

/// Adds a load case to the initial load, or to each combination.
void Store(Model& model, LoadCaseSlot slot, const LoadVector& vector) {
    const std::size_t length = LoadVectorFloats(model.header);
    for (std::size_t i = 0; i < LoadVectorCount(model.header); ++i) {
        const double factor =
            model.header.IsFixedLoad() ? CoefficientOf(model.combinations.at(i).formula, LoadCaseLetter(slot)) : 1;
        // A combination that doesn't name the case has a factor of 0 and is left alone. Vector i
        // starts at float i * length in the common array.
        if (factor != 0) vector.AddTo(std::span(model.loadVectors).subspan(i * length, length), factor);
    }
}

}  // namespace

void BuildInitialLoadVector(const StageContext& context) {
    Model& model = context.model;
    ModelHeader& header = model.header;
    context.log.Tell("\nCollecting static load to prepare initial load vector ......");
    header.loadVectorPart = header.memberCounts.LoadVectorPart();
    // Sized and zeroed before the loop, since Store only adds to what is there.
    model.loadVectors.assign(LoadVectorCount(header) * LoadVectorFloats(header), 0);
    // The length is kept in bytes, not in floats, and covers all vectors together.
    header.loadVectorLength = static_cast<std::int32_t>(std::span(model.loadVectors).size_bytes());

    const DofRelations dofs(model);
    const FloorLoadDistributor floors(context.index);
    std::optional<ConstructionLoad> construction;
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        const auto& block = model.loads.blocks[slot];
        // A load factor of zero switches the case off, unlike in the initial force block, where it
        // counts as 1.
        if (!block || block->head.loadFactor == 0) continue;
        LoadVector vector(model, dofs);
        AddLoadCase(model, *block, floors, vector);
        if (block->head.blockFlags.Has(LoadBlockFlag::ConstructionLoad)) {
            // Made when the first case needs it and then reused for later ones.
            if (!construction) construction.emplace(model, context.log);
            // Must precede the report and Store, so that both see the load after it is taken down.
            construction->TakeDownConstructionLoad(vector);
        }
        ReportElementFef(model, slot, vector.Members(), context.report);
        Store(model, slot, vector);
    }
}

}  // namespace kovra::kv1
