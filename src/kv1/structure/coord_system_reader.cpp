/*
 * Reads local coordinate systems from their input section, checks them, converts their lengths to
 * model units and echoes them in the report. Each line must give a new valid name, an origin, and
 * either two angles or two axis triples, from which the unit axes are made. Bad lines are logged
 * and skipped, so one of them doesn't stop the rest. The list starts with the global system, which
 * also guards its name against reuse.
 */
#include "kv1/structure/coord_system_reader.h"

#include <algorithm>
#include <limits>

#include "kv1/source/keywords.h"
#include "shared/geometry/coord_systems.h"
#include "shared/names/structure_names.h"
#include "shared/text/field_pattern.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {
namespace {

constexpr std::array kFirstAxisFlags{CoordFlag::FirstIsX, CoordFlag::FirstIsY, CoordFlag::FirstIsZ};
constexpr std::array kSecondAxisFlags{CoordFlag::SecondIsX, CoordFlag::SecondIsY, CoordFlag::SecondIsZ};
// The header keeps the count in 16 bits, so the list, with the global system included, stops at
// 65535.
constexpr std::size_t kMostSystems = std::numeric_limits<std::uint16_t>::max();

/// Empty when the first "LC" of the line begins no valid name.
std::string_view SystemName(std::string_view line) {
    // Without "LC" the search gives npos, which is cut to the line's size; the word is then empty
    // instead of substr throwing.
    const std::string_view word = Scanner(line.substr(std::min(line.find("LC"), line.size()))).TakeWord();
    return IsReadableName(StructureItem::CoordSystem, word) ? word : std::string_view();
}

int ReadTriple(std::string_view text, std::string_view pattern, Float3& triple) {
    return ReadFieldPattern(text, pattern, {&triple[0], &triple[1], &triple[2]});
}

/// Takes the first two of "X(...)", "Y(...)" and "Z(...)".
bool ReadAxisTriples(std::string_view line, CoordSystemRecord& system) {
    bool hasFirst = false;
    for (Scanner scanner(line); !scanner.AtEnd();) {
        const char letter = scanner.TakeChar();
        // A letter counts only with a bracket right after it, so axis letters in other words of
        // the line are passed over.
        if (!IsOneOf(letter, "XYZ") || !scanner.Take('(')) continue;
        const int count = ReadTriple(scanner.Rest(), "3", hasFirst ? system.second : system.first);
        if (count == 0) continue;
        // A triple with one or two numbers spoils the whole line, whereas a bracket with none is
        // skipped.
        if (count < 3) return false;
        // The flag records which axis was named: "Y(...) Z(...)" sets FirstIsY and SecondIsZ. A
        // third triple is never looked at.
        system.flags.Set((hasFirst ? kSecondAxisFlags : kFirstAxisFlags)[letter - 'X']);
        if (hasFirst) return true;
        hasFirst = true;
    }
    return false;
}

bool ReadDefinition(std::string_view line, CoordSystemRecord& system) {
    if (ReadTriple(line, "3\torigin", system.origin) < 3) return false;
    // Angles take precedence: once both are found, any axis triples on the line are ignored.
    if (const std::vector<float> angles = ReadFieldPattern(line, "+2\tangle"); angles.size() == 2) {
        system.first = {angles[0], angles[1], 0};
        system.flags.Set(CoordFlag::ByAngles);
        system.flags.Set(CoordFlag::InclinedYZ, !Contains(line, "X-Z incline"));
        SetAxesFromAngles(system);
        return true;
    }
    system.flags.Set(CoordFlag::Vectors, Contains(line, "vector"));
    return ReadAxisTriples(line, system) && SetAxesFromVectors(system);
}

void ScaleLengths(CoordSystemRecord& system, double factor) {
    system.origin = Narrow(factor * Vec3(system.origin));
    // Only points are lengths. Angles and direction vectors must keep their values, and the axes,
    // already worked out, are directions that a common positive factor doesn't change.
    if (!system.IsByPoints()) return;
    system.first = Narrow(factor * Vec3(system.first));
    system.second = Narrow(factor * Vec3(system.second));
}

std::string TripleText(const Float3& triple) {
    return fmt::format("{}, {}, {}", FormatNumber(triple[0]), FormatNumber(triple[1]), FormatNumber(triple[2]));
}

void EchoCoordSystems(std::span<const CoordSystemRecord> systems, ReportWriter& report) {
    report.Print("\n\n{}  LOCAL COORDINATE SYSTEMS", report.NextChapter());
    report.Write("\nName: origin (X0 Y0 Z0), unit vector {x y z}");
    for (const CoordSystemRecord& system : systems) {
        report.Print("\n{}: origin ({}) X{{{}}} Y{{{}}} Z{{{}}}", system.name.View(), TripleText(system.origin),
                     TripleText(system.axes[0]), TripleText(system.axes[1]), TripleText(system.axes[2]));
    }
}

}  // namespace

void ReadCoordSystems(const StageContext& context) {
    const CoordSystemRecord global = CoordSystemRecord::Global();
    std::vector<CoordSystemRecord> systems{global};
    SectionReader section = context.BeginSection(SourceSection::Coordinate);
    const float toModel = section.ToModel().length;
    while (const auto line = section.ReadDataLine()) {
        if (global.name == Scanner(*line).TakeWord()) continue;  // some saved files list it with the others

        const std::string_view name = SystemName(*line);
        CoordSystemRecord system{.name = name};
        const bool repeated = std::ranges::any_of(systems, [&](const auto& other) { return other.name == name; });
        // The tests run in this order, so a line without a valid name is not parsed further. A
        // full list counts as a bad line too.
        const bool valid = !name.empty() && ReadDefinition(*line, system) && systems.size() < kMostSystems;
        // A line can get both messages, but its text is logged once, after them.
        if (repeated) context.log.PrintMessage(Kv1Message::CoincidentCoordSystemName, name);
        if (!valid) context.log.PrintMessage(Kv1Message::BadCoordSystemLine);
        if (repeated || !valid) {
            context.log.PrintLine(*line);
            continue;
        }
        ScaleLengths(system, toModel);
        systems.push_back(system);
    }

    // With nothing but the global system the list is emptied and the count is 0. Otherwise the
    // global one is counted: two systems read give 3, though the echo shows two.
    if (systems.size() == 1) {
        systems.clear();
    } else {
        EchoCoordSystems(std::span(systems).subspan(1), context.report);
    }
    context.model.header.coordSystemCount = static_cast<std::uint16_t>(systems.size());
    context.model.coordSystems = std::move(systems);
}

}  // namespace kovra::kv1
