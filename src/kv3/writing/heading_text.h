#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kv3/channels/channel.h"

namespace kovra::kv3 {

/// The heading of a table of channels while it is composed.
class HeadingText {
public:
    struct OptionLegend {
        OutputOption option;
        std::string_view text;
    };
    struct ChannelLegend {
        std::string_view key;  ///< a label, or the title of a group
        std::string_view text;
    };
    /// Whether each label has its comma behind it, so that the line ends with one, or before it.
    enum class Commas { Behind, Before };

    HeadingText(const OutputContext& outputContext, const std::vector<Item>& outputItems)
        : context(outputContext), output(outputContext.output), items(outputItems) {}

    const OutputContext& context;
    const OutputDescriptor& output;
    const std::vector<Item>& items;
    std::string text;

    template <typename... Values>
    void Print(fmt::format_string<Values...> format, Values&&... values) {
        fmt::format_to(std::back_inserter(text), format, std::forward<Values>(values)...);
    }
    /// With " extreme results" behind it when the output has nothing else.
    void Title(std::string_view title);
    /// "Total 3-story 12-channel in output".
    void Totals(std::string_view itemWord, std::string_view channelWord = "channel");
    /// Left out when the rows have no step numbers.
    void StepNote(std::string_view note = " (+ Chn.1 = step number)");

    /// Whether some channel has this label or group title.
    bool Has(std::string_view key) const;
    /// A line for each of the options that is chosen.
    void Legends(std::initializer_list<OptionLegend> legends);
    /// A line for each of the keys that some channel has.
    void ChannelLegends(std::initializer_list<ChannelLegend> legends);

    /// Each name stands above the first channel of its item or group.
    void ItemLine();
    void GroupLine();
    void LabelLine(Commas commas = Commas::Behind);
};

/// The whole heading of an output of members; in member_headings.cpp.
void ComposeMemberHeading(HeadingText& heading);

}  // namespace kovra::kv3
