/*
 * Reads the section of one load case, line by line, into a LoadBlock. A line that sets an option
 * goes to the block's head or the model's header; the others pass through LoadLineReader, which
 * finds the kind of target and the selected nodes or members, and from there to the floor, nodal
 * or member reader. Problems are logged as warnings and reading goes on, so one bad line does not
 * cost the rest of the section.
 */
#include <algorithm>

#include "formats/load_keywords.h"
#include "kv1/loads/floor_line.h"
#include "kv1/loads/load_readers.h"
#include "kv1/loads/nodal_line.h"
#include "shared/geometry/member_loads.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

// Upper bound for the factor of an "axial stiffness" line.
constexpr float kLargestInitialForceFactor = 1e6F;

bool TakesSpanLoads(LoadTarget kind) {
    return kind == LoadTarget::Beam || kind == LoadTarget::Column || kind == LoadTarget::Link;
}

// The kind has to be one with members, because the result of MemberKindOfLoad is used unchecked.
// The visitor is there because the kinds keep their records in arrays of different types.
bool JoinsAfterInitialLoad(const Model& model, LoadTarget kind, int member) {
    bool skips = false;
    VisitMemberArray(model, *MemberKindOfLoad(kind),
                     [&](const auto& members) { skips = SkipsInitialLoad(members[member]); });
    return skips;
}

class LoadCaseReader {
public:
    // section_ is declared before block_ and toBlock_, and must stay so: both are initialised from
    // its units.
    LoadCaseReader(const StageContext& context, LoadCaseSlot slot, bool selfweightTaken)
        : context_(context),
          section_(context.BeginSection(context.sections.LoadSection(slot))),
          block_(slot, section_.Units()),
          toBlock_(LengthRatio(context.model.header.lengthUnit, section_.Units().length)),
          selfweightTaken_(selfweightTaken) {}

    std::optional<LoadBlock> Read() {
        using enum LoadTarget;
        // Outlives the loop, as a continuation line takes over the targets of the line before. The
        // first kind whose keyword is found wins, so Supernode stands ahead of Node, whose keyword
        // is its tail.
        LoadLineReader lines(context_.index,
                             {Floor, Supernode, Node, Beam, Column, Wall, Link, Cable, Spring, Isolator});
        while (const auto text = section_.ReadDataLine()) {
            // An option line does not reach the line reader and so leaves the current selection as
            // it was.
            if (ReadOption(*text)) continue;
            warned_ = false;
            ReadLoads(lines.Read(*text, section_));
            // The text follows its warnings once, however many there were.
            if (warned_) context_.log.PrintLine(*text);
        }
        return block_.Finish();
    }

private:
    template <typename... Arguments>
    void Warn(Kv1Message message, const Arguments&... arguments) {
        context_.log.PrintMessage(message, block_.Head().title.View(), arguments...);
        warned_ = true;
    }

    bool ReadOption(std::string_view text) {
        LoadBlockHeader& head = block_.Head();
        if (FindText(text, "load factor")) {
            ReadFieldPattern(text, "+2\aload factor", {&head.loadFactor, &head.weightFactor});
        } else if (FindText(text, "axial stiffness")) {
            if (const auto factor = ReadField(text, "+\aaxial stiffness")) {
                // Kept in the model's header, not in the block, so a later line replaces it, also
                // from another load case. A factor of 0.5 becomes 0, 3 stays 3, and 5e6 is cut to
                // 1e6.
                context_.model.header.initialForceFactor =
                    *factor < 1 ? 0 : std::min(*factor, kLargestInitialForceFactor);
            }
        } else if (FindText(text, "construction load")) {
            head.blockFlags.Set(LoadBlockFlag::ConstructionLoad);
        } else if (FindText(text, "element selfweight")) {
            // The selfweight counts once in the model: when an earlier load case has taken it, the
            // request here does not set the flag.
            head.blockFlags.Set(LoadBlockFlag::Selfweight, !selfweightTaken_);
        } else {
            return false;
        }
        return true;
    }

