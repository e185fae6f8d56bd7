#include "main/source_writer/undeclared_hds_in_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

#include "formats/hd/hd_record.h"
#include "main/source_writer/keeping/internal.h"
#include "main/source_writer/source_sections.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/names/hd_name_text.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

using namespace keeping;

/// A word that names an HD: a few letters of a prefix, or a key and its parenthesis as in "z(U1", then the name. The
/// model's composition leaves out the names that it has no HD for, so these words are left out where a line of the
/// file is matched with a composed one.
bool IsHdWord(std::string_view word) {
    for (std::size_t at = 0; at < word.size() && at <= 3; ++at) {
        if (!LeadingHdName(word.substr(at)).empty()) return true;
        if (!IsLetter(word[at]) && word[at] != '(') return false;
    }
    return false;
}

/// The line's text stays whole: two lines are one item when their texts are equal, which no two members' lines are.
LineInfo InfoBesideHds(std::string_view line) {
    LineInfo info = InfoOf(line, Form::Members);
    std::erase_if(info.words, IsHdWord);
    return info;
}

/// The text of a line behind the word that names its member, up to its comment.
std::string DataBehindName(std::string_view line) {
    const std::vector<Word> words = WordsOf(line);
    if (words.size() < 2) return {};
    return std::string(line.substr(words[1].begin, words.back().end - words[1].begin));
}

/// A member's lines and what they are matched against.
class KindLines {
public:
    KindLines(const Section* file, const Section* composed, std::size_t members, const Grid& grid) : grid_(grid) {
        if (file == nullptr || composed == nullptr) return;
        file_ = &file->body;
        std::vector<const std::string*> records;
        for (const std::string& line : composed->body) {
            if (!IsComment(line)) records.push_back(&line);
        }
        // The section's own lines come before those of its members, one line each.
        if (records.size() >= members)
            records_.assign(records.end() - static_cast<std::ptrdiff_t>(members), records.end());
    }

    /// The data of the first line of the file that names the member, as the preparation read it; nothing when no line
    /// does.
    std::optional<std::string> Of(std::size_t member) const {
        if (file_ == nullptr || member >= records_.size()) return std::nullopt;
        const LineInfo record = InfoBesideHds(*records_[member]);
        for (const std::string& line : *file_) {
            if (IsComment(line) || IsTitle(line)) continue;
            // Named by a range or word for word, or with its words in another order.
            const LineInfo info = InfoBesideHds(line);
            if (NamesRecord(info.words, record.words, &grid_) || SameItem(info, record, Form::Members))
                return DataBehindName(line);
        }
        return std::nullopt;
    }

private:
    const Grid& grid_;
    const Lines* file_ = nullptr;
    std::vector<const std::string*> records_;
};

class Finder {
public:
    Finder(const Model& model, std::vector<UndeclaredHd>& found) : model_(model), found_(found) {}

    /// Where the component has no HD, the name that `read` finds, when the table has no HD of that name.
    template <MemberRecord Member>
    void Note(const Member& member, std::int32_t index, const ComponentRef& component, std::string_view read) {
        if (component.hd != kNoHd || read.empty()) return;
        const std::string_view name = read.substr(0, kMaxHdNameLength);
        if (FindHd(model_.hdTable, name) != nullptr) return;
        found_.push_back({KindOf<Member>(), index, ComponentPlace(member, component), std::string(name)});
    }

private:
    const Model& model_;
    std::vector<UndeclaredHd>& found_;
};

/// Without a section one name serves both ends: the second end's name stands for the first's where that has none.
void FindBeamHds(Finder& finder, const BeamRecord& beam, std::int32_t index, std::string_view text) {
    using enum BeamFlag;
    std::array<std::string_view, 2> flexural{HdNameAfter(text, kBeamFlexuralHdPrefixes[kEnd1]),
                                             HdNameAfter(text, kBeamFlexuralHdPrefixes[kEnd2])};
    if (!HasSection(beam)) {
        if (flexural[kEnd1].empty()) flexural[kEnd1] = flexural[kEnd2];
        if (flexural[kEnd2].empty()) flexural[kEnd2] = flexural[kEnd1];
    }
    for (int end : kBothEnds) {
        if (beam.HasFlexural(end)) finder.Note(beam, index, beam.flexural[end], flexural[end]);
    }
    if (beam.flags.Has(Shear)) finder.Note(beam, index, beam.shear, HdNameAfter(text, kShearHdPrefix));
    if (beam.flags.Has(Axial)) finder.Note(beam, index, beam.axial, HdNameAfter(text, kAxialHdPrefix));
    if (beam.flags.Has(Torsion)) finder.Note(beam, index, beam.torsion, HdNameAfter(text, kTorsionHdPrefix));
}

