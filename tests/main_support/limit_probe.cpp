/*
 * Finds where a dialog entry stops keeping typed values, and carries models through the source
 * file and KV1. MapLimits tries sorted probes, narrows each change between neighbours with
 * LastKept, then asks TypedNear for a typeable value on either side. The keeps callback is called
 * many times, in no steady direction, so its answer must depend on the value alone.
 */
#include "main_support/limit_probe.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "main/project/commands.h"
#include "main/project/source_files.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/text/number_text.h"

namespace kovra::test {

float AsWritten(float value) {
    const std::string text = FormatNumber(value);
    float read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

std::vector<float> SignedProbes(std::initializer_list<float> magnitudes, float own,
                                std::initializer_list<float> multiples, bool multiplesAsWritten) {
    // The set sorts the probes and drops doubles, which makes neighbours in the result neighbours
    // in value, as MapLimits needs.
    std::set<float> values;
    for (float m : magnitudes) values.insert({m, -m});
    for (float k : multiples) {
        const float a = own * k, b = -own * k;
        if (multiplesAsWritten) {
            values.insert({AsWritten(a), AsWritten(b)});
        } else {
            values.insert({a, b});
        }
    }
    return {values.begin(), values.end()};
}

float LastKept(const KeepsValue& keeps, float kept, float other) {
    for (;;) {
        // Halving holds one end kept and the other refused, which the caller must ensure at the
        // start. It stops when no float lies between them.
        const float middle = std::midpoint(kept, other);
        if (middle == kept || middle == other) return kept;
        (keeps(middle) ? kept : other) = middle;
    }
}

std::optional<float> TypedNear(const KeepsValue& keeps, float from, float towards, bool kept, double least) {
    const double size = std::max(std::fabs(static_cast<double>(from)), least);
    // The step is one unit of the fifth significant digit: 345.678 gives 0.01. The floor of
    // `least` keeps the logarithm finite when `from` is 0.
    const double step = std::pow(10.0, std::floor(std::log10(size)) - 4);
    const double away = towards > from ? -1 : 1;
    const double start = std::round(from / step) * step;
    for (int k = 0; k < 4; ++k) {
        // Rounding can cross the limit, so candidates back away from `towards`: for 345.678 with a
        // larger `towards`, 345.68, 345.67, 345.66 and 345.65 are tried in turn.
        const auto value = static_cast<float>(start + k * away * step);
        if (AsWritten(value) == value && keeps(value) == kept) return value;
    }
    return std::nullopt;
}

LimitMap MapLimits(const KeepsValue& keeps, std::vector<float> probes, double least) {
    LimitMap map{std::move(probes), {}, {}};
    for (float value : map.probes) map.kept.push_back(keeps(value));
    for (std::size_t i = 1; i < map.probes.size(); ++i) {
        if (map.kept[i] == map.kept[i - 1]) continue;
        const float inner = map.kept[i] ? map.probes[i] : map.probes[i - 1];
        const float outer = map.kept[i] ? map.probes[i - 1] : map.probes[i];
        const float edge = LastKept(keeps, inner, outer);
        const std::optional<float> inside = TypedNear(keeps, edge, outer, true, least);
        // The search for the refused side starts one float past the edge, the first value known to
        // be refused, and moves away from the kept side.
        const std::optional<float> outside = TypedNear(keeps, std::nextafter(edge, outer), inner, false, least);
        if (inside && outside) map.limits.push_back({*inside, *outside});
    }
    return map;
}

std::vector<std::string> LinesNaming(std::string_view log, std::string_view name) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(log)};
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(name);
        if (at == std::string::npos) continue;
        const auto after = at + name.size();
        // A letter or digit right after the name means a longer one, so U1 is not found in "U10".
        if (after < line.size() && std::isalnum(static_cast<unsigned char>(line[after]))) continue;
        lines.push_back(line);
    }
    return lines;
}

bool OpenCopyRead(TestApp& app, const std::string& source) {
    OpenModelCopy(app, source);
    return app->Header().statusWord.Has(StatusFlag::Kv1Completed);
}

std::string WithOneSidedSteels() {
    std::ifstream file(SourcePath("data/Sample/Sample_S12.DAT"));
    std::ostringstream text;
    text << file.rdbuf();
    std::string source = text.str();
    const std::string last = "S-345M SS3 205000 T(345 0.5 1.5 0.001) P(2 0.5 0.75)";
    const std::size_t at = source.find(last);
    if (at == std::string::npos) return source;
    // The added text starts with a line break and ends without one, so the break after the found
    // line closes the last new record.
    return source.insert(at + last.size(),
                         "\nS-400C SSC 205000 C(400 1.5 30 10) P(0.5)\nS-400T SST 205000 T(400 1.5 30 10) P(0.5)");
}

testing::AssertionResult SaveAndReopen(TestApp& app) {
    if (!app::SaveSourceData(*app)) return testing::AssertionFailure() << "the source data file is not saved";
    // Only a model that KV1 has prepared again from the file has the mark, so the edited one cannot pass for it.
    app->Header().statusWord.Clear(StatusFlag::Kv1Completed);
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    if (!app->Header().statusWord.Has(StatusFlag::Kv1Completed))
        return testing::AssertionFailure() << "KV1 does not read the saved file\n" << app.Log();
    return testing::AssertionSuccess();
}

}  // namespace kovra::test
