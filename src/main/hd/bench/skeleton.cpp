/*
 * Turns one model's record and state into drawing items. Draw adds the frame, picks one routine by
 * model, and that routine places guides and names before it hands an ordered list of spots to
 * Skeleton as a connected path. Spots are in pixels, while the slopes and zero crossings are
 * worked out in deformation and force and then converted. Most shapes are built from the left edge
 * to the right, so the order of the push_back calls is the shape of the curve. A zero in the
 * record generally means that a point is absent, and the tests for it also keep such points out of
 * the path.
 */
#include "main/hd/bench/skeleton.h"

#include <cmath>

#include "formats/hd/multi_spring_record.h"

// The skeleton of the test graph: the frame and axes, then by model its characteristic points with their guides,
// names and numbers, and the skeleton curve from the left end of the graph to the right end.

namespace kovra::app {
namespace test_skeleton {

void SkeletonSketch::Frame() {
    // The arrowheads grow with the graph, in whole pixels: W = 640 and H = 480 give a = 18 and b =
    // 90 / 16 = 5.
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
    // The six models excluded here are those that Bilinear draws; their path has no crack points,
    // so C and C' are not marked either.
    const bool crack =
        !IsOneOf(model_, HdModel::BL2, HdModel::CL2, HdModel::CP2, HdModel::SB2, HdModel::SL2, HdModel::EL2);
    // These three models get their four points marked even where a force is 0, but without the
    // yield numbers.
    const bool allPoints = model_ == HdModel::DTN || model_ == HdModel::SD4 || model_ == HdModel::SD5;
    if (R(40) != 0 || allPoints) {
        const Spot y = P(S(14), R(40));
        Guide(y);
        NameBelow("Y'", y);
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
    // For EL4 the point C depends on R(28) alone; the other models also need a positive yield
    // force.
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
    // Adds the spots from the left edge up to, but not including, Y', which the caller pushes
    // next. Without a negative yield force the path just starts on the axis.
    if (R(40) == 0) {
        path.push_back(Axis(32));
        return;
    }
    const double k0 = S(3);
    const double ratio = R(56);
    const double d16 = (16.0 - ox) / kx;
    // A level branch does not cross zero, and the division by the slope below would fail, so it is
    // finished here.
    if (ratio == 0) {
        path.push_back({16.0, Y(R(40))});
        return;
    }
    // NaN asks for the crossing to be worked out; DTN passes its own from the state. Example:
    // yield at -2 with force -10 and a slope of -0.5 give c = -2 - 20 = -22.
    const double c = std::isnan(zeroForceDeformation) ? S(14) - R(40) / (k0 * ratio) : zeroForceDeformation;
    // With c = -22, a left edge at -20 is reached first, and the branch ends there at -10 - 0.5 *
    // (-18) = -1. An edge at -30 lies beyond the crossing, so the path follows the axis from the
    // edge to -22 and then leaves for Y'. Without `zeroRule` the line runs straight to the edge
    // even past zero.
    if (!zeroRule || ratio >= 0 || d16 >= c) {
        path.push_back({16.0, Y(R(40) + ratio * k0 * (d16 - S(14)))});
    } else {
        path.push_back(Axis(16));
        path.push_back(Axis(X(c)));
    }
}

// The mirror of LeftPart, called after Y has been pushed: the zero crossing comes first here and
// the edge last, to keep the path running to the right. `rightEnd` is a parameter because EL4 is
// drawn 16 pixels further than the others.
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
    // The factor equals 1 - a * (1 - 1/m)^2: it is 1 at m = 1, where the line starts at the yield
    // point, and falls towards 1 - a. With a = 0.4 and m = 2 it is 0.9.
    s_.Use(HdPen::Guide);
    constexpr int kMostSamples = 4000;
    if (R(36) != 0) {
        std::vector<Spot> line{P(S(13), R(36))};
        // The first spot beyond the edge is still added before the loop stops, so the line reaches
        // the edge. The sample limit ends the loop when the yield deformation is too small to get
        // there: the last m is 1.25 + 0.25 * 3999 = 1001.
        for (int i = 0; i < kMostSamples; ++i) {
            const double m = 1.25 + 0.25 * i;
            const Spot p = P(m * S(13), R(36) * (1 - a * (1 - (2 - 1 / m) / m)));
            line.push_back(p);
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

// Draws the model's extra guides, marks the yield points and then builds the path. `crackPoints`
// decides whether C' and C become corners of it; YieldPoints marks them by its own conditions.
void SkeletonSketch::YieldPointSkeleton(bool crackPoints) {
    const double k0 = S(3);
    if (model_ == HdModel::KV7 && R(60) != 0) {
        s_.Use(HdPen::Guide);
        // A line through the origin with R(60) times the stiffness S(3), from x = 32 to x = W.
        s_.Line({32.0, Y((32.0 - ox) / kx * R(60) * k0)}, {double(W), Y((double(W) - ox) / kx * R(60) * k0)});
    }
    if (model_ == HdModel::KV3 && R(68) != 0) DegradationGuides(R(68));
    // KV7 gets these guides when R(72) is 0; otherwise R(76) is left out of the drawing here.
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
    // DTN takes its zero-force deformations from the state, S(19) on the left and S(18) on the
    // right; NAN makes the other models compute theirs from the yield point and slope.
    LeftPart(path, dtn ? S(19) : NAN, true);
    if (R(40) != 0) {
        path.push_back(P(S(14), R(40)));
        if (negativeCrack) path.push_back(P(S(16), R(32)));
    }
    // With both crack points the path goes straight from C' to C. If one is missing, the origin
    // has to be a corner, or the curve would cut past it to the next point.
    if (!(negativeCrack && positiveCrack)) path.push_back(P(0, 0));
    if (R(36) != 0) {
        if (positiveCrack) path.push_back(P(S(15), R(28)));
        path.push_back(P(S(13), R(36)));
    }
    RightPart(path, dtn ? S(18) : NAN, true, W);
    if (dtn) {
        s_.Use(HdPen::Guide);
        // The chord from Y' to Y, drawn as a guide beside the path through the points between
        // them.
        s_.Line(P(S(14), R(40)), P(S(13), R(36)));
    }
    Skeleton(path);
}

// BL2, CL2, CP2, SB2, SL2 and EL2: Y' and Y on the elastic line.
void SkeletonSketch::Bilinear() {
    const double k0 = S(3);
    if (model_ == HdModel::SB2 && R(64) != 0) {
        s_.Use(HdPen::Guide);
        // The guide starts on the elastic line at the yield force reduced by the share R(64) and
        // runs parallel to the post-yield branch: R(64) = 0.25, a yield force of 20 and k0 = 10
        // start it at force 15, deformation 1.5.
        const double fp = (1 - R(64)) * R(36);
        const double fn = (1 - R(64)) * R(40);
        s_.Line(P(fp / k0, fp), LineAtX(s_, fp / k0, fp, R(52) * k0, W));
        s_.Line(P(fn / k0, fn), LineAtX(s_, fn / k0, fn, R(56) * k0, 16));
    }
    YieldPoints();
    std::vector<Spot> path;
    // Y' and Y lie on one elastic line, so with both present no origin is needed between them. A
    // side without yield force is replaced by the axis, and the origin then becomes the corner.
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
    // EL4 has its ultimate deformations in the state and the forces in the record. For the other
    // models R(60) and R(64) are multiples of the yield deformation, and the force follows the
    // post-yield slope: yield at 2 with force 10, R(60) = 4 and a slope of 0.5 give U at 8 with 10
    // + 6 * 0.5 = 13.
    if (el4) {
        hasUn = R(64) != 0;
        hasUp = R(60) != 0;
        un = P(S(18), R(64));
        up = P(S(17), R(60));
    } else {
        hasUn = R(40) != 0 && R(64) != 0;
        hasUp = R(36) != 0 && R(60) != 0;
        un = P(R(64) * S(14), R(40) + (R(64) * S(14) - S(14)) * k0 * R(56));
        up = P(R(60) * S(13), R(36) + (R(60) * S(13) - S(13)) * k0 * R(52));
    }
    YieldPoints();
    if (hasUn) {
        VerticalGuide(un);
        NameBelow("U'", un, g);
    }
    if (hasUp) {
        VerticalGuide(up);
        Name("U", up.Moved(-q, -FH));
    }
    // Read back from the spots, so that the branches beyond U' and U are worked out alike for both
    // ways of placing them. The values are used only where the point exists.
    const double dUn = s_.DAt(un.x);
    const double fUn = s_.FAt(un.y);
    const double dUp = s_.DAt(up.x);
    const double fUp = s_.FAt(up.y);
    const bool negativeCrack = R(40) != 0 && R(32) != 0;
    const bool positiveCrack = (el4 ? R(28) != 0 : R(36) != 0) && R(28) != 0;
    std::vector<Spot> path;
    // An ultimate point at or beyond the edge is not a corner of the path; the post-yield branch
    // then fills that side up to the edge.
    if (hasUn && un.x > 16) {
        const double k = R(72) * k0;
        if (k == 0) {
            path.push_back({16.0, un.y});
        } else {
            const double c = dUn - fUn / k;
            const double d16 = (16.0 - ox) / kx;
            // The same choice as in LeftPart, but from U' with its own slope: U' at -8 with force
            // -13 and k = -1 reach zero at -8 - 13 = -21.
            if (k >= 0 || d16 >= c) {
                path.push_back({16.0, Y(fUn + k * (d16 - dUn))});
            } else {
                path.push_back(Axis(16));
                path.push_back(Axis(X(c)));
            }
        }
        path.push_back(un);
    } else {
        // Where R(64) is set and U' lies off the graph, the post-yield branch is still the valid
        // one at the edge, so it is not bent onto the axis.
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
    // U is pushed before its branch, since the path runs to the right; on the left the branch came
    // before U'.
    if (hasUp && up.x < rightEnd) {
        path.push_back(up);
        const double k = R(68) * k0;
        const double dW = (double(rightEnd) - ox) / kx;
        if (k == 0) {
            path.push_back({double(rightEnd), up.y});
        } else {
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
    // Negative slopes are taken times S(17) and positive ones times S(3), so the two sides may
    // differ in stiffness even with equal ratios.
    const double kn = S(17);
    YieldPoints();
    s_.Use(HdPen::Guide);
    s_.Line({16.0, Y(R(76))}, {double(W), Y(R(76))});
    s_.Line({16.0, Y(R(80))}, {double(W), Y(R(80))});
    const Spot un = P(S(19), R(64));
    const Spot up = P(S(18), R(60));
    if (R(64) != 0) NameBelow("U'", un);
    if (R(60) != 0) Name("U", up.Moved(-q, -FH));
    std::vector<Spot> path;
    const double d16 = (16.0 - ox) / kx;
    // Ends the path at the left edge for a line through (d0, f0) with slope k, on the axis if the
    // line reaches zero inside the graph. It serves both U' and Y' as starting points and must run
    // before that point is pushed.
    const auto leftOn = [&](double d0, double f0, double k) {
        if (k == 0) return path.push_back({16.0, Y(f0)});
        const double c = d0 - f0 / k;
        if (k >= 0 || d16 >= c) return path.push_back({16.0, Y(f0 + k * (d16 - d0))});
        path.push_back(Axis(16));
        path.push_back(Axis(X(c)));
    };
    if (R(64) != 0) {
        leftOn(S(19), R(64), R(72) * kn);
        path.push_back(un);
    } else {
        leftOn(S(14), R(40), R(56) * kn);
    }
    // The crack points and the origin are added without a test for zero forces, in line with
    // YieldPoints, which marks all four points for these models.
    path.push_back(P(S(14), R(40)));
    path.push_back(P(S(16), R(32)));
    path.push_back(P(0, 0));
    path.push_back(P(S(15), R(28)));
    path.push_back(P(S(13), R(36)));
    const double dW = (double(W) - ox) / kx;
    // The counterpart of `leftOn`, to be called after the starting point has been pushed.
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
        // The curve lies on the positive side alone; the left half of the path is the axis. U
        // comes from R(20) and R(16), the words that hold the yield point for SST.
        case HdModel::SSC: {
            const Spot y = P(R(36), R(32));
            Guide(y);
            Name("dy", Axis(y.x).Moved(-g, 4));
            Name("Fy", {double(ox - FH - 8), y.y - g});
            Name("Y", y.Moved(-g, -FH));
            std::vector<Spot> path{Axis(16), P(0, 0), y};
            if (R(64) > 1) {
                const Spot u = P(R(20), R(16));
                Guide(u);
                Name("du", Axis(u.x).Moved(-g, 4));
                Name("Fu", {double(ox - FH - 8), u.y - g});
                Name("U", u.Moved(-g, -FH));
                // R(72) decides only whether H is marked. The path passes that point in either
                // case: level at the yield force from Y to H, then up to U.
                if (R(72) > 1) {
                    const Spot h = P(R(44), R(32));
                    VerticalGuide(h);
                    Name("dh", Axis(h.x).Moved(-g, 4));
                    Name("H", h.Moved(-g, -FH));
                }
                path.push_back(P(R(44), R(32)));
                path.push_back(u);
            }
            path.push_back({double(W), Y(R(16))});
            Skeleton(path);
            return;
        }
        // The negative counterpart of SSC, with the words for Y and U exchanged. This path is
        // built from right to left, starting on the axis at W.
        case HdModel::SST: {
            const Spot y = P(R(20), R(16));
            Guide(y);
            Name("dy", Axis(y.x).Moved(-g, -FH));
            Name("Fy", {double(ox + 8), y.y - g});
            Name("Y", y.Moved(-8, 2));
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
        case HdModel::SR4: return HardeningBar();
        case HdModel::SE3:
        case HdModel::SS3:
        case HdModel::SR3: return Bar();
        // Takes each model sent here that has no case above, so a new material model is drawn as
        // concrete until it gets its own case.
        default: return Concrete();
    }
}

// SE3, SS3 and SR3: the bars, tension negative, with their tension and crack points.
void SkeletonSketch::Bar() {
    const double k0 = S(3);
    const Spot yn = P(R(20), R(16));
    const Spot yp = P(R(36), R(32));
    Guide(yn);
    Name("k'dy'", {yn.x - FH, double(oy - FH - 2)});
    Name("Fy'", {double(ox + 4), yn.y - g});
    NameBelow("Y'", yn, g);
    Guide(yp);
    Name("kdy", Axis(yp.x).Moved(-g, 4));
    Name("Fy", {double(ox - FH - 8), yp.y - g});
    Name("Y", yp.Moved(-g, -FH));
    s_.Use(HdPen::Guide);
    if (R(24) != 0) {
        const Spot t = P(R(28), R(24));
        // Extends the line from the origin through T to the yield force: T at -0.1 with force -2
        // and a yield force of -10 end it at -0.5.
        s_.Line(P(0, 0), P(R(16) * R(28) / R(24), R(16)));
        Guide(t);
        s_.NegativeLabels(t, "dt", "T", "Ft");
    }
    if (R(44) != 0) {
        const Spot c = P(R(44), R(40));
        s_.Use(HdPen::Guide);
        s_.Line(P(0, 0), P(R(32) * R(44) / R(40), R(32)));
        Guide(c);
        s_.PositiveLabels(c, "dc", "C", "Fc");
    }
    if (model_ == HdModel::SS3 && R(64) != 0) {
        s_.Use(HdPen::Guide);
        s_.Line({40.0, Y(R(64))}, {double(W), Y(R(64))});
        Name("Fu", {16.0, Y(R(64)) - g});
        s_.Line({32.0, Y(R(68))}, {double(W - 16), Y(R(68))});
        Name("Fu'", {double(W - 16), Y(R(68)) - g});
    }
    std::vector<Spot> path;
    // The ends on the post-yield lines, or where those reach zero force inside the graph.
    const double kn = k0 * R(52);
    // With a slope of 0 this quotient is not finite, but the test for a negative slope keeps it
    // from being used.
    const double cn = R(20) - R(16) / kn;
    const bool leftOnAxis = kn < 0 && (16.0 - ox) / kx < cn;
    const Spot left = leftOnAxis ? Axis(X(cn)) : LineAtX(s_, R(20), R(16), kn, 16);
    // If the branch reaches zero inside the graph, `left` is that crossing, and the stretch of
    // axis from the edge must precede it.
    if (leftOnAxis) path.push_back(Axis(16));
    path.insert(path.end(), {left, yn});
    if (R(24) != 0) path.push_back(P(R(28), R(24)));
    if (R(40) != 0) path.push_back(P(R(44), R(40)));
    path.push_back(yp);
    const double kp = k0 * R(48);
    const double cp = R(36) - R(32) / kp;
    const bool rightOnAxis = kp < 0 && (double(W) - ox) / kx > cp;
    path.push_back(rightOnAxis ? Axis(X(cp)) : LineAtX(s_, R(36), R(32), kp, W));
    if (rightOnAxis) path.push_back(Axis(s_.Layout().clientWidth - 32));
    // The name stands at the middle of the segment between Y' and its outer end, whether that end
    // is at the edge or on the axis.
    Name("B'Ks", {(left.x + yn.x) / 2, (left.y + yn.y) / 2 + 4});
    Name("BKs", {(yp.x + path.back().x) / 2, (yp.y + path.back().y) / 2 - FH});
    Skeleton(path);
}

// SR4: the bar that hardens after a yield plateau, by a power curve up to its ultimate point.
void SkeletonSketch::HardeningBar() {
    // H' lies on a line from yield with the share R(52) of the elastic slope: a deformation 8
    // times that of yield and a share of 0.01 give 1.07 times the yield force. H is found likewise
    // with R(48).
    const Spot hn = P(R(76), (1 + (R(76) / R(20) - 1) * R(52)) * R(16));
    const Spot yn = P(R(20), R(16));
    const Spot yp = P(R(36), R(32));
    const Spot hp = P(R(72), (1 + (R(72) / R(36) - 1) * R(48)) * R(32));
    VerticalGuide(hn);
    NameBelow("H'", hn, g);
    NameBelow("Y'", yn, g);
    Name("Y", yp.Moved(-q, -FH));
    VerticalGuide(hp);
    Name("H", hp.Moved(-q, -FH));
    Skeleton({hn, yn, yp, hp});
    const double n = R(80);
    if (R(28) != 0) NameBelow("U'", P(R(28), R(24)), g);
    if (R(44) != 0) Name("U", P(R(44), R(40)).Moved(-q, -FH));
    // Without an exponent above 1 there is no power curve, and the drawing ends with the
    // four-point line and the names of the ultimate points.
    if (n <= 1) return;
    std::vector<Spot> negative{R(28) != 0 ? P(R(28), R(24)) : Spot{16.0, Y(R(24))}};
    // Twenty equal steps from U' to H': -0.10 to -0.02 gives steps of 0.004. If R(28) is 0 and
    // R(76) negative, the step is negative, the loop is skipped and a straight line joins the edge
    // to H'.
    const double stepN = 0.05 * (R(76) - R(28));
    for (int i = 1; stepN > 0 && i <= 20; ++i) {
        const double d = R(28) + i * stepN;
        // The twentieth step may fall just short of H' or just past it by rounding; the test drops
        // a sample at or past it, and H' itself is pushed after the loop. It also stops on NaN.
        if (!(d < R(76))) break;
        // The force departs from that of U' by a power of the distance from it. As n is above 1,
        // the curve is level at U' and steepens towards H'.
        negative.push_back(P(d, R(24) + R(68) * std::pow(d - R(28), n)));
    }
    negative.push_back(hn);
    Skeleton(negative);
    std::vector<Spot> positive{R(44) != 0 ? P(R(44), R(40)) : Spot{double(W), Y(R(40))}};
    // The same walk from the positive side, inward from U to H. The distance is R(44) - d, so the
    // base of the power stays positive.
    const double stepP = 0.05 * (R(44) - R(72));
    for (int i = 1; stepP > 0 && i <= 20; ++i) {
        const double d = R(44) - i * stepP;
        if (!(d > R(72))) break;
        positive.push_back(P(d, R(40) - R(64) * std::pow(R(44) - d, n)));
    }
    positive.push_back(hp);
    Skeleton(positive);
}

// CE2 to CS4: concrete, compression positive, with its tension point, its peak C and the descent to U.
void SkeletonSketch::Concrete() {
    const auto flags = Flags<SpringGroupFlag>::FromWord(p_.Word16(0));
    const Spot u = P(R(20), R(16));
    const Spot t = P(R(28), R(24));
    const Spot c = P(R(36), R(32));
    const bool cs4 = model_ == HdModel::CS4;
    // For CS4 the reloading target is the point of the rising curve at half the peak deformation;
    // R(40) = 2 gives 0.5 * 2 - 0.25 = 0.75 times R(44). The formula is that of the curve loop
    // further down, and the two must change together.
    const Spot rp = cs4 ? P(0.5 * R(36), (0.5 * R(40) - std::pow(0.5, R(40))) * R(44)) : P(R(44), R(40));
    // A spot on the straight descent, from C at share 0 to U at share 1.
    const auto along = [&](double share) { return Spot{c.x + (u.x - c.x) * share, c.y + (u.y - c.y) * share}; };
    s_.Use(HdPen::Guide);
    // Without R(48) there is no descent: its marks, du and U are left out, and the path stays
    // level after the peak.
    if (R(48) != 0) {
        // This flag is tested first, so it decides the marks when both flags are set.
        if (flags.Has(SpringGroupFlag::FrozenSoftening)) {
            for (const double share : {1.0 / 3, 2.0 / 3}) {
                const Spot at = along(share);
                s_.Line(at.Moved(-4, 8), at.Moved(4, -8));
            }
            Name("Reloading strenght decay", along(0.5).Moved(12, 0));
        } else if (flags.Has(SpringGroupFlag::ZeroSofteningTangent)) {
            std::vector<Spot> stairs;
            // Four steps of an eighth each, across and then down, cover the descent from share
            // 0.125 to 0.625. The name is placed after the second step, at share 0.375.
            Spot at = along(0.125);
            const double dx = (u.x - c.x) / 8;
            const double dy = (u.y - c.y) / 8;
            for (int i = 0; i < 4; ++i) {
                stairs.push_back(at);
                at = at.Moved(dx, 0);
                stairs.push_back(at);
                at = at.Moved(0, dy);
                if (i == 1) Name("Step down", at.Moved(8, -g));
            }
            stairs.push_back(at);
            s_.Polyline(stairs);
        } else {
            Name("Negative stiffness", along(1.0 / 3).Moved(0, -FH));
        }
    }
    if ((model_ == HdModel::CS3 || cs4) && R(72) != 0) {
        const Spot start{double((3 * ox - 48) / 4 + 32), double(oy)};
        s_.Use(HdPen::Guide);
        s_.Arrow(start, rp, FH / 2.0);
        Name("Reloading", {start.x - 4 * FH, double(oy - 3 * FH)});
        Name("in tension", {start.x - 4 * FH, double(oy - 2 * FH)});
    }
    if (R(24) != 0) {
        if (R(68) != 0) Name("d0", {X(R(68)) - 6 * FH / 7, double(oy - FH)});
        Guide(t);
        Name("dt", {t.x - g, double(oy - FH)});
        Name("Ft", {double(ox + 4), t.y - g});
        NameBelow("T", t, g);
    }
    if (model_ == HdModel::CE3 || model_ == HdModel::CS3) {
        Guide(rp);
        Name("dr", Axis(rp.x).Moved(-g, 0));
        Name("Fr", {double(ox - FH), rp.y - g});
        Name("R", rp.Moved(-g, -FH));
    }
    Guide(c);
    Name("dc", Axis(c.x).Moved(-g, 0));
    Name("Fc", {double(ox - FH), c.y - g});
    Name("C", c.Moved(-g, -FH));
    if (R(48) != 0) {
        Name("du", Axis(u.x).Moved(-g, 0));
        Name("U", u.Moved(-4, -FH));
        if (R(16) != 0) {
            VerticalGuide(u);
            Name("Fu", {double(W + 4), u.y - g});
        }
    }
    std::vector<Spot> path{Axis(16)};
    if (R(24) != 0) {
        // The path leaves the axis at R(68) if that is set; otherwise it leaves straight below or
        // above T, as a sudden jump to the tension point.
        path.push_back(Axis(R(68) != 0 ? X(R(68)) : t.x));
        path.push_back(t);
    }
    path.push_back(P(0, 0));
    // The rise to the peak takes one of three forms: two straight pieces over R, a power curve,
    // or, for the remaining models, one straight line from the origin to C.
    if (model_ == HdModel::CE3 || model_ == HdModel::CS3) {
        path.push_back(rp);
    } else if (model_ == HdModel::CE4 || cs4) {
        // Samples at 5 to 95 percent of the peak deformation; the origin and C, pushed before and
        // after the loop, are its ends.
        for (int i = 1; i < 20; ++i) {
            const double d = 0.05 * i * R(36);
            path.push_back(P(d, (d * R(40) / R(36) - std::pow(d / R(36), R(40))) * R(44)));
        }
    }
    path.push_back(c);
    if (R(48) != 0) {
        path.push_back(u);
        path.push_back({double(W), Y(R(16))});
    } else {
        path.push_back({double(W), Y(R(32))});
    }
    Skeleton(path);
}

// EL0, EM0, ET1 and EC1: elastic lines, with gaps where the record has them.
void SkeletonSketch::Elastic() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::ET1:
        case HdModel::EC1: {
            // The marked force is chosen for the drawing, at 3/8 of the graph height: H = 480 and
            // a scale of 2 pixels per unit give 90.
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
                // EC1 may have a stiffness on the negative side as well, R(28) times k0; at 0 that
                // side is the axis.
                const Spot end = R(28) != 0 ? ClippedLineAtX(s_, 0, 0, R(28) * k0, 32, 16, H) : Axis(32);
                Skeleton({ClippedLineAtX(s_, 0, 0, k0, W + 16, 32, H + 16), P(0, 0), end});
            }
            return;
        }
        case HdModel::EL0: {
            // P+ and P- are the gap ends, at the forces that the state gives them.
            const Spot pp = P(R(28), S(13));
            const Spot pn = P(R(32), S(14));
            const double ky = s_.Layout().scaleY;
            // R(36) selects the marked points: up to 0.25 only one further out on the elastic
            // line, from 0.75 only the gap end, and in between both. Without a gap, the outer
            // point is always used.
            if (R(28) != 0 && R(36) > 0.25) {
                Guide(pp);
                ForceLeft(S(13), {}, 8);
                Name("d0", Axis(pp.x).Moved(-g, 4));
            }
            if (R(28) == 0 || R(36) < 0.75) {
                // Adds the force of half the pixels between the top and P+: with pp.y = 200 and a
                // scale of 2, it is 50 above S(13).
                const double f = S(13) + (pp.y / 2) / ky;
                const double d = R(28) + (f - S(13)) / k0;
                Guide(P(d, f));
                ForceLeft(f, {}, 8);
                DeformationBelow(d);
                if (R(28) != 0) {
                    Name("d0", Axis(pp.x).Moved(-g, 4));
                    if (R(36) != 0) VerticalGuide(pp);
                }
            }
            if (R(32) != 0 && R(36) > 0.25) {
                Guide(pn);
                ForceRight(S(14), {}, 8);
            }
            if (R(32) != 0) {
                Name("d0'", Axis(pn.x).Moved(-g - 8, -FH));
                if (R(36) != 0) VerticalGuide(pn);
            }
            // The middle piece, from P- to P+, crosses the gap; the outer pieces continue with
            // their own stiffnesses, R(40) times k0 on the left and k0 on the right.
            Skeleton({ClippedLineAtX(s_, R(32), S(14), R(40) * k0, 16, 16, H), pn, pp,
                      ClippedLineAtX(s_, R(28), S(13), k0, W, 16, H + 16)});
            return;
        }
        case HdModel::EM0: {
            // The break points exist by the positive forces, on both sides.
            const std::array<int, 4> forcesP{28, 36, 76, 92};
            const std::array<int, 4> forcesN{32, 40, 84, 100};
            const std::array<int, 4> wordsP{15, 13, 17, 19};
            const std::array<int, 4> wordsN{16, 14, 18, 20};
            // The gap from R(64) to R(60) is drawn with the positive branch; the negative one
            // starts at its own end of the gap.
            std::vector<Spot> positive{Axis(X(R(64))), Axis(X(R(60)))};
            std::vector<Spot> negative{Axis(X(R(64)))};
            double lastP = R(60), lastFP = 0, lastN = R(64), lastFN = 0;
            std::size_t count = 0;
            while (count < 4 && R(forcesP[count]) != 0) ++count;
            for (std::size_t i = 0; i < count; ++i) {
                const Spot p = P(S(wordsP[i]), R(forcesP[i]));
                const Spot n = P(S(wordsN[i]), R(forcesN[i]));
                Guide(p);
                Guide(n);
                // Only the last break point gets its numbers. With three points, the first two are
                // named f1 and f2 and the third shows force and deformation.
                if (i + 1 < count) {
                    const std::string name = "f" + std::to_string(i + 1);
                    s_.Label(name, {double(ox - 4), p.y - g}, HdAnchor::TopRight);
                    s_.Label(name + "'", {double(ox + 8), n.y - g});
                } else {
                    ForceLeft(R(forcesP[i]), {}, 8);
                    DeformationBelow(S(wordsP[i]));
                    ForceRight(R(forcesN[i]), {}, 8);
                    DeformationAbove(S(wordsN[i]));
                }
                positive.push_back(p);
                negative.push_back(n);
                lastP = S(wordsP[i]);
                lastFP = R(forcesP[i]);
                lastN = S(wordsN[i]);
                lastFN = R(forcesN[i]);
            }
            if (R(60) != 0) Name("d0", Axis(X(R(60))).Moved(-g, 4));
            if (R(64) != 0) Name("d0'", Axis(X(R(64))).Moved(-g, -FH));
            // R(28) is the first force that the count looks at, so this holds exactly when there
            // is a break point, and the end branches continue from the last one.
            if (R(28) != 0) {
                positive.push_back(ClippedLineAtX(s_, lastP, lastFP, R(52) * k0, W, 16, H + 16));
                negative.push_back(ClippedLineAtX(s_, lastN, lastFN, R(56) * k0, 32, 16, H));
            } else {
                // Without break points: a point on each elastic line beyond its gap, at 3/8 of the height, or of
                // the width where the other side is the stiffer, and the line for W/8 pixels.
                const double ky = s_.Layout().scaleY;
                const bool byHeight = R(44) >= R(48);
                const auto sidePoint = [&](double gap, double stiffness, double sign) {
                    // With H = 480, a scale of 2 and a stiffness of 30, the point lies at force
                    // 90, 3 beyond the gap.
                    if (byHeight) {
                        const double f = sign * 0.375 * H / ky;
                        return P(gap + f / stiffness, f);
                    }
                    const double d = sign * 0.375 * W / kx;
                    return P(gap + d, d * stiffness);
                };
                const Spot pp = sidePoint(R(60), R(44) * k0, 1);
                const Spot pn = sidePoint(R(64), R(48) * k0, -1);
                Guide(pp);
                ForceLeft(s_.FAt(pp.y), {}, 8);
                DeformationBelow(s_.DAt(pp.x));
                Guide(pn);
                // With equal stiffness on both sides the negative numbers would mostly repeat the
                // positive ones, so they are left out.
                if (R(44) != R(48)) {
                    ForceRight(s_.FAt(pn.y), {}, 8);
                    DeformationAbove(s_.DAt(pn.x));
                }
                positive.push_back(ClippedLineAtX(s_, R(60), 0, R(44) * k0, X(R(60)) + double(W) / 8, 16, H + 16));
                negative.push_back(ClippedLineAtX(s_, R(64), 0, R(48) * k0, X(R(64)) - double(W) / 8, 16, H + 16));
            }
            Skeleton(positive);
            Skeleton(negative);
            return;
        }
        default: return;
    }
}

std::vector<HdItem> SkeletonSketch::Draw() {
    Frame();
    const int code = int(IndexOf(model_));
    // The limits rest on the order of the models: up to 11 are materials, 12 to 16 elastic. The
    // named groups must be tested before the limit of 47, which would otherwise take those of them
    // with a lower index.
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

}  // namespace test_skeleton

// Builds the drawing anew at each call from the current model, record and state. The record view
// is a local that outlives the sketch using it, and the returned items are all that remains.
std::vector<HdItem> HdTestGraph::Skeleton() const {
    const TestedParameters record(parameters_);
    return test_skeleton::SkeletonSketch(model_, record, state_, layout_).Draw();
}

}  // namespace kovra::app
