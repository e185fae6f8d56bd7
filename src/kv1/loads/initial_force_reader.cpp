/*
 * Reads the initial force section of a stage into a load block. ReadInitialForce takes the load
 * factor from its own line and passes the other lines to AddForceLine, which adds the entry to the
 * block for each selected node or member and notes the axial force in the model's own records. A
 * line with a problem is logged and adds nothing, and reading goes on with the next.
 */
#include "formats/load_keywords.h"
#include "kv1/loads/block_builder.h"
#include "kv1/loads/load_line.h"
#include "kv1/loads/load_readers.h"
#include "shared/geometry/member_loads.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

std::optional<LoadEntry> ReadInitialEntry(LoadTarget kind, std::string_view text) {
    using enum LoadTarget;
    const bool hasAxialEnds = kind == Beam || kind == Column || kind == Wall || kind == Link;
    return (hasAxialEnds ? ReadAxialEntry : ReadEntry)(text, LoadType::Initial, LoadKeys(kind, LoadType::Initial));
}

void NoteAxialForce(Model& model, LoadTarget kind, int index, const LoadEntry& entry, float toModel) {
    const auto addAtEnds = [&](auto& member) {
        // Adding rather than assigning lets several lines for the same member sum up, as they do
        // in the block. The entry must hold the axial forces of the two ends as its first values.
        for (int end : kBothEnds) member.prepared.initialAxialForce[end] += toModel * entry.values[end];
    };
    if (kind == LoadTarget::Beam) addAtEnds(model.beams[index]);
    if (kind == LoadTarget::Column) addAtEnds(model.columns[index]);
    if (kind == LoadTarget::Wall) addAtEnds(model.walls[index]);
    if (kind == LoadTarget::ShearElement) {
        model.shearElements[index].prepared.initialForceZ += toModel * entry.As<ShearInitialForce>().fz;
        model.shearElements[index].prepared.initialForceX += toModel * entry.As<ShearInitialForce>().fx;
    }
}

Kv1Message AddForceLine(Model& model, const LoadLine& line, float toModel, BlockBuilder& block) {
    // The kind must be known before anything else, since the steps below dereference it.
    if (!line.kind) return Kv1Message::InitialForceUnrecognizableLine;
    if (line.selected.empty()) return Kv1Message::InitialForceBadLocation;
    auto entry = ReadInitialEntry(*line.kind, line.values);
    if (!entry) return Kv1Message::InitialForceNoData;
    for (int index : line.selected) {
        // One entry serves all selected members, so its direction has to be set anew for each
        // before it is summed.
        entry->direction = EndLoadDirection(model, *line.kind, index);
        block.Sum(*line.kind, index, *entry);
        // The block takes the entry in the units of the section, while the noted force is
        // converted to those of the model.
        NoteAxialForce(model, *line.kind, index, *entry, toModel);
    }
    return Kv1Message::None;
}

}  // namespace

std::optional<LoadBlock> ReadInitialForce(const StageContext& context) {
    using enum LoadTarget;
    SectionReader section = context.BeginSection(context.sections.LoadSection(kInitialForceSlot));
    BlockBuilder block(kInitialForceSlot, section.Units());
    const float toModel = section.ToModel().force;
    LoadLineReader lines(context.index, {Node, Beam, Column, Wall, ShearElement, Link, Cable, Spring, Isolator});
    while (const auto text = section.ReadDataLine()) {
        // Tested first, so that this line isn't taken for a force line and reported as
        // unrecognizable.
        if (FindText(*text, "load factor")) {
            ReadFieldPattern(*text, "+1\aload factor", {&block.Head().loadFactor});
            continue;
        }
        const Kv1Message problem = AddForceLine(context.model, lines.Read(*text, section), toModel, block);
        if (problem != Kv1Message::None) context.log.PrintMessageAt(*text, problem);
    }
    return block.Finish();
}

}  // namespace kovra::kv1
