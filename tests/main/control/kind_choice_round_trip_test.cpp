#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/control/pushover_control.h"
#include "main/model/other_kind_data.h"
#include "main/source_writer/source_writer.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_form_source.h"
#include "main_support/fixed_load_source.h"
#include "main_support/test_app.h"
#include "support/files.h"

// Every analysis function that the general control offers, chosen on every model as a user chooses it, saved, and
// the first function chosen again and saved: the file is as it was read. The data that the other kind does not use
// stay with the model through both saves.

namespace kovra::app {
namespace {

/// Chooses the function of the kind and presses OK; what the dialog refused, or nothing.
std::string Choose(CKovraApp& app, AnalysisFlag kind) {
    GeneralControl draft(app.store, app.prompter);
    const auto row = std::ranges::find(kAnalysisFunctions, kind) - kAnalysisFunctions.begin();
    if (std::string refusal = draft.ChooseFunction(static_cast<int>(row)); !refusal.empty()) return refusal;
    return draft.Commit();
}

/// How a program opens the model, with no change marked; whether KV1 prepared it.
using Opening = std::function<bool(test::TestApp&)>;

/// The text cut before each section title; an event's closing line goes with it.
std::vector<std::string> Sections(const std::string& text) {
    std::vector<std::string> sections(1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("//") && line.size() > 2) sections.emplace_back();
        sections.back() += line + '\n';
    }
    return sections;
}

bool IsEvent(const std::string& section) {
    return section.starts_with("//") && section.substr(0, section.find('\n')).find("event") != std::string::npos;
}

/// The titles of the events of the file.
std::vector<std::string> EventTitles(const std::string& text) {
    std::vector<std::string> titles;
    for (const std::string& section : Sections(text)) {
        if (IsEvent(section)) titles.push_back(section.substr(0, section.find('\n')));
    }
    return titles;
}

/// The file as read with the events of `other`: a kind that reads no event leaves the file's events as they are.
std::string WithEventsOf(const std::string& asRead, const std::string& other) {
    std::vector<std::string> sections = Sections(asRead);
    std::erase_if(sections, IsEvent);
    std::vector<std::string> events = Sections(other);
    std::erase_if(events, [](const std::string& section) { return !IsEvent(section); });
    // The events follow the control data.
    sections.insert(sections.begin() + std::min<std::ptrdiff_t>(2, std::ssize(sections)), events.begin(), events.end());
    std::string text;
    for (const std::string& section : sections) text += section;
    return text;
}

/// The round trips from the model's kind through each other, each on the model as opened; the number of them. A kind
/// that reads no event keeps the titles of the file's events. With
/// `prepares`, KV1 prepares the model in the other kind, from the file that the choice wrote: it names the analysis
/// and gives a pushover its limit as the general control did; the project is opened again, and the first kind then
/// finds the file as it was, but for the events of the other's file where it reads none.
int CheckEveryKind(const Opening& open, const std::string& model, bool prepares) {
    int cases = 0;
    for (const AnalysisFlag kind : kAnalysisFunctions) {
        test::TestApp app;
        if (!open(app)) {
            ADD_FAILURE() << model << ": not prepared\n" << app.Log();
            return cases;
        }
        const AnalysisFlag first = app->Header().Kind();
        if (kind == first) continue;
        SCOPED_TRACE(fmt::format("{}: function {}", model, static_cast<unsigned>(kind)));
        const std::string onDisk = [&] {
            std::ifstream file(app->projectPath + std::string(kSourceExtension), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }();
        const std::string asRead = test::WrittenSource(*app);
        // The round trip is measured from the file as it was read: a save of the model as opened writes it again.
        EXPECT_EQ(asRead, onDisk);
        const std::string refusal = Choose(*app, kind);
        EXPECT_EQ(refusal, "");
        if (!refusal.empty() || app->Header().Kind() != kind) continue;
        const std::string ofOther = test::WrittenSource(*app);
        EXPECT_NE(ofOther, asRead);
        // A kind that reads no event leaves the events as the file titles them.
        if (!ReadsEventData(app->Header())) {
            EXPECT_EQ(EventTitles(ofOther), EventTitles(asRead));
        }
        std::string expected = asRead;
        if (prepares) {
            const float limit = app->Header().relDispLimit;
            // A kind that the model cannot be analysed in is not prepared, or prepared as another: an external
            // loading without a load record is an automatic one.
            if (!app::RunDataPreparation(*app) || app->Header().Kind() != kind) continue;
            EXPECT_EQ(app->Header().analysisText.View(),
                      ComposeAnalysisText(app->store.model, app->Header().analysisWord));
            EXPECT_FLOAT_EQ(app->Header().relDispLimit, limit);
            ModelHeader inFirst = app->Header();
            inFirst.SetKind(first);
            if (!ReadsEventData(inFirst)) expected = WithEventsOf(asRead, ofOther);
            // The user comes back to the project later: the first kind is chosen on the file as it was saved and
            // prepared in the other kind, with what that file keeps of the first.
            app.user.files = {app->projectPath + std::string(kSourceExtension)};
            OnFileOpen(*app);
            EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
            EXPECT_EQ(app->Header().Kind(), kind);
            EXPECT_EQ(test::WrittenSource(*app), ofOther);
        }
        EXPECT_EQ(Choose(*app, first), "");
        EXPECT_EQ(test::WrittenSource(*app), expected);
        ++cases;
    }
    return cases;
}

/// Every sample and verification model, the fixed load portal and the frame of every form, each as opened.
int CheckEveryModel(bool prepares) {
    int cases = 0;
    const auto prepared = [](test::TestApp& app) {
        app->store.changes = {};
        return app->Header().Has(StatusFlag::Kv1Completed);
    };
    for (const std::string& file : test::AreaModelFiles()) {
        const Opening open = [&](test::TestApp& app) {
            return !test::OpenModelCopy(app, file).empty() && prepared(app);
        };
        cases += CheckEveryKind(open, std::filesystem::path(file).stem().string(), prepares);
    }
    for (const auto& [name, source] : {std::pair{"fixed load portal", std::string(test::kFixedLoadPortal)},
                                       std::pair{"frame of every form", test::kEveryFormFrame}}) {
        const Opening open = [&](test::TestApp& app) { return !app.Open("P", source).empty() && prepared(app); };
        cases += CheckEveryKind(open, name, prepares);
    }
    return cases;
}

TEST(KindChoiceRoundTrip, EveryFunctionChosenAndTheFirstAgainLeavesTheFileAsItWas) {
    std::cout << "kind choice round trips: " << CheckEveryModel(false) << "\n";
}

TEST(KindChoiceRoundTrip, TheFileOfAFunctionPreparedInAnotherIsAsItWas) {
    std::cout << "kind choice round trips through a preparation: " << CheckEveryModel(true) << "\n";
}

/// Opens a copy of the folder of a verification model, its source data file with `from` replaced by `to`.
void OpenEdited(test::TestApp& app, std::string_view model, std::string_view from, std::string_view to) {
    const std::filesystem::path folder = test::SourcePath(fmt::format("tests/verification/models/{}", model));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        std::string content = text.str();
        if (entry.path().extension() == ".DAT") {
            const auto at = content.find(from);
            ASSERT_NE(at, std::string::npos) << model;
            content.replace(at, from.size(), to);
        }
        app.folder.Write(entry.path().filename().string(), content);
    }
    app.user.files = {app.folder.Path(fmt::format("{}.DAT", model))};
    app::OnFileOpen(*app);
}

bool StatesTwoPercent(const std::string& file) {
    return file.find("\nrelative displacement limit = 0.02") != std::string::npos;
}

float ShownRelativeLimit(test::TestApp& app) {
    return app::GeneralControl(app->store, app->prompter).iteration.relDispLimit;
}

// The relative limit that a pushover without a limit is given is KV1's too: no save writes it, and it goes when the
// analysis goes back to a dynamic one, which then runs without a limit, as before. A limit that the file gives stays.
TEST(KindChoiceRoundTrip, ThePushoversOwnLimitGoesWithThePushover) {
    constexpr std::string_view kKind = "dynamic analysis\n";
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a limit of 0.02 in the file" : "no limit");
        test::TestApp app;
        OpenEdited(app, "elastic_oscillator", kKind,
                   typed ? "dynamic analysis\nrelative displacement limit = 0.02\n" : kKind);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        ASSERT_FLOAT_EQ(app->Header().relDispLimit, typed ? 0.02F : 0);
        const std::string asRead = test::WrittenSource(*app);

        ASSERT_EQ(Choose(*app, AnalysisFlag::Pushover), "");
        EXPECT_FLOAT_EQ(ShownRelativeLimit(app), 0.02F);
        EXPECT_EQ(StatesTwoPercent(test::WrittenSource(*app)), typed);
        ASSERT_EQ(Choose(*app, AnalysisFlag::Dynamic), "");
        EXPECT_FLOAT_EQ(ShownRelativeLimit(app), typed ? 0.02F : 0);
        EXPECT_EQ(test::WrittenSource(*app), asRead);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        EXPECT_FLOAT_EQ(app->Header().relDispLimit, typed ? 0.02F : 0);
    }
}

