#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/dofs.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/header_flags.h"
#include "formats/input_files.h"
#include "formats/units.h"

namespace kovra {

inline constexpr std::string_view kDataFileMagic = "KOVRA.DATA.V072";

/// The units in which a section of the source data file is written.
struct SectionUnits {
    UnitPair units{};
    std::int32_t timeUnit{};
};

struct MemberSectionUnits {
    SectionUnits beam{}, column{}, wall{}, panel{}, link{}, isolator{};
};

struct MemberCounts {
    std::int32_t beams{}, columns{}, walls{}, shearElements{}, links{}, cables{}, springs{}, isolators{};
    std::int32_t dampers{};        ///< damping elements
    std::int32_t damperRecords{};  ///< with the records of their sub-elements
    std::int32_t toggles{}, panels{};

    /// Floats of member load forces that go with one load vector.
    constexpr std::int32_t LoadVectorPart() const {
        return 32 * beams + 48 * columns + 12 * walls + 8 * links + shearElements + cables + springs + 3 * isolators;
    }
};

/// Bytes of member results in a record of the binary results file.
struct OutputSizes {
    std::int32_t stepElementBytes{};   ///< of the members selected for output
    std::int32_t peakElementBytes{};   ///< of all members
    std::int32_t extremeExtraBytes{};  ///< by which an extreme record has more than that; may be negative

    friend bool operator==(const OutputSizes&, const OutputSizes&) = default;
};

/// Sizes and positions, in floats, of the floor and story results: a block for each direction, then torsion.
struct FloorStoryLayout {
    std::int32_t floorStoryFloats{};      ///< all of them
    std::int32_t floorSlotBase{};         ///< first floor value in a direction block
    std::int32_t componentSlotBase{};     ///< first story shear component in a direction block
    std::int32_t directionBlockFloats{};  ///< one direction block
    std::int32_t floorStoryPairFloats{};  ///< the torsion block, 2 (floors + stories)
};

/// Seconds that the last run spent.
struct CpuTimes {
    float total{}, stiffness{}, output{}, modes{}, elements{}, decomposition{}, substitution{}, eccentricity{};
};

/// Damping as the user gave it; `DampingFlag` says whether the first three are coefficients or constants.
struct DynamicControl {
    float initialStiffness{};  ///< [K0]
    float stiffness{};         ///< [K]
    float mass{};              ///< [M]
    float h1{}, h2{};          ///< Rayleigh's damping
};

/// Damping ratios of the members that give none of their own.
struct ElementDamping {
    float beam{}, column{}, wall{}, shearElement{}, link{}, cable{}, spring{};
    std::array<float, 2> isolator{};
    float panel{};
};

/// The energy sums of a run.
struct Energies {
    float input{};            ///< work of the ground motion, the loads and the supports
    float kinetic{};          ///< work of the inertia forces
    float damping{};          ///< work of the damping forces
    float strain{};           ///< work of the restoring forces
    float damperAsLoad{};     ///< of the dampers that act as loads: their work is taken off `input`
    float toggle{};           ///< likewise
    float damperInDamping{};  ///< of the dampers that are part of `damping`
    float isolator{};
    float hystereticDamper{};  ///< of the links, springs and isolators that count as dampers; part of `strain`

    constexpr float NetInput() const { return input + damperAsLoad + toggle; }
    constexpr float NetStrain() const { return strain - hystereticDamper; }
    constexpr float NetDamping() const { return damping - damperInDamping; }
    constexpr float Dampers() const { return damperAsLoad + toggle + damperInDamping + hystereticDamper; }
};

struct LoadControl {
    double stepSize{};  ///< increment of the master value or of the load factor
    /// External loading: the fraction applied; pseudo-dynamic: the ground acceleration; else the increment of
    /// the second master component.
    double secondValue{};
};

/// Constants of the step-by-step integration. The static and the pseudo-dynamic analyses keep other values in
/// the same words and reach them through the accessors.
struct IntegrationConstants {
    /// Newmark: 1/(βΔt²), 1/(βΔt), 1/(2β), γ/(βΔt), γ/β, Δt(γ/(2β) − 1). Pseudo-dynamic: the step coefficients.
    double c0{}, c1{}, c2{}, c3{}, c4{}, c5{};
    double aK0{}, aK{}, aM{};       ///< [C] = aK0 [K0] + aK [K] + aM [M]
    double massOnIncrement{};       ///< c0 + aM c3
    double massOnVelocity{};        ///< c1 + aM c4
    double massOnAcceleration{};    ///< c2 + aM c5
    double stiffnessOnIncrement{};  ///< 1 + aK c3

