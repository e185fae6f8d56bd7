#include "ui/form_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::ui {

FormDialog::FormDialog(std::string_view caption, QWidget* parent, QDialogButtonBox::StandardButtons buttons)
    : QDialog(parent),
      page_(new QWidget),
      body_(fields_, *page_),
      message_(new QLabel),
      buttons_(new QDialogButtonBox(buttons)) {
    setWindowTitle(ToQt(caption));
    page_->layout()->setContentsMargins({});
    message_->setObjectName("message");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setStyleSheet("color: #c62828");

    auto* foot = new QHBoxLayout;
    foot->addWidget(message_, 1);
    foot->addWidget(buttons_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_, 1);
    layout->addLayout(foot);
    // A list that is picked from by a double click fills the dialog: it has no foot while there is nothing to say.
    buttons_->setVisible(buttons != QDialogButtonBox::NoButton);
    message_->setVisible(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &FormDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, [this] {
        asksAlways_ = true;
        reject();
        asksAlways_ = false;
    });
}

void FormDialog::AddButton(std::string_view text, std::function<void()> action, bool isDefault) {
    QPushButton* button = buttons_->addButton(ToQt(text), QDialogButtonBox::ActionRole);
    buttons_->setVisible(true);
    button->setObjectName(ToQt(text));
    button->setDefault(isDefault);
    connect(button, &QPushButton::clicked, this, [=, this] {
        if (isDefault && !CheckEntries()) return;
        action();
        Refresh();
    });
}

void FormDialog::AddResetButton(std::function<void()> reload) {
    AddButton("Reset", [this, reload = std::move(reload)] {
        reload();
        ShowAnew();
        ShowDialogNote("");
    });
}

bool FormDialog::Run() {
    Refresh();
    // A minimum of its own would stand in for that of the layout, which then no longer keeps the fields whole.
    if (TitleWidth(*this) > minimumSizeHint().width()) setMinimumWidth(TitleWidth(*this));
    return exec() == QDialog::Accepted;
}

void FormDialog::ShowDialogNote(std::string_view text) {
    message_->setText(ToQt(text).trimmed());
    message_->setVisible(!message_->text().isEmpty());
}

void FormDialog::ShowDialogMessage(std::string_view text) {
    ShowDialogNote(text);
    if (!text.empty()) QApplication::beep();
}

void FormDialog::FocusField(const QString& name) {
    if (auto* field = findChild<QWidget*>(name); field && field->isEnabled()) BringIntoView(field);
}

bool FormDialog::Accepted(std::string_view refusal) {
    ShowDialogMessage(refusal);
    return refusal.empty();
}

bool FormDialog::CheckEntries() {
    return Accepted(fields_.Check().toStdString());
}

void FormDialog::AskBeforeClosing(std::function<bool()> changed, Prompter& prompter, Escape escape) {
    changed_ = std::move(changed);
    prompter_ = &prompter;
    escape_ = escape;
}

void FormDialog::accept() {
    const CommitResult result = CheckEntries() ? Finish() : CommitResult::Stay;
    if (result == CommitResult::Written) return QDialog::accept();
    if (result == CommitResult::Unchanged) return QDialog::reject();
    Refresh();
}

// The Escape key and Cancel come here; so does the close box, through `closeEvent`, which keeps the dialog open when
// this does not hide it.
void FormDialog::reject() {
    const bool asks = changed_ && prompter_ && (asksAlways_ || escape_ == Escape::Asks) && changed_();
    if (asks && prompter_->Ask({std::string(kDiscardChangesQuestion), Buttons::YesNo}) != Answer::Yes) return;
    QDialog::reject();
}

void FormDialog::closeEvent(QCloseEvent* event) {
    asksAlways_ = true;
    QDialog::closeEvent(event);
    asksAlways_ = false;
}

}  // namespace kovra::ui
