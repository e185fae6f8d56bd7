#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "main/section/stiffness_hd.h"

namespace kovra::app {

/// The ready-made sections that a new one can start from.
enum class SectionTemplate {
    RcSquare,
    RcRectangle,
    RcTBeam,
    RcInvertedLBeam,
    RcCircle,
    RcWall,
    RcSlab,
    HSteel,
    SteelBox,
    SteelPipe
};

inline constexpr std::array<std::string_view, 10> kSectionTemplateNames{
    "RC square", "RC rectangle", "RC T-beam", "RC invert L-beam", "RC circle",
    "RC wall",   "RC slab",      "H-steel",   "Steel box",        "Steel pipe"};

/// The new section: its name, its four stiffness HD, its options and the template of its areas. It starts from the
/// head of the section that was selected, without that section's areas, and shows that head's options until a
/// template is chosen.
class NewSectionDraft {
public:
    NewSectionDraft(const Model& model, const MT_table& table, const Section& copied);

    /// "A new section name is required!", "Invalid section name!" or "The section name exists already!".
    std::optional<std::string> NameFault() const;
    /// "Flexural stiffness: undefined HD!" or "... invalid HD!"; none for an empty name.
    std::optional<std::string> HdFault(StiffnessComponent component) const;
    /// The section, or the first fault.
    struct Made {
        std::optional<Section> section;
        std::string fault;
    };
    Made Make() const;

    /// Whether the template stands in its member turned: the beam templates.
    static bool IsBeam(SectionTemplate entry);
    /// Choosing a template checks "Coordinate inconformity (for beam section)" for the beams only.
    void Choose(SectionTemplate entry);

    std::string name = "S";
    std::array<std::string, 4> hdNames;
    SectionTemplate entry = SectionTemplate::RcSquare;
    bool countRebar, countSteel, reduceConcrete, aboutCentroid, axesExchanged;

private:
    const Model& model_;
    const MT_table& table_;
    Section copied_;
};

}  // namespace kovra::app
