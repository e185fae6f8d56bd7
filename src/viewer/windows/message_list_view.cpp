/*
 * Gathers message lines and shows them together. Clear and AddLine change the stored lines and
 * start a single-shot timer with no delay, so the text is rebuilt once when control returns to the
 * event loop.
 */
#include "viewer/windows/message_list_view.h"

#include <QFontDatabase>
#include <QScrollBar>

#include "ui/qt_types.h"

namespace kovra::viewer {

MessageListView::MessageListView(ui::Prompter& prompter) : prompter_(prompter) {
    setObjectName("list");
    setReadOnly(true);
    setLineWrapMode(NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    update_.setSingleShot(true);
    connect(&update_, &QTimer::timeout, this, &MessageListView::ShowCurrentLines);
}

void MessageListView::Clear() {
    lines_.clear();
    update_.start();
}

void MessageListView::AddLine(std::string_view line) {
    // Dropping the oldest line first keeps the count at kMostLines.
    if (lines_.size() == kMostLines) lines_.removeFirst();
    lines_.append(ui::ToQt(line));
    // A new line cancels ShowTop, so callers ask for the top after adding their lines.
    showTop_ = false;
    if (!update_.isActive()) update_.start();
}

void MessageListView::ShowCurrentLines() {
    setPlainText(lines_.join('\n'));
    // The scroll range depends on the new text, so the position is set after it.
    verticalScrollBar()->setValue(showTop_ ? 0 : verticalScrollBar()->maximum());
}

QSize MessageListView::sizeHint() const {
    return {fontMetrics().horizontalAdvance('0') * 72, fontMetrics().height() * 12};
}

}  // namespace kovra::viewer
