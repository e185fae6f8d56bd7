/*
 * Evaluates a polynomial and its slope by Horner's scheme, in double; coefficients left out of the
 * initializer are zero, so a lower degree needs no special case.
 */
#pragma once

#include <array>
#include <cstddef>

namespace kovra {

/// A fitted curve of degree 5 at most.
struct Polynomial {
    std::array<float, 6> coefficients{};  ///< of x⁰ upwards

    double operator()(double x) const {
        double value = 0;
        for (std::size_t power = coefficients.size(); power-- > 0;) value = value * x + coefficients[power];
        return value;
    }
    double Derivative(double x) const {
        double value = 0;
        // Stops before the constant term, which adds nothing to the slope.
        for (std::size_t power = coefficients.size() - 1; power > 0; --power) {
            value = value * x + static_cast<double>(power) * coefficients[power];
        }
        return value;
    }
};

}  // namespace kovra
