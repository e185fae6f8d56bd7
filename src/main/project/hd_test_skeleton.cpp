/*
 * Turns the parameters and state words of one model into a list of drawing items.
 * HdTestGraph::Skeleton builds a short-lived SkeletonSketch, whose Draw puts down the frame, picks
 * one routine by the model's place in the enumeration or by its name, and hands the items over.
 * The routines share the record, the state, the conversion to pixels and one sketch, whose pen has
 * to be chosen before lines are drawn. They place guides and names first, gather the curve as a
 * path of spots and stroke it last; LeftPart and RightPart close the path at the edges for the
 * models with yield points.
 */
#include <cmath>

#include "main/project/hd_graph_sketch.h"
#include "main/project/hd_test_graph.h"
#include "shared/text/number_text.h"

// The skeleton of the test graph: the frame and axes, then by model its characteristic points with their guides,
// names and numbers, and the skeleton curve from the left end of the graph to the right end.

namespace kovra::app {
namespace {

// Draws one skeleton, after which Take hands over its items. It refers to the record and the
// state, so both must live until Draw returns.
class SkeletonSketch {
public:
    SkeletonSketch(HdModel model, const TestedParameters& record, const HdStateBuffer& state,
                   const HdTestLayout& layout)
        : model_(model),
          p_(record),
          state_(state),
          s_(layout),
          W(layout.width),
          H(layout.height),
          ox(layout.originX),
          oy(layout.originY),
          FH(layout.fontHeight),
          g(FH / 2),
          q(FH / 4),
          kx(layout.scaleX) {}

    std::vector<HdItem> Draw();

private:
    // The record is addressed by byte and the state below by word, so the same number means
    // different things in R and S.
    double R(int byte) const { return p_.R(byte); }
    double S(int word) const { return StateWord(state_, word); }
    Spot P(double d, double f) const { return s_.At(d, f); }
    double X(double d) const { return s_.XOf(d); }
    double Y(double f) const { return s_.YOf(f); }
    // Takes a pixel position, not a deformation: a deformation has to go through X first, as in
    // Axis(X(c)).
    Spot Axis(double x) const { return {x, double(oy)}; }

    void Frame();
    void Guide(Spot p) {
        s_.Use(HdPen::Guide);
        s_.Projections(p);
    }
    void VerticalGuide(Spot p) {
        s_.Use(HdPen::Guide);
        s_.Line(Axis(p.x), p);
    }
    void Name(const std::string& name, Spot at) { s_.Label(name, at); }
    // Number labels: a force ends 4 pixels left of the force axis, or starts 4 right of it; a deformation is centred
    // on its point, below the axis for a positive point and above it for a negative one.
    void ForceLeft(double f, std::string_view pattern = {}, int gap = 4) {
        s_.Label(Text(pattern, f), {double(ox - gap), Y(f) - g}, HdAnchor::TopRight);
    }
    void ForceRight(double f, std::string_view pattern = {}, int gap = 4) {
        s_.Label(Text(pattern, f), {double(ox + gap), Y(f) - g});
    }
    void DeformationBelow(double d, std::string_view pattern = {}) {
        s_.Label(Text(pattern, d), {X(d), double(oy + 4)}, HdAnchor::TopCentre);
    }
    void DeformationAbove(double d, std::string_view pattern = {}) {
        s_.Label(Text(pattern, d), {X(d), double(oy - FH)}, HdAnchor::TopCentre);
    }
    // Without a pattern FormatNumber's own format applies. The value is narrowed to float in both
    // cases.
    static std::string Text(std::string_view pattern, double value) {
        return pattern.empty() ? FormatNumber(float(value)) : FormatNumber(pattern, float(value));
    }
    void Skeleton(const std::vector<Spot>& spots) {
        s_.Use(HdPen::Curve);
        s_.Polyline(spots);
    }

    void YieldPoints();
    void YieldPointSkeleton(bool crackPoints);
    // A zeroForceDeformation of NAN asks for the crossing to be worked out from the slope. Without
    // zeroRule the branch runs on past zero force to the edge.
    void LeftPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule);
    void RightPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule, int rightEnd);
    void DegradationGuides(double a);
    void Bilinear();
    void Ultimate();
    void SoftDescending();
    void Trilinear() { YieldPointSkeleton(true); }
    void Material();
    void Elastic();
    void Special();

    HdModel model_;
    const TestedParameters& p_;
    const HdStateBuffer& state_;
    HdSketch s_;
    const int W;
    const int H;
    const int ox;
    const int oy;
    // Members are initialised in the order declared here, and g and q are computed from FH, so FH
    // has to stay ahead of them.
    const int FH;
    const int g;
    const int q;
    const double kx;
};

void SkeletonSketch::Frame() {
    // The arrowheads grow with the graph, in whole pixels: a width of 400 and a height of 320 give
    // a length of 12 and a half width of 60 / 16 = 3.
    const int a = (W + H) / 60;
    const int b = 5 * a / 16;
    s_.Use(HdPen::Axis);
    s_.Line({16.0, double(oy)}, {double(W + 16), double(oy)});
    s_.Line({double(W + 16), double(oy)}, {double(W + 16 - a), double(oy - b)});
    s_.Line({double(W + 16), double(oy)}, {double(W + 16 - a), double(oy + b)});
    s_.Label("D", {double(W + 16 - g), double(oy + b)});
    s_.Line({double(ox), double(H + 16)}, {double(ox), 16.0});
    s_.Line({double(ox), 16.0}, {double(ox - b), double(16 + a)});
    s_.Line({double(ox), 16.0}, {double(ox + b), double(16 + a)});
    s_.Label("F", {double(ox - b - g), 8.0});
}

