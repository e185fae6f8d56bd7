#include "main/model/unit_change.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "formats/data_block_layout.h"
#include "formats/section_data.h"
#include "kv1/run/sample_sources.h"
#include "main/project/commands.h"
#include "main/project/general_control.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using kv1::test::With;
using testing::HasSubstr;
using testing::Not;

constexpr UnitPair kKipInch{8, 3};

/// Three stories with a member of every kind, nonlinear hysteresis of every record type, a section built into
/// multi-spring HD, and the fields that a conversion must not forget: a local system by points, floor offsets,
/// limited supports of a translation and a rotation, a coupling to a rotation, rigid zones of a link and an
/// isolator, a toggle's dimensions and a mass damper.
std::string RichBuilding(std::string_view analysis) {
    std::string source = R"(Title=Every kind of member
Unit system: kN m sec
//analysis control data
)" + std::string(analysis) +
                         R"(required modes to extract = 3
mode extraction at fixed base -1
//local coordinate
LC1 new origin (1 1 0) X(2 2 0) Y(0 2 0)
//floor
4F Z=9 Lf=3
3F Z=6 Lf=2 UZ=0.2 DZ=0.1
2F Z=3 Lf=1
1F Z=0
//frame
X1 0
X2 6
X3 12
Y1 0
Y2 5
//supernode
R4(TXTYRZ) 4F
R3(TXTYRZ) 3F
R2(TXTYRZ) 2F
//node DOF
default node DOFs: 6DOF
node X1~X3 Y1~Y2 1F prescribed 6DOF
node X1 Y1 2F TZ limited gap, -0.002, 0.001, K0= 30000.0
node X2 Y1 2F RX limited support 20.0, -10.0
multi-coupled TZ(X2 Y2 4F)=TZ(X1 Y2 4F)+0.3RY(X1 Y2 4F)
//node location
X1~X3 Y1~Y2 1F~4F
//node weight
X1~X3 Y1~Y2 2F~4F W=100
X1 Y1 4F W=120 J(50 60 70)
//beam
X1~X3 Y1|Y2 2F|4F LU1 RU1
X1|X3 Y1~Y2 2F|4F LU1 RU1 AU2 e(0.3 0.3) Kb(4000 0) r(0.2 0.3) offset(0 0 0.1) offset(0 0 0.2)
//column
X1~X2 Y1~Y2 1F~4F BU1 TU1 AU2 JU3 Ksx(5000 6000)
X3 Y1 1F~4F BU1 TU1 AU2 JU3
X3 Y2 2F~4F BU1 TU1 AU2 JU3
X3 Y2 1F~2F SC1 /ms JU3
//wall
X1-X2 Y1 1F-2F BU1 TU1 SU4 AU2
//shear element
X1-X2 Y2 2F-3F x(U4 U2) /mr
//link
X2-X3 Y1 1F-2F U2 r(0.2 0.3) offset(0.1 0 0) offset(0 0.1 0)
//cable
A1 X2 Y2 1F X3 Y2 2F U5
//spring
X3 Y2 2F (LC1) TX U6
//isolation
X3 Y1 1F-2F AU6 SS8 thickness 0.2 r1=0.05 r2=0.1
//damper
X1-X2 Y2 1F-2F TN C(U7 U6)
X1 Y2 4F TX M=2 C(U7)
X3 Y1-Y2 2F-3F TN U6 C(U7) C(U7 U6)
X2-X3 Y2 2F-3F C(U7, 30) S(U6, -30) x(0 0 1)
X1 Y1 3F TX W=20 factor=2
//toggle
T1 X1 Y1 3F X1 Y1 4F X2 Y1 4F C(U7) A(U2 U10) r(0.3 70) offset(0 0 0.1) offset offset(0.1 0 0) L=3.5 W=2
//panel
X3 Y1 4F D(0.5, 0.5, 0.6) offset(0.1, 0, -0.1) SU9
//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
CD25 507
//member section, unit(N mm)
SC1
square(500) SM345(12CD25 50) C24
//HD
U1 BL2 60000 Y(150 -150) B(0.02 0.02)
U2 EL1 1200000
U3 EL1 20000
U4 TL3 500000 C(300 -300) Y(900 -900) A(0.4 0.4) B(0.02 0.02)
U5 ET1 9000
U6 EL1 800
U7 EL1 30
S8 CP3 4 500 X(30 -30, 90 -90) Y(30 -30, 90 -90) A(0.3) B(0.1)
U9 EL1 70000
U10 EL1 600
S11 LRB 20 1 1 C(100,50)
S12 SLD 4 1e4 0.1 1 D(0.2,0.01) /sd
S13 HM3 5 1 1
//load A
node X1 Y1 4F Pz=-10
//load factor
node X1 Y1 4F Px=1
//
)";
    return source;
}

