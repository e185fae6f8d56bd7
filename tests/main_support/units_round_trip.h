#pragma once

#include <functional>
#include <optional>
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

/// The conversion of the model's units that the general control makes once the user agrees.
testing::AssertionResult ChangeUnits(TestApp& app, UnitPair units);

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
    /// The value as the saved source data file writes it, read from the words of its line; none where it is not
    /// checked.
    std::function<std::optional<double>(std::string_view file)> written = {};
    /// The units of the section that writes it, when they are not the model's.
    std::optional<UnitPair> fileUnits = {};
};

/// The number that follows `key` on the first line of the file that begins with `line` and holds it, or the `nth`
/// number after it ("offset(" and 3 give the X of the second end of "offset(0.1 0 0, 0.2 0 0)"); none where there is
/// none.
std::optional<double> WordValue(std::string_view file, std::string_view line, std::string_view key, int nth = 0);

/// Whether a change of units and back, after the entries were typed and saved, is tried on the file: then every line
/// of it gives the same numbers again, in the same words, though a number composed after an edit as "2500.0" may come
/// back as "2500".
enum class ThereAndBack { NotTried, SameValues };

/// In each unit system, on the source data file: every entry typed in turn, shown as typed, held as the same value in
/// the model's units, and after a save and KV1's reading of the file held and shown so again; where an entry says so,
/// written in the units of its section; unless `NotTried`, a change of units and back then gives the file as saved. The
/// factors are those of the unit tables, 9.8 kN a tonf.
void CheckUnitEntries(const std::string& source, const std::vector<UnitEntry>& entries,
                      ThereAndBack thereAndBack = ThereAndBack::SameValues);

}  // namespace kovra::test
