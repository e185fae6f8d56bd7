/*
 * Readies a model for analysis after an edit of its control data: it checks the loading points
 * against the input files and finds the DOF numbers of the master displacement.
 * CheckLoadInputFiles runs both steps, and either can refuse the analysis. Faults of the loading
 * points are worded by FaultText, by the kind of fault and the file concerned. The model's header
 * may be changed even when the result is false, so a caller that must undo a refusal has to keep a
 * copy of it.
 */
#include "main/app/input_check.h"

#include <algorithm>

#include "shared/control/loading_point_check.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

/// The subject of the fault follows.
const char* FaultText(PointFault fault, InputFile file) {
    switch (fault) {
        case PointFault::FileAccess: return "\nError!! File access error: ";
        case PointFault::BadFileStructure: return "\nError!! incorrect data structure of file: ";
        case PointFault::SuperfluousData: return "\nWarning!! Superfluous data found in the input file: ";
        case PointFault::MorePointsThanChannels:
            // The file decides how grave this is: too many points are an error for LD but only a
            // warning for RV.
            if (file == InputFile::LD) return "\nError!! Loading points more than number of data channels in file: ";
            return file == InputFile::RV ? "\nWarning!! Loading-points more than data channels in file: "
                                         : "\nError!! Loading-points more than data channels in file: ";
        case PointFault::FewerPointsThanChannels:
            return file == InputFile::LD ? "\nWarning!! Loading points less than number of data channels in file: "
                                         : "\nWarning!! Loading-points less than data channels in file: ";
        case PointFault::NoLdPoints: return "\nError!! No valid loading-point for LD-input";
        case PointFault::NoSupportPoints: return "\nError!! No valid loading-point for RD,RA,RV-input";
        case PointFault::InconsistentSupportInput: return "\nError!! Inconsitance time interval among input files";
        case PointFault::MissingDof: return "\nError!! In applicable loading-point ";
        case PointFault::DisplacementAtFreeDof: return "\nWarning!! Inapplicable loading-point: ";
        case PointFault::DisplacementInDynamicAnalysis: return "\nError!! Displacement in LD input not accepted: ";
        case PointFault::LoadAtPrescribedDof: return "\nWarning!! External load applied at prescribed DOF: ";
        case PointFault::SupportInputAtFreeDof: break;
    }
    return "\nError!! Inapplicable loading-point: ";
}

bool NumberMasterDisplacement(CKovraApp& app) {
    Model& model = app.store.model;
    ModelHeader& header = model.header;
    const bool hasUse = header.IsPushKind() || header.IsDynamic();
    // A number below `dofCount` counts as already assigned and is kept.
    if (header.IsMultiEvent() || !hasUse || header.masterDispDof < header.dofCount) return true;

    const auto node = std::ranges::find_if(
        model.nodes, [](const NodeRecord& candidate) { return candidate.flags.Has(NodeFlag::MasterDisplacement); });
    // Stays empty when no node carries the flag; the message then names nothing after its colon.
    std::string subject;
    if (node != model.nodes.end()) {
        const std::vector<int> numbers = UsableMasterDofs(model, *node, header.masterDof);
        if (!numbers.empty()) {
            header.masterDispDof = numbers[0];
            // `dofCount`, one past the last index, stands for no second DOF: with 300 DOFs and 41
            // as the one usable number, the header gets 41 and 300.
            header.masterDispDof2 = numbers.size() > 1 ? numbers[1] : header.dofCount;
            return true;
        }
        subject = NodeName(model, static_cast<int>(node - model.nodes.begin())) + ' ' + DofSetText(header.masterDof);
    } else if (header.IsDynamic()) {
        return true;  // It steers nothing there, and KV1 does not ask for one either.
    }
    app.ReportMessagePair("\nError!! Invalid master displacement component: ", subject);
    return false;
}

}  // namespace

bool CheckLoadInputFiles(CKovraApp& app) {
    if (app.store.changes.Has(Change::ModelData)) return true;
    Model& model = app.store.model;
    const auto report = [&app](PointFault fault, std::string_view subject, InputFile file) {
        app.ReportMessagePair(FaultText(fault, file), subject);
    };
    const bool pointsFit = !model.header.UsesLoadingPoints() || CheckLoadingPoints(model, model.header, model, report);
    // The numbering stands first in the condition so that it runs, and reports its own fault, even
    // when the loading points do not fit.
    return NumberMasterDisplacement(app) && pointsFit;
}

}  // namespace kovra::app
