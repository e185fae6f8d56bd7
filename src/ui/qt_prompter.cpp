/*
 * Puts questions to the user through modal Qt message boxes and file dialogs, placed over the
 * active window, and hands the results back in types that know nothing of Qt. Ask translates
 * buttons and icon, runs the box and translates the pressed button back. ChooseFile and
 * ChooseFiles pick a file mode and leave the dialog itself to Choose, whose empty list means that
 * the user cancelled.
 */
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

#include "platform/paths.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::ui {

namespace {

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        default: return QMessageBox::NoIcon;
    }
}

QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        const QString patterns = ToQt(filter.patterns).replace("*.*", "*").replace(';', ' ');
        QStringList bothCases = (patterns.toUpper() + ' ' + patterns.toLower()).split(' ');
        bothCases.removeDuplicates();
        names << ToQt(filter.description) + " (" + bothCases.join(' ') + ')';
    }
    return names;
}

/// The name takes the room that the size, the kind and the date of a file leave.
void ShowColumnsWhole(const QFileDialog& dialog) {
    for (const QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView& head = *view->header();
        head.setStretchLastSection(false);
        head.setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for the whole header, which would set column 0 back to its
        // contents.
        head.setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

std::vector<std::string> Choose(const FileChoice& choice, QFileDialog::FileMode mode) {
    // Wide enough that the columns of the detail view show a file's size, kind and date whole.
    constexpr QSize kLeastSize{960, 560};
    QFileDialog dialog(QApplication::activeWindow(), ToQt(choice.title), ToQt(ResolvePath(choice.folder)));
    dialog.setFileMode(mode);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    // Set after setOptions, which replaces the whole set of options and would clear this one.
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    // OpenOrNew keeps the opening dialog; it is the AnyFile mode from ChooseFile that lets the
    // user type a name that does not exist yet.
    dialog.setAcceptMode(choice.purpose == FileChoice::Purpose::Name ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(ToQt(choice.defaultExtension));
    if (!choice.filters.empty()) dialog.setNameFilters(NameFilters(choice.filters));
    dialog.resize(dialog.sizeHint().expandedTo(kLeastSize));
    ShowColumnsWhole(dialog);
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted) return paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
    return paths;
}

}  // namespace

Answer QtPrompter::Ask(const Question& question) {
    QMessageBox box(IconOf(question.icon), ToQt(question.caption.empty() ? usualCaption_ : question.caption),
                    ToQt(question.text).trimmed(), ButtonsOf(question.buttons), QApplication::activeWindow());
    // Otherwise Qt guesses the format, and a text with tags in it would be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    // A message box takes the width of its text, which may be less than its title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // An empty row below the others, across all columns and without height, forces the least
        // width. The layout owns the spacer.
        grid->addItem(new QSpacerItem(TitleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        // Takes in the Cancel button and whatever else ends the box, so Confirm and Retry, which
        // compare with a single answer, return false then.
        default: return Answer::Cancel;
    }
}

std::optional<std::string> QtPrompter::ChooseFile(const FileChoice& choice) {
    using enum FileChoice::Purpose;
    const QFileDialog::FileMode mode = choice.purpose == Open     ? QFileDialog::ExistingFile
                                       : choice.purpose == Folder ? QFileDialog::Directory
                                                                  : QFileDialog::AnyFile;
    const std::vector<std::string> paths = Choose(choice, mode);
    return paths.empty() ? std::nullopt : std::optional(paths.front());
}

// The mode is the same whatever the purpose says; the purpose still decides in Choose between
// opening and saving.
std::vector<std::string> QtPrompter::ChooseFiles(const FileChoice& choice) {
    return Choose(choice, QFileDialog::ExistingFiles);
}

/// The desktop has one bell for all of them.
void QtPrompter::Beep(Sound) {
    QApplication::beep();
}

}  // namespace kovra::ui
