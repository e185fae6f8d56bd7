#pragma once

// Lookups by index and by offset are `SectionDataBlock::OffsetOf`, `IndexAt` and `At`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/hd/hd_table.h"
#include "formats/section_data.h"

namespace kovra {

/// The section of exactly this name, or null.
const Section* FindSection(const SectionDataBlock& block, std::string_view name);

/// Its byte offset, or 0.
std::int32_t SectionOffsetByName(const SectionDataBlock& block, std::string_view name);

/// A line of the source data file that names the stiffness HDs of several sections at once.
struct StiffnessRun {
    std::string text;  ///< "\nstiffness (flexural U1 shear U2)"
    std::size_t end;   ///< the index of the first section that it does not serve
};

/// The line for the section at `first` and those right behind it that have the same HDs; none for fewer than four.
std::optional<StiffnessRun> StiffnessHdText(const SectionDataBlock& block, std::size_t first, const HdTable& hdTable);
/// The same for references that are not, or not yet, offsets of an HD table.
std::optional<StiffnessRun> StiffnessHdText(const SectionDataBlock& block, std::size_t first,
                                            const std::function<std::string_view(std::int32_t)>& hdName);

/// Those of the options "+b", "+s", "+r" and "+c" that more than half of the sections have.
Flags<SectionOption> MajoritySectionOptions(const SectionDataBlock& block);

}  // namespace kovra
