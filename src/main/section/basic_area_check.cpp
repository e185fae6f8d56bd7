// The data check of the basic area dialog: the names, the validation of the values, the findings, the host of a
// hollow area and the record that OK writes.

#include <algorithm>
#include <cmath>

#include "main/section/basic_area_draft.h"
#include "main/section/basic_area_shapes.h"
#include "shared/section/area_geometry.h"
#include "shared/section/bar_layout.h"
#include "shared/section/material_lookup.h"
#include "shared/section/section_analysis.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using namespace area_shapes;
using enum AreaFinding;

/// The second rows of a layered rectangle must stay on their side of its centre.
constexpr float kSecondRowLimit = 0.5f;

constexpr std::string_view kHoopDataNeedsMaterial = "Hoop bar, spacing and ties require a hoop material ID!";

std::uint32_t Fourfold(std::uint32_t n) {
    return std::max<std::uint32_t>(4, n / 4 * 4);
}

std::uint32_t Even(std::uint32_t n) {
    return std::max<std::uint32_t>(2, n / 2 * 2);
}

std::uint16_t Count(std::uint32_t n) {
    return static_cast<std::uint16_t>(std::min(n, kMostAreaCount));
}

}  // namespace

void BasicAreaDraft::Found::Note(AreaFinding finding) {
    word |= static_cast<std::uint32_t>(finding);
}

void BasicAreaDraft::Found::AtLeast(std::uint32_t& n, std::uint32_t least, AreaFinding finding) {
    if (n >= least) return;
    n = least;
    Note(finding);
}

BasicAreaDraft::NamesChecked BasicAreaDraft::CheckNames() {
    const AreaShape s = Shape();
    const BasicArea& a = stored_;
    AreaReferences r;
    bool changed = false;
    std::string fault;
    std::optional<AreaName> refused;
    // The index of a name, or `otherwise` for an empty one; false when the name refuses the data.
    const auto take = [&](AreaName field, std::uint16_t& index, std::uint16_t otherwise) {
        NameCheck check = CheckName(field);
        if (!check.fault.empty()) {
            fault = std::move(check.fault);
            refused = field;
            return false;
        }
        index = check.index.value_or(otherwise);
        return true;
    };
    const auto refuse = [&] { return NamesChecked{std::nullopt, std::move(fault), false, refused}; };

    if (In(s, kConcreteTaking)) {
        if (!take(AreaName::Concrete, r.concrete, a.concreteId)) return refuse();
        if (kind.Has(AreaFlag::Concrete)) changed = changed || r.concrete != a.concreteId;
    }
    if (In(s, kReinforcedShapes | kBarShapes)) {
        if (!take(AreaName::RebarMaterial, r.steel, a.steelId)) return refuse();
        if (kind.Has(AreaFlag::Bars) || In(s, kBarShapes)) {
            if (!take(AreaName::Rebar, r.rebar, a.barId)) return refuse();
            changed = changed || r.steel != a.steelId || r.rebar != a.barId;
            if (In(s, Mask({Rectangle, Slab, Wall}))) {
                if (!take(AreaName::Rebar2, r.second, r.rebar)) return refuse();
                changed = changed || r.second != a.secondId;
            }
            if (s == Wall && wallLayers != 0) {
                const bool named = !Trim(values.midRebar).empty();
                if (!take(AreaName::MidRebar, r.midRebar, 0)) return refuse();
                r.wallCode = static_cast<std::uint16_t>(named ? wallLayers + 2 : wallLayers);
                changed = changed || r.wallCode != a.barCount2 || (r.wallCode > 2 && r.midRebar != a.barCount3);
            } else if (s == Wall) {
                // Back to two layers from three or four: the kind stays as it was, the layer code does not.
                changed = changed || a.barCount2 != 0;
            }
            if (In(s, kBarShapes)) {
                r.arrangement = arrangementOn_ ? arrangement_ : 0;
                changed = changed || r.arrangement != a.barCount3;
            }
        }
    }
    if (In(s, kHoopedShapes)) {
        if (!take(AreaName::HoopMaterial, r.hoopMaterial, a.hoopSteelId)) return refuse();
        if (kind.Has(AreaFlag::Hoops)) {
            if (!take(AreaName::HoopBar, r.hoopBar, a.hoopBarId)) return refuse();
            changed = changed || r.hoopMaterial != a.hoopSteelId || r.hoopBar != a.hoopBarId;
        } else if (HoopDataTyped()) {
            // The source file gives a hoop's bar, spacing and ties only behind its material: without one, OK would
            // drop what was typed.
            return {std::nullopt, std::string(kHoopDataNeedsMaterial), false};
        }
    }
    if (In(s, kSteelShapes)) {
        if (!take(AreaName::Steel, r.steel, a.steelId)) return refuse();
        changed = changed || r.steel != a.steelId;
        if (s == RolledSteel) {
            if (!take(AreaName::Steel2, r.second, a.secondId)) return refuse();
            changed = changed || r.second != a.secondId;
        } else if (s == Box && !kind.Has(AreaFlag::SquareCorners)) {
            r.second = r.steel;
        } else if (In(s, Mask({HSteel, ISteel, LSteel, Channel, Box}))) {
            if (!take(AreaName::Steel2, r.second, r.steel)) return refuse();
            changed = changed || r.second != a.secondId;
        }
    }
    return {r, {}, changed};
}

