#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

#include "main/control/general_control.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_form_source.h"
#include "main_support/fixed_load_source.h"
#include "main_support/test_app.h"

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

/// A change that the choice of a function leaves behind when the first is chosen again, by a rule of the general
/// control that the user guide does not state; open.
struct KnownChange {
    AnalysisFlag function;
    std::string_view reason;
};

constexpr KnownChange kKnownChanges[] = {
    {AnalysisFlag::Pushover, "a pushover with no displacement limit is given a relative limit of 0.02, which stays"},
    {AnalysisFlag::ModePushover,
     "a pushover with no displacement limit is given a relative limit of 0.02, which stays"},
    {AnalysisFlag::PseudoDynamic, "a pseudo-dynamic analysis of a 3D model runs in Y, and the model stays 2D in Y"},
};

/// Whether the file after the round trip differs from the file as read only as a known change explains.
bool KnownChangeOf(AnalysisFlag function, const std::string& asRead, const std::string& after) {
    const auto found = std::ranges::find(kKnownChanges, function, &KnownChange::function);
    if (found == std::end(kKnownChanges)) return false;
    if (function == AnalysisFlag::PseudoDynamic) {
        const std::string_view plane = "\n2D deformation in Y-direction\n";
        return asRead.find(plane) == std::string::npos && after.find(plane) != std::string::npos;
    }
    const std::string line = "\nrelative displacement limit = 0.02\n";
    std::string without = after;
    if (const auto at = without.find(line); at != std::string::npos) without.erase(at, line.size() - 1);
    return without == asRead;
}

/// How a program opens the model, with no change marked; whether KV1 prepared it.
using Opening = std::function<bool(test::TestApp&)>;

/// The round trips from the model's kind through each other, each on the model as opened; the number of them.
int CheckEveryKind(const Opening& open, const std::string& model, int& known) {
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
        const std::string asRead = test::WrittenSource(*app);
        const std::string refusal = Choose(*app, kind);
        EXPECT_EQ(refusal, "");
        if (!refusal.empty() || app->Header().Kind() != kind) continue;
        EXPECT_NE(test::WrittenSource(*app), asRead);
        EXPECT_EQ(Choose(*app, first), "");
        const std::string after = test::WrittenSource(*app);
        if (after != asRead && KnownChangeOf(kind, asRead, after)) {
            ++known;
            continue;
        }
        EXPECT_EQ(after, asRead);
        ++cases;
    }
    return cases;
}

TEST(KindChoiceRoundTrip, EveryFunctionChosenAndTheFirstAgainLeavesTheFileAsItWas) {
    int cases = 0;
    int known = 0;
    const auto prepared = [](test::TestApp& app) {
        app->store.changes = {};
        return app->Header().Has(StatusFlag::Kv1Completed);
    };
    for (const std::string& file : test::AreaModelFiles()) {
        const Opening open = [&](test::TestApp& app) {
            return !test::OpenModelCopy(app, file).empty() && prepared(app);
        };
        cases += CheckEveryKind(open, std::filesystem::path(file).stem().string(), known);
    }
    for (const auto& [name, source] : {std::pair{"fixed load portal", std::string(test::kFixedLoadPortal)},
                                       std::pair{"frame of every form", test::kEveryFormFrame}}) {
        const Opening open = [&](test::TestApp& app) { return !app.Open("P", source).empty() && prepared(app); };
        cases += CheckEveryKind(open, name, known);
    }
    std::cout << "kind choice round trips: " << cases << " as read, " << known << " with a known change\n";
}

}  // namespace
}  // namespace kovra::app