// Read from a pushover's file without a limit, the limit is KV1's; a limit that the file or the user gives is theirs.
TEST(KindChoiceRoundTrip, ALimitThatAPushoverWasGivenStaysOnlyWhereItWasTyped) {
    constexpr std::string_view kLimit = "absolute displacement limit = 0.1\n";
    struct Case {
        std::string_view name, fileLimit;
        float typedInDialog;  ///< 0: none
        float dynamicLimit;
    };
    for (const Case& c :
         {Case{"no limit", "", 0, 0}, Case{"0.02 in the file", "relative displacement limit = 0.02\n", 0, 0.02F},
          Case{"0.03 typed", "", 0.03F, 0.03F}}) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        OpenEdited(app, "multi_spring_column", kLimit, c.fileLimit);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_FLOAT_EQ(ShownRelativeLimit(app), 0.02F);
        const std::string asRead = test::WrittenSource(*app);
        if (c.typedInDialog != 0) {
            app::GeneralControl draft(app->store, app->prompter);
            draft.iteration.relDispLimit = c.typedInDialog;
            ASSERT_EQ(draft.Commit(), "");
            EXPECT_NE(test::WrittenSource(*app).find("\nrelative displacement limit = 0.03"), std::string::npos);
        }
        ASSERT_EQ(Choose(*app, AnalysisFlag::Dynamic), "");
        EXPECT_FLOAT_EQ(app->Header().relDispLimit, c.dynamicLimit);
        EXPECT_EQ(StatesTwoPercent(test::WrittenSource(*app)), c.dynamicLimit == 0.02F);
        ASSERT_EQ(Choose(*app, AnalysisFlag::Pushover), "");
        if (c.typedInDialog == 0) {
            EXPECT_EQ(test::WrittenSource(*app), asRead);
        }
    }
}

