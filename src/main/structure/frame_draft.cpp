/*
 * Loads one frame into editable fields, checks its name, and on OK writes it back over its record
 * or inserts it as a new frame. Commit runs CheckName first and touches the model after it has
 * passed. When an edited frame gets another distance or coordinate system, its nodes are moved
 * too; the old position and system are copied before the record is overwritten, because the move
 * needs them.
 */
#include "main/structure/frame_draft.h"

#include <fmt/format.h>

#include "main/model/model_edits.h"
#include "main/model/node_geometry.h"
#include "shared/names/structure_names.h"
#include "shared/text/text_edit.h"

namespace kovra::app {

FrameDraft::FrameDraft(CKovraApp& app, std::int32_t index) : app_(app), index_(index) {
    if (IsNew()) {
        name = "X";
        return;
    }
    const FrameRecord& frame = app.store.model.frames.at(index);
    name = frame.name.Text();
    distance = frame.position;
    coordSystem = frame.coordSystem;
}

std::string FrameDraft::Caption() const {
    if (IsNew()) return "KOVRA - New Frame Data to Add";
    return fmt::format("KOVRA - Frame data ({} of {})", index_ + 1, app_.store.model.frames.size());
}

std::string FrameDraft::CheckName() const {
    const std::string trimmed(Trim(name));
    // The empty name has to leave here, since the axis test below reads the first character.
    if (trimmed.empty()) return "Frame name is required!";
    Model& model = app_.store.model;
    // A frame that nodes stand on keeps its axis, or they would lose their crossing.
    const bool turns = !IsNew() && trimmed[0] != model.frames[index_].name.View()[0] && IsFrameUsed(model, index_);
    if (!IsValidName(StructureItem::Frame, trimmed)) return "Invalid frame name!";
    if (turns)
        return fmt::format("Nodes stand on this frame: its name must begin with {}!",
                           model.frames[index_].name.View()[0]);
    // An edited frame skips its own entry and so may keep its name; for a new one index_ is the
    // frame count and matches no entry.
    for (std::int32_t k = 0; k < std::ssize(model.frames); ++k) {
        if (k != index_ && model.frames[k].name.View() == trimmed) return "The frame name is in use already!";
    }
    return {};
}

ui::CommitResult FrameDraft::Commit() {
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    if (!changed) return ui::CommitResult::Unchanged;
    Model& model = app_.store.model;
    FrameRecord frame{.name = Trim(name), .coordSystem = static_cast<std::uint16_t>(coordSystem), .position = distance};
    std::int32_t index = index_;
    bool moved = false;
    FrameRecord previous{};
    if (IsNew()) {
        // The X frames come first; the table sorts them by position when it closes.
        index = frame.IsXFrame() ? model.header.xFrameCount : static_cast<std::int32_t>(model.frames.size());
        InsertFrame(model, index, frame);
    } else {
        previous = model.frames[index];
        const float change = distance - previous.position;
        // A change from -2e-7 to 1e-7 counts as none, so the nodes stay untouched when the same
        // distance is entered again.
        moved = coordSystem != previous.coordSystem || change < -2e-7F || change > 1e-7F;
        model.frames[index] = frame;
    }
    if (moved && !MoveFrameNodes(model, index, previous.position, previous.coordSystem, app_.prompter)) {
        app_.prompter.Tell("change of frame data failure in node relocation!");
    }
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
