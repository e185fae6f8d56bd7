#pragma once

namespace kovra::kv1 {

/// What reading an HD line can find, by its number in the `Kv1MessageTable`. Each text takes the HD's name, and
/// some the three-letter code of its model after that.
enum class HdMessage {
    ZeroStiffness = 230,
    UnknownModel = 231,
    ImproperShearStrength = 232,
    DeficientHdReferred = 233,
    SecantFactorNotAccepted = 234,
    ImproperQuadrilinearStrength = 235,
    IncorrectYieldStrength = 236,
    ZeroYieldStrength = 237,
    IncorrectCrackStrength = 238,
    ImproperDampingData = 239,
    SlipLoadMissing = 240,
    SlipLoadReset = 241,
    SlipStiffnessReset = 242,
    ImproperSbcStrength = 243,
    NotForRotation = 244,
    MultipleComponents = 245,
    P1Modified = 270,
    P2Modified = 271,
    P3Modified = 272,
    P4Modified = 273,
    ParameterModified = 275,
    UltimateCurveModified = 276,
    InitialPressureModified = 277,
    MinimumForceModified = 278,
    SpringCountModified = 280,
    RubberSizeMissing = 281,
    LeadStrengthMissing = 282,
    ElasticLimitModified = 283,
    ElasticLimitDefaulted = 284,
    UnloadingFactorModified = 285,
    UnloadingFactorDefaulted = 286,
    StraightUnloading = 287,
    BearingExponentModified = 288,
    SldInitialDeformationModified = 289,
    VedStrainLimitModified = 291,
    VedTemperatureModified = 292,
    DefaultsApplied = 293,
    Vh1EpsilonIgnored = 294,
    StiffnessFactorModified = 295,
    AsymmetricCrackFactorsReplaced = 296,
    SldDefaultRange = 297,
    SldExtremeFriction = 298,
    SldBuiltInParameters = 299,
    Ro4HardeningModified = 302,
    Ro4BetaModified = 303,
    Ro4EtaModified = 304,
    Ro4MuModified = 305,
    Ro2NotSymmetric = 306,
    SroExponentModified = 307,
    MasingDataNotAccepted = 308,
    BucklingParameterUnsolved = 310,
    SlendernessOutOfRange = 311,
    BucklingFactorModified = 312,
    SlendernessNotGiven = 313,
    CrackStrengthNotAccepted = 314,
    InvalidInteractionCurve = 315,
    TurningPointNotAccepted = 316,
    TurningPointAtZeroForce = 317,
    CrackAxialLoadModified = 318,
    InvalidHdLine = 320,  ///< takes no name; the line itself follows it
};

/// Whether the message is an "Error!!", which refuses the record, and not a warning.
constexpr bool IsError(HdMessage message) {
    using enum HdMessage;
    switch (message) {
        case ZeroStiffness:
        case ImproperShearStrength:
        case ImproperQuadrilinearStrength:
        case IncorrectYieldStrength:
        case ZeroYieldStrength:
        case IncorrectCrackStrength:
        case ImproperDampingData:
        case SlipLoadMissing:
        case ImproperSbcStrength:
        case RubberSizeMissing:
        case LeadStrengthMissing:
        case MasingDataNotAccepted:
        case BucklingParameterUnsolved:
        case InvalidInteractionCurve:
        case TurningPointNotAccepted: return true;
        default: return false;
    }
}

}  // namespace kovra::kv1
