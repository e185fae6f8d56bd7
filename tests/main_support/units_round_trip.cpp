#include "main_support/units_round_trip.h"

#include <cmath>
#include <filesystem>
#include <iomanip>

#include "main/control/general_control.h"
#include "main/model/unit_change.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/text/number_text.h"
#include "shared/units/exact_scale.h"

namespace kovra::test {
namespace {

/// What a quantity of the entry in `from` is multiplied by to give it in `to`.
double Factor(const UnitEntry& entry, UnitPair from, UnitPair to) {
    const ExactUnitScale s = ExactUnitScale::Between(from, to);
    return std::pow(s.force, entry.force) * std::pow(s.length, entry.length);
}

UnitPair Display(const UnitEntry& entry, const Model& model) {
    return entry.display ? entry.display(model) : model.header.Units();
}

/// A value other than the one shown, as the source file carries it: a quarter more, or `otherwise` in the units shown.
float OtherThan(const UnitEntry& entry, float shown, UnitPair display) {
    if (shown != 0) return AsWritten(shown * 1.25F);
    return AsWritten(static_cast<float>(entry.otherwise * Factor(entry, kKilonewtonMetre, display)));
}

bool SameValue(double a, double b) {
    return std::fabs(a - b) <= 2e-5 * std::max(std::fabs(a), std::fabs(b)) + 1e-30;
}

}  // namespace

std::string UnitSystemName(UnitPair units) {
    return std::string(units.ForceName()) + " " + std::string(units.LengthName());
}

testing::AssertionResult OpenInUnits(TestApp& app, const std::string& source, UnitPair units) {
    if (!OpenCopyRead(app, source)) return testing::AssertionFailure() << "KV1 does not read " << source;
    if (app->Header().Units() == units) return testing::AssertionSuccess();
    app::ModelStore& store = app->store;
    app::GeneralControl control(
        store, app.user, [&store](Model& model, UnitPair to) { app::ConvertModelUnits(model, store.Table(), to); });
    control.general.units = units;
    app.user.answers = {ui::Answer::Yes};
    if (const std::string fault = control.Commit(); !fault.empty())
        return testing::AssertionFailure() << "the general control keeps the units: " << fault;
    if (app->Header().Units() != units) return testing::AssertionFailure() << "the units are not changed";
    if (testing::AssertionResult read = SaveAndReopen(app); !read) return read;
    if (app->Header().Units() != units) return testing::AssertionFailure() << "the file is not read in the units";
    return testing::AssertionSuccess();
}

void CheckUnitEntries(const std::string& source, const std::vector<UnitEntry>& entries) {
    const std::string file = std::filesystem::path(source).filename().string();
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(file + " in " + UnitSystemName(units));
        TestApp app;
        ASSERT_TRUE(OpenInUnits(app, source, units)) << app.Log();
        std::vector<float> typed;
        std::vector<double> held;
        for (const UnitEntry& entry : entries) {
            const Model& model = app->store.model;
            const UnitPair display = Display(entry, model);
            const float value = OtherThan(entry, entry.shown(*app), display);
            typed.push_back(value);
            const std::size_t asked = app.user.texts.size();
            EXPECT_EQ(entry.type(*app, value), ui::CommitResult::Written)
                << entry.name << " " << FormatNumber(value)
                << (app.user.texts.size() > asked ? ": " + app.user.texts.back() : std::string());
            EXPECT_EQ(entry.shown(*app), value)
                << entry.name << ": not shown as typed, but as " << std::setprecision(9) << entry.shown(*app);
            const double expected = value * Factor(entry, display, model.header.Units());
            held.push_back(entry.stored(model) * Factor(entry, model.header.Units(), kKilonewtonMetre));
            EXPECT_PRED2(SameValue, entry.stored(model), expected)
                << entry.name << ": typed " << FormatNumber(value) << " in " << UnitSystemName(display);
        }
        ASSERT_TRUE(SaveAndReopen(app));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const UnitEntry& entry = entries[k];
            const Model& model = app->store.model;
            EXPECT_PRED2(SameValue, entry.shown(*app), typed[k]) << entry.name << ": shown otherwise after reading";
            EXPECT_PRED2(SameValue, entry.stored(model) * Factor(entry, model.header.Units(), kKilonewtonMetre),
                         held[k])
                << entry.name << ": read back as another value";
        }
    }
}

}  // namespace kovra::test
