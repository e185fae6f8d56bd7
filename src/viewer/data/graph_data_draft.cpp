/*
 * Holds a user's choice of files, channels, kind and factors for a graph, and turns it into a
 * checked record on request. Construction copies the record into `fields` and scans the heads of
 * its files, which can replace channel counts and the time step there; `ScanDataFile` runs the
 * same scan for a newly chosen file. `Commit` reads the files first, then parses the channel lists
 * against the channel counts, and writes to the record only when every check has passed. Refusals
 * go to the message list, and those of a commit also name the entry at fault.
 */
#include "viewer/data/graph_data_draft.h"

#include <fmt/format.h>

#include "shared/text/characters.h"
#include "shared/text/number_scan.h"
#include "shared/text/text_edit.h"
#include "viewer/data/channel_list.h"
#include "viewer/data/text_data_file.h"

namespace kovra::viewer {

namespace {

// A factor of 0 would flatten a curve to a line, so it counts as not set and becomes 1, both on
// the way in and in `Commit`.
float FactorOrOne(float factor) {
    return factor != 0 ? factor : 1;
}

}  // namespace

GraphDataDraft::GraphDataDraft(GraphRecord& record, MessageList& messages)
    : fields{.path = {record.file1Path.Text(), record.file2Path.Text()},
             .channels = {record.file1Channels, record.file2Channels},
             .kind = record.Kind(),
             .yList = FormatChannelList(record.yChannels.Channels(), RangeOrder::Ascending),
             .xList = FormatChannelList(record.xChannels.Channels(), RangeOrder::Ascending)},
      yFactor(FactorOrOne(record.yFactor)),
      xFactor(FactorOrOne(record.xFactor)),
      record_(record),
      messages_(messages) {
    // The record's files were read with its channel counts, which hold where the heads name none.
    ScanHead(0, record.file1Channels);
    // File 2 is scanned after file 1 because its time step is compared with the one found there.
    ScanHead(1, record.file2Channels);
    // Taken after the scans, so that values filled in from the heads do not count as changes when
    // `Commit` compares.
    opened_ = fields;
}

// A tick interval of 0 on the Y axis marks a graph whose axes have not been scaled yet, and so a
// new one.
std::string GraphDataDraft::Caption() const {
    if (record_.yScale.tickInterval == 0) return "Virdalux - Open Data File for New Graph Window ";
    return fmt::format("VIRDA - Change Data for Graph {}", record_.Letter());
}

void GraphDataDraft::ScanDataFile(std::size_t file) {
    if (ScanHead(file, 1) && Trim(fields.yList) == "1") fields.yList = "2";
}

// A file that does not open leaves `fields` as they were. The result can be true for file 0 alone.
bool GraphDataDraft::ScanHead(std::size_t file, std::uint32_t unnamedChannels) {
    constexpr int kDataLinesShown = 3;
    const std::string_view path = Trim(fields.path[file]);
    File input(path, File::Mode::Read);
    if (!input.IsOpen()) return false;
    messages_.AddListText(fmt::format("________{}_________", path));
    DataDescription description;
    std::string line;
    for (int dataLines = 0; dataLines < kDataLinesShown && input.ReadLine(line);) {
        messages_.AddListText(line);
        // Once a line has begun with a number, each later line counts as data, whatever it begins
        // with. With two head lines, five lines are listed: the two and three of data.
        if (dataLines > 0 || StartsWithNumber(SkipAnyOf(line, kBlanks))) {
            ++dataLines;
        } else {
            description.Read(line);
        }
    }

    const auto timeStep = static_cast<float>(description.timeStep.value_or(0));
    const auto channels = description.ChannelCount();
    // An empty `channels` compares as less than 1, so an unnamed count gives false here. A single
    // channel does too, as there would be no channel 2 to move the Y list to.
    const bool stepNumberFirst = file == 0 && channels > 1U && description.BeginsWithStepNumber();
    if (channels.value_or(0) == 0 && timeStep == 0) return stepNumberFirst;
    // Reached when the head names a count or a time step. With a step of 0.01 and no count, a
    // record's stored 6 channels stay 6 in the constructor, while `ScanDataFile` gives 1.
    fields.channels[file] = std::max(channels.value_or(unnamedChannels), 1U);
    if (timeStep == 0) return stepNumberFirst;
    // The step of file 1 replaces what is there; that of file 2 only fills a gap. On a mismatch
    // the earlier step stays and the user is told, but the scan is not undone.
    if (file == 0 || fields.timeStep == 0) {
        fields.timeStep = timeStep;
    } else if (fields.timeStep != timeStep) {
        Refuse("Data-step time interval of file 2 not match!");
    }
    return stepNumberFirst;
}

bool GraphDataDraft::Refuse(std::string_view text) const {
    messages_.Refuse(text);
    return false;
}

bool GraphDataDraft::Refuse(std::string_view text, Entry at) {
    faultEntry = at;
    return Refuse(text);
}

GraphDataDraft::Outcome GraphDataDraft::Commit() {
    faultEntry.reset();
    // All changes go to this copy, so a refusal halfway leaves the graph's record untouched.
    GraphRecord record = record_;
    record.xFactor = FactorOrOne(xFactor);
    record.yFactor = FactorOrOne(yFactor);
    const bool hasFile = !fields.path[0].empty() || !fields.path[1].empty();
    // With nothing but factors changed, the files need no second reading. A new graph without
    // files also equals its opened state, so `hasFile` sends it on to be refused.
    if (fields == opened_ && hasFile) {
        record_ = record;
        return Outcome::FactorsOnly;
    }

    record.SetKind(fields.kind);
    // `CheckFiles` must come first: it trims the paths and raises channel counts to at least 1,
    // and `ReadLists` relies on both.
    if (!CheckFiles() || !ReadLists(record)) return Outcome::Refused;
    record.file1Path.Assign(fields.path[0]);
    record.file2Path.Assign(fields.path[1]);
    record.file1Channels = fields.channels[0];
    record.file2Channels = fields.channels[1];
    record.timeStep = fields.timeStep;
    record_ = record;
    return Outcome::NewData;
}

bool GraphDataDraft::CheckFiles() {
    if (fields.kind == GraphKind::TimeHistory && fields.timeStep == 0) {
        return Refuse("Data step time interval is required!", Entry::TimeStep);
    }
    if (!ReadDataFile(0) || !ReadDataFile(1)) return false;
    const bool hasFirst = !fields.path[0].empty();
    const bool hasSecond = !fields.path[1].empty();
    if (!hasFirst && !hasSecond) return Refuse("Data filename is required!", Entry::File1);
    // A chart drawn from one file takes X and Y from it, hence two channels. With two files, one
    // channel in each is enough.
    if (fields.kind == GraphKind::XyChart && hasFirst != hasSecond && fields.channels[hasFirst ? 0 : 1] < 2) {
        return Refuse("Insufficient data channels for X-Y chart!",
                      hasFirst ? Entry::File1Channels : Entry::File2Channels);
    }
    return true;
}

bool GraphDataDraft::ReadDataFile(std::size_t file) {
    const std::string& path = fields.path[file] = std::string(Trim(fields.path[file]));
    // An empty path passes, since either file may be left out; `CheckFiles` refuses when both are.
    if (path.empty()) return true;
    fields.channels[file] = std::max(fields.channels[file], 1U);
    // A path too long for the record is reported as one that cannot be opened, without trying the
    // disk. This is what lets `Commit` assign the paths unchecked.
    const bool fits = path.size() < sizeof(StoredPath);
    const Entry at = file == 0 ? Entry::File1 : Entry::File2;
    // The reading serves as a check only: the fault and its line are used, the channels are
    // dropped.
    const ChannelData read =
        fits ? ReadDataChannels(path, fields.channels[file], {}) : ChannelData{DataFault::CannotOpen};
    switch (read.fault) {
        case DataFault::CannotOpen: return Refuse(path + " file cannot open!", at);
        case DataFault::Superfluous: return Refuse(path + ": found superfluous data!", at);
        case DataFault::TooFewRecords: return Refuse(path + ": invalid data structure!", at);
        case DataFault::NotFinite:
        case DataFault::BadLine: return Refuse(DescribeBadDataLine(path, {read.fault, read.faultLine}), at);
        case DataFault::None: return true;
    }
    return true;
}

bool GraphDataDraft::ReadLists(GraphRecord& record) {
    const bool chart = fields.kind == GraphKind::XyChart;
    const auto parse = [&](const std::string& text, std::size_t file) {
        // When a list's own file is absent, its numbers refer to the other file. With only file 1
        // of 6 channels, an X list of 7 is out of range.
        const std::size_t source = fields.path[file].empty() ? 1 - file : file;
        return ParseChannelList(text, fields.channels[source], kMaxAxisChannels, RangeOrder::Ascending);
    };
    const ParsedChannels y = parse(fields.yList, 0);
    if (chart && Trim(fields.yList).empty()) return Refuse("Y-axis data channel list is required!", Entry::YList);
    if (y.tooMany) return Refuse("Too many Y-axis data channels!", Entry::YList);
    if (y.outOfRange) return Refuse("Some Y-axis data channel out of range!", Entry::YList);

    const ParsedChannels x = parse(fields.xList, 1);
    if (chart && Trim(fields.xList).empty()) return Refuse("X-axis data channel is required!", Entry::XList);
    if (x.tooMany) return Refuse("X-axis data too many channels!", Entry::XList);
    if (x.outOfRange) return Refuse("Some X-axis data channel out of range!", Entry::XList);
    // One X channel serves all curves, or each curve has its own, as `Graph::VisitPoints` picks
    // them. Three Y channels go with one or three X channels, not with two.
    if (chart && x.channels.size() > 1 && x.channels.size() != y.channels.size()) {
        return Refuse("X-axis data must be 1 or equal channels with Y-axis for X-Y chart!", Entry::XList);
    }
    // A chart needs both lists; the other kinds need at least one channel in either.
    if (chart ? x.channels.empty() || y.channels.empty() : x.channels.empty() && y.channels.empty()) {
        return Refuse("Insufficient axis data channel list!",
                      chart && !y.channels.empty() ? Entry::XList : Entry::YList);
    }
    record.yChannels.Assign(y.channels);
    record.xChannels.Assign(x.channels);
    return true;
}

}  // namespace kovra::viewer