// Y', C', C and Y with their guides, names and the yield numbers.
void SkeletonSketch::YieldPoints() {
    // For these six models C' and C are not drawn, whatever the record holds at their offsets.
    const bool crack =
        !IsOneOf(model_, HdModel::BL2, HdModel::CL2, HdModel::CP2, HdModel::SB2, HdModel::SL2, HdModel::EL2);
    // These models show their four points even where a force is zero, but without numbers on the
    // axes.
    const bool allPoints = model_ == HdModel::DTN || model_ == HdModel::SD4 || model_ == HdModel::SD5;
    if (R(40) != 0 || allPoints) {
        const Spot y = P(S(14), R(40));
        Guide(y);
        Name("Y'", y.Moved(-4, 4));
        if (!allPoints) {
            DeformationAbove(S(14), "%4");
            ForceRight(R(40));
        }
    }
    if (crack && ((R(40) != 0 && R(32) != 0) || allPoints)) {
        const Spot c = P(S(16), R(32));
        Guide(c);
        Name("C'", c.Moved(-g - 12, -FH + 4));
    }
    // EL4 shows C by its own force alone, while the others need a yield force on that side too.
    const bool positiveCrack = model_ == HdModel::EL4 ? R(28) != 0 : R(36) != 0 && R(28) != 0;
    if (crack && (positiveCrack || allPoints)) {
        const Spot c = P(S(15), R(28));
        Guide(c);
        Name("C", c.Moved(8, -8));
    }
    if (R(36) != 0 || allPoints) {
        const Spot y = P(S(13), R(36));
        Guide(y);
        Name("Y", y.Moved(-q, -FH));
        if (!allPoints) {
            DeformationBelow(S(13), "%4");
            ForceLeft(R(36));
        }
    }
}

// The negative end of the skeleton at x = 16: on the post-yield branch through Y', or, where a softening branch
// reaches zero force inside the graph, along the axis from x = 16 to that deformation.
void SkeletonSketch::LeftPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule) {
    // Without a negative yield force the curve starts on the axis, at x = 32 rather than 16.
    if (R(40) == 0) {
        path.push_back(Axis(32));
        return;
    }
    const double k0 = S(3);
    const double ratio = R(56);
    // The left end as a deformation: with the origin at x = 216 and 2 pixels per unit, x = 16 is
    // -100.
    const double d16 = (16.0 - ox) / kx;
    // A level branch has to be settled first, because the crossing below divides by the slope.
    if (ratio == 0) {
        path.push_back({16.0, Y(R(40))});
        return;
    }
    // Where the branch meets zero force. With yield at deformation -2 and force -50, k0 = 100 and
    // a ratio of -0.1, the slope is -10 and the crossing lies at -2 - (-50 / -10) = -7.
    const double c = std::isnan(zeroForceDeformation) ? S(14) - R(40) / (k0 * ratio) : zeroForceDeformation;
    // The branch goes to the edge if it does not soften or if the edge comes before the crossing:
    // in the example, a left end of -6 still carries -50 + 40 = -10. Beyond -7 the force would
    // change sign, so the axis takes over there.
    if (!zeroRule || ratio >= 0 || d16 >= c) {
        path.push_back({16.0, Y(R(40) + ratio * k0 * (d16 - S(14)))});
    } else {
        path.push_back(Axis(16));
        path.push_back(Axis(X(c)));
    }
}

// The mirror image of LeftPart, with its spots in the opposite order because the path is gathered
// from left to right. The caller gives the right end, as EL4 is drawn 16 pixels further than the
// other models.
void SkeletonSketch::RightPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule, int rightEnd) {
    if (R(36) == 0) {
        path.push_back(Axis(rightEnd));
        return;
    }
    const double k0 = S(3);
    const double ratio = R(52);
    const double dW = (double(rightEnd) - ox) / kx;
    if (ratio == 0) {
        path.push_back({double(rightEnd), Y(R(36))});
        return;
    }
    const double c = std::isnan(zeroForceDeformation) ? S(13) - R(36) / (k0 * ratio) : zeroForceDeformation;
    if (!zeroRule || ratio >= 0 || dW <= c) {
        path.push_back({double(rightEnd), Y(R(36) + ratio * k0 * (dW - S(13)))});
    } else {
        path.push_back(Axis(X(c)));
        path.push_back(Axis(rightEnd));
    }
}

