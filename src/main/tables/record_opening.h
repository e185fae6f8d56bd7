#pragma once

#include <cstdint>
#include <optional>

namespace kovra::app {

/// How a dialog of the data tables opens on its kind of record.
struct RecordOpening {
    enum class Mode { Edit, Insert, Add };

    Mode mode = Mode::Edit;
    /// The record edited, or the one that a new record is inserted before; for an addition the count of the kind.
    std::int32_t index = 0;
    /// Of an addition: the record whose values the new one starts from. None when the kind has no record to offer.
    std::optional<std::int32_t> source{};

    static RecordOpening Edit(std::int32_t index) { return {Mode::Edit, index}; }
    static RecordOpening Insert(std::int32_t index) { return {Mode::Insert, index}; }
    static RecordOpening Add(std::int32_t count, std::optional<std::int32_t> source) {
        return {Mode::Add, count, source};
    }

    bool IsNew() const { return mode != Mode::Edit; }
    /// The record that fills the dialog: the edited one, the one that a new record goes before, or the source.
    std::optional<std::int32_t> Source() const { return mode == Mode::Add ? source : std::optional(index); }
};

}  // namespace kovra::app