bool BasicAreaDraft::HoopDataTyped() const {
    const BasicAreaValues& v = values;
    const BasicAreaValues& s = shown_;
    const std::string_view bar = Trim(v.hoopBar);
    // Values left as the area was opened with are not typed: clearing the material of a hooped area removes its hoops.
    return (Enabled(AreaControl::HoopBar) && !bar.empty() && bar != Trim(s.hoopBar)) ||
           (Enabled(AreaControl::HoopSpacing) && v.hoopSpacing != 0 && v.hoopSpacing != s.hoopSpacing) ||
           (Enabled(AreaControl::TiesX) && v.tiesX != 0 && v.tiesX != s.tiesX) ||
           (Enabled(AreaControl::TiesY) && v.tiesY != 0 && v.tiesY != s.tiesY);
}

AreaCheck BasicAreaDraft::CheckData(CheckForm form, ui::Prompter& prompter) {
    NamesChecked names = CheckNames();
    if (!names.references) return {ui::CommitResult::Stay, std::move(names.message), std::nullopt, names.refused};
    const bool changed = names.changed || ValuesChanged();
    if (!changed && kind == stored_.areaFlags) return {ui::CommitResult::Unchanged, {}, std::nullopt};
    if (form == CheckForm::Checking) return {ui::CommitResult::Written, {}, std::nullopt};

    std::uint32_t findings = Validate();
    std::optional<std::size_t> host;
    if (In(Shape(), kHollowShapes) && !kind.Has(AreaFlag::Concrete)) {
        host = FindHost();
        if (!host) findings |= static_cast<std::uint32_t>(NoHost);
    }
    AreaEdit edit = WriteBack(*names.references, host);
    // The source file keeps no hollow outside concrete: one that the edit leaves there would be lost.
    if (auto hollows = OtherHollows(edit.area)) {
        edit.hollows = std::move(*hollows);
    } else {
        findings |= static_cast<std::uint32_t>(NoHost);
    }
    Section edited = section_;
    edited.areas.at(index_) = edit.area;
    AnalyzeSection(edited, table_, modelUnits_);
    if (SteelFillsConcrete(edited)) findings |= static_cast<std::uint32_t>(DataRefused);
    if (findings != 0) {
        const ui::Findings::Verdict verdict = FindingsOf(findings).Ask(prompter);
        if (verdict != ui::Findings::Verdict::Keep) return {ui::Findings::EndOf(verdict), {}, std::nullopt};
    }
    return {ui::CommitResult::Written, {}, std::move(edit)};
}