// KV3 and KV7: the strength that the yield point keeps after a cycle to m times its deformation.
void SkeletonSketch::DegradationGuides(double a) {
    s_.Use(HdPen::Guide);
    // Bounds the loops when the yield deformation is so small that the samples do not reach the
    // edge.
    constexpr int kMostSamples = 4000;
    if (R(36) != 0) {
        std::vector<Spot> line{P(S(13), R(36))};
        for (int i = 0; i < kMostSamples; ++i) {
            const double m = 1.25 + 0.25 * i;
            // The loss amounts to a * (1 - 1/m)^2: at m = 1.25 the strength falls by 0.04 a, at m
            // = 2 by 0.25 a, and for large m the loss approaches a.
            const Spot p = P(m * S(13), R(36) * (1 - a * (1 - (2 - 1 / m) / m)));
            line.push_back(p);
            // The sample beyond the edge is already in the line, so the guide extends to the edge
            // instead of stopping short of it.
            if (!p.Valid() || p.x >= W + 16) break;
        }
        s_.Polyline(line);
    }
    if (R(40) != 0) {
        std::vector<Spot> line{P(S(14), R(40))};
        for (int i = 0; i < kMostSamples; ++i) {
            const double m = 1.25 + 0.25 * i;
            const Spot p = P(m * S(14), R(40) * (1 - a * (1 - (2 - 1 / m) / m)));
            line.push_back(p);
            if (!p.Valid() || p.x <= 15) break;
        }
        s_.Polyline(line);
    }
}

void SkeletonSketch::YieldPointSkeleton(bool crackPoints) {
    const double k0 = S(3);
    if (model_ == HdModel::KV7 && R(60) != 0) {
        s_.Use(HdPen::Guide);
        s_.Line({32.0, Y((32.0 - ox) / kx * R(60) * k0)}, {double(W), Y((double(W) - ox) / kx * R(60) * k0)});
    }
    if (model_ == HdModel::KV3 && R(68) != 0) DegradationGuides(R(68));
    // KV7 has its degradation factor at another offset than KV3, and it counts only while R(72) is
    // zero.
    if (model_ == HdModel::KV7 && R(72) == 0 && R(76) != 0) DegradationGuides(R(76));
    if (model_ == HdModel::ST3 && R(68) != 0) {
        s_.Use(HdPen::Guide);
        s_.Line({40.0, Y(R(72))}, {double(W), Y(R(72))});
        Name("Fu", {16.0, Y(R(72)) - g});
        s_.Line({32.0, Y(R(76))}, {double(W - 16), Y(R(76))});
        Name("Fu'", {double(W - 16), Y(R(76)) - g});
    }
    YieldPoints();
    const bool negativeCrack = crackPoints && R(40) != 0 && R(32) != 0;
    const bool positiveCrack = crackPoints && R(36) != 0 && R(28) != 0;
    std::vector<Spot> path;
    const bool dtn = model_ == HdModel::DTN;
    // DTN brings the deformations of zero force in its state; for the other models NAN has them
    // derived from the slope.
    LeftPart(path, dtn ? S(19) : NAN, true);
    if (R(40) != 0) {
        path.push_back(P(S(14), R(40)));
        if (negativeCrack) path.push_back(P(S(16), R(32)));
    }
    // The origin is left out only when both crack points are there, and the curve then goes
    // straight from C' to C.
    if (!(negativeCrack && positiveCrack)) path.push_back(P(0, 0));
    if (R(36) != 0) {
        if (positiveCrack) path.push_back(P(S(15), R(28)));
        path.push_back(P(S(13), R(36)));
    }
    RightPart(path, dtn ? S(18) : NAN, true, W);
    if (dtn) {
        s_.Use(HdPen::Guide);
        s_.Line(P(S(14), R(40)), P(S(13), R(36)));
    }
    Skeleton(path);
}

// BL2, CL2, CP2, SB2, SL2 and EL2: Y' and Y on the elastic line.
void SkeletonSketch::Bilinear() {
    const double k0 = S(3);
    // For SB2 with R(64) = 0.25 and a yield force of 80, the guide starts on the elastic line at a
    // force of 60 and goes on to the edge at the post-yield slope.
    if (model_ == HdModel::SB2 && R(64) != 0) {
        s_.Use(HdPen::Guide);
        const double fp = (1 - R(64)) * R(36);
        const double fn = (1 - R(64)) * R(40);
        s_.Line(P(fp / k0, fp), LineAtX(s_, fp / k0, fp, R(52) * k0, W));
        s_.Line(P(fn / k0, fn), LineAtX(s_, fn / k0, fn, R(56) * k0, 16));
    }
    YieldPoints();
    std::vector<Spot> path;
    // Testing here keeps LeftPart from its own answer to a missing yield force, a start at x = 32:
    // in these models such a side runs along the axis from x = 16.
    if (R(40) != 0) {
        LeftPart(path, NAN, true);
        path.push_back(P(S(14), R(40)));
    } else {
        path.push_back(Axis(16));
        path.push_back(P(0, 0));
    }
    if (R(36) != 0) {
        path.push_back(P(S(13), R(36)));
        RightPart(path, NAN, true, W);
    } else {
        path.push_back(P(0, 0));
        path.push_back(Axis(W));
    }
    Skeleton(path);
}

