/*
 * Reads the load factor section into a block of nodal loads. Lines may name nodes or supernodes,
 * and a line that cannot be used is logged with its text and skipped.
 */
#include "kv1/loads/load_readers.h"
#include "kv1/loads/nodal_line.h"

namespace kovra::kv1 {
namespace {

void AddPatternLine(const StageContext& context, std::string_view text, const LoadLine& line, BlockBuilder& block) {
    MessageLog& log = context.log;
    if (!line.kind) return log.PrintMessageAt(text, Kv1Message::LoadFactorUnrecognizableLine);
    if (line.selected.empty()) return log.PrintMessageAt(text, Kv1Message::LoadFactorBadLocation);
    NodalLine loads(line, NodalLine::Use::LoadPattern);
    if (!loads.HasValues()) return log.PrintMessageAt(text, Kv1Message::LoadFactorNoData);

    // The nodes come first: the refused components are asked for afterwards, once for the whole
    // line.
    for (int node : line.selected) loads.AddTo(block, context.model.nodes[node], node);
    if (const std::string refused = loads.RefusedComponents(); !refused.empty()) {
        // Drops the first character of the list; the test for an empty string makes sure that
        // there is one.
        log.PrintMessageAt(text, Kv1Message::LoadFactorComponentsRefused, refused.substr(1));
    }
}

}  // namespace

std::optional<LoadBlock> ReadLoadFactor(const StageContext& context) {
    SectionReader section = context.BeginSection(context.sections.LoadSection(kLoadFactorSlot));
    BlockBuilder block(kLoadFactorSlot, section.Units());
    block.Head().loadFactor = 0;
    // Kept over all lines, so that a continuation line can use the nodes of the one before.
    LoadLineReader lines(context.index, {LoadTarget::Supernode, LoadTarget::Node});
    while (const auto text = section.ReadDataLine()) AddPatternLine(context, *text, lines.Read(*text, section), block);
    return block.Finish();
}

}  // namespace kovra::kv1