    void ReadLoads(const LoadLine& line) {
        if (!line.kind) return Warn(Kv1Message::UnrecognizableLoadLine);
        // Has to come before the test for an empty selection, because a floor line selects no
        // nodes or members and is read as a whole.
        if (line.kind == LoadTarget::Floor) return ReadFloorLoad(line);
        if (line.selected.empty()) return Warn(Kv1Message::BadLoadLocation);
        return MemberKindOfLoad(*line.kind) ? ReadMemberLoads(line) : ReadNodalLoads(line);
    }

    void ReadFloorLoad(const LoadLine& line) {
        const FloorLine floor = ReadFloorLine(context_.index, line.values, toBlock_);
        if (floor.item) block_.AddItem(*floor.item);
        // A floor line may yield an item and problems together; the item is kept.
        for (Kv1Message problem : floor.problems) Warn(problem);
    }

    void ReadNodalLoads(const LoadLine& line) {
        NodalLine loads(line, NodalLine::Use::LoadCase);
        // A malformed group is reported, but the other values on the line still count.
        if (loads.HasMalformedGroup()) Warn(Kv1Message::BadNodeDistributedLoad);
        if (!loads.HasValues()) return Warn(Kv1Message::NoValidLoadData);
        for (int node : line.selected) loads.AddTo(block_, context_.model.nodes[node], node);
        // Asked after the loop, so that the line gets one warning for its nodes together.
        if (const std::string refused = loads.RefusedComponents(); !refused.empty()) {
            Warn(Kv1Message::LoadComponentsRefused, refused);
        }
    }

    void ReadMemberLoads(const LoadLine& line) {
        const LoadTarget kind = *line.kind;
        // A link may also give its axial force for both ends at once, as "N=". Its deformations
        // are read like those of the other kinds.
        const auto readForces = kind == LoadTarget::Link ? ReadAxialEntry : ReadEntry;
        const auto forces = readForces(line.values, LoadType::Force, LoadKeys(kind, LoadType::Force));
        const auto deformations =
            ReadEntry(line.values, LoadType::Displacement, LoadKeys(kind, LoadType::Displacement));
        const LoadTerms terms = TakesSpanLoads(kind) ? ParseMemberLoadTerms(line.values) : LoadTerms();
        for (const std::string& letters : terms.malformed) Warn(Kv1Message::BadLoadFormat, letters[0], letters[1]);
        // End values that are all zero count as missing here, since ReadEntry returns nothing for
        // them.
        if (!forces && !deformations && terms.entries.empty()) return Warn(Kv1Message::NoValidLoadData);

        // Gathered over the selected members, so that the line gives one warning of a sort and not
        // one per member.
        bool allFit = true;
        bool someRefuse = false;
        for (int member : line.selected) {
            if (JoinsAfterInitialLoad(context_.model, kind, member)) {
                someRefuse = true;
                continue;
            }
            // A copy, because the direction is set anew for the member at hand.
            for (auto entry : {forces, deformations}) {
                if (!entry) continue;
                entry->direction = EndLoadDirection(context_.model, kind, member);
                block_.Sum(kind, member, *entry);
            }
            // The &= does not cut short: the remaining terms are still tried and added after one
            // has failed.
            for (const LoadEntry& term : terms.entries) allFit &= AddTermIfItFits(kind, member, term);
        }
        if (!allFit) Warn(Kv1Message::LoadOutsideElement);
        if (someRefuse) Warn(Kv1Message::LoadOnI0Element);
    }

    bool AddTermIfItFits(LoadTarget kind, int member, const LoadEntry& term) {
        // The positions in the term are in the section's units, hence the ratio. A term that does
        // not fit is left out for this member alone; other selected members may still take it.
        const bool fits = SpanLoadFits(context_.model, kind, member, term, toBlock_);
        if (fits) block_.Append(kind, member, term);
        return fits;
    }

    const StageContext& context_;
    SectionReader section_;
    BlockBuilder block_;
    double toBlock_;  ///< from the model's lengths to the section's
    bool selfweightTaken_;
    bool warned_ = false;  ///< of the current line
};

}  // namespace

std::optional<LoadBlock> ReadLoadCase(const StageContext& context, LoadCaseSlot slot, bool selfweightTaken) {
    return LoadCaseReader(context, slot, selfweightTaken).Read();
}

}  // namespace kovra::kv1
