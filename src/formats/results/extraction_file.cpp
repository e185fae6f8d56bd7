/*
 * Works out where the records of a binary extraction file begin, and words the instruction that
 * asks for the graphs of one member. `FirstRecordOffset` decodes the kind word of the head and
 * adds up the head, the item words sized by `ItemBytes` and the extreme records. A change to the
 * item layout has to be made in `ItemBytes` and `HasDescriptors` alike, or the offset no longer
 * meets the records.
 */
#include "formats/results/extraction_file.h"

#include "formats/results/damage_word.h"

namespace kovra {
namespace {

constexpr std::int64_t kWordBytes = 4;
constexpr std::int64_t kNameBytes = sizeof(FixedText<8>);

// Counts in 64 bits, so that even the largest 32-bit item count does not overflow. Ten nodes
// listed one by one take 40 bytes of indices and 40 of descriptors.
std::int64_t ItemBytes(const OutputKindWord& what, std::int64_t items, std::int64_t floors) {
    const std::int64_t indices = what.allItems ? 0 : items * kWordBytes;
    const std::int64_t descriptors = HasDescriptors(what) ? items * kWordBytes : 0;
    switch (what.kind) {
        case OutputKind::Supernode: return items * kNameBytes + descriptors;
        case OutputKind::Floor: return items * kNameBytes;
        case OutputKind::Story: return items * std::int64_t{sizeof(StoryNames) + sizeof(StoryCentres)};
        case OutputKind::StoryComponents:
        case OutputKind::Eccentricity: return items * std::int64_t{sizeof(StoryNames)};
        case OutputKind::Mode: return indices + (what.Has(OutputOption::ShapeOfFloors) ? floors * kNameBytes : 0);
        case OutputKind::Damage: return (std::ssize(kDamageKinds) - 1) * kWordBytes;
        case OutputKind::Energy: return 0;
        default: return indices + descriptors;
    }
}

}  // namespace

// The number follows the letters directly: beam 3 gives "R_Element.KV0/Bfde3".
std::string ElementExtractionInstruction(MemberKind kind, std::int32_t number) {
    const char* const options = kind == MemberKind::ShearElement ? "fdme" : kind == MemberKind::Toggle ? "cn" : "fde";
    return std::string(kElementExtraction) + '/' + InfoOf(OutputKindOf(kind)).letter + options + std::to_string(number);
}

bool HasDescriptors(const OutputKindWord& what) {
    switch (what.kind) {
        case OutputKind::Node:
        case OutputKind::Supernode: return true;
        case OutputKind::Link:
        case OutputKind::Cable:
        case OutputKind::Spring:
        case OutputKind::Isolator: return false;
        default: return InfoOf(what.kind).member && !what.IsSubSprings();
    }
}

std::optional<std::int64_t> FirstRecordOffset(const ExtractionHead& head, std::int32_t floorCount) {
    const auto what = OutputKindWord::FromWord(head.kindWord);
    // `AddsExtremes` counts as 1 here: with extremes a record has at least its step number, which
    // keeps the size below from going negative.
    if (!what || head.recordCount < 0 || head.itemCount < 0 || head.valuesPerRecord < what->AddsExtremes()) {
        return std::nullopt;
    }
    // The extreme records have no step number: of 7 values per record 6 remain, so the two take 48
    // bytes.
    const std::int64_t extremes = what->AddsExtremes() ? 2 * kWordBytes * (head.valuesPerRecord - 1) : 0;
    return std::int64_t{sizeof(head)} + ItemBytes(*what, head.itemCount, floorCount) + extremes;
}

}  // namespace kovra
