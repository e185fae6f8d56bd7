#include "ui/form_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::ui {
namespace {

/// Holds a form page at the size it asks for, up to a height that the dialog gives; a page higher than that scrolls,
/// with room beside it for the scroll bar, so that no field is cut at the side.
class FormScroller final : public QScrollArea {
public:
    FormScroller(QWidget* page, std::function<int()> mostHeight) : mostHeight_(std::move(mostHeight)) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(page);
        // A dialog held lower than it asks, by a smaller screen, scrolls too: it widens once for the bar, which would
        // otherwise cover the fields at its right edge.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int most) {
            if (most <= 0 || widened_) return;
            widened_ = true;
            updateGeometry();
        });
    }

    QSize sizeHint() const override { return Fitted(widget()->sizeHint(), Most()); }
    /// Once the page scrolls, any height that shows a few of its rows will do.
    QSize minimumSizeHint() const override {
        return Fitted(widget()->minimumSizeHint(), Scrolls() ? std::min(Most(), 8 * fontMetrics().height()) : Most());
    }
    /// A page that shows or hides a part asks the dialog's layout again, as it did outside a scroll area.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

protected:
    /// The field with the focus stays in sight when the pane gets lower, as when the message line opens below it.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        if (QWidget* focus = QApplication::focusWidget(); focus && widget()->isAncestorOf(focus))
            ensureWidgetVisible(focus);
    }

private:
    int Most() const { return std::max(mostHeight_(), 0); }
    bool Scrolls() const { return widget()->minimumSizeHint().height() > Most(); }
    QSize Fitted(QSize wanted, int most) const {
        const int bar = Scrolls() || widened_ ? verticalScrollBar()->sizeHint().width() : 0;
        return {wanted.width() + bar, std::min(wanted.height(), most)};
    }

    std::function<int()> mostHeight_;
    bool widened_ = false;
};

}  // namespace

FormDialog::FormDialog(std::string_view caption, QWidget* parent, QDialogButtonBox::StandardButtons buttons)
    : QDialog(parent),
      page_(new QWidget),
      body_(fields_, *page_),
      scroller_(new FormScroller(page_, [this] { return MostFormHeight(); })),
      message_(new QLabel),
      buttons_(new QDialogButtonBox(buttons)),
      foot_(new QHBoxLayout) {
    setWindowTitle(ToQt(caption));
    page_->layout()->setContentsMargins({});
    message_->setObjectName("message");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setStyleSheet("color: #c62828");

    foot_->addWidget(message_, 1);
    foot_->addWidget(buttons_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroller_, 1);
    layout->addLayout(foot_);
    // A list that is picked from by a double click fills the dialog: it has no foot while there is nothing to say.
    buttons_->setVisible(buttons != QDialogButtonBox::NoButton);
    message_->setVisible(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &FormDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, [this] {
        asksAlways_ = true;
        reject();
        asksAlways_ = false;
    });
    // A field that takes the focus, by the Tab key or as the one at fault, is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && page_->isAncestorOf(now)) scroller_->ensureWidgetVisible(now);
    });
}

int FormDialog::MostFormHeight() const {
    const QMargins margins = layout()->contentsMargins();
    int foot = foot_->sizeHint().height() + layout()->spacing();
    if (footPage_) foot += footPage_->sizeHint().height() + layout()->spacing();
    return kTallestDialog - margins.top() - margins.bottom() - foot;
}

Form& FormDialog::Foot() {
    if (!footForm_) {
        footPage_ = new QWidget;
        footForm_.emplace(fields_, *footPage_);
        footPage_->layout()->setContentsMargins({});
        // Between the body and the message line.
        static_cast<QBoxLayout*>(layout())->insertWidget(1, footPage_);
    }
    return *footForm_;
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
