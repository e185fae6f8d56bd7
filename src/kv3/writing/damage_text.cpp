/*
 * Turns the damage words of a record into lines of a member's name and its codes. DamageSection
 * walks the member arrays and the words side by side, and DamageCodes picks, by the member's type
 * and flags, which fields of a word to read and how to name their bits. Members that show no code
 * or are not active get no line. DamageHeading gives the member counts.
 */
#include "kv3/writing/damage_text.h"

#include <fmt/format.h>

#include <bitset>

#include "kv3/channels/output_names.h"

namespace kovra::kv3 {
namespace {

using enum DamageField;

/// What the four bits of a component's code stand for, from the lowest. A bit without a name is not shown.
using BitNames = std::array<std::string_view, 4>;
// The position in a table is the bit number, so the order matters: in this one bit 0 is "+C" and
// bit 3 is "-Y".
constexpr BitNames kTwoSided{"+C", "-C", "+Y", "-Y"};
constexpr BitNames kMemberAxial{"-C", "+C", "-Y", "U,+Y"};
constexpr BitNames kDeviceAxial{"-C", "+C", "-Y", "+Y,U"};
constexpr BitNames kCable{"-C", "", "-Y", "0"};
constexpr BitNames kRing{"C", "Y", "over", ""};
// All eight bits have names, so a section code other than 0 never leaves the brackets empty.
constexpr std::array<std::string_view, 8> kSectionBits{"Ct", "Cu", "Sc", "St", "50%", "70%", "D", "Y"};

/// The codes of one member.
class DamageCodes {
public:
    template <MemberRecord Member>
    DamageCodes(const Member& member, DamageWord word) : word_(word) {
        // The overload for the member's type is chosen at compile time, so a new member type needs
        // its own Add before it can be used here.
        Add(member);
    }

    const std::string& Text() const { return text_; }

private:
    // Each set bit gets a mark of its own: code 5 (0101) with the mark "1" and kTwoSided yields "
    // 1(+C) 1(+Y)". Bits without a name add nothing, so a member that has only such bits set is
    // treated as undamaged by DamageSection.
    void Add(DamageField field, std::string_view mark, const BitNames& names = kTwoSided) {
        const std::bitset<4> code(word_.Code(field));
        for (std::size_t bit = 0; bit < names.size(); ++bit) {
            if (code[bit] && !names[bit].empty()) text_ += fmt::format(" {}({})", mark, names[bit]);
        }
    }

    // Here the bits share one pair of brackets: code 5 with the mark "1" yields " 1(Ct,Sc)", and
    // code 0 yields nothing.
    void AddSection(DamageField end, std::string_view mark) {
        const std::bitset<8> code(word_.SectionCode(end));
        std::string names;
        for (std::size_t bit = 0; bit < kSectionBits.size(); ++bit) {
            if (code[bit]) names.append(names.empty() ? "" : ",").append(kSectionBits[bit]);
        }
        if (code.any()) text_ += fmt::format(" {}({})", mark, names);
    }

    void Add(const BeamRecord&) {
        Add(End1, "1");
        Add(End2, "2");
        Add(Axial, "A", kMemberAxial);
        Add(Shear, "S");
        Add(Torsion, "J");
    }

    void Add(const ColumnRecord& column) {
        // The ends of a multi-spring column are read as section codes of eight bits, and no axial
        // code is shown for it.
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            AddSection(End1, "1");
            AddSection(End2, "2");
        } else {
            Add(End1, "1[x-z]");
            Add(End1Y, "1[y-z]");
            Add(End2, "2[x-z]");
            Add(End2Y, "2[y-z]");
            Add(Axial, "A", kMemberAxial);
        }
        // Biaxial shear takes precedence when both flags are set. With neither, no shear code is
        // shown.
        if (column.flags.Has(ColumnFlag::BiaxialShear)) {
            Add(Shear, "S", kRing);
        } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
            Add(Shear, "S[x-z]");
            Add(ShearY, "S[y-z]");
        }
        Add(Torsion, "J");
    }

    void Add(const WallRecord& wall) {
        if (wall.flags.Has(WallFlag::MultiSpring)) {
            AddSection(End1, "B");
            AddSection(End2, "T");
        } else {
            Add(End1, "B");
            Add(End2, "T");
            Add(Axial, "A", kMemberAxial);
        }
        Add(Shear, "S");
    }

    void Add(const ShearElementRecord&) {
        Add(ShearOfPairX, "Sx");
        Add(AxialOfPairX, "Az", kMemberAxial);
        Add(ShearOfPairZ, "Sz");
        Add(AxialOfPairZ, "Ax", kDeviceAxial);
    }

    // A single component needs no mark, so the text is just the brackets, as in " (-C)".
    void Add(const MemberOfKind<LinkRecord, SpringRecord> auto&) { Add(Sole, "", kDeviceAxial); }
    void Add(const CableRecord&) { Add(Sole, "", kCable); }

    void Add(const IsolatorRecord&) {
        Add(Axial, "A", kDeviceAxial);
        Add(Shear, "S", kRing);
    }

    void Add(const PanelRecord&) {
        Add(PanelX, "Sx");
        Add(PanelY, "Sy");
    }

    DamageWord word_;
    std::string text_;
};

}  // namespace

std::string DamageHeading(const Model& model) {
    const MemberCounts& n = model.header.memberCounts;
    const std::array<std::pair<std::string_view, std::int32_t>, 8> kinds{{{"beam", n.beams},
                                                                          {"column", n.columns},
                                                                          {"wall", n.walls},
                                                                          {"link", n.links},
                                                                          {"cable", n.cables},
                                                                          {"spring", n.springs},
                                                                          {"isolation", n.isolators},
                                                                          {"panel", n.panels}}};
    std::string text = "Element damage information";
    for (const auto& [word, count] : kinds) {
        // Kinds without members are left out, so the number of lines varies with the model.
        if (count > 0) text += fmt::format("\ntotal number of {} element = {}", word, count);
    }
    return text;
}

std::string DamageSection(const Results& results) {
    std::string text = fmt::format("\nMEMBER DAMAGE INFORMATION at STEP {}", results.values.head.step);
    std::size_t nextWord = 0;
    ForEachMemberArray(results.model, [&]<typename Member>(const std::vector<Member>& members) {
        // Dampers and toggles have no damage words. Letting them advance nextWord would give the
        // members behind them the wrong words.
        if constexpr (!MemberOfKind<Member, DamperRecord, ToggleRecord>) {
            for (std::int32_t index = 0; index < std::ssize(members); ++index) {
                // The word is used up before the test below, so that a member that is skipped
                // still consumes its own. The order of the arrays must match that of the words,
                // and `at` throws when the record has fewer words than there are members.
                const DamageCodes codes(members[index], results.values.damage.at(nextWord++));
                if (codes.Text().empty() || !IsActive(members[index])) continue;
                text += '\n' + FormatOutputName(results.model, KindOf<Member>(), index) + codes.Text();
            }
        }
    });
    return text;
}

}  // namespace kovra::kv3
