#pragma once

#include "formats/hd/axial_models.h"

// The N-M curves of AM1 and AM2.
namespace kovra {

/// Derives the coefficients of the curves from their peaks and limits, and turns the tolerance from a fraction of
/// the axial range into a force. For AM1 `crackForce` comes in as the crack force at the balance force and leaves as
/// its slope over N. To be applied once to a whole record of either model.
void DeriveInteractionCurves(InteractionHd& hd);

float InteractionYieldForce(const InteractionHd& hd, Side side, float axialForce);
float InteractionCrackForce(const Am1Hd& hd, Side side, float axialForce);
float InteractionCrackForce(const Am2Hd& hd, Side side, float axialForce);

}  // namespace kovra
