#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/axis_scale.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/screen.h"
#include "platform/file.h"

// One graph of the viewer, and the graph file (".VXG"): "VXG" and a zero byte, a count, and that many records.
namespace kovra {

inline constexpr std::size_t kMaxGraphs = 16;
inline constexpr std::string_view kGraphLetters = "123456789ABCDEFG";
/// Numbers in one record of a data file that a transform takes, as its stored lists of channels hold them.
inline constexpr std::uint32_t kMaxFileChannels = 256;
/// Numbers in one record of a data file that a graph draws from. The result files hold a few channels for each node
/// or element of the model, so that a large model has thousands.
inline constexpr std::uint32_t kMaxGraphFileChannels = 1'000'000;

enum class GraphFlag : std::uint32_t {
    LetterField = 0xFF,
    AutoSize = 0x100,  ///< the font and the pens follow the size of the plot
    Frame = 0x200,
    Grid = 0x400,
    AxisLines = 0x800,
    TickNumbers = 0x1000,
    AxisTitles = 0x2000,
    DefaultLook = 0x3F00,
    Vertical = 0x4000,  ///< the X quantity runs up the vertical axis
    XyChart = 0x10000,
    LoadStep = 0x20000,
    MarkSteps = 0x80000,
    Maximized = 0x10000000,
    Animating = 0x20000000,
    InUse = 0x40000000,  ///< its data have been loaded once; only such records are saved
    Ready = 0x80000000,  ///< the last loading and scaling succeeded
};

enum class GraphKind { LoadStep, TimeHistory, XyChart };

/// Channel numbers from 1; the list ends at the first 0.
template <std::size_t Size>
struct StoredChannelList {
    std::array<std::uint32_t, Size> entries{};

    std::vector<std::uint32_t> Channels() const { return {entries.begin(), std::ranges::find(entries, 0U)}; }
    void Assign(std::span<const std::uint32_t> channels) {
        entries = {};
        std::ranges::copy(channels.first(std::min(channels.size(), Size)), entries.begin());
    }
};

inline constexpr std::size_t kMaxAxisChannels = 16;
using StoredPath = FixedText<256>;

struct GraphRecord {
    Flags<GraphFlag> flags{};
    float timeStep{};
    std::uint32_t recordCount{};
    std::uint32_t firstStep{};      ///< from 1
    std::uint32_t lastStep{};       ///< 0: the last record
    std::uint32_t file1Channels{};  ///< numbers in a record of the file
    std::uint32_t file2Channels{};
    std::uint32_t xChannelCount{};
    std::uint32_t yChannelCount{};
    StoredChannelList<kMaxAxisChannels> xChannels{};
    StoredChannelList<kMaxAxisChannels> yChannels{};
    FixedText<48> xLabel{};
    AxisScale xScale{};
    FixedText<48> yLabel{};
    AxisScale yScale{};
    float xFactor{};
    float yFactor{};
    ScreenRect windowRect{};  ///< within the main window's area for graphs
    std::int32_t fontSize{};
    std::int32_t frameWidth{};
    std::int32_t axisWidth{};
    std::int32_t firstCurveWidth{};
    std::int32_t lastCurveWidth{};
    std::int32_t midCurveWidth{};
    ScreenColor backColor{};
    ScreenColor lineColor{};
    ScreenColor firstCurveColor{};
    ScreenColor lastCurveColor{};
    ScreenColor midCurveColor{};
    StoredPath file1Path{};  ///< the Y file
    StoredPath file2Path{};  ///< the X file
    std::array<std::uint32_t, 5> markSteps{};

    bool Has(GraphFlag flag) const { return flags.Has(flag); }
    char Letter() const { return static_cast<char>((flags & GraphFlag::LetterField).ToWord()); }
    void SetLetter(char letter) { flags.Assign(GraphFlag::LetterField, static_cast<GraphFlag>(letter)); }
    GraphKind Kind() const;
    void SetKind(GraphKind kind);
    /// Outside an X-Y chart the X channels are further curves.
    std::uint32_t CurveCount() const { return yChannelCount + (Kind() == GraphKind::XyChart ? 0 : xChannelCount); }
};
static_assert(sizeof(GraphRecord) == 972 && offsetof(GraphRecord, xScale) == 212 &&
              offsetof(GraphRecord, windowRect) == 380 && offsetof(GraphRecord, file1Path) == 440);

inline constexpr std::int32_t kMaxGraphFontSize = 500;
inline constexpr std::int32_t kMaxGraphPenWidth = 100;

/// Whether a stored record can be loaded and drawn: a letter, finite numbers, and counts and sizes within reason.
bool IsValidGraphRecord(const GraphRecord& record);

/// Nothing when the file is no graph file, is cut short or holds a record that is not valid.
std::optional<std::vector<GraphRecord>> ReadGraphRecords(File& file);
void WriteGraphRecords(File& file, std::span<const GraphRecord> records);

}  // namespace kovra
