#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/model.h"
#include "formats/units.h"
#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The property that every dialog with quantities in units has, in several unit systems of the model: a value typed
// into an entry is shown as typed again, stored as the same physical value, written to the source data file and read
// back by KV1 as that value.

namespace kovra::test {

/// kN and m, kN and mm, and tonf and cm from the lists of the general control.
inline constexpr UnitPair kUnitSystems[]{kKilonewtonMetre, {kKilonewton, kMillimetre}, {6 /* tonf */, kCentimetre}};

std::string UnitSystemName(UnitPair units);

class TestApp;

/// Opens a copy of the source data file as the user would, converts it to `units` as the general control does, then
/// saves it and opens it again, so that KV1 has prepared the model from a file in those units.
testing::AssertionResult OpenInUnits(TestApp& app, const std::string& source, UnitPair units);

/// One entry of a dialog whose quantity is a force to the power `force` times a length to the power `length`.
struct UnitEntry {
    std::string name;
    int force = 0;
    int length = 0;
    /// The value the dialog shows, opened afresh.
    std::function<float(app::CKovraApp&)> shown;
    /// Opens the dialog, types the value into the entry and presses OK.
    std::function<ui::CommitResult(app::CKovraApp&, float)> type;
    /// The value as the model holds it, in the model's units.
    std::function<float(const Model&)> stored;
    /// The units the entry is shown in, when they are not the model's.
    std::function<UnitPair(const Model&)> display = {};
    /// What is typed where the dialog shows 0, in kN and m.
    float otherwise = 1;
};

/// In each unit system, on the source data file: every entry typed in turn, shown as typed, held as the same value in
/// the model's units, and after a save and KV1's reading of the file held and shown so again.
void CheckUnitEntries(const std::string& source, const std::vector<UnitEntry>& entries);

}  // namespace kovra::test
