/*
 * Keeps the floor and story results of a record in flat float arrays, one for each direction and
 * one for torsion, sized by the header's floorStoryLayout. Assign or AssignDirections fills them,
 * TurnDirections rotates them in place, and the accessors turn a quantity and a story or floor
 * into an index.
 */
#include "kv3/reading/step_values.h"

#include <algorithm>
#include <stdexcept>

namespace kovra::kv3 {
namespace {

// Cuts the values off the front of the block, so that successive calls read consecutive parts. The
// size of `values` sets how many are taken, and a surplus stays unread.
void Take(std::span<const float>& block, std::vector<float>& values) {
    if (block.size() < values.size()) throw std::length_error("the floor and story results are too short");
    std::ranges::copy(block.first(values.size()), values.begin());
    block = block.subspan(values.size());
}

}  // namespace

FloorStoryValues::FloorStoryValues(const ModelHeader& header)
    : header_(header), torsion_(header.floorStoryLayout.floorStoryPairFloats) {
    for (auto& values : directions_) values.resize(header.floorStoryLayout.directionBlockFloats);
}

void FloorStoryValues::Assign(std::span<const float> block) {
    // A direction that the model lacks has no part in the block: with Y alone, the block starts
    // with Y.
    if (header_.DeformsInX()) Take(block, directions_[kDirectionX]);
    if (header_.DeformsInY()) Take(block, directions_[kDirectionY]);
    Take(block, torsion_);
}

void FloorStoryValues::AssignDirections(std::span<const float> block) {
    for (auto& values : directions_) Take(block, values);
}

void FloorStoryValues::TurnDirections() {
    const double c = header_.directionCos;
    const double s = header_.directionSin;
    auto& [xs, ys] = directions_;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // The old x is kept because the next line overwrites it. With cos 0 and sin 1, (2, 5)
        // becomes (5, -2).
        const double x = xs[i];
        xs[i] = static_cast<float>(c * x + s * ys[i]);
        ys[i] = static_cast<float>(c * ys[i] - s * x);
    }
}

float FloorStoryValues::Story(int direction, StoryQuantity quantity, int story) const {
    const bool movesUp = quantity == StoryQuantity::CentreDrift && !header_.Has(OutputFlag::Emd);
    const std::size_t slot = ArrayIndex(movesUp ? StoryQuantity::MemberDrift : quantity);
    // With 5 stories, slot 2 and story 3 give index 2 * 5 + 3 = 13.
    return directions_[direction].at(slot * header_.storyCount + story);
}

float FloorStoryValues::Floor(int direction, FloorQuantity quantity, int floor) const {
    return directions_[direction].at(header_.floorStoryLayout.floorSlotBase +
                                     ArrayIndex(quantity) * header_.floorCount + floor);
}

float FloorStoryValues::Component(int direction, int slot, int story) const {
    return directions_[direction].at(header_.floorStoryLayout.componentSlotBase + slot * header_.storyCount + story);
}

}  // namespace kovra::kv3
