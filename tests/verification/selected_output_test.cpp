// A run that outputs selected members writes step rows of the marked ones alone. A text result file of a kind of
// which none is marked would have rows that hold the step number alone: the line is refused instead.

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

using testing::HasSubstr;

std::string Cantilever(const char* mark) {
    return std::string(R"(Title=Cantilever
Unit system: kN m sec
//analysis control data
static analysis automatic loading
required modes to extract = 1
2D deformation in X-direction
output all node displacement
output selected column
output step interval 1
master displacement TX at node N2
gravity acceleration = 9.80665
//Static event
destination load 1 increment 0.5
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 4
//node weight, unit(kN m)
N2 W=100
//column, unit(kN m)
C1 N1 N2 BxU1 TxU1 AU2)") +
           mark + R"(
//HD, unit(kN m)
U1 EL1 50000
U2 EL1 2500000
//load factor
node N2 Px=12
//
)";
}

TEST(SelectedOutput, AKindWithNoMemberMarkedGivesNoFileOfEmptyRows) {
    WholeRun unmarked;
    unmarked.Run(Cantilever(""));
    try {
        const std::string text = unmarked.TextFile("Cfd");
        ADD_FAILURE() << "written:\n" << text;
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("11 Warning!! output-instruction not accepted: R.KV3/Cfd"));
    }
    // The extremes hold every member.
    EXPECT_THAT(unmarked.TextFile("Cfd", "Output extreme results"), HasSubstr("C1"));

    WholeRun marked;
    marked.Run(Cantilever(" /o"));
    // The base moment P·L.
    EXPECT_THAT(std::abs(marked.Results("Cfd").Last("C1", "My1 f")), Within(0.1, 48));
}

}  // namespace
}  // namespace kovra::verification