// CP4, OO4, PO4, KV4 and EL4: the yield-point skeleton with ultimate points beyond the yield points.
void SkeletonSketch::Ultimate() {
    const double k0 = S(3);
    const bool el4 = model_ == HdModel::EL4;
    Spot up{}, un{};
    bool hasUp = false, hasUn = false;
    if (el4) {
        // EL4 has the forces of U' and U in the record and their deformations in the state, so the
        // force alone tells whether a point exists.
        hasUn = R(64) != 0;
        hasUp = R(60) != 0;
        un = P(S(18), R(64));
        up = P(S(17), R(60));
    } else {
        hasUn = R(40) != 0 && R(64) != 0;
        hasUp = R(36) != 0 && R(60) != 0;
        // Here R(64) and R(60) are multiples of the yield deformation, and the points lie on the
        // post-yield lines. With positive yield at 2 and 100, k0 = 100, R(52) = 0.1 and R(60) = 3,
        // U is at 6 and 100 + 4 * 10 = 140.
        un = P(R(64) * S(14), R(40) + (R(64) * S(14) - S(14)) * k0 * R(56));
        up = P(R(60) * S(13), R(36) + (R(60) * S(13) - S(13)) * k0 * R(52));
    }
    YieldPoints();
    if (hasUn) {
        VerticalGuide(un);
        Name("U'", un.Moved(-g, 4));
    }
    if (hasUp) {
        VerticalGuide(up);
        Name("U", up.Moved(-q, -FH));
    }
    // Taken back from the spots, so that the branches beyond are computed alike for both ways of
    // obtaining the points.
    const double dUn = s_.DAt(un.x);
    const double fUn = s_.FAt(un.y);
    const double dUp = s_.DAt(up.x);
    const double fUp = s_.FAt(up.y);
    const bool negativeCrack = R(40) != 0 && R(32) != 0;
    const bool positiveCrack = (el4 ? R(28) != 0 : R(36) != 0) && R(28) != 0;
    std::vector<Spot> path;
    // An ultimate point outside the graph is left out of the path, and the yield branch then fills
    // this side.
    if (hasUn && un.x > 16) {
        const double k = R(72) * k0;
        if (k == 0) {
            path.push_back({16.0, un.y});
        } else {
            const double c = dUn - fUn / k;
            const double d16 = (16.0 - ox) / kx;
            if (k >= 0 || d16 >= c) {
                path.push_back({16.0, Y(fUn + k * (d16 - dUn))});
            } else {
                path.push_back(Axis(16));
                path.push_back(Axis(X(c)));
            }
        }
        path.push_back(un);
    } else {
        // With R(64) set, the post-yield branch is drawn to the edge without the stop at zero
        // force.
        LeftPart(path, NAN, R(64) == 0);
    }
    if (R(40) != 0) {
        path.push_back(P(S(14), R(40)));
        if (negativeCrack) path.push_back(P(S(16), R(32)));
    }
    if (!(negativeCrack && positiveCrack)) path.push_back(P(0, 0));
    if (R(36) != 0) {
        if (positiveCrack) path.push_back(P(S(15), R(28)));
        path.push_back(P(S(13), R(36)));
    }
    const int rightEnd = el4 ? W + 16 : W;
    if (hasUp && up.x < rightEnd) {
        path.push_back(up);
        const double k = R(68) * k0;
        const double dW = (double(rightEnd) - ox) / kx;
        if (k == 0) {
            path.push_back({double(rightEnd), up.y});
        } else {
            // The same rule as in RightPart, for the branch that leaves U: if it falls to zero
            // force inside the graph, the axis continues from there.
            const double c = dUp - fUp / k;
            if (k >= 0 || dW <= c) {
                path.push_back({double(rightEnd), Y(fUp + k * (dW - dUp))});
            } else {
                path.push_back(Axis(X(c)));
                path.push_back(Axis(rightEnd));
            }
        }
    } else {
        RightPart(path, NAN, true, rightEnd);
    }
    Skeleton(path);
}

// SD4 and SD5: ultimate points from the state, the negative branches on their own reference stiffness.
void SkeletonSketch::SoftDescending() {
    const double k0 = S(3);
    const double kn = S(17);
    YieldPoints();
    s_.Use(HdPen::Guide);
    s_.Line({16.0, Y(R(76))}, {double(W), Y(R(76))});
    s_.Line({16.0, Y(R(80))}, {double(W), Y(R(80))});
    const Spot un = P(S(19), R(64));
    const Spot up = P(S(18), R(60));
    if (R(64) != 0) Name("U'", un.Moved(-4, 4));
    if (R(60) != 0) Name("U", up.Moved(-q, -FH));
    std::vector<Spot> path;
    const double d16 = (16.0 - ox) / kx;
    // Does the work of LeftPart for a given start point and stiffness. push_back returns nothing,
    // so a `return` with it is just an early exit.
    const auto leftOn = [&](double d0, double f0, double k) {
        if (k == 0) return path.push_back({16.0, Y(f0)});
        const double c = d0 - f0 / k;
        if (k >= 0 || d16 >= c) return path.push_back({16.0, Y(f0 + k * (d16 - d0))});
        path.push_back(Axis(16));
        path.push_back(Axis(X(c)));
    };
    if (R(64) != 0) {
        // Beyond U' the slope is R(72) times the negative stiffness; without U' the branch leaves
        // Y' at R(56) times it. The outer end goes in before the point, as the path runs from left
        // to right.
        leftOn(S(19), R(64), R(72) * kn);
        path.push_back(un);
    } else {
        leftOn(S(14), R(40), R(56) * kn);
    }
    path.push_back(P(S(14), R(40)));
    path.push_back(P(S(16), R(32)));
    path.push_back(P(0, 0));
    path.push_back(P(S(15), R(28)));
    path.push_back(P(S(13), R(36)));
    const double dW = (double(W) - ox) / kx;
    const auto rightOn = [&](double d0, double f0, double k) {
        if (k == 0) return path.push_back({double(W), Y(f0)});
        const double c = d0 - f0 / k;
        if (k >= 0 || dW <= c) return path.push_back({double(W), Y(f0 + k * (dW - d0))});
        path.push_back(Axis(X(c)));
        path.push_back(Axis(W));
    };
    if (R(60) != 0) {
        path.push_back(up);
        rightOn(S(18), R(60), R(68) * k0);
    } else {
        rightOn(S(13), R(36), R(52) * k0);
    }
    Skeleton(path);
}

