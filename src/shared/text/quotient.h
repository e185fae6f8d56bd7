#pragma once

namespace kovra {

/// No table shows "nan" or "inf": a quotient with a zero divisor is 0.
inline float Quotient(double dividend, double divisor) {
    return divisor == 0 ? 0.0F : static_cast<float>(dividend / divisor);
}

}  // namespace kovra
