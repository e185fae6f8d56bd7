#include "main/model/unit_change.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>

#include "formats/data_block_layout.h"
#include "formats/hd/bearing_record.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "formats/section_data.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/model/model_edits.h"
#include "main/source_writer/source_writer.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "platform/file.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/names/node_names.h"
#include "support/files.h"

namespace kovra::test {
namespace {

using kv1::test::With;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;
using testing::StartsWith;

constexpr UnitPair kKipInch{8, 3};
constexpr std::string_view kShaken =
    "dynamic analysis\n//Dynamic event\nend time at 0.02\nTX file = ground.txt\nTY file = ground.txt\n//\n";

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
X1-X2 Y1 1F-2F BU1 TU1 SU4 AU2 r(0.2 0.3)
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
S8 CP3 4 500 400 X(30 -30, 90 -90) Y(25 -25, 80 -80) A(0.3) B(0.1)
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
    const std::string source = RichBuilding(kShaken);
    ExpectSamePhysicalResults(source, kNewtonMillimetre, 1e-4);
    ExpectSamePhysicalResults(source, kKipInch, 1e-4);
}

/// A model as KV1 prepared it, with the material table of the program.
struct Prepared {
    Model model;
    std::unique_ptr<MT_table> table;
};

Prepared Prepare(const std::string& source) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    app.Open("P", source);
    EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    return {app->store.model, std::make_unique<MT_table>(app->store.Table())};
}

Prepared Converted(const Prepared& prepared, UnitPair units) {
    Prepared converted{prepared.model, std::make_unique<MT_table>(*prepared.table)};
    app::ConvertModelUnits(converted.model, *converted.table, units);
    converted.model.header.SetUnits(units);
    return converted;
}

template <typename Record>
const Record& Only(const std::vector<Record>& records) {
    EXPECT_EQ(records.size(), 1u);
    return records.at(0);
}

const HdRecord& HdNamed(const Model& model, std::string_view name) {
    for (std::int32_t offset : model.hdTable.Offsets()) {
        if (model.hdTable.At(offset).name == name) return model.hdTable.At(offset);
    }
    throw std::out_of_range(std::string(name));
}

