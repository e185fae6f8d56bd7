#pragma once

#include <array>
#include <cmath>

namespace kovra {

/// A point or vector in double precision. It converts from the three floats of a record; `Narrow` converts back.
struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vec3(const std::array<float, 3>& stored) : x(stored[0]), y(stored[1]), z(stored[2]) {}

    /// The unit vector along X, Y or Z (0, 1, 2).
    static constexpr Vec3 Unit(int axis) { return Vec3(axis == 0, axis == 1, axis == 2); }

    constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(const Vec3& a) {
    return Vec3() - a;
}
constexpr Vec3 operator*(double factor, const Vec3& a) {
    return {factor * a.x, factor * a.y, factor * a.z};
}
constexpr Vec3 operator*(const Vec3& a, double factor) {
    return factor * a;
}
constexpr Vec3 operator/(const Vec3& a, double divisor) {
    return {a.x / divisor, a.y / divisor, a.z / divisor};
}
constexpr Vec3& operator+=(Vec3& a, const Vec3& b) {
    return a = a + b;
}
constexpr Vec3& operator-=(Vec3& a, const Vec3& b) {
    return a = a - b;
}
constexpr Vec3& operator*=(Vec3& a, double factor) {
    return a = factor * a;
}

constexpr double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 CrossProduct(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& a) {
    return std::sqrt(Dot(a, a));
}
/// The length of the projection on the XY plane.
inline double PlanLength(const Vec3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

/// For storing. Adding 0 turns -0 into 0, which would otherwise show in reports.
constexpr std::array<float, 3> Narrow(const Vec3& a) {
    return {static_cast<float>(a.x) + 0.0F, static_cast<float>(a.y) + 0.0F, static_cast<float>(a.z) + 0.0F};
}

/// Three orthogonal unit vectors in global components; by default the global axes.
struct Axes {
    Vec3 x = Vec3::Unit(0);
    Vec3 y = Vec3::Unit(1);
    Vec3 z = Vec3::Unit(2);

    static constexpr Axes FromRows(const std::array<std::array<float, 3>, 3>& rows) {
        return {rows[0], rows[1], rows[2]};
    }
    constexpr std::array<std::array<float, 3>, 3> Rows() const { return {Narrow(x), Narrow(y), Narrow(z)}; }

    constexpr Vec3& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr const Vec3& operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 ToLocal(const Vec3& global) const { return {Dot(x, global), Dot(y, global), Dot(z, global)}; }
    constexpr Vec3 ToGlobal(const Vec3& local) const { return local.x * x + local.y * y + local.z * z; }

    friend constexpr bool operator==(const Axes&, const Axes&) = default;
};

}  // namespace kovra