    /// Automatic loading and mode-based pushover: the force that a load factor of 1 stands for.
    double& LoadScale() { return c0; }
    double LoadScale() const { return c0; }
    /// Pushover: the master displacement under the unit load in the first step.
    double& ReferenceFlexibility() { return c0; }
    double ReferenceFlexibility() const { return c0; }
    /// Static: the master displacement under the unit load now.
    double& UnitMasterDisp() { return c1; }
    double UnitMasterDisp() const { return c1; }
    /// Static: the master displacement, or the load factor, reached so far.
    double& MasterValue() { return c2; }
    double MasterValue() const { return c2; }
    /// Pseudo-dynamic, with floor weights W, mode Df and load pattern Lf: Σ Lf Df.
    double& ModalLoad() { return aK0; }
    double ModalLoad() const { return aK0; }
    /// Pseudo-dynamic: Σ W Df² / g.
    double& ModalMass() { return aK; }
    double ModalMass() const { return aK; }
    /// Pseudo-dynamic: Σ W Df / Σ W Df².
    double& Participation() { return aM; }
    double Participation() const { return aM; }
    /// Pseudo-dynamic: the multiple of the unit load and the integrated displacement, now and one step ago.
    double& LoadFactor() { return massOnIncrement; }
    double& PreviousLoadFactor() { return massOnVelocity; }
    double& PreviousTarget() { return massOnAcceleration; }
    double& Target() { return stiffnessOnIncrement; }
};

/// The head of a model and of every binary data file. A default header is that of an empty model.
///
/// The counts and lengths marked "derived" follow from the blocks of the `Model` (`UpdateCounts`).
struct ModelHeader {
    FixedText<16> magic{};
    FixedText<80> title{};
    FixedText<80> subtitle{};
    FixedText<80> analysisText{};
    ControlLetter controlOptionByte{};  ///< what drives the current static step
    ControlLetter autoLoadCode{};       ///< kind of the first destinations of automatic loading
    ControlLetter pushoverMode{};       ///< `Mode`: the load follows the mode to the end
    DofSet masterDof{};                 ///< components of the master displacement
    std::uint16_t reportSection{};      ///< last section number of the text results report
    std::uint16_t outputInterval{};
    std::uint16_t damageInterval{};  ///< 0 means 10
    std::uint16_t modeInterval = 10;
    std::uint16_t supernodeCount{};    ///< derived
    std::uint16_t floorCount{};        ///< derived
    std::uint16_t storyCount{};        ///< derived
    std::uint16_t frameCount{};        ///< derived
    std::uint16_t xFrameCount{};       ///< derived; the X frames come first
    std::uint16_t coordSystemCount{};  ///< derived; 0, or the local systems and "Global"
    std::uint16_t combinationCount{};  ///< derived
    std::uint16_t modeCount = 10;
    std::uint16_t modeVectorCount{};  ///< iteration vectors of the mode extraction; 0: no modes
    std::uint16_t dampingMode1{};
    std::uint16_t dampingMode2{};
    std::uint16_t modeDampingCount{};  ///< derived
    std::uint16_t eventNumber{};       ///< from 1; 0 outside a multi-event project
    std::uint16_t baseEventNumber{};   ///< the event whose end state this one continues, or 0
    std::uint16_t pushoverSpeed = 5;   ///< 0 fast ... 10 slow
    std::uint16_t patternDivisor{};    ///< the load pattern is modified when the stiffness falls below 1/N
    std::uint16_t iterationLimit{};
    std::uint16_t msSteps{};                     ///< equilibration steps of multi-spring elements
    std::array<std::uint16_t, 2> specificDir{};  ///< two output directions in degrees; both 0: none
    std::uint16_t eccentricityIndex{};           ///< the next of `eccentricityValues`; 5: no more
    std::array<std::uint16_t, 5> eccentricityValues{};
    std::int32_t forceUnit{};
    std::int32_t lengthUnit{};
    std::int32_t timeUnit{};
    MemberSectionUnits memberSectionUnits{};
    UnitPair hdUnits{};
    std::int32_t hdTimeUnit{};

