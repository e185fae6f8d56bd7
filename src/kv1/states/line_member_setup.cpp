// Beams, columns and walls.

#include <cmath>

#include "kv1/states/multi_spring_setup.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra::kv1 {
namespace {

using enum HdInitBit;
using Rigidities = std::array<double, 2>;

// Shares handed to LengthBetween for the ends of a hinged member: the base of a wall takes 0.02,
// while its top and both ends of a column take 0.01.
constexpr double kShortestHingeShare = 0.01;
constexpr double kShortestWallBaseHingeShare = 0.02;

float Narrow(double value) {
    return static_cast<float>(value);
}

// Zero stands for a part that adds no flexibility, such as an absent spring or factor, so it maps
// to zero and not to infinity. The sums of reciprocals below rely on this.
double Reciprocal(double value) {
    return value != 0 ? 1 / value : 0;
}

/// Derives the flexibility that the elastic zones add to a bending plane of this clear and inner length.
void DeriveElasticZones(ElasticZoneRecord& zone, double clear, double inner, Rigidities rigidities) {
    // The zones must leave some inner length, because both `inner` and `c` are divisors. With two
    // zones of zero length `c` is 1 and each result comes out as 0, so a member without elastic
    // zones gets no added flexibility.
    const std::array<double, 2> e{zone.lengths[kEnd1], zone.lengths[kEnd2]};
    const std::array<double, 2> ratio{e[kEnd1] / clear, e[kEnd2] / clear};
    const double c = 1 - ratio[kEnd1] - ratio[kEnd2];
    std::array<double, 2> rotation{};
    for (int end : kBothEnds) {
        // The zone at the far end enters through its own share. With a clear length of 6, a zone
        // of 0.6 at end 1 and none at end 2, `c` is 0.9: end 1 gets 2/EI * (1/0.81 - 0.9) =
        // 0.669/EI, and end 2 gets 2/EI * (0.73/0.81 - 0.9) = 0.0025/EI.
        const double far = ratio[1 - end];
        rotation[end] = e[end] * Reciprocal(rigidities[end]);
        zone.clearRatios[end] = Narrow(ratio[end]);
        zone.innerRatios[end] = Narrow(e[end] / inner);
        zone.rotationFlexibilities[end] = Narrow(rotation[end]);
        zone.endFlexibilities[end] =
            Narrow(clear / 3 * Reciprocal(rigidities[end]) * ((1 - 3 * far * (1 - far)) / (c * c) - c));
    }
    const auto [a, b] = ratio;
    // Dividing by the sum of the two rigidities halves the reciprocal of their mean, so the
    // leading factor is the familiar -L/(6EI) of a beam, with the mean EI.
    zone.couplingFlexibility = Narrow(-clear / 3 * Reciprocal(rigidities[kEnd1] + rigidities[kEnd2]) *
                                      ((1 - 3 * a * (1 - b) - 3 * b * (1 - a)) / (c * c) - c));
    // Both moments are taken about the point where the inner length meets the zone of end 2. The
    // centre of zone 1 lies `inner` plus half its length away on one side, and that of zone 2 half
    // its length away on the other, hence the minus sign.
    zone.firstMoment = Narrow((e[kEnd1] / 2 + inner) * rotation[kEnd1] - e[kEnd2] / 2 * rotation[kEnd2]);
    // This is the integral of x²/EI over both zones. With a zone of 1 at end 1 and an inner length
    // of 4, x runs from 4 to 5, which gives (125 - 64) / 3 = 20.33, the same as 4 * 5 + 1/3.
    zone.secondMoment = Narrow((inner * (inner + e[kEnd1]) + e[kEnd1] * e[kEnd1] / 3) * rotation[kEnd1] +
                               e[kEnd2] * e[kEnd2] / 3 * rotation[kEnd2]);
}

void DeriveFlexibilities(SeriesFactors& factors) {
    // The two ends act in series: stiffness factors of 2 and 4 give 0.5 + 0.25 = 0.75.
    factors.flexibility = Narrow(Reciprocal(factors.stiffness[kEnd1]) + Reciprocal(factors.stiffness[kEnd2]));
}

void DeriveFlexibilities(FlexuralFactors& factors, double clearLength) {
    // The factors are overwritten by their reciprocals, so a second call on the same data would
    // undo the first. InitElementData inverts those of faulty members separately.
    for (float& bending : factors.bending) bending = Narrow(Reciprocal(bending));
    const double shear = Reciprocal(factors.shear[kEnd1]) + Reciprocal(factors.shear[kEnd2]);
    factors.shearFlexibility = Narrow(shear);
    // An end moment M causes a shear of M/L, and the shear displacement turns the member by
    // another 1/L, hence the square of the clear length.
    factors.shearRotationFlexibility = Narrow(shear / (clearLength * clearLength));
}

/// The flexural springs of one bending plane; a pinned end has no HD.
struct EndSprings {
    std::array<ComponentRef, 2> springs;
    float innerLength;
    bool momentCurvature;
    bool symmetric;
    bool hasRoller;

