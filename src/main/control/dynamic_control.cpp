/*
 * Moves dynamic analysis settings between the model header and the values being edited, and checks
 * them on the way back. Loading fills the page values, putting usable defaults where the header
 * holds zeros, and keeps the scales as shown for a later comparison. While the user edits, small
 * methods keep the time interval and the step interval in step and tell which fields are open.
 * Commit then runs in a fixed order: check the damping, read the newly named files, take them
 * over, store the general values, store the scales. The per-file results of the reading pass are
 * shared by the later steps, which rely on the paths and heads found there.
 */
#include "main/control/dynamic_control.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/paths.h"
#include "shared/text/characters.h"
#include "shared/text/item_list.h"
#include "shared/text/number_scan.h"
#include "shared/text/path_parts.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum DampingFlag;

/// The time step that divides the records' interval into `steps`. The interval is a float that stands for the
/// decimal it was typed as: 0.01F lies a little below 0.01, and a fifth of it would read 0.0019999999, not 0.002.
double StepOfRecords(float recordInterval, std::int32_t steps) {
    // The shortest text that gives the float back is scanned as a double: 0.01F becomes "0.01",
    // and with 5 steps the result is 0.002. If the scan fails, the float itself is divided. The
    // caller must not pass 0 steps.
    const auto typed = ScanDouble(fmt::format("{}", recordInterval));
    return (typed ? typed->value : recordInterval) / steps;
}

/// The bits that the General page sets; every other bit of the word is kept.
constexpr Flags<DampingFlag> kPageBits{NondiagonalMass,
                                       EquilibriumAtAllDofs,
                                       Coefficients,
                                       Constants,
                                       Rayleigh,
                                       ElementDampingOnInitial,
                                       IncludeElementDamping,
                                       ModeDamping,
                                       ModeDampingFullMatrix,
                                       TimeVarying,
                                       ForceInTimeHistory};

// Indexed by InputScale, so the order must follow that enum. The Support scale is kept in the
// factor of RD, though it serves RA and RV as well.
constexpr std::array<InputFile, kInputScaleCount> kScaleFiles{InputFile::LD, InputFile::RD, InputFile::TX,
                                                              InputFile::TY, InputFile::TZ, InputFile::RX,
                                                              InputFile::RY, InputFile::RZ};

// Gives a reference, so the same lookup serves for reading a scale and for writing it.
float& StoredScale(ModelHeader& header, InputScale scale) {
    return header.InputFactor(kScaleFiles[static_cast<int>(scale)]);
}

// A stored factor of 0 means 1. This also keeps the division in StoreScales from having a zero
// divisor.
float OneForZero(float value) {
    return value == 0 ? 1.0F : value;
}

std::string FileMessage(InputFile file, std::string_view fault) {
    return std::string(InputKey(file)) + "-input file " + std::string(fault);
}

/// Rotations are in radians, whatever the head says; a ground motion of translation gives no force.
bool NeedsLength(InputFile file) {
    return !IsGroundFile(file) || IsTranslation(GroundDof(file));
}

// A head without units, or with units but no length, counts as factor 1.
float LengthFactor(const InputFileHead& head) {
    return head.units ? head.units->length.value_or(1) : 1.0F;
}

/// The length factor of a record that the model names, read where the analysis finds it; none without the file.
std::optional<float> StoredRecordLength(const std::string& name, std::string_view projectPath,
                                        const ModelHeader& header) {
    // Needed for a record whose name was not changed, since CheckFiles does not open it. With no
    // result, StoreScales works the length factor out from the stored numbers instead.
    if (name.empty()) return std::nullopt;
    const auto path = LocateInputFile(name, projectPath);
    if (!path) return std::nullopt;
    File stream(*path, File::Mode::Read);
    if (!stream.IsOpen()) return std::nullopt;
    return LengthFactor(ReadInputHead(stream, header));
}

}  // namespace

// With only the coefficient bit set, three zero terms give true, while a mass term of 0.3 gives
// false. LoadGeneral uses this so that the older form ticks Rayleigh and not proportional damping.
bool IsRayleighDamping(const ModelHeader& header) {
    const DynamicControl& terms = header.dynamicControl;
    const bool hasTerms = terms.stiffness != 0 || terms.mass != 0 || terms.initialStiffness != 0;
    return header.Has(Rayleigh) || (header.Has(Coefficients) && !hasTerms);
}

