/*
 * Turns a concrete or steel record into the geometry of its stress-strain diagram, and separately
 * formats a record's parameters as text cells. The two draw functions place the origin, add the
 * axes, stop there for a null record, and mark the drawing as failed when the matching check
 * refuses the record. Otherwise the scales are fitted to the box, PixelMap turns strains and
 * stresses into optional pixel points, and Sketch collects these as guides, labels, named points
 * and curve lines. A value that cannot be mapped becomes an empty point, which Sketch skips, so
 * one bad parameter need not spoil the whole picture.
 */
#include "main/materials/stress_strain_drawing.h"

#include <algorithm>
#include <cmath>

#include "shared/text/number_text.h"
#include "shared/units/exact_scale.h"

namespace kovra::app {
namespace {

using enum HdModel;

/// A scale of pixels per unit; not finite where its denominator is 0.
using Scale = float;

/// Maps strains and stresses to pixels, and leaves out what would not be finite.
struct PixelMap {
    PanelPoint origin;
    // Both scales are quotients. A zero denominator makes the scale infinite or NaN, and then At
    // returns none for every point, even for a strain or stress of 0, because 0 times infinity is
    // NaN.
    Scale kx = 0;
    Scale ky = 0;

    // Strain grows to the right and stress upwards, while panel y grows downwards, hence the minus
    // for y. Values are relative to the origin, so negative ones land to the left or below.
    std::optional<PanelPoint> At(double strain, double stress) const {
        const double x = std::trunc(strain * kx);
        const double y = std::trunc(stress * ky);
        // The bound is checked before the casts, since converting a non-finite or too large double
        // to int is undefined. It also leaves ample room for the pixel offsets that are added to
        // the point later.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return std::nullopt;
        return PanelPoint{origin.x + static_cast<int>(x), origin.y - static_cast<int>(y)};
    }
};

bool IsAny(HdModel model, std::initializer_list<HdModel> models) {
    return std::ranges::find(models, model) != models.end();
}

/// The drawing of one record: what both painters share.
class Sketch {
public:
    // Keeps a reference only, so the drawing must outlive the sketch. The origin must already be
    // set, because the guides and the axis labels read it at each call.
    explicit Sketch(CurveDrawing& drawing) : d_(drawing) {}

