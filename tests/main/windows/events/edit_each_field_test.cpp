#include "windows_support/edit_each_field.h"

#include <fmt/format.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <span>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/opening.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/events/event_list.h"
#include "main/windows/events/multi_event_dialog.h"
#include "main_support/area_round_trip.h"
#include "platform/file.h"
#include "ui_support/gui_test.h"

// Each button of the multi-event dialog pressed on each event of the samples, the verification models and a project
// of three events: the saved file differs from the file before in the lines of the events edited alone, and the
// preparation and the dialog opened again read the events back as OK left them.

namespace kovra::test {
namespace {

using EditOfEachEventField = GuiTest;

// What the actions of the multi-event dialog have found and is not mended yet ("open"): each is printed when met, and
// any other failure fails the test. A mend removes its line.
constexpr std::span<const KnownFault> kEventFaults = {};

/// Whether the preparation's refusal names the event as one without ground motion: an event added to a static
/// automatic loading is dynamic, with no ground motion until its dynamic control gives one, so the preparation of the
/// project is rightly incomplete, and says why.
bool NamesEventWithoutGroundMotion(std::string_view log, int event) {
    const std::string noInput =
        fmt::format("37 Warning!! No valid input file for dynamic analysis: event E{}\n", event);
    return log.find(noInput) != std::string_view::npos &&
           log.find("Program KV1 failed in creating KOVRA data file!") != std::string_view::npos;
}

/// The states of an event's run that its row ends with, which a preparation or OK changes by themselves: the row of
/// an event not yet prepared names its damping after the choice of its input, which the buttons show too.
constexpr std::array<std::string_view, 6> kRunStates = {" new",        " calculated",  " restartable",
                                                        " KV2 failed", " inh.damping", " re.damping"};

/// What the multi-event dialog shows of each event: its row, but the state of its run, and, with the event selected,
/// the buttons that give its kind, its parent and its options, each with whether it can be used. The event that was
/// selected is selected again.
std::vector<std::string> EventsShown(QDialog& dialog) {
    auto& list = Find<QListWidget>(dialog, "events");
    const int selected = list.currentRow();
    std::vector<std::string> shown;
    for (int row = 0; row < list.count(); ++row) {
        list.setCurrentRow(row);
        std::string text = list.item(row)->text().toStdString();
        for (const std::string_view state : kRunStates) {
            if (text.ends_with(state)) text.erase(text.size() - state.size());
        }
        for (const char* name : {"Serial event", "Static event", "Discont.input", "Inh.damping"}) {
            const auto& button = Find<QAbstractButton>(dialog, name);
            text += fmt::format(" [{}{}]", button.text().toStdString(), button.isEnabled() ? "" : " off");
        }
        shown.push_back(std::move(text));
    }
    list.setCurrentRow(selected);
    return shown;
}

/// An action of the multi-event dialog on the selected event: the button of that name, pressed once.
constexpr std::array<const char*, 7> kEventActions = {"Serial event", "Static event", "Discont.input", "Inh.damping",
                                                      "Insert event", "Add event",    "Delete"};

/// The text without its event sections, each from its title to the line that closes it.
std::string WithoutEvents(std::string_view text) {
    std::string kept;
    bool inEvent = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // A bare "//" closes the section before it.
        if (line.starts_with("//") && line != "//") {
            const std::string title =
                QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).toLower().toStdString();
            inEvent = title.find("event") != std::string::npos;
        }
        if (!inEvent) kept.append(line).push_back('\n');
        at = end + 1;
    }
    return kept;
}

/// The text without the lines that continue an event's input and damping, which an event loses where the event
/// that it continues is made static: its section says so, as its event file does.
std::string WithoutContinuations(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // Also behind the comment that keeps them for the dynamic event that the event may be made again.
        if (!line.ends_with("Continual input") && !line.ends_with("Inherit damping")) kept.append(line).push_back('\n');
        at = end + 1;
    }
    return kept;
}