    /// What turns EI into the moment per rotation of a spring: 6EI/L in double curvature, 3EI/L opposite a pin, 2EI/L
    /// in symmetric bending and EI/L with a roller.
    float Divisor() const {
        // The order of the tests decides: a moment-curvature spring keeps EI as it is, and a pin
        // takes precedence over a roller and over symmetric bending. For an inner length of 3 the
        // divisor is 0.5 in double curvature, so an EI of 100 becomes 200, and 1 opposite a pin,
        // where it stays 100.
        if (momentCurvature) return 1;
        if (springs[kEnd1].hd == kNoHd || springs[kEnd2].hd == kNoHd) return innerLength / 3;
        if (hasRoller) return innerLength;
        return innerLength / (symmetric ? 2 : 6);
    }

    HdInitBits SetUp(const MemberSetup& setup) const {
        return setup.Spring(springs[kEnd1], Divisor()) | setup.Spring(springs[kEnd2], Divisor());
    }

    /// A pinned end takes the other end's EI.
    Rigidities RigiditiesIn(const MemberSetup& setup) const {
        const double first = setup.Rigidity(springs[kEnd1]);
        const double second = setup.Rigidity(springs[kEnd2]);
        // If both ends are without a rigidity, both results are 0, and DeriveElasticZones then
        // yields no flexibility from them.
        return {first != 0 ? first : second, second != 0 ? second : first};
    }
};

/// φ = 12·EI / (GA·L²), with the mean EI of the ends.
double BendShearRatio(Rigidities rigidities, double shearFlexibility, double clearLength) {
    // The sum of the ends is twice their mean, so the factor is 6 and not 12: with 100 and 300, 6
    // * 400 equals 12 * 200. A shear flexibility of 0 gives a ratio of 0.
    return 6 * (rigidities[kEnd1] + rigidities[kEnd2]) * shearFlexibility / (clearLength * clearLength);
}

/// An interaction model needs a member that has an axial force.
HdInitBits Unless(bool hasAxialForce, HdInitBits traits, HdInitBit interaction) {
    return hasAxialForce ? traits.Without(interaction) : traits;
}

/// A spring that may lose all its stiffness matters only in series with stiffness factors.
HdInitBits AxialTraits(bool hasFactors) {
    return hasFactors ? kSpecialModels | LosesStiffness : kSpecialModels;
}

// This is a mask of the traits to keep for Accept. Interaction with the axial load is kept as a
// problem just when the member has no axial force, and a loss of stiffness just when stiffness
// factors are in series with the spring.
HdInitBits TorsionTraits(bool hasFactors, bool hasAxialForce) {
    HdInitBits traits{Damping, SteelBrace, AxialMomentInteraction};
    traits.Set(AxialLoadInteraction, !hasAxialForce);
    traits.Set(LosesStiffness, hasFactors);
    return traits;
}

/// The cosine of a beam or column to the vertical; 0 when it is too flat to take a share of the weights.
template <typename Member>
double Steepness(const Member& member, const LocalAxesRecord& axes) {
    // A member without local axes counts as vertical. The result is a factor on the axial
    // stiffness, so 0 also keeps the member from being flagged as carrying initial axial force.
    if (!member.flags.Has(Member::Flag::LocalAxes)) return 1;
    const float cosine = std::abs(axes.Steepness());
    return cosine > kSteepCosine ? cosine : 0;
}

EndSprings EndSpringsOf(const BeamRecord& beam) {
    EndSprings ends{{},
                    beam.innerLength,
                    beam.flags.Has(BeamFlag::MomentCurvature),
                    beam.flags.Has(BeamFlag::Symmetric),
                    beam.flags.HasAny(BeamFlag::ShearRollers)};
    // An end without a flexural spring keeps the default reference, which has to read as kNoHd for
    // Divisor to see a pin there.
    for (int end : kBothEnds) {
        if (beam.HasFlexural(end)) ends.springs[end] = beam.flexural[end];
    }
    return ends;
}

EndSprings EndSpringsOf(const ColumnRecord& column, int plane) {
    EndSprings ends{{},
                    column.innerLength[plane],
                    column.flags.Has(ColumnFlag::MomentCurvature),
                    column.flags.Has(kColumnPlaneFlags[plane].symmetric),
                    column.flags.HasAny(kColumnPlaneFlags[plane].shearRollers)};
    for (int end : kBothEnds) {
        if (column.HasFlexural(plane, end)) ends.springs[end] = column.Flexural(plane, end);
    }
    return ends;
}

// Sets up one column on a working copy of its element data. The steps gather findings, rigidities
// and flexibilities in the members, and the copy is written back once Accept has agreed. Members
// are initialised in the order of their declaration, so `fullSpan_` must stay ahead of
// `axialLength_`, which reads it.
class ColumnSetup {
public:
    ColumnSetup(const MemberSetup& setup, ColumnRecord& column)
        : setup_(setup),
          column_(column),
          data_(setup.model.elementData.Read(column)),
          fullSpan_(column.extraFlags.Has(ColumnExtraFlag::FullSpan)),
          axialLength_(fullSpan_ ? column.length : column.meanClearLength),
          hasAxialForce_(column.flags.HasAny(ColumnFlag::AxialStiffness)) {}

