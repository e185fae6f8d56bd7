/*
 * Edits one frame through a FrameDraft: distance, coordinate system and name are bound to the
 * draft, and a change to one of them raises its `changed` flag.
 */
#include <QLabel>

#include "main/model/item_lists.h"
#include "main/structure/frame_draft.h"
#include "main/windows/structure/draft_dialog.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

// Only shown to the user. The check itself is the draft's CheckName, so a change of the rule has
// to be made in both places.
constexpr std::string_view kFrameNameRule =
    "2~7 characters, first must be letter X or Y, the rest can be any numerals or alphabets, at least 2-characters, "
    "case sensitive, last  one excluding F, e.g., X1a, Y20";

class CFrameDlg final : public DraftDialog<FrameDraft> {
public:
    CFrameDlg(CKovraApp& app, std::int32_t index, QWidget* parent) : DraftDialog(app, index, parent) {
        const auto changed = [this] { draft_.changed = true; };
        Body().Row("Distance to parallel coordinate plane").Number(draft_.distance).OnChange(changed);
        Body().Row().Label("(X-frame to Y-Z plane, Y-frame to X-Z plane)").Span(2);
        // The entries are filled once, when the dialog is built, for the system the draft opened
        // on.
        Body()
            .Row("Coordinate system")
            .Choice(draft_.coordSystem, FillCoordSystemCombo(app.store.model, draft_.coordSystem).entries)
            .EnabledWhen([this] { return draft_.HasSystems(); })
            .OnChange(changed);
        Body().Row("Frame name").Text(draft_.name, 7).OnChange(changed).OnLeave([this] {
            ShowDialogMessage(draft_.CheckName());
        });
        ui::Form rule = Body().Row().Group("Name rule");
        Body().Span(2);
        auto* text = new QLabel(ui::ToQt(kFrameNameRule));
        text->setWordWrap(true);
        rule.Row().Widget(text).Width(40);
    }
};

}  // namespace

bool EditFrame(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    // Only the index is passed on, so the mode and source of the opening have no effect here: an
    // opening made for adding is treated like an edit of that index.
    CFrameDlg dialog(app, opening.index, parent);
    return dialog.Run();
}

}  // namespace kovra::app