/// From kN and m to N and mm a length takes 1000, a force 1000, a moment 10⁶, a stiffness 1 and a stress 0.001.
TEST(ModelUnits, EveryKindOfValueTakesItsOwnFactor) {
    const Prepared first = Prepare(RichBuilding("pushover analysis\n"));
    const Prepared second = Converted(first, kNewtonMillimetre);
    const Model& a = first.model;
    const Model& b = second.model;

    EXPECT_EQ(std::memcmp(&a.coordSystems[0], &b.coordSystems[0], sizeof(CoordSystemRecord)), 0);
    EXPECT_THAT(b.coordSystems[1].origin, Pointwise(FloatEq(), {1000, 1000, 0}));
    EXPECT_THAT(b.coordSystems[1].first, Pointwise(FloatEq(), {2000, 2000, 0}));
    EXPECT_EQ(b.coordSystems[1].axes, a.coordSystems[1].axes);

    bool hasInertia = false;
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(b.nodes[i].position[k], a.nodes[i].position[k] * 1000) << i;
            EXPECT_FLOAT_EQ(b.nodes[i].weight[k], a.nodes[i].weight[k] * 1000) << i;
            EXPECT_FLOAT_EQ(b.nodes[i].inertia[k], a.nodes[i].inertia[k] * 1e9F) << i;
            hasInertia = hasInertia || a.nodes[i].inertia[k] != 0;
        }
    }
    EXPECT_TRUE(hasInertia);

    const FloorRecord& third = b.floors.at(1);
    EXPECT_EQ(third.name, "3F");
    EXPECT_FLOAT_EQ(third.upOffset, 200);
    EXPECT_FLOAT_EQ(third.downOffset, 100);
    EXPECT_FLOAT_EQ(b.header.fixedBaseZ, -1000);
    EXPECT_FLOAT_EQ(b.header.gravity, a.header.gravity * 1000);

    // The gap, and the rotation, whose limits are moments.
    ASSERT_EQ(b.limitedSupports.size(), 2u);
    for (const LimitedSupportRecord& support : b.limitedSupports) {
        if (support.IsGap()) {
            EXPECT_FLOAT_EQ(support.lowerGap, -2);
            EXPECT_FLOAT_EQ(support.upperGap, 1);
            EXPECT_FLOAT_EQ(support.stiffness, 30000);
            EXPECT_FLOAT_EQ(support.lowerForce, -60000);
        } else {
            EXPECT_FLOAT_EQ(support.lowerForce, -10e6F);
            EXPECT_FLOAT_EQ(support.upperForce, 20e6F);
        }
    }
    const auto coefficients = [](const Model& model) {
        std::vector<float> values;
        for (const CoupledDofRecord& term : model.coupledDofs) values.push_back(term.coefficient);
        return values;
    };
    EXPECT_THAT(coefficients(a), testing::UnorderedElementsAre(1, 0.3F));
    EXPECT_THAT(coefficients(b), testing::UnorderedElementsAre(1, FloatEq(300)));

    // A wall's rigid zones are ratios to its width times its clear height; it keeps the inverse widths.
    const WallRecord& wall = Only(b.walls);
    for (int end : kBothEnds) {
        EXPECT_FLOAT_EQ(wall.rigidZones[end], Only(a.walls).rigidZones[end] * 0.001F);
        EXPECT_FLOAT_EQ(wall.inverseWidths[end], Only(a.walls).inverseWidths[end] * 0.001F);
    }
    EXPECT_THAT(Only(b.links).rigidZones, Pointwise(FloatEq(), {200, 300}));
    EXPECT_FLOAT_EQ(Only(b.isolators).thickness, 200);
    EXPECT_THAT(Only(b.isolators).rigidZones, Pointwise(FloatEq(), {50, 100}));
    const ToggleRecord& toggle = Only(b.toggles);
    EXPECT_FLOAT_EQ(toggle.armLength, 3500);
    EXPECT_FLOAT_EQ(toggle.linkLength, 300);
    EXPECT_FLOAT_EQ(toggle.linkAngle, 70);
    EXPECT_FLOAT_EQ(toggle.weight, 2000);
    EXPECT_THAT(toggle.offsets[2], Pointwise(FloatEq(), {100, 0, 0}));

    // A ring's stiffness is a shear rigidity: every one of its eighteen values is a force.
    const auto ringValues = [](const Model& model) {
        const auto& ring = HdAs<ShearSpringHd>(HdNamed(model, "S8"));
        std::array<float, 18> values{};
        std::memcpy(values.data(), &ring.baseStiffness, sizeof values);
        return values;
    };
    const auto before = ringValues(a);
    const auto after = ringValues(b);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(after[i], before[i] * 1000) << i;

    const auto& lead = HdAs<LeadRubberHd>(HdNamed(b, "S11"));
    const auto& leadBefore = HdAs<LeadRubberHd>(HdNamed(a, "S11"));
    EXPECT_FLOAT_EQ(lead.area, leadBefore.area * 1e6F);
    EXPECT_FLOAT_EQ(lead.strength, leadBefore.strength * 1000);
    EXPECT_FLOAT_EQ(lead.springStiffness, leadBefore.springStiffness * 1000);
    const auto& sliding = HdAs<SlidingBearingHd>(HdNamed(b, "S12"));
    const auto& slidingBefore = HdAs<SlidingBearingHd>(HdNamed(a, "S12"));
    EXPECT_FLOAT_EQ(sliding.springStiffness, slidingBefore.springStiffness);
    EXPECT_FLOAT_EQ(sliding.limit, slidingBefore.limit * 1000);
    EXPECT_FLOAT_EQ(sliding.friction[2], slidingBefore.friction[2] * 0.001F);  // a bound of the pressure
    // One N/mm² is itself.
    const auto& rubber = HdAs<HighDampingRubberHd>(HdNamed(b, "S13"));
    EXPECT_FLOAT_EQ(rubber.modulusScale, rubber.modulusFactor);
    EXPECT_FLOAT_EQ(HdAs<HighDampingRubberHd>(HdNamed(a, "S13")).modulusScale, rubber.modulusFactor * 1000);

    // The multi-spring sections of the column: every spring's position.
    int sections = 0;
    for (std::int32_t offset : a.hdTable.Offsets()) {
        if (a.hdTable.At(offset).Kind() != HdKind::MultiSpring) continue;
        ++sections;
        const MultiSpringView original = MultiSpringAt(a.hdTable.Data(), offset);
        const MultiSpringView converted = MultiSpringAt(b.hdTable.Data(), offset);
        ASSERT_GT(converted.positions.size(), 40u);
        for (std::size_t i = 0; i < converted.positions.size(); ++i) {
            EXPECT_FLOAT_EQ(converted.positions[i].x, original.positions[i].x * 1000) << i;
            EXPECT_FLOAT_EQ(converted.positions[i].y, original.positions[i].y * 1000) << i;
        }
        EXPECT_FLOAT_EQ(converted.head.EIx, original.head.EIx * 1e9F);
        EXPECT_FLOAT_EQ(converted.forceGroups[0].youngModulus, original.forceGroups[0].youngModulus * 0.001F);
    }
    EXPECT_GT(sections, 0);
}

