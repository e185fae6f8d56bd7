#pragma once

#include <QPlainTextEdit>
#include <QTimer>

#include "viewer/data/message_list.h"

namespace kovra::viewer {

/// When it is full, its oldest lines give way. It is brought up to date once the command that fills it has ended.
class MessageListView final : public QPlainTextEdit, public MessageList {
public:
    static constexpr std::size_t kMostLines = 32767;

    explicit MessageListView(ui::Prompter& prompter);

    void Clear() override;
    void AddLine(std::string_view line) override;
    void Beep(ui::Sound sound) override { prompter_.Beep(sound); }
    /// Shows the first lines, not the last, until more are added.
    void ShowTop() { showTop_ = true; }

    QSize sizeHint() const override;

private:
    void ShowCurrentLines();

    ui::Prompter& prompter_;
    QStringList lines_;
    QTimer update_;
    bool showTop_ = false;
};

}  // namespace kovra::viewer