// The header is held by reference, so what the store methods write goes straight into the app's
// model. Until then the edits live only in the public fields.
DynamicControlDraft::DynamicControlDraft(CKovraApp& app) : app_(app), header_(app.Header()) {
    Reset();
}

// Besides the values, this renews what later edits are measured against: the edited mark is
// cleared and the shown scales are copied afresh.
void DynamicControlDraft::Reset() {
    LoadGeneral();
    LoadInputs();
}

// The defaults put in here are not marked as edits, so opening the page and pressing OK does not
// by itself write them to the header.
void DynamicControlDraft::LoadGeneral() {
    const ModelHeader& h = header_;
    DynamicGeneralValues& g = general;
    // With a record interval of 0.01 and 5 steps the page shows 0.002, whatever time step is
    // stored. The stored step is shown only when either number is 0.
    g.timeInterval =
        h.recordInterval != 0 && h.stepCount != 0 ? StepOfRecords(h.recordInterval, h.stepCount) : h.timeStep;
    // Both numbers at 0 mean that nothing was set yet, and 4 is offered. A count of 0 beside a
    // non-zero time step is kept, as it means that steps follow the time interval. Negative counts
    // become 0 before the cast, which would otherwise make them huge.
    g.stepInterval = h.timeStep == 0 && h.stepCount == 0 ? 4U : static_cast<std::uint32_t>(std::max(h.stepCount, 0));
    g.startTime = h.startTime;
    // The header stores an end time, the page a duration: start 2 and end 12 show 10. An end that
    // is not after the start also shows 10, as the default.
    g.duration = h.endTime > h.startTime ? h.endTime - h.startTime : 10.0F;
    // 0.25 and 0.5 are the constants of Newmark's average acceleration method.
    g.beta = h.newmarkBeta > 0 ? h.newmarkBeta : 0.25;
    g.gamma = h.newmarkGamma > 0 ? h.newmarkGamma : 0.5;
    g.timeScale = h.recordTimeScale > 0 ? h.recordTimeScale : 1.0F;
    g.peakThreshold = h.peakDispOutput;
    // The box has no bit of its own in the header; a threshold of 0 means off, and StoreGeneral
    // writes 0 when the box is cleared.
    g.peakOutput = h.peakDispOutput != 0;
    g.initialStiffness = h.dynamicControl.initialStiffness;
    g.stiffness = h.dynamicControl.stiffness;
    g.mass = h.dynamicControl.mass;
    g.h1 = h.dynamicControl.h1;
    g.h2 = h.dynamicControl.h2;
    g.mode1 = h.dampingMode1 == 0 ? 1U : h.dampingMode1;
    // The second mode shown is above the first: stored 0 and 0 show 1 and 2, stored 3 and 2 show 3
    // and 4.
    g.mode2 = h.dampingMode2 > g.mode1 ? h.dampingMode2 : g.mode1 + 1;

    const Flags<DampingFlag> word = h.dampingWord;
    g.nondiagonalMass = word.Has(NondiagonalMass);
    // Rayleigh's damping is stored with the coefficient bit: without terms that bit is no proportional damping.
    g.rayleigh = IsRayleighDamping(h);
    const bool hasTerms = g.initialStiffness != 0 || g.stiffness != 0 || g.mass != 0;
    g.proportional = word.Has(Constants) || (word.Has(Coefficients) && hasTerms);
    g.byFactor = word.Has(Constants);
    g.modeDamping = word.Has(ModeDamping);
    g.fullMatrix = word.Has(ModeDampingFullMatrix);
    // The page asks the opposite of what the bit says, so the value is inverted here and again in
    // PageWord.
    g.massDofsOnly = !word.Has(EquilibriumAtAllDofs);
    g.includeElementDamping = word.Has(IncludeElementDamping);
    g.elementDampingOnInitial = word.Has(ElementDampingOnInitial);
    g.renewDamping = word.Has(TimeVarying);
    g.forceInTimeHistory = word.Has(ForceInTimeHistory);
    generalEdited = false;
}

