/*
 * Checks the loading points of an event against their input files and the DOFs of their nodes.
 * `CheckLoadingPoints` hands the work to a `PointCheck`, which tells the sink each fault it meets
 * and goes on, so one run can show several; the result says whether some fault refused the
 * analysis. The node tests `HasLoadedDof` and `HasMovedSupport` also serve `PointsFailedBy`, which
 * tries them on a DOF word that the model need not hold yet.
 */
#include "shared/control/loading_point_check.h"

#include <optional>

#include "shared/control/channel_file.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra {
namespace {

using enum PointFault;

// Keeps references to its arguments, so it must not outlive them. It writes DOF numbers into the
// points and may clear a flag of the header. `refused_` is not reset, so one object serves one
// run.
class PointCheck {
public:
    PointCheck(const Model& model, ModelHeader& header, EventData& event, const PointFaultSink& report)
        : model_(model), header_(header), event_(event), report_(report) {}

    bool Run() {
        if (header_.HasInput(InputFile::LD)) CheckLdFile();
        // The points are visited even when their input is not in use, because they get their DOF
        // numbers here; their faults are then reported without refusing the analysis.
        for (LoadingPointRecord& point : event_.ldPoints) CheckLdPoint(point);
        for (LoadingPointRecord& point : event_.multiPoints) CheckSupportPoint(point);
        if (header_.HasSupportInput()) CheckSupportFiles();
        return !refused_;
    }

private:
    void Refuse(PointFault fault, std::string_view subject = {}, InputFile file = InputFile::LD) {
        report_(fault, subject, file);
        refused_ = true;
    }

    // Surveys one file and compares its channels with the points. More points than channels
    // refuse, while fewer are only reported; no points at all is left to the caller, which has a
    // fault of its own for it. A file that cannot be surveyed still has its counts compared, and
    // yields a default survey.
    ChannelFileSurvey CheckFile(InputFile file, int points, int followedChannels = 0) {
        const std::string& path = event_.inputFileNames[file];
        const int channels = header_.Channels(file);
        const auto survey = SurveyChannelFile(path, header_.inputPositions[file], channels, followedChannels);
        if (!survey) {
            Refuse(FileAccess, path, file);
        } else if (!survey->IsUsable()) {
            Refuse(BadFileStructure, path, file);
        } else if (survey->endsInsideRecord) {
            report_(SuperfluousData, path, file);
        }
        if (points > channels) Refuse(MorePointsThanChannels, path, file);
        if (points > 0 && points < channels) report_(FewerPointsThanChannels, path, file);
        return survey.value_or(ChannelFileSurvey{});
    }

    void CheckLdFile() {
        const auto points = static_cast<int>(event_.ldPoints.size());
        // Channels are followed for a rise and fall only under external loading, as many as there
        // are points. The flag is only cleared here: a header that is not `Monotonic` stays so.
        if (CheckFile(InputFile::LD, points, header_.IsExternalLoading() ? points : 0).risesAndFalls) {
            header_.analysisWord.Clear(AnalysisFlag::Monotonic);
        }
        if (points == 0) Refuse(NoLdPoints);
    }

    /// The three files describe one motion, so they must agree in their records and their channels.
    void CheckSupportFiles() {
        const auto points = static_cast<int>(event_.multiPoints.size());
        if (points == 0) Refuse(NoSupportPoints);
        std::optional<std::pair<std::int64_t, int>> shape;
        bool consistent = true;
        for (InputFile file : kSupportFiles) {
            if (!header_.HasInput(file)) continue;
            const std::pair next(CheckFile(file, points).records, header_.Channels(file));
            // The first file in use has nothing to be compared with, so `value_or` compares it
            // with itself. With 2000 records of 3 channels and then 1999 of 3 the input is
            // inconsistent, and stays so whatever the next file holds.
            consistent = consistent && shape.value_or(next) == next;
            shape = next;
        }
        if (!consistent) Refuse(InconsistentSupportInput);
    }