std::uint32_t BasicAreaDraft::Validate() {
    Found found;
    const AreaShape s = Shape();
    BasicAreaValues& v = values;
    const bool concrete = kind.Has(AreaFlag::Concrete);
    if (!concrete) kind.Clear(kHoopBits);
    const bool bars = kind.Has(AreaFlag::Bars);
    const bool hooped = In(s, kHoopedShapes) && kind.Has(AreaFlag::Hoops);
    if (In(s, kReinforcedShapes) && bars && !concrete) found.Note(BarsWithoutConcrete);
    if (hooped && !bars) found.Note(HoopsWithoutBars);
    if (hooped && v.hoopSpacing == 0) found.Note(HoopSpacingZero);
    for (float* length : {&v.B, &v.D, &v.tf, &v.tw, &v.B2, &v.hoopSpacing}) *length = std::abs(*length);
    // The spacings of a row of bars keep their sign: it is the direction in which the row runs from its first bar.
    if (!In(s, kBarRows)) {
        for (float* length : {&v.Rx, &v.Ry}) *length = std::abs(*length);
    }

    // A count is stored in 16 bits; a greater one is refused, never cut.
    for (std::uint32_t n : {v.n1, v.n2, v.n3, v.n4, v.tiesX, v.tiesY}) {
        if (n > kMostAreaCount) found.Note(DataRefused);
    }

    std::optional<std::uint64_t> count;
    if (In(s, Mask({Square, Rectangle}))) {
        count = RectangularBarCount(found);
    } else if (In(s, kConcreteShapes)) {
        count = ConcreteBarCount(found);
    } else if (In(s, kSteelShapes)) {
        ValidateSteel(found);
    } else if (In(s, kBarShapes)) {
        count = LayoutBarCount(found);
    }
    if (count && *count > std::uint64_t{kMaxBarsPerArea}) found.Note(TooManyBars);
    return found.word;
}

BasicAreaDraft::Sizes BasicAreaDraft::StoredSizes() const {
    using V = BasicAreaValues;
    return {ToModel(&V::B), ToModel(&V::D), ToModel(&V::Rx), ToModel(&V::Ry)};
}

std::optional<std::uint64_t> BasicAreaDraft::RectangularBarCount(Found& found) {
    BasicAreaValues& v = values;
    const auto [B, D, Rx, Ry] = StoredSizes();
    if (Shape() == Square) {
        if (D == 0) found.Note(DataRefused);
        if (!kind.Has(AreaFlag::Bars)) return std::nullopt;
        // As the reader of the source file requires; bars spaced from the corners also need a cover, since the
        // source file gives their spacing only behind one.
        if (2 * Rx >= D || (fourCorner && !CoverCarriesSpacing(Rx))) found.Note(CoverRefused);
        if (v.n1 < 4 || v.n1 % 4 != 0) {
            found.Note(SquareCountNotFourfold);
            v.n1 = Fourfold(v.n1);
        }
        if (fourCorner) {
            if (v.n1 / 4 % 2 == 0) {
                v.n1 += 4;
                found.Note(SquareCornerCountChanged);
            }
            // Without a spacing the bars are those of four sides, as the source file gives them.
            if (Ry == 0 || !BarRowFits(Rx, static_cast<int>(v.n1 / 4), Ry, D)) found.Note(SpacingRefused);
        }
        return v.n1;
    }

    if (B == 0 || D == 0) found.Note(DataRefused);
    if (!kind.Has(AreaFlag::Bars)) return std::nullopt;
    // As for a square; the inner rows of the layer form lie at a spacing from the outer ones, which the source file
    // gives behind the cover.
    const bool fourSides = kind.Has(AreaFlag::FourSideBars);
    const bool spaced = fourSides ? fourCorner : v.n3 != 0 || v.n4 != 0;
    if (2 * Rx >= std::min(B, D) || (spaced && !CoverCarriesSpacing(Rx))) found.Note(CoverRefused);
    // The bottom and top rows, or the rows along x round the sides, hold bars, as the reader of the source file
    // requires.
    if (fourSides ? v.n2 != 0 && v.n1 == 0 : v.n1 + v.n2 == 0) found.Note(DataRefused);
    if (!fourSides) {
        if ((v.n3 != 0 || v.n4 != 0) && (Ry == 0 || !(Rx + Ry < kSecondRowLimit * D))) found.Note(SpacingRefused);
        return std::uint64_t{v.n1} + v.n2 + v.n3 + v.n4;
    }
    if (v.n2 == 0 && (v.n1 < 4 || v.n1 % 4 != 0)) {
        found.Note(fourCorner ? RectangleCornerCountChanged : RectangleSideCountChanged);
        v.n1 = Fourfold(v.n1);
    }
    if (fourCorner) {
        if (Ry == 0) found.Note(SpacingRefused);
        if (v.n2 != 0) {
            if (v.n1 % 2 != 0 || v.n2 % 2 != 0) {
                found.Note(RectangleCornerCountChanged);
                v.n1 = Even(v.n1);
                v.n2 = Even(v.n2);
            }
            if (!BarRowFits(Rx, static_cast<int>(v.n1) - 1, Ry, B) ||
                !BarRowFits(Rx, static_cast<int>(v.n2) + 1, Ry, D))
                found.Note(SpacingRefused);
        } else {
            if (v.n1 / 4 % 2 == 0) {
                v.n1 += 4;
                found.Note(RectangleCornerCountChanged);
            }
            if (!BarRowFits(Rx, static_cast<int>(v.n1 / 4), Ry, std::min(B, D))) found.Note(SpacingRefused);
        }
    }
    return v.n2 != 0 ? 2 * (std::uint64_t{v.n1} + v.n2) : v.n1;
}

