/*
 * Finds input record files on disk, reads their head lines through one shared reader and keeps
 * what later reading needs in the model header: unit scales, channel counts and the position where
 * the numbers begin. Static external loading goes through `ReadLdInput` and a time history record
 * through `ReadInputFileHeader`. Both echo the head to the report, check the numbers after it, and
 * set the status flag of the file only at the end, once it has passed. A record with a broken
 * structure goes to `RefuseRecord`, which marks the whole analysis as refused.
 */
#include "kv1/control/input_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "kv1/control/control_line.h"
#include "platform/file.h"
#include "shared/control/input_head.h"
#include "shared/control/record_file.h"

namespace kovra::kv1 {
namespace {

/// Copies the head lines into the report as it reads them.
InputFileHead ReadHead(File& file, InputFile kind, const ModelHeader& header, ReportWriter& report) {
    report.Print("\n\n{}-input\n", InputKey(kind));
    return ReadInputHead(file, header, [&report](std::string_view line) { report.Print("{}\n", line); });
}

// A head without units leaves both scales as they were. When it names only one of the two, the
// other becomes 1.
void TakeLdUnits(const InputFileHead& head, ModelHeader& header) {
    if (!head.units) return;
    header.ldForceScale = head.units->force.value_or(1);
    header.inputLengthScales[InputFile::LD] = head.units->length.value_or(1);
}

void ReportLdUnits(const ModelHeader& header, ReportWriter& report) {
    const bool convertsForce = header.ldForceScale != 1;
    if (convertsForce) report.WriteNumber("\nUnit conversion = \f %s", header.ldForceScale, header.Units().ForceName());
    // The length scale continues the line after a comma only when a force scale was printed before
    // it; otherwise it needs the opening text itself.
    if (const float length = header.inputLengthScales[InputFile::LD]; length != 1) {
        report.WriteNumber(convertsForce ? ", \f %s" : "\nUnit conversion = \f %s", length,
                           header.Units().LengthName());
    }
}

/// Rotations are in radians, whatever the head says.
bool HasLengthUnit(InputFile kind) {
    return !IsGroundFile(kind) || IsTranslation(GroundDof(kind));
}

/// Of a support motion or a ground motion.
void TakeMotionUnits(InputFile kind, const InputFileHead& head, ModelHeader& header, ReportWriter& report) {
    // A ground rotation has no length to convert, so no scale is stored for it and its peak is
    // printed as it stands.
    if (!HasLengthUnit(kind)) {
        if (head.peakAcceleration == 0) return;
        return report.WriteNumber("\nMaximum input acceleration = \f/sec2", head.peakAcceleration);
    }
    // RD is a plain length and RV a length per second. All other kinds that get here, ground
    // translations included, are accelerations.
    const char* perTime = kind == InputFile::RD ? "" : kind == InputFile::RV ? "/sec" : "/sec2";
    const std::string unit = std::string(header.Units().LengthName()) + perTime;
    const float lengthScale = head.units ? head.units->length.value_or(1) : 1;
    if (lengthScale != 1) report.WriteNumber("\nUnit conversion = \f %s", lengthScale, unit);
    if (!IsGroundFile(kind)) {
        header.inputLengthScales[kind] = lengthScale;
        return;
    }
    // For a ground motion the input factor is folded into the stored scale, unlike the other kinds
    // above. With a length scale of 0.01 and a factor of 2, 0.02 is stored and a peak of 300 in
    // the head is reported as 6.
    const float scale = lengthScale * header.InputFactor(kind);
    header.groundLengthScales[GroundDof(kind)] = scale;
    if (head.peakAcceleration != 0) {
        report.WriteNumber("\nMaximum input acceleration = \f %s", scale * head.peakAcceleration, unit);
    }
}

/// The first line of the data that holds something else than numbers.
std::optional<RecordLine> FindDataFault(const std::string& path, std::int32_t dataPosition) {
    // The position counts from the start of the file. A file that cannot be read gives nothing,
    // just as data without a fault do.
    const auto text = ReadWholeFile(path);
    return text ? FindRecordFault(*text, static_cast<std::size_t>(dataPosition)) : std::nullopt;
}

/// Message 41, and below it the line at fault when there is one. An analysis without the record must not start.
void RefuseRecord(const StageContext& context, const std::string& path, const std::optional<RecordLine>& line) {
    context.flags.refusedRecord = true;
    std::string text = MessageText(Kv1Message::BadInputFileStructure, path);
    if (line) text += fmt::format(", line {}\n{}", line->line, line->text);
    context.log.PrintText(text);
}

// Zero means that a value was not given. The step count is settled before the output interval,
// which is taken from it: with both at zero, each becomes 10. The interval has 16 bits, so 100000
// steps are capped at 65535, where a bare cast would wrap to 34464.
void PrepareExternalLoading(ModelHeader& header) {
    header.analysisWord.Set(AnalysisFlag::Monotonic);
    if (header.ldFactor == 0) header.ldFactor = 1;
    if (header.stepCount == 0) header.stepCount = 10;
    if (header.outputInterval == 0) {
        header.outputInterval = static_cast<std::uint16_t>(std::min<std::int32_t>(header.stepCount, UINT16_MAX));
    }
    header.loadControl = {1, 1};
}

}  // namespace

bool FindInputFile(std::string& name, std::string_view projectPath, MessageLog& log) {
    auto path = LocateInputFile(name, projectPath);
    // "wave.txt//comment" is a path first, and a name with a comment only when there is no such file.
    if (!path && !WithoutComment(name).empty()) path = LocateInputFile(WithoutComment(name), projectPath);
    // Being located is not enough: the file is opened once on trial, as it may exist and still not
    // be readable.
    if (!path || !File(*path, File::Mode::Read).IsOpen()) {
        log.AnnounceMessage(Kv1Message::CannotOpenInputFile, name);
        return false;
    }
    name = *path;
    return true;
}

void ReadLdInput(const StageContext& context) {
    ModelHeader& header = context.model.header;
    ReportWriter& report = context.report;
    // The defaults are set first, so they hold even when no file is named or it cannot be opened.
    PrepareExternalLoading(header);

    const std::string& path = context.model.inputFileNames[InputFile::LD];
    const std::string noFile = MessageText(Kv1Message::NoExternalLoadFile);
    if (path.empty()) {
        report.Write(noFile);
        return context.log.Tell(noFile);
    }
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return context.log.PrintText(noFile + ": " + path);

    const InputFileHead head = ReadHead(file, InputFile::LD, header, report);
    TakeLdUnits(head, header);
    header.ldChannels = head.channels;
    // A missing unit only brings a warning here, and the file is still used. `ReadInputFileHeader`
    // gives such a file up.
    if (head.lacksForce || head.lacksLength) context.log.PrintMessage(Kv1Message::NoUnitInInputFile, path);
    if (head.dataPosition) {
        header.inputPositions[InputFile::LD] = *head.dataPosition;
        report.WriteNumber("Scale factor = ", header.ldFactor);
        ReportLdUnits(header, report);
        report.Print("\nNumber of data channel = {}\nNumber of computation steps in one load step = {}",
                     header.ldChannels, header.stepCount);
    }
    // Without numbers or without channels there is no single line to blame.
    if (!head.dataPosition || head.channels == 0) return RefuseRecord(context, path, std::nullopt);
    if (CheckRecordData(context, path, *head.dataPosition)) header.statusWord.Set(StatusFlag::LdFile);
}

bool CheckRecordData(const StageContext& context, const std::string& path, std::int32_t position) {
    const auto fault = FindDataFault(path, position);
    if (fault) RefuseRecord(context, path, fault);
    return !fault;
}

std::optional<float> ReadInputFileHeader(const StageContext& context, InputFile kind) {
    ModelHeader& header = context.model.header;
    ReportWriter& report = context.report;
    const std::string& path = context.model.inputFileNames[kind];
    if (path.empty()) return std::nullopt;
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) {
        context.log.PrintMessage(Kv1Message::CannotOpenInputFile, path);
        return std::nullopt;
    }

