#pragma once

#include <array>
#include <cstdint>

#include "formats/flags.h"

namespace kovra {

/// What the caller of KV2 asks of one run.
enum class Kv2Option : std::uint32_t {
    InitialLoadOnly = 0x1,
    NoBinaryResults = 0x2,
    ReverseLoading = 0x4,  ///< of the two pushovers
    ModesUnloaded = 0x8,
    ModesBeforeSteps = 0x10,
    ModesAfterSteps = 0x20,
    Modes = ModesUnloaded | ModesBeforeSteps | ModesAfterSteps,
    FlexibilityMatrix = 0x100,  ///< static analysis of fixed load: reduced to the supernodes
    PrintDampingMatrix = 0x200,
    PrintStiffnessMatrix = 0x400,
    InitialLoadResults = 0x800,
    ResultsAtEveryStep = 0x1000,
    DamageReport = 0x4000,  ///< every `ModelHeader::damageInterval` steps
    UnbalanceReport = 0x8000,
    NoProgressToCallback = 0x10000,
    NoProgressToFile = 0x20000,
    NoProgress = NoProgressToCallback | NoProgressToFile,
    FinalStepResults = 0x40000,         ///< monotonic loading
    MaxMinResults = 0x80000,            ///< in place of the extremes, unless the loading is monotonic
    StoryShearFromMembers = 0x200000,   ///< even where `DampingFlag::SimpleStories` allows the floor forces
    StoryWeightFromMembers = 0x400000,  ///< from the axial forces under the static load
    EccentricityUnloaded = 0x800000,
    EccentricityBeforeSteps = 0x1000000,
    EccentricityAfterSteps = 0x2000000,
    Eccentricity = EccentricityUnloaded | EccentricityBeforeSteps | EccentricityAfterSteps,
    /// A pushover that is run without the caller's header halves its step once for each of these four bits.
    SlowerPushover = 0xF0000000,
};

using Kv2Options = Flags<Kv2Option>;

/// The steps at which the results are reported; 0 names none.
using OutputStepList = std::array<std::uint32_t, 6>;

}  // namespace kovra
