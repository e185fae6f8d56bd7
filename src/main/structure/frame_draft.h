#pragma once

#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "ui/findings.h"

namespace kovra::app {

/// One frame of the model edited, or a new one added: its name, its coordinate system and its distance to the
/// parallel coordinate plane. A frame that moves takes the nodes on it along.
class FrameDraft {
public:
    /// `index` is the frame count for a new frame.
    FrameDraft(CKovraApp& app, std::int32_t index);

    std::string Caption() const;
    bool IsNew() const { return index_ == std::ssize(app_.store.model.frames); }
    bool HasSystems() const { return !app_.store.model.coordSystems.empty(); }

    /// The message of a fault of the name, empty when it is sound.
    std::string CheckName() const;
    /// On OK. `message` then holds what the message line shows.
    ui::CommitResult Commit();

    std::string name;
    float distance = 0;
    int coordSystem = 0;
    /// Set by every edit of a field.
    bool changed = false;
    std::string message;

private:
    CKovraApp& app_;
    std::int32_t index_;
};

}  // namespace kovra::app
