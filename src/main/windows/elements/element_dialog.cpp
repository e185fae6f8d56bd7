#include "main/windows/elements/element_dialog.h"

#include "formats/members/wall_record.h"
#include "main/windows/dialogs/small_dialogs.h"
#include "shared/hysteresis/member_components.h"
#include "ui/qt_types.h"

namespace kovra::app {

template <MemberRecord Member>
ElementDialog<Member>::ElementDialog(CKovraApp& app, ElementDraft<Member>& draft, QWidget* parent,
                                     QDialogButtonBox::StandardButtons buttons)
    : FormDialog("", parent, buttons), app_(app), draft_(draft) {
    AskBeforeClosing([this] { return draft_.HasChanges(); }, app.prompter, Escape::Discards);
}

template <MemberRecord Member>
void ElementDialog<Member>::AskOnCancel() {
    AskBeforeClosing([this] { return draft_.HasChanges(); }, app_.prompter, Escape::Asks);
}

template <MemberRecord Member>
void ElementDialog<Member>::ShowCaption() {
    setWindowTitle(ui::ToQt(draft_.Caption()));
}

template <MemberRecord Member>
void ElementDialog<Member>::AddNameField(ui::Form& form, std::string_view label) {
    form.Row(label)
        .Text(draft_.name, static_cast<int>(MemberName::kMaxLength))
        .Named("name")
        .OnChange([this] {
            draft_.changed = true;
            ShowDialogNote("");
        })
        .OnLeave([this] { ShowDialogMessage(draft_.CheckName()); });
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddPickField(ui::Form& form, std::string_view button, std::string& text, int most,
                                              ItemQuery query, std::function<bool()> enabled) {
    return AddPickField(
        form, button, text, most, [query] { return query; }, std::move(enabled));
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddPickField(ui::Form& form, std::string_view button, std::string& text, int most,
                                              std::function<ItemQuery()> makeQuery, std::function<bool()> enabled) {
    const std::string name(button);
    form.Button(button, [this, &text, makeQuery] {
        ItemQuery query = makeQuery();
        query.currentName = text;
        CSelectItemDlg list(ListItemChoices(app_.store.model, app_.store.Table(), query), this);
        if (!list.Run()) return;
        text = list.Chosen().name;
        draft_.changed = true;
        ShowDialogNote("");
    });
    if (enabled) form.EnabledWhen(enabled);
    form.Text(text, most).Named(name + " field").OnChange(EditClearingNote());
    fieldNames_[&text] = ui::ToQt(name + " field");
    if (enabled) form.EnabledWhen(enabled);
    return form;
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddNodeField(ui::Form& form, std::string_view button, std::string& text) {
    return AddPickField(form, button, text, draft_.NodeNameLength(), {.kind = ItemKind::Node});
}

template <MemberRecord Member>
void ElementDialog<Member>::AddCornerNodeFields(ui::Form& body, std::string_view group,
                                                std::array<std::string, 4>& nodes) {
    ui::Form corners = body.Row().Group(group);
    body.Span(4);
    corners.Row();
    AddNodeField(corners, "Upper left N3", nodes[kUpperLeft]);
    AddNodeField(corners, "Upper right N4", nodes[kUpperRight]);
    corners.Row();
    AddNodeField(corners, "Lower left N1", nodes[kLowerLeft]);
    AddNodeField(corners, "Lower right N2", nodes[kLowerRight]);
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddHdField(ui::Form& form, std::string_view button, std::string& text, HdComponent use,
                                            std::function<bool()> enabled) {
    return AddPickField(form, button, text, static_cast<int>(kMaxHdNameLength),
                        {.kind = ItemKind::ElementHd, .filter = ComponentFamily(use).ToWord()}, std::move(enabled));
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddHdField(ui::Form& form, std::string_view button, std::string& text,
                                            std::function<HdComponent()> use, std::function<bool()> enabled) {
    return AddPickField(
        form, button, text, static_cast<int>(kMaxHdNameLength),
        [use] { return ItemQuery{.kind = ItemKind::ElementHd, .filter = ComponentFamily(use()).ToWord()}; },
        std::move(enabled));
}

template <MemberRecord Member>
ui::Form& ElementDialog<Member>::AddSectionField(ui::Form& form, std::string_view button, std::string& text) {
    return AddPickField(form, button, text, 9, {.kind = ItemKind::Section});
}

template <MemberRecord Member>
ui::CommitResult ElementDialog<Member>::Finish() {
    const ui::CommitResult result = draft_.Commit(app_.prompter);
    if (result == ui::CommitResult::Stay) {
        ShowDialogMessage(draft_.message);
        if (const auto field = fieldNames_.find(draft_.faultField); field != fieldNames_.end()) {
            FocusField(field->second);
        }
    }
    return result;
}

template class ElementDialog<BeamRecord>;
template class ElementDialog<ColumnRecord>;
template class ElementDialog<WallRecord>;
template class ElementDialog<ShearElementRecord>;
template class ElementDialog<LinkRecord>;
template class ElementDialog<CableRecord>;
template class ElementDialog<SpringRecord>;
template class ElementDialog<IsolatorRecord>;
template class ElementDialog<DamperRecord>;
template class ElementDialog<ToggleRecord>;
template class ElementDialog<PanelRecord>;

}  // namespace kovra::app