// The springs of an M-type section: steel (SSC, SST and the bars) and concrete.
void SkeletonSketch::Material() {
    switch (model_) {
        case HdModel::SSC: {
            // The record holds both coordinates of these points. SST below uses the same offsets
            // the other way round: its yield point is R(20), R(16) and its ultimate point R(36),
            // R(32).
            const Spot y = P(R(36), R(32));
            Guide(y);
            Name("dy", Axis(y.x).Moved(-g, 4));
            Name("Fy", {double(ox - FH - 8), y.y - g});
            Name("Y", y.Moved(-g, -FH));
            std::vector<Spot> path{Axis(16), P(0, 0), y};
            // At 1 or less, H and U are left out and the curve goes from Y directly to the right
            // end.
            if (R(64) > 1) {
                const Spot u = P(R(20), R(16));
                Guide(u);
                Name("du", Axis(u.x).Moved(-g, 4));
                Name("Fu", {double(ox - FH - 8), u.y - g});
                Name("U", u.Moved(-g, -FH));
                if (R(72) > 1) {
                    const Spot h = P(R(44), R(32));
                    VerticalGuide(h);
                    Name("dh", Axis(h.x).Moved(-g, 4));
                    Name("H", h.Moved(-g, -FH));
                }
                // Part of the curve even when H is not marked: it has the same force as Y and so
                // makes the level stretch before the line to U.
                path.push_back(P(R(44), R(32)));
                path.push_back(u);
            }
            path.push_back({double(W), Y(R(16))});
            Skeleton(path);
            return;
        }
        case HdModel::SST: {
            const Spot y = P(R(20), R(16));
            Guide(y);
            Name("dy", Axis(y.x).Moved(-g, -FH));
            Name("Fy", {double(ox + 8), y.y - g});
            Name("Y", y.Moved(-8, 2));
            // This path runs from right to left and ends at x = 16, so the later points are
            // appended in that direction.
            std::vector<Spot> path{Axis(W), P(0, 0), y};
            if (R(64) > 1) {
                const Spot u = P(R(36), R(32));
                Guide(u);
                Name("du", Axis(u.x).Moved(-g, -FH));
                Name("Fu", {double(ox + 4), u.y - g});
                Name("U", u.Moved(-8, 2));
                path.push_back(P(R(44), R(16)));
                path.push_back(u);
            }
            path.push_back({16.0, Y(R(32))});
            Skeleton(path);
            return;
        }
        default: {
            // The split rests on the order of the models: with SSC and SST handled above, those up
            // to SR4 are bars and the rest that arrive here are concrete.
            if (IndexOf(model_) <= IndexOf(HdModel::SR4)) {
                // The bars: Y' and Y of the spring, the ends on the post-yield lines.
                const double k0 = S(3);
                const Spot yn = P(R(20), R(16));
                const Spot yp = P(R(36), R(32));
                Guide(yn);
                Name("Y'", yn.Moved(-g, 4));
                Guide(yp);
                Name("Y", yp.Moved(-q, -FH));
                Skeleton({ClippedLineAtX(s_, R(20), R(16), k0 * R(52), 16, 16, H + 16), yn, P(0, 0), yp,
                          ClippedLineAtX(s_, R(36), R(32), k0 * R(48), W, 16, H + 16)});
                return;
            }
            // Concrete: tension T, the compression peak C and U beyond it.
            const Spot c = P(R(36), R(32));
            Guide(c);
            Name("dc", Axis(c.x).Moved(-g, 0));
            Name("Fc", {double(ox - FH), c.y - g});
            Name("C", c.Moved(-g, -FH));
            std::vector<Spot> path{Axis(16)};
            if (R(24) != 0) {
                const Spot t = P(R(28), R(24));
                Guide(t);
                Name("dt", Axis(t.x).Moved(-g, -FH));
                Name("Ft", {double(ox + 4), t.y - g});
                Name("T", t.Moved(-g, 4));
                // Tension ends at the deformation R(68) if that is set; otherwise the curve drops
                // to the axis at T's own deformation.
                if (R(68) != 0) {
                    path.push_back(Axis(X(R(68))));
                } else {
                    path.push_back(Axis(t.x));
                }
                path.push_back(t);
            }
            path.push_back(P(0, 0));
            path.push_back(c);
            // With R(48) set, the curve goes on to U and keeps the force R(16) to the edge;
            // without it the force of C is kept.
            if (R(48) != 0) {
                const Spot u = P(R(20), R(16));
                Name("du", Axis(u.x).Moved(-g, 0));
                Name("U", u.Moved(-4, -FH));
                path.push_back(u);
                path.push_back({double(W), Y(R(16))});
            } else {
                path.push_back({double(W), Y(R(32))});
            }
            Skeleton(path);
            return;
        }
    }
}

