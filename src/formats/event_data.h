#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_stream.h"
#include "formats/flags.h"
#include "formats/input_files.h"
#include "formats/model_header.h"
#include "formats/structure_records.h"

namespace kovra {

enum class CombinationOption : std::uint8_t {
    NodeDisplacements = 0x1,  ///< "/d"
    FixedEndForces = 0x2,     ///< "/f"
    InitialForce = 0x8,       ///< "/i"
};

/// A combination of load cases for the static analysis of fixed load.
struct LoadCombination {
    Flags<CombinationOption> options{};
    std::string name{};     ///< "C1"
    std::string formula{};  ///< "1.2LA+0.5LB"

    std::string Title() const { return name + '=' + formula; }

    friend bool operator==(const LoadCombination&, const LoadCombination&) = default;
};

/// A target of automatic loading, and the step by which it is approached.
struct Destination {
    float value{};
    float increment{};

    friend bool operator==(const Destination&, const Destination&) = default;
};
/// The header counts positions in the destination list in words.
inline constexpr std::int32_t kWordsPerDestination = 2;

/// The blocks at the start of the data block: those in which the events of a project differ.
struct EventData {
    InputFileArray<std::string> inputFileNames{};  ///< empty: not named
    std::vector<LoadCombination> combinations;
    std::vector<Destination> destinations;
    std::vector<float> modeDampingRatios;  ///< mode 1 first
    std::vector<LoadingPointRecord> ldPoints;
    std::vector<LoadingPointRecord> multiPoints;  ///< of the RD, RA and RV input
};

/// The combinations as files store them: a line for each, of its option byte and its title.
std::string CombinationListText(const EventData& event);

/// Sets the header's counts and lengths of these blocks, and nothing else.
void UpdateEventCounts(ModelHeader& header, const EventData& event);

/// Bytes that the blocks take by the header's counts.
std::int64_t EventPartLength(const ModelHeader& header);

void AppendEventPart(Bytes& bytes, const EventData& event);
/// False when the bytes do not hold what the header counts.
[[nodiscard]] bool ReadEventPart(ByteReader& reader, const ModelHeader& header, EventData& event);

}  // namespace kovra
