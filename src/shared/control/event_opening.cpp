/*
 * Opens an event's data file and completes it first if KV1 has not done so. `OpenEventFile` reads
 * the event part and then either reads the whole file or calls `CompleteEvent`. That function
 * takes the data block from the base event or the project, resets the header through
 * `PrepareHeaderForWrite` and writes the event's file. On this second path the caller's model
 * changes only after everything has succeeded.
 */
#include "shared/control/event_opening.h"

#include <memory>
#include <tuple>

#include "formats/data_file.h"
#include "formats/model_check.h"
#include "shared/control/control_constants.h"
#include "shared/control/record_file.h"

namespace kovra {
namespace {

// Ground files start at their record, searched for from the first data line on; other inputs start
// at that line itself. The result is 0 when a search finds nothing.
std::int32_t StartPosition(const Model& model, InputFile input) {
    File file(model.inputFileNames[input], File::Mode::Read);
    auto position = FindFirstDataLine(file);
    if (position && IsGroundFile(input)) {
        position = FindRecordStart(file, *position, model.header, model.header.recordInterval);
    }
    return position.value_or(0);
}

void InheritDamping(const ModelHeader& base, const EventData& baseData, Model& event) {
    ModelHeader& header = event.header;
    header.dampingWord.Assign(DampingFlag::Inherited, base.dampingWord);
    header.dampingMode1 = base.dampingMode1;
    header.dampingMode2 = base.dampingMode2;
    header.dynamicControl = base.dynamicControl;
    event.modeDampingRatios = baseData.modeDampingRatios;
}

/// The coefficients that KV2 derived for the base event, from the modes that the structure had then.
void InheritCoefficients(const IntegrationConstants& base, IntegrationConstants& constants) {
    constants.aK0 = base.aK0;
    constants.aK = base.aK;
    constants.aM = base.aM;
    // The constants of the effective matrix depend on `aK` and `aM`, which have just been
    // replaced.
    CombineDampingConstants(constants);
}

bool ReadPreparedProject(std::string_view basePath, Model& project) {
    return ReadDataFile(DataFilePath(basePath), project) && project.header.Has(StatusFlag::Kv1Completed) &&
           !HasLeftInitialState(project.header);
}

}  // namespace

void PrepareHeaderForWrite(Model& model) {
    ModelHeader& header = model.header;
    header.statusWord.Clear(StatusFlag::LastRun);
    if (header.IsTimeHistory()) {
        header.controlOptionByte = ControlLetter::None;
        header.peakDispCopy = header.peakDispOutput;
    }
    // The run begins at its first step and first input sample, whatever an earlier run left here.
    header.currentStep = header.destinationIndex = header.inputSampleIndex = 0;
    header.dampingWord.Clear(DampingFlag::MsDamage);
    for (InputFile input : kInputFiles) {
        if (header.HasInput(input)) header.inputPositions[input] = StartPosition(model, input);
    }
    if (header.IsDynamic()) SetNewmarkConstants(header);
    // KV1 has refused a mode without weight, and control data do not change the mode.
    if (header.IsPseudoDynamic()) std::ignore = SetPseudoDynamicConstants(header, model.floors);
}

bool CompleteEvent(std::string_view basePath, Model& model) {
    ModelHeader& header = model.header;
    const auto base = std::make_unique<Model>();
    const std::string basePathOfEvent = DataFilePath(basePath, header.baseEventNumber);
    const bool continues = header.baseEventNumber != 0;
    const bool inherits = continues && header.Has(StatusFlag::InheritDamping);
    if (continues && !ReadEventPartFile(basePathOfEvent, base->header, *base)) return false;
    // Must come before the base's event data are overwritten below, since the mode damping ratios
    // are taken from them.
    if (inherits) InheritDamping(base->header, *base, model);

    // If event 3 continues event 2 and that is not calculated yet, `ready` is false: the project's
    // data are read instead, and only an event part is written at the end. An event without a base
    // is ready at once.
    const bool ready = !continues || base->header.IsCalculated();
    const bool read = continues && ready ? static_cast<bool>(ReadDataFile(basePathOfEvent, *base, DataFileKind::Event))
                                         : ReadPreparedProject(basePath, *base);
    if (!read) return false;
    // The event's own data go into the base first, so that the data block moved back next brings
    // them along with the base's structure.
    static_cast<EventData&>(*base) = std::move(static_cast<EventData&>(model));
    static_cast<DataBlock&>(model) = std::move(static_cast<DataBlock&>(*base));
    UpdateDataBlockCounts(header, model);
    // Counts that disagree mean that the event was written for another model.
    if (FindDataBlockFault(header, model)) return false;

    PrepareHeaderForWrite(model);
    // Must follow `PrepareHeaderForWrite`, which derives the constants anew and would undo this.
    // c0 ... c5 stay those of the event; only the damping coefficients come from the base.
    if (inherits && header.IsDynamic() && base->header.IsDynamic()) {
        InheritCoefficients(base->header.integrationConstants, header.integrationConstants);
    }
    header.energies = base->header.energies;
    // Both flags follow `ready`. Without `Kv1Completed`, the next `OpenEventFile` completes the
    // event again, by then perhaps from a calculated base.
    header.statusWord.Set({StatusFlag::Kv1Completed, StatusFlag::PreparedData}, ready);
    const std::string path = DataFilePath(basePath, header.eventNumber);
    return static_cast<bool>(ready ? WriteDataFile(path, model, {.kind = DataFileKind::Event})
                                   : WriteEventPartFile(path, header, model));
}

bool OpenEventFile(std::string_view basePath, int event, Model& model) {
    const std::string path = DataFilePath(basePath, event);
    const auto opened = std::make_unique<Model>();
    // The number stored in the file has to match the one asked for, not just the file's name.
    if (!ReadEventPartFile(path, opened->header, *opened) || opened->header.eventNumber != event) return false;
    if (opened->header.Has(StatusFlag::Kv1Completed)) {
        return static_cast<bool>(ReadDataFile(path, model, DataFileKind::Event));
    }
    if (!CompleteEvent(basePath, *opened)) return false;
    model.header = opened->header;
    static_cast<DataBlock&>(model) = std::move(static_cast<DataBlock&>(*opened));
    return true;
}

}  // namespace kovra