TEST(ModelUnits, LoadDestinationsAreForcesThenDisplacements) {
    const std::string source = With(kv1::test::kPortal, "destination load 1 increment 0.25",
                                    "destination load 100 increment 25\ndestination displacement 0.05 increment 0.01");
    const Prepared first = Prepare(source);
    const Prepared second = Converted(first, kNewtonMillimetre);
    ASSERT_EQ(second.model.destinations.size(), 2u);
    const auto values = [](const Destination& destination) {
        return std::array{destination.value, destination.increment};
    };
    EXPECT_THAT(values(second.model.destinations[0]), Pointwise(FloatEq(), {100000, 25000}));
    EXPECT_THAT(values(second.model.destinations[1]), Pointwise(FloatEq(), {50, 10}));
}

/// Whether two blocks agree word for word, but for floats that round differently.
void ExpectSameWords(std::string_view kind, std::span<const std::byte> first, std::span<const std::byte> second) {
    ASSERT_EQ(first.size(), second.size()) << kind;
    for (std::size_t at = 0; at + 4 <= first.size(); at += 4) {
        float a = 0;
        float b = 0;
        std::memcpy(&a, first.data() + at, 4);
        std::memcpy(&b, second.data() + at, 4);
        if (std::memcmp(&a, &b, 4) == 0) continue;
        EXPECT_NEAR(b, a, 1e-5 * std::abs(a)) << kind << " byte " << at;
    }
}

/// The bytes of each block of the data block, in file order.
std::vector<std::span<const std::byte>> BlocksOf(const Model& model) {
    std::vector<std::span<const std::byte>> blocks;
    ForEachModelBlock(model.header, model, [&](const auto& block, std::int64_t) {
        blocks.push_back(std::as_bytes(std::span(StoredRecords(block))));
    });
    return blocks;
}

/// Converted there and back, the model is the one it was within the rounding of single precision.
TEST(ModelUnits, ThereAndBackRestoresEveryField) {
    for (std::string_view analysis : {std::string_view("pushover analysis\n"), kShaken}) {
        const Prepared first = Prepare(RichBuilding(analysis));
        const Prepared back = Converted(Converted(first, kKipInch), kKilonewtonMetre);
        const Model& a = first.model;
        const Model& b = back.model;
        const auto blocksA = BlocksOf(a);
        const auto blocksB = BlocksOf(b);
        ASSERT_EQ(blocksA.size(), blocksB.size());
        for (std::size_t i = 0; i < blocksA.size(); ++i) {
            ExpectSameWords(fmt::format("{} block {}", analysis.substr(0, 8), i), blocksA[i], blocksB[i]);
        }
        ExpectSameWords("sections", EncodeSectionData(a.sectionData), EncodeSectionData(b.sectionData));
        ExpectSameWords("materials", std::as_bytes(std::span(first.table.get(), 1)),
                        std::as_bytes(std::span(back.table.get(), 1)));
        // Less the doubles at its end, which round on their own.
        const auto header = [](const Model& model) {
            return std::as_bytes(std::span(&model.header, 1)).first(offsetof(ModelHeader, timeStep));
        };
        ExpectSameWords("header", header(a), header(b));
        EXPECT_NEAR(b.header.integrationConstants.LoadScale(), a.header.integrationConstants.LoadScale(),
                    1e-6 * std::abs(a.header.integrationConstants.LoadScale()));
    }
}