/// How an action's save reaches beyond what it edits: a switch of the event's parent or options changes the lines of
/// that event's section, its kind the kind line and the event's title and lines too, and an event added, inserted or
/// deleted the event sections alone, the later events' parents with them.
std::optional<std::string> EventActionSpreadOf(std::string_view action, const std::string& before,
                                               const std::string& after) {
    if (action == "Static event")
        return KindChangeSpreadOf(WithoutContinuations(before), WithoutContinuations(after), {});
    if (action == "Serial event" || action == "Discont.input" || action == "Inh.damping")
        return SectionSpreadOf(before, after);
    if (WithoutEvents(before) == WithoutEvents(after)) return std::nullopt;
    return "lines beside the events changed:\n" + Differences(WithoutEvents(before), WithoutEvents(after));
}

/// A project of events: its name and how a program opens it, prepared and saved, with no change marked.
struct EventProject {
    std::string name;
    std::function<bool(TestApp&)> open;
};

/// The sample oscillator made a project of three dynamic events by the multi-event command, each serial to the one
/// before and each but the first continuing the input of its parent, prepared and opened again.
bool OpenThreeEvents(TestApp& app) {
    namespace fs = std::filesystem;
    const fs::path from(SourcePath("data/Sample/Sample_SDOF.DAT"));
    fs::copy_file(from, fs::path(app.folder.Path()) / from.filename());
    app.user.files = {app.folder.Path(from.filename().string())};
    app::OnFileOpen(*app);
    app.windows.events = [&] {
        app::EventList events(*app);
        while (events.Count() < 3) events.Add();
        for (int event = 2; event <= 3; ++event) {
            events.Select(event);
            events.ToggleOption(StatusFlag::ContinualInput);
        }
        events.Select(1);
        return events.Commit() == app::EventList::Outcome::Changed;
    };
    app::OnMultiEvent(*app);
    app.windows.events = [] { return true; };
    if (!app->Header().IsMultiEvent() || !app::RunDataPreparation(*app)) return false;
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app->currentEvent = 0;
    app::OnFileOpen(*app);
    app->store.changes = {};
    return app->Header().IsMultiEvent() && app::SaveSourceData(*app);
}

/// The multi-event dialog shown by its command, with `use` run in it.
void WithEventsDialog(TestApp& app, const std::function<void(QDialog&)>& use) {
    app.windows.events = [&] {
        app::CMultiEventDlg dialog(*app, nullptr);
        bool accepted = false;
        EXPECT_TRUE(WithFirstDialog([&] { accepted = dialog.Run(); }, use));
        return accepted;
    };
    app::OnMultiEvent(*app);
    app.windows.events = [] { return true; };
}