std::optional<std::uint64_t> BasicAreaDraft::ConcreteBarCount(Found& found) {
    const AreaShape s = Shape();
    BasicAreaValues& v = values;
    const auto [B, D, Rx, Ry] = StoredSizes();
    if ((s != Circle && B == 0) || D == 0) found.Note(DataRefused);
    // A slab or wall is wider than it is thick, as the reader of the source file requires.
    if ((s == Slab || s == Wall) && !(B > D)) found.Note(DataRefused);
    if (s == Triangle || !kind.Has(AreaFlag::Bars)) return std::nullopt;
    if (s == Circle) found.AtLeast(v.n1, 2, CircleCountRaised);
    if (s == Oval) found.AtLeast(v.n1, 3, OvalCountRaised);
    if (2 * Rx >= D) found.Note(CoverRefused);
    if (s == Circle) {
        // Bars set out on a square inside the circle: as many on each side, and the square's corners inside the
        // circle, as the reader of the source file requires.
        if (kind.Has(AreaFlag::BarsInSquare)) {
            if (v.n1 % 4 != 0) {
                found.Note(SquareCountNotFourfold);
                v.n1 = Fourfold(v.n1);
            }
            if (Rx < kLeastCoverOfSquareInCircle * D) found.Note(CoverRefused);
        }
        return v.n1;
    }
    if (s == Oval) return 2 * (std::uint64_t{v.n1} + v.n2 + v.n3);

    // Slab and wall. Layers at both faces lie at a cover: without one the source file reads a single layer.
    const bool doubleSlab =
        s == Slab && !kind.HasAny({AreaFlag::SlabCentreBars, AreaFlag::SlabTopBars, AreaFlag::SlabBottomBars});
    if (Rx == 0 && (doubleSlab || (s == Wall && kind.Has(AreaFlag::WallOuterLayers)))) found.Note(CoverRefused);
    if (Ry == 0 || Ry >= B) {
        found.Note(SpacingRefused);
        return std::nullopt;
    }
    // A layer without a number is filled at its spacing. A number that the layer cannot hold at its spacing is
    // refused: the source file's reader would take only as many as it holds.
    if (v.n1 > LayerRoom(B, Ry)) found.Note(SpacingRefused);
    const std::uint64_t perLayer = v.n1 == 0 ? static_cast<std::uint64_t>(B / Ry + 0.5f) : v.n1;
    if (s == Slab) return doubleSlab ? 2 * perLayer : perLayer;
    const int layers = !kind.Has(AreaFlag::WallOuterLayers) ? 1 : wallLayers == 2 ? 4 : wallLayers == 1 ? 3 : 2;
    return perLayer * static_cast<std::uint64_t>(layers);
}

void BasicAreaDraft::ValidateSteel(Found& found) const {
    // The plates are compared as they will be stored, as the reader of the source file compares them: a typed
    // width equal to a thickness shown is equal to it.
    using V = BasicAreaValues;
    const float B = ToModel(&V::B), D = ToModel(&V::D), tf = ToModel(&V::tf), tw = ToModel(&V::tw);
    const float B2 = ToModel(&V::B2);
    bool fits = true;
    switch (Shape()) {
        case HSteel: fits = 2 * tf < B && tf != 0 && tw < D && tw != 0; break;
        case ISteel:
            fits = 2 * tf < D && !(tf == 0 && (B != 0 || B2 != 0)) && tw < D && (B2 == 0 || tw < B2) &&
                   (B == 0 || tw < B) && tw != 0;
            break;
        case LSteel: fits = tw < B && tf < D && tf != 0 && tw != 0; break;
        // As the reader of the source file checks a channel: its flanges and web fit, and neither is 0.
        case Channel: fits = 2 * tf < D && tf != 0 && tw < B && tw != 0; break;
        case Plate: fits = tw < B && tw != 0; break;
        case Box: fits = SteelBoxFits(!kind.Has(AreaFlag::SquareCorners), B, D, tf, tw); break;
        case Pipe: fits = 2 * tf < D && tf != 0; break;  // a wall that fills the pipe is refused on reading too
        default: break;                                  // a rolled shape is as the table gives it
    }
    if (!fits) found.Note(DataRefused);
}

