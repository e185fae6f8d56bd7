#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/prompter.h"

// A list of entries of which one, the current entry, is edited in fields beside the list. What the fields hold is
// stored into the current entry before the list moves on (Enter, Add, Insert, choosing another entry, closing), so
// that an edit is never lost silently. Delete drops the current entry with its edit, and Restore asks before it
// drops every edit. The core has no windows; `ListEditorView` shows it.

namespace kovra::ui {

inline constexpr std::string_view kNoMoreItemMessage = "No more item can be added!";
inline constexpr std::string_view kRestoreQuestion =
    "Current data has been changed.\nDo you want to restore the orginal data?";

/// How storing the fields into the current entry went.
enum class StoreResult {
    Stored,   ///< the entry holds what the fields held, or nothing had changed
    Dropped,  ///< the user discarded the edit: the fields show the entry again and the action goes on
    Refused,  ///< the fields are kept for editing and the action does not happen
};

/// What a view needs of a list editor, whatever its entries are.
class EntryList {
public:
    virtual ~EntryList() = default;

    virtual std::size_t Count() const = 0;
    virtual std::string Line(std::size_t index) const = 0;
    /// None while the list is empty.
    virtual std::optional<std::size_t> Current() const = 0;

    /// Each first stores the current entry, and does nothing more when that is refused. They return whether they
    /// went on.
    virtual bool Select(std::size_t index) = 0;
    virtual bool Enter() = 0;
    virtual bool Add() = 0;
    /// A blank entry before the current one.
    virtual bool Insert() = 0;
    /// Removes the current entry; its edit is not stored.
    virtual bool Delete() = 0;
    /// Asks, when the entries or the fields were changed, whether to go back to those given at the start.
    virtual bool Restore(Prompter& prompter) = 0;
};

template <typename Entry>
class ListEditor final : public EntryList {
public:
    struct Hooks {
        /// Stores the fields into an entry, or tells why not; may ask the user.
        std::function<StoreResult(std::size_t index, Entry& entry)> store = [](std::size_t, Entry&) {
            return StoreResult::Stored;
        };
        /// Puts an entry into the fields; none clears them.
        std::function<void(const Entry*)> show = [](const Entry*) {};
        std::function<std::string(const Entry&)> line = [](const Entry&) { return std::string(); };
        /// Whether the fields hold an edit that is not stored yet.
        std::function<bool()> edited = [] { return false; };
        /// The message line: "No more item can be added!".
        std::function<void(std::string_view)> message = [](std::string_view) {};
    };

    /// `most` limits the number of entries; `blank` is what Add and Insert make.
    ListEditor(std::vector<Entry> entries, Entry blank, std::size_t most, Hooks hooks)
        : entries_(std::move(entries)),
          original_(entries_),
          blank_(std::move(blank)),
          most_(most),
          hooks_(std::move(hooks)) {}

    const std::vector<Entry>& Entries() const { return entries_; }
    /// Since the start or the last restore.
    bool Changed() const { return entries_ != original_; }

    /// Takes other entries as the original ones, with the first current, without storing the fields.
    void Reset(std::vector<Entry> entries) {
        entries_ = std::move(entries);
        original_ = entries_;
        current_ = 0;
        ShowCurrent();
    }
    /// Shows the current entry in the fields.
    void ShowCurrent() const { hooks_.show(Current() ? &entries_[*Current()] : nullptr); }

    /// Stores the current entry before the dialog closes; false keeps it open.
    bool Close() { return Store(); }

    std::size_t Count() const override { return entries_.size(); }
    std::string Line(std::size_t index) const override { return hooks_.line(entries_.at(index)); }
    std::optional<std::size_t> Current() const override {
        return current_ < entries_.size() ? std::optional(current_) : std::nullopt;
    }

    bool Select(std::size_t index) override {
        if (index >= entries_.size() || !Store()) return false;
        current_ = index;
        ShowCurrent();
        return true;
    }
    bool Enter() override { return Store(); }
    bool Add() override {
        if (!Store()) return false;
        if (entries_.size() >= most_) {
            hooks_.message(kNoMoreItemMessage);
            return false;
        }
        entries_.push_back(blank_);
        current_ = entries_.size() - 1;
        ShowCurrent();
        return true;
    }
    bool Insert() override {
        if (!Store()) return false;
        if (entries_.size() >= most_) {
            hooks_.message(kNoMoreItemMessage);
            return false;
        }
        current_ = std::min(current_, entries_.size());
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(current_), blank_);
        ShowCurrent();
        return true;
    }
    bool Delete() override {
        if (!Current()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_));
        if (current_ >= entries_.size() && current_ > 0) current_ = entries_.size() - 1;
        ShowCurrent();
        return true;
    }
    bool Restore(Prompter& prompter) override {
        if ((Changed() || hooks_.edited()) && !prompter.Confirm(std::string(kRestoreQuestion))) return false;
        Reset(original_);
        return true;
    }

    /// Gives access to the entries for changes that the owner makes itself, such as marks over all of them.
    std::vector<Entry>& MutableEntries() { return entries_; }

private:
    bool Store() {
        if (!Current()) return true;
        switch (hooks_.store(current_, entries_[current_])) {
            case StoreResult::Stored: return true;
            case StoreResult::Dropped: ShowCurrent(); return true;
            case StoreResult::Refused: return false;
        }
        return false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> original_;
    Entry blank_;
    std::size_t most_;
    Hooks hooks_;
    std::size_t current_ = 0;
};

}  // namespace kovra::ui
