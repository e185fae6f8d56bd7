/*
 * Draws the U-type graph of one HD record as a list of sketch items: first the frame with title,
 * axes and names, then the skeleton curve of the record's model. The entry point at the end runs
 * the frame for any record, and goes on to a model drawing only when the record is not deficient
 * and the layout has a usable scale. A dispatcher picks the drawing by model; the trilinear family
 * is its fallback. The drawings share one sketch, which holds the current pen and collects the
 * items, so pen changes and drawing order matter: guides and labels first, the curve last. Points
 * go from deformation and force to pixels through the sketch, where rows grow downward, and curves
 * are built from the left edge through the origin to the right edge.
 */
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "main/hd/graphs/formulas.h"
#include "main/hd/graphs/sketch.h"
#include "main/hd/graphs/uniaxial_drawings.h"
#include "shared/text/number_text.h"

// The U-type HD graph: the frame, and the skeletons of the trilinear, quadrilinear and bilinear families.

namespace kovra::app {
namespace {

using enum HdModel;

/// The first of the component bits, in this order, names the graph.
std::string TitleOf(const HdRecord& record) {
    // The deficient flag is tested before the component bits, so such a record gets this title
    // whatever component it carries.
    if (record.Has(HdRecordFlag::Deficient)) return "Deficient HD";
    // Entries with two bits, such as 0x000C, match when either bit is set. Order decides when
    // several match: a component of 0x0003 contains both 0x0002 and 0x0001 and is titled "Flexural
    // x-z HD", because that entry comes first.
    static constexpr std::pair<std::uint16_t, std::string_view> kTitles[]{
        {0x0002, "Flexural x-z HD"}, {0x0001, "Flexural y-z HD"}, {0x000C, "Shear HD"},        {0x0180, "Panel HD"},
        {0x0040, "Torsion HD"},      {0x0020, "Axial HD"},        {0x1000, "Translation F-D"}, {0x2000, "Rotation F-D"},
        {0x4000, "Translation F-V"}, {0x8000, "Rotation F-V"},
    };
    for (const auto& [bits, title] : kTitles) {
        if ((record.hdComponent & bits) != 0) return std::string(title);
    }
    return "(Type Unknown)";
}

// True when a translation or rotation component is set. The frame uses it to choose between D and
// V on the caption frame's horizontal axis, and between K and C on VED's vertical axis.
bool ForceDeformation(const HdRecord& record) {
    return record.Components().HasAny({HdComponent::Translation, HdComponent::Rotation});
}

// Draws title, axes, arrow heads and axis letters in one of three layouts: caption frame, VED, or
// the plain frame of the other models. It leaves the axis pen in use, so whatever draws next has
// to select its own.
void DrawFrame(const HdRecord& record, HdSketch& s) {
    // Length and half-width of the arrow heads, both in integer arithmetic. With W + H = 960, a is
    // 16 and b is 80 / 16 = 5; with W + H = 600, a is 10 and b is 50 / 16, cut to 3.
    const int a = (s.W() + s.H()) / 60;
    const int b = a * 5 / 16;
    const int h = s.HalfFH();
    const double x0 = s.X0();
    const double y0 = s.Y0();
    const HdModel model = record.Model();
    const std::string name(record.name.View());
    s.Label(TitleOf(record), {8, 4});
    s.Use(HdPen::Axis);
    const auto rightArrow = [&](double tipX) {
        s.Polyline({Spot{tipX - a, y0 - b}, Spot{tipX, y0}, Spot{tipX - a, y0 + b}});
    };
    const auto upArrow = [&](double tipY) {
        s.Polyline({Spot{x0 - b, tipY + a}, Spot{x0, tipY}, Spot{x0 + b, tipY + a}});
    };
    // The caption row lies below the foot of the vertical axis, which the two captioned layouts
    // draw down to H + 64.
    const double captionY = s.H() + s.FH() + 72;
    // IsCaptionFrame is false for VED, which is what lets the next branch be reached for that
    // model.
    if (IsCaptionFrame(model)) {
        std::string caption = "Model " + name;
        if (model == EFL) caption += ForceDeformation(record) ? " (D in cm)" : " (V in cm/sec)";
        s.Label(caption, {double(s.W() / 2 + 96), captionY}, HdAnchor::TopCentre);
        s.Line({x0, y0}, {x0 + s.W(), y0});
        rightArrow(x0 + s.W());
        s.Label(ForceDeformation(record) ? "D" : "V", {x0 + s.W() + 2, y0 - h});
        s.Label("0", {x0 - s.FH() / 4, y0 + 2});
        s.Line({x0, double(s.H() + 64)}, {x0, 48});
        upArrow(48);
        s.Label("F", {x0 - h - b - 6, 48});
    } else if (model == VED) {
        const bool stiffness = ForceDeformation(record);
        s.Label("Model " + name + (stiffness ? " stiffness" : " damping factor") + "-strain relation", {x0, captionY},
                HdAnchor::TopCentre);
        s.Line({16, y0}, {double(s.W() + 16), y0});
        rightArrow(s.W() + 16);
        s.Label("r", {double(s.W() + 20), y0 - h});
        s.Label("0", {x0 - s.FH() / 4, y0});
        s.Line({x0, double(s.H() + 64)}, {x0, 48});
        upArrow(48);
        s.Label(stiffness ? "K" : "C", {x0 - h - b - 6, 48});
    } else {
        // For AM1 and AM2 the axes carry moment and axial force, M across and N up, in place of D
        // and F.
        const bool interaction = IsOneOf(model, AM1, AM2);
        s.Label(name, {8, double(s.FH() + 4)});
        s.Line({16, y0}, {double(s.W() + 16), y0});
        rightArrow(s.W() + 16);
        s.Label(interaction ? "M" : "D", {double(s.W() - a + 20), y0 + b});
        s.Line({x0, double(s.H() + 16)}, {x0, 16});
        upArrow(16);
        s.Label(interaction ? "N" : "F", {x0 - b - h - 6, 16});
    }
}

/// The skeleton's last branch on the positive side, from (d, f) with the slope k: on to the right edge, clipped at
/// the top; falling to zero force inside the graph, then along the axis.
void PositiveEnd(const HdSketch& s, std::vector<Spot>& line, double d, double f, double k, bool zeroRule, double edge) {
    // The right end of the plot. It matches the end of the horizontal axis in the plain frame,
    // which runs from column 16 to W + 16.
    const double right = s.W() + 16;
    if (zeroRule && k < 0) {
        // Where the falling branch reaches zero force: from d = 2, f = 10 with k = -5, z = 2 + 2 =
        // 4. The test k < 0 also keeps the division away from zero. A crossing at or beyond the
        // edge is not used, and the branch is then drawn as an ordinary clipped line.
        const double z = d - f / k;
        if (s.XOf(z) < edge) {
            line.push_back(s.At(z, 0));
            line.push_back({edge, double(s.Y0())});
            return;
        }
    }
    line.push_back(ClippedLineAtX(s, d, f, k, right, 16, s.H() + 16));
}

/// A post-yield stiffness label at `at`, the top-left corner of its place by the corner, moved up (`above`) or down
/// only as far as keeps its line of text clear of the branch through `corner` of `stiffness` (force per
/// deformation), so that the curve does not run through it.
Spot ClearOfBranch(const HdSketch& s, Spot at, Spot corner, double stiffness, bool above) {
    const HdGraphLayout& l = s.Layout();
    // The minus sign turns a rising branch into falling row numbers. With stiffness 2, scaleY 3
    // and scaleX 12 the slope is -0.5, half a row up for each column to the right.
    const double slope = l.scaleX != 0 ? -stiffness * l.scaleY / l.scaleX : 0;  // pixel rows per column
    // Without a finite slope there is no branch position to compare with, so the label keeps the
    // place it was given.
    if (!std::isfinite(slope)) return at;
    const double width = 2.5 * s.FH();  // "B'K0" in the label face, with room to spare
    // Rows of the branch at the left and right ends of the label. The branch is straight, so its
    // extreme rows over the label's width are at these two ends and nothing between them needs
    // checking.
    const double first = corner.y + slope * (at.x - corner.x);
    const double last = corner.y + slope * (at.x + width - corner.x);
    // The label's height FH and a gap of 2 are taken off because at.y is its top. For the lower
    // side, take FH = 16, corner (200, 100), label at (216, 84) and slope -0.5: the branch runs
    // from row 92 to row 72 over the label, so the label moves down to max(84, 94) = 94.
    if (above) return {at.x, std::min(at.y, std::min(first, last) - s.FH() - 2)};
    return {at.x, std::max(at.y, std::max(first, last) + 2)};
}

/// The crack and yield points of both sides with their guides and labels; a side without a yield force has none,
/// unless `bothSides` asks for them, as TL3 does.
void DrawTrilinearPoints(const SkeletonHd& hd, HdSketch& s, Spot c, Spot y, Spot cN, Spot yN, bool bothSides = false) {
    // Draws with the pen the caller has selected, so the guide pen has to be in use before the
    // call. The crack point is handled inside the yield test: a side that is skipped for lack of a
    // yield force shows no crack point either.
    const int h = s.HalfFH();
    const int fh = s.FH();
    if (bothSides || hd.yieldForce.negative != 0) {
        s.Projections(yN);
        s.NegativeLabels(yN, "dy'", "Y'", "Fy'");
        s.Label("B'K0",
                ClearOfBranch(s, {yN.x - 4 * fh, yN.y}, yN, hd.postYieldRatio.negative * hd.initialStiffness, true));
        // A zero crack force means that the side runs straight from O to Y, so C and its labels
        // are left out. `bothSides` does not override this.
        if (hd.crackForce.negative != 0) {
            s.Projections(cN);
            s.Label("dc'", {cN.x - h, double(s.Y0() - fh)});
            s.Label("C'", {cN.x - 4, cN.y + 4});
            s.Label("Fc'", {double(s.X0() + 8), cN.y - h});
            s.Label("A'K0", {(cN.x + yN.x) / 2 + 4, (cN.y + yN.y) / 2});
        }
    }
    if (bothSides || hd.yieldForce.positive != 0) {
        s.Projections(y);
        s.PositiveLabels(y, "dy", "Y", "Fy");
        // The branch rises to the right of Y for a positive stiffness, so this label is pushed
        // below it; the one on the negative side is pushed above its branch.
        s.Label("BK0",
                ClearOfBranch(s, {y.x + 16, y.y - fh}, y, hd.postYieldRatio.positive * hd.initialStiffness, false));
        if (hd.crackForce.positive != 0) {
            s.Projections(c);
            s.PositiveLabels(c, "dc", "C", "Fc");
            s.Label("AK0", {(c.x + y.x) / 2 + 4, (c.y + y.y) / 2});
        }
    }
}

/// The arc at O toward the first corner of the first side that has a yield force.
void DrawInitialArc(const SkeletonHd& hd, HdSketch& s, Spot c, Spot y, Spot cN, Spot yN) {
    s.Use(HdPen::Thin);
    for (Side side : kSides) {
        // A side without a yield force has no branch to measure. If neither side has one, no arc
        // is drawn, but the thin pen stays selected.
        if (hd.yieldForce[side] == 0) continue;
        const bool crack = hd.crackForce[side] != 0;
        const float ratio = hd.postCrackRatio[side];
        const Spot to = crack ? (side == Side::Positive ? c : cN) : (side == Side::Positive ? y : yN);
        // Without a crack point the first branch goes straight to Y, and its slope may be a
        // multiple of K0. The label is then built from the ratio, and plain K0 is kept for a ratio
        // of 1 or for a side that has a crack point.
        const std::string label = !crack && ratio != 1 ? FormatNumber("\fK0", ratio) : "K0";
        s.StiffnessArc(s.Origin(), to, label);
        return;
    }
}

/// Ductility guides of the strength that decays by `decay`, from each yield point to the edge.
void DrawDegradationGuides(const SkeletonHd& hd, HdSketch& s, double decay) {
    for (Side side : kSides) {
        const double fy = hd.yieldForce[side];
        if (fy == 0) continue;
        // Keys 0 and 1 of the sketch are the yield deformations of the positive and the negative
        // side; the skeleton drawings below read them the same way.
        const double dy = s.Key(side == Side::Positive ? 0 : 1);
        std::vector<Spot> guide{s.At(dy, fy)};
        // The step limit ends the loop when the points do not move outward, for instance with dy =
        // 0, where the column stays the same for every t.
        for (int step = 1; step <= kMaxSamples; ++step) {
            const double t = 1 + 0.25 * step;
            // t is the ductility, the deformation as a multiple of dy. The factor equals 1 - decay
            // * (1 - 1/t)^2: it is 1 at the yield point and tends to 1 - decay. With decay 0.4 and
            // t = 2 it is 1 - 0.4 * 0.25 = 0.9.
            const Spot next = s.At(t * dy, fy * (1 - decay * (1 - (2 - 1 / t) / t)));
            // The test comes before the push, so the guide ends at the last sample inside the
            // graph, and an invalid point does not enter the polyline.
            if (!next.Valid() || (side == Side::Negative ? next.x < 16 : next.x > s.W() + 16)) break;
            guide.push_back(next);
        }
        s.Polyline(guide);
    }
}

// Draws the general trilinear skeleton, where a side may lack its crack point or be missing
// altogether. Extra guides for KV3, KV7 and ST3 are drawn before the arc and the curve. The
// polyline is gathered from left to right, so the negative side is pushed from its outer end
// inward and the positive side from the origin outward.
void DrawTrilinear(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<SkeletonHd>(record);
    const double k0 = hd.initialStiffness;
    const double dy = s.Key(0);
    const double dyN = s.Key(1);
    // The crack point lies on the initial branch, so its deformation is the crack force over K0: a
    // force of 10 with K0 = 5 gives 2.
    const Spot c = s.At(hd.crackForce.positive / k0, hd.crackForce.positive);
    const Spot y = s.At(dy, hd.yieldForce.positive);
    const Spot cN = s.At(hd.crackForce.negative / k0, hd.crackForce.negative);
    const Spot yN = s.At(dyN, hd.yieldForce.negative);
    s.Use(HdPen::Guide);
    DrawTrilinearPoints(hd, s, c, y, cN, yN);
    const HdModel model = record.Model();
    // The model is tested before the record is read as its own type, here and for KV7 and ST3
    // below; strengthDecay is a field of the KV3 layout.
    if (model == KV3 && HdAs<Kv3Hd>(record).strengthDecay != 0) {
        DrawDegradationGuides(hd, s, HdAs<Kv3Hd>(record).strengthDecay);
    }
    if (model == KV7) {
        const auto& kv7 = HdAs<Kv7Hd>(record);
        if (kv7.energyDecay != 0 || kv7.ductilityDecay != 0) {
            // KV7 has two decay values and gets one guide per side, drawn for their sum.
            DrawDegradationGuides(hd, s, double(kv7.energyDecay) + kv7.ductilityDecay);
        }
    }
    if (model == ST3 && HdAs<St3Hd>(record).turnFactor != 0) {
        const auto& st3 = HdAs<St3Hd>(record);
        const double up = s.YOf(st3.turnForce.positive);
        const double down = s.YOf(st3.turnForce.negative);
        s.Line({40, up}, {double(s.W()), up});
        s.Label("Fu", {16, up - s.HalfFH()});
        s.Line({40, down}, {double(s.W() - 16), down});
        s.Label("Fu'", {double(s.W() - 16), down - s.HalfFH()});
    }
    DrawInitialArc(hd, s, c, y, cN, yN);

    std::vector<Spot> line;
    const float fyN = hd.yieldForce.negative;
    // A side without a yield force is shown as a flat run on the axis, from column 32 to the
    // origin.
    if (fyN == 0) {
        line.push_back({32, double(s.Y0())});
    } else {
        const double k = double(hd.postYieldRatio.negative) * k0;
        if (k > 0) {
            line.push_back(ClippedLineAtX(s, dyN, fyN, k, 16, 16, s.H() + 16));
        } else if (k == 0) {
            line.push_back({16, yN.y});
        } else {
            // The falling branch meets zero force at z: dyN = -2, fyN = -10 and k = -5 give -2 - 2
            // = -4. If that lies left of column 33, the branch is cut at column 32 while still
            // carrying force. Otherwise the curve follows the axis from column 32 to z, and the
            // axis point is pushed first to keep the left-to-right order.
            const double z = dyN - fyN / k;
            if (s.XOf(z) < 33) {
                line.push_back(LineAtX(s, dyN, fyN, k, 32));
            } else {
                line.push_back({32, double(s.Y0())});
                line.push_back(s.At(z, 0));
            }
        }
        line.push_back(yN);
        if (hd.crackForce.negative != 0) line.push_back(cN);
    }
    line.push_back(s.Origin());
    const float fy = hd.yieldForce.positive;
    if (fy == 0) {
        line.push_back({double(s.W() - 16), double(s.Y0())});
    } else {
        if (hd.crackForce.positive != 0) line.push_back(c);
        line.push_back(y);
        const double k = double(hd.postYieldRatio.positive) * k0;
        if (k > 0) {
            line.push_back(ClippedLineAtX(s, dy, fy, k, s.W() + 16, 16, s.H() + 16));
        } else if (k == 0) {
            line.push_back({double(s.W()), y.y});
        } else {
            // Mirror of the negative side: the crossing is pushed first and the axis end after it,
            // since the polyline now runs outward.
            const double z = dy - fy / k;
            if (s.XOf(z) >= s.W()) {
                line.push_back(LineAtX(s, dy, fy, k, s.W() + 16));
            } else {
                line.push_back(s.At(z, 0));
                line.push_back({double(s.W()), double(s.Y0())});
            }
        }
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

/// TL3: one A and one B serve both sides.
void DrawSymmetricTrilinear(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<SkeletonHd>(record);
    const double k0 = hd.initialStiffness;
    const double a = hd.postCrackRatio.positive;
    // The one post-yield stiffness used for the end branches on both sides, taken from the
    // positive ratio.
    const double k = double(hd.postYieldRatio.positive) * k0;
    const double dy = s.Key(0);
    const double dyN = s.Key(1);
    const Spot c = s.At(hd.crackForce.positive / k0, hd.crackForce.positive);
    const Spot y = s.At(dy, hd.yieldForce.positive);
    const Spot cN = s.At(hd.crackForce.negative / k0, hd.crackForce.negative);
    const Spot yN = s.At(dyN, hd.yieldForce.negative);
    s.Use(HdPen::Guide);
    DrawTrilinearPoints(hd, s, c, y, cN, yN, true);
    s.Use(HdPen::Thin);
    const bool crack = hd.crackForce.positive != 0;
    s.StiffnessArc(s.Origin(), crack ? c : y, !crack && a != 1 ? FormatNumber("\fK0", float(a)) : "K0");
    std::vector<Spot> line;
    // A zero slope is given directly as a level line. A negative slope is not stopped at zero
    // force here, unlike in the general trilinear drawing: the branch goes on until the clipping
    // limits.
    line.push_back(k != 0 ? ClippedLineAtX(s, dyN, hd.yieldForce.negative, k, 16, 16, s.H() + 16) : Spot{16, yN.y});
    line.push_back(yN);
    if (hd.crackForce.negative != 0) line.push_back(cN);
    line.push_back(s.Origin());
    if (crack) line.push_back(c);
    line.push_back(y);
    line.push_back(k != 0 ? ClippedLineAtX(s, dy, hd.yieldForce.positive, k, s.W() + 16, 16, s.H() + 16)
                          : Spot{double(s.W()), y.y});
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

/// CP4, OO4, PO4, KV4 and EL4: the trilinear skeleton with an ultimate point on each side.
void DrawQuadrilinear(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<QuadrilinearHd>(record);
    const bool el4 = record.Model() == EL4;
    const double k0 = hd.initialStiffness;
    const int h = s.HalfFH();
    const int fh = s.FH();
    // Keys 4 and 5 are the ultimate deformations of the positive and the negative side.
    const double dy = s.Key(0), dyN = s.Key(1), du = s.Key(4), duN = s.Key(5);
    const float fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const Spot c = s.At(hd.crackForce.positive / k0, hd.crackForce.positive);
    const Spot y = s.At(dy, fy);
    const Spot cN = s.At(hd.crackForce.negative / k0, hd.crackForce.negative);
    const Spot yN = s.At(dyN, fyN);
    // An ultimate point needs both a yield force on its side and a nonzero ultimate value. Without
    // it the last branch starts at Y with the post-yield ratio.
    const bool ultimate = fy != 0 && hd.ultimate.positive != 0;
    const bool ultimateN = fyN != 0 && hd.ultimate.negative != 0;
    // EL4 takes the ultimate force from the record. For the other models the point is placed on
    // the post-yield branch at du: fy = 10, dy = 2, du = 6, ratio 0.1 and K0 = 5 give 10 + 4 * 0.5
    // = 12.
    const double fu = el4 ? hd.ultimate.positive : fy + (du - dy) * hd.postYieldRatio.positive * k0;
    const double fuN = el4 ? hd.ultimate.negative : fyN + (duN - dyN) * hd.postYieldRatio.negative * k0;
    const Spot u = s.At(du, fu);
    const Spot uN = s.At(duN, fuN);
    s.Use(HdPen::Guide);
    if (ultimateN) {
        s.Polyline({Spot{uN.x, double(s.Y0())}, uN});
        // The guide across to the force axis and its Fu' label are drawn for EL4, whose ultimate
        // force is a value of the record and not a result of the branch.
        if (el4) {
            s.Line(uN, {double(s.X0()), uN.y});
            s.Label("Fu'", {double(s.X0() + 8), uN.y - h});
        }
        s.Label("du'", {uN.x - h, double(s.Y0() - fh - 4)});
        s.Label("U'", {uN.x - h, uN.y + 4});
    }
    DrawTrilinearPoints(hd, s, c, y, cN, yN);
    if (ultimate) {
        s.Polyline({Spot{u.x, double(s.Y0())}, u});
        if (el4) {
            s.Line(u, {double(s.X0()), u.y});
            s.Label("Fu", {double(s.X0() - fh - 8), u.y - h});
        }
        s.Label("U", {u.x - 8, u.y - fh});
        s.Label("du", {u.x - h, double(s.Y0() + 4)});
    }
    DrawInitialArc(hd, s, c, y, cN, yN);

    std::vector<Spot> line;
    if (fyN == 0) {
        line.push_back({32, double(s.Y0())});
    } else {
        // Start point and slope of the last branch have to be switched together, to U with the
        // post-ultimate ratio or to Y with the post-yield ratio; a mix of the two would draw a
        // line that does not continue the skeleton.
        const double d = ultimateN ? duN : dyN;
        const double f = ultimateN ? fuN : fyN;
        const double k = (ultimateN ? hd.postUltimateRatio.negative : hd.postYieldRatio.negative) * k0;
        // EL4 keeps its slope through zero force and is merely clipped. The other models stop at
        // zero force when the crossing is inside column 16 and follow the axis from there. The
        // test k < 0 comes first, so a level branch does not divide by zero.
        if (el4) {
            line.push_back(ClippedLineAtX(s, d, f, k, 16, 16, s.H() + 16));
        } else if (k < 0 && d - f / k > s.DAt(16)) {
            line.push_back({16, double(s.Y0())});
            line.push_back(s.At(d - f / k, 0));
        } else {
            line.push_back(LineAtX(s, d, f, k, 16));
        }
        if (ultimateN) line.push_back(uN);
        line.push_back(yN);
        if (hd.crackForce.negative != 0) line.push_back(cN);
    }
    line.push_back(s.Origin());
    if (fy == 0) {
        line.push_back({double(s.W() - 16), double(s.Y0())});
    } else {
        if (hd.crackForce.positive != 0) line.push_back(c);
        line.push_back(y);
        if (ultimate) line.push_back(u);
        const double d = ultimate ? du : dy;
        const double f = ultimate ? fu : fy;
        const double k = (ultimate ? hd.postUltimateRatio.positive : hd.postYieldRatio.positive) * k0;
        if (el4) {
            line.push_back(ClippedLineAtX(s, d, f, k, s.W() + 16, 16, s.H() + 16));
        } else if (k < 0 && s.XOf(d - f / k) < s.W() + 16) {
            // The crossing comes before the axis end, the reverse of the negative side, because
            // the polyline is moving to the right.
            line.push_back(s.At(d - f / k, 0));
            line.push_back({double(s.W() + 16), double(s.Y0())});
        } else {
            line.push_back(LineAtX(s, d, f, k, s.W() + 16));
        }
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

/// SD4 and SD5: the negative side has its own initial stiffness K2.
void DrawTwoStiffness(const HdRecord& record, HdSketch& s) {
    // Unlike the trilinear drawings, this one does not test for zero yield or crack forces: both
    // sides are drawn with their C and Y points, and only the ultimate points are optional.
    const auto& hd = HdAs<SlipReloadHd>(record);
    const int h = s.HalfFH();
    const int fh = s.FH();
    const double k1 = hd.initialStiffness;
    const double k2 = hd.negativeStiffnessFactor * k1;
    const double dy = s.Key(0), dyN = s.Key(1), du = s.Key(4), duN = s.Key(5);
    const bool ultimate = hd.ultimate.positive != 0;
    const bool ultimateN = hd.ultimate.negative != 0;
    // The negative crack deformation is found with K2. With K1 = 10 and a factor of 0.5, K2 is 5,
    // and a crack force of -10 lies at -2 instead of -1.
    const Spot cN = s.At(hd.crackForce.negative / k2, hd.crackForce.negative);
    const Spot yN = s.At(dyN, hd.yieldForce.negative);
    const Spot c = s.At(hd.crackForce.positive / k1, hd.crackForce.positive);
    const Spot y = s.At(dy, hd.yieldForce.positive);
    const Spot uN = s.At(duN, hd.ultimate.negative);
    const Spot u = s.At(du, hd.ultimate.positive);
    s.Use(HdPen::Guide);
    if (ultimateN) {
        s.Projections(uN);
        s.Label("Fu'", {double(s.X0() + 8), uN.y - h});
        s.Label("du'", {uN.x - h, double(s.Y0() - fh - 4)});
        s.Label("U'", {uN.x - h, uN.y + 4});
    }
    s.Projections(yN);
    s.NegativeLabels(yN, "dy'", "Y'", "Fy'");
    s.Projections(cN);
    s.Label("dc'", {cN.x - h, double(s.Y0() - fh)});
    s.Label("C'", {cN.x - 4, cN.y + 4});
    s.Label("Fc'", {double(s.X0() + 8), cN.y - h});
    s.Projections(c);
    s.PositiveLabels(c, "dc", "C", "Fc");
    s.Projections(y);
    s.PositiveLabels(y, "dy", "Y", "Fy");
    if (ultimate) {
        s.Projections(u);
        s.Label("Fu", {double(s.X0() - fh - 12), u.y - h});
        s.Label("U", {u.x - 8, u.y - fh});
        s.Label("du", {u.x - h, double(s.Y0() + 4)});
    }
    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    s.Label("AK1", {(c.x + y.x) / 2 + 4, (c.y + y.y) / 2});
    s.Label("A'K2", {(cN.x + yN.x) / 2 + 4, (cN.y + yN.y) / 2});
    s.Arc(s.Origin(), r, {c.x, double(s.Y0())}, c);
    s.Label("K1", {double(s.X0() + r), double(s.Y0() - fh)});
    s.Arc(s.Origin(), r, {cN.x, double(s.Y0())}, cN);
    s.Label("K2", {double(s.X0() - r - h), double(s.Y0() + fh)});
    // With an ultimate point the post-yield branch has two known ends, and the label goes to its
    // middle; without one it is placed beside Y.
    s.Label("BK1", ultimate ? Spot{(y.x + u.x) / 2, (y.y + u.y) / 2} : Spot{y.x + 16, y.y - fh});
    s.Label("B'K2", ultimateN ? Spot{(yN.x + uN.x) / 2, (yN.y + uN.y) / 2} : Spot{yN.x - 4 * fh, yN.y});
    if (ultimate) s.Label("gK1", {u.x + 16, u.y - fh});
    if (ultimateN) s.Label("g'K2", {uN.x - 4 * fh, uN.y});

    std::vector<Spot> line;
    {
        const double d = ultimateN ? duN : dyN;
        const double f = ultimateN ? hd.ultimate.negative : hd.yieldForce.negative;
        const double k = (ultimateN ? hd.postUltimateRatio.negative : hd.postYieldRatio.negative) * k2;
        // Stopping at zero force applies to the branch after an ultimate point. Without one, a
        // falling post-yield branch is clipped like any other; PositiveEnd gets `ultimate` as its
        // zeroRule for the same effect on the other side.
        if (ultimateN && k < 0 && s.XOf(d - f / k) > 16) {
            line.push_back({16, double(s.Y0())});
            line.push_back(s.At(d - f / k, 0));
        } else {
            line.push_back(ClippedLineAtX(s, d, f, k, 16, 16, s.H() + 16));
        }
    }
    if (ultimateN) line.push_back(uN);
    line.insert(line.end(), {yN, cN, s.Origin(), c, y});
    if (ultimate) line.push_back(u);
    {
        const double d = ultimate ? du : dy;
        const double f = ultimate ? hd.ultimate.positive : hd.yieldForce.positive;
        const double k = (ultimate ? hd.postUltimateRatio.positive : hd.postYieldRatio.positive) * k1;
        PositiveEnd(s, line, d, f, k, ultimate, s.W() + 16);
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// Draws two branches per side, O to Y and Y to the edge. End branches are clipped whatever their
// slope, so a falling one is not stopped at the axis.
void DrawBilinear(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<SkeletonHd>(record);
    const bool el2 = record.Model() == EL2;
    const double k0 = hd.initialStiffness;
    const float fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const double dy = s.Key(0), dyN = s.Key(1);
    const Spot y = s.At(dy, fy);
    const Spot yN = s.At(dyN, fyN);
    // An EL2 side whose post-yield ratio is exactly 1 continues at the initial stiffness. It has
    // no visible corner, so the yield point, its guides and its labels are left out and the side
    // is one straight line.
    const bool cornerN = !(el2 && hd.postYieldRatio.negative == 1.0f);
    const bool corner = !(el2 && hd.postYieldRatio.positive == 1.0f);
    // These are set only for a side with a yield force, and the arc and the curve below read them
    // under the same condition; keep the tests in step.
    Spot start, end;
    s.Use(HdPen::Guide);
    if (fyN != 0) {
        start = ClippedLineAtX(s, dyN, fyN, hd.postYieldRatio.negative * k0, 16, 16, s.H() + 16);
        if (cornerN) {
            s.Projections(yN);
            s.NegativeLabels(yN, "dy'", "Y'", "Fy'");
            s.Label("B'K0", ClearOfBranch(s, {yN.x - 4 * s.FH(), yN.y}, yN, hd.postYieldRatio.negative * k0, true));
        }
    }
    if (fy != 0) {
        end = ClippedLineAtX(s, dy, fy, hd.postYieldRatio.positive * k0, s.W() + 16, 16, s.H() + 16);
        if (corner) {
            s.Projections(y);
            s.PositiveLabels(y, "dy", "Y", "Fy");
            s.Label("BK0", ClearOfBranch(s, {y.x + 16, y.y - s.FH()}, y, hd.postYieldRatio.positive * k0, false));
        }
    }
    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    if (fy != 0) {
        // Without a corner the arc is aimed at the clipped end of the side, which lies on the same
        // straight line from the origin. The negative side gets the arc when the positive side has
        // no yield force.
        const Spot to = corner ? y : end;
        s.Arc(s.Origin(), r, {to.x, double(s.Y0())}, to);
        s.Label("K0", {double(s.X0() + r), double(s.Y0() - s.FH())});
    } else if (fyN != 0) {
        const Spot to = cornerN ? yN : start;
        s.Arc(s.Origin(), r, {to.x, double(s.Y0())}, to);
        s.Label("K0", {double(s.X0() - r - s.FH()), double(s.Y0() + 4)});
    }
    std::vector<Spot> line;
    if (fyN != 0) {
        line.push_back(start);
        if (cornerN) line.push_back(yN);
    } else {
        line.push_back({32, double(s.Y0())});
    }
    line.push_back(s.Origin());
    if (fy != 0) {
        if (corner) line.push_back(y);
        line.push_back(end);
    } else {
        line.push_back({double(s.W() - 16), double(s.Y0())});
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// Chooses the drawing by model. A model that no test names ends in DrawTrilinear, which reads the
// record as SkeletonHd, so a new model with another layout needs its own test before that line.
void DrawModel(const HdRecord& record, HdSketch& s) {
    const HdModel model = record.Model();
    if (IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2)) return DrawBilinear(record, s);
    if (model == TL3) return DrawSymmetricTrilinear(record, s);
    if (IsOneOf(model, CP4, OO4, PO4, KV4, EL4)) return DrawQuadrilinear(record, s);
    if (IsOneOf(model, SD4, SD5)) return DrawTwoStiffness(record, s);
    if (IsOneOf(model, EL0, EM0, EL1, ET1, EC1)) return DrawElasticModel(record, s);
    // This range test depends on the order of the HdModel enumerators: a model inserted between
    // SBC and VH3 is sent to the damper drawing, and IsCaptionFrame gives it the caption frame.
    if (model >= SBC && model <= VH3) return DrawDamperModel(record, s);
    if (IsOneOf(model, AM1, AM2, RO4, LY2, LY3, AE1, AS1, AS2, STB, SSB, BS4, ES2, AC2, BD3, BD4, SG3, SGA, SHD, SRO)) {
        return DrawSpecialModel(record, s);
    }
    DrawTrilinear(record, s);
}

}  // namespace

// VED lies in the same range but is excluded, since DrawFrame has a separate layout for it.
bool IsCaptionFrame(HdModel model) {
    return model >= SBC && model <= VH3 && model != VED;
}

// Builds the sketch, draws into it and hands over the collected items. A deficient record returns
// early with its frame and a note, before its model parameters are used for a skeleton.
std::vector<HdItem> DrawUniaxialGraph(const HdRecord& record, const HdGraphLayout& layout) {
    HdSketch sketch(layout);
    DrawFrame(record, sketch);
    if (record.Has(HdRecordFlag::Deficient)) {
        sketch.Label("(for section data reference only)", {8, double(2 * sketch.FH() + 4)});
        return sketch.Take();
    }
    // Without a usable scale the record's parameters give no skeleton to draw: the frame stays alone.
    if (layout.scaled) {
        // The frame leaves the axis pen selected, so the guide pen is set here and the model
        // drawings start with it.
        sketch.Use(HdPen::Guide);
        DrawModel(record, sketch);
    }
    return sketch.Take();
}

}  // namespace kovra::app
