#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/model.h"
#include "formats/results/damage_word.h"
#include "formats/results/extraction_file.h"
#include "shared/geometry/vec3.h"

// The deformed shapes and the mode shapes in the extraction files. A file that does not fit the model gives nothing.

namespace kovra::app {

struct DeformedShape {
    std::int32_t step{};
    std::vector<Vec3> displacements;  ///< by structural node
};

/// The records of the node displacements, counted from 0.
class DeformationFile {
public:
    static std::optional<DeformationFile> Open(std::string path, const Model& model);

    /// At least one.
    int RecordCount() const { return recordCount_; }
    std::optional<DeformedShape> Read(int record) const;
    /// The first record from `start` on whose step is not below `step`, or else the last.
    std::optional<int> Find(int start, std::int64_t step) const;

private:
    std::int64_t Offset(int record) const;

    std::string path_;
    std::vector<DofSet> components_;  ///< by node: the translations that a record holds
    std::int32_t valueCount_ = 0;     ///< without the step number
    std::int64_t firstOffset_ = 0;
    int recordCount_ = 0;
};

/// The damage words that go with a record of the displacements, whose step is `step`.
std::optional<std::vector<DamageWord>> ReadDamageWords(std::string_view path, const ModelHeader& header, int record,
                                                       std::int32_t step);

/// The state of the structure whose modes are meant.
enum class ModeSource { Unloaded, AfterInitialLoad, AfterAnalysis };
inline constexpr std::array kModeSources{ModeSource::Unloaded, ModeSource::AfterInitialLoad, ModeSource::AfterAnalysis};

bool HasModes(const ModelHeader& header, ModeSource source);

struct ModeShape {
    ModeHead head;
    std::vector<Vec3> motions;  ///< by structural node
};

/// `order` counts from 1.
std::optional<ModeShape> ReadModeShape(std::string_view path, const ModelHeader& header, ModeSource source,
                                       std::uint32_t order);

}  // namespace kovra::app