// EL0, EM0, ET1 and EC1: elastic lines, with gaps where the record has them.
void SkeletonSketch::Elastic() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::ET1:
        case HdModel::EC1: {
            // The guide marks a force that covers 3/8 of the graph's height: with a height of 320
            // and a scale of 2 it is 60, and -60 for ET1.
            const double f = (model_ == HdModel::ET1 ? -0.375 : 0.375) * H / s_.Layout().scaleY;
            const Spot p = P(f / k0, f);
            Guide(p);
            if (model_ == HdModel::ET1) {
                ForceRight(f, {}, 8);
                DeformationAbove(f / k0);
                Skeleton({ClippedLineAtX(s_, 0, 0, k0, 16, 16, H), P(0, 0), Axis(W)});
            } else {
                ForceLeft(f, {}, 8);
                DeformationBelow(f / k0);
                // With R(28) set, the other side keeps that share of the stiffness; otherwise it
                // lies on the axis.
                const Spot end = R(28) != 0 ? ClippedLineAtX(s_, 0, 0, R(28) * k0, 32, 16, H) : Axis(32);
                Skeleton({ClippedLineAtX(s_, 0, 0, k0, W + 16, 32, H + 16), P(0, 0), end});
            }
            return;
        }
        case HdModel::EL0: {
            const Spot pp = P(R(28), S(13));
            const Spot pn = P(R(32), S(14));
            if (R(28) != 0) Name("d0", Axis(pp.x).Moved(-g, 4));
            if (R(32) != 0) Name("d0'", Axis(pn.x).Moved(-g - 8, -FH));
            Skeleton({ClippedLineAtX(s_, R(32), S(14), R(40) * k0, 16, 16, H), pn, pp,
                      ClippedLineAtX(s_, R(28), S(13), k0, W, 16, H + 16)});
            return;
        }
        case HdModel::EM0: {
            // The break points exist by the positive forces, on both sides.
            const std::array<int, 4> forcesP{28, 36, 76, 92};
            const std::array<int, 4> forcesN{32, 40, 84, 100};
            // Words of the state with the deformations for the forces at the same index above: the
            // first break is at S(15), R(28) and at S(16), R(32).
            const std::array<int, 4> wordsP{15, 13, 17, 19};
            const std::array<int, 4> wordsN{16, 14, 18, 20};
            // The positive curve also draws the stretch of zero force between the two gap ends.
            std::vector<Spot> positive{Axis(X(R(64))), Axis(X(R(60)))};
            std::vector<Spot> negative{Axis(X(R(64)))};
            // If there is no break, the final lines leave from the gap ends at zero force.
            double lastP = R(60), lastFP = 0, lastN = R(64), lastFN = 0;
            // The first zero force ends the list, so a break after an empty one is not drawn.
            for (std::size_t i = 0; i < 4 && R(forcesP[i]) != 0; ++i) {
                const Spot p = P(S(wordsP[i]), R(forcesP[i]));
                const Spot n = P(S(wordsN[i]), R(forcesN[i]));
                Guide(p);
                Guide(n);
                positive.push_back(p);
                negative.push_back(n);
                lastP = S(wordsP[i]);
                lastFP = R(forcesP[i]);
                lastN = S(wordsN[i]);
                lastFN = R(forcesN[i]);
            }
            if (R(60) != 0) Name("d0", Axis(X(R(60))).Moved(-g, 4));
            if (R(64) != 0) Name("d0'", Axis(X(R(64))).Moved(-g, -FH));
            // After a break the last slope is R(52) times k0, and without any it is R(44) times
            // k0; the negative side uses R(56) and R(48) likewise.
            positive.push_back(ClippedLineAtX(s_, lastP, lastFP, (R(28) != 0 ? R(52) : R(44)) * k0, W, 16, H + 16));
            negative.push_back(ClippedLineAtX(s_, lastN, lastFN, (R(28) != 0 ? R(56) : R(48)) * k0, 32, 16, H));
            Skeleton(positive);
            Skeleton(negative);
            return;
        }
        default: return;
    }
}

