#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "main/dialogs/item_choices.h"
#include "main/elements/element_draft.h"
#include "ui/form_dialog.h"

// The widget that every element dialog builds on: the name field, the fields with a button that picks a node, an HD
// or a section, the message line, OK, and the rules of closing.

namespace kovra::app {

template <MemberRecord Member>
class ElementDialog : public ui::FormDialog {
public:
    /// Most element dialogs have OK alone; Escape ends them without asking. The draft, a member of the kind's dialog,
    /// is not used before the kind's constructor runs.
    ElementDialog(CKovraApp& app, ElementDraft<Member>& draft, QWidget* parent,
                  QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok);

protected:
    /// The caption of the draft's opening.
    void ShowCaption();
    /// "Element name:" and its field, checked when it is left.
    void AddNameField(ui::Form& form, std::string_view label = "Element name:");
    /// A button that opens the list of `query` and a field of at most `most` characters; either marks a change and
    /// clears the message line. Both are enabled while `enabled` holds, if given.
    ui::Form& AddPickField(ui::Form& form, std::string_view button, std::string& text, int most, ItemQuery query,
                           std::function<bool()> enabled = {});
    /// With the query made when the button is pressed.
    ui::Form& AddPickField(ui::Form& form, std::string_view button, std::string& text, int most,
                           std::function<ItemQuery()> query, std::function<bool()> enabled);
    ui::Form& AddNodeField(ui::Form& form, std::string_view button, std::string& text);
    /// The group of the four corner nodes of a wall or shear element, the upper pair above the lower, across the
    /// body.
    void AddCornerNodeFields(ui::Form& body, std::string_view group, std::array<std::string, 4>& nodes);
    /// For the U-type HDs that may serve the use: those of its kind of deformation, in both directions.
    ui::Form& AddHdField(ui::Form& form, std::string_view button, std::string& text, HdComponent use,
                         std::function<bool()> enabled = {});
    /// For a use that follows the other controls.
    ui::Form& AddHdField(ui::Form& form, std::string_view button, std::string& text, std::function<HdComponent()> use,
                         std::function<bool()> enabled);
    ui::Form& AddSectionField(ui::Form& form, std::string_view button, std::string& text);
    /// For the dialogs with a Cancel button: Cancel and Escape ask as the close box does.
    void AskOnCancel();
    /// Marks the draft changed, for the reactions of the kind's own fields.
    void Edited() { draft_.changed = true; }
    /// For the reactions of the kind's own fields that also clear the message line.
    std::function<void()> EditClearingNote() {
        return [this] {
            Edited();
            ShowDialogNote("");
        };
    }

    CKovraApp& app_;

private:
    ui::CommitResult Finish() override;

    ElementDraft<Member>& draft_;
    /// The object names of the text fields, by the draft's text that each is bound to.
    std::map<const std::string*, QString> fieldNames_;
};

}  // namespace kovra::app
