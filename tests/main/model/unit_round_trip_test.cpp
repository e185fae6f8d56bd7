#include <gmock/gmock.h>

#include <cstdio>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/model/unit_change.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "platform/file.h"
#include "support/files.h"

namespace kovra::test {
namespace {

/// The conversion of the model's units that the general control makes once the user agrees.
testing::AssertionResult ChangeUnits(TestApp& app, UnitPair units) {
    app::ModelStore& store = app->store;
    app::GeneralControl control(
        store, app.user, [&store](Model& model, UnitPair to) { app::ConvertModelUnits(model, store.Table(), to); });
    control.general.units = units;
    app.user.answers = {ui::Answer::Yes};
    if (const std::string fault = control.Commit(); !fault.empty()) return testing::AssertionFailure() << fault;
    return testing::AssertionSuccess();
}

std::string SavedSource(TestApp& app) {
    return ReadWholeFile(app->projectPath + std::string(app::kSourceExtension)).value_or("");
}

/// The lines of one text that the other has not, both ways.
std::string Differences(std::string_view before, std::string_view after) {
    std::string text;
    for (const LineHunk& hunk : LineHunks(before, after)) {
        for (const std::string& line : hunk.removed) text += "- " + line + '\n';
        for (const std::string& line : hunk.added) text += "+ " + line + '\n';
    }
    return text;
}

std::size_t ChangedLines(std::string_view before, std::string_view after) {
    std::size_t count = 0;
    for (const LineHunk& hunk : LineHunks(before, after)) count += std::max(hunk.removed.size(), hunk.added.size());
    return count;
}

/// Each sample and verification model taken to other units, saved and read by KV1, then back to its own units and
/// saved: the file is the one the user wrote, byte for byte.
TEST(UnitsThereAndBack, GiveTheFileAsItWas) {
    std::size_t changed = 0;
    int cases = 0;
    for (const std::string& path : AreaModelFiles()) {
        const std::string source = ReadWholeFile(path).value_or("");
        for (const UnitPair units : {UnitPair{kKilonewton, kMillimetre}, UnitPair{6 /* tonf */, kCentimetre}}) {
            SCOPED_TRACE(path + " in " + UnitSystemName(units));
            TestApp app;
            ASSERT_TRUE(OpenCopyRead(app, path)) << app.Log();
            const UnitPair own = app->Header().Units();
            if (own == units) continue;
            ASSERT_TRUE(ChangeUnits(app, units));
            ASSERT_TRUE(SaveAndReopen(app));
            const std::string converted = SavedSource(app);
            ASSERT_TRUE(ChangeUnits(app, own));
            ASSERT_TRUE(SaveAndReopen(app));
            const std::string back = SavedSource(app);
            changed += ChangedLines(source, back);
            ++cases;
            EXPECT_TRUE(back == source) << "back:\n"
                                        << Differences(source, back) << "in between:\n"
                                        << Differences(source, converted);
        }
    }
    std::printf("round trips: %d, lines changed: %zu\n", cases, changed);
}

}  // namespace
}  // namespace kovra::test
