#pragma once

#include "main/app/kovra_app.h"
#include "main/output/output_choices.h"
#include "ui/form_dialog.h"

class QListWidget;
class QTabBar;

namespace kovra::app {

/// Chooses the text result files, and writes the output-instruction file on OK.
class CTextOutputDlg final : public ui::FormDialog {
public:
    CTextOutputDlg(CKovraApp& app, QWidget* parent);
    ~CTextOutputDlg() override;

private:
    struct Page {
        OutputKind firstKind;  ///< of the selection lists that go with it
        Flags<DialogPage> mark;
    };

    void AddSettings(ui::Form form);
    void AddPages(ui::Form form);
    void AddNodePage(ui::Form form);
    void AddFloorPage(ui::Form form);
    void AddStoryPage(ui::Form form);
    void AddElementPage(ui::Form form);
    void AddOthers(ui::Form form);
    void AddSelection(ui::Form form);

    void FollowPage(const Page& page);
    OutputKind ListedKind() const;
    void ShowList();
    void StoreSelection();
    bool Commit() override;
    template <typename Widget>
    Widget& Find(const char* name) const {
        return *findChild<Widget*>(name);
    }

    CKovraApp& app_;
    const Model& model_;
    const std::string path_;
    OutputChoices choices_;
    const OutputChoices read_;  ///< as the file held them
    const std::vector<OutputKind> kinds_;
    std::vector<Page> pages_;
    QTabWidget* pageTabs_ = nullptr;
    QTabBar* kindTabs_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace kovra::app