void DynamicControlDraft::LoadInputs() {
    for (const InputFile file : kInputFiles) {
        names[file] = RelativeInputName(app_.store.model.inputFileNames[file], app_.projectPath);
    }
    for (int k = 0; k < kInputScaleCount; ++k) {
        scales[k] = OneForZero(StoredScale(header_, static_cast<InputScale>(k)));
    }
    // Taken after zeros were turned into 1, so a stored 0 that the user leaves alone does not
    // count as a changed scale.
    shownScales_ = scales;
}

bool DynamicControlDraft::IsDynamic() const {
    return header_.IsDynamic();
}

// Offered only where a tick is stored: element damping that the mode damping ticked now is built from is not
// included again. With mode damping off the members' damping acts as the box says, as the preparation takes it.
bool DynamicControlDraft::MayIncludeElementDamping() const {
    return IsDynamic() && header_.Has(HasElementDamping) &&
           !(general.modeDamping && header_.Has(ModeDampingFromElements));
}

// For damping by factor, a [K] or [M] term is required; an [K0] term alone does not open the
// field.
bool DynamicControlDraft::MayChooseFirstMode() const {
    return general.rayleigh ||
           (general.proportional && general.byFactor && (general.stiffness != 0 || general.mass != 0));
}

void DynamicControlDraft::TakePeakText(std::string_view text) {
    general.peakOutput = std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

void DynamicControlDraft::TakeTimeInterval() {
    DynamicGeneralValues& g = general;
    // 0 stands for the default step, and is shown as that: with a step interval, the steps are taken from it too.
    if (g.timeInterval <= 0) g.timeInterval = kDefaultTimeStep;
    const double record = header_.recordInterval;
    if (record <= 0) {
        // Without a record interval there is nothing to divide, so the typed time interval stands
        // by itself.
        g.stepInterval = 0;
        return;
    }
    // With records at 0.02, a typed 0.006 gives 3.33, so 3 steps, shown as about 0.00667. A typed
    // 0.05 rounds to 0 and is raised to 1 step; a typed 0.0001 gives 200 and is cut to 100. The
    // divisor is not 0, because the default replaced it above.
    const double steps = std::clamp(std::round(record / g.timeInterval), 1.0, static_cast<double>(kMostStepInterval));
    g.stepInterval = static_cast<std::uint32_t>(steps);
    TakeStepInterval();
}

void DynamicControlDraft::TakeStepInterval() {
    DynamicGeneralValues& g = general;
    // As the page shows it when it opens.
    if (header_.recordInterval > 0 && g.stepInterval != 0) {
        // Records at 0.01 with 4 steps show 0.0025. A step interval of 0 leaves the time interval
        // as typed.
        g.timeInterval = StepOfRecords(header_.recordInterval, static_cast<std::int32_t>(g.stepInterval));
    }
}

bool DynamicControlDraft::MayName(InputFile file) const {
    // TX and TY depend only on whether the model deforms in that direction, not on the kind of
    // analysis; the other files need a dynamic one.
    if (file == InputFile::TX) return header_.Has(AnalysisFlag::DeformX);
    if (file == InputFile::TY) return header_.Has(AnalysisFlag::DeformY);
    return IsDynamic();
}

bool DynamicControlDraft::MayScale(InputScale scale) const {
    const InputFile file = kScaleFiles[static_cast<int>(scale)];
    // The file keeps a scale on the line of its record, so a scale of no record named would be lost; the input scale
    // is that of the three multi-point records.
    const auto named = [this](InputFile f) { return !Trim(names[f]).empty(); };
    const bool hasRecord = scale == InputScale::Support
                               ? named(InputFile::RD) || named(InputFile::RA) || named(InputFile::RV)
                               : named(file);
    return MayName(file) && hasRecord;
}

std::string DynamicControlDraft::BrowseFolder(InputFile file) const {
    if (IsGroundFile(file)) return "C:\\KOVRA\\EQ";
    return std::string(FolderPart(app_.projectPath));
}

// Only computes the word, so StoreGeneral can compare it with the stored one. The order matters:
// mode damping must be settled before the element damping, and the proportional and Rayleigh bits
// before the force output, since the later tests read the bits set so far.
Flags<DampingFlag> DynamicControlDraft::PageWord() const {
    const DynamicGeneralValues& g = general;
    Flags<DampingFlag> word = header_.dampingWord;
    word.Clear(kPageBits);
    const bool hasFactors = !app_.store.model.modeDampingRatios.empty();
    const bool hasElementDamping = header_.Has(HasElementDamping);
    if (!g.massDofsOnly) word.Set(EquilibriumAtAllDofs);
    if (g.fullMatrix) word.Set(ModeDampingFullMatrix);
    // A proportional tick without a usable term is not stored. The [K0] term counts only in a
    // dynamic analysis, so [K0] alone sets neither bit in any other.
    if (g.proportional && (g.stiffness != 0 || g.mass != 0 || (g.initialStiffness != 0 && IsDynamic()))) {
        word.Set(g.byFactor ? Constants : Coefficients);
    }
    // A tick is dropped when there are neither mode damping ratios nor element damping to take the
    // values from.
    if (g.modeDamping && (hasElementDamping || hasFactors)) word.Set(ModeDamping);
    if (g.rayleigh) word.Set({Coefficients, Rayleigh});
    // Mode damping built from the members' damping replaces it while it is in force.
    const bool replaced = word.Has(kModeDampingOfElements);
    if (g.includeElementDamping && hasElementDamping && !replaced) word.Set(IncludeElementDamping);
    if (g.elementDampingOnInitial) word.Set(ElementDampingOnInitial);
    if (g.nondiagonalMass) word.Set(NondiagonalMass);
    if (g.renewDamping) word.Set(TimeVarying);
    if (g.forceInTimeHistory && word.HasAny({Coefficients, Constants, Rayleigh})) word.Set(ForceInTimeHistory);
    return word;
}

DampingModes DynamicControlDraft::TypedModes() const {
    // CheckGeneral and StoreGeneral both go through this narrowing to 16 bits, so the pair that is
    // checked is the pair that is stored.
    return {static_cast<std::uint16_t>(general.mode1), static_cast<std::uint16_t>(general.mode2)};
}

std::string DynamicControlDraft::CheckGeneral() const {
    if (general.modeDamping && IsDynamic() && !header_.Has(HasElementDamping) &&
        app_.store.model.modeDampingRatios.empty()) {
        return std::string(kModeDampingRequired);
    }
    // Either constant at 0 is enough to refuse. Without Rayleigh's damping the constants are not
    // checked.
    if (general.rayleigh && (general.h1 == 0 || general.h2 == 0)) return std::string(kRayleighNeedsConstants);
    // The file names the two modes in their order; a pair typed the other way round would be read swapped.
    if (MayChooseSecondMode() && !AreInOrder(TypedModes())) return std::string(kSecondModeNotAbove);
    return {};
}

// Writes only to the reads, never to the model, and stops at the first fault. Entries after the
// faulty file are then not filled in, so the reads may be used only when the result is empty.
std::string DynamicControlDraft::CheckFiles(InputFileArray<FileRead>& reads) const {
    const Model& model = app_.store.model;
    for (const InputFile file : kInputFiles) {
        FileRead& read = reads[file];
        const std::string name(Trim(names[file]));
        read.path = name;
        // A name that still means the stored file keeps its stored path and is not opened, so a
        // record that has since gone missing does not block OK.
        if (NamesStoredFile(name, model.inputFileNames[file], app_.projectPath)) {
            read.path = model.inputFileNames[file];
            continue;
        }
        // Set before the test for an empty name: changed with an empty path is how a removed
        // record reaches TakeOverFiles.
        read.changed = true;
        if (name.empty()) continue;
        const auto path = LocateInputFile(name, app_.projectPath);
        File stream(path.value_or(name), File::Mode::Read);
        if (!path || !stream.IsOpen()) return FileMessage(file, "cannot open!");
        read.path = *path;
        read.head = ReadInputHead(stream, header_);
        read.read = true;
        const InputFileHead& head = read.head;
        // Zero, negative, infinite and NaN intervals all fail this test.
        const bool hasInterval = head.interval > 0 && std::isfinite(head.interval);
        const bool needsChannels = !IsGroundFile(file);
        if (!head.dataPosition || !hasInterval || (needsChannels && !head.hasChannels)) {
            return FileMessage(file, "data structure error!");
        }
        const bool lacksUnit = (NeedsLength(file) && head.lacksLength) || (file == InputFile::LD && head.lacksForce);
        if (lacksUnit) return FileMessage(file, "no unit information!");
    }
    // Kept files have their stored path here and new ones the located path, so only files with no
    // name count as empty.
    const bool allEmpty = std::ranges::all_of(kInputFiles, [&](InputFile file) { return reads[file].path.empty(); });
    // A pseudo-dynamic analysis moves in one horizontal direction: in 3D, in X where a TX record is given, else in Y.
    const bool lacksTx = reads[InputFile::TX].path.empty(), lacksTy = reads[InputFile::TY].path.empty();
    // Outside 3D, each direction in which the model deforms needs its own record; in 3D one of the
    // two is enough.
    const bool pseudoLacks =
        header_.IsPseudoDynamic() && (header_.Is3D() ? lacksTx && lacksTy
                                                     : (lacksTx && header_.Has(AnalysisFlag::DeformX)) ||
                                                           (lacksTy && header_.Has(AnalysisFlag::DeformY)));
    if (allEmpty || pseudoLacks) return std::string(kNoValidInputFile);
    return {};
}

std::string DynamicControlDraft::TakeOverFiles(const InputFileArray<FileRead>& reads) {
    if (std::ranges::none_of(kInputFiles, [&](InputFile file) { return reads[file].changed; })) return {};
    std::optional<float> interval;
    for (const InputFile file : kInputFiles) {
        const FileRead& read = reads[file];
        if (read.path.empty()) continue;
        // A kept file was not read, so it counts with the interval in the header. A kept TX at
        // 0.01 beside a new TY at 0.02 is refused, while replacing both by records at 0.02 passes
        // and makes 0.02 the new interval. The comparison is exact.
        const float own = read.read && read.head.interval > 0 ? read.head.interval : header_.recordInterval;
        if (interval && *interval != own) return std::string(kInconsistentInterval);
        interval = own;
    }
    if (interval) header_.recordInterval = *interval;

    Model& model = app_.store.model;
    for (const InputFile file : kInputFiles) {
        const FileRead& read = reads[file];
        if (!read.changed) continue;
        model.inputFileNames[file] = read.path;
        // A changed file that was not read is one whose name was cleared, so its status bit goes
        // and the numbers from its head are left alone.
        if (read.read) {
            header_.statusWord.Set(InputStatusFlag(file));
        } else {
            header_.statusWord.Clear(InputStatusFlag(file));
        }
        if (!read.read) continue;
        const UnitFactors units = read.head.units.value_or(UnitFactors{});
        const float length = units.length.value_or(1);
        if (file == InputFile::LD) header_.ldForceScale = units.force.value_or(1);
        if (!IsGroundFile(file)) {
            header_.Channels(file) = read.head.channels;
            header_.inputLengthScales[file] = length;
        } else if (IsTranslation(GroundDof(file))) {
            // The scale on the page, not the stored one: a stored 0 stands for 1.
            const auto scale = static_cast<InputScale>(static_cast<int>(InputScale::TX) + ArrayIndex(GroundDof(file)));
            // The header holds scale and length unit as one product: a scale of 2 and a length
            // factor of 0.01 give 0.02. StoreScales must keep the same product when only the scale
            // changes.
            header_.groundLengthScales[GroundDof(file)] = OneForZero(scales[static_cast<int>(scale)]) * length;
        }
    }
    return {};
}

void DynamicControlDraft::StoreGeneral() {
    DynamicGeneralValues& g = general;
    const Flags<DampingFlag> word = PageWord();
    const float threshold = g.peakOutput ? g.peakThreshold : 0.0F;
    // Leaves the header untouched when nothing was edited, so that defaults shown for zeros are
    // not written. The threshold is compared separately because the box can change it without a
    // number being edited.
    if (word == header_.dampingWord && !generalEdited && threshold == header_.peakDispOutput) return;
    const Flags<DampingFlag> structural{NondiagonalMass, EquilibriumAtAllDofs};
    // The old word is needed for this comparison, so it may be overwritten only afterwards. A
    // change of the mass or equilibrium bits is reported as a change of model data, the others as
    // control data or, with multiple events, event control.
    if ((word & structural) != (header_.dampingWord & structural)) {
        app_.store.changes.Set(Change::ModelData);
    } else {
        app_.store.changes.Set(header_.IsMultiEvent() ? Change::EventControl : Change::ControlData);
    }
    header_.dampingWord = word;
    header_.peakDispOutput = threshold;
    header_.dynamicControl = {g.initialStiffness, g.stiffness, g.mass, g.h1, g.h2};
    // A second mode that is not chosen stands for the mode after the first, as the page shows it.
    DampingModes modes = TypedModes();
    // CheckGeneral refuses a wrong order only for Rayleigh's damping. In the other cases 3 and 3
    // are stored as 3 and 4.
    if (!AreInOrder(modes)) modes.second = static_cast<std::uint16_t>(modes.first + 1);
    header_.dampingMode1 = modes.first;
    header_.dampingMode2 = modes.second;
    header_.timeStep = g.timeInterval > 0 ? g.timeInterval : kDefaultTimeStep;
    header_.stepCount = static_cast<std::int32_t>(g.stepInterval);
    header_.startTime = g.startTime;
    header_.endTime = g.startTime + g.duration;
    header_.recordTimeScale = g.timeScale;
    header_.newmarkBeta = g.beta;
    header_.newmarkGamma = g.gamma;
}

void DynamicControlDraft::StoreScales(const InputFileArray<FileRead>& reads) {
    if (scales == shownScales_) return;
    for (int k = 0; k < kInputScaleCount; ++k) {
        // Untouched scales are skipped, which keeps a stored 0 as it is and avoids opening their
        // record files.
        if (scales[k] == shownScales_[k]) continue;
        const auto scale = static_cast<InputScale>(k);
        const float value = OneForZero(scales[k]);
        const InputFile file = kScaleFiles[k];
        if (IsGroundFile(file) && IsTranslation(GroundDof(file))) {
            // The combined factor is the scale times the file's length unit, which its head gives.
            const Dof dof = GroundDof(file);
            const FileRead& read = reads[file];
            // A file read in this commit already has its head; a kept one is opened again here.
            const std::optional<float> length =
                read.read ? LengthFactor(read.head) : StoredRecordLength(read.path, app_.projectPath, header_);
            // If the file cannot be read, dividing the product by the old scale gives back its
            // length factor: 0.02 with an old scale of 2 and a new one of 3 becomes 0.03.
            header_.groundLengthScales[dof] =
                length ? value * *length
                       : header_.groundLengthScales[dof] / OneForZero(StoredScale(header_, scale)) * value;
        }
        // Must come after the product is renewed, as the fallback above divides by the old scale.
        StoredScale(header_, scale) = value;
    }
    app_.store.changes.Set(header_.IsMultiEvent() ? Change::EventControl : Change::ControlData);
}

DynamicControlDraft::Outcome DynamicControlDraft::Commit() {
    if (std::string refusal = CheckGeneral(); !refusal.empty()) return {ui::CommitResult::Stay, refusal, false};
    InputFileArray<FileRead> reads{};
    if (std::string fault = CheckFiles(reads); !fault.empty()) return {ui::CommitResult::Stay, fault, true};
    // The copies serve twice: to put the model back if the files are refused, and to find out at
    // the end whether anything changed.
    const ModelHeader before = header_;
    const InputFileArray<std::string> namesBefore = app_.store.model.inputFileNames;
    const Flags<Change> changesBefore = app_.store.changes;
    if (std::string fault = TakeOverFiles(reads); !fault.empty()) {
        header_ = before;
        app_.store.model.inputFileNames = namesBefore;
        return {ui::CommitResult::Stay, fault, true};
    }
    if (std::ranges::any_of(kInputFiles, [&](InputFile file) { return reads[file].changed; })) {
        app_.store.changes.Set(header_.IsMultiEvent() ? Change::EventControl : Change::ControlData);
    }
    StoreGeneral();
    StoreScales(reads);
    // The change flags alone cannot tell, because a flag may have been set already by an earlier
    // edit. The header is therefore compared byte for byte and the names as well, and listeners
    // are told only when something differs.
    if (app_.store.changes == changesBefore && std::memcmp(&before, &header_, sizeof before) == 0 &&
        namesBefore == app_.store.model.inputFileNames) {
        return {ui::CommitResult::Unchanged, {}, false};
    }
    app_.store.NotifyChanged();
    return {ui::CommitResult::Written, {}, false};
}

}  // namespace kovra::app
