#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/model.h"
#include "formats/results/damage_word.h"
#include "formats/results/extraction_file.h"
#include "shared/geometry/vec3.h"

// The deformed shapes and the mode shapes in the extraction files. A file that does not fit the model gives nothing.

namespace kovra {
class File;
}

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
    /// The first record whose step is not below `step`, or else the last. The search goes on from `start` unless
    /// `step` lies before it.
    std::optional<int> Find(int start, std::int64_t step) const;

private:
    std::int64_t Offset(int record) const;

    std::string path_;
    std::vector<DofSet> components_;  ///< by node: the translations that a record holds
    std::int32_t valueCount_ = 0;     ///< without the step number
    std::int64_t firstOffset_ = 0;
    int recordCount_ = 0;
};

/// The damage that each member has reached up to a record of the displacements. A record of the damage file holds
/// the branch that each component is on at its step, which it leaves again when it unloads; what a member has gone
/// through is what all the records up to that one hold. Going on from the record last asked for reads only the
/// records after it.
class DamageHistory {
public:
    DamageHistory(std::string path, const ModelHeader& header);

    /// Of the record `record`, whose step must be `step`.
    std::optional<std::vector<DamageWord>> UpTo(int record, std::int32_t step);
    /// The words of the last record of the file.
    const std::vector<DamageWord>& OfLastRecord() const { return lastWords_; }
    /// By word, the first record from which on it stays as it is in the last record; the record count for a word that
    /// holds no damage there.
    const std::vector<int>& SettledFrom() const { return settledFrom_; }

private:
    bool Merge(int record, std::int32_t step);
    /// Reads the last record and how long each word has been as it is there.
    bool ReadEnd(File& file, std::int64_t firstOffset, int count, std::int64_t recordWords);

    std::string path_;
    std::vector<DamageWord> worst_;
    std::vector<DamageWord> words_;  ///< of one record
    std::vector<DamageWord> lastWords_;
    std::vector<int> settledFrom_;
    int merged_ = -1;  ///< the last record in `worst_`
};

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
