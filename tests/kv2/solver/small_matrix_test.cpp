/*
 * Checks that a matrix times its inverse gives the identity, here in transposed form, and that a
 * singular matrix has no inverse.
 */
#include "kv2/solver/small_matrix.h"

#include <gmock/gmock.h>

namespace kovra::kv2 {
namespace {

TEST(SmallMatrixTest, InvertsWithRowExchangesAndRefusesASingularMatrix) {
    // The leading zero cannot serve as pivot, which forces an exchange.
    const SmallMatrix<3> a{0, 2, 1, 1, 0, 3, 4, -1, 0};
    const SmallMatrix<3> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_THAT((Transposed(a) * Transposed(Inverse(a).value())).entries,
                ::testing::Pointwise(::testing::DoubleNear(1e-14), identity.entries));
    EXPECT_FALSE(Inverse(SmallMatrix<2>{1, 2, 2, 4}));
}

}  // namespace
}  // namespace kovra::kv2
