/*
 * Assembles the source text of a one-story model from fixed sections, with the caller's text
 * before and after them.
 */
#include "kv1_support/story_sources.h"

namespace kovra::kv1::test {
namespace {

constexpr std::string_view kSupports = R"(//node DOF, unit(kN m)
default node DOFs: TXTY
node N1 prescribed TXTY
node N2 prescribed TXTY
node N3 prescribed TXTY
node N4 prescribed TXTY
)";

// U1 and U2 share the stiffness 45000, so C1 differs from the other columns by its yielding alone.
constexpr std::string_view kYieldingMembers = R"(//column, unit(kN m)
C1 N1 N5 BxU2 TxU2 ByU2 TyU2
C2 N2 N6 BxU1 TxU1 ByU1 TyU1
C3 N3 N7 BxU1 TxU1 ByU1 TyU1
C4 N4 N8 BxU1 TxU1 ByU1 TyU1
//link, unit(kN m)
L1 N1 N8 U3
//shear element, unit(kN m)
SE1 N3 N4 N7 N8 x(U5 U6)
//spring, unit(kN m)
SP1 N2-N6 TX U4
//HD, unit(kN m)
U1 EL1 45000
U2 BL2 45000 Y(20 -20) B(0.05 0.05) P(0)
U3 BL2 20000 Y(30 -30) B(0.1 0.1) P(0)
U4 BL2 20000 Y(30 -30) B(0.1 0.1) P(0)
U5 BL2 30000 Y(40 -40) B(0.1 0.1) P(0)
U6 EL1 900000
)";

}  // namespace

// `tail` must hold whole sections, since the closing "//" follows it directly.
std::string YieldingStory(std::string_view head, std::string_view tail) {
    std::string source(head);
    for (std::string_view part : {kStoryFloors, kSupports, kStoryNodes, kYieldingMembers, tail}) source += part;
    return source + "//\n";
}

}  // namespace kovra::kv1::test
