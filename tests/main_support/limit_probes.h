#pragma once

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/hd/hd_model.h"
#include "formats/hd/shear_spring_record.h"
#include "main/app/kovra_app.h"
#include "shared/text/number_text.h"

// What the limit tests share: the probing of one entry of a dialog for the values where it stops keeping what is
// typed, the values a user types on either side of such a limit, and the way back through the source data file.

namespace kovra::test {

/// A number as the source file carries it.
inline float AsWritten(float value) {
    const std::string text = FormatNumber(value);
    float read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

/// The value next to `from`, on its side of a limit, as a user types it: five significant digits (of `smallest` at
/// least), stepping away from `towards`, the first that the file carries as typed and that `keeps(value)` finds `kept`.
template <typename Keeps>
std::optional<float> TypedNear(float from, float towards, bool kept, Keeps keeps, double smallest = 1e-4) {
    const double size = std::max(std::fabs(static_cast<double>(from)), smallest);
    const double step = std::pow(10.0, std::floor(std::log10(size)) - 4);
    const double away = towards > from ? -1 : 1;
    const double start = std::round(from / step) * step;
    for (int k = 0; k < 4; ++k) {
        const auto value = static_cast<float>(start + k * away * step);
        if (AsWritten(value) == value && keeps(value) == kept) return value;
    }
    return std::nullopt;
}

/// The lines of a log that name `name`, as a word of its own.
inline std::vector<std::string> LinesNaming(const std::string& log, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(name);
        if (at == std::string::npos) continue;
        const auto after = at + name.size();
        if (after < line.size() && std::isalnum(static_cast<unsigned char>(line[after]))) continue;
        lines.push_back(line);
    }
    return lines;
}

/// Those of them that are warnings or errors.
inline std::vector<std::string> FindingsNaming(const std::string& log, const std::string& name) {
    std::vector<std::string> lines = LinesNaming(log, name);
    std::erase_if(lines, [](const std::string& line) {
        return line.find("Warning") == std::string::npos && line.find("Error") == std::string::npos;
    });
    return lines;
}

/// The warnings and errors naming a section that no member uses, but KV1's note that it is not in use.
inline std::vector<std::string> FindingsNamingUnusedSection(const std::string& log, const std::string& section) {
    std::vector<std::string> lines = FindingsNaming(log, section);
    std::erase_if(lines, [](const std::string& line) { return line.find("not in use") != std::string::npos; });
    return lines;
}

/// Equal as a value read back through the source file.
inline bool Near(float a, float b) {
    return std::fabs(a - b) <= 2e-5F * std::max(1.0F, std::fabs(a));
}

class TestApp;

/// The bytes of a record from `from` on, read as floats: the one that holds `inside` is set to `outside`, as a
/// source file gives the value beyond a limit that the dialog does not store. Where several hold it, the one that
/// differs from `reference`, the record as it was before the value was typed. False, and the record unchanged, where
/// none is found so: the record keeps the entry in another form, and only the dialog's side of the limit is checked.
template <typename Record>
bool ReplaceValue(Record& record, const Record& reference, std::size_t from, float inside, float outside) {
    const auto floatAt = [](const Record& of, std::size_t offset) {
        float value = 0;
        std::memcpy(&value, reinterpret_cast<const unsigned char*>(&of) + offset, sizeof value);
        return value;
    };
    std::vector<std::size_t> holding;
    for (std::size_t offset = from; offset + sizeof(float) <= sizeof(Record); offset += sizeof(float)) {
        if (floatAt(record, offset) == inside) holding.push_back(offset);
    }
    if (holding.size() > 1) {
        std::erase_if(holding, [&](std::size_t offset) { return floatAt(reference, offset) == inside; });
    }
    if (holding.size() != 1) return false;
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + holding.front(), &outside, sizeof outside);
    return true;
}

/// Both signs of each magnitude, and both signs of each multiple of the entry's own value `own` (as the file carries
/// it, unless `multiplesAsWritten` is false).
std::vector<float> SignedProbes(std::initializer_list<float> magnitudes, float own = 0,
                                std::initializer_list<float> multiples = {}, bool multiplesAsWritten = true);

/// Whether the dialog keeps a value typed into the entry probed.
using KeepsValue = std::function<bool(float)>;

/// The last float on the side of `kept` between two values that `keeps` treats otherwise.
float LastKept(const KeepsValue& keeps, float kept, float other);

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

/// Opens a copy of the folder of the source data file, so that the records beside it are found; whether KV1 read it.
bool OpenCopyRead(TestApp& app, const std::string& source);

/// The sample building's source with a steel of each one-sided model besides its own, which no sample has.
std::string WithOneSidedSteels();

/// A U-type record of the model as its dialog stores it after a switch to it, with the defaults completed that a few
/// models need to be accepted at all, as the source file carries them; none when the dialog does not accept them.
std::optional<HdRecordBuffer> DefaultUniaxialRecord(app::CKovraApp& app, HdModel model);

/// Saves the source data file and opens it again as the user would: KV1 must prepare the model from the file anew.
testing::AssertionResult SaveAndReopen(TestApp& app);

/// The lines of a log that say that a value was not taken as given: the preparation's errors and warnings, and the
/// words of either program that something failed or that a value was modified or replaced. Two warnings tell the
/// mechanics of the model rather than the reading of a value, and are none: that fewer modes are extracted than asked
/// for, a fact of the whole model's masses that a weight far beyond the others may bring, and that an initial force
/// typed lies beyond a member's yielding.
std::vector<std::string> FindingsOf(const std::string& log);

}  // namespace kovra::test