// The bearing curves over the strain r: the spring's force per unit strain times r.
double BearingSkeletonForce(HdModel model, const TestedParameters& p, double r) {
    // The strain must be above 0: at 0 this product is 0 while the negative powers below are
    // infinite, and the result would be NaN.
    const double rubber = double(p.R(64)) * p.R(44) * r;
    const auto lead = [&](double G) {
        // The pieces meet at their limits, so the curve has no step: at r = 0.5 the middle one
        // gives 1.1057 * 0.9044 = 1, and at r = 0.1 the two lower ones both give 0.792.
        const double Q = r >= 0.5 ? 1 : r >= 0.1 ? 1.105730675 * std::pow(r, 0.145) : 2.03539803 * std::pow(r, 0.41);
        return rubber * G + Q * p.R(68) * p.R(48);
    };
    switch (model) {
        case HdModel::LRB:
        case HdModel::FRB: return lead(r >= 0.5 ? 0.92018765 * std::pow(r, -0.12) : 0.74380688 * std::pow(r, -0.427));
        case HdModel::LRS:
        case HdModel::FRS:
            // These pieces join as well: the upper two both give 1 at r = 1, and the lower two
            // both give 1.414 at r = 0.25.
            return lead(r >= 1 ? std::pow(r, -0.12) : r >= 0.25 ? std::pow(r, -0.25) : 0.77916458 * std::pow(r, -0.43));
        case HdModel::HTG: {
            double G = 0;
            // Tested from the top, so 1.5 and 2.5 themselves belong to the piece below. At 1.5 the
            // two lower polynomials agree at about 0.302.
            if (r > 2.5) {
                G = 0.1749 + 0.0261 * r + 0.0071 * r * r;
            } else if (r > 1.5) {
                G = (((0.2092 * r - 1.6946) * r + 5.1256) * r - 6.8745) * r + 3.7412;
            } else {
                G = (((0.4728 * r - 2.0356) * r + 3.3047) * r - 2.5382) * r + 1.1503;
            }
            return rubber * G;
        }
        default: return rubber * RubberModulusFactor(model, r);
    }
}