std::uint64_t BasicAreaDraft::LayoutBarCount(Found& found) {
    BasicAreaValues& v = values;
    switch (Shape()) {
        case BarsAlongX:
        case BarsAlongY:
            if ((Shape() == BarsAlongX ? v.Rx : v.Ry) == 0) found.Note(SpacingRefused);
            found.AtLeast(v.n1, 2, LayoutCountRaised);
            return v.n1;
        case BarLine:
        case BarCircumference:
            if (v.Rx == 0 || v.Ry == 0) found.Note(SpacingRefused);
            found.AtLeast(v.n1, 2, LayoutCountRaised);
            return v.n1;
        case BarMatrix:
            if (v.Rx == 0 || v.Ry == 0) found.Note(SpacingRefused);
            if (v.n1 < 2 || v.n2 < 2) {
                found.Note(MatrixCountRaised);
                v.n1 = std::max<std::uint32_t>(v.n1, 2);
                v.n2 = std::max<std::uint32_t>(v.n2, 2);
            }
            return std::uint64_t{v.n1} * v.n2;
        default: return 1;  // a single bar
    }
}

ui::Findings BasicAreaDraft::FindingsOf(std::uint32_t word) {
    static constexpr std::pair<AreaFinding, std::string_view> kLines[]{
        {BarsWithoutConcrete, "\nRebar cannot be without concrete!"},
        {CoverRefused, "\nRebar concrete cover not accepted!"},
        {SpacingRefused, "\nRebar space not accepted!"},
        {DataRefused, "\nThe area data is not accepted!"},
        {NoHost, "\nInvalid hollow area for no overlapping concrete area!"},
        {TooManyBars, "\nToo many rebars!"},
        {SquareCountNotFourfold, "\nRebar number for square area must be times of 4!"},
        {SquareCornerCountChanged, "\nRebar number modified for square area 4-corner rebar!"},
        {RectangleSideCountChanged, "\nRebar number modified for rectangle area 4-side rebar!"},
        {RectangleCornerCountChanged, "\nRebar number modified for rectangle area 4-corner rebar!"},
        {CircleCountRaised, "\nAt least 2 rebar for circle area is required!"},
        {OvalCountRaised, "\nAt least 3 rebar for semi-circle part of oval area is required!"},
        {MatrixCountRaised, "\nAt least 2 rebar in x and y directions is required!"},
        {LayoutCountRaised, "\nAt least 2 rebar is required!"},
        {HoopsWithoutBars, "\nHoop bar cannot be without longitudinal rebar!"},
        {HoopSpacingZero, "\nHoop space cannot be zero!"},
    };
    ui::Findings findings("The data is found:");
    for (const auto& [bit, line] : kLines) {
        const auto mask = static_cast<std::uint32_t>(bit);
        if ((word & mask) != 0) findings.Add(std::string(line), (mask & kAreaErrorBits) != 0);
    }
    return findings;
}

std::optional<std::size_t> BasicAreaDraft::FindHost() const {
    const SectionPoint origin{ToModel(&BasicAreaValues::x0), ToModel(&BasicAreaValues::y0)};
    for (std::size_t i = 0; i < section_.areas.size(); ++i) {
        const BasicArea& area = section_.areas[i];
        // The area being edited is no host of itself, whatever it was before.
        if (i == index_ || !area.Has(AreaFlag::Concrete)) continue;
        if (AreaContains(area, origin)) return i;
    }
    return std::nullopt;
}