/// The model after a calculation, in the units given, the conversion being the one that the general control
/// dialog makes once the user agrees.
Model Calculated(const std::string& source, UnitPair units) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    app.Open("P", source);
    EXPECT_THAT(app.Log(), Not(HasSubstr("Error!!")));
    EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    if (units != app->Header().Units()) {
        app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
            app::ConvertModelUnits(model, app->store.Table(), to);
        });
        draft.general.units = units;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(), "");
        EXPECT_EQ(app->Header().Units(), units);
    }
    app::OnCalculation(*app);
    EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();

    return app->store.model;
}

/// Values of one kind, those of the converted model taken back to the first model's units.
struct Compared {
    std::vector<double> first;
    std::vector<double> converted;

    void Add(double value, double convertedValue, double factor) {
        first.push_back(value);
        converted.push_back(convertedValue / factor);
    }
};

/// Each converted value misses its own by at most `relative` of the largest of its kind.
void ExpectSame(std::string_view kind, const Compared& values, double relative) {
    ASSERT_FALSE(values.first.empty()) << kind;
    double largest = 0;
    for (double value : values.first) largest = std::max(largest, std::abs(value));
    ASSERT_GT(largest, 0) << kind;
    for (std::size_t i = 0; i < values.first.size(); ++i) {
        EXPECT_NEAR(values.converted[i], values.first[i], relative * largest) << kind << ' ' << i;
    }
}

void ExpectSamePhysicalResults(const std::string& source, UnitPair units, double relative) {
    const Model first = Calculated(source, kKilonewtonMetre);
    const Model converted = Calculated(source, units);
    const UnitScale s = UnitScale::Between(kKilonewtonMetre, units);
    ASSERT_EQ(first.header.currentStep, converted.header.currentStep);
    ASSERT_EQ(first.beams.size(), converted.beams.size());
    ASSERT_EQ(first.columns.size(), converted.columns.size());

    Compared moments, forces, energies;
    for (std::size_t i = 0; i < first.beams.size(); ++i) {
        const BeamEndForces& a = first.beams[i].forces;
        const BeamEndForces& b = converted.beams[i].forces;
        for (int end : kBothEnds) moments.Add(a.moment[end], b.moment[end], s.Moment());
        forces.Add(a.axial, b.axial, s.force);
    }
    for (std::size_t i = 0; i < first.columns.size(); ++i) {
        const ColumnEndForces& a = first.columns[i].forces;
        const ColumnEndForces& b = converted.columns[i].forces;
        for (int end : kBothEnds) {
            moments.Add(a.momentX[end], b.momentX[end], s.Moment());
            moments.Add(a.momentY[end], b.momentY[end], s.Moment());
            forces.Add(a.axial[end], b.axial[end], s.force);
        }
    }
    const Energies& a = first.header.energies;
    const Energies& b = converted.header.energies;
    for (auto field : {&Energies::input, &Energies::strain, &Energies::kinetic, &Energies::damping}) {
        energies.Add(a.*field, b.*field, s.Moment());
    }
    ExpectSame("moment", moments, relative);
    ExpectSame("force", forces, relative);
    if (first.header.IsDynamic()) ExpectSame("energy", energies, relative);
}

// The limit is no whole number of steps, which would leave the last step to the rounding of the units.
TEST(ModelUnits, APushoverGivesTheSameResultsInOtherUnits) {
    const std::string source = RichBuilding("pushover analysis\nrelative displacement limit = 0.019537\n");
    ExpectSamePhysicalResults(source, kNewtonMillimetre, 1e-4);
    ExpectSamePhysicalResults(source, kKipInch, 1e-4);
}

// The ground motion is given in its own units, which the new model's factors take over.
TEST(ModelUnits, AShakenBuildingGivesTheSameResultsInOtherUnits) {
    const std::string source = RichBuilding(
        "dynamic analysis\n//Dynamic event\nend time at 0.02\nTX file = ground.txt\nTY file = ground.txt\n//\n");
    ExpectSamePhysicalResults(source, kNewtonMillimetre, 1e-4);
    ExpectSamePhysicalResults(source, kKipInch, 1e-4);
}

}  // namespace
}  // namespace kovra::test
