/*
 * Turns one output line into the description of one file: which kind it shows, with which options
 * and for which items. DescribeOutput rejects a line whose kind the run did not write, ReadOptions
 * drops the letters that this model or the settings rule out, and SelectOutputItems translates the
 * item list into indices of the model's arrays. The options have to be settled before the items,
 * because they decide which members are usable and whether a mode output lists all modes. The
 * model and the settings are read but not changed, and a refusal at one of these steps gives an
 * empty result.
 */
#include "kv3/instructions/output_selection.h"

#include <algorithm>
#include <numeric>

#include "formats/results/element_rows.h"
#include "shared/text/characters.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;
using Indices = std::vector<std::int32_t>;

// Judges a single letter. ReadOptions skips a letter that fails here without rejecting the line,
// so the remaining letters still count.
bool IsAvailable(OutputKind kind, OutputOption option, const ModelHeader& header, const OutputSettings& settings) {
    switch (kind) {
        case OutputKind::Node:
        case OutputKind::Supernode:
            if (option == RelativeAcceleration) return header.IsDynamic() && !settings.extremesOnly;
            if (option == NodeVelocity || option == AbsoluteAcceleration) return header.IsDynamic();
            // Unbalanced forces need a nonlinear run, and in addition either the output flag or a
            // request for extremes alone. The other node options that reach this point are
            // accepted.
            return option != UnbalancedForces ||
                   (header.IsNonlinear() && (header.Has(OutputFlag::Unbalanced) || settings.extremesOnly));
        case OutputKind::Floor:
            if (option == FloorAcceleration || option == FloorVelocity) return header.IsDynamic();
            // Torque and twist are torsional results, which the output along and across a specific
            // direction does without.
            return (option != FloorTorque && option != FloorTwist) || !settings.specificDirection;
        case OutputKind::Story:
            if (option == MemberDrift) return header.Has(OutputFlag::Emd);
            if (option == CentreDrift) return header.Has(OutputFlag::Ncd);
            return option != StoryTorsion || !settings.specificDirection;
        case OutputKind::Mode: return option != ModeDamping || RecordsModeDamping(header);
        case OutputKind::Beam:
        case OutputKind::Column:
        case OutputKind::Wall: return option != SpanForces || header.HasStaticLoads();
        default: return true;
    }
}

/// The components are those that the run recorded; the letters only choose between forces and shares.
OutputOptions ComponentOptions(OutputOptions letters, const ModelHeader& header) {
    // The loop takes over what the run recorded, whatever the letters say.
    OutputOptions options;
    for (StoryComponent component : kStoryComponents) {
        options.Set(OptionOf(component), HasStoryComponent(header, component));
    }
    // Forces are the default: they are dropped when the shares letter stands alone, while no
    // letter or both letters give forces. Without a recorded component the set stays empty, so
    // that DescribeOutput can reject the line.
    options.Set(ComponentsAsForces, options.Any() && letters != ComponentsAsShares);
    return options;
}

// `line.kind` must have a value, which DescribeOutput checks before the call.
OutputOptions ReadOptions(const OutputInstruction& line, const ModelHeader& header, const OutputSettings& settings) {
    const OutputKindInfo& info = InfoOf(*line.kind);
    OutputOptions options;
    for (char letter : line.letters) {
        const auto option = info.OptionOfLetter(letter);
        if (!option || !IsAvailable(info.kind, *option, header, settings)) continue;
        // A mode output shows one option, so the first available letter wins and later ones are
        // not read. An unavailable damping letter is skipped above and leaves the choice to the
        // next letter.
        if (info.kind == OutputKind::Mode) return *option;
        options.Set(*option);
    }
    if (info.kind == OutputKind::StoryComponents) return ComponentOptions(options, header);
    // This option is set without a letter, or the line would be rejected for having no options.
    if (info.kind == OutputKind::Eccentricity) options.Set(Eccentricities);
    // A spring output of members excludes every other option. The order of the list is the
    // priority: a line asking for section 2 springs, shear springs and something else yields
    // section 2 springs alone.
    for (OutputOption springs : {Section1Springs, Section2Springs, ShearSprings}) {
        if (info.member && options.Has(springs)) return springs;
    }
    return options;
}