std::optional<std::vector<AreaEdit::Hollow>> BasicAreaDraft::OtherHollows(const BasicArea& edited) const {
    const std::vector<BasicArea>& areas = section_.areas;
    const auto host = [&](std::size_t hollow) -> const BasicArea* {
        const SectionPoint origin{areas[hollow].x0, areas[hollow].y0};
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const BasicArea& area = i == index_ ? edited : areas[i];
            if (i != hollow && area.Has(AreaFlag::Concrete) && AreaContains(area, origin)) return &area;
        }
        return nullptr;
    };
    std::vector<AreaEdit::Hollow> hollows;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (i == index_ || !areas[i].IsHollow()) continue;
        const BasicArea* cut = host(i);
        if (cut == nullptr) return std::nullopt;
        if (cut->concreteId != areas[i].concreteId) hollows.push_back({i, cut->concreteId});
    }
    return hollows;
}

AreaEdit BasicAreaDraft::WriteBack(const AreaReferences& r, std::optional<std::size_t> host) const {
    const AreaShape s = Shape();
    Flags<AreaFlag> flags = kind;
    const bool bars = flags.Has(AreaFlag::Bars);
    float hoopSpacing = ToModel(&BasicAreaValues::hoopSpacing);
    if (In(s, kHoopedShapes) && flags.Has(AreaFlag::Hoops)) {
        if (!bars) {
            // Without bars there are neither hoops nor a core that they confine.
            flags.Clear(kHoopBits | kConfinementBits);
        } else if (values.hoopSpacing == 0) {
            hoopSpacing = defaultHoopSpacing_ * toModel_;
        }
    }

    AreaEdit edit;
    BasicArea& a = edit.area;
    a.areaFlags = flags;
    a.x0 = ToModel(&BasicAreaValues::x0);
    a.y0 = ToModel(&BasicAreaValues::y0);
    if (bars) {
        a.steelId = r.steel;
        a.barId = r.rebar;
        a.dim4 = ToModel(&BasicAreaValues::Rx);
        a.barCount1 = Count(values.n1);
    }
    if (In(s, kConcreteTaking)) {
        a.concreteId = host ? section_.areas.at(*host).concreteId : flags.Has(AreaFlag::Concrete) ? r.concrete : 0;
    }
    if (In(s, kHoopedShapes) && flags.Has(AreaFlag::Hoops)) {
        a.hoopSteelId = r.hoopMaterial;
        a.hoopBarId = r.hoopBar;
        a.hoopSpacing = hoopSpacing;
        // Only the ties that the shape can have, as the source file gives them.
        if (In(s, Mask({Square, Rectangle}))) a.tiesX = Count(values.tiesX);
        if (s != Circle) a.tiesY = Count(values.tiesY);
    }
    if (In(s, kConcreteShapes)) WriteConcreteShape(a, r);
    if (In(s, kSteelShapes)) WriteSteelShape(a, r);
    if (In(s, kBarShapes)) WriteBarLayout(a, r);
    if (host) {
        const BasicArea& hostArea = section_.areas.at(*host);
        edit.host = AreaEdit::Host{*host, hostArea.areaFlags.Without(kConfinementBits)};
    }
    return edit;
}

void BasicAreaDraft::WriteConcreteShape(BasicArea& a, const AreaReferences& r) const {
    using V = BasicAreaValues;
    const BasicAreaValues& v = values;
    const AreaShape s = Shape();
    if (s != Square && s != Circle) a.dim1 = ToModel(&V::B);
    a.dim2 = ToModel(&V::D);
    if (s != Circle) a.angle = v.rotation;
    switch (s) {
        case Square: a.dim3 = fourCorner ? ToModel(&V::Ry) : 0; break;
        case Rectangle:
            a.secondId = r.second;
            a.barCount2 = Count(v.n2);
            // The second rows belong to the layers; round the sides their fields are disabled and hold nothing.
            if (!a.Has(AreaFlag::FourSideBars)) a.barCount3 = Count(v.n3), a.barCount4 = Count(v.n4);
            // Layers keep their typed spacing even without second rows: the source file gives it when it is not the
            // cover, which its reader takes in its place.
            a.dim3 = a.Has(AreaFlag::FourSideBars) && !fourCorner ? 0 : ToModel(&V::Ry);
            break;
        case Slab:
        case Wall:
            a.secondId = r.second;
            a.dim3 = ToModel(&V::Ry);
            if (a.Has(AreaFlag::Bars) && a.dim3 != 0 && a.barCount1 == 0) {
                a.barCount1 = Count(static_cast<std::uint32_t>(a.dim1 / a.dim3 + 0.5f));
            }
            if (s == Wall) {
                a.barCount2 = r.wallCode;
                a.barCount3 = r.midRebar;
                // A single layer of bars encloses no core.
                if (!a.Has(AreaFlag::WallOuterLayers)) a.areaFlags.Clear(kConfinementBits);
            }
            // A layer in the middle has no cover, whatever its disabled field still holds.
            if ((s == Slab && a.Has(AreaFlag::SlabCentreBars)) || (s == Wall && !a.Has(AreaFlag::WallOuterLayers))) {
                a.dim4 = 0;
            }
            break;
        case Oval:
            a.barCount2 = Count(v.n2);
            a.barCount3 = Count(v.n3);
            break;
        default: break;
    }
}