    Flags<StatusFlag> statusWord{};
    Flags<AnalysisFlag> analysisWord{};
    Flags<DampingFlag> dampingWord{};
    Flags<OutputFlag> outputWord{};
    PackedDofSets<ModelDofs> defaultDofWord{};
    Flags<ComponentKind> outputKindWord{};
    Flags<RunOption> runOptionWord{};

    std::int32_t namesLength = 12;       ///< derived
    std::int32_t autoLoadWords{};        ///< derived; two for each destination
    std::int32_t dataLength{};           ///< derived
    std::int32_t structuralNodeCount{};  ///< derived
    std::int32_t nodeCount{};            ///< derived; the supernodes come last
    /// DOF numbers: the independent DOFs, then up to `equationCount` the prescribed ones, then up to `dofCount`
    /// the constrained ones. `dofCount` itself is the number of a component that a node does not have.
    std::int32_t dofCount{};
    std::int32_t independentDofCount{};
    std::int32_t equationCount{};
    std::int32_t prescribedDofCount{};
    std::int32_t supernodeDofCount{};
    std::int32_t outputNodeDofCount{};
    std::int32_t limitedSupportCount{};  ///< derived
    std::int32_t multiCoupledDofCount{};
    std::int32_t coupledDofRecordCount{};  ///< derived
    std::int32_t masterDispDof{};          ///< none unless below `independentDofCount`
    std::int32_t masterDispDof2{};
    MemberCounts memberCounts{};  ///< derived
    /// Of the hysteresis data (KV1). The default tolerances are derived from them each time the file is written.
    float averageForceCapacity{};
    float averageMomentCapacity{};
    std::array<std::uint32_t, 2> reservedCounts{};
    std::int32_t loadVectorPart{};      ///< floats of member load forces in a load vector
    std::int32_t sectionDataLength{};   ///< derived
    std::int32_t materialDataLength{};  ///< derived
    std::int32_t loadDataLength{};      ///< derived
    std::int32_t loadVectorLength{};    ///< derived
    std::int32_t elementDataLength{};   ///< derived
    std::int32_t hdTableLength{};       ///< derived
    std::int32_t hdStateLength{};       ///< derived
    std::int32_t workWords{};           ///< size of KV2's integer work memory
    std::int32_t singleWords{};         ///< ... of its floats
    std::int32_t doubleWords{};         ///< ... of its doubles
    OutputSizes outputSizes{};
    FloorStoryLayout floorStoryLayout{};
    std::int32_t pDeltaMemberCount{};
    std::int32_t firstPDeltaEquation{};
    std::int32_t currentStep{};   ///< 0 during the initial load analysis
    std::uint32_t brfKindWord{};  ///< of the last record of the binary results file: `ResultRecordHead`
    std::int32_t stepCount{};     ///< computation steps in one interval of the input records
    /// Leading words of the destination list that are loads or base shears; the rest are displacements.
    std::int32_t forceDestinationWords{};
    std::int32_t stepTotal{};         ///< computation steps of a time history; see also `StepReductions`
    std::int32_t destinationIndex{};  ///< word of the current destination; see also `SubStep`
    std::int32_t skylineLength{};
    std::int32_t factorLength{};
    std::int32_t firstChangedEquation{};
    std::int32_t stiffnessChangeSteps{};  ///< see also `Iteration`
    std::int32_t ldPointCount{};          ///< derived
    std::int32_t ldChannels{};
    std::int32_t multiPointCount{};                 ///< derived
    std::array<std::int32_t, 3> inputChannels{};    ///< RD, RA, RV
    std::int32_t inputSampleIndex{};                ///< position in the ground motion values read ahead
    InputFileArray<std::int32_t> inputPositions{};  ///< byte position of the next value in each file