// Ascending indices from `first`: a first of 10 and a count of 3 give 10, 11, 12, and a count of 0
// gives an empty list.
Indices Range(std::int32_t first, std::int32_t count) {
    Indices indices(count);
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

/// The index that each item number stands for.
Indices NumberedItems(OutputKind kind, const Model& model) {
    const ModelHeader& header = model.header;
    switch (kind) {
        case OutputKind::Node: return Range(0, header.structuralNodeCount);
        // Supernodes follow the structural nodes in the same array. With 100 structural nodes, the
        // first supernode has index 100.
        case OutputKind::Supernode: return Range(header.structuralNodeCount, header.supernodeCount);
        case OutputKind::Floor: return Range(0, header.floorCount);
        case OutputKind::Mode: return Range(0, header.modeCount);
        case OutputKind::Story:
        case OutputKind::StoryComponents:
        case OutputKind::Eccentricity: return Range(0, header.storyCount);
        default: break;
    }
    Indices members;
    // The remaining kinds must have a member array, as `member` is dereferenced here.
    // DescribeOutput keeps damage and energy away from this call.
    VisitMemberArray(model, *InfoOf(kind).member,
                     [&](const auto& records) { members = Range(0, static_cast<std::int32_t>(records.size())); });
    // Removing the further records closes the gaps in the numbering: if record 1 of dampers 0, 1,
    // 2 is a sub-element, the list becomes 0, 2 and its second position stands for index 2.
    if (kind == OutputKind::Damper) std::erase_if(members, [&](int i) { return model.dampers[i].IsSubElement(); });
    return members;
}

/// Whether the step records hold the springs of that section or ring of the member.
bool RecordsSprings(const ColumnRecord& column, OutputOptions springs) {
    if (springs == ShearSprings) {
        return column.extraFlags.Has(ColumnExtraFlag::OutputShearSprings) &&
               column.flags.Has(ColumnFlag::BiaxialShear) && column.BiaxialShear().hd != kNoHd;
    }
    // Whatever is not section 1 counts as section 2, so `springs` has to be a single option.
    // ReadOptions ensures this by returning one spring option alone.
    const int end = springs == Section1Springs ? kEnd1 : kEnd2;
    return column.extraFlags.Has(end == kEnd1 ? ColumnExtraFlag::OutputSection1 : ColumnExtraFlag::OutputSection2) &&
           column.flags.Has(ColumnFlag::MultiSpring) && column.Section(end).hd != kNoHd;
}

bool RecordsSprings(const WallRecord& wall, OutputOptions springs) {
    const int end = springs == Section1Springs ? kEnd1 : kEnd2;
    return wall.flags.Has(
               {WallFlag::MultiSpring, end == kEnd1 ? WallFlag::OutputSection1 : WallFlag::OutputSection2}) &&
           wall.flexural[end].hd != kNoHd;
}

bool RecordsSprings(const IsolatorRecord& isolator, OutputOptions) {
    return isolator.flags.Has(IsolatorFlag::OutputShearSprings) && isolator.shear.hd != kNoHd;
}

// Catches the member types without an overload of their own, so that the generic visitor compiles
// for them; a spring output of such a kind ends up without members.
bool RecordsSprings(const auto&, OutputOptions) {
    return false;
}

/// A run that outputs selected members of a kind writes step rows of those alone, and of a kind that it outputs
/// none of, or whose selection marks none, it writes none. An output that takes the step records leaves out the
/// members without rows, whose values would be none of the steps': with all of them left out, it writes no file of
/// rows that hold the step number alone.
bool LacksStepRows(const OutputDescriptor& output, const Model& model, const auto& member) {
    return output.Takes(ResultRecordKind::Step) && !HasResultRow(model.header, member, ResultRecordKind::Step);
}

void DropUnusableMembers(OutputDescriptor& output, const Model& model) {
    VisitMemberArray(model, *InfoOf(output.kind).member, [&](const auto& members) {
        // Erasing in place keeps the ascending order of the indices.
        std::erase_if(output.items, [&](std::int32_t index) {
            return IsFaulty(members[index]) || LacksStepRows(output, model, members[index]) ||
                   (output.IsSubSprings() && !RecordsSprings(members[index], output.options));
        });
    });
}

// False means that nothing is left to show, and the line is then rejected.
bool SelectOutputItems(OutputDescriptor& output, std::string_view list, const Model& model) {
    const Indices numbered = NumberedItems(output.kind, model);
    // In a model without items of the kind, only a mode output whose list has no digits goes on,
    // with empty items. This reads the `allItems` that DescribeOutput has set beforehand.
    if (numbered.empty()) return output.kind == OutputKind::Mode && output.allItems;

    // Factors and damping are shown for all modes, even if the line lists some numbers.
    const bool listsAllModes = output.kind == OutputKind::Mode && output.options.HasAny({ModeFactors, ModeDamping});
    const auto numbers = ParseItemNumbers(list, static_cast<std::int32_t>(numbered.size()));
    output.allItems = listsAllModes || !numbers;
    if (output.allItems) {
        output.items = numbered;
    } else {
        // The parsed numbers are positions in `numbered`, not array indices. Nothing sorts them
        // afterwards, so their order is the order of the items.
        for (std::int32_t number : *numbers) output.items.push_back(numbered[number]);
    }
    if (InfoOf(output.kind).member) DropUnusableMembers(output, model);
    // A spring output shows one member, the first usable one. This has to follow the dropping: of
    // members 4, 7 and 9 with no springs recorded for 4, member 7 is shown.
    if (output.IsSubSprings()) {
        output.items.resize(std::min<std::size_t>(output.items.size(), 1));
        output.allItems = false;
    }
    // Of members, all may have been left out.
    return !output.items.empty() || (output.allItems && !InfoOf(output.kind).member);
}

}  // namespace

