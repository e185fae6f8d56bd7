#include "main/materials/steel_shape_outline.h"

#include <cmath>
#include <numbers>

#include "shared/text/characters.h"

namespace kovra::app {
namespace {

using Outline = std::vector<std::vector<std::pair<double, double>>>;

/// The corner of a fillet of radius r about (cu, cv), from `from` degrees a quarter turn in the direction `turn`:
/// seven points, so that an H has 36 and a channel 20.
void AddFillet(std::vector<std::pair<double, double>>& points, double cu, double cv, double r, double from, int turn) {
    for (const double step : {0.0, 15.0, 27.0, 45.0, 63.0, 75.0, 90.0}) {
        const double angle = (from + turn * step) * std::numbers::pi / 180;
        points.emplace_back(cu + r * std::cos(angle), cv + r * std::sin(angle));
    }
}

/// An angle with its corner at the origin, legs along +u (length B) and +v (length H).
std::vector<std::pair<double, double>> AngleOutline(double B, double H, double t, double r) {
    std::vector<std::pair<double, double>> p{{0, 0}, {B, 0}, {B, t}};
    AddFillet(p, t + r, t + r, r, 270, -1);
    p.insert(p.end(), {{t, H}, {0, H}});
    return p;
}

}  // namespace

Outline SteelShapeOutline(char letter, double B, double H, double tf, double tw, double r) {
    if (IsOneOf(letter, "HI")) {
        const double b = B / 2;
        const double h = H / 2;
        const double w = tw / 2;
        std::vector<std::pair<double, double>> p{{-b, -h}, {b, -h}, {b, -h + tf}};
        AddFillet(p, w + r, -h + tf + r, r, 270, -1);
        AddFillet(p, w + r, h - tf - r, r, 180, -1);
        p.insert(p.end(), {{b, h - tf}, {b, h}, {-b, h}, {-b, h - tf}});
        AddFillet(p, -w - r, h - tf - r, r, 90, -1);
        AddFillet(p, -w - r, -h + tf + r, r, 0, -1);
        p.emplace_back(-b, -h + tf);
        return {p};
    }
    if (letter == 'C') {
        const double h = H / 2;
        std::vector<std::pair<double, double>> p{{0, -h}, {B, -h}, {B, -h + tf}};
        AddFillet(p, tw + r, -h + tf + r, r, 270, -1);
        AddFillet(p, tw + r, h - tf - r, r, 180, -1);
        p.insert(p.end(), {{B, h - tf}, {B, h}, {0, h}});
        return {p};
    }
    const auto angle = AngleOutline(B, H, tf, r);
    const auto mirrored = [&](double su, double sv) {
        std::vector<std::pair<double, double>> p;
        for (const auto& [u, v] : angle) p.emplace_back(su * u, sv * v);
        return p;
    };
    if (letter == 'L') return {angle};
    if (letter == 'D') return {angle, mirrored(1, -1)};
    if (letter == 'Q') return {angle, mirrored(-1, 1), mirrored(1, -1), mirrored(-1, -1)};
    return {};
}

}  // namespace kovra::app