    void Run() {
        if (column_.HasPlane(kPlaneX)) setup_.Note(ComponentKind::ColumnBendingX);
        if (column_.HasPlane(kPlaneY)) setup_.Note(ComponentKind::ColumnBendingY);
        // Either branch fills the rigidities by plane and the axial stiffness, and SetUpShear the
        // shear flexibilities. StoreWorkingValues needs all three, so it comes last.
        Has(ColumnFlag::MultiSpring) ? SetUpSections() : SetUpEndSprings();
        if (Has(ColumnFlag::Torsion)) {
            setup_.Note(ComponentKind::ColumnTorsion);
            findings_.traits |= setup_.Spring(column_.torsion, axialLength_) &
                                TorsionTraits(Has(ColumnFlag::TorsionFactors), hasAxialForce_);
        }
        SetUpShear();
        if (setup_.Accept(column_, findings_)) StoreWorkingValues();
    }

private:
    bool Has(ColumnFlag flag) const { return column_.flags.Has(flag); }

    void SetUpEndSprings() {
        setup_.Note(ComponentKind::ColumnUniaxial);
        for (int plane : kBothPlanes) {
            const EndSprings ends = EndSpringsOf(column_, plane);
            // SetUp runs before the rigidities of the same springs are asked for.
            findings_.traits |= Unless(hasAxialForce_, ends.SetUp(setup_), AxialMomentInteraction);
            rigidities_[plane] = ends.RigiditiesIn(setup_);
        }
        // Without an axial force the axial stiffness stays 0, and so does the projected value
        // stored in the column.
        if (!hasAxialForce_) return;
        findings_.traits |= setup_.Spring(column_.axial, axialLength_) & AxialTraits(Has(ColumnFlag::AxialFactors));
        axialStiffness_ = setup_.Stiffness(column_.axial);
    }

