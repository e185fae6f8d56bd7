#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "formats/model.h"

namespace kovra {

enum class PointFault {
    // The subject is the path of a file.
    FileAccess,
    BadFileStructure,
    SuperfluousData,
    MorePointsThanChannels,
    FewerPointsThanChannels,
    // There is no subject.
    NoLdPoints,
    NoSupportPoints,
    InconsistentSupportInput,
    // The subject is a node with a component.
    MissingDof,
    DisplacementAtFreeDof,
    DisplacementInDynamicAnalysis,
    LoadAtPrescribedDof,
    SupportInputAtFreeDof,
};

/// Whether the node has the component that an LD point loads.
bool HasLoadedDof(const NodeRecord& node, const LoadingPointRecord& point);
/// Whether the node has prescribed the component that a point of the support input (RD, RA, RV) moves.
bool HasMovedSupport(const NodeRecord& node, const LoadingPointRecord& point);
/// The loading points of the current event that the node with `dofs` as its DOF word would fail, while their input is
/// in use: without what they need the data preparation stops.
std::vector<LoadingPointRecord> PointsFailedBy(const ModelHeader& header, const EventData& event, std::int32_t node,
                                               const NodeDofWord& dofs);

/// `file` says which file a path is.
using PointFaultSink = std::function<void(PointFault fault, std::string_view subject, InputFile file)>;

/// Gives the loading points of the model, or of one of its events, their DOF numbers, and checks them against the
/// input files. A load that rises and falls makes the header no longer `Monotonic`. False when the analysis cannot run.
[[nodiscard]] bool CheckLoadingPoints(const Model& model, ModelHeader& header, EventData& event,
                                      const PointFaultSink& report);

/// The numbers of those components that can be a master displacement: unconstrained, independent and in global axes.
std::vector<int> UsableMasterDofs(const Model& model, const NodeRecord& node, DofSet components);

/// The header holds the equations of two master displacements: of the usable components named, the data preparation
/// monitors the first two, in the order TX..RZ, and no other.
inline constexpr int kMonitoredMasterComponents = 2;

}  // namespace kovra
