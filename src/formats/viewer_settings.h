#pragma once

#include "formats/graph_record.h"

// The viewer's settings file: its head with the states of the three transform dialogs, a count, and the records of
// that many graphs.
namespace kovra {

/// A number as the user typed it.
using NumberText = FixedText<16>;

enum class TextOption : std::uint32_t {
    RemoveHeadBlanks = 0x1,
    Truncate = 0x2,
    RemoveQuotes = 0x4,
    ShrinkBlanks = 0x10,
    Replace = 0x20,
    ExcludeHeads = 0x40,
    OutputHeads = 0x100,
    Keywords = 0x200,
    AllKeywords = 0x400,  ///< AND; clear: OR
};

struct TextTransformState {
    struct ReplacePair {
        FixedText<16> from{};
        FixedText<16> to{};
    };

    Flags<TextOption> optionFlags{};
    StoredPath inputFile{};
    StoredPath outputFile{};
    std::array<FixedText<32>, 9> keywords{};
    std::array<FixedText<8>, 2> excludeHeads{};
    std::array<FixedText<8>, 2> outputHeads{};
    std::array<ReplacePair, 4> replacePairs{};
};
static_assert(sizeof(TextTransformState) == 964);

inline constexpr std::uint32_t kMaxHeadNumbers = 256;
inline constexpr std::uint32_t kMaxOutputDecimals = 9;

/// What there are two of belongs to input file 1 and input file 2.
struct DataTransformState {
    std::array<StoredPath, 2> inputFile{};
    StoredPath outputFile{};
    std::array<NumberText, 2> intervalText{};
    NumberText fromTimeText{};
    NumberText toTimeText{};
    NumberText outputIntervalText{};
    std::array<std::uint32_t, 2> channels{1, 1};
    std::array<std::uint32_t, 2> headCount{};  ///< numbers that come before the first record
    std::uint32_t decimals = 3;
    std::array<StoredChannelList<kMaxFileChannels>, 2> outputList{};
    std::array<float, 2> scale{1, 1};  ///< 0: none
};
static_assert(sizeof(DataTransformState) == 2924 && offsetof(DataTransformState, channels) == 848);

enum class AvdMethod : std::uint8_t { Filter = 0x1, LinearAcceleration = 0x2, AverageAcceleration = 0x4 };

inline constexpr float kMaxFilterFrequency = 0.25F;

struct AvdTransformState {
    StoredPath inputFile{};
    StoredPath outputFile{};
    NumberText intervalText{};  ///< of the records
    NumberText stepText{};      ///< of the integration
    Flags<AvdMethod> methodFlags{};
    std::array<std::uint8_t, 3> reserved{};
    std::uint32_t channels = 1;
    std::uint32_t accelerationChannel{};  ///< 0 counts as 1
    std::uint32_t headDataCount = 0;      ///< numbers before the first record, such as a count of them
    std::uint32_t decimals = 3;
    float filterFrequency = 0.1F;  ///< Hz; 0: direct integration
};
static_assert(sizeof(AvdTransformState) == 568 && offsetof(AvdTransformState, channels) == 548);

enum class ViewerFlag : std::uint32_t {
    Modified = 0x4,  ///< the graphs have changed since the graph file was read or saved
    Maximized = 0x1000,
    StartMaximized = 0x2000,
};

inline constexpr std::uint32_t kMaxAnimationInterval = 500;

struct ViewerSettings {
    ScreenRect mainRect{4, 4, 1024, 728};
    std::uint32_t animInterval = 32;  ///< milliseconds
    Flags<ViewerFlag> appFlags{};
    TextTransformState textTransformState{};
    DataTransformState dataTransformState{};
    AvdTransformState avdTransformState{};
};
static_assert(sizeof(ViewerSettings) == 4480);

struct ViewerSettingsFile {
    ViewerSettings settings;
    std::vector<GraphRecord> graphs;
};

/// Numbers are held to their ranges, and graphs that are cut short or not valid are left out. A file that is too
/// short for the settings gives the defaults.
ViewerSettingsFile ReadViewerSettings(File& file);
void WriteViewerSettings(File& file, const ViewerSettings& settings, std::span<const GraphRecord> graphs);

}  // namespace kovra