    const InputFileHead head = ReadHead(file, kind, header, report);
    // NaN fails the first comparison and infinity the second, so neither can pass as a time step.
    const bool hasInterval = head.interval > 0 && std::isfinite(head.interval);
    auto position = hasInterval ? head.dataPosition : std::nullopt;
    if (position && IsGroundFile(kind)) position = FindRecordStart(file, *position, header, head.interval);
    const bool lacksUnit = (HasLengthUnit(kind) && head.lacksLength) || (kind == InputFile::LD && head.lacksForce);
    if (lacksUnit) context.log.PrintMessage(Kv1Message::NoUnitInInputFile, path);
    // The check starts at the first number after the head, not at the start time found above, so
    // values before the start time must be readable too.
    const auto fault = position ? FindDataFault(path, *head.dataPosition) : std::nullopt;
    if (!position || fault) {
        // A fault in the data is named first, then the line of an unusable interval. When the
        // interval is good but no position was found, the message names no line.
        RefuseRecord(context, path, fault ? fault : hasInterval ? std::nullopt : head.intervalLine);
        return std::nullopt;
    }
    // The unit is tested after the record, so one run can report both. From here on the file is
    // accepted and its values go into the header.
    if (lacksUnit) return std::nullopt;

    report.WriteNumber("Record time interval = \f sec", head.interval);
    report.WriteNumber("\nScale factor = ", header.InputFactor(kind));
    if (kind == InputFile::LD) {
        TakeLdUnits(head, header);
        ReportLdUnits(header, report);
    } else {
        TakeMotionUnits(kind, head, header, report);
    }
    if (!IsGroundFile(kind)) {
        header.Channels(kind) = head.channels;
        report.Print("\nNumber of data channel = {}", head.channels);
    }
    header.inputPositions[kind] = *position;
    header.statusWord.Set(InputStatusFlag(kind));
    return head.interval;
}

}  // namespace kovra::kv1