/// A name for both planes comes first; without a section, a plane without a name of its own takes the other's.
std::array<std::string_view, 2> PlaneNames(std::string_view text, const PlanePrefixes& prefixes, bool hasSection) {
    const std::string_view both = HdNameAfter(text, prefixes.both);
    if (!both.empty()) return {both, both};
    std::array<std::string_view, 2> names{HdNameAfter(text, prefixes.byPlane[kPlaneX]),
                                          HdNameAfter(text, prefixes.byPlane[kPlaneY])};
    if (!hasSection) {
        if (names[kPlaneX].empty()) names[kPlaneX] = names[kPlaneY];
        if (names[kPlaneY].empty()) names[kPlaneY] = names[kPlaneX];
    }
    return names;
}

void FindColumnHds(Finder& finder, const ColumnRecord& column, std::int32_t index, std::string_view text) {
    using enum ColumnFlag;
    const bool hasSection = HasSection(column);
    if (!column.flags.Has(MultiSpring)) {
        for (int end : kBothEnds) {
            const auto names = PlaneNames(text, kColumnFlexuralHdPrefixes[end], hasSection);
            for (int plane : kBothPlanes) {
                if (column.HasFlexural(plane, end))
                    finder.Note(column, index, column.Flexural(plane, end), names[plane]);
            }
        }
    }
    if (column.flags.Has(Axial)) finder.Note(column, index, column.axial, HdNameAfter(text, kAxialHdPrefix));
    const std::string_view ring = HdNameAfter(text, kShearRingHdPrefix);
    if (column.flags.Has(BiaxialShear)) {
        finder.Note(column, index, column.BiaxialShear(), ring);
    } else if (column.flags.Has(UniaxialShear) && ring.empty()) {
        const auto names = PlaneNames(text, kColumnShearHdPrefixes, hasSection);
        for (int plane : kBothPlanes) {
            if (column.HasPlane(plane)) finder.Note(column, index, column.shear[plane], names[plane]);
        }
    }
    if (column.flags.Has(Torsion)) finder.Note(column, index, column.torsion, HdNameAfter(text, kTorsionHdPrefix));
}

void FindWallHds(Finder& finder, const WallRecord& wall, std::int32_t index, std::string_view text) {
    if (!wall.flags.Has(WallFlag::MultiSpring)) {
        for (int end : kBothEnds)
            finder.Note(wall, index, wall.flexural[end], HdNameAfter(text, kWallFlexuralHdPrefixes[end]));
        finder.Note(wall, index, wall.axial, HdNameAfter(text, kAxialHdPrefix));
    }
    finder.Note(wall, index, wall.shear, HdNameAfter(text, kShearHdPrefix));
}

/// KV1 runs an element on the direction that it can and drops the springs of one whose shear HD it does not know.
bool LacksPair(const ShearElementRecord& element) {
    return !element.DefinesPair(kPairX) || !element.DefinesPair(kPairZ);
}

/// The shear HD of each direction as KV1 reads it: the first U-type name of its part of the line.
void FindShearElementHds(Finder& finder, const ShearElementRecord& element, std::int32_t index, std::string_view text) {
    for (int pair : kBothPairs) {
        if (element.DefinesPair(pair)) continue;
        const std::string_view part = ShearPairText(text, pair == kPairX ? 'x' : 'z');
        finder.Note(element, index, element.shear[pair], FirstUniaxialHdName(part));
    }
}