    void SetUpSections() {
        setup_.Note(ComponentKind::ColumnMultiSpring);
        Flags<SectionFlag> flags;
        // Bending 1 of a section belongs to plane X and bending 2 to plane Y; CheckInitialForces
        // copies the section moments back by the same pairing.
        flags.Set(SectionFlag::Bending1, column_.HasPlane(kPlaneX));
        flags.Set(SectionFlag::Bending2, column_.HasPlane(kPlaneY));
        flags.Set(SectionFlag::StressForm, Has(ColumnFlag::MomentCurvature));
        const MultiSpringEnds ends(setup_, {column_.Section(kEnd1), column_.Section(kEnd2)}, flags,
                                   {column_.extraFlags.Has(ColumnExtraFlag::OutputSection1),
                                    column_.extraFlags.Has(ColumnExtraFlag::OutputSection2)},
                                   findings_);
        rigidities_ = {ends.Rigidities(kPlaneX), ends.Rigidities(kPlaneY)};
        // EA over the length gives the stiffness that a uniaxial column gets from its axial
        // spring.
        axialStiffness_ = ends.MeanAxialRigidity() / axialLength_;
        Has(ColumnFlag::MomentCurvature) ? DeriveCurvatureConstants(ends) : DeriveHingeConstants(ends);
    }

    void DeriveCurvatureConstants(const MultiSpringEnds& ends) {
        const double length = column_.meanClearLength;
        const double cube = length * length * length;
        // The values fill the constants by position, so their order matters: the flexibility of
        // plane Y stands before that of plane X. The axial term is divided without a test for
        // zero, so the sections must have an axial rigidity.
        data_.multiSpring.curvature = {Narrow(length / 2),
                                       Narrow(length / 6),
                                       Narrow(length / 12),
                                       Narrow(length * length / 6),
                                       Narrow(cube / 4),
                                       Narrow(cube / 12),
                                       Narrow(1 / ends.MeanAxialRigidity()),
                                       Narrow(Reciprocal(ends.MeanRigidity(kPlaneY))),
                                       Narrow(Reciprocal(ends.MeanRigidity(kPlaneX)))};
        // The sections carry the axial force, but the slot of an axial spring needs its state all the same.
        if (Has(ColumnFlag::Axial)) setup_.Spring(column_.axial, axialLength_);
    }

    void DeriveHingeConstants(const MultiSpringEnds& ends) {
        // Clearing the constants first leaves zeros for a plane that the column does not have,
        // since derivePlane returns early for it.
        ColumnHingeConstants& hinge = data_.multiSpring.hinge = {};
        const auto derivePlane = [&](int plane, ElasticFlexibility& f, float& sum, float& firstMoment, float& squared) {
            if (!column_.HasPlane(plane)) return;
            const float length = column_.innerLength[plane];
            f = ends.FlexibilityBetween(plane, length,
                                        {column_.HasFlexural(plane, kEnd1), column_.HasFlexural(plane, kEnd2)});
            // The coupling enters with a minus sign, so a negative one adds to the sum: end
            // flexibilities of 2 and a coupling of -1 give 2 + 2 + 2 = 6, and a first moment of 3
            // times the inner length.
            sum = f.end1 - 2 * f.coupling + f.end2;
            firstMoment = (f.end1 - f.coupling) * length;
            squared = length * length;
        };
        derivePlane(kPlaneX, hinge.planeX, hinge.rotationSumX, hinge.firstMomentX, hinge.lengthSquaredX);
        derivePlane(kPlaneY, hinge.planeY, hinge.rotationSumY, hinge.firstMomentY, hinge.lengthSquaredY);
        const double middle =
            ends.LengthBetween(axialLength_, axialLength_, {kShortestHingeShare, kShortestHingeShare});
        // The meaning depends on the flag: with an axial spring this is a length, which the spring
        // takes as its divisor just below; without one it is a flexibility. A middle length of 2.4
        // and an EA of 1200 give 2.4 or 0.002.
        hinge.axial = Narrow(Has(ColumnFlag::Axial) ? middle : middle / ends.MeanAxialRigidity());
        if (Has(ColumnFlag::Axial)) {
            findings_.traits |= setup_.Spring(column_.axial, hinge.axial) & (kRefusedModels | LosesStiffness);
        }
    }