    float relDispLimit{};  ///< relative to the height
    float absDispLimit{};
    float dispLimit{};  ///< the limit that follows from the two
    float driftLimit{};
    float peakDispOutput{};  ///< the smallest peak that is output
    float peakDispCopy{};    ///< the largest peak so far; starts as `peakDispOutput`
    float forceTol{};
    float momentTol{};
    float relTol{};              ///< relative to the structural weight
    float unbalancedForceTol{};  ///< the tolerances in force; 0: not tested
    float unbalancedMomentTol{};
    float secondaryForceTol{};  ///< unbalanced forces above it are reported
    float secondaryMomentTol{};
    float msTol1{};              ///< 0 means 0.0001
    float msTol2{};              ///< 0 means 0.05
    float initialForceFactor{};  ///< extra axial stiffness of vertical members under the initial load, over k0
    float fixedBaseZ{};
    float meanMemberLength{};
    std::array<float, 3> modelSize{};    ///< X, Y, height
    std::array<float, 3> totalWeight{};  ///< X, Y, Z
    float gravity{};
    float loadingDirection{};  ///< degrees from X
    float outputDirection{};
    float directionCos{};
    float directionSin{};
    float pushoverBe{};         ///< mode-based pushover: the elastic limit, as a base shear factor
    float pushoverDBe = 0.01F;  ///< its step up to that limit
    float pushoverDB = 0.001F;  ///< and beyond
    CpuTimes cpuTimes{};
    float startTime{};
    float endTime = 10;
    float recordInterval{};
    float recordTimeScale{};  ///< 0 means 1
    DynamicControl dynamicControl{};
    ElementDamping elementDamping{};
    Energies energies{};
    float reservedEnergy{};
    float ldFactor{};
    float rFactor{};                                                 ///< of the RD, RA and RV files
    float ldForceScale = 1;                                          ///< from the LD file's force unit to the model's
    EnumArray<InputFile, float, 4> inputLengthScales{{1, 1, 1, 1}};  ///< likewise the lengths of LD, RD, RA, RV
    DofArray<float> inputFactors{};                                  ///< of the ground motions
    DofArray<float, 3> groundLengthScales{{1, 1, 1}};                ///< TX, TY, TZ: unit factor times `inputFactors`
    DofArray<float> groundValues{};                                  ///< the ground accelerations of the current step
    DofArray<float> groundIncrements{};
    double timeStep{};
    double newmarkBeta{};
    double newmarkGamma{};
    LoadControl loadControl{};
    IntegrationConstants integrationConstants{};

    UnitPair Units() const { return {forceUnit, lengthUnit}; }
    void SetUnits(UnitPair units) {
        forceUnit = units.force;
        lengthUnit = units.length;
    }
    /// One millimetre in the model's unit: a shorter length counts as zero.
    double LengthTolerance() const { return 0.001 / Units().Metres(); }
    float Height() const { return modelSize[2]; }
    float StructuralWeight() const { return std::max({totalWeight[0], totalWeight[1], totalWeight[2]}); }

    /// `header.Has(StatusFlag::Restartable)`: whether all bits of the flag are set in its word.
    bool Has(StatusFlag flag) const { return statusWord.Has(flag); }
    bool Has(AnalysisFlag flag) const { return analysisWord.Has(flag); }
    bool Has(DampingFlag flag) const { return dampingWord.Has(flag); }
    bool Has(OutputFlag flag) const { return outputWord.Has(flag); }
    bool Has(ComponentKind flag) const { return outputKindWord.Has(flag); }
    bool Has(RunOption flag) const { return runOptionWord.Has(flag); }