/// The parameters of the user's U-type records, in table order.
std::vector<std::vector<float>> UniaxialParameters(const Model& model) {
    std::vector<std::vector<float>> records;
    for (std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        if (hd.Kind() == HdKind::Uniaxial && hd.IsUserDefined())
            records.push_back(UniaxialHdBuffer::CopyOf(hd).ParameterWords());
    }
    return records;
}

/// A change of units rewrites each value that it changes, with the digits it needs to be read back as the float that
/// the conversion left (1000 kN is 101.97162 tonf, which five digits would make 101.97): KV1 reads from the file the
/// values that the model held before the save. Compared are records whose every value the file holds as typed, and
/// none that KV1 derives again: the single-mass sample's nodes with their weights, its floor and its HD record (its
/// 300 kN·m is 3061.2245 tonf·cm).
TEST(ModelUnits, AConvertedModelIsReadBackFromItsFileAsItWasHeld) {
    const std::string sample = SourcePath("data/Sample/Sample_SDOF.DAT");
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(sample + " in " + UnitSystemName(units));
        TestApp app;
        ASSERT_TRUE(OpenCopyRead(app, sample)) << app.Log();
        if (app->Header().Units() == units) continue;
        app::ModelStore& store = app->store;
        app::GeneralControl control(
            store, app.user, [&store](Model& model, UnitPair to) { app::ConvertModelUnits(model, store.Table(), to); });
        control.general.units = units;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(control.Commit(), "");
        const Model held = store.model;
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        const Model& read = store.model;
        const auto same = [](std::string_view kind, std::span<const std::byte> a, std::span<const std::byte> b) {
            ASSERT_EQ(a.size(), b.size()) << kind;
            for (std::size_t at = 0; at + 4 <= a.size(); at += 4) {
                if (std::memcmp(a.data() + at, b.data() + at, 4) == 0) continue;
                float before = 0;
                float after = 0;
                std::memcpy(&before, a.data() + at, 4);
                std::memcpy(&after, b.data() + at, 4);
                ADD_FAILURE() << kind << " byte " << at << ": " << std::setprecision(9) << before << " read back as "
                              << after;
            }
        };
        same("nodes", std::as_bytes(std::span(held.nodes)), std::as_bytes(std::span(read.nodes)));
        same("floors", std::as_bytes(std::span(held.floors)), std::as_bytes(std::span(read.floors)));
        EXPECT_EQ(UniaxialParameters(read), UniaxialParameters(held));
    }
}

/// Taken to other units and back without a save, the values typed in the file are the same floats again: each
/// product of a value and its decimal factor is rounded once, so 3 m is 3000 mm and then 3 m, where the float factor
/// 0.001 would give 3.0000002 m, a gravity of 9.80665 does not become 9.806651, and the HD record's yield moment of
/// 300 kN·m is 300000 kN·mm (not 299999.97) and then 300 again.
TEST(ModelUnits, ThereAndBackGivesTheTypedValuesAgain) {
    for (const UnitPair units : {UnitPair{kKilonewton, kMillimetre}, UnitPair{kNewton, kCentimetre}}) {
        SCOPED_TRACE(UnitSystemName(units));
        TestApp app;
        ASSERT_TRUE(OpenCopyRead(app, SourcePath("data/Sample/Sample_SDOF.DAT"))) << app.Log();
        const Model read = app->store.model;
        ASSERT_TRUE(ChangeUnits(app, units));
        if (units.length == kMillimetre) {
            EXPECT_THAT(UniaxialParameters(app->store.model).at(0), testing::Contains(300000.0F));
        }
        ASSERT_TRUE(ChangeUnits(app, read.header.Units()));
        const Model& back = app->store.model;
        ASSERT_EQ(back.nodes.size(), read.nodes.size());
        for (std::size_t i = 0; i < read.nodes.size(); ++i) {
            EXPECT_EQ(back.nodes[i].position, read.nodes[i].position) << i;
            EXPECT_EQ(back.nodes[i].weight, read.nodes[i].weight) << i;
        }
        EXPECT_EQ(back.header.gravity, read.header.gravity);
        EXPECT_EQ(back.header.forceTol, read.header.forceTol);
        EXPECT_EQ(back.header.momentTol, read.header.momentTol);
        EXPECT_EQ(back.header.absDispLimit, read.header.absDispLimit);
        EXPECT_EQ(UniaxialParameters(back), UniaxialParameters(read));
    }
}

