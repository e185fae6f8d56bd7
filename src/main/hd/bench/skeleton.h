#pragma once

#include <string>
#include <vector>

#include "main/hd/bench/test_graph.h"
#include "main/hd/graphs/sketch.h"
#include "shared/text/number_text.h"

// The painter of the test graph's skeleton, whose rows by model fill two files: models 0 to 47, and the special,
// damper, velocity and isolator models 48 to 87.

namespace kovra::app::test_skeleton {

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
    double R(int byte) const { return p_.R(byte); }
    double S(int word) const { return StateWord(state_, word); }
    Spot P(double d, double f) const { return s_.At(d, f); }
    double X(double d) const { return s_.XOf(d); }
    double Y(double f) const { return s_.YOf(f); }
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
    /// The name of a point of the negative side, below it and `left` pixels to its left; where the panel's bottom
    /// would cut it, it stands above the point instead, ending 4 pixels left of it.
    void NameBelow(const std::string& name, Spot point, int left = 4) {
        if (point.y + 4 + FH <= s_.Layout().clientHeight) return Name(name, point.Moved(-left, 4));
        s_.Label(name, point.Moved(-4, -4 - FH), HdAnchor::TopRight);
    }
    // Number labels: a force ends 4 pixels left of the force axis, or starts 4 right of it; a deformation is centred
    // on its point, below the axis for a positive point and above it for a negative one.
    void ForceLeft(double f, std::string_view pattern = {}, int gap = 4) { ForceLeftAt(f, f, pattern, gap); }
    /// A force's value at the height of another force.
    void ForceLeftAt(double value, double height, std::string_view pattern = {}, int gap = 4) {
        s_.Label(Text(pattern, value), {double(ox - gap), Y(height) - g}, HdAnchor::TopRight);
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
    static std::string Text(std::string_view pattern, double value) {
        return pattern.empty() ? FormatNumber(float(value)) : FormatNumber(pattern, float(value));
    }
    void Skeleton(const std::vector<Spot>& spots) {
        s_.Use(HdPen::Curve);
        s_.Polyline(spots);
    }

    void YieldPoints();
    void YieldPointSkeleton(bool crackPoints);
    void LeftPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule);
    void RightPart(std::vector<Spot>& path, double zeroForceDeformation, bool zeroRule, int rightEnd);
    void DegradationGuides(double a);
    void Bilinear();
    void Ultimate();
    void SoftDescending();
    void Trilinear() { YieldPointSkeleton(true); }
    void Material();
    void Bar();
    void HardeningBar();
    void Concrete();
    void Elastic();
    void Special();
    void Brace();
    void Kinematic();
    void Soil();
    void Velocity();
    void LeadLoopGuides();
    void Ly3YieldLoci();

    HdModel model_;
    const TestedParameters& p_;
    const HdStateBuffer& state_;
    HdSketch s_;
    const int W;
    const int H;
    const int ox;
    const int oy;
    const int FH;
    const int g;
    const int q;
    const double kx;
};

/// The force of a bearing's skeleton at the shear strain r.
double BearingSkeletonForce(HdModel model, const TestedParameters& p, double r);

}  // namespace kovra::app::test_skeleton
