/*
 * Checks dialog entries in several unit systems: a value is typed, compared as shown and as
 * stored, saved, read again and compared once more. CheckUnitEntries drives this with a new
 * TestApp for each system, brought into its units by OpenInUnits. The expected values come from
 * the factors in this namespace, not from the conversion that the program applies to the model.
 * Entries may use WordValue to pick their number out of the saved text.
 */
#include "main_support/units_round_trip.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iomanip>

#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/model/unit_change.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "shared/text/number_text.h"
#include "support/files.h"

namespace kovra::test {
namespace {

/// The size of a unit in kN or in m, as the unit tables give it: a tonf is 9.8 kN.
double ForceInKilonewtons(std::int32_t force) {
    // Indexed by the unit's code, so the order must match the codes; at() throws for a code beyond
    // the table.
    constexpr std::array<double, 9> kForces{1, 0.001, 1000, 0.0098, 0.0098, 9.8, 9.8, 0.0044452, 4.4452};
    return kForces.at(static_cast<std::size_t>(force));
}

double LengthInMetres(std::int32_t length) {
    constexpr std::array<double, 7> kLengths{1, 0.01, 0.001, 0.0254, 0.0254, 0.3048, 0.3048};
    return kLengths.at(static_cast<std::size_t>(length));
}

/// What a quantity of the entry in `from` is multiplied by to give it in `to`.
double Factor(const UnitEntry& entry, UnitPair from, UnitPair to) {
    // A load per area has force 1 and length -2: from kN and m to kN and mm the factor is (1 /
    // 0.001)^-2 = 1e-6.
    return std::pow(ForceInKilonewtons(from.force) / ForceInKilonewtons(to.force), entry.force) *
           std::pow(LengthInMetres(from.length) / LengthInMetres(to.length), entry.length);
}

/// The numbers of a line, and the line with each of them cut out.
std::pair<std::vector<float>, std::string> NumbersAndRest(std::string_view line) {
    std::vector<float> numbers;
    std::string rest;
    for (std::size_t at = 0; at < line.size();) {
        // A digit after a letter or digit belongs to a name and stays in the text: "B12 0.50"
        // gives the number 0.5 and the rest "B12 #". A sign stays in the text as well, since a
        // number must begin with a digit here: "-5" gives 5 and "-#".
        const bool afterName = at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) != 0);
        float value = 0;
        const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (!afterName && error == std::errc() && std::isdigit(static_cast<unsigned char>(line[at])) != 0) {
            numbers.push_back(value);
            rest += '#';
            at = static_cast<std::size_t>(end - line.data());
        } else {
            rest += line[at++];
        }
    }
    return {numbers, rest};
}

/// Line for line the same words, each number the same float however it is spelled.
bool SameButSpelling(std::string_view a, std::string_view b) {
    const std::vector<std::string> first = LinesOf(a);
    const std::vector<std::string> second = LinesOf(b);
    return std::ranges::equal(first, second, [](const std::string& x, const std::string& y) {
        return x == y || NumbersAndRest(x) == NumbersAndRest(y);
    });
}

UnitPair Display(const UnitEntry& entry, const Model& model) {
    return entry.display ? entry.display(model) : model.header.Units();
}

/// A value other than the one shown, as the source file carries it: a quarter more, or `otherwise` in the units shown.
float OtherThan(const UnitEntry& entry, float shown, UnitPair display) {
    // A quarter more of 0 would still be 0, hence the separate value below, which is converted
    // from kN and m.
    if (shown != 0) return AsWritten(shown * 1.25F);
    return AsWritten(static_cast<float>(entry.otherwise * Factor(entry, kKilonewtonMetre, display)));
}

bool SameValue(double a, double b) {
    // The tolerance is relative, so it suits large and small units alike: 1000 and 1000.01 agree
    // within 0.02, 1000.03 does not.
    return std::fabs(a - b) <= 2e-5 * std::max(std::fabs(a), std::fabs(b)) + 1e-30;
}

}  // namespace

testing::AssertionResult ChangeUnits(TestApp& app, UnitPair units) {
    app::ModelStore& store = app->store;
    app::GeneralControl control(
        store, app.user, [&store](Model& model, UnitPair to) { app::ConvertModelUnits(model, store.Table(), to); });
    control.general.units = units;
    // The answer has to be ready before Commit, which converts the units only once the user
    // agrees.
    app.user.answers = {ui::Answer::Yes};
    if (const std::string fault = control.Commit(); !fault.empty())
        return testing::AssertionFailure() << "the general control keeps the units: " << fault;
    // An empty fault does not by itself prove the change, so the header is read too.
    if (app->Header().Units() != units) return testing::AssertionFailure() << "the units are not changed";
    return testing::AssertionSuccess();
}

std::string UnitSystemName(UnitPair units) {
    return std::string(units.ForceName()) + " " + std::string(units.LengthName());
}

testing::AssertionResult OpenInUnits(TestApp& app, const std::string& source, UnitPair units) {
    if (!OpenCopyRead(app, source)) return testing::AssertionFailure() << "KV1 does not read " << source;
    // A file already in these units is not saved and read a second time.
    if (app->Header().Units() == units) return testing::AssertionSuccess();
    if (testing::AssertionResult changed = ChangeUnits(app, units); !changed) return changed;
    if (testing::AssertionResult read = SaveAndReopen(app); !read) return read;
    if (app->Header().Units() != units) return testing::AssertionFailure() << "the file is not read in the units";
    return testing::AssertionSuccess();
}

