#include "main/results/table_heads.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <span>

#include "formats/results/element_tables.h"

namespace kovra::app {
namespace {

/// The heads of a node, supernode or reaction table as the window names them: "Name", the place, and the components,
/// reactions as forces and moments ("Px" ... "Mz"), which in max~min sections head their "Max" and "Min".
void NameNodeHeads(std::vector<ColumnHead>& heads, ResultTextKind kind, TableView view) {
    const bool maxMin = view == TableView::MaxMin;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        std::string& name = heads[i].name;
        if (i == 0) {
            name = "Name";
        } else if (i == 1 && name == "location") {
            name = "Location";
        } else if (i == 1 && name == "floor") {
            heads[i] = IsSupernodeQuantity(kind) && maxMin ? ColumnHead{"Relevant", "floor"} : ColumnHead{"", "Floor"};
        } else {
            std::string component = name;
            if (maxMin && (name.ends_with("max") || name.ends_with("min"))) {
                component.resize(name.size() - 3);
                heads[i] = {"", name.ends_with("max") ? "Max" : "Min"};
            }
            if (kind == ResultTextKind::Reactions && component.size() == 2)
                component[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(component[1])));
            (maxMin ? heads[i].group : heads[i].name) = component;
        }
    }
}

/// The heads of a floor or story table of a max~min section: the coordinates at the peaks of X and of Y, each under
/// its peak, and the peaks in the specific directions.
void NamePeakHeads(std::vector<ColumnHead>& heads) {
    struct Peak {
        std::string_view written, group, name;
    };
    constexpr std::array<Peak, 8> kPeaks{{
        {"Xmax", "X maximum", "X"},
        {"Yxmax", "X maximum", "Y"},
        {"Xmin", "X minimum", "X"},
        {"Yxmin", "X minimum", "Y"},
        {"Xymax", "Y maximum", "X"},
        {"Ymax", "Y maximum", "Y"},
        {"Xymin", "Y minimum", "X"},
        {"Ymin", "Y minimum", "Y"},
    }};
    for (ColumnHead& head : heads) {
        const auto peak = std::ranges::find(kPeaks, head.name, &Peak::written);
        if (peak != kPeaks.end()) {
            head = {std::string(peak->group), std::string(peak->name)};
        } else if (head.name.starts_with("(T")) {
            head.name[1] = 'D';
        }
    }
}

/// The order of the heads in which each ductility stands behind the last value that it goes with, as the writer's
/// columns pair them: "M1", "Du1", "M2", "Du2".
std::vector<std::size_t> DuctilitiesBehindTheirValues(const std::vector<ColumnHead>& heads,
                                                      const std::vector<ElementRowPart>& parts) {
    std::vector<std::size_t> order(heads.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (const ElementRowPart& part : parts) {
        const auto find = [&](std::string_view name) {
            return std::ranges::find_if(
                order, [&](std::size_t head) { return heads[head].group == part.marker && heads[head].name == name; });
        };
        for (const ElementColumn& column : part.columns) {
            if (column.ductility.empty()) continue;
            const auto ductility = find(column.ductility);
            if (ductility == order.end() || find(column.head) == order.end()) continue;
            const std::size_t moved = *ductility;
            order.erase(ductility);
            order.insert(find(column.head) + 1, moved);
        }
    }
    return order;
}

/// The planes of a column, each as its bending, its shear (a group of its own when it has a ductility or ends, else
/// part of the bending) and its values at mid-span, in that order: "My1" under "x-z" is "M1" under "Bending in x-z
/// plane". Returns the order of the heads.
std::vector<std::size_t> GroupColumnPlanes(std::vector<ColumnHead>& heads, bool hasMemberLoads) {
    enum Role { Other, Bending, Shear, Middle };
    std::vector<Role> roles(heads.size(), Other);
    std::vector<std::string> planes(heads.size());
    for (const std::string plane : {"x-z", "y-z"}) {
        const bool hasShearDuctility = std::ranges::any_of(
            heads, [&](const ColumnHead& head) { return head.group == plane && head.name == "Dus"; });
        for (std::size_t i = 0; i < heads.size(); ++i) {
            ColumnHead& head = heads[i];
            if (head.group != plane) continue;
            std::string& name = head.name;
            if (name.size() >= 2 && (name[0] == 'M' || name[0] == 'Q') && (name[1] == 'x' || name[1] == 'y')) {
                name.erase(1, 1);
            }
            const bool isBending = name == "M1" || name == "M2" || name == "Du1" || name == "Du2";
            const bool isMiddle = name == "M0" || name == "Q0";
            roles[i] = isMiddle ? Middle : isBending || !(hasShearDuctility || hasMemberLoads) ? Bending : Shear;
            planes[i] = plane;
            constexpr std::array<std::string_view, 4> kGroups{"", "Bending in ", "Shear in ", "Mid-span MQ "};
            head.group = std::string(kGroups[roles[i]]) + plane + " plane";
        }
    }
    // The heads of a plane stand together; within it each keeps its place among those of its own group.
    std::vector<std::size_t> start(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        start[i] = i > 0 && roles[i] != Other && planes[i] == planes[i - 1] ? start[i - 1] : i;
    }
    std::vector<std::size_t> order(heads.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return std::pair(start[a], roles[a]) < std::pair(start[b], roles[b]);
    });
    return order;
}

