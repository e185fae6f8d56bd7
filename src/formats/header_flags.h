#pragma once

#include <cstdint>

#include "formats/input_files.h"

// The named bits and letters of the `ModelHeader`.

namespace kovra {

/// `statusWord`
enum class StatusFlag : std::uint32_t {
    Messages = 0x1,      ///< the message file holds messages of the last run
    Kv1Completed = 0x2,  ///< KV2 refuses to run without it; of an event file: it holds the whole data block
    PreparedData = 0x4,  ///< the model has not been edited since KV1 ran
    MaterialPart = 0x8,  ///< the binary data file carries the model's materials
    MultiEvent = 0x10,
    LastEvent = 0x20,
    InheritDamping = 0x40,     ///< the event takes its damping from its base event
    ContinualInput = 0x80,     ///< the event continues the input records and the motion of its base event
    AfterCyclicEvent = 0x100,  ///< a monotonic event that follows dynamic or cyclic loading
    EccentricityWritten = 0x200,
    // The input record files that are named.
    LdFile = 0x400,
    RdFile = 0x800,
    RaFile = 0x1000,
    RvFile = 0x2000,
    TxFile = 0x4000,
    TyFile = 0x8000,
    TzFile = 0x10000,
    RxFile = 0x20000,
    RyFile = 0x40000,
    RzFile = 0x80000,
    SupportFiles = RdFile | RaFile | RvFile,
    GroundFiles = TxFile | TyFile | TzFile | RxFile | RyFile | RzFile,
    InputFiles = LdFile | SupportFiles | GroundFiles,
    // The last run of KV2.
    Calculated = 0x100000,
    TerminatedForError = 0x200000,
    Restartable = 0x400000,
    StepsRun = 0x800000,
    NoStepRun = 0x1000000,
    ModesOfStage0 = 0x2000000,  ///< mode records were written for the unloaded structure
    ModesOfStage1 = 0x4000000,  ///< ... before the step-by-step analysis
    ModesOfStage2 = 0x8000000,  ///< ... after it
    LdFileEnded = 0x10000000,
    LdInputFinished = 0x20000000,  ///< its values are zero from now on
    SupportFileEnded = 0x40000000,
    SupportInputFinished = 0x80000000,
    Outcome = Calculated | TerminatedForError | Restartable | NoStepRun,
    Kv2Ran = Calculated | TerminatedForError | Restartable,  ///< through the steps, whatever the end
    LastRun = 0xFFF00000,
};

constexpr StatusFlag InputStatusFlag(InputFile file) {
    return static_cast<StatusFlag>(static_cast<std::uint32_t>(StatusFlag::LdFile) << ArrayIndex(file));
}

/// `analysisWord`
enum class AnalysisFlag : std::uint32_t {
    DeformX = 0x1,
    DeformY = 0x2,
    Deform3D = DeformX | DeformY,
    FormDamping = 0x4,  ///< KV2, during a run: damping terms are formed with the stiffness
    RunMark = 0x8,      ///< KV2, during a run
    ModesInTimeHistory = 0x10,
    ModesAtFixedBase = 0x20,
    AutomaticHd = 0x40,  ///< KV1 built hysteresis data from sections
    RebuildHd = 0x80,    ///< ... and KV2 builds them again for the axial forces of the static load
    // The kind of analysis: one of these is set.
    FixedLoad = 0x100,
    Pushover = 0x200,
    ModePushover = 0x400,
    AutomaticLoading = 0x800,
    ExternalLoading = 0x1000,
    PseudoDynamic = 0x4000,
    Dynamic = 0x8000,
    StepByStepKinds = Pushover | ModePushover | AutomaticLoading | ExternalLoading | PseudoDynamic | Dynamic,
    Kinds = FixedLoad | StepByStepKinds,
    Monotonic = 0x2000,
    PDeltaGeometric = 0x10000,
    PDeltaEquivalent = 0x20000,   ///< as equivalent lateral floor loads
    PDeltaEquilibrium = 0x40000,  ///< as equilibrium loads of stories and members
    PDeltaLoads = PDeltaEquivalent | PDeltaEquilibrium,
    PDeltaForms = PDeltaGeometric | PDeltaLoads,
    PDeltaInElement = 0x80000,      ///< always in the members, never by story springs
    PDeltaInitialAxial = 0x100000,  ///< from the initial axial force only
    CollectWeight = 0x200000,       ///< node weights come from the dead load
    StaticLoads = 0x400000,         ///< an initial load vector and member load forces exist
    LoadBlocks = 0x800000,          ///< at least one load case exists
    InitialForce = 0x1000000,       ///< the initial force block has a factor
    WeightAsInitialForce = 0x2000000,
    InitialForces = InitialForce | WeightAsInitialForce,
    FloorLateralLoad = 0x4000000,  ///< the lateral load is spread over the floors, not given by a load pattern
    SingularTreated = 0x8000000,   ///< KV2: the last pivot check met a singular DOF
    HasI0Elements = 0x10000000,    ///< some member is left out of the initial load analysis ("/i0")
    IncludeI0 = 0x20000000,
    IncludeE0 = 0x40000000,
    MemberStageMark = 0x80000000,  ///< carried from the model to its events
};

/// `dampingWord`
enum class DampingFlag : std::uint32_t {
    Nonlinear = 0x1,  ///< some hysteresis is not linear elastic, or limited supports exist: the analysis iterates
    NondiagonalMass = 0x2,
    EquilibriumAtAllDofs = 0x4,  ///< dynamic equilibrium also at DOFs without mass
    MsBondStress = 0x20,
    MsDamage = 0x40,  ///< KV2: a multi-spring element was damaged
    NoMcEquilibration = 0x80,
    SimpleStories = 0x200,            ///< no floor has more than one story below it
    EccentricityByBaseShear = 0x400,  ///< meaning of `eccentricityValues`; with neither bit they are drifts 1/N
    EccentricityByStep = 0x800,
    LocalDofs = 0x1000,  ///< some node has DOFs in local axes
    StopAtColumnFailure = 0x2000,
    StopAtWallFailure = 0x4000,
    HysteresisError = 0x8000,  ///< KV2
    Coefficients = 0x10000,    ///< the [K0], [K] and [M] terms are given as coefficients
    Constants = 0x20000,       ///< ... as damping constants of the damping mode
    Proportional = Coefficients | Constants,
    Rayleigh = 0x80000,  ///< constants h1 and h2 of two modes; read from a file together with `Coefficients`
    AnyRayleigh = Coefficients | Rayleigh,
    MatrixDamping = Proportional | Rayleigh,
    HasElementDamping = 0x100000,  ///< KV1: some member has damping of its own
    HasElementRatios = 0x200000,   ///< KV1: some member gives it as a ratio
    ElementDampingOnInitial = 0x400000,
    IncludeElementDamping = 0x800000,
    ModeDamping = 0x1000000,
    ModeDampingFullMatrix = 0x2000000,
    ModeDampingFromElements = 0x4000000,
    ModeDampingScaled = 0x8000000,  ///< factors from the elements are scaled by ω1/ωi
    TimeVarying = 0x40000000,
    ForceInTimeHistory = 0x80000000,
    NeedsModes = MatrixDamping | HasElementRatios | ModeDamping,
    Inherited = 0xFFFF0000,  ///< what an event with `StatusFlag::InheritDamping` takes from its base event
};

/// `outputWord`
enum class OutputFlag : std::uint32_t {
    Damage = 0x1,
    Peaks = 0x2,
    Sfc = 0x4,   ///< story shear force by kind of member
    Emd = 0x8,   ///< story drift measured at the members
    Ncd = 0x10,  ///< story drift at the centre of gravity
    Reactions = 0x20,
    Unbalanced = 0x40,
    Supernodes = 0x80,
    AllNodes = 0x100,
    Displacement = 0x200,
    Acceleration = 0x400,
    Velocity = 0x800,
    SelectedBeams = 0x1000,
    SelectedColumns = 0x2000,
    SelectedWalls = 0x4000,
    SelectedShearElements = 0x8000,
    SelectedPanels = 0x10000,
    SelectedLinks = 0x20000,
    SelectedCables = 0x40000,
    SelectedSprings = 0x80000,
    SelectedIsolators = 0x100000,
    SelectedDampers = 0x200000,  ///< and toggles
    SelectedElements = 0x3FF000,
    AllBeams = 0x400000,
    AllColumns = 0x800000,
    AllWalls = 0x1000000,
    AllShearElements = 0x2000000,
    AllPanels = 0x4000000,
    AllLinks = 0x8000000,
    AllCables = 0x10000000,
    AllSprings = 0x20000000,
    AllIsolators = 0x40000000,
    AllDampers = 0x80000000,  ///< and toggles
    AllElements = 0xFFC00000,
};

/// `outputKindWord`: the kinds of components that KV1 found in the model.
enum class ComponentKind : std::uint32_t {
    BeamAxial = 0x1,
    BeamTorsion = 0x2,
    ColumnBendingX = 0x4,
    ColumnBendingY = 0x8,
    ColumnTorsion = 0x10,
    ColumnUniaxial = 0x20,
    ColumnMultiSpring = 0x40,
    WallUniaxial = 0x80,
    WallMultiSpring = 0x100,
    WallShare = 0x200,  ///< a wall, or a member whose story shear counts with the walls ("/4w")
    ShearBoundaryMembers = 0x400,
    ShearX = 0x800,
    ShearZ = 0x1000,
    ShearSecondZ = 0x2000,
    ShearSecondX = 0x4000,
    HystereticDamper = 0x8000,     ///< a link, spring or isolator that counts as a damper
    DamperSeriesSpring = 0x10000,  ///< some damper has a dashpot in series with a spring
    MultiDamper = 0x20000,
    MassDamper = 0x40000,
    CompositeDamper = 0x80000,
    MaxwellDamper = 0x100000,
    VoigtDamper = 0x200000,
    DashpotDamper = 0x400000,
    SpringDamper = 0x800000,
    CompositeMaxwell = 0x1000000,  ///< sub-elements of a composite damper
    CompositeDashpot = 0x2000000,
    CompositeSpring = 0x4000000,
    CompositeOuterSpring = 0x8000000,
    SpringSubElement = 0x10000000,      ///< of a multi-damper, or of a composite damper that acts as a spring
    CompositeBareDashpot = 0x20000000,  ///< dashpot sub-elements without an outer spring
    MultiDamperDashpot = 0x40000000,
    MassDamperDashpot = 0x80000000,
    /// The two groups of dampers that have a story shear component each.
    ViscousDampers = MultiDamper | MassDamper | VoigtDamper | DashpotDamper | SpringDamper,
    SeriesDampers = CompositeDamper | MaxwellDamper,
};

/// `runOptionWord`: the options of the member sections of the source data file, and findings of KV1.
enum class RunOption : std::uint32_t {
    SupernodeOnFloor = 0x1,
    BaseDevices = 0x2,          ///< base isolators or one-node springs exist
    WeightsCollected = 0x4,     ///< the node weights hold a share that was collected from the dead load
    WeightsAllCollected = 0x8,  ///< ... and nothing else
    BeamNoShear = 0x10,
    BeamNoAxial = 0x20,
    BeamNoTorsion = 0x40,
    BeamFullSpan = 0x80,
    BeamMc = 0x100,
    BeamClearSpanWeight = 0x200,
    BeamOptions = 0x3F0,
    ColumnNoShear = 0x1000,
    ColumnNoAxial = 0x2000,
    ColumnNoTorsion = 0x4000,
    ColumnFullSpan = 0x8000,
    ColumnUnevenZones = 0x10000,
    ColumnBiaxialShear = 0x20000,
    ColumnMs = 0x40000,
    ColumnMc = 0x80000,
    ColumnOptions = 0xFF000,
    WallContinue = 0x400000,
    WallRigid = 0x800000,
    WallGroup = 0x1000000,
    WallMidNode = 0x2000000,
    WallFullSpan = 0x4000000,
    WallClearSpanWeight = 0x8000000,
    WallMs = 0x10000000,
    WallMc = 0x20000000,
    WallLinearFlexibility = 0x40000000,
    WallNoDofSearch = 0x80000000,  ///< "-DOF": wall lines are not searched for multi-coupled DOFs
    WallOptions = 0xFFC00000,
};

/// What drives the steps of a static analysis.
enum class ControlLetter : char {
    None = 0,
    BaseShear = 'B',
    Displacement = 'D',
    Force = 'F',
    Mode = 'M',
    Peak = 'P',  ///< KV2: this step is a peak of the master displacement
};

}  // namespace kovra
