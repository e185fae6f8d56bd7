// An elastic member holds the work of its end forces, ½·ΣF·u, whichever form its bending springs take. In the
// moment-curvature form the springs know the energy per length of the two end sections only: spread evenly over the
// length, that counts half the length under the end moment where the moment falls linearly to zero, and a third is
// right, so a cantilever showed 1.5 times its work and a column in double curvature three times.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

struct Load {
    const char* node;
    const char* dof;  ///< a column of the report's node displacement table
    double force;
};

struct Case {
    const char* name;
    /// With "{mc}" where the member's line may take "/mc".
    std::string source;
    const char* table;
    const char* member;
    std::vector<Load> loads;
    /// In the moment-curvature form, from the mechanics of the member.
    double handEnergy;
};

std::string Model(const char* title, const char* control, const char* rest) {
    return std::string("Title=") + title + "\nUnit system: kN m sec\n//analysis control data\n" +
           "static analysis automatic loading\nrequired modes to extract = 1\n" + control +
           "output support reactions\noutput all node displacement\noutput all elements\noutput step interval 1\n" +
           "gravity acceleration = 9.80665\n//Static event\ndestination load 1 increment 0.25\n" + rest + "//\n";
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {
            // L = 4, EI = 50000 and 20000 by plane, EA = 2.5e6, GJ = 15000: bending P²L³/(6EI) in each plane, 0.03072
            // and 0.026133, axial N²L/(2EA) = 0.072, torsion T²L/(2GJ) = 0.0033333.
            "cantilever column",
            Model(
                "Cantilever", "master displacement TX at node N2\n",
                "//node DOF, unit(kN m)\ndefault node DOFs: 6DOF\nnode N1 prescribed 6DOF\n"
                "//node location, unit(kN m)\nN1 0 0 0\nN2 0 0 4\n"
                "//node weight, unit(kN m)\nN2 W=100\n//column, unit(kN m)\nC1 N1 N2 BxU1 TxU1 ByU2 TyU2 AU3 JU4{mc}\n"
                "//HD, unit(kN m)\nU1 EL1 50000\nU2 EL1 20000\nU3 EL1 2500000\nU4 EL1 15000\n"
                "//load factor\nnode N2 Px=12 Py=-7 Pz=-300 Mz=5\n"),
            "Column element extreme results",
            "C1",
            {{"N2", "TX", 12}, {"N2", "TY", -7}, {"N2", "TZ", -300}, {"N2", "RZ", 5}},
            0.03072 + 0.0261333 + 0.072 + 0.0033333,
        },
        {
            // L = 3, both ends held against turning, EI = 50000 in the moment-curvature form (6EI/L = 100000 for end
            // springs without it): the sway P·L³/(12EI) = 0.0045 under P = 100, and the work P·δ/2 = 0.225.
            "column in double curvature",
            Model("Sway", "2D deformation in X-direction\nmaster displacement TX at node N2\n",
                  "//node DOF, unit(kN m)\ndefault node DOFs: TXTZRY\nnode N1 prescribed TXTZRY\n"
                  "node N2 prescribed TZRY\n//node location, unit(kN m)\nN1 0 0 0\nN2 0 0 3\n//node weight, unit(kN "
                  "m)\nN2 W=100\n"
                  "//column, unit(kN m)\nC1 N1 N2 BxU1 TxU1 AU3{mc}\n"
                  "//HD, unit(kN m)\nU1 EL1 {k}\nU3 EL1 2500000\n//load factor\nnode N2 Px=100\n"),
            "Column element extreme results",
            "C1",
            {{"N2", "TX", 100}},
            0.225,
        },
        {
            // H = 3, 2 m wide, EI = 1e6, GA = 9e4, EA = 5e6, P = 100 and N = 1000 at the top: bending P²H³/(6EI) =
            // 0.045, shear P²H/(2GA) = 0.16667 and axial N²H/(2EA) = 0.3.
            "wall",
            Model("Wall", "2D deformation in X-direction\nmaster displacement TX at node N3\n",
                  "//node DOF, unit(kN m)\ndefault node DOFs: TXTZ\nnode N1 prescribed TXTZ\nnode N2 prescribed TXTZ\n"
                  "//node location, unit(kN m)\nN1 0 0 0\nN2 2 0 0\nN3 0 0 3\nN4 2 0 3\n"
                  "//node weight, unit(kN m)\nN3 W=100\nN4 W=100\n"
                  "//wall, unit(kN m)\nW1 N1 N2 N3 N4 BU1 TU1 SU2 AU3{mc}\n"
                  "//HD, unit(kN m)\nU1 EL1 1000000\nU2 EL1 90000\nU3 EL1 5000000\n"
                  "//load factor\nnode N3 Px=50 Pz=-500\nnode N4 Px=50 Pz=-500\n"),
            "Wall element extreme results",
            "W1",
            {{"N3", "TX", 50}, {"N4", "TX", 50}, {"N3", "TZ", -500}, {"N4", "TZ", -500}},
            0.045 + 0.1666667 + 0.3,
        },
        {
            // L = 4, EI = 20000, P = 10 at the free end: P²L³/(6EI) = 0.053333.
            "cantilever beam",
            Model("Beam", "2D deformation in X-direction\nmaster displacement TZ at node N2\n",
                  "//node DOF, unit(kN m)\ndefault node DOFs: TXTZRY\nnode N1 prescribed TXTZRY\n"
                  "//node location, unit(kN m)\nN1 0 0 0\nN2 4 0 0\n//node weight, unit(kN m)\nN2 W=100\n"
                  "//beam, unit(kN m)\nB1 N1 N2 LU1 RU1 AU2{mc}\n"
                  "//HD, unit(kN m)\nU1 EL1 20000\nU2 EL1 3000000\n//load factor\nnode N2 Pz=-10\n"),
            "Beam element extreme results",
            "B1",
            {{"N2", "TZ", -10}},
            100.0 * 64 / (6 * 20000),
        },
        {
            // The same beam with a tip moment of 20 against the turn that P gives it: the moment runs linearly from
            // -20 at the root to +20 at the tip, and L/(6EI)·(M1² + M1·M2 + M2²) = 4·400/120000 = 0.013333.
            "beam with unequal end moments",
            Model("Beam", "2D deformation in X-direction\nmaster displacement TZ at node N2\n",
                  "//node DOF, unit(kN m)\ndefault node DOFs: TXTZRY\nnode N1 prescribed TXTZRY\n"
                  "//node location, unit(kN m)\nN1 0 0 0\nN2 4 0 0\n//node weight, unit(kN m)\nN2 W=100\n"
                  "//beam, unit(kN m)\nB1 N1 N2 LU1 RU1 AU2{mc}\n"
                  "//HD, unit(kN m)\nU1 EL1 20000\nU2 EL1 3000000\n//load factor\nnode N2 Pz=-10 My=-20\n"),
            "Beam element extreme results",
            "B1",
            {{"N2", "TZ", -10}, {"N2", "RY", -20}},
            4.0 * 400 / (6 * 20000),
        },
    };
    return cases;
}

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

TEST(MemberEnergy, AnElasticMemberHoldsTheWorkOfItsEndForcesInEitherForm) {
    for (const Case& c : Cases()) {
        for (const bool curvature : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (curvature ? " /mc" : ""));
            WholeRun run;
            run.Run(
                Replaced(Replaced(c.source, "{mc}", curvature ? " /mc" : ""), "{k}", curvature ? "50000" : "100000"));
            const ReportTable nodes = run.Table("Node displacement");
            double work = 0;
            for (const Load& load : c.loads) work += load.force * nodes.At(load.node, load.dof) / 2;
            const double energy = std::stod(run.Table(c.table).Line(c.member).at(2));
            EXPECT_THAT(energy, Within(0.05, work));
            // The work itself is that of the mechanics of the member.
            if (curvature) {
                EXPECT_THAT(work, Within(0.05, c.handEnergy));
            }
        }
    }
}

}  // namespace
}  // namespace kovra::verification