void SkeletonSketch::Special() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::SBC: {
            // Only the positive points come from the data; the negative ones are their mirror
            // images through the origin.
            const Spot p = P(S(13), R(40));
            const Spot qp = P(S(15), R(32));
            for (const Spot point : {p, qp, P(-S(13), -R(40)), P(-S(15), -R(32))}) Guide(point);
            ForceLeft(-R(40), "\\b");
            ForceLeft(-R(32), "\\b");
            DeformationBelow(S(13));
            Skeleton({{16.0, Y(-R(32))}, P(-S(15), -R(32)), P(-S(13), -R(40)), p, qp, {double(W - 16), Y(R(32))}});
            return;
        }
        case HdModel::WP5: {
            const double F = R(36);
            std::vector<Spot> points{P(S(13), F)};
            // The points stay in order of drawing, with forces as shares of F: for F = 50 and
            // R(48) = 0.8 this one is at 40.
            if (R(44) != 0) points.insert(points.begin(), P(S(15), R(48) * F));
            if (R(52) != 0) points.push_back(P(S(16), R(56) * F));
            for (const Spot point : points) {
                Guide(point);
                Guide(P(-s_.DAt(point.x), -s_.FAt(point.y)));
            }
            ForceLeft(-F, "\\b");
            if (R(44) != 0) ForceLeft(-R(48) * F, "\\b");
            if (R(52) != 0) ForceLeft(-R(56) * F, "\\b");
            DeformationBelow(S(13));
            const double fe = R(28) != 0 ? R(28) * F : 0;
            const Spot e = P(S(14), fe);
            std::vector<Spot> path;
            double u = S(14);
            if (R(28) != 0) {
                VerticalGuide(e);
                DeformationBelow(S(14));
                // Where the line through e reaches zero force. With S(14) = 10, F = 50, R(28) =
                // 0.2, k0 = 100 and R(32) = -0.05 that is 10 - 10 / -5 = 12.
                u = S(14) - R(28) * F / (k0 * R(32));
                path.push_back(P(-u, 0));
            }
            path.push_back(P(-S(14), -fe));
            if (R(52) != 0) path.push_back(P(-S(16), -R(56) * F));
            path.push_back(P(-S(13), -F));
            // Without this pair the curve joins the points at -S(13) and S(13) directly.
            if (R(44) != 0) {
                path.push_back(P(-S(15), -R(48) * F));
                path.push_back(P(S(15), R(48) * F));
            }
            path.push_back(P(S(13), F));
            if (R(52) != 0) path.push_back(P(S(16), R(56) * F));
            path.push_back(e);
            if (R(28) != 0) path.push_back(P(u, 0));
            Skeleton(path);
            return;
        }
        case HdModel::SHD:
        case HdModel::SRO: {
            const double fu = R(28);
            const double dr = S(13);
            const double a = R(44);
            const double r = R(52);
            s_.Use(HdPen::Guide);
            // Where the guide drops to the axis. SRO reaches fu at t = 1, which is the deformation
            // (1 + a) * dr, while SHD only approaches fu and is marked at dr.
            const double reach = model_ == HdModel::SHD ? dr : (a + 1) * dr;
            s_.Polyline({{double(ox), Y(fu)}, P(reach, fu), P(reach, 0)});
            s_.Polyline({{double(ox), Y(-fu)}, P(-reach, -fu), P(-reach, 0)});
            s_.Polyline({P(dr, 0), P(dr, fu), P(-dr, -fu), P(-dr, 0)});
            ForceLeft(fu);
            ForceRight(-fu, {}, 8);
            DeformationBelow(dr);
            DeformationAbove(-dr);
            std::vector<Spot> positive;
            std::vector<Spot> negative;
            constexpr int kMostSamples = 4000;
            double t = 0;
            for (int i = 0; i < kMostSamples; ++i) {
                // Both curves are traced by t. For SHD the force is half of fu at t = 1; for SRO t
                // is the force as a share of fu, and the deformation follows from it.
                const Spot point = model_ == HdModel::SHD ? P(t * dr, fu * t / (t + 1))
                                                          : P(t * dr * (1 + a * std::pow(t, r - 1)), t * fu);
                const Spot mirror = P(-s_.DAt(point.x), -s_.FAt(point.y));
                positive.push_back(point);
                negative.push_back(mirror);
                // The left edge ends both curves, so the place of the origin decides how far the
                // positive one is drawn.
                if (!mirror.Valid() || mirror.x <= 16) break;
                if (model_ == HdModel::SHD) {
                    t += t < 1 ? 0.1 : 0.2;
                } else {
                    // The steps shrink towards t = 1, from 0.1 at t = 0 to 0.036 at t = 0.8, and
                    // then depend on r, because the deformation grows with the power r of t.
                    t += t < 0.9 ? (1 - t * t) * 0.1 : 0.01 / r;
                    // Ends the curve when the exponent makes the step infinite or drives t to zero
                    // or below.
                    if (!(t > 0) || !std::isfinite(t)) break;
                }
            }
            Skeleton(positive);
            Skeleton(negative);
            return;
        }
        case HdModel::SLD: {
            const double c = SlidingReferenceForce(p_);
            // With c = 100, R(48) = 0.8 and R(24) = 400, the first line ends at a force of 80 and
            // d0 = 0.2, from where the curve jumps to 100 and stays level. Without R(48) the two
            // forces are the same.
            const double c0 = R(48) != 0 ? c * R(48) : c;
            const double d0 = c0 / R(24);
            s_.Use(HdPen::Guide);
            s_.Polyline({P(d0, 0), P(d0, c), {double(ox), Y(c)}});
            s_.Label("d0", {X(d0), double(oy + 4)}, HdAnchor::TopCentre);
            if (R(48) != 0) {
                s_.Line({double(ox), Y(c0)}, P(d0, c0));
                s_.Label("Q0", {double(ox - 4), Y(c0) - g}, HdAnchor::TopRight);
            } else {
                s_.Label("Qd", {double(ox - 4), Y(c) - g}, HdAnchor::TopRight);
            }
            Skeleton({{16.0, Y(-c)}, P(-d0, -c), P(-d0, -c0), P(d0, c0), P(d0, c), {double(W), Y(c)}});
            return;
        }
        default: break;
    }
    if (IsBearingModel(model_)) {
        // Between -re and re the curve is a straight line of slope R(24); the formula takes over
        // beyond.
        const double re = R(40);
        const Spot e = P(re, re * R(24));
        Guide(e);
        Guide(P(-re, -re * R(24)));
        Name("Fe", {double(ox - FH), e.y - g});
        Name("re", Axis(e.x).Moved(-g, 4));
        // The models up to FRS, in the order of the enumeration, are drawn to 2.5 and the later
        // ones to the value in their record.
        const double end = IndexOf(model_) <= IndexOf(HdModel::FRS) ? 2.5 : R(28);
        std::vector<Spot> positive{P(-re, -re * R(24)), e};
        // This spot only holds the first place; after the loop it is exchanged for its mirror
        // image.
        std::vector<Spot> negative{e};
        for (int i = 1; i <= 100; ++i) {
            const double r = re + (end - re) * i / 100;
            const double f = BearingSkeletonForce(model_, p_, r);
            positive.push_back(P(r, f));
            negative.push_back(P(-r, -f));
        }
        negative.front() = P(-re, -re * R(24));
        Skeleton(positive);
        Skeleton(negative);
        return;
    }
    // Models from EF1 on that were not handled above keep the bare frame. Of those drawn here,
    // only BS4 and ES2 have crack points in their curve.
    if (IndexOf(model_) < IndexOf(HdModel::EF1)) YieldPointSkeleton(IsOneOf(model_, HdModel::BS4, HdModel::ES2));
}

std::vector<HdItem> SkeletonSketch::Draw() {
    Frame();
    // The ranges rest on the order of the models, so a model inserted among them shifts the
    // limits. The named families are tested before the range up to 47, so they get their own
    // routine wherever they stand in it.
    const int code = int(IndexOf(model_));
    if (code <= 11) {
        Material();
    } else if (code <= 16) {
        Elastic();
    } else if (IsOneOf(model_, HdModel::BL2, HdModel::CL2, HdModel::CP2, HdModel::SB2, HdModel::SL2, HdModel::EL2)) {
        Bilinear();
    } else if (IsOneOf(model_, HdModel::CP4, HdModel::OO4, HdModel::PO4, HdModel::KV4, HdModel::EL4)) {
        Ultimate();
    } else if (IsOneOf(model_, HdModel::SD4, HdModel::SD5)) {
        SoftDescending();
    } else if (code <= 47) {
        Trilinear();
    } else {
        Special();
    }
    return s_.Take();
}

}  // namespace

std::vector<HdItem> HdTestGraph::Skeleton() const {
    // A local that the sketch refers to: it has to last until Draw has returned the items.
    const TestedParameters record(parameters_);
    return SkeletonSketch(model_, record, state_, layout_).Draw();
}

}  // namespace kovra::app
