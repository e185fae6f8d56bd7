#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/results/extraction_file.h"
#include "kv3/instructions/output_descriptor.h"
#include "kv3/reading/step_values.h"

// An output is a list of items, and an item a list of channels. The headings, the descriptors and the rows of both
// forms of file are all made from that list.
namespace kovra::kv3 {

enum class OutputForm { Text, Binary };

/// One column of an output.
struct Channel {
    /// Gives the value in the record at hand.
    using Source = std::function<float()>;

    std::string label;
    Source value;
    std::string group{};      ///< the title of the group of channels that begins with this one
    bool hasExtremes = true;  ///< false: the run keeps none of this quantity
};

struct Item {
    std::string name{};
    std::vector<Channel> channels{};
    ItemDescriptor descriptor{};
    // A member has no values in the records that give it no row. They are written as 0.
    bool inStepRecords = true;
    bool inOtherRecords = true;

    void Add(std::string_view label, Channel::Source value) {
        channels.push_back({std::string(label), std::move(value)});
    }

    float Value(const Channel& channel, ResultRecordKind record) const {
        const bool recorded = record == ResultRecordKind::Step ? inStepRecords : inOtherRecords;
        return recorded && (channel.hasExtremes || !HoldsExtremes(record)) ? channel.value() : 0;
    }
};

/// One output in its pass. The channels made from it refer to its `results`.
struct OutputContext {
    Results& results;
    const OutputSettings& settings;
    const OutputDescriptor& output;
    OutputForm form;
};

/// The items of an output. Modes, eccentricity and damage are no tables of channels, and have none.
std::vector<Item> ListItems(const OutputContext& context);

std::size_t CountChannels(const std::vector<Item>& items);

/// Whether a record that the output takes has values for it: a step record may lack a whole kind of members, and it
/// alone has their sub-springs.
bool HasValues(const OutputContext& context, ResultRecordKind record);

}  // namespace kovra::kv3
