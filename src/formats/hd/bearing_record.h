#pragma once

#include <array>

#include "formats/hd/shear_spring_record.h"

// The parameters of the strain-dependent S-type records. Stiffnesses and strengths are those of one spring.
namespace kovra {

/// LRB, LRS, FRB and FRS: rubber with a lead core, whose springs work on the shear strain.
struct LeadRubberHd : BearingHd {
    float area{};                ///< Ar, of the rubber
    float thickness{};           ///< Tr, of all its layers
    float elasticLimit{};        ///< strain
    float postYieldStiffness{};  ///< Kp·Tr/(n/2)
    float strength{};            ///< Qd over the sum of the springs' sines
    float unloadingFactor{};     ///< Ku
    float curveStartFactor{};    ///< FRB, FRS: K1; 0 for straight unloading
    float curveExponent{};       ///< FRB, FRS: Gamma
    float stiffnessFactor{};     ///< P1
    float strengthFactor{};      ///< P2
    std::array<float, 2> unused{};
};
static_assert(sizeof(LeadRubberHd) == kBearingHdBytes);

/// SLD: rubber in series with a sliding surface, whose springs work on the displacement.
struct SlidingBearingHd : BearingHd {
    float shearRigidity{};  ///< GA, of the rubber
    float thickness{};
    float slidingArea{};
    float springShare{};              ///< of the friction force: 1 over the sum of the springs' sines
    float staticFactor{};             ///< on the friction force of the first slide; 0: none
    std::array<float, 7> friction{};  ///< D1 to D7 of the friction law

    /// "Constant Qd at P0": no law, and neither a given strength (D2 > 0) nor a constant factor (D2 < 0).
    bool TakesFrictionFromFirstLoad() const { return !hdFlags.HasAny(HdRecordFlag::FrictionLaw) && friction[1] == 0; }
};
static_assert(sizeof(SlidingBearingHd) == kBearingHdBytes);

}  // namespace kovra
