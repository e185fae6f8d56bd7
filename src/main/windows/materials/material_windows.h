#pragma once

#include <memory>

#include "main/materials/material_table_drafts.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

class QLabel;

namespace kovra::app {

class CMaterialTextPanel;
class CStressStrainPanel;

/// What both material table windows share: the tools "Close", "Delete", "Insert", "Add" and "Unit", the table's
/// units and count, and the list of records. Closing writes the table's file after changes of the system table.
class MaterialListWindow : public ui::ToolWindow {
public:
    ui::RecordTable& Table() { return *view_; }
    TableListDraft& List() { return *list_; }
    QLabel& HeadText() { return *headText_; }

    /// After every change: the list, the head text, the title and the panels.
    void ShowState() override;
    void OnUnit();

protected:
    MaterialListWindow(CKovraApp& app, ScreenRect& savedRect, std::unique_ptr<TableListDraft> list, QWidget* parent);

    virtual std::string HeadLine() const = 0;
    void closeEvent(QCloseEvent* event) override;
    /// Runs an operation of the list and shows what it left.
    void Do(void (TableListDraft::*operation)());

    CKovraApp& app_;
    std::unique_ptr<TableListDraft> list_;
    ui::RecordTable* view_;
    QLabel* headText_;
    ModelStore::Subscription changes_;
    bool closed_ = false;
};

/// The concrete ('C') or steel ('S') materials, with the parameters and the stress-strain curve of the selected one.
class CMaterialTableWnd final : public MaterialListWindow {
public:
    CMaterialTableWnd(CKovraApp& app, char kind, QWidget* parent);

    MaterialTableDraft& Draft() { return static_cast<MaterialTableDraft&>(*list_); }
    CMaterialTextPanel& TextPanel() { return *text_; }
    CStressStrainPanel& CurvePanel() { return *curve_; }
    void ShowState() override;

private:
    std::string HeadLine() const override;

    CMaterialTextPanel* text_;
    CStressStrainPanel* curve_;
};

/// The rebars ('B') or the rolled shapes ('X'), with their dimensions. Never wider than its table.
class CBarTableWnd final : public MaterialListWindow {
public:
    CBarTableWnd(CKovraApp& app, char kind, QWidget* parent);

    BarTableDraft& Draft() { return static_cast<BarTableDraft&>(*list_); }

private:
    std::string HeadLine() const override;
    void FitTable();
};

}  // namespace kovra::app