    void SetUpShear() {
        // A biaxial ring replaces the uniaxial springs, which are then not set up even if their
        // flag is present.
        if (Has(ColumnFlag::BiaxialShear)) return SetUpShearRing();
        for (int plane : kBothPlanes) {
            if (!Has(ColumnFlag::UniaxialShear) || !column_.HasPlane(plane)) continue;
            // A divisor of 1/L multiplies by the clear length: with a length of 4 the divisor is
            // 0.25, and a rigidity of 50 becomes 200.
            const HdInitBits traits = setup_.Spring(column_.shear[plane], 1 / column_.clearLength[plane]);
            findings_.traits |= Unless(hasAxialForce_, traits, AxialLoadInteraction);
            shearFlexibilities_[plane] = Reciprocal(setup_.Rigidity(column_.shear[plane]));
        }
    }

    void SetUpShearRing() {
        Model& model = setup_.model;
        const auto [hd, state] = column_.BiaxialShear();
        // An isolator may slide, but a column may not: any bit that the ring's setup reports
        // refuses the column.
        if (InitMultiShearHdState(model.hdTable, model.hdStates, hd, state, 0).Any()) {
            findings_.Refuse(Kv1Message::InvalidSlidingModelUse);
        }
        // The matrix is read after the ring's state has been initialised. Its diagonal stands in
        // for the 1/GA of the two planes, and the coupling between them is left out of the ratios.
        const IsolatorMatrix flexibility = RecordAt<IsolatorHead>(model.hdStates, state).isolatorMatrix;
        shearFlexibilities_ = {flexibility.xx, flexibility.yy};
    }

    void StoreWorkingValues() {
        for (int plane : kBothPlanes) {
            const float clear = column_.clearLength[plane];
            // The clear and inner lengths are read before RigidZonesToRatios works on the column,
            // and this order should be kept.
            DeriveElasticZones(data_.elasticZones[plane], clear, column_.innerLength[plane], rigidities_[plane]);
            DeriveFlexibilities(data_.factors.flexural[plane], clear);
            column_.prepared.bendShearRatio[plane] =
                BendShearRatio(rigidities_[plane], shearFlexibilities_[plane], clear);
        }
        DeriveFlexibilities(data_.factors.axial);
        DeriveFlexibilities(data_.factors.torsion);
        setup_.model.elementData.Write(column_, data_);
        RigidZonesToRatios(column_);
        // A column that takes no initial load keeps its full axial stiffness in the projected
        // value. For the others it is scaled by the cosine: 500 at a cosine of 0.8 becomes 400,
        // provided that 0.8 exceeds kSteepCosine. A flatter column gets 0 and is not flagged as a
        // carrier.
        if (Has(ColumnFlag::AlongZ) && hasAxialForce_ && setup_.TakesInitialLoad(column_)) {
            axialStiffness_ *= Steepness(column_, data_.localAxes);
            column_.extraFlags.Set(ColumnExtraFlag::CarriesInitialAxialForce, axialStiffness_ != 0);
        }
        column_.prepared.projectedAxialStiffness = axialStiffness_;
    }

