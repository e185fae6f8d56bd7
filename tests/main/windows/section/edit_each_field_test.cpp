#include <fmt/format.h>

#include <QTest>

#include "main/windows/section/section_window.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the section dialogs: the options of the whole block, the parameters of every section
// and the dialog of every area of every section, over the samples, the verification models and a frame made by File
// New: the saved file differs from the file before in the lines of the edited section alone, and the preparation
// reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using app::CSectionWnd;
using EditOfEachSectionField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // Other units of the sections make every value another number: each line that holds a length or a force is
    // written anew, and the comments and the lines without such a value stay.
    {"section options", "force unit", Fault::Spreads, "every value of the sections is in the new units"},
    {"section options", "length unit", Fault::Spreads, "every value of the sections is in the new units"},
    // A relative hinge zone is the default of a factor line, which holds for every section after it: a section's own
    // factor takes a factor line before it and one after it that gives the next sections theirs back.
    {"section parameters", "Relative pz", Fault::Spreads, "a factor line holds for the sections after it"},
    {"section parameters", "pz", Fault::Spreads, "a factor line holds for the sections after it"},
};

void Key(QWidget& window, Qt::Key key) {
    QTest::keyClick(&Find<ui::RecordTable>(window, "sections"), key);
}

/// A dialog of the section window on the section `name`; with an area, in area mode on that area.
DialogToEdit DialogOfWindow(std::string title, std::string name, std::optional<std::size_t> area,
                            std::string_view tool) {
    return {std::move(title), [name, area, tool = QString::fromUtf8(tool.data(), static_cast<qsizetype>(tool.size()))](
                                  TestApp& app, const std::function<void(QDialog&)>& use) {
                std::string remembered = name;
                CSectionWnd window(*app, remembered, {}, nullptr);
                window.show();
                if (area) {
                    Key(window, Qt::Key_Return);
                    for (std::size_t next = 0; next < *area; ++next) Trigger(window, "Next area");
                }
                EXPECT_TRUE(WithFirstDialog([&] { Trigger(window, tool); }, use));
                if (area) Key(window, Qt::Key_Escape);
                window.close();
            }};
}

TEST_F(EditOfEachSectionField, RoundTripOfOneEditOfEachFieldOfEachSectionDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        const SectionDataBlock& block = model.Current()->store.model.sectionData;
        if (block.sections.empty()) continue;
        std::vector<DialogToEdit> dialogs = {DialogOfWindow(
            "section options", std::string(block.sections.front().name.View()), std::nullopt, "Setting all")};
        for (const Section& section : block.sections) {
            dialogs.push_back(
                DialogOfWindow("section parameters", std::string(section.name.View()), std::nullopt, "Setting 1"));
            for (std::size_t area = 0; area < section.areas.size(); ++area) {
                dialogs.push_back(DialogOfWindow("area", std::string(section.name.View()), area, "Edit"));
            }
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
