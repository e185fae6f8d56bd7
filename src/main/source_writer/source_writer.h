#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "main/model/model_store.h"
#include "platform/messages.h"

namespace kovra::app {

struct SourceContent {
    const Model& model;
    const MT_table& table;  ///< in the model's units
    /// The project whose event files hold the events of a multi-event model. Empty for a model without a name, which
    /// gets a first line with the date and its own event.
    std::string_view basePath{};
    /// The previous version of the file, whose leading comment lines are carried over.
    std::string_view previousText{};
    MessageSink messages = [](std::string_view) {};
    /// The project's file as it was read. With it the items that have not changed since are written as they were
    /// read, and the leading lines are the file's.
    const SourceBaseline* kept = nullptr;
    /// The base path that the file is saved under when it is not the project's, as by a save under another name: the
    /// input files are named from its folder, where the file will look for them. Empty for the project's own.
    std::string_view savedAs{};
};

/// The file that the model of `content` was read from, for later saves to keep. Nothing when an event cannot be read.
std::optional<SourceBaseline> BaselineOf(std::string text, const SourceContent& content);

/// The whole text of a source data file. Nothing, after a message, when an event cannot be read.
std::optional<std::string> ComposeSourceData(const SourceContent& content);

}  // namespace kovra::app
