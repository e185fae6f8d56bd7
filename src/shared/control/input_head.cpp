/*
 * Gathers what the head of an input record file says and finds where such a file lies.
 * `ReadInputHead` goes through the file twice: once to find the first line of numbers, then line
 * by line up to that position, where `ReadInputHeadLine` adds to one `InputFileHead` what each
 * line gives. A value that a line does not name stays as an earlier line left it.
 */
#include "shared/control/input_head.h"

#include <algorithm>

#include "platform/paths.h"
#include "shared/control/record_file.h"
#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/text/path_parts.h"

namespace kovra {
namespace {

template <typename Number>
bool ReadCount(std::string_view line, std::string_view pattern, Number& count) {
    const auto value = ReadKeywordValue<Number>(line, pattern);
    if (value) count = *value;
    return value.has_value();
}

/// Whether the line names the record's time interval, whether or not a number that can be used follows.
bool NamesInterval(std::string_view line) {
    return FindText(line, "time interval") || FindText(line, "data sample") || FindText(line, "record frequency");
}

/// The analysis may run from another current folder.
std::string FullPath(const std::string& path) {
    return HasDrive(path) || path.starts_with('/') ? path : AbsolutePath(path);
}

}  // namespace

void ReadInputHeadLine(std::string_view line, const ModelHeader& header, InputFileHead& head) {
    if (const auto unitText = FindKeyword(line, "unit")) {
        head.units = ParseUnitText(*unitText, header);
        // Once set, the two flags stay set, although a later unit line replaces `units` itself.
        head.lacksLength = head.lacksLength || !head.units->length;
        head.lacksForce = head.lacksForce || !head.units->force;
    }
    int frequency = 0;
    if (!ReadCount(line, "\adata sample", frequency)) ReadCount(line, "\arecord frequency", frequency);
    // A frequency of 200 gives an interval of 0.005; 0 means that none was read and must not
    // become a divisor. "time interval" is read afterwards, so it wins where one line gives both.
    if (frequency != 0) head.interval = static_cast<float>(1.0 / frequency);
    ReadFieldPattern(line, "\atime interval", {&head.interval});
    head.hasChannels = ReadCount(line, "\adata channel", head.channels) || head.hasChannels;
    ReadFieldPattern(line, "\tPA", {&head.peakAcceleration});
}

InputFileHead ReadInputHead(File& file, const ModelHeader& header,
                            const std::function<void(std::string_view)>& onLine) {
    InputFileHead head;
    if (!file.Seek(0)) return head;
    head.dataPosition = FindFirstDataLine(file);
    // The search has moved the file position, so the second pass must go back to the start.
    if (!file.Seek(0)) return {};
    std::string line;
    // Without a line of numbers `dataPosition` is empty and equals no position, so the loop then
    // runs to the end of the file.
    for (std::int64_t number = 1; file.Tell() != head.dataPosition && file.ReadLine(line); ++number) {
        if (onLine) onLine(line);
        const float interval = head.interval;
        ReadInputHeadLine(line, header, head);
        // Comparing the values alone would miss a line that repeats the same interval, or names it
        // without a usable number.
        if (head.interval != interval || NamesInterval(line)) head.intervalLine = RecordLine{number, line};
    }
    return head;
}

bool HasDrive(std::string_view path) {
    return IsLetter(CharAt(path, 0)) && CharAt(path, 1) == ':';
}

std::optional<std::string> LocateInputFile(std::string_view name, std::string_view projectPath) {
    if ((HasDrive(name) || name.starts_with('/')) && FileExists(name)) return std::string(name);
    // A path with a drive letter cannot be joined to a folder, so it ends here; one that begins
    // with '/' is still tried behind the folders.
    if (HasDrive(name)) return std::nullopt;
    if (name.starts_with('\\')) name.remove_prefix(1);
    for (std::string_view folder :
         {FolderPart(projectPath), std::string_view("C:\\KOVRA\\EQ\\"), std::string_view("EQ\\")}) {
        // The name joins the folder in the folder's own separator, so that the path found has one kind.
        std::string relative(name);
        if (folder.ends_with('/')) std::ranges::replace(relative, '\\', '/');
        if (folder.ends_with('\\')) std::ranges::replace(relative, '/', '\\');
        const std::string path = std::string(folder).append(relative);
        if (FileExists(path)) return FullPath(path);
    }
    return std::nullopt;
}

}  // namespace kovra
