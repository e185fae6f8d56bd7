#pragma once

#include <cstdint>
#include <string>

#include "formats/input_files.h"
#include "main/app/kovra_app.h"
#include "shared/control/damping_modes.h"
#include "shared/control/input_head.h"
#include "ui/findings.h"

// The control data of a dynamic response analysis as the user edits them on two pages: the integration and the
// damping on "General", the input record files with their scales on "Input file". Nothing of the model changes
// before `Commit`.

namespace kovra::app {

inline constexpr std::string_view kModeDampingRequired = "Mode damping data or element damping data is required!";
inline constexpr std::string_view kRayleighNeedsConstants = "Rayleigh's damping requires non-zero damping constant!";
inline constexpr std::string_view kSecondModeNotAbove = "2nd mode order must be above 1st mode order!";
inline constexpr std::string_view kInconsistentInterval = "Inconsistent time interval among input files!";
inline constexpr std::string_view kNoValidInputFile = "No valid input filename!";
/// The time step that a step of 0 stands for.
inline constexpr double kDefaultTimeStep = 0.005;
/// The most analysis steps in one interval of the records.
inline constexpr std::uint32_t kMostStepInterval = 100;

struct DynamicGeneralValues {
    double timeInterval = 0;
    std::uint32_t stepInterval = 0;
    float startTime = 0, duration = 0, timeScale = 0;
    double beta = 0, gamma = 0;
    bool peakOutput = false;
    float peakThreshold = 0;
    float initialStiffness = 0, stiffness = 0, mass = 0;  ///< the [K0], [K] and [M] terms
    float h1 = 0, h2 = 0;
    std::uint32_t mode1 = 1, mode2 = 2;
    bool nondiagonalMass = false;
    bool proportional = false;
    bool byFactor = false;  ///< "in damping factor, h"; else "in damping coefficient"
    bool rayleigh = false;
    bool modeDamping = false, fullMatrix = false, massDofsOnly = false;
    bool includeElementDamping = false, elementDampingOnInitial = false;
    bool renewDamping = false, forceInTimeHistory = false;
};

/// The scale fields of the input file page, in this order.
enum class InputScale { LD, Support, TX, TY, TZ, RX, RY, RZ };
inline constexpr int kInputScaleCount = 8;

class DynamicControlDraft {
public:
    explicit DynamicControlDraft(CKovraApp& app);

    /// Shows the model's data again on both pages, dropping the edits.
    void Reset();

    DynamicGeneralValues general;
    /// Set when the user edits a number of the General page.
    bool generalEdited = false;
    InputFileArray<std::string> names;
    std::array<float, kInputScaleCount> scales{};

    // Enabling of the General page.
    bool IsDynamic() const;
    bool MayIncludeElementDamping() const;
    bool MayDampOnInitial() const { return MayIncludeElementDamping() && general.includeElementDamping; }
    /// "1st mode order" and "Renew damping factor at stiffness change".
    bool MayChooseFirstMode() const;
    bool MayChooseSecondMode() const { return general.rayleigh; }
    /// The event takes its damping from its base event when it is opened for a run: what the page sets for the
    /// damping is not used then.
    bool InheritsDamping() const { return header_.ContinuesEvent() && header_.Has(StatusFlag::InheritDamping); }
    /// Damping forces are output of proportional or Rayleigh's damping, in either form.
    bool MayOutputDampingForce() const { return general.proportional || general.rayleigh; }
    /// What leaving the peak field does with the box: checked when the text holds a digit.
    void TakePeakText(std::string_view text);
    /// The analysis steps through each interval of the records in equal steps: a typed time interval gives the step
    /// interval nearest to it, and is shown as the interval that those steps make. Before any record is read the
    /// step interval is cleared, so that the analysis takes its steps from the typed interval. A typed 0 is the
    /// default step, `kDefaultTimeStep`.
    void TakeTimeInterval();
    /// A typed step interval shows the time interval that it makes of the records' interval.
    void TakeStepInterval();

    // Enabling of the Input file page.
    bool MayName(InputFile file) const;
    /// A scale is given with the record that it scales: only while that record is named.
    bool MayScale(InputScale scale) const;
    /// The folder in which the file chooser starts for this file.
    std::string BrowseFolder(InputFile file) const;

    /// Empty with the data stored, or the message of the first refusal. Input file faults are for the message line
    /// (`lineMessage` set); the damping refusals are told in a box by the caller.
    struct Outcome {
        ui::CommitResult result = ui::CommitResult::Stay;
        std::string message;
        bool lineMessage = false;
    };
    Outcome Commit();

private:
    struct FileRead {
        bool changed = false;
        bool read = false;
        std::string path;
        InputFileHead head;
    };

    void LoadGeneral();
    void LoadInputs();
    std::string CheckGeneral() const;
    /// The damping modes as typed.
    DampingModes TypedModes() const;
    /// Empty, or the message of the first fault.
    std::string CheckFiles(InputFileArray<FileRead>& reads) const;
    std::string TakeOverFiles(const InputFileArray<FileRead>& reads);
    void StoreGeneral();
    void StoreScales(const InputFileArray<FileRead>& reads);
    Flags<DampingFlag> PageWord() const;

    CKovraApp& app_;
    ModelHeader& header_;
    std::array<float, kInputScaleCount> shownScales_{};
};

/// Whether a stored damping word and its terms mean Rayleigh's damping: the word says so, or it says coefficients
/// and all three are 0, the older form.
bool IsRayleighDamping(const ModelHeader& header);

}  // namespace kovra::app
