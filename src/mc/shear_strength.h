#pragma once

// The shear strength of a reinforced concrete web by five design codes. The formulas are empirical, so everything
// here is in newtons and millimetres. No resistance factor is applied. docs/moment_curvature.md gives the sources.
namespace kovra::mc {

/// The rectangular web that stands for a section in one direction of shear.
struct ConcreteWeb {
    double width = 0;                ///< b
    double depth = 0;                ///< h
    double effectiveDepth = 0;       ///< d: from the compressed face to the tension bars
    double grossArea = 0;            ///< A: all the concrete, which shares the axial force
    double compressiveStrength = 0;  ///< fc
    double tensileStrength = 0;      ///< ft, positive
    double tensionSteelArea = 0;     ///< As
    double hoopArea = 0;             ///< Av / s: area of the legs along the shear, per length of the member
    double hoopStrength = 0;         ///< fyv
};

struct ShearLoading {
    double axialForce = 0;  ///< N, compression positive
    double shearSpan = 0;   ///< a = M / V; 0 when unknown, which counts as 3 d
};

/// V = 1.75 / (a/d + 1) ft b d + fyv (Av/s) d + 0.07 N, fyv <= 360
double ShearStrengthGb50010(const ConcreteWeb& web, const ShearLoading& loading);

/// The simplified method: V = beta sqrt(fc) b dv + fyv (Av/s) dv cot 35°, fyv <= 500
double ShearStrengthCsa(const ConcreteWeb& web);

/// Truss and arch: V = b jt pw fyv cot(phi) + tan(theta) (1 - beta) b h nu fc / 2
double ShearStrengthAij(const ConcreteWeb& web, const ShearLoading& loading);

/// V = (factor pt^0.23 (18 + fc) / (a/d + 0.12) + 0.85 sqrt(pw fyv) + 0.1 N/A) b 0.8 h, pt = 100 As / (b d)
double ShearStrengthJbdpa(const ConcreteWeb& web, const ShearLoading& loading, double factor);

/// V = 0.17 (1 + N / 14 A) sqrt(fc) b d + fyv (Av/s) d, the first term at most 0.29 sqrt(1 + 0.29 N/A) sqrt(fc) b d,
/// fyv <= 420
double ShearStrengthAci(const ConcreteWeb& web, const ShearLoading& loading);

/// The shear stress at which the principal tensile stress reaches ft: sqrt(ft² + ft N/A).
double CrackingShearStress(const ConcreteWeb& web, double axialForce);

/// The shear strength of an interior beam-column joint: V = 0.85 · 0.8 fc^0.7 b h
double JointShearStrength(const ConcreteWeb& web);

}  // namespace kovra::mc
