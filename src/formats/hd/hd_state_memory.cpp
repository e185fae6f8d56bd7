/*
 * Derives the length of a state from its HD, and clears, copies and lists states by that length.
 * ClaimState and ListStates both size HD states through StateBytes, so clearing and walking agree.
 */
#include "formats/hd/hd_state_memory.h"

#include <algorithm>
#include <cstring>

#include "formats/hd/multi_spring_record.h"

namespace kovra {

std::int32_t StateBytes(const HdRecord& hd) {
    switch (hd.Kind()) {
        case HdKind::Uniaxial: return CatalogueEntry(hd.Model()).stateBytes;
        case HdKind::MultiSpring:
            return std::int32_t{sizeof(SectionHead)} + MultiSpringAt(WholeRecord(hd)).head.stateBytes;
        case HdKind::ShearSprings:
            return std::int32_t{sizeof(IsolatorHead)} + hd.SpringCount() * CatalogueEntry(hd.SpringModel()).stateBytes;
    }
    return 0;
}

std::span<std::byte> ClaimState(std::span<std::byte> memory, std::int32_t offset, const HdRecord& hd) {
    const auto state = MutableRecordsAt<std::byte>(memory, offset, StateBytes(hd));
    // The first word becomes 0 too, which ListStates reads as a Mass block, so the HD offset must
    // be stored before the memory is walked.
    std::ranges::fill(state, std::byte{});
    return state;
}

void CopyState(const HdStateRecord& from, HdStateRecord& to, HdModel model) {
    // Both states need room for the model's full catalogue size, not just the common head.
    std::memcpy(&to, &from, CatalogueEntry(model).stateBytes);
}

void ClearState(HdStateRecord& state, HdModel model) {
    std::memset(static_cast<void*>(&state), 0, CatalogueEntry(model).stateBytes);
}

std::optional<std::vector<StateEntry>> ListStates(const HdTable& table, std::span<const std::byte> memory) {
    const std::vector<std::int32_t> hdOffsets = table.Offsets();
    std::vector<StateEntry> states;
    for (std::int32_t offset = 0; offset < std::ssize(memory);) {
        if (!HoldsRecords<std::int32_t>(memory, offset)) return std::nullopt;
        const auto firstWord = RecordAt<std::int32_t>(memory, offset);
        const auto plainKind = static_cast<PlainBlockKind>(firstWord);
        std::int32_t length = 0;
        // Plain kinds are 0 to 3 and HD offsets start at 8, so no first word means both: 2 steps
        // over 12 bytes.
        if (plainKind >= PlainBlockKind::Mass && plainKind <= PlainBlockKind::Toggle) {
            length = PlainBlockBytes(plainKind);
        } else if (std::ranges::binary_search(hdOffsets, firstWord)) {
            length = StateBytes(table.At(firstWord));
            states.push_back({offset, table.At(firstWord).Kind()});
        }
        // A length of 0 would never advance the loop; comparing with the room left avoids overflow
        // in a sum.
        if (length <= 0 || length > std::ssize(memory) - offset) return std::nullopt;
        offset += length;
    }
    return states;
}

}  // namespace kovra
