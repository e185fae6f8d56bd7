#pragma once

#include <array>
#include <vector>

#include "formats/model.h"
#include "formats/results/report_titles.h"
#include "formats/results/result_record.h"

namespace kovra::kv3 {

/// X and Y; in a specific direction, along it and across it.
inline constexpr int kDirectionX = 0;
inline constexpr int kDirectionY = 1;
inline constexpr std::array kBothDirections{kDirectionX, kDirectionY};

/// The floor and story results of one record. Those of a direction that the model lacks are 0.
class FloorStoryValues {
public:
    explicit FloorStoryValues(const ModelHeader& header);

    /// Takes a record's `ResultBlock::FloorStory`.
    void Assign(std::span<const float> block);
    /// Takes its `ResultBlock::SpecificDirections` in place of X and Y.
    void AssignDirections(std::span<const float> block);
    /// Turns X and Y into the header's specific direction.
    void TurnDirections();

    float Story(int direction, StoryQuantity quantity, int story) const;
    float Floor(int direction, FloorQuantity quantity, int floor) const;
    /// `slot` counts the components that the run has.
    float Component(int direction, int slot, int story) const;

    float StoryTorque(int story) const { return torsion_.at(story); }
    float StoryTwist(int story) const { return torsion_.at(header_.storyCount + story); }
    float FloorTorque(int floor) const { return torsion_.at(2 * header_.storyCount + floor); }
    float FloorTwist(int floor) const { return torsion_.at(2 * header_.storyCount + header_.floorCount + floor); }

private:
    const ModelHeader& header_;
    std::array<std::vector<float>, 2> directions_;
    std::vector<float> torsion_;
};

/// The values of the record at hand, other than those of the members. What the record lacks is 0.
struct StepValueBuffer {
    explicit StepValueBuffer(const ModelHeader& header) : stories(header) {}

    ResultRecordHead head{};
    Energies energies{};  ///< `input` is the net input
    FloorStoryValues stories;

    // By DOF number, with a 0 for the absent DOF.
    std::vector<float> displacement, velocity;
    std::vector<float> acceleration;  ///< relative to the ground; but extremes are absolute
    DofArray<float> groundAcceleration{};
    std::vector<float> unbalanced;       ///< by equation
    std::vector<float> reactions;        ///< by prescribed DOF
    std::vector<float> limitedSupports;  ///< by record
    std::vector<DamageWord> damage;

    std::vector<StoryEccentricityValues> eccentricities;
    std::vector<float> storyLoadCases;

    std::vector<float> periods;
    std::vector<std::vector<float>> modeShapes;  ///< each by DOF number
    std::vector<float> modeDampingFactors;       ///< empty when the record has none
};

/// All that an output is made from. The members' values of the record at hand lie in the model.
struct Results {
    explicit Results(Model& runModel) : model(runModel), header(runModel.header), values(runModel.header) {}

    Model& model;
    const ModelHeader& header;
    StepValueBuffer values;
};

}  // namespace kovra::kv3