    const MemberSetup& setup_;
    ColumnRecord& column_;
    ColumnData data_;
    const bool fullSpan_;
    const float axialLength_;
    const bool hasAxialForce_;
    SetupFindings findings_;
    std::array<Rigidities, 2> rigidities_{};      ///< by plane
    std::array<double, 2> shearFlexibilities_{};  ///< 1/GA by plane; 0 without a shear spring
    double axialStiffness_ = 0;
};

float AxialLengthOf(const WallRecord& wall) {
    return wall.flags.Has(WallFlag::FullSpan) ? wall.height : wall.clearHeight;
}

/// Returns the axial stiffness, as does the next.
double SetUpWallSections(const MemberSetup& setup, const WallRecord& wall, WallMsBlock& block,
                         SetupFindings& findings) {
    // The constants go into the caller's working copy, which reaches the element data after
    // Accept.
    setup.Note(ComponentKind::WallMultiSpring);
    Flags<SectionFlag> flags{SectionFlag::Wall, SectionFlag::Bending1};
    flags.Set(SectionFlag::StressForm, wall.flags.Has(WallFlag::MomentCurvature));
    const MultiSpringEnds ends(setup, wall.flexural, flags,
                               {wall.flags.Has(WallFlag::OutputSection1), wall.flags.Has(WallFlag::OutputSection2)},
                               findings);
    const double height = wall.clearHeight;
    if (wall.flags.Has(WallFlag::MomentCurvature)) {
        // These fill the block by position, in an order that differs from that of the column's
        // curvature constants.
        block.curvature = {Narrow(height / 6),
                           Narrow(height * height / 6),
                           Narrow(height / 12),
                           Narrow(1 / ends.MeanAxialRigidity()),
                           Narrow(1 / ends.MeanRigidity(kPlaneX)),
                           Narrow(height / 2)};
    } else {
        const ElasticFlexibility f = ends.FlexibilityBetween(kPlaneX, height, {true, true});
        // The axial length may be the full height, whereas the second length is the clear height.
        // The larger share belongs to the base, which is end 1.
        const double middle =
            ends.LengthBetween(AxialLengthOf(wall), height, {kShortestWallBaseHingeShare, kShortestHingeShare});
        block.hinge = {f, Narrow(middle / ends.MeanAxialRigidity()), f.end1 - 2 * f.coupling + f.end2,
                       Narrow(height * height)};
    }
    return ends.MeanAxialRigidity() / AxialLengthOf(wall);
}

// The divisors follow EndSprings::Divisor: for a clear height of 3 they are 0.5, or 1.5 in
// symmetric bending, and the top takes 1 opposite a pinned base. Moment-curvature springs take 1
// at both ends. The axial spring is set up without a flag, so interaction with the axial force is
// accepted in the flexural springs.
double SetUpWallSprings(const MemberSetup& setup, const WallRecord& wall, SetupFindings& findings) {
    setup.Note(ComponentKind::WallUniaxial);
    const float base = wall.clearHeight / (wall.flags.Has(WallFlag::Symmetric) ? 2 : 6);
    const std::array divisors{base, wall.flags.Has(WallFlag::BasePin) ? wall.clearHeight / 3 : base};
    for (int end : kBothEnds) {
        const float divisor = wall.flags.Has(WallFlag::MomentCurvature) ? 1 : divisors[end];
        findings.traits |= setup.Spring(wall.flexural[end], divisor).Without(AxialMomentInteraction);
    }
    findings.traits |=
        setup.Spring(wall.axial, AxialLengthOf(wall)) & (kOneSidedModels | kSpecialModels | LosesStiffness);
    return setup.Stiffness(wall.axial);
}

// The traits of all springs are merged, so that the beam is judged once. Interaction models in
// bending and shear are excused if the beam has an axial spring, whose own traits are filtered by
// whether stiffness factors are in series with it.
HdInitBits SetUpBeamSprings(const MemberSetup& setup, const BeamRecord& beam) {
    const bool hasAxial = beam.flags.Has(BeamFlag::Axial);
    const float axialLength = beam.flags.Has(BeamFlag::FullSpan) ? beam.length : beam.clearLength;
    HdInitBits traits = Unless(hasAxial, EndSpringsOf(beam).SetUp(setup), AxialMomentInteraction);
    if (beam.flags.Has(BeamFlag::Shear)) {
        traits |= Unless(hasAxial, setup.Spring(beam.shear, 1 / beam.clearLength), AxialLoadInteraction);
    }
    if (beam.flags.Has(BeamFlag::Torsion)) {
        setup.Note(ComponentKind::BeamTorsion);
        traits |=
            setup.Spring(beam.torsion, axialLength) & TorsionTraits(beam.flags.Has(BeamFlag::TorsionFactors), hasAxial);
    }
    if (hasAxial) {
        setup.Note(ComponentKind::BeamAxial);
        traits |= setup.Spring(beam.axial, axialLength) & AxialTraits(beam.flags.Has(BeamFlag::AxialFactors));
    }
    return traits;
}

}  // namespace

