#pragma once

#include <cstdint>
#include <string_view>

#include "formats/bytes.h"
#include "formats/hd/hd_record.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/material_table.h"
#include "formats/model_header.h"
#include "formats/section_data.h"

// Building the M-type HD record of a section. AnalyzeSection and ComputeConfinement must have been run on it.
namespace kovra {

struct MsSpringCounts {
    std::int64_t groups = 0;
    std::int64_t springs = 0;

    std::int64_t RecordLength() const { return MultiSpringLength(groups, springs); }
};

/// The size of the record that BuildMsHd would make, for callers that limit it.
MsSpringCounts CountMsSprings(const Section& section, const MT_table& table);

enum class MsHdResult {
    Built = 0,
    NotDiscretized = 2,   ///< two springs or fewer, or materials that give no usable skeleton
    SteelInHollow = 175,  ///< a bar or steel lies in a hollow area, which is a failure to discretize as well
};

struct MsHd {
    MsHdResult result = MsHdResult::NotDiscretized;
    Bytes bytes{};  ///< empty unless it was built

    /// For HdTable::Append.
    const HdRecord& Record() const { return RecordAt<HdRecord>(bytes, 0); }
};

/// `hingeLength` is the length over which a spring's strain becomes its deformation. The header gives the
/// tolerances of the axial force.
MsHd BuildMsHd(std::string_view name, std::int32_t sectionOffset, float hingeLength, const SectionDataBlock& sections,
               const MT_table& table, const ModelHeader& header);

}  // namespace kovra
