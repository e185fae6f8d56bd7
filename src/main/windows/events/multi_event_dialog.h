#pragma once

#include "main/events/event_list.h"
#include "ui/form_dialog.h"

class QListWidget;

namespace kovra::app {

/// Edits the events of the project and chooses one. It is accepted only when something has changed.
class CMultiEventDlg final : public ui::FormDialog {
public:
    CMultiEventDlg(CKovraApp& app, QWidget* parent);

private:
    void AddButtons(ui::Form form);
    void ShowEvents();
    bool Commit() override;

    EventList events_;
    QListWidget* list_;
};

}  // namespace kovra::app