// The rule and factors of a mode-based pushover, which a preparation for another kind does not read, are the model's
// again when it comes back to that kind; those of another project are not.
TEST(KindChoiceRoundTrip, AModePushoversFactorsOutlastAPreparationForAnotherKind) {
    const auto open = [](test::TestApp& app, std::string_view model) {
        std::ifstream file(test::SourcePath(fmt::format("tests/verification/models/{0}/{0}.DAT", model)));
        std::ostringstream text;
        text << file.rdbuf();
        app.Open(model, text.str());
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    };
    test::TestApp app;
    open(app, "mode_pushover");
    ASSERT_TRUE(app->Header().IsModePushover());
    const ModelHeader typed = app->Header();
    ASSERT_FLOAT_EQ(typed.pushoverBe, 0.3F);
    const std::string asRead = test::WrittenSource(*app);
    ASSERT_EQ(Choose(*app, AnalysisFlag::Pushover), "");
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    ASSERT_EQ(Choose(*app, AnalysisFlag::ModePushover), "");
    const ModelHeader& header = app->Header();
    EXPECT_EQ(header.pushoverMode, typed.pushoverMode);
    EXPECT_EQ(header.pushoverBe, typed.pushoverBe);
    EXPECT_EQ(header.pushoverDBe, typed.pushoverDBe);
    EXPECT_EQ(header.pushoverDB, typed.pushoverDB);
    EXPECT_EQ(test::WrittenSource(*app), asRead);

    ASSERT_EQ(Choose(*app, AnalysisFlag::Pushover), "");
    app.user.answers = {ui::Answer::No};  // to saving the change
    open(app, "hinged_portal_pushover");
    ASSERT_EQ(Choose(*app, AnalysisFlag::ModePushover), "");
    EXPECT_EQ(app->Header().pushoverBe, 0);
}

// A pseudo-dynamic analysis of a 3D model runs in Y; the model is 3D again when it leaves the kind, unless the user
// chose its dimension since.
TEST(KindChoiceRoundTrip, APseudoDynamicAnalysisLeavesTheDimensionAsChosen) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "2D in X chosen" : "no dimension chosen");
        test::TestApp app;
        ASSERT_FALSE(test::OpenModelCopy(
                         app, test::SourcePath("tests/verification/models/eccentric_building/eccentric_building.DAT"))
                         .empty());
        ASSERT_TRUE(app->Header().Is3D());
        ASSERT_EQ(Choose(*app, AnalysisFlag::PseudoDynamic), "");
        EXPECT_TRUE(app->Header().Is3D());
        if (chosen) {
            app::GeneralControl draft(app->store, app->prompter);
            draft.SetDimension(AnalysisFlag::DeformX);
            ASSERT_EQ(draft.Commit(), "");
        }
        ASSERT_EQ(Choose(*app, AnalysisFlag::Dynamic), "");
        EXPECT_EQ(app->Header().Is3D(), !chosen);
        EXPECT_EQ(app->Header().DeformsInX(), true);
    }
}

}  // namespace
}  // namespace kovra::app