/// Whether the words of two byte texts of one length hold the same values, a float to its own rounding.
bool SameToFloatRounding(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size() || a.size() % sizeof(float) != 0) return false;
    for (std::size_t at = 0; at < a.size(); at += sizeof(float)) {
        if (std::memcmp(a.data() + at, b.data() + at, sizeof(float)) == 0) continue;
        float x = 0;
        float y = 0;
        std::memcpy(&x, a.data() + at, sizeof(float));
        std::memcpy(&y, b.data() + at, sizeof(float));
        if (!std::isnormal(x) || !std::isnormal(y) || std::abs(x - y) > 1e-6F * std::max(std::abs(x), std::abs(y)))
            return false;
    }
    return true;
}

/// Whether two models read in one unit system are one, but for the rotational inertia that the preparation sums for
/// each supernode from the nodes of its floor and what it derives from it (the floors, the stories and the lumped
/// mass), each to float rounding: a file that leaves the sum to the preparation has it summed in the new units, where
/// a file written anew types the converted sum.
bool SameButForSummedInertia(Model a, Model b, std::size_t structuralNodes) {
    if (a.nodes.size() != b.nodes.size() || a.nodes.size() < structuralNodes) return false;
    for (std::size_t i = structuralNodes; i < a.nodes.size(); ++i) {
        const auto& [x, y] = std::pair{a.nodes[i].inertia, b.nodes[i].inertia};
        for (std::size_t k = 0; k < x.size(); ++k) {
            if (std::abs(x[k] - y[k]) > 1e-6F * std::max(std::abs(x[k]), std::abs(y[k]))) return false;
        }
        b.nodes[i].inertia = a.nodes[i].inertia;
    }
    const auto bytesOf = [](const auto& records) {
        Bytes bytes(records.size() * sizeof(records.front()));
        if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
        return bytes;
    };
    if (!SameToFloatRounding(bytesOf(a.floors), bytesOf(b.floors)) ||
        !SameToFloatRounding(bytesOf(a.stories), bytesOf(b.stories)) ||
        !SameToFloatRounding(bytesOf(a.equationMass), bytesOf(b.equationMass)))
        return false;
    b.floors = a.floors;
    b.stories = a.stories;
    b.equationMass = a.equationMass;
    a.header.statusWord.Clear(StatusFlag::Messages);
    b.header.statusWord.Clear(StatusFlag::Messages);
    return ModelBytes(a) == ModelBytes(b);
}

/// Each sample and verification model, converted to each other unit system and saved, is read back as the model that
/// the whole file written anew in those units gives: the file takes the change of units in its own words, a value of
/// a section in units of its own stays as typed, and every comment stays.
TEST(ModelUnits, AFileTakesAChangeOfUnitsInItsOwnWords) {
    // Whether KV1 had a message to give is no part of the model: a default that the file leaves to KV1 may bring one
    // ("28 Warning!! Required modes reduced ..."), where the file written anew gives the value.
    const auto modelBytes = [](Model model) {
        model.header.statusWord.Clear(StatusFlag::Messages);
        return ModelBytes(model);
    };
    int cases = 0;
    for (const std::string& path : AreaModelFiles()) {
        const std::string source = ReadWholeFile(path).value_or("");
        for (const UnitPair units : kUnitSystems) {
            SCOPED_TRACE(path + " in " + UnitSystemName(units));
            TestApp app;
            ASSERT_TRUE(OpenCopyRead(app, path)) << app.Log();
            if (app->Header().Units() == units) continue;
            const PackedDofSets<ModelDofs> typedDefaults = app->Header().defaultDofWord;
            ASSERT_TRUE(ChangeUnits(app, units));
            const std::optional<std::string> anew =
                app::ComposeSourceData({app->store.model, app->store.Table(), app->projectPath});
            ASSERT_TRUE(anew);
            ASSERT_TRUE(SaveAndReopen(app));
            const std::string sourcePath = app->projectPath + std::string(app::kSourceExtension);
            const std::string kept = ReadWholeFile(sourcePath).value_or("");
            const Bytes fromKept = modelBytes(app->store.model);
            const Model keptModel = app->store.model;
            for (const std::string& line : LinesOf(source)) {
                if (line.starts_with("/*")) {
                    EXPECT_THAT(kept, HasSubstr(line));
                }
            }
            ASSERT_TRUE(ReplaceWholeFile(sourcePath, *anew));
            app.user.files = {sourcePath};
            app::OnFileOpen(*app);
            ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
            // The file written anew names the DOFs that most nodes share as the default, where the file that is
            // kept names the default it was typed with: KV1 reads that one from it.
            EXPECT_EQ(keptModel.header.defaultDofWord, typedDefaults);
            app->Header().defaultDofWord = typedDefaults;
            EXPECT_TRUE(fromKept == modelBytes(app->store.model) ||
                        SameButForSummedInertia(keptModel, app->store.model,
                                                static_cast<std::size_t>(app->Header().structuralNodeCount)))
                << kept;
            ++cases;
        }
    }
    std::printf("unit changes kept: %d\n", cases);
}