void CheckUnitEntries(const std::string& source, const std::vector<UnitEntry>& entries, ThereAndBack thereAndBack) {
    const std::string file = std::filesystem::path(source).filename().string();
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(file + " in " + UnitSystemName(units));
        TestApp app;
        // A failed ASSERT leaves the whole function, so the remaining unit systems are then not
        // tried.
        ASSERT_TRUE(OpenInUnits(app, source, units)) << app.Log();
        std::vector<float> typed;
        std::vector<double> held;
        for (const UnitEntry& entry : entries) {
            const Model& model = app->store.model;
            const UnitPair display = Display(entry, model);
            const float value = OtherThan(entry, entry.shown(*app), display);
            typed.push_back(value);
            // Counted before typing, so that the message quotes a box only if this entry raised
            // one.
            const std::size_t asked = app.user.texts.size();
            EXPECT_EQ(entry.type(*app, value), ui::CommitResult::Written)
                << entry.name << " " << FormatNumber(value)
                << (app.user.texts.size() > asked ? ": " + app.user.texts.back() : std::string());
            // Exact equality is meant: the value has already been through AsWritten, so no
            // rounding is left to excuse.
            EXPECT_EQ(entry.shown(*app), value)
                << entry.name << ": not shown as typed, but as " << std::setprecision(9) << entry.shown(*app);
            // A length typed as 5 in m, in a model held in mm, is expected to be stored as 5 *
            // 1000 = 5000.
            const double expected = value * Factor(entry, display, model.header.Units());
            // Kept in kN and m, taken from what the model really stored, for the comparison after
            // the file is read again.
            held.push_back(entry.stored(model) * Factor(entry, model.header.Units(), kKilonewtonMetre));
            EXPECT_PRED2(SameValue, entry.stored(model), expected)
                << entry.name << ": typed " << FormatNumber(value) << " in " << UnitSystemName(display);
        }
        ASSERT_TRUE(SaveAndReopen(app));
        // The loop above adds one typed and one held value for each entry even when a check fails,
        // so k fits all three lists.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const UnitEntry& entry = entries[k];
            const Model& model = app->store.model;
            EXPECT_PRED2(SameValue, entry.shown(*app), typed[k]) << entry.name << ": shown otherwise after reading";
            EXPECT_PRED2(SameValue, entry.stored(model) * Factor(entry, model.header.Units(), kKilonewtonMetre),
                         held[k])
                << entry.name << ": read back as another value";
            if (!entry.written) continue;
            const std::optional<double> word = entry.written(SavedSource(app));
            const UnitPair section = entry.fileUnits.value_or(model.header.Units());
            // An absent word fails the check before it is dereferenced. The number is converted
            // from the section's units to those shown, where it was typed.
            EXPECT_TRUE(word && SameValue(*word * Factor(entry, section, Display(entry, model)), typed[k]))
                << entry.name << ": written as " << word.value_or(NAN) << " " << UnitSystemName(section);
        }
        if (thereAndBack == ThereAndBack::NotTried) continue;
        // Another system and back again: the file as saved.
        const std::string saved = SavedSource(app);
        // The other system always differs from the current one: kN and m goes by way of kN and mm,
        // the others by way of kN and m.
        ASSERT_TRUE(
            ChangeUnits(app, units == kKilonewtonMetre ? UnitPair{kKilonewton, kMillimetre} : kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app));
        ASSERT_TRUE(ChangeUnits(app, units));
        ASSERT_TRUE(SaveAndReopen(app));
        EXPECT_TRUE(SameButSpelling(SavedSource(app), saved)) << "after a change of units and back:\n"
                                                              << Differences(saved, SavedSource(app));
    }
}

std::optional<double> WordValue(std::string_view file, std::string_view line, std::string_view key, int nth) {
    for (std::size_t at = 0; at < file.size();) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(file.find('\n', at), file.size());
        const std::string_view text = file.substr(at, end - at);
        at = end + 1;
        if (!text.starts_with(line)) continue;
        // The search starts behind the line's opening words, so a key inside them is not found. A
        // line without the key is passed over, but the first one that holds it decides the result,
        // even if it has too few numbers.
        const std::size_t found = text.find(key, line.size());
        if (found == std::string_view::npos) continue;
        std::string_view rest = text.substr(found + key.size());
        for (int k = 0;; ++k) {
            // Digits within names count as numbers here: after the first space of "node N3 Px=10",
            // number 0 is 3 and number 1 is 10.
            const std::size_t start = rest.find_first_of("+-.0123456789");
            if (start == std::string_view::npos) return std::nullopt;
            rest.remove_prefix(start);
            double value = 0;
            // from_chars takes a minus but no leading plus, so a plus is stepped over.
            const auto [stop, error] =
                std::from_chars(rest.data() + (rest.front() == '+'), rest.data() + rest.size(), value);
            // A sign or point with no digits behind it, as the dash in "3-N4", ends the search
            // with no value.
            if (error != std::errc()) return std::nullopt;
            if (k == nth) return value;
            rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()));
        }
    }
    return std::nullopt;
}

}  // namespace kovra::test
