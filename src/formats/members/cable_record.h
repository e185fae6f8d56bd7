#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class CableFlag : std::uint16_t {
    OptionG = 0x1,          ///< "/g": kept in the source data file, without effect on the analysis
    SwitchedOff = 0x100,    ///< "/e0"
    NoInitialLoad = 0x200,  ///< "/i0"
    Faulty = 0x1000,        ///< "!Check": incomplete, ill-located or with an unusable HD
    Output = 0x2000,        ///< "/o"
    WorkMark = 0x8000,      ///< free for a pass to mark the member with
};

inline constexpr int kMinCableNodes = 2;
inline constexpr int kMaxCableNodes = 100;

/// One axial component that runs over a chain of nodes, which lies in the element data.
struct CableRecord {
    using Flag = CableFlag;

    MemberName name{};
    Flags<CableFlag> flags{};
    std::uint16_t nodeCount{};
    std::int32_t unused{};
    ComponentRef axial{};
    std::int32_t elementDataOffset{};
    float dampingRatio{};  ///< he
    float dampingCoeff{};  ///< Ce
    float length{};        ///< of all segments
};

static_assert(sizeof(CableRecord) == 40 && offsetof(CableRecord, axial) == 16);

}  // namespace kovra