/// The values of the material table and of the areas of the sections that carry units, in order.
std::vector<float> TableAndAreaValues(const Model& model, const MT_table& table) {
    std::vector<float> values;
    for (const MaterialRecord& m : table.Materials()) {
        values.insert(values.end(), {m.youngModulus, m.shearModulus});
        if (m.IsConcrete()) values.insert(values.end(), {m.concrete.strength, m.concrete.tensileStrength});
        if (m.IsSteel()) values.insert(values.end(), {m.steel.tension.strength, m.steel.compression.strength});
    }
    for (const Section& section : model.sectionData.sections) {
        for (const BasicArea& a : section.areas)
            values.insert(values.end(), {a.dim1, a.dim2, a.dim3, a.dim4, a.x0, a.y0});
    }
    return values;
}

/// Each value is the one held or the float next to it: the float ratios of the unit tables, by which KV1 converts a
/// section in units of its own, cannot always give back the last bit.
void ExpectWithinAStep(std::string_view kind, const std::vector<float>& held, const std::vector<float>& read) {
    ASSERT_EQ(held.size(), read.size()) << kind;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const bool near = read[i] == held[i] || std::nextafter(read[i], held[i]) == held[i];
        EXPECT_TRUE(near) << kind << ' ' << i << ": " << std::setprecision(9) << held[i] << " read back as " << read[i];
    }
}

/// The rich building with values of more than five digits in the material table and a section, both in N and mm.
std::string WithManyDigits() {
    std::string source = RichBuilding("pushover analysis\n");
    source = With(source, "C24 CS3 24000 10000 C(24 0.002", "C24 CS3 24123.45 10000 C(23.45678 0.002");
    return With(source, "square(500) SM345(12CD25 50) C24", "square(512.3456) SM345(12CD25 50) C24");
}

/// After a change of units each value that changes is written with the digits that keep it: the HD records in the
/// model's new units are read back as held to the last bit (150 kN·m is 1530.6122 tonf·cm, which five digits would
/// make 1530.6), and the material table and a section in their own units as held or a float from it. Back in the
/// first units, the values are those typed, and the tables in their own units are written as they were typed.
TEST(ModelUnits, AChangeOfUnitsWritesEveryValueWithTheDigitsThatKeepIt) {
    const std::string source = WithManyDigits();
    for (const UnitPair units : kUnitSystems) {
        if (units == kKilonewtonMetre) continue;
        SCOPED_TRACE(UnitSystemName(units));
        TestApp app;
        ASSERT_FALSE(app.Open("P", source).empty()) << app.Log();
        const auto typedHds = UniaxialParameters(app->store.model);
        ASSERT_EQ(typedHds.size(), 9u);

        ASSERT_TRUE(ChangeUnits(app, units));
        const auto convertedHds = UniaxialParameters(app->store.model);
        const auto convertedTables = TableAndAreaValues(app->store.model, app->store.Table());
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        EXPECT_EQ(UniaxialParameters(app->store.model), convertedHds);
        ExpectWithinAStep("tables", convertedTables, TableAndAreaValues(app->store.model, app->store.Table()));

        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        const auto backHds = UniaxialParameters(app->store.model);
        ASSERT_EQ(backHds.size(), typedHds.size());
        for (std::size_t i = 0; i < backHds.size(); ++i) {
            EXPECT_THAT(backHds[i], Pointwise(FloatEq(), typedHds[i])) << "record " << i;
        }
        // The material table in its own units is as typed; the section, whose block took the units of the model
        // on the way, has its values again.
        const std::string written = WrittenSource(*app);
        EXPECT_THAT(written, HasSubstr("\nC24 CS3 24123.45 10000 C(23.45678 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)\n"));
        EXPECT_THAT(written, HasSubstr("\nSM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)\n"));
        EXPECT_THAT(written, testing::AnyOf(HasSubstr("\nsquare(512.3456) SM345(12CD25 50) C24\n"),
                                            HasSubstr("\nsquare(512.3456) SM345(12CD25 50.0) C24\n")));
    }
}

