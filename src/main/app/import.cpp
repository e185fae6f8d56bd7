/*
 * Checks the head of a file chosen for import and reports the outcome; no building data are read
 * into the model.
 */
#include "main/app/import.h"

#include "main/app/commands.h"
#include "platform/file.h"

namespace kovra::app {

std::string CheckConvertedFile(std::string_view fileName, Flags<ImportOption> options) {
    if (fileName.empty()) return "Filename is required!";
    // The settings keep the name whole or not at all: cut short, it might name another file.
    if (fileName.size() >= sizeof(ImportSettings::fileName)) return std::string(fileName) + " file name too long!";
    File file(fileName, File::Mode::Read);
    if (!file.IsOpen()) return std::string(fileName) + " file cannot open!";
    FixedText<16> head;
    // The first record must be one of the two marks of the chosen format. A record that cannot be
    // read gives the same message as a wrong mark.
    const bool known = file.ReadRecord(head) &&
                       (options.Has(ImportOption::DuvFormat) ? head == "DUV2006" || head == "TALVARO_2_KOVRA"
                                                             : head == "PEX2004" || head == "PEX2004_2_KOVRA");
    return known ? "" : std::string(fileName) + " increte data format!";
}

void OnImport(CKovraApp& app) {
    if (!app.windows.AskImportSettings()) return;
    const ImportSettings& settings = app.settings.importSettings;
    // Only whether the check found a fault counts here: its text is dropped, and one of two
    // warnings follows with the file's name.
    const bool known = CheckConvertedFile(settings.fileName.View(), settings.options).empty();
    app.ReportMessagePair(known ? "\nWarning!! KOVRA cannot import building data; the model is unchanged: "
                                : "\nWarning!! file access error: ",
                          settings.fileName.View());
}

}  // namespace kovra::app
