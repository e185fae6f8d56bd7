/*
 * Works through instruction lines in order and opens the output files they ask for, in passes of
 * limited size. Lines for steps, components, direction and folder change settings that stay in
 * force for later output lines, also across passes. An output line is described with the settings
 * reached so far and then gets its file; if either fails, a warning is given and reading goes on.
 */
#include "kv3/instructions/instruction_reader.h"

#include <algorithm>
#include <utility>

#include "kv3/instructions/output_selection.h"
#include "kv3/messages.h"
#include "platform/paths.h"
#include "shared/text/characters.h"
#include "shared/text/path_parts.h"

namespace kovra::kv3 {
namespace {

/// A window of up to so many recorded steps also shows the peaks.
constexpr int kShortWindowRecords = 8;
constexpr std::string_view kSeparators = "/\\";

std::int64_t RecordedInterval(const ModelHeader& header) {
    // At least 1, because the result serves as a divisor in `RoundUp`.
    return std::max<std::int64_t>(header.outputInterval, 1);
}

std::int64_t RoundUp(std::int64_t number, std::int64_t unit) {
    // With a unit of 5, 7 becomes 10 and 10 stays 10. This holds for numbers from 0 up.
    return (number + unit - 1) / unit * unit;
}

/// Only the last level is made. A failure shows when a file cannot be created in it.
void MakeFolder(std::string_view folder) {
    // The closing separator is cut off first, so that the last part is the folder's own name and
    // what remains is its parent.
    const std::string_view parent = FolderPart(folder.substr(0, folder.size() - 1));
    if (parent.empty() || FolderExists(parent)) static_cast<void>(MakeFolders(folder));
}

/// There are no drives here: behind its drive a path starts at the root or in the project's folder. The user's data
/// folder keeps the drive by which `ResolvePath` knows it.
std::string FolderOfLine(std::string_view line, std::string_view projectFolder) {
    std::string folder(line);
    if (!IsOneOf(folder.back(), kSeparators)) folder += '/';
    if (line.starts_with('/') || ResolvePath(folder).starts_with('/')) return folder;
    // "C:/out" becomes "/out/", while "C:out" lands below the project's folder. The test uses
    // `line`, because in `folder` a bare "C:" already has the added slash at that place.
    return IsOneOf(CharAt(line, 2), kSeparators) ? folder.substr(2) : std::string(projectFolder) + folder.substr(2);
}

bool LeavesItsFolder(std::string_view fileName) {
    return fileName.find_first_of(kSeparators) != std::string_view::npos ||
           fileName.find("..") != std::string_view::npos;
}

}  // namespace

std::vector<std::string> ReadInstructionLines(File& file) {
    std::vector<std::string> lines;
    for (std::string line; file.ReadLine(line);) {
        if (const std::string_view text = InstructionText(line); !text.empty()) lines.emplace_back(text);
    }
    return lines;
}

std::vector<std::string> SplitInstructionList(const char* list) {
    std::vector<std::string> lines;
    // The step of size + 1 passes the text and its zero. Without the empty text at the end the
    // loop would run beyond the list.
    for (; *list != '\0'; list += lines.back().size() + 1) lines.emplace_back(list);
    return lines;
}

InstructionReader::InstructionReader(std::vector<std::string> lines, const Model& model, std::string_view basePath,
                                     bool addExtremes, MessageSink warn)
    : lines_(std::move(lines)),
      model_(model),
      projectFolder_(FolderPart(basePath).empty() ? "./" : FolderPart(basePath)),
      folder_(std::string(basePath) + '/'),
      settings_{.steps{.end = model.header.currentStep, .interval = RecordedInterval(model.header)},
                .extremesAdded = addExtremes},
      warn_(std::move(warn)) {}

std::vector<OpenOutput> InstructionReader::ReadOutputInstructions() {
    std::vector<OpenOutput> outputs;
    // A refused output line does not count towards the limit. `nextLine_` is kept, so the next
    // call goes on behind the last line read.
    while (nextLine_ < lines_.size() && outputs.size() < kFilesPerPass) {
        const std::string& line = lines_[nextLine_++];
        switch (ClassifyInstruction(line)) {
            case InstructionType::Step: SetSteps(line); break;
            case InstructionType::Component: settings_.components = ParseComponentInstruction(line); break;
            case InstructionType::SpecificDirection:
                settings_.specificDirection = model_.header.HasSpecificDirection();
                break;
            case InstructionType::AddExtremes: settings_.extremesAdded = true; break;
            case InstructionType::ExtremesOnly: settings_.extremesOnly = true; break;
            case InstructionType::Folder: SetFolder(line); break;
            case InstructionType::Output: AddOutput(line, outputs); break;
        }
    }
    // A line that adds extremes thus also reaches the outputs before it in the same pass, unlike
    // the other settings.
    for (OpenOutput& output : outputs) output.descriptor.extremesAdded = settings_.extremesAdded;
    return outputs;
}

void InstructionReader::SetSteps(std::string_view line) {
    const std::int64_t unit = RecordedInterval(model_.header);
    const std::int64_t last = model_.header.currentStep;
    const auto [start, end, interval] = ParseStepInstruction(line);
    StepWindow& window = settings_.steps;
    // With every 5th step recorded, a start of 7 becomes 10, but never more than the last step.
    if (start) window.start = std::min(RoundUp(*start, unit), last);
    // An end of 0 or beyond the last step means the last step. An end before the start is raised
    // to the start, which is why the start is set first.
    if (end) window.end = std::max<std::int64_t>(*end == 0 || *end > last ? last : *end, window.start);
    if (interval) window.interval = std::max(RoundUp(*interval, unit), unit);
    // With a unit of 5 and a start of 100, an end of up to 140 turns the peaks on. A later, longer
    // window does not turn them off again.
    if (window.start + kShortWindowRecords * unit >= window.end) window.withPeaks = true;
}

void InstructionReader::SetFolder(std::string_view line) {
    folder_ = FolderOfLine(line, projectFolder_);
    MakeFolder(folder_);
}

void InstructionReader::AddOutput(std::string_view line, std::vector<OpenOutput>& outputs) const {
    const OutputInstruction instruction = SplitOutputInstruction(line);
    auto descriptor = DescribeOutput(instruction, model_, settings_);
    if (!descriptor) return warn_(MessageText(Kv3Message::NotAccepted, line));

    MakeFolder(folder_);
    const std::string path = folder_ + std::string(instruction.fileName);
    // A refused name gives no file object and so ends in the same warning as a file that cannot be
    // opened.
    auto file = LeavesItsFolder(instruction.fileName) ? nullptr : std::make_unique<ReplacementFile>(path);
    if (!file || !file->IsOpen()) return warn_(MessageText(Kv3Message::CannotCreateFile, path));
    outputs.push_back({std::move(*descriptor), path, std::move(file)});
}

}  // namespace kovra::kv3
