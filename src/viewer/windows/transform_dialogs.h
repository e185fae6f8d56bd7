#pragma once

#include <array>

#include "formats/viewer_settings.h"
#include "viewer/windows/file_list_dialog.h"

// The dialogs of the View menu and the tool bar. A transform dialog works on a copy of its saved state, which it
// saves on "Execute" and, but for the AVD transform, when its window is closed by its close box or its Close
// button; input names are saved as typed.
namespace kovra::viewer {

class CDataTransformDlg final : public FileListDialog {
public:
    CDataTransformDlg(DataTransformState& saved, ui::Prompter& prompter, std::string startFolder, QWidget* parent);

private:
    void AddInputs(ui::Form form);
    void AddOutput(ui::Form form);
    void Scan(std::size_t input);
    void OnExecute();
    void closeEvent(QCloseEvent* event) override;

    DataTransformState& saved_;
    DataTransformState state_;
    std::array<std::string, 2> lists_;
    std::string startFolder_;
};

class CAvdTransformDlg final : public FileListDialog {
public:
    CAvdTransformDlg(AvdTransformState& saved, ui::Prompter& prompter, const std::string& startFolder, QWidget* parent);

private:
    void AddSettings(ui::Form columns);
    void Scan();

    AvdTransformState& saved_;
    AvdTransformState state_;
};

class CTextTransformDlg final : public FileListDialog {
public:
    CTextTransformDlg(TextTransformState& saved, ui::Prompter& prompter, const std::string& startFolder,
                      QWidget* parent);

private:
    void AddSelection(ui::Form form);
    void AddEditing(ui::Form form);
    void Preview();
    void SaveState();
    void closeEvent(QCloseEvent* event) override;
    /// Typing into the last field switches the option on.
    void Enables(ui::Form& form, TextOption option);

    TextTransformState& saved_;
    TextTransformState state_;
};

/// Shows the lines of any text file.
class CListDataFileDlg final : public FileListDialog {
public:
    CListDataFileDlg(std::string& listFileName, ui::Prompter& prompter, QWidget* parent);

private:
    void OnList();

    std::string& listFileName_;
    std::string path_;
};

}  // namespace kovra::viewer
