#pragma once

// The geometry of beams, columns, links and cables. A check derives the lengths, direction flags and axes of a member
// whose rigid zones are lengths; an update does so again for a stored member whose nodes moved. Either may change the
// flags that announce sub-records, so the element data is stored afterwards.

#include "formats/model.h"

namespace kovra {

enum class LineProblem : std::uint8_t {
    ZeroLength = 0x1,
    NoClearLength = 0x2,  ///< the rigid zones take up the whole length
    NoInnerLength = 0x4,  ///< the elastic zones take up the rest
    Size = 0x7,
    ElasticZoneDropped = 0x8,  ///< column: a zone does not go with the pins, rollers or section model
    UnevenZones = 0x10,        ///< column: the inner lengths of the two planes differ
    NegativeAxis = 0x40,       ///< along a global axis, but against it
    BadPrincipalAxis = 0x80,   ///< the reference vector is zero or parallel to the member
};
using LineProblems = Flags<LineProblem>;

LineProblems CheckBeamGeometry(const Model& model, BeamRecord& beam, BeamData& data);
LineProblems CheckColumnGeometry(const Model& model, ColumnRecord& column, ColumnData& data);

/// False when the member is ill-located or incomplete. It is then `Faulty`, and its rigid zones stay lengths.
bool UpdateBeamGeometry(const Model& model, BeamRecord& beam, BeamData& data);
bool UpdateColumnGeometry(const Model& model, ColumnRecord& column, ColumnData& data);

/// Between the two forms of the rigid zones, whatever form the flags tell of.
void RigidZonesToRatios(BeamRecord& beam);
void RigidZonesToRatios(ColumnRecord& column);
void RigidZonesToLengths(BeamRecord& beam);
void RigidZonesToLengths(ColumnRecord& column);

/// Whether a column may ignore its rigid zones in axial and torsional deformation: not as an MS column in the
/// moment-curvature relation.
inline bool MayIgnoreRigidZones(Flags<ColumnFlag> flags) {
    return !flags.Has({ColumnFlag::MultiSpring, ColumnFlag::MomentCurvature});
}

enum class LinkProblem : std::uint8_t {
    Size = 0x1,
    NegativeAxis = 0x40,
    InsideRigidBody = 0x80,  ///< one supernode moves both ends, so the link cannot deform
};
using LinkProblems = Flags<LinkProblem>;

/// The link is `Faulty` afterwards when it has a size problem, or neither HD nor section.
LinkProblems LinkGeometry(const Model& model, LinkRecord& link, const LinkData& data);

/// Derives the node count, length and coefficients from `data.nodes`. False when a segment has no length. The cable
/// is `Faulty` afterwards in that case, or without an HD.
bool CableGeometry(const Model& model, CableRecord& cable, CableData& data);

}  // namespace kovra
