#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/enum_array.h"
#include "formats/flags.h"
#include "formats/model.h"
#include "formats/results/damage_word.h"

// The binary results file of a step-by-step analysis is a run of records: a head, then blocks of 4-byte words whose
// lengths follow from the head and the model's header. The element block is described in element_rows.h.
namespace kovra {

enum class ResultRecordKind : std::uint8_t {
    Step = 1,
    Peak = 2,
    Eccentricity = 8,
    Extreme = 16,  ///< the maxima; under monotonic loading the values of largest magnitude
    MaxMin = 32,   ///< the minima; not under monotonic loading
    Modes = 128,
};

constexpr bool IsKnownKind(ResultRecordKind kind) {
    using enum ResultRecordKind;
    return kind == Step || kind == Peak || kind == Eccentricity || kind == Extreme || kind == MaxMin || kind == Modes;
}

/// Whether the record holds extremes in the places of current values.
constexpr bool HoldsExtremes(ResultRecordKind kind) {
    return kind == ResultRecordKind::Extreme || kind == ResultRecordKind::MaxMin;
}

/// Of mode and eccentricity records. One that was written during the steps has no stage.
enum class ResultSubKind : std::uint8_t {
    WithDampingFactors = 0x1,
    Unloaded = 0x4,
    BeforeSteps = 0x8,
    AfterSteps = 0x10,
};

struct ResultRecordHead {
    std::int32_t step{};
    ResultRecordKind kind{};
    Flags<ResultSubKind> subKind{};
    ResultRecordKind previousKind{};  ///< 0 in the first record of a run
    Flags<ResultSubKind> previousSubKind{};

    /// The head of the record that was last written or read.
    static ResultRecordHead Of(const ModelHeader& header);
    /// Makes it that: sets the header's `currentStep` and `brfKindWord`.
    void StoreIn(ModelHeader& header) const;
    /// The head of the record that follows the header's last one, at its current step.
    static ResultRecordHead Next(const ModelHeader& header, ResultRecordKind kind, Flags<ResultSubKind> subKind = {});
};
static_assert(sizeof(ResultRecordHead) == 8);

/// The blocks of all kinds of record, in the order in which they are stored.
enum class ResultBlock {
    Energies,            ///< the header's `energies`
    FloorStory,          ///< laid out by the header's `floorStoryLayout`
    SpecificDirections,  ///< extremes: a direction block along the specific direction, and one across it
    Displacements,       ///< one for each of `RecordDofs`
    GroundValues,        ///< the header's `groundValues`
    Accelerations,       ///< as `Displacements`: relative to the ground, but extremes are absolute
    Velocities,          ///< as `Displacements`
    Unbalanced,          ///< one for each independent DOF
    Reactions,           ///< one for each prescribed DOF
    LimitedSupports,     ///< the force of each
    Elements,
    Damage,              ///< a `DamageWord` for each member of `kDamageKinds`
    Eccentricities,      ///< a `StoryEccentricityValues` for each story
    StoryLoadCases,      ///< under the X, Y and MZ loads: each story's QX, QY, MZ; then likewise its DX, DY, RZ
    Periods,             ///< one for each mode
    ModeShapes,          ///< mode after mode, one value for each independent DOF
    ModeDampingFactors,  ///< one for each mode
};
inline constexpr std::size_t kResultBlockCount = 17;

/// One story by the secant stiffness method.
struct StoryEccentricityValues {
    std::array<float, 2> shearCentre{};               ///< XQ, YQ
    std::array<float, 2> rigidityCentre{};            ///< XS, YS
    std::array<float, 2> eccentricity{};              ///< ex, ey
    std::array<float, 2> elasticRadius{};             ///< rx, ry
    std::array<float, 2> eccentricityRatio{};         ///< erx, ery
    std::array<std::array<float, 3>, 3> stiffness{};  ///< rows QX, QY, MZ over columns DX, DY, RZ
};
static_assert(sizeof(StoryEccentricityValues) == 19 * sizeof(float));

/// Where the blocks of one record lie behind its head. A block that the record lacks has no words.
class ResultRecordLayout {
public:
    ResultRecordLayout(const ModelHeader& header, const ResultRecordHead& head);

    std::int64_t Words(ResultBlock block) const { return words_[block]; }
    /// The words before the block.
    std::int64_t Start(ResultBlock block) const;
    std::int64_t PayloadWords() const;
    std::int64_t PayloadBytes() const { return 4 * PayloadWords(); }
    bool SameAs(const ResultRecordLayout& other) const;

private:
    void LayOutCurrentValues(const ModelHeader& header, ResultRecordKind kind);
    void LayOutExtremes(const ModelHeader& header, ResultRecordKind kind);

    EnumArray<ResultBlock, std::int64_t, kResultBlockCount> words_{};
};

/// A whole record in memory, to be filled and written, or read and taken apart.
class ResultRecord {
public:
    /// All zeros. A reader first makes sure that the file has the layout's `PayloadBytes` left.
    ResultRecord(const ModelHeader& header, const ResultRecordHead& head);

    const ResultRecordHead& Head() const { return head_; }
    /// Becomes the record of another head, all zeros again; one of the same layout keeps its memory, so that the
    /// records of the steps are written without allocating.
    void Renew(const ModelHeader& header, const ResultRecordHead& head);
    const ResultRecordLayout& Layout() const { return layout_; }
    /// All that follows the head in the file.
    std::span<std::byte> Payload() { return payload_; }

    /// A block as floats, or as the records that it is made of: `Block<Energies>(ResultBlock::Energies)`.
    template <StoredRecord Value = float>
    std::span<Value> Block(ResultBlock block) {
        return MutableRecordsAt<Value>(payload_, 4 * layout_.Start(block), 4 * layout_.Words(block) / sizeof(Value));
    }

private:
    ResultRecordHead head_;
    ResultRecordLayout layout_;
    Bytes payload_;
};

/// The DOF number of each value of a record's node blocks: all DOFs in order or, in the step records of a run
/// without `OutputFlag::AllNodes`, the components of the marked nodes and then those of the supernodes.
/// In a damaged data file their count may differ from the length of those blocks.
std::vector<std::int32_t> RecordDofs(const Model& model, ResultRecordKind kind);

/// Whether the displacements, velocities and accelerations of a record of that kind, where it has them, include those
/// of the node at `node`, an index among all nodes, structural ones first.
bool HoldsNodeMotions(const Model& model, int node, ResultRecordKind kind);

}  // namespace kovra