    void Report(const LoadingPointRecord& point, PointFault fault, bool refuses) {
        // The subject is a node and not a path, so the `InputFile::LD` passed here says nothing,
        // even for a support point.
        report_(fault, NodeName(model_, point.node) + ' ' + DofText(point.kind.Dofs()), InputFile::LD);
        refused_ |= refuses;
    }

    void CheckLdPoint(LoadingPointRecord& point) {
        const NodeRecord& node = model_.nodes.at(point.node);
        const bool inUse = header_.HasInput(InputFile::LD);
        point.dofNumber = node.dofNumbers[point.kind.Component()];
        const bool prescribed = model_.dofFlags[point.dofNumber].Has(DofFlag::Prescribed);
        // The order decides which single fault a point gets. A load on a prescribed DOF is merely
        // reported. A displacement is refused in a dynamic analysis even where the DOF is
        // prescribed, and in other analyses where it is not.
        if (!HasLoadedDof(node, point)) {
            Report(point, MissingDof, inUse);
        } else if (!point.kind.Has(PointFlag::Displacement)) {
            if (prescribed) Report(point, LoadAtPrescribedDof, false);
        } else if (header_.IsDynamic()) {
            Report(point, DisplacementInDynamicAnalysis, inUse);
        } else if (!prescribed) {
            Report(point, DisplacementAtFreeDof, inUse);
        }
    }

    void CheckSupportPoint(LoadingPointRecord& point) {
        const NodeRecord& node = model_.nodes.at(point.node);
        const bool prescribed = HasMovedSupport(node, point);
        // Without a moved support the point gets the DOF count in place of a number of its node.
        // The count comes from the model's header, as `header_` may be that of an event.
        point.dofNumber = prescribed ? node.dofNumbers[point.kind.Component()] : model_.header.dofCount;
        if (!prescribed) Report(point, SupportInputAtFreeDof, header_.HasSupportInput());
    }

    const Model& model_;
    ModelHeader& header_;
    EventData& event_;
    const PointFaultSink& report_;
    bool refused_ = false;
};

}  // namespace

bool HasLoadedDof(const NodeRecord& node, const LoadingPointRecord& point) {
    return node.HasDof(point.kind.Component());
}

bool HasMovedSupport(const NodeRecord& node, const LoadingPointRecord& point) {
    return node.dofWord.Prescribed().Has(point.kind.Component());
}

std::vector<LoadingPointRecord> PointsFailedBy(const ModelHeader& header, const EventData& event, std::int32_t node,
                                               const NodeDofWord& dofs) {
    // Only the DOF word of this record is filled in, so the two node tests must not come to depend
    // on other parts of a node.
    NodeRecord record;
    record.dofWord = dofs;
    std::vector<LoadingPointRecord> failed;
    for (const LoadingPointRecord& point : event.ldPoints) {
        if (point.node == node && header.HasInput(InputFile::LD) && !HasLoadedDof(record, point))
            failed.push_back(point);
    }
    for (const LoadingPointRecord& point : event.multiPoints) {
        if (point.node == node && header.HasSupportInput() && !HasMovedSupport(record, point)) failed.push_back(point);
    }
    return failed;
}

bool CheckLoadingPoints(const Model& model, ModelHeader& header, EventData& event, const PointFaultSink& report) {
    return PointCheck(model, header, event, report).Run();
}

std::vector<int> UsableMasterDofs(const Model& model, const NodeRecord& node, DofSet components) {
    using enum DofFlag;
    std::vector<int> numbers;
    for (Dof dof : kSixDofs) {
        const int number = node.dofNumbers[dof];
        // The flags are looked up only for numbers below the independent count. The result keeps
        // the order of `kSixDofs`, on which a caller that takes the first few relies.
        if (!components.Has(dof) || node.SystemOf(dof) != 0 || number >= model.header.independentDofCount) continue;
        if (!model.dofFlags.at(number).HasAny({LimitedSupport, Constrained, Prescribed})) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace kovra
