/*
 * Leaves the check of the loading points to the shared function and supplies only the wording: a
 * callback turns each fault into a KV1 message in the log, and the shared result is returned
 * unchanged.
 */
#include "shared/control/loading_point_check.h"

#include "kv1/dofs/loading_points.h"

namespace kovra::kv1 {
namespace {

// What `subject` holds depends on the fault: a path for the file and channel faults, the text to
// point at for the DOF faults. The other three ignore it.
void Report(PointFault fault, std::string_view subject, MessageLog& log) {
    const std::string path(subject);
    switch (fault) {
        case PointFault::FileAccess: return log.PrintText(MessageText(Kv1Message::FileAccess) + path);
        case PointFault::BadFileStructure: return log.PrintMessage(Kv1Message::BadInputFileStructure, path);
        case PointFault::SuperfluousData: return log.PrintMessage(Kv1Message::SuperfluousInputData, path);
        case PointFault::MorePointsThanChannels: return log.PrintMessage(Kv1Message::MorePointsThanChannels, path);
        case PointFault::FewerPointsThanChannels: return log.PrintMessage(Kv1Message::FewerPointsThanChannels, path);
        case PointFault::NoLdPoints: return log.PrintMessage(Kv1Message::NoLdPoints);
        case PointFault::NoSupportPoints: return log.PrintMessage(Kv1Message::NoSupportInputPoints);
        case PointFault::InconsistentSupportInput: return log.PrintMessage(Kv1Message::InconsistentSupportInput);
        // These three share one message, so the log tells them apart only by the text shown.
        case PointFault::MissingDof:
        case PointFault::DisplacementAtFreeDof:
        case PointFault::SupportInputAtFreeDof:
            return log.PrintMessageAt(subject, Kv1Message::InapplicableLoadingPoint);
        case PointFault::DisplacementInDynamicAnalysis:
            return log.PrintMessageAt(subject, Kv1Message::LdDisplacementRefused);
        case PointFault::LoadAtPrescribedDof: return log.PrintMessageAt(subject, Kv1Message::LoadAtPrescribedDof);
    }
}

}  // namespace

bool CheckLoadingPoints(const Model& model, ModelHeader& header, EventData& event, MessageLog& log) {
    // The qualified name selects the shared function, not this one. The callback drops the input
    // file, which no message uses.
    return kovra::CheckLoadingPoints(
        model, header, event,
        [&log](PointFault fault, std::string_view subject, InputFile) { Report(fault, subject, log); });
}

}  // namespace kovra::kv1