/// In a file in any of the units, an edit of one HD record rewrites its line alone: the material table and the
/// section in their own units, and every other record, whatever its spelling, keep their bytes.
TEST(ModelUnits, AnEditInAFileOfAnyUnitsRewritesTheEditedLineAlone) {
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(UnitSystemName(units));
        TestApp app;
        ASSERT_FALSE(app.Open("P", WithManyDigits()).empty()) << app.Log();
        if (units != kKilonewtonMetre) {
            ASSERT_TRUE(ChangeUnits(app, units));
            ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        }
        const std::string before = WrittenSource(*app);

        const HdRecord* typed = FindHd(app->store.model.hdTable, "U4");
        ASSERT_NE(typed, nullptr);
        HdRecordBuffer record = HdRecordBuffer::CopyOf(*typed);
        HdAs<SkeletonHd>(static_cast<HdRecord&>(record)).initialStiffness *= 2;
        const std::int32_t offset = HdOffsetOf(app->store.model.hdTable, "U4");
        app::EditModel(app->store, [&](Model& model) { app::ReplaceHd(model, offset, record); });
        const LineHunk changes = LineChanges(before, WrittenSource(*app));
        EXPECT_THAT(changes.removed, ElementsAre(StartsWith("U4 TL3 ")));
        EXPECT_THAT(changes.added, ElementsAre(StartsWith("U4 TL3 ")));
    }
}

/// The analysis control data of a file that types the values in units in its own words, read after a change from
/// kilonewtons and metres to kilonewtons and millimetres: a peak displacement that asks for its output (which the
/// model writes without the words) is the same item as the model's, and changes with the others.
TEST(ModelUnits, TheControlValuesOfAFileTakeAChangeOfUnits) {
    const std::string source = With(kv1::test::kGridBuilding, "pushover analysis\n",
                                    "pushover analysis\nabsolute displacement limit = 0.5\nmoment tolerance = 3\n"
                                    "peak displacement 0.1 for output\nmode extraction at fixed base -1\n");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_FLOAT_EQ(app->Header().peakDispOutput, 0.1F);
    ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
    ASSERT_TRUE(SaveAndReopen(app));
    const std::string saved = app.folder.Read("P.DAT");
    const ModelHeader& header = app->Header();
    EXPECT_FLOAT_EQ(header.absDispLimit, 500) << saved;
    EXPECT_FLOAT_EQ(header.momentTol, 3000) << saved;
    EXPECT_FLOAT_EQ(header.peakDispOutput, 100) << saved;
    EXPECT_FLOAT_EQ(header.fixedBaseZ, -1000) << saved;
    EXPECT_FLOAT_EQ(header.gravity, 9800) << saved;
    EXPECT_THAT(saved, HasSubstr("\npeak displacement 100 for output\n"));
    EXPECT_THAT(saved, Not(HasSubstr("peak displacement 0.1")));
}

/// The general control's draft with the analysis kind `kind` chosen, and OK.
void ChooseKind(TestApp& app, AnalysisFlag kind) {
    app::ModelStore& store = app->store;
    app::GeneralControl control(
        store, app.user, [&store](Model& model, UnitPair to) { app::ConvertModelUnits(model, store.Table(), to); });
    Flags<AnalysisFlag> word = control.analysis;
    word.Assign(AnalysisFlag::Kinds, kind);
    control.analysis = word;
    ASSERT_EQ(control.Commit(), "");
    ASSERT_EQ(app->Header().Kind(), kind);
}