    bool HasKind() const { return analysisWord.HasAny(AnalysisFlag::Kinds); }
    /// One of `AnalysisFlag::Kinds`.
    AnalysisFlag Kind() const { return static_cast<AnalysisFlag>((analysisWord & AnalysisFlag::Kinds).ToWord()); }
    void SetKind(AnalysisFlag kind) { analysisWord.Assign(AnalysisFlag::Kinds, kind); }
    bool IsFixedLoad() const { return Has(AnalysisFlag::FixedLoad); }
    bool IsPushover() const { return Has(AnalysisFlag::Pushover); }
    bool IsModePushover() const { return Has(AnalysisFlag::ModePushover); }
    bool IsAutomaticLoading() const { return Has(AnalysisFlag::AutomaticLoading); }
    bool IsExternalLoading() const { return Has(AnalysisFlag::ExternalLoading); }
    bool IsPseudoDynamic() const { return Has(AnalysisFlag::PseudoDynamic); }
    bool IsDynamic() const { return Has(AnalysisFlag::Dynamic); }
    bool IsStepByStep() const { return analysisWord.HasAny(AnalysisFlag::StepByStepKinds); }
    bool IsTimeHistory() const { return IsDynamic() || IsPseudoDynamic(); }
    /// The static kinds that push the structure by a lateral load of their own.
    bool IsPushKind() const { return IsPushover() || IsModePushover() || IsAutomaticLoading(); }
    /// The kinds whose load pattern KV1 prepares.
    bool UsesLoadPattern() const { return IsPushover() || IsAutomaticLoading() || IsPseudoDynamic(); }
    bool UsesLoadingPoints() const { return IsExternalLoading() || IsDynamic(); }
    bool TakesEvents() const { return IsAutomaticLoading() || UsesLoadingPoints(); }
    bool IsMonotonic() const { return Has(AnalysisFlag::Monotonic); }
    bool DeformsInX() const { return Has(AnalysisFlag::DeformX); }
    bool DeformsInY() const { return Has(AnalysisFlag::DeformY); }
    bool Is3D() const { return Has(AnalysisFlag::Deform3D); }
    bool HasStaticLoads() const { return Has(AnalysisFlag::StaticLoads); }
    bool HasInitialForces() const { return analysisWord.HasAny(AnalysisFlag::InitialForces); }
    bool HasPDeltaLoads() const { return analysisWord.HasAny(AnalysisFlag::PDeltaLoads); }
    bool IsNonlinear() const { return Has(DampingFlag::Nonlinear); }
    bool IsMultiEvent() const { return Has(StatusFlag::MultiEvent); }
    /// Whether the run starts from the end state of another event.
    bool ContinuesEvent() const { return IsMultiEvent() && baseEventNumber != 0; }
    bool IsRestartable() const { return Has(StatusFlag::Restartable); }
    bool IsCalculated() const { return Has(StatusFlag::Calculated); }
    bool HasKv2Run() const { return statusWord.HasAny(StatusFlag::Kv2Ran); }
    bool HasSpecificDirection() const { return specificDir[0] != 0 || specificDir[1] != 0; }
    /// Whether displacements are measured along an oblique lateral load, not in X and Y.
    bool MeasuresAlongLoading() const {
        return (IsPushover() || IsAutomaticLoading()) && Has(AnalysisFlag::FloorLateralLoad) && HasSpecificDirection();
    }
    /// Whether KV2 can compute story eccentricities at all.
    bool HasStoryEccentricity() const {
        return Is3D() && storyCount != 0 && !(ContinuesEvent() && Has(StatusFlag::AfterCyclicEvent));
    }
    bool HasMasterDisp() const { return masterDispDof < independentDofCount; }
    bool HasSecondMasterDisp() const { return masterDispDof2 < independentDofCount; }
    /// Whether the modes are those of the structure held above its base isolators and springs.
    bool ExtractsModesAboveDevices() const {
        return Has(AnalysisFlag::ModesAtFixedBase) && Has(RunOption::BaseDevices);
    }
    /// Whether the [K0], [K] and [M] terms damp: as constants of the damping mode, or as coefficients. Rayleigh's
    /// damping shares the coefficients' bit and takes their place: terms beside it are kept, and damp nothing.
    bool DampsByTerms() const {
        return Has(DampingFlag::Constants) || (Has(DampingFlag::Coefficients) && !Has(DampingFlag::Rayleigh));
    }
    /// Whether [C] is stored: the other forms of damping are multiples of [K] and [M].
    bool HasDampingMatrix() const {
        return IsDynamic() && (dampingWord.HasAny({DampingFlag::IncludeElementDamping, DampingFlag::ModeDamping}) ||
                               (DampsByTerms() && dynamicControl.initialStiffness != 0));
    }
    /// The components that a node can have: all six, or the three of a plane model.
    DofSet DeformationDofs() const {
        DofSet dofs = kSixDofSet;
        if (!DeformsInX()) dofs.Clear({Dof::TX, Dof::RY, Dof::RZ});
        if (!DeformsInY()) dofs.Clear({Dof::TY, Dof::RX, Dof::RZ});
        return dofs;
    }