/// Each action of the multi-event dialog on each event of the project, on a fresh copy each, answering Yes to what it
/// asks: the saved file differs from the file before in the lines of the events edited alone, the preparation takes
/// the chosen event, and the dialog opened again shows the events as OK left them. A failure that `known` lists is
/// counted, any other fails the test.
void CheckEveryEventAction(const EventProject& project, std::span<const KnownFault> known, EditCounts& counts) {
    if (counts.table.empty()) counts.table = known;
    int events = 0;
    {
        TestApp app;
        if (!project.open(app)) return ADD_FAILURE() << project.name << '\n' << app.Log();
        app::CMultiEventDlg dialog(*app, nullptr);
        EXPECT_TRUE(WithFirstDialog([&] { dialog.Run(); },
                                    [&](QDialog& shown) { events = Find<QListWidget>(shown, "events").count(); }));
    }
    counts.models.insert(project.name);
    for (int event = 0; event < events; ++event) {
        for (const char* action : kEventActions) {
            const std::string what = fmt::format("{}: event {}, {}", project.name, event + 1, action);
            SCOPED_TRACE(what);
            TestApp app;
            ASSERT_TRUE(project.open(app)) << app.Log();
            const std::string before =
                ReadWholeFile(app->projectPath + std::string(app::kSourceExtension)).value_or("");
            std::vector<std::string> shown;
            bool pressed = false;
            app.user.answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
            WithEventsDialog(app, [&](QDialog& dialog) {
                Find<QListWidget>(dialog, "events").setCurrentRow(event);
                const auto buttons = dialog.findChildren<QPushButton*>();
                const auto button = std::ranges::find_if(buttons, [&](const QPushButton* candidate) {
                    return (candidate->objectName() == action || candidate->text() == action) && candidate->isEnabled();
                });
                if (button == buttons.end()) return;
                pressed = true;
                (*button)->click();
                shown = EventsShown(dialog);
                dialog.accept();
                EXPECT_FALSE(dialog.isVisible()) << TextOf(dialog, "message");
            });
            app.user.answers.clear();
            if (!pressed) continue;
            ++counts.cases;
            counts.reached["multi-event"].insert(action);
            bool excused = false;
            const auto found = [&](Fault fault, std::string_view as, const std::string& detail) {
                const auto row = std::ranges::find_if(known, [&](const KnownFault& entry) {
                    return entry.field == action && entry.fault == fault && entry.models.Holds(project.name);
                });
                if (row == known.end()) return ADD_FAILURE() << what << ' ' << as << '\n' << detail;
                counts.met.emplace(static_cast<std::size_t>(row - known.begin()), project.name);
                counts.known.push_back(fmt::format("{} {}", what, as));
                if (!std::exchange(excused, true)) ++counts.excused;
            };
            const std::string after = WrittenSource(*app);
            if (const std::optional<std::string> spread = EventActionSpreadOf(action, before, after)) {
                found(Fault::Spreads, "changes the lines of other items", *spread);
            }
            ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
            if (!app::RunDataPreparation(*app)) {
                const bool added = std::string_view(action) == "Add event";
                if (!added || !NamesEventWithoutGroundMotion(app.Log(), events + 1)) {
                    found(Fault::NotPrepared, "is refused by the preparation", app.Log());
                }
                continue;
            }
            app::CMultiEventDlg again(*app, nullptr);
            EXPECT_TRUE(WithFirstDialog(
                [&] { again.Run(); },
                [&](QDialog& dialog) {
                    const std::vector<std::string> reread = EventsShown(dialog);
                    if (reread == shown) return;
                    std::string detail;
                    for (std::size_t row = 0; row < std::max(reread.size(), shown.size()); ++row) {
                        detail += fmt::format("  {} | {}\n", row < shown.size() ? shown[row] : "",
                                              row < reread.size() ? reread[row] : "");
                    }
                    found(Fault::NotReadBack, "is not read back (as OK left it | as opened again)", detail);
                }));
        }
    }
}

// OK on the untouched multi-event dialog of a project of three events, opened at each: the events' files, the model
// and the current event stay as they were, and no change is marked. (The projects of one event are in the untouched
// OK of the control dialogs.)
TEST_F(EditOfEachEventField, UntouchedOkOfTheMultiEventDialogAtEachEventOfThree) {
    TestApp app;
    ASSERT_TRUE(OpenThreeEvents(app)) << app.Log();
    for (int event = 1; event <= 3; ++event) {
        SCOPED_TRACE(event);
        app->currentEvent = event;
        ASSERT_TRUE(app::OpenChosenEvent(*app)) << app.Log();
        app->store.changes = {};
        std::vector<std::optional<std::string>> files;
        for (int each = 1; each <= 3; ++each) files.push_back(ReadWholeFile(DataFilePath(app->projectPath, each)));
        const Bytes before = ModelBytes(app->store.model);
        bool closed = false;
        WithEventsDialog(app, [&](QDialog& dialog) {
            dialog.accept();
            closed = !dialog.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(app->currentEvent, event);
        EXPECT_TRUE(ModelBytes(app->store.model) == before);
        EXPECT_EQ(app->store.changes, Flags<app::Change>{});
        for (int each = 1; each <= 3; ++each) {
            EXPECT_EQ(ReadWholeFile(DataFilePath(app->projectPath, each)), files[each - 1]) << each;
        }
    }
}

// The multi-event dialog has no field but its buttons: each of them is pressed on each event, of the samples and the
// verification models, which are of one event, and of a project of three.
TEST_F(EditOfEachEventField, RoundTripOfEachActionOfTheMultiEventDialogOnEachEvent) {
    EditCounts total;
    std::vector<EventProject> projects;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        projects.push_back(
            {entry.name, [open = entry.open](TestApp& app) { return open(app) && app::SaveSourceData(*app); }});
    }
    projects.push_back({"three events of Sample_SDOF", OpenThreeEvents});
    for (const EventProject& project : projects) CheckEveryEventAction(project, kEventFaults, total);
    total.Report();
}

}  // namespace
}  // namespace kovra::test