void BasicAreaDraft::WriteSteelShape(BasicArea& a, const AreaReferences& r) const {
    using V = BasicAreaValues;
    const AreaShape s = Shape();
    a.steelId = r.steel;
    if (s != Pipe) a.angle = values.rotation;
    switch (s) {
        case RolledSteel:
            a.secondId = r.second;
            SetSteelShapeArea(table_, r.second, a);
            break;
        case Plate:
            a.dim1 = ToModel(&V::B);
            a.dim4 = ToModel(&V::tw);
            break;
        case Pipe:
            a.dim2 = ToModel(&V::D);
            a.dim3 = ToModel(&V::tf);
            break;
        default:
            if (s == ISteel) a.hoopSpacing = ToModel(&V::B2);
            a.secondId = r.second;
            a.dim1 = ToModel(&V::B), a.dim2 = ToModel(&V::D), a.dim3 = ToModel(&V::tf), a.dim4 = ToModel(&V::tw);
            break;
    }
}

void BasicAreaDraft::WriteBarLayout(BasicArea& a, const AreaReferences& r) const {
    using V = BasicAreaValues;
    const BasicAreaValues& v = values;
    a.barCount3 = r.arrangement;
    switch (Shape()) {
        case SingleBar: a.barCount1 = 1; break;
        // The rows are written as the reader of the source file stores them: a row along x holds its spacing in
        // `tf` alone, one along y its count in `count2` alone.
        case BarsAlongX:
            a.dim3 = ToModel(&V::Rx);
            a.dim4 = 0;
            break;
        case BarsAlongY:
            a.barCount1 = 0;
            a.barCount2 = Count(v.n1);
            a.dim4 = ToModel(&V::Ry);
            break;
        case BarLine: a.dim3 = ToModel(&V::Rx), a.dim4 = ToModel(&V::Ry); break;
        case BarMatrix:
            a.barCount2 = Count(v.n2);
            a.dim3 = ToModel(&V::Rx), a.dim4 = ToModel(&V::Ry);
            break;
        case BarCircumference: {
            a.dim1 = ToModel(&V::Rx), a.dim2 = ToModel(&V::Ry);
            // The dialog has no field for an arc: a stored one keeps its start and sweep.
            const bool wasArc = stored_.Shape() == BarCircumference;
            a.dim3 = wasArc ? stored_.dim3 : 0;
            a.dim4 = wasArc ? stored_.dim4 : 360;
            break;
        }
        default: break;
    }
}

AreaCheck BasicAreaDraft::Ok(ui::Prompter& prompter) {
    return CheckData(CheckForm::Saving, prompter);
}

AreaCheck BasicAreaDraft::Cancel(ui::Prompter& prompter) {
    AreaCheck checked = CheckData(CheckForm::Checking, prompter);
    const auto answer = [&](std::string text) {
        return prompter.Ask({std::move(text), ui::Buttons::YesNo, ui::Icon::Warning}) == ui::Answer::Yes;
    };
    const AreaCheck closed{ui::CommitResult::Unchanged, {}, std::nullopt};
    switch (checked.result) {
        case ui::CommitResult::Stay:
            return answer("The area data is not accepted!\nDo ignore it and close the edit-box?") ? closed : checked;
        case ui::CommitResult::Written:
            if (!answer("The area data has been changed!\nto save it before closing the dialog window?")) return closed;
            return CheckData(CheckForm::Saving, prompter);
        case ui::CommitResult::Unchanged: return checked;
    }
    return checked;
}

}  // namespace kovra::app