    // Two segments: from the strain axis to the point, and from there to the stress axis.
    void Guides(const std::optional<PanelPoint>& p) {
        if (!p) return;
        d_.guides.push_back({{p->x, d_.origin.y}, *p});
        d_.guides.push_back({*p, {d_.origin.x, p->y}});
    }
    void FootGuide(const std::optional<PanelPoint>& p) {
        if (p) d_.guides.push_back({{p->x, d_.origin.y}, *p});
    }
    // The offsets are in pixels with y downwards, so a negative dy lifts the text above the point.
    void Label(const std::optional<PanelPoint>& p, std::string text, int dx, int dy) {
        if (p) d_.labels.push_back({{p->x + dx, p->y + dy}, std::move(text)});
    }
    /// At x from the point and y from the axis.
    void FootLabel(const std::optional<PanelPoint>& p, std::string text, int dx, int dy) {
        if (p) d_.labels.push_back({{p->x + dx, d_.origin.y + dy}, std::move(text)});
    }
    /// At x from the axis and y from the point.
    void SideLabel(const std::optional<PanelPoint>& p, std::string text, int dx, int dy) {
        if (p) d_.labels.push_back({{d_.origin.x + dx, p->y + dy}, std::move(text)});
    }
    void Line(const std::optional<PanelPoint>& a, const std::optional<PanelPoint>& b, std::vector<PanelSegment>& into) {
        if (a && b) into.push_back({*a, *b});
    }
    void Name(std::string name, const std::optional<PanelPoint>& p) {
        if (p) d_.points[std::move(name)] = *p;
    }
    // Extends the last line of the curve and opens the first one when there is none. An empty
    // point is left out, so its neighbours are joined directly.
    void To(const std::optional<PanelPoint>& p) {
        if (!p) return;
        if (d_.curve.empty()) d_.curve.emplace_back();
        d_.curve.back().push_back(*p);
    }
    // The new line is opened even when the point is empty, so that later points are never joined
    // to the line before the break.
    void MoveTo(const std::optional<PanelPoint>& p) {
        d_.curve.emplace_back();
        To(p);
    }

private:
    CurveDrawing& d_;
};

// Needs d.origin to be set. The strain arrow ends 48 pixels beyond the right edge of the box, so
// the panel needs room there.
void DrawAxes(CurveDrawing& d, const CurveBox& box, int stressLabelDrop) {
    const int fh = box.fontHeight;
    d.arrows.push_back({{d.origin.x, box.bottom}, {d.origin.x, box.top}});
    d.labels.push_back({{d.origin.x - 3 * fh, box.top - stressLabelDrop}, "Stress"});
    d.arrows.push_back({{box.left, d.origin.y}, {box.right + 48, d.origin.y}});
    d.labels.push_back({{box.right - 3 * fh + 64, d.origin.y + 4}, "Strain"});
}

// The axes drawn earlier stay; the message sits at a fixed place in the panel and not relative to
// the box.
void Fail(CurveDrawing& d) {
    d.failed = true;
    d.labels.push_back({{8, 8}, std::string(kNoGraphData)});
}

// Moves a point level to the given x, which lets a branch end exactly at an edge of the box. An
// empty point stays empty.
std::optional<PanelPoint> AtX(std::optional<PanelPoint> p, int x) {
    if (p) p->x = x;
    return p;
}

}  // namespace

// The curve starts with slope Ec and reaches Sc with a level tangent at e0. With Ec = 30000, Sc =
// 30 and e0 = 0.002, Ec e0 is 60 and n is 2, so half of e0 gives 30 * (2 * 0.5 - 0.25) = 22.5. Ec
// e0 must exceed Sc: when they are equal, the division for n is by zero.
double PowerCurveStress(double Ec, double Sc, double e0, double strain) {
    const double n = Ec * e0 / (Ec * e0 - Sc);
    const double ratio = strain / e0;
    return Sc / (n - 1) * (n * ratio - std::pow(ratio, n));
}

bool CanDrawConcrete(const MaterialRecord& record) {
    const float Ec = record.youngModulus;
    const float Sc = record.concrete.strength;
    // Both values are divisors later on: Ec for the strains of the elastic part, Sc for the stress
    // scale.
    if (Ec == 0 || Sc == 0) return false;
    // CS4 has the power curve of CE4, and its exponent needs Ec e0 > Sc. The dialogs store e0 = 5 Sc / Ec at the
    // upper bound, which rounding may put a little above it.
    if (!IsAny(record.model, {CE3, CS3, CE4, CS4})) return true;
    // Within these limits the exponent n of the power curve runs from 11, at 1.1 Sc, down to 1.25,
    // at 5 Sc. The product is formed in double so that it adds no float rounding of its own to the
    // comparison.
    const double stiffness = double{Ec} * record.concrete.peakStrain;
    return stiffness > 1.1 * Sc && stiffness <= 5 * double{Sc} * (1 + 1e-6);
}

// A strength is a divisor of the scales, so it must not be 0 on a side that is drawn. SST has no
// compression side and SSC no tension side, so the strength of the absent side is ignored.
bool CanDrawSteel(const MaterialRecord& record) {
    const SteelParameters& s = record.steel;
    return record.youngModulus != 0 && (record.model == SST || s.compression.strength != 0) &&
           (record.model == SSC || s.tension.strength != 0);
}

CurveDrawing DrawConcreteCurve(const MaterialRecord* record, const CurveBox& box) {
    CurveDrawing d;
    const int W = box.right - box.left;
    const int H = box.bottom - box.top;
    const int fh = box.fontHeight;
    // Compression is drawn to the right and upwards and takes most of the box; tension keeps three
    // sixteenths of the width and a quarter of the height.
    d.origin = {box.left + static_cast<int>(0.1875F * static_cast<float>(W)),
                box.top + static_cast<int>(0.75F * static_cast<float>(H))};
    DrawAxes(d, box, 0);
    if (!record) return d;
    if (!CanDrawConcrete(*record)) {
        Fail(d);
        return d;
    }
    const HdModel model = record->model;
    const ConcreteParameters& c = record->concrete;
    const float Ec = record->youngModulus;
    const float Sc = c.strength;
    const float e0 = c.peakStrain;
    const float r = c.unconfined.lambda;
    const float u = c.unconfined.mu;
    const float rc = c.confined.lambda;
    const float uc = c.confined.mu;
    const float St = c.tensileStrength;
    const PanelPoint o = d.origin;

    // A mu of 0 counts as not given: the confined value goes first, then the unconfined one, then
    // 5. The strain umax * e0 lands at 0.875 of the way from the origin to the right edge, so with
    // umax = 2 the peak lies at half that distance. The peak stress takes 0.8125 of the height
    // above the axis.
    const float umax = uc != 0 ? uc : (u != 0 ? u : 5);
    PixelMap map{o, 0.875F * static_cast<float>(box.right - o.x) / (umax * e0),
                 0.8125F * static_cast<float>(o.y - box.top) / Sc};

    // A small tension strength is magnified to three quarters of the room below the strain axis.
    double f = 1;
    // Tension strengths are negative, so drop counts pixels below the axis. With 100 pixels of
    // room and a drop of 24, which is less than half the room, f is 0.75 * 100 / 24 = 3.125 and
    // the point comes to about 75 pixels. When the drop truncates to 0, the untruncated depth is
    // used, which avoids a division by zero.
    if (St != 0) {
        const double below = box.bottom - o.y;
        const double drop = -std::trunc(static_cast<double>(map.ky) * St);
        const double depth = drop > 0 ? drop : -static_cast<double>(map.ky) * St;
        if (drop < static_cast<double>((box.bottom - o.y) >> 1) && depth > 0) f = 0.75 * below / depth;
    }

    Sketch sketch(d);
    const auto C = map.At(e0, Sc);
    auto U = map.At(double{u} * e0, double{r} * Sc);
    // A branch that does not fall below the peak stress has no residual point to show, so it is
    // drawn out to the right edge at its own height.
    if (r >= 1) U = AtX(U, box.right);
    auto Uc = map.At(double{uc} * e0, double{rc} * Sc);
    if (rc >= 1) Uc = AtX(Uc, box.right);
    const bool power = IsAny(model, {CE4, CS4});
    const bool linear = IsAny(model, {CE3, CS3});
    // On the power curve V is only a point at half the peak strain, used to aim the modulus arc
    // and the reloading line. In the linear models it is the real end of the elastic part, at nu *
    // Sc.
    std::optional<PanelPoint> V;
    if (power) V = map.At(0.5 * e0, PowerCurveStress(Ec, Sc, e0, 0.5 * e0));
    if (linear) V = map.At(double{c.nu} * Sc / Ec, double{c.nu} * Sc);
    // The factor f is applied to strain and stress alike, so the magnified tension line keeps the
    // slope Ec. E takes the same factor to keep its ratio t0 to T.
    const auto T = map.At(f * St / Ec, f * St);
    const auto E = map.At(c.t0 * f * St / Ec, 0);
    sketch.Name("C", C);
    sketch.Name("U", U);
    sketch.Name("U'", Uc);
    sketch.Name("V", V);
    if (St != 0) sketch.Name("T", T);
    if (St != 0 && c.t0 > 1) sketch.Name("E", E);

    d.arcRadius = (box.right - box.left) / 30;
    // In a linear model with nu = 0, V falls on the origin and gives the arc no direction, so the
    // peak is used instead.
    d.arcTo = power || (linear && c.nu != 0) ? V : C;
    d.labels.push_back({{o.x + d.arcRadius, o.y - fh}, "Ec"});

    // The reloading line is schematic: it starts on the axis at three quarters of the way from the
    // left edge to the origin, whatever the value of tc. Its arrow ends at M, a quarter of the way
    // from Q to V.
    if (IsAny(model, {CS3, CS4}) && c.tc != 0 && V) {
        const PanelPoint Q{box.left + 3 * (o.x - box.left) / 4, o.y};
        d.lines.push_back({Q, *V});
        const PanelPoint M{Q.x / 4 + Q.x / 2 + V->x / 4, Q.y / 4 + Q.y / 2 + V->y / 4};
        d.arrows.push_back({Q, M});
        d.labels.push_back({{Q.x - 4 * fh, o.y - 3 * fh}, "Reloading"});
        d.labels.push_back({{Q.x - 4 * fh, o.y - 2 * fh}, "in tension"});
    }

    if (St != 0) {
        if (c.t0 > 1) sketch.FootLabel(E, "t0*et", -fh, -fh);
        sketch.Guides(T);
        sketch.FootLabel(T, "et", -fh / 2, -fh);
        sketch.SideLabel(T, "St", 4, -fh / 2);
        sketch.Label(T, "T", -fh / 2, 4);
    }
    if (linear) {
        sketch.Guides(V);
        sketch.FootLabel(V, "ev", -fh / 2, 0);
        sketch.SideLabel(V, "vSc", -fh / 2 - fh - 4, -fh / 2);
        sketch.Label(V, "V", -fh / 2, -fh);
    }
    sketch.Guides(C);
    sketch.FootLabel(C, "e0", -fh / 2, 0);
    sketch.SideLabel(C, "Sc", -fh - 4, -fh / 2);
    sketch.Label(C, "C", -fh / 2, -fh);
    // With a ratio of 0 the end point lies on the strain axis, so the guides and the stress label
    // are left out and only the strain and the name remain.
    const auto Branch = [&](const std::optional<PanelPoint>& P, float ratio, const char* stress, const char* strain,
                            const char* name) {
        if (!P) return;
        if (ratio != 0) {
            d.guides.push_back({{P->x, o.y}, *P});
            d.guides.push_back({*P, {P->x + 32, P->y}});
            sketch.Label(P, stress, 32, -fh / 2);
        }
        sketch.FootLabel(P, strain, -fh / 2, 0);
        sketch.Label(P, name, -4, -fh);
    };
    if (r < 1) Branch(U, r, "rSc", "ue0", "U");
    // When both ratios are equal, the confined branch gets neither these labels nor the separate
    // line below.
    if (rc < 1 && rc != r) Branch(Uc, rc, "r'Sc", "u'e0", "U'");

    if (r != rc && C && Uc) {
        d.confined.push_back({*C, *Uc});
        d.labels.push_back({{(Uc->x + C->x) / 2, (Uc->y + C->y) / 2 - fh - 4}, "Confined concrete"});
    }

    sketch.To(PanelPoint{box.left + 16, o.y});
    if (St != 0) {
        // With t0 above 1 the stress fades from T to zero at E, which gives one connected line.
        // Otherwise the line stops on the axis at the strain of T and a new one starts at T; the
        // drop between them is shown only by T's guide.
        if (c.t0 > 1) {
            sketch.To(E);
            sketch.To(T);
        } else {
            if (T) sketch.To(PanelPoint{T->x, o.y});
            sketch.MoveTo(T);
        }
    }
    sketch.To(o);
    if (linear) sketch.To(V);
    if (power) {
        // Samples every twentieth of the peak strain and stops before e0. The exact peak is added
        // after the loop, so rounding in the repeated sum cannot shift it.
        for (double strain = 0; strain < e0; strain += 0.05 * e0) {
            sketch.To(map.At(strain, PowerCurveStress(Ec, Sc, e0, strain)));
        }
    }
    sketch.To(C);
    // The curve itself ends with the unconfined branch; the confined one is kept in d.confined.
    sketch.To(U);
    return d;
}

namespace {

// Draws the models with one side only, SSC to the upper right and SST to the lower left. The sign
// in the scales cancels against the sign of the strength, so the yield point always lands on the
// wanted side.
void DrawOneSided(CurveDrawing& d, const CurveBox& box, const MaterialRecord& record, bool compression) {
    const SteelParameters& s = record.steel;
    const SteelSide& side = compression ? s.compression : s.tension;
    const float h = compression ? s.hardeningCompression : s.hardeningTension;
    const float Es = record.youngModulus;
    const float ey = side.strength / Es;
    const int W = box.right - box.left;
    const int H = box.bottom - box.top;
    const int fh = box.fontHeight;
    const float sign = compression ? 1.0F : -1.0F;
    PixelMap map{d.origin, sign * 0.25F * static_cast<float>(W) / ey,
                 sign * 0.625F * static_cast<float>(H) / side.strength};
    const bool hardens = side.nu > 1;
    // Without hardening the yield point lies 0.25 W and 0.625 H from the origin. With hardening
    // these places must hold the ultimate point: dividing ky by nu puts it at 0.625 H, and 2.5 /
    // kappa puts it at 0.25 * 2.5 = 0.625 W.
    if (hardens) {
        map.ky /= side.nu;
        map.kx = map.kx * 2.5F / side.kappa;
    }
    Sketch sketch(d);
    const auto Y = map.At(ey, side.strength);
    // These defaults describe a curve without hardening: the hardening point coincides with yield,
    // and the branch runs level to the edge of the box.
    auto Hp = Y;
    auto U = AtX(Y, compression ? box.right : box.left);
    if (hardens) {
        Hp = map.At(double{h} * ey, side.strength);
        U = map.At(double{side.kappa} * ey, double{side.nu} * side.strength);
    }
    const std::string_view prime = compression ? "" : "'";
    sketch.Name(std::string("Y").append(prime), Y);
    sketch.Name(std::string("Hp").append(prime), Hp);
    sketch.Name(std::string("U").append(prime), U);
    d.arcTo = Y;
    if (compression) {
        d.labels.push_back({{d.origin.x + d.arcRadius, d.origin.y - fh}, "Es"});
    } else {
        d.labels.push_back({{d.origin.x - fh - d.arcRadius, d.origin.y}, "Es"});
    }
    // The tension curve lies below the strain axis, so its strain labels go above the axis, out of
    // the way.
    const int footDrop = compression ? 0 : -fh - 4;
    sketch.Guides(Y);
    sketch.FootLabel(Y, "ey", -fh / 2, footDrop);
    sketch.SideLabel(Y, "Sy", compression ? -fh - 8 : 8, -fh / 2);
    if (hardens) {
        if (h > 1) {
            sketch.FootGuide(Hp);
            sketch.FootLabel(Hp, compression ? "hey" : "h'ey", -fh, footDrop);
        }
        sketch.Guides(U);
        sketch.FootLabel(U, compression ? "key" : "k'ey", -fh, footDrop);
        sketch.SideLabel(U, compression ? "vSy" : "v'Sy", compression ? -fh / 2 - fh - 8 : 8, -fh / 2);
    }
    // The side without strength is drawn as a line along the strain axis up to the origin.
    sketch.To(PanelPoint{compression ? box.left + 16 : box.right, d.origin.y});
    sketch.To(d.origin);
    sketch.To(Y);
    sketch.To(Hp);
    sketch.To(U);
    if (U) sketch.To(PanelPoint{compression ? box.right : box.left, U->y});
}

// Also draws any steel model that the switch in DrawSteelCurve does not name. Tension strengths
// are negative, so the differences in the scales are the full spans between the K points.
void DrawThreeBranch(CurveDrawing& d, const CurveBox& box, const MaterialRecord& record) {
    const SteelParameters& s = record.steel;
    const SteelSide& c = s.compression;
    const SteelSide& t = s.tension;
    const float Es = record.youngModulus;
    const double ey = c.strength / Es;
    const double eyT = t.strength / Es;
    const int W = box.right - box.left;
    const int H = box.bottom - box.top;
    const int fh = box.fontHeight;
    // When both sides have a nu, the K points together span a quarter of the width, otherwise half
    // of it.
    const float q = c.nu != 0 && t.nu != 0 ? 0.25F : 0.5F;
    const PixelMap map{d.origin, static_cast<float>(q * W / (c.kappa * ey - t.kappa * eyT)),
                       0.6875F * static_cast<float>(H) / (c.strength - t.strength)};
    // A straight line that passes through the strength at kappa * ey and gains beta times the
    // strength for each further kappa * ey. With strength 400, beta 0.01 and kappa 1, twice the
    // yield strain gives 404.
    const auto hardening = [&](double strain) { return c.strength * (1 + c.beta * (strain / (c.kappa * ey) - 1)); };
    const auto hardeningT = [&](double strain) { return t.strength * (1 + t.beta * (strain / (t.kappa * eyT) - 1)); };
    Sketch sketch(d);
    const auto K = map.At(c.kappa * ey, c.strength);
    const auto KT = map.At(t.kappa * eyT, t.strength);
    const auto V = map.At(c.nu * ey, double{c.nu} * c.strength);
    const auto VT = map.At(t.nu * eyT, double{t.nu} * t.strength);
    const auto Y = map.At(ey, c.strength);
    const auto YT = map.At(eyT, t.strength);
    // The origin is in the middle of the box, so this strain reaches its edge. AtX then removes
    // the pixel that truncation may lose.
    const double half = 0.5 * W / map.kx;
    const auto R = AtX(map.At(half, hardening(half)), box.right);
    const auto L = AtX(map.At(-half, hardeningT(-half)), box.left);
    // The keys are not the letters shown: K is labelled Y, V is labelled C and V' is labelled T.
    for (const auto& [name, p] : {std::pair{"K", K}, std::pair{"K'", KT}, std::pair{"V", V}, std::pair{"V'", VT},
                                  std::pair{"Y", Y}, std::pair{"Y'", YT}}) {
        sketch.Name(name, p);
    }
    d.arcTo = c.nu != 0 ? V : K;
    d.labels.push_back({{d.origin.x + d.arcRadius, d.origin.y - fh}, "Es"});
    sketch.Guides(KT);
    sketch.FootLabel(KT, "k'ey'", -fh, -fh - 2);
    sketch.SideLabel(KT, "Sy'", 4, -fh / 2);
    sketch.Label(KT, "Y'", -fh / 2, 4);
    if (L && KT) d.labels.push_back({{(L->x - fh + KT->x) / 2, (L->y + KT->y) / 2}, "B'Es"});
    // The curve bends away from the elastic slope at V', so a separate line continues that slope
    // to the yield strain.
    if (t.nu != 0) {
        sketch.Line(d.origin, YT, d.lines);
        sketch.Guides(VT);
        sketch.FootLabel(VT, "v'ey'", -fh / 2, -fh);
        sketch.SideLabel(VT, "v'Sy'", 4, -fh / 2);
        sketch.Label(VT, "T", 0, 4);
    }
    if (c.nu != 0) {
        sketch.Line(d.origin, Y, d.lines);
        sketch.Guides(V);
        sketch.FootLabel(V, "vey", -fh / 2, 4);
        sketch.SideLabel(V, "vSy", -fh - 8, -fh / 2);
        sketch.Label(V, "C", -fh / 2, -fh);
    }
    sketch.Guides(K);
    sketch.FootLabel(K, "key", -fh / 2, 4);
    sketch.SideLabel(K, "Sy", -fh - 8, -fh / 2);
    sketch.Label(K, "Y", -fh / 2, -fh);
    if (K && R) d.labels.push_back({{(K->x + R->x) / 2, (K->y + R->y) / 2 - fh}, "BEs"});
    sketch.To(L);
    sketch.To(KT);
    // With nu = 0 this point would be the origin, so it is skipped and the K points are joined
    // directly.
    if (t.nu != 0) sketch.To(VT);
    if (c.nu != 0) sketch.To(V);
    sketch.To(K);
    sketch.To(R);
}

void DrawSr4(CurveDrawing& d, const CurveBox& box, const MaterialRecord& record) {
    const SteelParameters& s = record.steel;
    const SteelSide& c = s.compression;
    const SteelSide& t = s.tension;
    const float h = s.hardeningCompression;
    const float hT = s.hardeningTension;
    const float p3 = s.theta;
    const float Es = record.youngModulus;
    const double ey = c.strength / Es;
    const double eyT = t.strength / Es;
    const int W = box.right - box.left;
    const int H = box.bottom - box.top;
    const int fh = box.fontHeight;
    // Without a kappa in compression there is no ultimate strain to fit, so the hardening points
    // set the scale and share 0.3125 of the width.
    const float kx = c.kappa != 0 ? static_cast<float>(0.875 * W / (c.kappa * ey - t.kappa * eyT))
                                  : static_cast<float>(0.3125 * W / (h * ey - hT * eyT));
    const PixelMap map{d.origin, kx, 0.875F * static_cast<float>(H) / (c.nu * c.strength - t.nu * t.strength)};
    Sketch sketch(d);
    const auto Y = map.At(ey, c.strength);
    const auto YT = map.At(eyT, t.strength);
    // Hardening rises with slope beta * Es from the yield point. With strength 400, beta 0.01 and
    // h = 10 the stress is 400 * 1.09 = 436.
    const auto Hp = map.At(h * ey, c.strength * (1 + c.beta * (h - 1)));
    const auto HpT = map.At(hT * eyT, t.strength * (1 + t.beta * (hT - 1)));
    // A kappa of 0 means no ultimate strain: the ultimate point is then placed at the hardening
    // strain, and the hardening point is neither labelled nor joined to the curve.
    const float kk = c.kappa != 0 ? c.kappa : h;
    const float kkT = t.kappa != 0 ? t.kappa : hT;
    const auto U = map.At(kk * ey, double{c.nu} * c.strength);
    const auto UT = map.At(kkT * eyT, double{t.nu} * t.strength);
    for (const auto& [name, p] : {std::pair{"Y", Y}, std::pair{"Y'", YT}, std::pair{"Hp", Hp}, std::pair{"Hp'", HpT},
                                  std::pair{"U", U}, std::pair{"U'", UT}}) {
        sketch.Name(name, p);
    }
    d.arcTo = Y;
    d.labels.push_back({{d.origin.x + d.arcRadius, d.origin.y - fh}, "Es"});

    sketch.Guides(UT);
    sketch.FootLabel(UT, "k'ey'", -fh / 2, -fh);
    sketch.SideLabel(UT, "v'Sy'", 8, -fh / 2);
    sketch.Label(UT, "U'", -4, 4);
    if (t.kappa != 0) {
        sketch.FootGuide(HpT);
        sketch.FootLabel(HpT, "h'ey'", -fh / 2, -fh);
        sketch.Label(HpT, "H'", 0, 4);
        if (HpT && YT) d.labels.push_back({{(HpT->x + YT->x) / 2 - fh, (HpT->y + YT->y) / 2 - fh - 4}, "B'Es"});
    }
    sketch.Guides(YT);
    sketch.FootLabel(YT, "ey'", -fh / 2, -fh);
    sketch.SideLabel(YT, "Sy'", 8, -fh / 2);
    sketch.Label(YT, "Y'", -8, 4);
    sketch.Guides(Y);
    sketch.FootLabel(Y, "ey", -fh / 2, 4);
    sketch.SideLabel(Y, "Sy", -fh - 4, -fh / 2);
    sketch.Label(Y, "Y", -4, -fh);
    if (c.kappa != 0) {
        sketch.FootGuide(Hp);
        sketch.FootLabel(Hp, "hey", -fh / 2, 4);
        sketch.Label(Hp, "H", -fh / 2, -fh);
        if (Y && Hp) d.labels.push_back({{(Y->x + Hp->x - fh) / 2, (Y->y + Hp->y) / 2 + 4}, "BEs"});
    }
    sketch.Guides(U);
    sketch.FootLabel(U, "key", -fh / 2, 4);
    sketch.SideLabel(U, "vSy", -fh / 2 - fh - 4, -fh / 2);
    sketch.Label(U, "U", -8, -fh);

    // The hardening curves v Sy - C (k - rho)^p3 run from the hardening point to the ultimate point.
    const bool curved = p3 > 1;
    if (UT) sketch.MoveTo(PanelPoint{box.left - 16, UT->y});
    sketch.To(UT);
    if (t.kappa != 0) {
        if (curved) {
            const float D = t.kappa - hT;
            // Cn is chosen so that the curve meets the hardening point at rho = hT and the
            // ultimate stress at rho = kappa.
            const double Cn = (t.nu - (1 + t.beta * (hT - 1))) * double{t.strength} / std::pow(double{D}, p3);
            // The curve is built from left to right, so tension runs from the ultimate point back
            // to hardening. The loop does not run when kappa is not above hT.
            for (float rho = t.kappa - 0.05F * D; rho > hT; rho -= 0.05F * D) {
                sketch.To(map.At(rho * eyT, t.nu * double{t.strength} - Cn * std::pow(double{t.kappa - rho}, p3)));
            }
        }
        sketch.To(HpT);
    }
    sketch.To(YT);
    // Both yield points lie on the slope Es through the origin, so one segment joins them.
    sketch.To(Y);
    if (c.kappa != 0) {
        sketch.To(Hp);
        if (curved) {
            const float D = c.kappa - h;
            // With strength 400, nu 1.5, beta 0, h = 10, kappa = 110 and p3 = 2, Cp is 200 / 10000
            // = 0.02, and rho = 60 gives 600 - 0.02 * 2500 = 550.
            const double Cp = (c.nu - (1 + c.beta * (h - 1))) * double{c.strength} / std::pow(double{D}, p3);
            for (float rho = h + 0.05F * D; rho < c.kappa; rho += 0.05F * D) {
                sketch.To(map.At(rho * ey, c.nu * double{c.strength} - Cp * std::pow(double{c.kappa - rho}, p3)));
            }
        }
    }
    sketch.To(U);
    if (U) sketch.To(PanelPoint{box.right + 16, U->y});
}

}  // namespace

CurveDrawing DrawSteelCurve(const MaterialRecord* record, const CurveBox& box) {
    CurveDrawing d;
    const int W = box.right - box.left;
    const int H = box.bottom - box.top;
    // Without a record the axes are centred as for a two-sided model.
    const HdModel model = record ? record->model : SE3;
    if (model == SSC) {
        d.origin = {box.left + static_cast<int>(0.2F * static_cast<float>(W)),
                    box.top + static_cast<int>(0.75F * static_cast<float>(H))};
    } else if (model == SST) {
        d.origin = {box.left + static_cast<int>(0.8F * static_cast<float>(W)),
                    box.top + static_cast<int>(0.25F * static_cast<float>(H))};
    } else {
        d.origin = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    DrawAxes(d, box, 4);
    if (!record) return d;
    if (!CanDrawSteel(*record)) {
        Fail(d);
        return d;
    }
    // Must be set before the painters run, as they place the Es label by this radius.
    d.arcRadius = W / 32;
    d.thinArc = true;
    switch (model) {
        case SSC: DrawOneSided(d, box, *record, true); break;
        case SST: DrawOneSided(d, box, *record, false); break;
        case SR4: DrawSr4(d, box, *record); break;
        default: DrawThreeBranch(d, box, *record); break;
    }
    return d;
}

namespace {

// The order must match the cells built in MaterialTextCells. There are 13 labels to 14 cells,
// because the closing P(...) text has no label.
const std::vector<std::string> kConcreteLabels{"Sc", "St", "r",  "r'", "tc", "e0", "t0",
                                               "u",  "u'", "tu", "v",  "Ec", "Gc"};
const std::vector<std::string> kSteelLabels{"Sy", "B", "v", "k", "h", "Sy'", "B'", "v'", "k'", "h'", "Ss", "Es", "Gs"};

// With leadingZero the text opens with a literal 0 ahead of the values, which is how the single
// gamma of CE3 takes the second place.
std::string PointText(std::initializer_list<float> values, bool leadingZero = false) {
    std::string text = leadingZero ? "P(0" : "P(";
    bool first = !leadingZero;
    for (const float value : values) {
        if (!first) text += ", ";
        text += FormatNumber(value);
        first = false;
    }
    return text + ")";
}

}  // namespace

const std::vector<std::string>& MaterialTextLabels(char kindLetter) {
    return kindLetter == kSteelLetter ? kSteelLabels : kConcreteLabels;
}

std::vector<std::string> MaterialTextCells(const MaterialRecord* record, char kindLetter, UnitPair modelUnits,
                                           UnitPair tableUnits) {
    // Without a record, or with a model that does not belong to the kind, the row keeps its 14
    // empty cells, so callers can index it in each case.
    std::vector<std::string> cells(14);
    if (!record) return cells;
    const HdModel model = record->model;
    const bool steel = kindLetter == kSteelLetter;
    // Relies on the order of HdModel: the steel models come up to SR4 and the concrete ones after
    // it.
    if (!IsMaterialModel(model) || (model <= SR4) != steel) return cells;
    // Only strengths and moduli are stresses and take this factor; strains and ratios have no unit
    // and are shown as stored.
    const double S = ExactUnitScale::Between(modelUnits, tableUnits).Stress();
    const auto number = [](double value) { return FormatNumber(static_cast<float>(value)); };
    if (!steel) {
        const ConcreteParameters& c = record->concrete;
        const bool cracks = IsAny(model, {CS3, CS4});
        cells = {number(c.strength * S),
                 number(c.tensileStrength * S),
                 number(c.unconfined.lambda),
                 number(c.confined.lambda),
                 cracks ? number(c.tc) : "",
                 number(c.peakStrain),
                 number(c.t0),
                 number(c.unconfined.mu),
                 number(c.confined.mu),
                 cracks ? number(c.tu) : "",
                 IsAny(model, {CE3, CS3}) ? number(c.nu) : "",
                 number(record->youngModulus * S),
                 number(record->shearModulus * S),
                 model == CE3 ? PointText({c.gamma}, true) : (cracks ? PointText({c.phi, c.gamma}) : "")};
        return cells;
    }
    const SteelParameters& s = record->steel;
    const bool compression = model != SST;
    const bool tension = model != SSC;
    const bool betas = !IsAny(model, {SSC, SST});
    // An empty text keeps the column of a parameter that the model does not have, so the later
    // values stay under their labels.
    cells = {compression ? number(s.compression.strength * S) : "",
             betas ? number(s.compression.beta) : "",
             compression ? number(s.compression.nu) : "",
             compression ? number(s.compression.kappa) : "",
             IsAny(model, {SSC, SR4}) ? number(s.hardeningCompression) : "",
             tension ? number(s.tension.strength * S) : "",
             betas ? number(s.tension.beta) : "",
             tension ? number(s.tension.nu) : "",
             tension ? number(s.tension.kappa) : "",
             IsAny(model, {SST, SR4}) ? number(s.hardeningTension) : "",
             model != SE3 ? number(s.shearStrength * S) : "",
             number(record->youngModulus * S),
             number(record->shearModulus * S),
             IsAny(model, {SSC, SST}) ? PointText({s.phi})
             : model == SE3           ? ""
                                      : PointText({s.phi, s.gamma, s.theta})};
    return cells;
}

}  // namespace kovra::app