bool RecordsModeDamping(const ModelHeader& header) {
    return header.Has(StatusFlag::ModesOfStage1) && header.IsDynamic() && header.Has(DampingFlag::ModeDamping) &&
           !header.statusWord.Has({StatusFlag::MultiEvent, StatusFlag::InheritDamping});
}

std::optional<OutputDescriptor> DescribeOutput(const OutputInstruction& line, const Model& model,
                                               const OutputSettings& settings) {
    const ModelHeader& header = model.header;
    if (!line.kind || (line.kind == OutputKind::Damage && !header.Has(OutputFlag::Damage)) ||
        (line.kind == OutputKind::Eccentricity && !header.Has(StatusFlag::EccentricityWritten))) {
        return std::nullopt;
    }
    OutputDescriptor output;
    output.kind = *line.kind;
    output.options = ReadOptions(line, header, settings);
    // A kind whose table lists no options passes without letters; any other kind needs at least
    // one that survived.
    if (output.options.None() && !InfoOf(output.kind).options.empty()) return std::nullopt;

    // A spring output keeps its steps even when the settings ask for extremes alone.
    output.extremesOnly = settings.extremesOnly && output.HasExtremes() && !output.IsSubSprings();
    // No digit in the rest of the line means all items. For damage and energy, which have no items
    // to select, this value is final.
    output.allItems = line.rest.find_first_of(kDigits) == std::string_view::npos;
    const bool hasItems = output.kind != OutputKind::Damage && output.kind != OutputKind::Energy;
    if (hasItems && !SelectOutputItems(output, line.rest, model)) return std::nullopt;
    return output;
}

}  // namespace kovra::kv3