    bool HasInput(InputFile file) const { return Has(InputStatusFlag(file)); }
    bool HasAnyInput() const { return statusWord.HasAny(StatusFlag::InputFiles); }
    bool HasSupportInput() const { return statusWord.HasAny(StatusFlag::SupportFiles); }
    /// Values in a line of one of `kChannelFiles`.
    std::int32_t& Channels(InputFile file) {
        return file == InputFile::LD ? ldChannels : inputChannels.at(ArrayIndex(file) - 1);
    }
    std::int32_t Channels(InputFile file) const { return const_cast<ModelHeader*>(this)->Channels(file); }
    /// The scale factor that the user gave the file.
    float& InputFactor(InputFile file) {
        if (IsGroundFile(file)) return inputFactors[GroundDof(file)];
        return file == InputFile::LD ? ldFactor : rFactor;
    }
    float InputFactor(InputFile file) const { return const_cast<ModelHeader*>(this)->InputFactor(file); }
    /// What a value of a ground motion file is multiplied by.
    float GroundScale(Dof dof) const { return IsTranslation(dof) ? groundLengthScales[dof] : inputFactors[dof]; }
    /// The time between two values of the input records, on the scaled time axis.
    float ScaledRecordInterval() const {
        return recordTimeScale == 0 ? recordInterval : recordInterval * recordTimeScale;
    }

    /// Automatic and external loading: how often the step has been reduced.
    std::int32_t& StepReductions() { return stepTotal; }
    /// Analyses with input records: the computation step within the current record interval.
    std::int32_t& SubStep() { return destinationIndex; }
    std::int32_t SubStep() const { return destinationIndex; }
    void AdvanceSubStep() { SubStep() = SubStep() < stepCount - 1 ? SubStep() + 1 : 0; }
    /// Initial load analysis: the iteration, from 0.
    std::int32_t& Iteration() { return stiffnessChangeSteps; }
    std::int32_t Iteration() const { return stiffnessChangeSteps; }

    /// Forgets that the model was prepared and calculated.
    void ResetResultState() {
        statusWord.Clear({StatusFlag::Kv1Completed, StatusFlag::PreparedData, StatusFlag::Outcome});
    }
};

static_assert(sizeof(ModelHeader) == 1296);
static_assert(offsetof(ModelHeader, controlOptionByte) == 256 && offsetof(ModelHeader, eventNumber) == 292);
static_assert(offsetof(ModelHeader, forceUnit) == 320 && offsetof(ModelHeader, statusWord) == 416);
static_assert(offsetof(ModelHeader, dataLength) == 452 && offsetof(ModelHeader, memberCounts) == 508);
static_assert(offsetof(ModelHeader, loadVectorPart) == 572 && offsetof(ModelHeader, currentStep) == 656);
static_assert(offsetof(ModelHeader, inputPositions) == 724 && offsetof(ModelHeader, gravity) == 860);
static_assert(offsetof(ModelHeader, dynamicControl) == 940 && offsetof(ModelHeader, energies) == 1000);
static_assert(offsetof(ModelHeader, groundValues) == 1104 && offsetof(ModelHeader, timeStep) == 1152);
static_assert(offsetof(ModelHeader, integrationConstants) == 1192);

}  // namespace kovra