/// The heads of an element table as the window names them where the report's head lines abbreviate: the place, the
/// strain energy, the direction of a damper, and the multi-spring sections by their end.
void NameElementHeads(std::vector<ColumnHead>& heads, MemberKind member) {
    const bool isWall = member == MemberKind::Wall;
    for (ColumnHead& head : heads) {
        if (head.group.empty()) {
            if (head.name == "location") head.name = "Location";
            if (head.name == "energy") head.name = "Strain energy";
            if (head.name == "dir" || head.name == "direction") head.name = "Dir";
            continue;
        }
        if (head.group == kSectionInfoMarkers[kEnd1]) {
            head.group = isWall ? "Wall-base MS" : "Initial-end MS";
        } else if (head.group == kSectionInfoMarkers[kEnd2]) {
            head.group = isWall ? "Wall-top MS" : "Terminal-end MS";
        } else {
            continue;
        }
        if (head.name == "flex ductility") head.name = "Flex ratio";
        if (head.name == "S yield-ratio") head.name = "Yield ratio";
    }
}

template <typename Item>
std::vector<Item> Reordered(const std::vector<Item>& items, const std::vector<std::size_t>& order) {
    std::vector<Item> reordered;
    reordered.reserve(order.size());
    for (std::size_t index : order) reordered.push_back(items[index]);
    return reordered;
}

/// The pairs of a shear element, each as its shear, its axial force and the moments at its two ends.
void GroupShearElementPairs(std::vector<ColumnHead>& heads) {
    struct PairHead {
        std::string_view marker, written, group, name;
    };
    constexpr std::array<PairHead, 20> kPairHeads{{
        {"x-dir", "Qx", "Shear in x-direction", "Qx"},   {"x-dir", "Dsx", "Shear in x-direction", "Ds"},
        {"x-dir", "Dus", "Shear in x-direction", "Dus"}, {"x-dir", "Nz", "Axial in z-direction", "Nz"},
        {"x-dir", "Daz", "Axial in z-direction", "Da"},  {"x-dir", "Dua", "Axial in z-direction", "Dua"},
        {"x-dir", "M1", "Base moment-rotation", "M1"},   {"x-dir", "R1", "Base moment-rotation", "R1"},
        {"x-dir", "M2", "Top moment-rotation", "M2"},    {"x-dir", "R2", "Top moment-rotation", "R2"},
        {"z-dir", "Qz", "Shear in z-direction", "Qz"},   {"z-dir", "Dsz", "Shear in z-direction", "Ds"},
        {"z-dir", "Dus", "Shear in z-direction", "Dus"}, {"z-dir", "Nx", "Axial in x-direction", "Nx"},
        {"z-dir", "Dax", "Axial in x-direction", "Da"},  {"z-dir", "Dua", "Axial in x-direction", "Dua"},
        {"z-dir", "M1", "Left moment-rotation", "M1"},   {"z-dir", "R1", "Left moment-rotation", "R1"},
        {"z-dir", "M2", "Right moment-rotation", "M2"},  {"z-dir", "R2", "Right moment-rotation", "R2"},
    }};
    for (ColumnHead& head : heads) {
        const auto named = std::ranges::find_if(
            kPairHeads, [&](const PairHead& pair) { return pair.marker == head.group && pair.written == head.name; });
        if (named != kPairHeads.end()) head = {std::string(named->group), std::string(named->name)};
    }
}