namespace kovra::app {
namespace {

/// The eccentric building of three floors, pushed at its top supernode, with `lines` added to its control data.
void OpenPushedBuilding(test::TestApp& app, std::string_view lines) {
    OpenEdited(app, "eccentric_building", "dynamic analysis\n",
               fmt::format("pushover static analysis\n{}master displacement TX at supernode R3\n", lines));
}

using kv1::test::With;

void ChooseDimension(CKovraApp& app, Flags<AnalysisFlag> dimension) {
    GeneralControl draft(app.store, app.prompter);
    draft.SetDimension(dimension);
    ASSERT_EQ(draft.Commit(), "");
}

// A plane model is pushed along its plane whatever direction its file gives, the preparation's direction, which goes
// with the plane: chosen 3-D again, the model is pushed in the direction of its file, and the file is as it was. One
// that gives no direction is then written the one it is pushed in.
TEST(KindChoiceRoundTrip, APlanesDirectionGoesWithThePlane) {
    struct Case {
        std::string_view lines;
        Flags<AnalysisFlag> plane;
        float pushed, given;
    };
    for (const Case& c :
         {Case{"", AnalysisFlag::DeformY, 90, 0}, Case{"loading direction =0\n", AnalysisFlag::DeformY, 90, 0},
          Case{"loading direction =30\n", AnalysisFlag::DeformY, 90, 30},
          Case{"loading direction =100\n", AnalysisFlag::DeformX, 0, 100},
          Case{"loading direction =200\n", AnalysisFlag::DeformX, 180, 200}}) {
        SCOPED_TRACE(fmt::format("{}in {}", c.lines, c.plane.ToWord()));
        test::TestApp app;
        OpenPushedBuilding(app, c.lines);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const std::string asRead = test::WrittenSource(*app);
        ChooseDimension(*app, c.plane);
        test::WrittenSource(*app);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        ASSERT_FLOAT_EQ(app->Header().loadingDirection, c.pushed);
        ChooseDimension(*app, AnalysisFlag::Deform3D);
        EXPECT_FLOAT_EQ(app->Header().loadingDirection, c.given);
        const std::string written = test::WrittenSource(*app);
        if (c.lines.empty()) {
            EXPECT_EQ(written,
                      With(asRead, "pushover static analysis\n", "pushover static analysis\nloading direction =0\n"));
        } else {
            EXPECT_EQ(written, asRead);
        }
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        EXPECT_FLOAT_EQ(app->Header().loadingDirection, c.given);
    }
}

// A direction that the user gives the plane model is the model's in 3-D too.
TEST(KindChoiceRoundTrip, ADirectionGivenInThePlaneStays) {
    test::TestApp app;
    OpenPushedBuilding(app, "");
    ChooseDimension(*app, AnalysisFlag::DeformY);
    test::WrittenSource(*app);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    PushoverControlDraft pushover(*app);
    pushover.direction = 200;
    ASSERT_EQ(pushover.Commit(), ui::CommitResult::Written);
    ChooseDimension(*app, AnalysisFlag::Deform3D);
    EXPECT_FLOAT_EQ(app->Header().loadingDirection, 270);
}

// KV1 and the general control give a pushover the same displacement limit: 0.02 relative where it has none of its
// own, and none beside an inter-story limit that its stories measure. The file says which as a comment.
TEST(KindChoiceRoundTrip, ThePreparationAndTheGeneralControlGiveAPushoverTheSameLimit) {
    struct Case {
        std::string_view lines;
        float relative;
        std::string_view comment;
    };
    for (const Case& c : {Case{"", 0.02F, "\n/*relative displacement limit = 0.02 (to structural dimension)\n"},
                          Case{"interstory displacement limit = 0.01\n", 0,
                               "\n/*relative displacement limit = 0.04 (to structural dimension)\n"}}) {
        SCOPED_TRACE(c.lines);
        test::TestApp app;
        OpenPushedBuilding(app, c.lines);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        ASSERT_NE(app->Header().storyCount, 0);
        EXPECT_FLOAT_EQ(app->Header().relDispLimit, c.relative);
        // Written whole, the file says what KV1 will stop the pushover at.
        const std::optional<std::string> whole =
            ComposeSourceData({app->store.model, app->store.Table(), "", "", app->Messages()});
        ASSERT_TRUE(whole);
        EXPECT_NE(whole->find(c.comment), std::string::npos) << *whole;
        test::TestApp fresh;
        fresh.Open("W", *whole);
        EXPECT_FLOAT_EQ(fresh->Header().relDispLimit, c.relative) << fresh.Log();

        ASSERT_EQ(Choose(*app, AnalysisFlag::Dynamic), "");
        EXPECT_FLOAT_EQ(app->Header().relDispLimit, 0);
        ASSERT_EQ(Choose(*app, AnalysisFlag::Pushover), "");
        EXPECT_FLOAT_EQ(app->Header().relDispLimit, c.relative);
    }
}

}  // namespace
}  // namespace kovra::app
