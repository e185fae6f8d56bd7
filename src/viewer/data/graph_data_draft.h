#pragma once

#include <array>
#include <optional>
#include <string>

#include "formats/graph_record.h"
#include "viewer/data/message_list.h"

namespace kovra::viewer {

/// What a graph shows, while the user chooses it. The record changes only when `Commit` accepts.
class GraphDataDraft {
public:
    enum class Outcome { Refused, FactorsOnly, NewData };

    struct Fields {
        std::array<std::string, 2> path;  ///< file 1 (Y) and file 2 (X)
        std::array<std::uint32_t, 2> channels{};
        float timeStep = 0;
        GraphKind kind{};
        std::string yList;
        std::string xList;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    /// Scans the record's files.
    GraphDataDraft(GraphRecord& record, MessageList& messages);

    /// Lists the head of file 0 or 1, and takes its channel count and time step from there. A head that names a
    /// time step but no channel count gives 1 channel. The Y list of a fresh graph, channel 1, passes over the step
    /// number with which each row of a result file begins.
    void ScanDataFile(std::size_t file);
    /// The entries whose values a refusal of `Commit` can be about.
    enum class Entry { File1, File2, File1Channels, File2Channels, TimeStep, YList, XList };

    Outcome Commit();
    std::string Caption() const;

    Fields fields;
    float yFactor;
    float xFactor;
    /// Of a refused commit: the entry whose value made it, for the user to mend there.
    std::optional<Entry> faultEntry;

private:
    /// Whether file 1 is a result file whose first channel is the step number.
    bool ScanHead(std::size_t file, std::uint32_t unnamedChannels);
    bool CheckFiles();
    bool ReadDataFile(std::size_t file);
    bool ReadLists(GraphRecord& record);
    /// Lists the message; false, to be returned by a check.
    bool Refuse(std::string_view text) const;
    bool Refuse(std::string_view text, Entry at);

    GraphRecord& record_;
    MessageList& messages_;
    Fields opened_;
};

}  // namespace kovra::viewer
