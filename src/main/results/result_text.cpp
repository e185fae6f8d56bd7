#include "main/results/result_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

#include "formats/member_kinds.h"
#include "formats/results/element_tables.h"

namespace kovra::app {
namespace {

using enum ResultTextKind;

std::uint32_t CodeOf(ResultTextKind kind) {
    return static_cast<std::uint32_t>(kind);
}

ResultTextKind KindOfCode(std::uint32_t code) {
    return static_cast<ResultTextKind>(code);
}

ResultTextKind MemberTable(MemberKind kind) {
    return MemberTextKind(InfoOf(kind).dataKind);
}

std::optional<MemberKind> ElementKindOf(ResultTextKind kind) {
    const std::optional<DataKind> members = MembersOf(kind);
    if (!members) return std::nullopt;
    return MemberKindOf(*members);
}

/// The members of the kind; of dampers, the damping elements without their sub-elements.
std::int32_t MemberCount(const MemberCounts& counts, MemberKind kind) {
    switch (kind) {
        case MemberKind::Beam: return counts.beams;
        case MemberKind::Column: return counts.columns;
        case MemberKind::Wall: return counts.walls;
        case MemberKind::ShearElement: return counts.shearElements;
        case MemberKind::Link: return counts.links;
        case MemberKind::Cable: return counts.cables;
        case MemberKind::Spring: return counts.springs;
        case MemberKind::Isolator: return counts.isolators;
        case MemberKind::Damper: return counts.dampers;
        case MemberKind::Toggle: return counts.toggles;
        case MemberKind::Panel: return counts.panels;
    }
    return 0;
}

bool HasModeRecords(const ModelHeader& header) {
    using enum StatusFlag;
    return header.statusWord.HasAny({ModesOfStage0, ModesOfStage1, ModesOfStage2});
}
bool HasMotion(const ModelHeader& header) {
    return header.IsDynamic() && header.currentStep != 0;
}
bool HasFloors(const ModelHeader& header) {
    return header.floorCount > 0;
}
bool HasStories(const ModelHeader& header) {
    return header.floorCount > 0 && header.storyCount > 0;
}
std::function<bool(const ModelHeader&)> HasMembers(MemberKind kind) {
    return [kind](const ModelHeader& header) { return MemberCount(header.memberCounts, kind) > 0; };
}

struct KindRow {
    ResultTextKind kind;
    std::string_view text;  ///< in the kind list
    std::function<bool(const ModelHeader&)> listed;
};

const std::vector<KindRow>& KindTable() {
    using H = const ModelHeader&;
    using enum MemberKind;
    static const std::vector<KindRow> kRows{
        {Modes, "Mode period", HasModeRecords},
        {FloorForce, "Floor lateral force", HasFloors},
        {FloorMoment, "Floor overturn-moment", HasFloors},
        {FloorDisplacement, "Floor displacement", HasFloors},
        {FloorAcceleration, "Floor acceleration", [](H h) { return HasFloors(h) && HasMotion(h); }},
        {FloorVelocity, "Floor velocity", [](H h) { return HasFloors(h) && HasMotion(h); }},
        {FloorTorsion, "Floor torional results", HasFloors},
        {FloorSpecific, "Floor results sp-direction", [](H h) { return HasFloors(h) && h.HasSpecificDirection(); }},
        {StoryEccentricity, "Story eccentricity",
         [](H h) { return HasStories(h) && h.Has(StatusFlag::EccentricityWritten); }},
        {StoryShear, "Story shear force", HasStories},
        {StoryDrift, "Interstory center D", HasStories},
        {StoryShearAngle, "Interstory shear D", HasStories},
        {StoryRotation, "Interstory rotation", HasStories},
        {StoryMoment, "Story overturn-moment", HasStories},
        {StoryMemberDrift, "Element maximum drift", [](H h) { return HasStories(h) && h.Has(OutputFlag::Emd); }},
        {StoryNcDrift, "Interstory NC D", [](H h) { return HasStories(h) && h.Has(OutputFlag::Ncd); }},
        {StoryPDelta, "P-Delta shear force",
         [](H h) {
             return HasStories(h) &&
                    h.analysisWord.HasAny({AnalysisFlag::PDeltaEquivalent, AnalysisFlag::PDeltaEquilibrium});
         }},
        {StoryTorsion, "Story torional results", HasStories},
        {StorySpecific, "Story results sp-direction", [](H h) { return HasStories(h) && h.HasSpecificDirection(); }},
        {SupernodeDisplacement, "Supernode displacement", [](H h) { return h.supernodeCount > 0; }},
        {SupernodeAcceleration, "Supernode acceleration", [](H h) { return h.supernodeCount > 0 && HasMotion(h); }},
        {SupernodeVelocity, "Supernode velocity", [](H h) { return h.supernodeCount > 0 && HasMotion(h); }},
        {NodeDisplacement, "Node displacement", [](H) { return true; }},
        {NodeAcceleration, "Node acceleration", HasMotion},
        {NodeVelocity, "Node velocity", HasMotion},
        {Reactions, "Support reactions", [](H h) { return h.prescribedDofCount > 0 || h.limitedSupportCount > 0; }},
        {MemberTable(Beam), "Beam element results", HasMembers(Beam)},
        {MemberTable(Column), "Column element results", HasMembers(Column)},
        {MemberTable(Wall), "Wall element results", HasMembers(Wall)},
        {MemberTable(ShearElement), "Shear element results", HasMembers(ShearElement)},
        {MemberTable(Link), "Link element results", HasMembers(Link)},
        {MemberTable(Cable), "Cable element results", HasMembers(Cable)},
        {MemberTable(Spring), "Spring element results", HasMembers(Spring)},
        {MemberTable(Isolator), "Isolator results", HasMembers(Isolator)},
        {MemberTable(Damper), "Damping element results", HasMembers(Damper)},
        {MemberTable(Toggle), "Toggle element results", HasMembers(Toggle)},
        {MemberTable(Panel), "Panel element results", HasMembers(Panel)},
    };
    return kRows;
}

bool IsListed(const ModelHeader& header, ResultTextKind kind) {
    return std::ranges::any_of(KindTable(), [&](const KindRow& row) { return row.kind == kind && row.listed(header); });
}

/// A story table whose max~min values are angles alone.
bool IsStoryAngle(ResultTextKind kind) {
    return kind == StoryDrift || kind == StoryNcDrift || kind == StoryShearAngle || kind == StoryRotation ||
           kind == StoryMemberDrift;
}

/// Mode periods and eccentricities have sections of their own.
bool HasOwnSections(ResultTextKind kind) {
    return kind == Modes || kind == StoryEccentricity;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        cells.emplace_back(Trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

/// The label of a cell "Du1=1.52Y", or nothing for a plain value.
std::optional<std::string_view> LabelOf(std::string_view cell) {
    const std::size_t equals = cell.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const char first = cell.front();
    if (!std::isalpha(static_cast<unsigned char>(first))) return std::nullopt;
    return cell.substr(0, equals);
}

/// "(12) Beam element extreme results" → "Beam element extreme results".
std::optional<std::string_view> TitleOf(std::string_view line) {
    if (line.size() < 4 || line.front() != '(') return std::nullopt;
    const std::size_t close = line.find(") ");
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    for (std::size_t i = 1; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
    }
    return Trimmed(line.substr(close + 2));
}

/// "12. EXTREME RESULTS", or a combination's head.
bool IsSectionHead(std::string_view line) {
    if (line.starts_with("Load combination ")) return true;
    std::size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    return i > 0 && line.substr(i).starts_with(". ");
}

using Keys = std::array<std::string_view, 4>;
Keys KeysOf(ResultTextKind kind, const ModelHeader& header) {
    if (kind == Modes) return {"MODE OF UNLOADED", "MODE BEFORE STEP", "MODE AT", "MODE AFTER STEP"};
    if (kind == StoryEccentricity) {
        return {"ECCENTRICITY OF UNLOADED", "ECCENTRICITY BEFORE STEP", "ECCENTRICITY AT", "ECCENTRICITY AFTER"};
    }
    return {"RESULTS UNDER INITIAL LOAD", header.IsFixedLoad() ? "Load combination " : " RESULTS AT STEP ",
            "EXTREME RESULTS", "MAX~MIN RESPONSES"};
}

/// Where a table begins: the title line starts with it.
std::string TableKey(ResultTextKind kind, TableView view) {
    const bool maxMin = view == TableView::MaxMin;
    if (const auto member = ElementKindOf(kind)) return std::string(ElementTableKey(*member));
    if (IsNodeQuantity(kind)) {
        const std::string_view items = IsSupernodeQuantity(kind) ? kSupernodeTitle : kNodeTitle;
        return fmt::format("{} {}", items, kNodeQuantityWords[NodeQuantityOf(kind)]);
    }
    // Step and extreme sections have one table of all floors and one of all stories; max~min ones one of each.
    const auto floor = [&](FloorQuantity quantity) {
        return std::string(maxMin ? kFloorQuantityNames[quantity].maxMinTitle : kFloorTitle);
    };
    const auto story = [&](StoryQuantity quantity) {
        return std::string(maxMin ? kStoryQuantityNames[quantity].maxMinTitle : kStoryTitle);
    };
    switch (kind) {
        case Modes: return "Circular frequency, Period";
        case StoryEccentricity: return "Story eccentricity";
        case FloorSpecific: return std::string(view == TableView::Extreme ? kSpecificFloorTitle : kFloorTitle);
        case StorySpecific: return std::string(view == TableView::Extreme ? kSpecificStoryTitle : kStoryTitle);
        case FloorForce: return floor(FloorQuantity::Force);
        case FloorMoment: return floor(FloorQuantity::Moment);
        case FloorDisplacement: return floor(FloorQuantity::Displacement);
        case FloorAcceleration: return floor(FloorQuantity::Acceleration);
        case FloorVelocity: return floor(FloorQuantity::Velocity);
        case FloorTorsion: return std::string(maxMin ? kFloorTorsionTitle : kFloorTitle);
        case StoryShear: return story(StoryQuantity::Shear);
        case StoryDrift: return story(StoryQuantity::Drift);
        case StoryShearAngle: return story(StoryQuantity::ShearAngle);
        case StoryRotation: return story(StoryQuantity::Rotation);
        case StoryMoment: return story(StoryQuantity::OverturningMoment);
        case StoryMemberDrift: return story(StoryQuantity::MemberDrift);
        case StoryNcDrift: return story(StoryQuantity::CentreDrift);
        case StoryPDelta:
            return std::string(maxMin ? kStoryComponentNames[StoryComponent::PDelta].maxMinTitle
                                      : kStoryComponentsTitle);
        case StoryTorsion: return std::string(maxMin ? kStoryTorsionTitle : kStoryTitle);
        case Reactions: return std::string(kReactionTitle);
        default: return {};
    }
}

/// A line ends a table when it is empty, a title or a section head.
bool EndsTable(std::string_view line) {
    return Trimmed(line).empty() || TitleOf(line) || IsSectionHead(line);
}

/// In a layout of cells, one that has no head.
constexpr int kSkippedCell = -1;

/// The head of a ductility that has no label of its own.
constexpr std::string_view kDuctilityHead = "Du";

bool HasUnlabelledDuctility(std::optional<MemberKind> member) {
    return member == MemberKind::Link || member == MemberKind::Cable || member == MemberKind::Spring;
}

/// Shear and axial ductilities of beams fail from 2 on.
bool IsSevereLabel(std::string_view label) {
    return label == "Dus" || label == "Dua";
}

}  // namespace

std::vector<TextKind> ListedKinds(const ModelHeader& header) {
    std::vector<TextKind> kinds;
    for (const KindRow& row : KindTable()) {
        if (row.listed(header)) kinds.push_back({CodeOf(row.kind), row.text});
    }
    return kinds;
}

std::int32_t ItemCount(const Model& model, std::uint32_t code) {
    const ModelHeader& h = model.header;
    const ResultTextKind kind = KindOfCode(code);
    if (!IsListed(h, kind)) return 0;
    if (kind == Modes) return h.modeCount;
    if (kind == StoryEccentricity) return 3 * h.storyCount;
    if (IsFloorTable(kind)) return h.floorCount;
    if (IsStoryTable(kind)) return h.storyCount;
    if (IsSupernodeQuantity(kind)) return h.supernodeCount;
    if (IsNodeQuantity(kind)) return h.structuralNodeCount;
    if (kind == Reactions) {
        return static_cast<std::int32_t>(std::ranges::count_if(model.nodes, [](const NodeRecord& node) {
            return (node.dofWord.Prescribed() | node.LimitedDofs()).Any();
        }));
    }
    const std::optional<MemberKind> member = ElementKindOf(kind);
    return member ? MemberCount(h.memberCounts, *member) : 0;
}

std::uint8_t ClassifyDuctility(std::string_view values, bool severe) {
    std::uint8_t state = 0;
    std::size_t start = 0;
    while (start <= values.size()) {
        const std::size_t tilde = values.find('~', start);
        std::string_view value = Trimmed(values.substr(start, tilde == std::string_view::npos ? tilde : tilde - start));
        start = tilde == std::string_view::npos ? values.size() + 1 : tilde + 1;
        if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
        if (value.empty()) continue;
        if (value == "NC") {
            state |= static_cast<std::uint8_t>(DamageState::NotCalculated);
            continue;
        }
        const char first = value[0];
        const bool twoDigits = value.size() > 1 && std::isdigit(static_cast<unsigned char>(value[1]));
        if (!std::isdigit(static_cast<unsigned char>(first))) continue;
        if (first >= '6' || twoDigits) {
            state |= static_cast<std::uint8_t>(DamageState::Failure);
        } else if (first >= '2' && severe) {
            state |= static_cast<std::uint8_t>(DamageState::Failure);
        } else if (first >= '4') {
            state |= static_cast<std::uint8_t>(DamageState::Ultimate);
        }
        switch (value.back()) {
            case 'U': state |= static_cast<std::uint8_t>(DamageState::Ultimate); break;
            case 'Y': state |= static_cast<std::uint8_t>(DamageState::Yield); break;
            case 'C': state |= static_cast<std::uint8_t>(DamageState::Crack); break;
            default: break;
        }
    }
    return state;
}

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kOrange = 0xFFA800;
constexpr std::uint32_t kLightRed = 0xFFD0C0;
constexpr std::uint32_t kLightYellow = 0xFFFFC0;

std::vector<std::string_view> Values(std::string_view cell) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    while (start <= cell.size()) {
        const std::size_t tilde = cell.find('~', start);
        values.push_back(Trimmed(cell.substr(start, tilde == std::string_view::npos ? tilde : tilde - start)));
        start = tilde == std::string_view::npos ? cell.size() + 1 : tilde + 1;
    }
    return values;
}

int IntegerDigits(std::string_view value) {
    int digits = 0;
    while (digits < std::ssize(value) && std::isdigit(static_cast<unsigned char>(value[digits]))) ++digits;
    return digits;
}

/// The first digit after the point of "0.d...", else -1.
int FirstDecimal(std::string_view value) {
    if (value.size() < 3 || value[0] != '0' || value[1] != '.') return -1;
    return std::isdigit(static_cast<unsigned char>(value[2])) ? value[2] - '0' : -1;
}

std::optional<std::uint32_t> DuctilityColour(std::string_view cell) {
    bool reached = false;
    for (std::string_view value : Values(cell)) {
        if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
        const int digits = IntegerDigits(value);
        if (digits >= 2) return kOrange;
        if (digits == 1 && value[0] >= '1') reached = true;
    }
    if (reached || cell.find('Y') != std::string_view::npos) return kLightRed;
    if (cell.find('C') != std::string_view::npos) return kLightYellow;
    return std::nullopt;
}

std::optional<std::uint32_t> AxialRatioColour(std::string_view cell) {
    std::optional<std::uint32_t> colour;
    for (std::string_view value : Values(cell)) {
        const bool negative = value.starts_with('-');
        if (negative) value.remove_prefix(1);
        const int digits = IntegerDigits(value);
        const int decimal = FirstDecimal(value);
        if (!negative) {
            if (digits >= 1 && value[0] >= '1')
                colour = kRed;
            else if (decimal >= 8)
                colour = kOrange;
            else if (decimal >= 6)
                colour = kLightRed;
            else if (decimal >= 4)
                colour = kLightYellow;
        } else if (digits >= 3 || (digits == 2 && value[0] >= '5')) {
            colour = kOrange;
        } else if (digits >= 1 && value[0] >= '1') {
            colour = kLightRed;
        } else if (decimal == 9) {
            colour = kLightYellow;
        }
    }
    return colour;
}

std::optional<std::uint32_t> YieldRatioColour(std::string_view cell) {
    const std::string_view value = Values(cell).front();
    const int digits = IntegerDigits(value);
    const int decimal = FirstDecimal(value);
    if (digits >= 1 && value[0] >= '1') return kRed;
    if (decimal == 9) return kOrange;
    if (decimal >= 5) return kLightRed;
    if (decimal >= 1) return kLightYellow;
    return std::nullopt;
}

std::optional<std::uint32_t> StrainColour(std::string_view cell) {
    std::string_view value = Trimmed(cell);
    if (value.starts_with('-')) value.remove_prefix(1);
    const int digits = IntegerDigits(value);
    if (digits >= 2) return kOrange;
    if (digits == 1 && value[0] >= '1') return kLightRed;
    if (cell.find('C') != std::string_view::npos) return kLightYellow;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> CellColour(std::string_view head, std::string_view cell) {
    if (Trimmed(cell).empty()) return std::nullopt;
    if (head.starts_with("Du")) return DuctilityColour(cell);
    if (head == "AF ratio") return AxialRatioColour(cell);
    if (head == "S yield-ratio" || head == "Yield ratio") return YieldRatioColour(cell);
    if (head == "C max.strain") return StrainColour(cell);
    return std::nullopt;
}

std::uint8_t ClassifySectionInfo(int field, std::string_view cell) {
    using enum DamageState;
    const auto bits = [](std::initializer_list<DamageState> states) {
        std::uint8_t result = 0;
        for (DamageState state : states) result |= static_cast<std::uint8_t>(state);
        return result;
    };
    cell = Trimmed(cell);
    if (cell.empty()) return 0;
    std::uint8_t state = 0;
    switch (field) {
        case 0:  // the axial force over its capacity, of each value of a range
            for (std::string_view value : Values(cell)) {
                const bool negative = value.starts_with('-');
                if (negative) value.remove_prefix(1);
                const int decimal = FirstDecimal(value);
                if (IntegerDigits(value) >= 1 && value[0] >= '1') {
                    state |= bits({negative ? Ultimate : Failure});
                } else if (negative) {
                    if (decimal == 9) state |= bits({Yield});
                } else {
                    if (decimal == 9) state |= bits({Failure});
                    if (decimal >= 8) state |= bits({Ultimate});
                    if (decimal >= 6) state |= bits({Yield});
                    if (decimal >= 4) state |= bits({Crack});
                }
            }
            return state;
        case 1: return bits({Yield});  // the section has yielded in bending
        case 2: {                      // the steel that has yielded
            const int decimal = FirstDecimal(cell);
            if (cell.front() == '1') return bits({Failure});
            if (decimal == 9) state |= bits({Failure});
            if (decimal >= 5) state |= bits({Yield});
            if (decimal >= 1) state |= bits({Crack});
            return state;
        }
        case 3:
        case 4: {  // the least and the largest steel strain over the yield strain
            if (cell.starts_with('-')) cell.remove_prefix(1);
            const int digits = IntegerDigits(cell);
            const char failing = field == 3 ? '5' : '2';
            if (digits >= 3 || (digits == 2 && cell[0] >= failing)) return bits({Failure});
            if (digits == 2 || (field == 4 && digits == 1 && cell[0] >= '5')) return bits({Yield});
            return 0;
        }
        default: {  // the concrete strain over its strain at strength
            if (IntegerDigits(cell) >= 2) state |= bits({Failure});
            if (cell.find('U') != std::string_view::npos) {
                state |= bits({Yield});
            } else if (cell.find('C') != std::string_view::npos) {
                state |= bits({Crack});
            }
            return state;
        }
    }
}

bool ReportTable::Show(std::uint32_t code) {
    kind_ = ItemCount(model_, code) != 0 ? KindOfCode(code) : NodeDisplacement;
    filter_ = DamageFilter::None;
    if (!Scan()) return false;
    return ReadTable();
}

bool ReportTable::ChangeKind(std::uint32_t code) {
    const ResultTextKind kind = KindOfCode(code);
    if (kind == kind_) return true;
    if (HasOwnSections(kind) || HasOwnSections(kind_)) return Show(code);
    kind_ = kind;
    filter_ = DamageFilter::None;
    if (sections_.empty()) {
        message_ = "No results or TRF-file access error!";
        return false;
    }
    return ReadTable();
}

bool ReportTable::MoveTo(Move move) {
    const int count = SectionCount();
    if (count < 2) {
        message_ = count == 1 ? "No more results!" : "No results or TRF-file access error!";
        return count == 1;
    }
    if (move == Move::MaxMin && !hasMaxMin_) {
        message_ = "No extreme or max~min results!";
        return false;
    }
    if (move == Move::MaxMin && current_ == count - 1) return true;
    if (count == 2) {
        current_ = 1 - current_;
    } else if (move == Move::MaxMin) {
        current_ = count - 1;
    } else if (move == Move::Prior) {
        current_ = current_ == 0 ? count - 1 : current_ - 1;
    } else {
        current_ = current_ == count - 1 ? 0 : current_ + 1;
    }
    return ReadTable();
}

void ReportTable::SetFilter(DamageFilter filter) {
    filter_ = HasDamage() ? filter : DamageFilter::None;
}

void ReportTable::NextFilter() {
    if (!HasDamage()) return SetFilter(DamageFilter::None);
    DamageFilter next = filter_;
    do {
        next =
            next == DamageFilter::Failed ? DamageFilter::None : static_cast<DamageFilter>(static_cast<int>(next) + 1);
    } while (next != DamageFilter::None && Count(next) == 0);
    // A state that holds the same rows as the next one is passed over too.
    while (next != DamageFilter::None && next != DamageFilter::Failed &&
           Count(next) == Count(static_cast<DamageFilter>(static_cast<int>(next) + 1))) {
        next = static_cast<DamageFilter>(static_cast<int>(next) + 1);
    }
    filter_ = next;
}

int ReportTable::Count(DamageFilter damage) const {
    if (damage == DamageFilter::None) return static_cast<int>(rows_.size());
    return static_cast<int>(
        std::ranges::count_if(rows_, [damage](const TableRow& row) { return row.damage >= damage; }));
}

bool ReportTable::HasDamage() const {
    const std::optional<MemberKind> member = ElementKindOf(kind_);
    return member && !model_.header.IsFixedLoad() && model_.header.IsNonlinear() && member != MemberKind::Damper &&
           member != MemberKind::Toggle;
}

std::vector<const TableRow*> ReportTable::Rows() const {
    std::vector<const TableRow*> rows;
    for (const TableRow& row : rows_) {
        if (filter_ == DamageFilter::None || row.damage >= filter_) rows.push_back(&row);
    }
    return rows;
}

bool ReportTable::IsElementKind() const {
    return ElementKindOf(kind_).has_value();
}

bool ReportTable::IsModeOrEccentricity() const {
    return HasOwnSections(kind_);
}

TableView ReportTable::View() const {
    if (current_ < 0) return TableView::Step;
    const int key = sections_[current_].key;
    return key == 3 ? TableView::MaxMin : key == 2 ? TableView::Extreme : TableView::Step;
}

bool ReportTable::Scan() {
    sections_.clear();
    current_ = -1;
    hasMaxMin_ = hasInitial_ = false;
    tableFound_ = false;
    heads_.clear();
    rows_.clear();
    std::ifstream report(path_, std::ios::binary);
    if (!report) {
        message_ = "Internal TRF-file access error!";
        return false;
    }
    const Keys keys = KeysOf(kind_, model_.header);
    const bool others = !IsModeOrEccentricity();
    std::string line;
    std::int64_t offset = 0;
    int preferred = -1;
    while (std::getline(report, line)) {
        const std::int64_t start = offset;
        offset += static_cast<std::int64_t>(line.size()) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!IsSectionHead(line)) continue;
        const auto key = std::ranges::find_if(keys, [&](std::string_view k) { return line.find(k) != line.npos; });
        if (key == keys.end()) continue;
        const int index = static_cast<int>(key - keys.begin());
        if (index == 0) hasInitial_ = true;
        if (index >= 2 && others) {
            hasMaxMin_ = true;
            preferred = static_cast<int>(sections_.size());
        }
        sections_.push_back({start, index, line});
    }
    if (sections_.empty()) {
        message_ = "Cannot find results in TRF-file!";
        return false;
    }
    // A fresh kind opens at the last extreme or max~min section when there is one.
    current_ = preferred >= 0 ? preferred : 0;
    return true;
}

bool ReportTable::ReadTable() {
    tableFound_ = false;
    heads_.clear();
    rows_.clear();
    std::ifstream report(path_, std::ios::binary);
    if (!report) {
        message_ = "Internal TRF-file access error!";
        return false;
    }
    const TableView view = View();
    const std::string key = TableKey(kind_, view);
    title_ = key;
    report.seekg(sections_[current_].offset);
    std::string line;
    bool found = false;
    std::getline(report, line);  // the section's head
    // The search ends with the section: a table of another section must not be shown under this one's label.
    while (std::getline(report, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsSectionHead(line)) break;
        if (kind_ == Modes ? line.find(key) != line.npos : TitleOf(line).value_or("").starts_with(key)) {
            found = true;
            break;
        }
    }
    if (!found) {
        message_ = "Cannot find results in TRF-file!";
        return false;
    }
    if (const auto title = TitleOf(line)) title_ = std::string(*title);

    // The heads: the mode table's title line is its head line; other tables have one head line for each part of a
    // row, those of elements as the writer's column list gives them.
    std::vector<std::string> headLines;
    if (kind_ == Modes) {
        headLines.push_back(line);
    } else {
        std::size_t lines = 1;
        if (const auto member = ElementKindOf(kind_)) {
            lines = ElementHeadLines(model_.header, *member, view, true).size();
        }
        for (std::size_t i = 0; i < lines && std::getline(report, line); ++i) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            headLines.push_back(line);
        }
    }

