#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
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

/// The round trips from the model's kind through each other, each on the model as opened; the number of them.
int CheckEveryKind(const Opening& open, const std::string& model) {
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
        EXPECT_NE(test::WrittenSource(*app), asRead);
        EXPECT_EQ(Choose(*app, first), "");
        EXPECT_EQ(test::WrittenSource(*app), asRead);
        ++cases;
    }
    return cases;
}

TEST(KindChoiceRoundTrip, EveryFunctionChosenAndTheFirstAgainLeavesTheFileAsItWas) {
    int cases = 0;
    const auto prepared = [](test::TestApp& app) {
        app->store.changes = {};
        return app->Header().Has(StatusFlag::Kv1Completed);
    };
    for (const std::string& file : test::AreaModelFiles()) {
        const Opening open = [&](test::TestApp& app) {
            return !test::OpenModelCopy(app, file).empty() && prepared(app);
        };
        cases += CheckEveryKind(open, std::filesystem::path(file).stem().string());
    }
    for (const auto& [name, source] : {std::pair{"fixed load portal", std::string(test::kFixedLoadPortal)},
                                       std::pair{"frame of every form", test::kEveryFormFrame}}) {
        const Opening open = [&](test::TestApp& app) { return !app.Open("P", source).empty() && prepared(app); };
        cases += CheckEveryKind(open, name);
    }
    std::cout << "kind choice round trips: " << cases << "\n";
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