/// The parts of an isolator: its energies and its largest resultants, then its axial spring and its two shear
/// directions, each a force, a deformation and a ductility. A deformation without a label stands behind its force.
/// Returns the order of the heads.
std::vector<std::size_t> GroupIsolatorParts(std::vector<ColumnHead>& heads) {
    struct PartHead {
        std::string_view marker, written, group, name;
    };
    constexpr std::array<PartHead, 17> kPartHeads{{
        {"", "ea", "Strain energy", "Axial"},
        {"", "es", "Strain energy", "Lateral"},
        {"", "Fv", "Vector max", "Fv"},
        {"", "Dv", "Vector max", "Dv"},
        {"", "N", "Axial", "F"},
        {"", "D", "Axial", "D"},
        {"", "Du", "Axial", "Du"},
        {"", "Fx", "X-direction", "Fx"},
        {"X-Z", "Fx", "X-direction", "Fx"},
        {"X-Z", "Dx", "X-direction", "Dx"},
        {"X-Z", "", "X-direction", "Dx"},
        {"X-Z", "Du", "X-direction", "Du"},
        {"", "Fy", "Y-direction", "Fy"},
        {"Y-Z", "Fy", "Y-direction", "Fy"},
        {"Y-Z", "Dy", "Y-direction", "Dy"},
        {"Y-Z", "", "Y-direction", "Dy"},
        {"Y-Z", "Du", "Y-direction", "Du"},
    }};
    constexpr std::array<std::string_view, 6> kGroups{"",      "Strain energy", "Vector max",
                                                      "Axial", "X-direction",   "Y-direction"};
    std::vector<std::size_t> ranks(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        ColumnHead& head = heads[i];
        const auto named = std::ranges::find_if(
            kPartHeads, [&](const PartHead& part) { return part.marker == head.group && part.written == head.name; });
        if (named != kPartHeads.end()) {
            head = {std::string(named->group), std::string(named->name)};
        } else if (head.name.empty() && i > 0 && heads[i - 1].name == "Fx") {
            head = {"X-direction", "Dx"};
        } else if (head.name.empty() && i > 0 && heads[i - 1].name == "Fy") {
            head = {"Y-direction", "Dy"};
        }
        ranks[i] = static_cast<std::size_t>(std::ranges::find(kGroups, head.group) - kGroups.begin());
    }
    std::vector<std::size_t> order(heads.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    return order;
}

/// The two shear planes of a joint panel, x-z before y-z, whichever a row names first. Returns the order of the heads.
std::vector<std::size_t> GroupPanelPlanes(std::vector<ColumnHead>& heads) {
    std::vector<int> ranks(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        ColumnHead& head = heads[i];
        if (head.group != "Sx" && head.group != "Sy") continue;
        ranks[i] = head.group == "Sx" ? 1 : 2;
        head.group = head.group == "Sx" ? "Shear in x-z plane" : "Shear in y-z plane";
        if (head.name == "e") head.name = "Strain energy";
    }
    std::vector<std::size_t> order(heads.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    return order;
}

/// The force and the deformation of a link, a cable or a spring in a max~min section, each over its "max" and "min".
void GroupAxialRanges(std::vector<ColumnHead>& heads) {
    for (ColumnHead& head : heads) {
        if (!head.group.empty() || head.name.size() < 4) continue;
        const std::string end = head.name.substr(head.name.size() - 3);
        if (end != "max" && end != "min") continue;
        head = {head.name.substr(0, head.name.size() - 3), end};
    }
}

}  // namespace

void ArrangeHeads(const ModelHeader& header, ResultTextKind kind, TableView view, std::vector<ColumnHead>& heads,
                  std::vector<TableRow>& rows) {
    const auto reorder = [&](const std::vector<std::size_t>& order) {
        heads = Reordered(heads, order);
        for (TableRow& row : rows) row.cells = Reordered(row.cells, order);
    };
    if (IsNodeQuantity(kind) || kind == ResultTextKind::Reactions) NameNodeHeads(heads, kind, view);
    if ((IsFloorTable(kind) || IsStoryTable(kind)) && view == TableView::MaxMin) NamePeakHeads(heads);
    if (kind == ResultTextKind::Modes) {
        constexpr std::array<std::string_view, 4> kModeHeads{"Mode", "C.frequency", "Period",
                                                             "Eigenvector (mode shape)"};
        for (std::size_t i = 0; i < std::min(heads.size(), kModeHeads.size()); ++i) heads[i].name = kModeHeads[i];
    }
    const auto member = ElementKindOf(kind);
    if (!member) return;
    reorder(DuctilitiesBehindTheirValues(heads, ElementRowParts(header, *member, view)));
    NameElementHeads(heads, *member);
    if (member == MemberKind::Column) reorder(GroupColumnPlanes(heads, header.HasStaticLoads()));
    if (member == MemberKind::ShearElement) GroupShearElementPairs(heads);
    if (member == MemberKind::Isolator) reorder(GroupIsolatorParts(heads));
    if (member == MemberKind::Panel) reorder(GroupPanelPlanes(heads));
    const bool isAxial = member == MemberKind::Link || member == MemberKind::Cable || member == MemberKind::Spring;
    if (isAxial && view == TableView::MaxMin) GroupAxialRanges(heads);
}

namespace {

/// "Qx" of a story table is the story shear force in X: a quantity's head letters and the direction.
std::string QuantityMeaning(std::string_view name, std::span<const QuantityNames> quantities) {
    if (name.size() < 2) return {};
    const char direction = name.back();
    if (direction != 'x' && direction != 'y') return {};
    const std::string_view letters = name.substr(0, name.size() - 1);
    const auto quantity = std::ranges::find(quantities, letters, &QuantityNames::head);
    if (quantity == quantities.end()) return {};
    return fmt::format("{} in {}", quantity->maxMinTitle, direction == 'x' ? 'X' : 'Y');
}

std::string DuctilityMeaning(std::string_view name) {
    struct Ductility {
        std::string_view name, meaning;
    };
    constexpr std::array<Ductility, 8> kDuctilities{{
        {"Du1", "Ductility factor of the bending at end 1"},
        {"Du2", "Ductility factor of the bending at end 2"},
        {"Dub", "Ductility factor of the bending at the base"},
        {"Dut", "Ductility factor of the bending at the top"},
        {"Dus", "Ductility factor in shear"},
        {"Dua", "Ductility factor of the axial deformation"},
        {"Duj", "Ductility factor of the joint moment"},
        {"Du", "Ductility factor"},
    }};
    const auto found = std::ranges::find(kDuctilities, name, &Ductility::name);
    return found == kDuctilities.end() ? std::string() : std::string(found->meaning);
}

}  // namespace

std::string HeadMeaning(const std::vector<ColumnHead>& heads, std::size_t head) {
    if (head >= heads.size() || heads.empty()) return {};
    const std::string& name = heads[head].name;
    const std::string& first = heads.front().name;
    if (first == "Story") {
        if (name == "Mz") return "Story torsional moment";
        if (name == "Rz") return "Interstory torsional angle";
        std::string meaning = QuantityMeaning(name, kStoryQuantityNames);
        return meaning.empty() ? QuantityMeaning(name, kStoryComponentNames) : meaning;
    }
    if (first == "Floor") {
        if (name == "Mz") return "Floor torsional moment";
        if (name == "Rz") return "Floor torsional rotation";
        return QuantityMeaning(name, kFloorQuantityNames);
    }
    return DuctilityMeaning(name);
}

}  // namespace kovra::app
