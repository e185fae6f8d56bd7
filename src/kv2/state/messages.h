#pragma once

#include <exception>
#include <string_view>

namespace kovra::kv2 {

/// The numbered messages of a run. The number of the message that ends a run is its result code; an operation
/// that can end the run returns `NormalEnd` when it succeeds.
enum class Kv2Message {
    NormalEnd = 0,
    MemoryError = 1,
    DefectiveNumbering = 2,
    IncorrectDataFile = 4,
    InsufficientMemory = 6,
    DataFileAccessError = 7,
    CannotOpenInputFile = 8,
    AlreadyReported = 9,
    DisplacementLimit = 10,
    ColumnFailure = 11,
    WallFailure = 12,
    StoppedByUser = 13,
    ZeroEffectiveMass = 14,
    OutputError = 15,
    LduFailure = 16,
    ModeExtractionFailure = 17,
    NotPositiveDefinite = 18,
    MsDamageTermination = 19,
    ExcessiveUnbalance = 20,
    MsExcessiveUnbalance = 21,
    MsDamaged = 22,
    MssNotPositiveDefinite = 23,
    SectionAnalysisFailed = 24,
    STypeRebuildFailed = 25,
    StiffnessNotEstablished = 26,
    Mechanism = 27,
    NegativePivot = 28,
    SingularDof = 29,
    ModesNotPositiveDefinite = 30,
    ModesNotConverged = 31,
    ModeAnalysisDenied = 32,
    DisplacementControlFailed = 33,
    ImproperMasterDisplacement = 34,
    ModeLoadFailed = 35,
    IncorrectInputFile = 36,
    CannotOpenDataFile = 37,
    CannotOpenOutputFile = 38,
    MassDamperNeedsRaInput = 39,
    StateMemoryError = 40,
    HysteresisRuleError = 41,
    MsIterationFailed = 42,
    MssOverStrainLimit = 43,
    Buckling = 44,
    NegativeInputEnergy = 45,
    NegativeDampingEnergy = 46,
    NegativeStrainEnergy = 47,
    NoEccentricity = 48,
    NoEccentricityInSteps = 49,
    SecantLduFailure = 50,
    StoryStiffnessFailed = 51,
    ZeroStoryWeight = 52,
    Blank = 53,
    SliderOverDistance = 54,
    SliderOverPressure = 55,
    SliderUnderPressure = 56,
    SliderOverVelocity = 57,
};

/// The texts of the story and mode sections.
enum class Kv2StoryText {
    WeightSection,
    EccentricityUnloaded,
    EccentricityBeforeSteps,
    EccentricityAfterSteps,
    EccentricityAtStep,
    EccentricityAtBaseShear,
    EccentricityAtDrift,
    SecantMethodTable,
    ElementStiffnessTable,
    UnitDisplacementTable,
    EccentricityColumns,
    ModeExtraction,
    ModeExtractionProgress,
};

/// The text of a message: a printf pattern that begins with a line break.
std::string_view Kv2MessageTable(Kv2Message message);

/// A printf pattern.
std::string_view Kv2StoryTextTable(Kv2StoryText text);

/// Ends the run with the message and without the closing sections of the report, as when a data file turns out to
/// contradict itself.
class RunError : public std::exception {
public:
    explicit RunError(Kv2Message message) : message_(message) {}
    Kv2Message Message() const { return message_; }
    const char* what() const noexcept override { return Kv2MessageTable(message_).data(); }

private:
    Kv2Message message_;
};

inline void AbortOnFailure(Kv2Message result) {
    if (result != Kv2Message::NormalEnd) throw RunError(result);
}

}  // namespace kovra::kv2
