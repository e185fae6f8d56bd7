#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "main/project/kovra_app.h"

// What the limit tests share: the probing of one entry of a dialog for the values where it stops keeping what is
// typed, the values a user types on either side of such a limit, and the way back through the source data file.

namespace kovra::test {

class TestApp;

/// A number as the source file carries it.
float AsWritten(float value);

/// Both signs of each magnitude, and both signs of each multiple of the entry's own value `own` (as the file carries
/// it, unless `multiplesAsWritten` is false).
std::vector<float> SignedProbes(std::initializer_list<float> magnitudes, float own = 0,
                                std::initializer_list<float> multiples = {}, bool multiplesAsWritten = true);

/// Whether the dialog keeps a value typed into the entry probed.
using KeepsValue = std::function<bool(float)>;

/// The last float on the side of `kept` between two values that `keeps` treats otherwise.
float LastKept(const KeepsValue& keeps, float kept, float other);

/// The value next to `from`, on its side of a limit, as a user types it: five significant digits, at least those of
/// `least`, and carried by the file as typed. None when the four nearest such values are not on that side.
std::optional<float> TypedNear(const KeepsValue& keeps, float from, float towards, bool kept, double least = 1e-4);

/// A limit of an entry as a user types either side of it.
struct Limit {
    float inside;
    float outside;
};

/// The probes, whether each is kept, and the limits between neighbours that are treated otherwise; a limit finer
/// than the file's digits (only a float apart) is left out.
struct LimitMap {
    std::vector<float> probes;
    std::vector<bool> kept;
    std::vector<Limit> limits;
};
LimitMap MapLimits(const KeepsValue& keeps, std::vector<float> probes, double least = 1e-4);

/// The lines of the message window that name `name` as a whole word.
std::vector<std::string> LinesNaming(std::string_view log, std::string_view name);

/// Opens a copy of the folder of the source data file, so that the records beside it are found; whether KV1 read it.
bool OpenCopyRead(TestApp& app, const std::string& source);

/// The sample building's source with a steel of each one-sided model besides its own, which no sample has.
std::string WithOneSidedSteels();

/// Saves the source data file and opens it again as the user would: KV1 must prepare the model from the file anew.
testing::AssertionResult SaveAndReopen(TestApp& app);

}  // namespace kovra::test
