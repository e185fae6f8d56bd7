#pragma once

#include "formats/hd/bearing_record.h"
#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

/// The `BearingParser` of all the bearing models: "S1 LRB n Ar Tr re C(Kp,Qd,Ku) P(1,1)".
bool ReadIsolatorSpringHd(HdLine& line, BearingHd& hd);

/// The factors that turn a stress and a length of some units into those of the model.
struct ToModelUnits {
    float force;
    float length;

    static ToModelUnits FromSection(const HdUnits& units) {
        return {units.hdForce / units.modelForce, units.hdLength / units.modelLength};
    }
    static ToModelUnits FromNewtonsAndMillimetres(const HdUnits& units) {
        return {0.001f / units.modelForce, 0.001f / units.modelLength};
    }
    float Area() const { return length * length; }
    float Stress() const { return force / Area(); }
};

/// Reads the law of friction of SLD and its "D(" group, in the model's units. The spring's share must be set.
void ReadFriction(HdLine& line, SlidingBearingHd& hd);

}  // namespace kovra::kv1
