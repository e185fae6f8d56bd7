#pragma once

#include <array>
#include <cstdint>

#include "formats/model_header.h"

// The sizes of KV2's work arrays, which a stopped run stores in the binary data file, and the layout of the floor
// and story results, which every record of the binary results file repeats.
namespace kovra {

/// The parts into which a story shear is split, in the order of their slots at the end of a direction block.
enum class StoryComponent { Column, Wall, Link, HystereticDamper, Toggle, ViscousDamper, SeriesDamper, PDelta };

inline constexpr std::array kStoryComponents{StoryComponent::Column,       StoryComponent::Wall,
                                             StoryComponent::Link,         StoryComponent::HystereticDamper,
                                             StoryComponent::Toggle,       StoryComponent::ViscousDamper,
                                             StoryComponent::SeriesDamper, StoryComponent::PDelta};

/// Whether a direction block has one value for each story of this component.
bool HasStoryComponent(const ModelHeader& header, StoryComponent component);

/// All zero in a model without floors.
FloorStoryLayout ComputeFloorStoryLayout(const ModelHeader& header);

/// What `singleWords` must be.
std::int64_t ComputeSingleWorkSize(const ModelHeader& header);

/// What `doubleWords` must be.
std::int64_t ComputeDoubleWorkSize(const ModelHeader& header);

}  // namespace kovra