    // A part of the table: the heads under one marker ("" for the row's first line, "x-z" ...).
    struct Part {
        std::string marker;
        std::vector<int> plain;  ///< head indices of the unlabelled cells, in order
    };
    std::vector<Part> parts;
    const auto partNamed = [&](const std::string& marker) -> Part& {
        for (Part& part : parts) {
            if (part.marker == marker) return part;
        }
        parts.push_back({marker, {}});
        return parts.back();
    };
    const auto addHead = [&](const std::string& group, std::string name) {
        heads_.push_back({group, std::move(name)});
        return static_cast<int>(heads_.size()) - 1;
    };
    // Ranges with labels have no head lines: the heads are those of the writer's columns, under their labels.
    std::vector<std::pair<std::string, std::string>> labelHeads;  ///< marker and label, by head
    const auto member = ElementKindOf(kind_);
    if (member && view == TableView::MaxMin && HasLabelledRanges(*member)) {
        Part& names = partNamed("");
        names.plain.push_back(addHead("", "Name"));
        names.plain.push_back(addHead("", "Location"));
        labelHeads.resize(heads_.size());
        addHead("", "Strain energy");
        labelHeads.push_back({"", "e"});
        for (const ElementRowPart& part : ElementRowParts(model_.header, *member, view)) {
            partNamed(std::string(part.marker));
            for (const ElementColumn& column : part.columns) {
                addHead(std::string(part.marker), std::string(column.head));
                labelHeads.push_back({std::string(part.marker), std::string(column.label)});
            }
        }
    }
    // Each type of damper, and of its sub-elements, has a head line of its own, whose fourth cell is the type that
    // the rows have there too. They share the heads of the name, location, direction and type.
    const bool damperLayouts = member == MemberKind::Damper && view != TableView::MaxMin;
    std::array<int, 4> sharedHeads{-1, -1, -1, -1};
    const auto layoutKey = [](const std::vector<std::string>& cells) {
        return (cells.front().empty() ? "sub:" : "type:") + cells[3];
    };
    for (std::size_t i = 0; damperLayouts && i < headLines.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(headLines[i]);
        if (cells.size() < 4) continue;
        Part& part = partNamed(layoutKey(cells));
        const bool sub = cells.front().empty();
        constexpr std::array<std::string_view, 4> kShared{"Name", "location", "dir", "Type"};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // A sub-element's line: its number stands under the name, and its type under the damper's.
            const int shared = sub ? (c == 1 ? 0 : c == 3 ? 3 : c < 4 ? -2 : -1) : (c < 4 ? static_cast<int>(c) : -1);
            if (shared == -2) {
                part.plain.push_back(kSkippedCell);
                continue;
            }
            if (shared >= 0) {
                if (sharedHeads[shared] < 0) sharedHeads[shared] = addHead("", std::string(kShared[shared]));
                part.plain.push_back(sharedHeads[shared]);
                continue;
            }
            part.plain.push_back(addHead((sub ? "Sub " : "") + cells[3], cells[c]));
        }
    }
    for (std::size_t i = 0; !damperLayouts && i < headLines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(headLines[i]);
        std::string marker;
        std::size_t first = 0;
        if (i > 0 && cells.size() > 1 && cells[0].empty()) {
            marker = cells[1];
            first = 2;
        }
        if (marker.ends_with(':')) marker.pop_back();
        Part& part = partNamed(marker);
        for (std::size_t c = first; c < cells.size(); ++c) {
            // Ductilities have labelled cells, which take heads of their own as they occur; only those of links,
            // cables and springs have none, and stand under the head.
            if (cells[c] == "ductility" || cells[c] == "ductility factor") {
                if (HasUnlabelledDuctility(member)) part.plain.push_back(addHead(marker, std::string(kDuctilityHead)));
                continue;
            }
            part.plain.push_back(addHead(marker, cells[c]));
        }
    }
    // Two multi-spring lines share the one head line of their kind.
    if (const auto ms = std::ranges::find(parts, std::string("MS info"), &Part::marker); ms != parts.end()) {
        std::vector<std::string> names;
        for (int head : ms->plain) names.push_back(heads_[head].name);
        heads_.resize(heads_.size() - names.size());  // the head line's own heads take no cells
        parts.erase(ms);
        for (std::string_view end : kSectionInfoMarkers) {
            std::vector<int> plain;
            for (const std::string& name : names) plain.push_back(addHead(std::string(end), name));
            partNamed(std::string(end)).plain = std::move(plain);
        }
    }

