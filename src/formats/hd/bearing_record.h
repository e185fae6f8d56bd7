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

/// HM3 to HTG: high-damping rubber, whose springs work on the shear strain.
struct HighDampingRubberHd : BearingHd {
    float area{};          ///< Ar
    float thickness{};     ///< Tr
    float elasticLimit{};  ///< strain
    float springArea{};    ///< Ar/(n/2)
    float unused48{};
    float modulusFactor{};    ///< P1, on G(r)
    float interceptFactor{};  ///< P2, on u(r)
    float dampingFactor{};    ///< P3, on H(r)
    float modulusScale{};     ///< P1 times one N/mm² in the model's units
    std::array<float, 3> unused{};
};
static_assert(sizeof(HighDampingRubberHd) == kBearingHdBytes);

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