/// The destinations of an automatic loading that another kind left, after a change from kilonewtons and metres to
/// newtons and millimetres, and the kind chosen again: whether the data are held by the program or by the file's
/// lines of the kind left, a displacement takes the length's factor, a load the force's and a base shear factor none.
TEST(ModelUnits, TheDestinationsOfAKindLeftTakeAChangeOfUnits) {
    struct Case {
        std::string_view lines;
        std::vector<Destination> expected;  // in N and mm
    };
    const Case cases[]{
        {"destination displacement 0.1 increment 0.001\n", {{100, 1}}},
        {"destination load 50 increment 5\ndestination displacement 0.2 increment 0.002\n", {{50000, 5000}, {200, 2}}},
        {"destination base shear factor 0.3 increment 0.01\n", {{0.3F, 0.01F}}},
    };
    const auto expectDestinations = [](const Model& model, const std::vector<Destination>& expected) {
        ASSERT_EQ(model.destinations.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_FLOAT_EQ(model.destinations[i].value, expected[i].value) << i;
            EXPECT_FLOAT_EQ(model.destinations[i].increment, expected[i].increment) << i;
        }
    };
    for (const Case& c : cases) {
        const std::string source = With(kv1::test::kGridBuilding, "pushover analysis\nrequired modes to extract = 3\n",
                                        "static analysis automatic loading\nmaster displacement TX at supernode R4\n"
                                        "required modes to extract = 3\n//Static event\nloading direction =0\n" +
                                            std::string(c.lines) + "//\n");
        for (const bool savedBetween : {false, true}) {
            SCOPED_TRACE(std::string(c.lines) + (savedBetween ? "saved between" : "in one session"));
            TestApp app;
            app.Open("P", source);
            ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
            ChooseKind(app, AnalysisFlag::Pushover);
            // Saved and opened again, the destinations are only in the file, in lines kept for the kind left.
            if (savedBetween) {
                ASSERT_TRUE(SaveAndReopen(app));
            }
            ASSERT_TRUE(ChangeUnits(app, {kNewton, kMillimetre}));
            if (savedBetween) {
                ASSERT_TRUE(SaveAndReopen(app));
            }
            ChooseKind(app, AnalysisFlag::AutomaticLoading);
            if (!savedBetween) expectDestinations(app->store.model, c.expected);
            ASSERT_TRUE(SaveAndReopen(app));
            expectDestinations(app->store.model, c.expected);
        }
    }
}

/// A kind that reads no event data takes those that the file was read with when it is chosen again, in the units of
/// the model: here the peak displacement after a change from metres to millimetres.
TEST(ModelUnits, TheEventDataAsReadTakeAChangeOfUnits) {
    TestApp app;
    app.Open("P", With(kv1::test::kGridBuilding, "pushover analysis\n", "pushover analysis\npeak displacement 0.1\n"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
    ChooseKind(app, AnalysisFlag::FixedLoad);
    ChooseKind(app, AnalysisFlag::Pushover);
    EXPECT_FLOAT_EQ(app->Header().peakDispOutput, 100);
    ASSERT_TRUE(SaveAndReopen(app));
    EXPECT_FLOAT_EQ(app->Header().peakDispOutput, 100);
}

/// A peak displacement typed among the lines of a dynamic event, which the model writes among the control data, takes
/// a change from metres to millimetres in its words: KV1 reads the event after the control data.
TEST(ModelUnits, APeakDisplacementOfAnEventTakesAChangeOfUnits) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    app.Open("P", With(With(kv1::test::kGridBuilding, "pushover analysis\n", "dynamic analysis\n"),
                       "required modes to extract = 3\n",
                       "required modes to extract = 3\n//Dynamic event\nend time at 0.02\npeak displacement 0.05\n"
                       "TX file = ground.txt\n//\n"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_FLOAT_EQ(app->Header().peakDispOutput, 0.05F);
    ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
    ASSERT_TRUE(SaveAndReopen(app));
    EXPECT_FLOAT_EQ(app->Header().peakDispOutput, 50) << app.folder.Read("P.DAT");
}

}  // namespace
}  // namespace kovra::test
