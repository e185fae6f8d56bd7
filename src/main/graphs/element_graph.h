#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/member_kinds.h"
#include "formats/model.h"

// What the element graph shows of a member: the components it offers, and where their values lie in the records that
// KV3 extracts for it ("R_Element.KV0"). The order of those values is that of KV3's channel lists.

namespace kovra::app {

/// One bit each; the chosen one is kept in the low bits of the element graph's flags.
enum class ElementComponent : std::uint32_t {
    Axial = 0x1,  ///< or the element's own force and deformation
    Torsion = 0x2,
    Flexural = 0x4,     ///< or the initial end, or the x section of a shear element, or a toggle's joint
    TerminalEnd = 0x8,  ///< or the z section of a shear element
    Shear = 0x10,
    Energy = 0x20,      ///< or a damper's energy
    SecondFd = 0x40,    ///< a damper's or toggle's second force-deformation graph
    SubFd = 0x80,       ///< of a damper's sub-element; a toggle's arms
    SubEnergy = 0x100,  ///< likewise
};
inline constexpr std::uint32_t kComponentBits = 0x1FF;

bool IsTimeHistory(ElementComponent component);

struct ComponentEntry {
    std::string text;
    ElementComponent component;
    int subElement = 0;  ///< of a damper, from 0
};

/// The component list of a member, at `index` in its kind's array (for a damper, its head record).
std::vector<ComponentEntry> ComponentEntries(const Model& model, MemberKind kind, int index);

/// The member's name in the element list and the caption: "B1 (X1-X2 Y1 2F)", the name of a cable or toggle, or
/// "P3(X1 Y1 2F)" for a panel.
std::string ElementListName(const Model& model, MemberKind kind, int index);

/// Whether the member has results to show: it is output and takes part in the analysis.
bool HasElementResults(const Model& model, MemberKind kind, int index);

/// What a graph plots: value `y` against value `x`, or against the step with `x` none.
struct ElementCurve {
    std::optional<int> x;
    int y = 0;
    bool xOnSecond = false;  ///< on the second axis instead of the main x axis
    bool yOnSecond = false;
};

struct ElementPlot {
    bool timeHistory = false;
    ElementCurve main;
    std::optional<ElementCurve> second;
    /// Values in a record of the member: a file that holds another number does not belong to it.
    int valueCount = 0;
    /// For a toggle's arm energies with a joint: the range of the main axis covers the sum of these two.
    bool rangeOfSum = false;
};

/// Nothing for a component that the member does not offer.
std::optional<ElementPlot> PlotOf(const Model& model, MemberKind kind, int index, ElementComponent component,
                                  int subElement = 0);

/// An axis title: `text`, the axis's power-of-ten label when it has one, then `unit`.
struct AxisTitle {
    std::string text;
    std::string unit;
    /// With a label, "text (label)"; without one, the text alone.
    bool labelInParentheses = false;

    std::string With(std::string_view powerLabel) const;
};

struct ElementTitles {
    AxisTitle x, y;
    std::optional<AxisTitle> secondX, secondY;  ///< of a second graph that has an axis of its own
};

ElementTitles TitlesOf(const Model& model, MemberKind kind, int index, ElementComponent component, int subElement = 0);

/// The values that a record of the member holds, in order; each named as in `PlotOf`'s reckoning.
std::vector<std::string> ElementValueNames(const Model& model, MemberKind kind, int index);

}  // namespace kovra::app