void InitBeamElementData(const MemberSetup& setup, BeamRecord& beam) {
    // A refused beam leaves here with its element data unchanged, so its bending factors still
    // await InvertBendingFactorsOfFaulty.
    if (!setup.Accept(beam, {SetUpBeamSprings(setup, beam), {}})) return;

    const Rigidities rigidities = EndSpringsOf(beam).RigiditiesIn(setup);
    BeamData data = setup.model.elementData.Read(beam);
    DeriveElasticZones(data.elasticZone, beam.clearLength, beam.innerLength, rigidities);
    DeriveFlexibilities(data.factors.flexural, beam.clearLength);
    DeriveFlexibilities(data.factors.axial);
    DeriveFlexibilities(data.factors.torsion);
    setup.model.elementData.Write(beam, data);
    RigidZonesToRatios(beam);

    // Without a shear spring the flexibility is 0, which makes the ratio 0 as well: the beam then
    // bends without shear deformation.
    const double shearFlexibility = beam.flags.Has(BeamFlag::Shear) ? Reciprocal(setup.Rigidity(beam.shear)) : 0;
    beam.prepared.bendShearRatio = BendShearRatio(rigidities, shearFlexibility, beam.clearLength);
    // Both flags are needed. Unlike a column, a beam that fails this test gets no projected
    // stiffness written at all.
    if (beam.flags.Has({BeamFlag::Axial, BeamFlag::AlongZ}) && setup.TakesInitialLoad(beam)) {
        const double stiffness = setup.Stiffness(beam.axial) * Steepness(beam, data.localAxes);
        beam.prepared.projectedAxialStiffness = stiffness;
        beam.flags.Set(BeamFlag::CarriesInitialAxialForce, stiffness != 0);
    }
}

void InitColumnElementData(const MemberSetup& setup, ColumnRecord& column) {
    ColumnSetup(setup, column).Run();
}

void InitWallElementData(const MemberSetup& setup, WallRecord& wall) {
    // This is a copy: a wall that Accept refuses returns before the write, and its stored data
    // stay as they were.
    WallData data = setup.model.elementData.Read(wall);
    SetupFindings findings;
    const double axialStiffness = wall.flags.Has(WallFlag::MultiSpring)
                                      ? SetUpWallSections(setup, wall, data.multiSpring, findings)
                                      : SetUpWallSprings(setup, wall, findings);
    // A wall has an axial force from its spring or its sections, so a shear model that depends on
    // the axial load is no misfit.
    findings.traits |= setup.Spring(wall.shear, 1 / wall.clearHeight).Without(AxialLoadInteraction);
    if (!setup.Accept(wall, findings)) return;

    setup.model.elementData.Write(wall, data);
    RigidZonesToRatios(wall);
    // Unlike beams and columns, walls have no lower limit on the cosine, so a strongly inclined
    // wall keeps its small share and does not drop to 0.
    const float cosine = wall.flags.Has(WallFlag::LocalAxes) ? std::abs(data.localAxes.Steepness()) : 1;
    wall.prepared.projectedAxialStiffness = axialStiffness * cosine;
}

}  // namespace kovra::kv1
