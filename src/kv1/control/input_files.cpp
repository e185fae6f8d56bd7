#include "kv1/control/input_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kv1/control/control_line.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/record_file.h"
#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/path_parts.h"
#include "shared/units/unit_text.h"

namespace kovra::kv1 {
namespace {

bool HasDrive(std::string_view path) {
    return IsLetter(CharAt(path, 0)) && CharAt(path, 1) == ':';
}

/// The analysis may run from another current folder.
std::string FullPath(const std::string& path) {
    return HasDrive(path) || path.starts_with('/') ? path : AbsolutePath(path);
}

/// The first place at which a file of this name exists.
std::optional<std::string> LocateFile(std::string_view name, std::string_view projectPath) {
    if ((HasDrive(name) || name.starts_with('/')) && FileExists(name)) return std::string(name);
    if (HasDrive(name)) return std::nullopt;
    if (name.starts_with('\\')) name.remove_prefix(1);
    for (std::string_view folder :
         {FolderPart(projectPath), std::string_view("C:\\KOVRA\\EQ\\"), std::string_view("EQ\\")}) {
        const std::string path = std::string(folder).append(name);
        if (FileExists(path)) return FullPath(path);
    }
    return std::nullopt;
}

/// What the head lines say.
struct FileHead {
    std::optional<UnitFactors> units;  ///< of the last unit line
    bool lacksLength = false;          ///< some unit line names no length unit
    bool lacksForce = false;
    float interval = 0;
    std::int32_t channels = 0;
    float peakAcceleration = 0;
    std::optional<std::int32_t> dataPosition;
};

void ReadHeadLine(std::string_view line, const ModelHeader& header, FileHead& head) {
    if (const auto unitText = FindKeyword(line, "unit")) {
        head.units = ParseUnitText(*unitText, header);
        head.lacksLength = head.lacksLength || !head.units->length;
        head.lacksForce = head.lacksForce || !head.units->force;
    }
    int frequency = 0;
    if (!ReadCount(line, "\adata sample", frequency)) ReadCount(line, "\arecord frequency", frequency);
    if (frequency != 0) head.interval = static_cast<float>(1.0 / frequency);
    ReadFieldPattern(line, "\atime interval", {&head.interval});
    ReadCount(line, "\adata channel", head.channels);
    ReadFieldPattern(line, "\tPA", {&head.peakAcceleration});
}

/// Copies the head lines into the report as it reads them.
FileHead ReadHead(File& file, InputFile kind, const ModelHeader& header, ReportWriter& report) {
    report.Print("\n\n{}-input\n", InputKey(kind));
    FileHead head;
    head.dataPosition = FindFirstDataLine(file);
    if (!file.Seek(0)) return {};
    std::string line;
    while (file.Tell() != head.dataPosition && file.ReadLine(line)) {
        report.Print("{}\n", line);
        ReadHeadLine(line, header, head);
    }
    return head;
}

void TakeLdUnits(const FileHead& head, ModelHeader& header) {
    if (!head.units) return;
    header.ldForceScale = head.units->force.value_or(1);
    header.inputLengthScales[InputFile::LD] = head.units->length.value_or(1);
}

void ReportLdUnits(const ModelHeader& header, ReportWriter& report) {
    const bool convertsForce = header.ldForceScale != 1;
    if (convertsForce) report.WriteNumber("\nUnit conversion = \f %s", header.ldForceScale, header.Units().ForceName());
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
void TakeMotionUnits(InputFile kind, const FileHead& head, ModelHeader& header, ReportWriter& report) {
    if (!HasLengthUnit(kind)) {
        if (head.peakAcceleration == 0) return;
        return report.WriteNumber("\nMaximum input acceleration = \f/sec2", head.peakAcceleration);
    }
    const char* perTime = kind == InputFile::RD ? "" : kind == InputFile::RV ? "/sec" : "/sec2";
    const std::string unit = std::string(header.Units().LengthName()) + perTime;
    const float lengthScale = head.units ? head.units->length.value_or(1) : 1;
    if (lengthScale != 1) report.WriteNumber("\nUnit conversion = \f %s", lengthScale, unit);
    if (!IsGroundFile(kind)) {
        header.inputLengthScales[kind] = lengthScale;
        return;
    }
    const float scale = lengthScale * header.InputFactor(kind);
    header.groundLengthScales[GroundDof(kind)] = scale;
    if (head.peakAcceleration != 0) {
        report.WriteNumber("\nMaximum input acceleration = \f %s", scale * head.peakAcceleration, unit);
    }
}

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
    auto path = LocateFile(name, projectPath);
    // "wave.txt//comment" is a path first, and a name with a comment only when there is no such file.
    if (!path && !WithoutComment(name).empty()) path = LocateFile(WithoutComment(name), projectPath);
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
    PrepareExternalLoading(header);

    const std::string& path = context.model.inputFileNames[InputFile::LD];
    const std::string noFile = MessageText(Kv1Message::NoExternalLoadFile);
    if (path.empty()) {
        report.Write(noFile);
        return context.log.Tell(noFile);
    }
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return context.log.PrintText(noFile + ": " + path);

    const FileHead head = ReadHead(file, InputFile::LD, header, report);
    TakeLdUnits(head, header);
    header.ldChannels = head.channels;
    if (head.lacksForce || head.lacksLength) context.log.PrintMessage(Kv1Message::NoUnitInInputFile, path);
    if (head.dataPosition) {
        header.inputPositions[InputFile::LD] = *head.dataPosition;
        report.WriteNumber("Scale factor = ", header.ldFactor);
        ReportLdUnits(header, report);
        report.Print("\nNumber of data channel = {}\nNumber of computation steps in one load step = {}",
                     header.ldChannels, header.stepCount);
    }
    if (!head.dataPosition || head.channels == 0)
        return context.log.PrintMessage(Kv1Message::BadInputFileStructure, path);
    header.statusWord.Set(StatusFlag::LdFile);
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

    const FileHead head = ReadHead(file, kind, header, report);
    auto position = head.interval > 0 && std::isfinite(head.interval) ? head.dataPosition : std::nullopt;
    if (position && IsGroundFile(kind)) position = FindRecordStart(file, *position, header, head.interval);
    const bool lacksUnit = (HasLengthUnit(kind) && head.lacksLength) || (kind == InputFile::LD && head.lacksForce);
    if (lacksUnit) context.log.PrintMessage(Kv1Message::NoUnitInInputFile, path);
    if (!position) context.log.PrintMessage(Kv1Message::BadInputFileStructure, path);
    if (lacksUnit || !position) return std::nullopt;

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