/// The groups of a toggle's line as KV1 reads them: "C(" the damper and a Maxwell unit's spring, "S(" a Voigt unit's
/// spring, "A(" the arms and, with an inner link, its joint; a later group stands for an earlier one.
void FindToggleHds(Finder& finder, const ToggleRecord& toggle, std::int32_t index, std::string_view text) {
    using enum ToggleFlag;
    std::string_view dashpot, spring, arms, joint;
    for (const HdNameGroup& group : HdNameGroups(text, "CSA")) {
        const auto name = [&](std::size_t k) { return k < group.names.size() ? group.names[k] : std::string_view(); };
        if (group.key == 'A') {
            arms = name(0);
            joint = name(1);
        } else if (group.key == 'C') {
            dashpot = name(0);
            if (toggle.flags.Has(Maxwell) && group.names.size() > 1) spring = name(1);
        } else if (toggle.flags.Has(Voigt) && spring.empty()) {
            spring = name(0);
        }
    }
    finder.Note(toggle, index, toggle.dashpot, dashpot);
    if (toggle.flags.HasAny({Maxwell, Voigt})) finder.Note(toggle, index, toggle.spring, spring);
    finder.Note(toggle, index, toggle.arm1, arms);
    if (toggle.HasInnerLink()) finder.Note(toggle, index, toggle.joint, joint);
}

/// A toggle always has a name, and its line begins with it: the data behind the name of the first such line.
std::optional<std::string> ToggleLineData(const Section* file, std::string_view name) {
    if (file == nullptr) return std::nullopt;
    for (const std::string& line : file->body) {
        if (IsComment(line) || IsTitle(line)) continue;
        const std::vector<Word> words = WordsOf(line);
        if (!words.empty() && std::string_view(line).substr(words[0].begin, words[0].end - words[0].begin) == name)
            return DataBehindName(line);
    }
    return std::nullopt;
}

template <MemberRecord Member>
bool MayLackHds(const Member& member) {
    if constexpr (std::is_same_v<Member, ShearElementRecord>) {
        return LacksPair(member);
    } else {
        return IsFaulty(member);
    }
}

template <MemberRecord Member>
void FindInKind(Finder& finder, const std::vector<Member>& members, const KindLines& lines, auto find) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!MayLackHds(members[i])) continue;
        if (const std::optional<std::string> text = lines.Of(i))
            find(finder, members[i], static_cast<std::int32_t>(i), *text);
    }
}

template <MemberRecord Member>
bool AnyMayLackHds(const std::vector<Member>& members) {
    return std::ranges::any_of(members, [](const Member& member) { return MayLackHds(member); });
}

}  // namespace

std::vector<UndeclaredHd> UndeclaredHdsInFile(const Model& model, std::string_view fileText) {
    std::vector<UndeclaredHd> found;
    if (!AnyMayLackHds(model.beams) && !AnyMayLackHds(model.columns) && !AnyMayLackHds(model.walls) &&
        !AnyMayLackHds(model.shearElements) && !AnyMayLackHds(model.toggles))
        return found;

    const SplitText file = Split(fileText);
    const SplitText composed = Split(WriteStructureSections(model) + WriteFrameMemberSections(model));
    const Grid grid = GridOf(composed);
    const auto lines = [&](const std::string& id, std::size_t members) {
        return KindLines(Find(file, id), Find(composed, id), members, grid);
    };
    Finder finder(model, found);
    FindInKind(finder, model.beams, lines("beam#0", model.beams.size()), FindBeamHds);
    FindInKind(finder, model.columns, lines("column#0", model.columns.size()), FindColumnHds);
    FindInKind(finder, model.walls, lines("wall#0", model.walls.size()), FindWallHds);
    FindInKind(finder, model.shearElements, lines("shear element#0", model.shearElements.size()), FindShearElementHds);
    for (std::size_t i = 0; i < model.toggles.size(); ++i) {
        const ToggleRecord& toggle = model.toggles[i];
        if (!IsFaulty(toggle)) continue;
        if (const std::optional<std::string> text = ToggleLineData(Find(file, "toggle#0"), toggle.name.View()))
            FindToggleHds(finder, toggle, static_cast<std::int32_t>(i), *text);
    }
    return found;
}

}  // namespace kovra::app
