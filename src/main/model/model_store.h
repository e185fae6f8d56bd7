#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/model.h"
#include "main/model/other_kind_data.h"

namespace kovra::app {

/// How the model in memory differs from the project's files.
enum class Change : std::uint32_t {
    ModelData = 0x1,     ///< the structure or its loads were edited
    ControlData = 0x2,   ///< the control data were edited; the model need not be prepared again
    EventControl = 0x4,  ///< those of the open event of a multi-event project were
    SourceSaved = 0x8,   ///< the source data file was written since KV1 last read it
    NewData = 0x10,      ///< there is no source data file yet
    /// The binary data file has the edited control data, but the source data file does not.
    ControlNotInSource = 0x20,

    Edited = ModelData | ControlData | EventControl,
    NotInSource = Edited | ControlNotInSource,
    NeedsKv1 = ModelData | SourceSaved | NewData,
};

/// The source data file as it was read, with the model and the materials that it was read into. A save changes the
/// lines of what has changed since, and keeps the rest as the user wrote it.
struct SourceBaseline {
    std::string text;
    Model model;
    MT_table table{};
    /// What the model composed when it was read, the events of a multi-event project from their files as they were.
    std::string composed;
    /// The event data that the file holds for the kinds that the model left before this preparation, which did not
    /// read them: the model would have held them, read in such a kind.
    std::map<AnalysisFlag, OtherKindData> otherKinds;
    /// The file is a pushover's that states no displacement limit: the relative limit of `model` is the one that the
    /// preparation gives such a pushover, and `model` holds none.
    bool limitOfPushover = false;
    /// The loading direction that the file gives a pushing analysis of a plane model, which the preparation pushes
    /// along the plane instead; `model` holds the file's.
    std::optional<float> givenDirection;
};

/// What the general control gave the model with its analysis kind, and no user: it goes back when the model leaves
/// the kind, and no save writes it as typed.
struct KindRules {
    /// The relative displacement limit is the one that a pushover without a limit of its own is given, the same
    /// that the preparation gives it: no line of the file states it.
    bool pushoverLimit = false;
    /// The loading direction that the file gives a pushing analysis of a plane model, where the preparation pushes
    /// it along the plane instead: the model's direction again when its dimension changes, and no save writes the
    /// plane's as typed.
    std::optional<float> givenDirection;
};

/// The model that the program works on, with the materials that it uses.
class ModelStore {
    struct Listeners {
        std::map<int, std::function<void()>> calls;
        int next = 0;
    };

public:
    /// Hears of every change of the model while it lives. It may outlive the store, and may end while it is told.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, -1)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                End();
                listeners_ = std::move(other.listeners_);
                id_ = std::exchange(other.id_, -1);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { End(); }

        void End() {
            if (const auto listeners = listeners_.lock()) listeners->calls.erase(id_);
            listeners_.reset();
            id_ = -1;
        }

    private:
        friend class ModelStore;
        Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}

        std::weak_ptr<Listeners> listeners_;
        int id_ = -1;
    };

    Model model;
    Flags<Change> changes = Change::NewData;
    /// None for a model that no file holds yet, which a save writes whole.
    std::shared_ptr<const SourceBaseline> source;
    /// The event data of each kind that the model has left, as they were when it left it, until that kind is chosen
    /// again or another project takes the place of this one. The source data file keeps them too, but a preparation
    /// for another kind does not read them.
    std::map<AnalysisFlag, OtherKindData> otherKinds;
    /// Likewise the control of a mode-based pushover, which the model has left.
    std::optional<ModePushoverControl> modePushoverLeft;
    /// Of the model as it is, until another project takes its place.
    KindRules kindRules;

    /// `onChange` is called after every edit, and after another model has taken the place of this one, until the
    /// subscription ends. Every window that shows the model reads it again then.
    [[nodiscard]] Subscription Subscribe(std::function<void()> onChange) {
        const int id = listeners_->next++;
        listeners_->calls.emplace(id, std::move(onChange));
        return {listeners_, id};
    }

    /// In the model's units.
    MT_table& Table() { return *table_; }
    const MT_table& Table() const { return *table_; }

    /// To be called after every edit.
    void MarkChanged(Change change) {
        changes.Set(change);
        NotifyChanged();
    }
    /// Those that subscribe while they are told are told from the next change on.
    void NotifyChanged() const {
        const auto listeners = listeners_;
        std::vector<int> ids;
        for (const auto& entry : listeners->calls) ids.push_back(entry.first);
        for (const int id : ids) {
            // One that is told may end another's subscription.
            const auto call = listeners->calls.find(id);
            if (call == listeners->calls.end()) continue;
            const std::function<void()> onChange = call->second;
            onChange();
        }
    }

private:
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::unique_ptr<MT_table> table_ = std::make_unique<MT_table>();
};

}  // namespace kovra::app