    labelHeads.resize(heads_.size());
    const bool classify = HasDamage();
    std::string row;
    const auto takeRow = [&](std::string_view text) {
        TableRow result;
        std::uint8_t state = 0;
        std::string marker;
        std::size_t plain = 0;
        std::size_t lineStart = 0;
        bool firstLine = true;
        while (lineStart <= text.size()) {
            const std::size_t lineEnd = text.find('\n', lineStart);
            const std::string_view piece =
                text.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
            lineStart = lineEnd == std::string_view::npos ? text.size() + 1 : lineEnd + 1;
            std::vector<std::string> cells = SplitCells(piece);
            std::size_t c = 0;
            if (!firstLine) {
                marker = cells.size() > 1 ? cells[1] : std::string();
                c = 2;
                plain = 0;
                if (std::ranges::find(parts, marker, &Part::marker) == parts.end()) {
                    // A further line of the same part, of labelled values.
                    marker = parts.empty() ? std::string() : marker;
                }
            }
            if (firstLine && damperLayouts && cells.size() >= 4 &&
                std::ranges::find(parts, layoutKey(cells), &Part::marker) != parts.end()) {
                marker = layoutKey(cells);
            }
            firstLine = false;
            Part& part = partNamed(marker);
            // Labelled values in parentheses belong to the group named before them: "Sx(Msy=1.2, ry=0.001)".
            std::string group = marker;
            for (; c < cells.size(); ++c) {
                std::string cell = cells[c];
                if (cell.empty() && c + 1 == cells.size()) break;  // the comma that continues the row
                bool closesGroup = false;
                if (const std::size_t open = cell.find('('); open != std::string::npos && open < cell.find('=')) {
                    group = (marker.empty() ? "" : marker + " ") + cell.substr(0, open);
                    cell.erase(0, open + 1);
                }
                if (group != marker && cell.ends_with(')')) {
                    cell.pop_back();
                    closesGroup = true;
                }
                int head = -1;
                if (const auto label = LabelOf(cell)) {
                    const std::string name(*label);
                    for (std::size_t h = 0; h < heads_.size() && head < 0; ++h) {
                        if (labelHeads[h] == std::pair{group, name}) head = static_cast<int>(h);
                    }
                    if (head < 0) {
                        head = addHead(group, name);
                        labelHeads.push_back({group, name});
                    }
                    if (closesGroup) group = marker;
                    if (classify && name.starts_with("Du")) {
                        state |= ClassifyDuctility(std::string_view(cell).substr(name.size() + 1),
                                                   member == MemberKind::Beam && IsSevereLabel(name));
                    }
                    if (result.cells.size() < heads_.size()) result.cells.resize(heads_.size());
                    result.cells[head] = cell.substr(name.size() + 1);
                    continue;
                }
                if (plain < part.plain.size() && part.plain[plain] == kSkippedCell) {
                    ++plain;
                    continue;
                }
                if (plain < part.plain.size()) {
                    const bool sectionInfo =
                        std::ranges::find(kSectionInfoMarkers, marker) != kSectionInfoMarkers.end();
                    if (classify && sectionInfo) state |= ClassifySectionInfo(static_cast<int>(plain), cell);
                    head = part.plain[plain++];
                    if (classify && heads_[head].name == kDuctilityHead) state |= ClassifyDuctility(cell, false);
                } else if (kind_ == Modes && !part.plain.empty()) {
                    // Cells beyond the heads, as the mode shapes: the last head holds them all.
                    head = part.plain.back();
                    if (result.cells.size() < heads_.size()) result.cells.resize(heads_.size());
                    result.cells[head] += "," + cell;
                    continue;
                } else {
                    // A table without head lines: its rows begin with the member's name and location.
                    constexpr std::array<std::string_view, 2> kNameHeads{"Name", "Location"};
                    const std::string name(
                        marker.empty() && heads_.size() < kNameHeads.size() ? kNameHeads[heads_.size()] : "");
                    head = addHead(marker, name);
                    labelHeads.emplace_back();
                    part.plain.push_back(head);
                    ++plain;
                }
                if (result.cells.size() < heads_.size()) result.cells.resize(heads_.size());
                result.cells[head] = cell;
            }
        }
        if (state & (static_cast<std::uint8_t>(DamageState::Failure) |
                     (member == MemberKind::Beam ? 0 : static_cast<std::uint8_t>(DamageState::Ultimate)))) {
            result.damage = DamageFilter::Failed;
        } else if (state & (static_cast<std::uint8_t>(DamageState::Yield) |
                            (member == MemberKind::Beam ? static_cast<std::uint8_t>(DamageState::Ultimate) : 0))) {
            result.damage = DamageFilter::Yielded;
        } else if (state & static_cast<std::uint8_t>(DamageState::Crack)) {
            result.damage = DamageFilter::Cracked;
        }
        rows_.push_back(std::move(result));
    };
    while (std::getline(report, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (row.empty() && EndsTable(line)) break;
        if (!row.empty()) row += '\n';
        row += line;
        if (!line.ends_with(',')) {
            takeRow(row);
            row.clear();
        }
    }
    if (!row.empty()) takeRow(row);
    for (TableRow& each : rows_) each.cells.resize(heads_.size());
    tableFound_ = true;
    return true;
}

std::string ReportTable::Units() const {
    const std::string_view force = model_.header.Units().ForceName();
    const std::string_view length = model_.header.Units().LengthName();
    const bool maxMin = View() == TableView::MaxMin;
    if (kind_ == Modes) return " (1/sec, sec)";
    if (IsNodeQuantity(kind_)) {
        switch (NodeQuantityOf(kind_)) {
            case NodeQuantity::Acceleration: return fmt::format(" ({}/sec2)", length);
            case NodeQuantity::Velocity: return fmt::format(" ({}/sec)", length);
            case NodeQuantity::Displacement: return fmt::format(" ({})", length);
        }
    }
    if (IsFloorTable(kind_) && !maxMin) return fmt::format(" ({},{},sec,rad)", force, length);
    if (maxMin && IsStoryAngle(kind_)) return " (rad)";
    if (!IsFloorTable(kind_) && !IsElementKind() && kind_ != Reactions && kind_ != StoryEccentricity) {
        return fmt::format(" ({}, {}, rad)", force, length);
    }
    return fmt::format(" ({},{})", force, length);
}

std::string ReportTable::SectionLabel() const {
    if (current_ < 0) return {};
    const std::string& head = sections_[current_].head;
    const auto after = [&](std::string_view key) -> std::string {
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return {};
        std::size_t end = at + key.size();
        while (end < head.size() && std::isalnum(static_cast<unsigned char>(head[end]))) ++end;
        return head.substr(at + key.size(), end - at - key.size());
    };
    if (IsModeOrEccentricity()) {
        if (head.find("UNLOADED") != std::string::npos) return "UNLOADED: ";
        if (head.find("BEFORE") != std::string::npos) return "BEFORE LOAD: ";
        if (head.find("AFTER") != std::string::npos) return "AFTER LOAD: ";
        return "STEP " + after("AT STEP ") + ": ";
    }
    if (sections_[current_].key == 0) return "INITIAL LOAD: ";
    if (model_.header.IsFixedLoad()) {
        const std::string name = after("combination ");
        if (!name.empty()) return "Combination " + name + ": ";
    }
    const std::string step = after("AT STEP ");
    if (!step.empty()) return "STEP " + step + ": ";
    return sections_[current_].key == 2 ? "EXTREME: " : "MAX~MIN: ";
}

std::string ReportTable::Label() const {
    if (!tableFound_) return "No results to list!";
    const std::int32_t items = kind_ == StoryEccentricity ? model_.header.storyCount : ItemCount(model_, CodeOf(kind_));
    std::string label = fmt::format("{}{} {}{}", SectionLabel(), items, title_, Units());
    if (filter_ != DamageFilter::None) {
        constexpr std::array<std::string_view, 4> kWords{"", "crack", "yield", "failure"};
        label += fmt::format(" ({} {})", Count(filter_), kWords[static_cast<int>(filter_)]);
    }
    return label;
}

std::string ReportTable::ListFileText() const {
    const std::string section = SectionLabel();
    std::string text = section.substr(0, section.find(':')) + " results of";
    const std::vector<const TableRow*> rows = Rows();
    if (filter_ != DamageFilter::None) {
        constexpr std::array<std::string_view, 4> kWords{"", "crack", "yield", "failure"};
        text += fmt::format(" {}-{} {} ", rows.size(), kWords[static_cast<int>(filter_)], title_);
    } else {
        text += fmt::format(" {} {} ", ItemCount(model_, CodeOf(kind_)), title_);
    }
    text += fmt::format("\nUnit, {}; {}", model_.header.Units().ForceName(), model_.header.Units().LengthName());
    const bool groups = std::ranges::any_of(heads_, [](const ColumnHead& head) { return !head.group.empty(); });
    if (groups) {
        text += '\n';
        for (std::size_t i = 0; i < heads_.size(); ++i) {
            if (i > 0) text += ',';
            if (i == 0 || heads_[i].group != heads_[i - 1].group) text += heads_[i].group;
        }
    }
    text += '\n';
    for (std::size_t i = 0; i < heads_.size(); ++i) text += (i > 0 ? "," : "") + heads_[i].name;
    text += '\n';
    for (const TableRow* row : rows) {
        for (std::size_t i = 0; i < row->cells.size(); ++i) text += (i > 0 ? "," : "") + row->cells[i];
        text += '\n';
    }
    return text;
}

}  // namespace kovra::app
