/*
 * Appends the lines of a table heading to `text`, driven by the output's options and by the
 * channels of its items. Most lines begin with their own line break, so the order of the calls is
 * the order of the lines; Title comes first and has none.
 */
#include "kv3/writing/heading_text.h"

#include <algorithm>

namespace kovra::kv3 {

void HeadingText::Title(std::string_view title) {
    Print("{}{}", title, output.extremesOnly ? " extreme results" : "");
}

void HeadingText::Totals(std::string_view itemWord, std::string_view channelWord) {
    Print("\nTotal {}-{} {}-{} in output", items.size(), itemWord, CountChannels(items), channelWord);
}

void HeadingText::StepNote(std::string_view note) {
    if (!output.extremesOnly) text += note;
}

bool HeadingText::Has(std::string_view key) const {
    return std::ranges::any_of(items, [key](const Item& item) {
        return std::ranges::any_of(item.channels, [key](const Channel& c) { return c.label == key || c.group == key; });
    });
}

void HeadingText::Legends(std::initializer_list<OptionLegend> legends) {
    for (const OptionLegend& legend : legends) {
        if (output.Has(legend.option)) Print("\n{}", legend.text);
    }
}

void HeadingText::ChannelLegends(std::initializer_list<ChannelLegend> legends) {
    for (const ChannelLegend& legend : legends) {
        if (Has(legend.key)) Print("\n{}", legend.text);
    }
}

void HeadingText::ItemLine() {
    text += "\n,";
    for (const Item& item : items) {
        // An item gets as many commas as it has channels: "B1" with 3 channels gives "B1,,,", and
        // the next name stands above its own first channel.
        if (!item.channels.empty()) text.append(item.name).append(item.channels.size(), ',');
    }
}

void HeadingText::GroupLine() {
    text += "\n,";
    for (const Item& item : items) {
        for (const Channel& channel : item.channels) Print("{},", channel.group);
    }
}

void HeadingText::LabelLine(Commas commas) {
    // Without steps the first cell is empty but still there, so the labels keep their columns:
    // ",f,d," instead of "Step,f,d,".
    text += output.extremesOnly ? "\n" : "\nStep";
    for (const Item& item : items) {
        for (const Channel& channel : item.channels) Print(",{}", channel.label);
    }
    if (commas == Commas::Behind) text += ',';
}

}  // namespace kovra::kv3
