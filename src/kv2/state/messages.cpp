/*
 * Turns message and story-text codes into fixed string literals through two switches that hold no
 * state. `MessageText` looks a pattern up in the first table and puts a name in place of its `%s`,
 * while the DOF and buckling printers of `RunLog` append their detail to a text that ends with a
 * space. `RunError::what` hands out the pattern unfilled. The tables only supply words: whether a
 * run stops is decided by the code that returns or throws the message.
 */
#include "kv2/state/messages.h"

namespace kovra::kv2 {

std::string_view Kv2MessageTable(Kv2Message message) {
    using enum Kv2Message;
    // There is no default label, so a compiler that checks enum switches can point to an
    // enumerator without a case. The number inside a literal is separate from the enumerator and
    // must be kept equal to it: `ColumnFailure` is 11 in the enum and 11 in its text.
    switch (message) {
        case NormalEnd: return "\n0 Analysis terminated (normal-end)";
        case MemoryError: return "\n1 Error!! Memory error";
        case DefectiveNumbering: return "\n2 Error!! Defect internal number system";
        case IncorrectDataFile: return "\n4 Error!! Incorrect KOVRA BDF-file";
        case InsufficientMemory: return "\n6 Error!! Insufficient memory";
        case DataFileAccessError: return "\n7 Error!! KOVRA BDF-file access error";
        // Has a `%s` in the middle and an open end after the colon. `MessageText` fills the first;
        // what follows the colon has to be appended.
        case CannotOpenInputFile: return "\n8 Error!! Cannot open %s-input file: ";
        // Carries neither a number nor a `%s`, so `MessageText` returns a lone line feed and drops
        // an argument given with it.
        case AlreadyReported: return "\n";
        case DisplacementLimit: return "\n10 Analysis terminated for over displacement limit";
        case ColumnFailure: return "\n11 Analysis terminated for column failure";
        case WallFailure: return "\n12 Analysis terminated for wall element failure";
        case StoppedByUser: return "\n13 Analysis terminated for user-interruption (restartable)";
        case ZeroEffectiveMass: return "\n14 Analysis terminated for zero effetive mass";
        case OutputError: return "\n15 Analysis terminated for output error (no more disk space)";
        case LduFailure: return "\n16 Analysis terminated for matrix LDU failure";
        case ModeExtractionFailure: return "\n17 Analysis terminated for mode extraction failure";
        case NotPositiveDefinite: return "\n18 Analysis terminated for matrix not positive definite";
        case MsDamageTermination: return "\n19 Analysis terminated for MS element damage";
        case ExcessiveUnbalance: return "\n20 Analysis terminated for excessive unbalanced force";
        case MsExcessiveUnbalance: return "\n21 Warning!! MS element excessive unbalance: %s";
        case MsDamaged: return "\n22 Error!! MS element damaged or negative stiffness: %s";
        case MssNotPositiveDefinite: return "\n23 Error!! MSS element stiffness not positive determined: %s";
        // The name lands inside the sentence here: with "C1" the text begins "24 Warning!! C1:
        // Section analysis failed".
        case SectionAnalysisFailed: return "\n24 Warning!! %s: Section analysis failed to rebuild the HD";
        case STypeRebuildFailed: return "\n25 Warning!! %s: Failed to rebuild the S-type HD";
        case StiffnessNotEstablished: return "\n26 Error!! Failed to establish structural stiffness matrix";
        // Ends in "at " because `PrintDofMessage` adds the component, equation and node directly
        // behind it, and for this message the pivot too.
        case Mechanism: return "\n27 Warning!! Mechanism or free body, Choleski resolution found singularity at ";
        case NegativePivot: return "\n28 Error!! Matrix not positive definite, negative pivot entry at ";
        case SingularDof: return "\n29 Warning!! Singular DOF treated at ";
        case ModesNotPositiveDefinite:
            return "\n30 Warning!! Mode extraction canceled for matrices not positive definite";
        case ModesNotConverged: return "\n31 Warning!! Subspace Iteration for eigenvalue not converged";
        case ModeAnalysisDenied: return "\n32 Warning!! Mode analysis denied (no mass or insufficient emory)";
        case DisplacementControlFailed:
            return "\n33 Error!! Displacement control failed (master displacement near zero)";
        case ImproperMasterDisplacement: return "\n34 Error!! Improper master displacement (too small displacement)";
        case ModeLoadFailed: return "\n35 Error!! Failed in creating mode-based unit load vector";
        case IncorrectInputFile: return "\n36 Error!! Incorrect acceleration/load input data file: ";
        case CannotOpenDataFile: return "\n37 Error!! Cannot open KOVRA BDF-file: ";
        case CannotOpenOutputFile: return "\n38 Error!! Cannot open/create output file: ";
        case MassDamperNeedsRaInput: return "\n39 Error!! Mass damper requires multi-point RA-input";
        case StateMemoryError: return "\n40 Error!! H-memory access error";
        case HysteresisRuleError: return "\n41 Error!! Hysteresis rule error: %s";
        case MsIterationFailed: return "\n42 Warning!! MS element iteration failed: %s";
        case MssOverStrainLimit: return "\n43 Warning!! MSS element over strain limit: %s";
        // `PrintBucklingMessage` appends the link name without a separator, so the space at the
        // end has to stay.
        case Buckling: return "\n44 Warning!! Buckling occurred: ";
        case NegativeInputEnergy: return "\n45 Warning!! Negative input energy";
        case NegativeDampingEnergy: return "\n46 Warning!! Negative damping energy";
        case NegativeStrainEnergy: return "\n47 Warning!! Negative strain energy";
        case NoEccentricity: return "\n48 Warning!! Story eccentricity cannot be calculated";
        case NoEccentricityInSteps:
            return "\n49 Warning!! Story eccentricity during/after step-by-step analysis cannot be calculated";
        case SecantLduFailure:
            return "\n50 Warning!! Story eccentricity: failed to LDU-decomposite of secant stiffness matrix";
        // Holds two `%s`, as does the zero-weight text below. `MessageText` replaces just the
        // first, so these patterns need a formatter that takes both names.
        case StoryStiffnessFailed:
            return "\n51 Warning!! Story eccentricity: %s-%s failed to calculate story stiffness matrix";
        case ZeroStoryWeight: return "\n52 Warning!! Story %s-%s zero weight";
        // Unlike its neighbours it has no leading line feed, so it continues the current line.
        case Blank: return " ";
        case SliderOverDistance: return "\n54 Warning!! %s: sliding isolator over maximum sliding distance";
        case SliderOverPressure: return "\n55 Warning!! %s: sliding isolator overflow normal pressure";
        case SliderUnderPressure: return "\n56 Warning!! %s: sliding isolator underflow normal pressure";
        case SliderOverVelocity: return "\n57 Warning!! %s: sliding isolator overflow velocity";
    }
    // Reached only by a value without a case. `RunError::what` returns the view's `data()`, which
    // relies on the null-terminated literals above; for this empty view it would be a null
    // pointer.
    return {};
}

std::string_view Kv2StoryTextTable(Kv2StoryText text) {
    using enum Kv2StoryText;
    switch (text) {
        // `%hu` matches the `std::uint16_t` of `ReportFile::NextSection`. The number, title and
        // column line are all in the literal, so it is a complete section head and not a title for
        // `BeginSection`.
        case WeightSection: return "\n\n%hu. STORY WEIGHT AND GRAVITY CENTER\nStory,W,XG,YG,sx,sy";
        case EccentricityUnloaded: return "\nStory eccentricity of unloaded structure";
        case EccentricityBeforeSteps: return "\nStory eccentricity before step-by-step analysis";
        case EccentricityAfterSteps: return "\nStory eccentricity after sep-by-step analysis";
        case EccentricityAtStep: return "\nStory eccentricity at step %u";
        // Has no conversion; the value goes behind the closing space.
        case EccentricityAtBaseShear: return "\nStory eccentricity at base shear ";
        // Takes the denominator of the drift as an int: 200 prints "1/200".
        case EccentricityAtDrift: return "\nStory eccentricity at interstory displacement 1/%d";
        // `%hd` matches the `std::int16_t` of `ReportFile::NextTable`; after `RestartTables` the
        // first table head reads "(1)".
        case SecantMethodTable: return "\n\n(%hd) Story eccentricity by secant stiffness mathod";
        case ElementStiffnessTable: return "\n\n(%hd) Story stiffness collected from element contribution";
        case UnitDisplacementTable:
            return "\n\n(%hd) Story eccentricity by unit-displacement method (always in global coordinate direction)";
        // Names fourteen comma-separated columns; the values of a row must come in the same order.
        case EccentricityColumns: return "\nStory,XC/XQ,YC/YQ,KX,KY,KZ,XS,YS,ex,ey,rx,ry,erx,ery";
        // The single leading line feed is what `TitleOf` strips, which gives "MODE EXTRACTION".
        case ModeExtraction: return "\nMode extraction";
        case ModeExtractionProgress: return "\nMode extraction......";
    }
    return {};
}

}  // namespace kovra::kv2
