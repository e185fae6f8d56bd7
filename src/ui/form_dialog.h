#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <optional>

#include "ui/findings.h"
#include "ui/form.h"

class QBoxLayout;
class QLabel;
class QScrollArea;

namespace kovra::ui {

/// The tallest a dialog may ask to be: with its title bar it fits a screen 768 pixels high, a task bar below it. A
/// form higher than that scrolls, and its message line and buttons stay below it, in sight.
inline constexpr int kTallestDialog = 700;

/// A modal dialog of one form, a message line and buttons. Its cells are bound to a draft, which `Commit` stores.
class FormDialog : public QDialog {
public:
    FormDialog(std::string_view caption, QWidget* parent,
               QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    Form& Body() { return body_; }
    /// Fields and buttons below the body that stay in sight when the body scrolls, above the message line.
    Form& Foot();
    /// Beside the standard ones. The action of the default button runs only when every entry is sound.
    void AddButton(std::string_view text, std::function<void()> action, bool isDefault = false);
    /// "Reset": `reload` takes the stored values again, and every field shows them, also one that holds what was
    /// typed and not taken; the message line is cleared.
    void AddResetButton(std::function<void()> reload);

    /// Whether the user accepted it.
    bool Run();
    /// Shows the values anew after the program has changed them.
    void Refresh() { fields_.Refresh(); }

    /// The message line; an empty text clears it. A message comes with a beep, a note without.
    void ShowDialogNote(std::string_view text);
    void ShowDialogMessage(std::string_view text);
    /// Brings the field of this object name into view with the focus, for the user to mend what a message refers to.
    void FocusField(const QString& name);

    /// What the Escape key does with a change that the close box and Cancel ask about.
    enum class Escape {
        Asks,      ///< it asks as they do
        Discards,  ///< it ends the dialog without a word, where the dialog's own rules say so
    };
    /// Closing while `changed` holds asks `kDiscardChangesQuestion`: by the caption's close button, by Cancel, and by
    /// the Escape key unless `escape` is `Discards`.
    void AskBeforeClosing(std::function<bool()> changed, Prompter& prompter, Escape escape = Escape::Asks);

    void accept() override;
    void reject() override;

protected:
    /// On OK, when every entry is sound. False keeps the dialog open.
    virtual bool Commit() { return true; }
    /// On OK, when every entry is sound: whether the dialog stays, is accepted, or ends as cancelled because
    /// nothing was written. By default `Commit` decides between the first two.
    virtual CommitResult Finish() { return Commit() ? CommitResult::Written : CommitResult::Stay; }
    void closeEvent(QCloseEvent* event) override;
    /// Shows a draft's reason for refusing, if it has one. Returns whether it has none.
    bool Accepted(std::string_view refusal);
    /// Whether every entry is sound; else its fault is in the message line, and the field has the focus.
    bool CheckEntries();
    /// What is wrong with the first unsound entry, without a message or a move of the focus.
    QString EntryFault() const { return fields_.Fault(); }
    /// Shows every value anew, dropping what was typed and not taken.
    void ShowAnew() { fields_.ShowAnew(); }

private:
    /// The height left to the form when the dialog is `kTallestDialog` high.
    int MostFormHeight() const;

    FormFields fields_;
    QWidget* page_;
    Form body_;
    QWidget* footPage_ = nullptr;
    std::optional<Form> footForm_;
    QScrollArea* scroller_;
    QLabel* message_;
    QDialogButtonBox* buttons_;
    QBoxLayout* foot_;
    std::function<bool()> changed_;
    Prompter* prompter_ = nullptr;
    Escape escape_ = Escape::Asks;
    bool asksAlways_ = false;  ///< the close box or Cancel, not the Escape key, is ending the dialog
};

}  // namespace kovra::ui
