#include <optional>

#include "kv1/dofs/loading_points.h"
#include "shared/control/channel_file.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

class PointCheck {
public:
    PointCheck(const Model& model, ModelHeader& header, EventData& event, MessageLog& log)
        : model_(model), header_(header), event_(event), log_(log) {}

    bool Run() {
        if (header_.HasInput(InputFile::LD)) CheckLdFile();
        for (LoadingPointRecord& point : event_.ldPoints) CheckLdPoint(point);
        for (LoadingPointRecord& point : event_.multiPoints) CheckSupportPoint(point);
        if (header_.HasSupportInput()) CheckSupportFiles();
        return !refused_;
    }

private:
    template <typename... Arguments>
    void Refuse(Kv1Message message, const Arguments&... arguments) {
        log_.PrintMessage(message, arguments...);
        refused_ = true;
    }

    ChannelFileSurvey CheckFile(InputFile file, int points, int followedChannels = 0) {
        const std::string& path = event_.inputFileNames[file];
        const int channels = header_.Channels(file);
        const auto survey = SurveyChannelFile(path, header_.inputPositions[file], channels, followedChannels);
        if (!survey) {
            Refuse(FileAccess);
            log_.PrintText(path);
        } else if (!survey->IsUsable()) {
            Refuse(BadInputFileStructure, path);
        } else if (survey->endsInsideRecord) {
            log_.PrintMessage(SuperfluousInputData, path);
        }
        if (points > channels) Refuse(MorePointsThanChannels, path);
        if (points > 0 && points < channels) log_.PrintMessage(FewerPointsThanChannels, path);
        return survey.value_or(ChannelFileSurvey{});
    }

    void CheckLdFile() {
        const auto points = static_cast<int>(event_.ldPoints.size());
        if (CheckFile(InputFile::LD, points, header_.IsExternalLoading() ? points : 0).risesAndFalls) {
            header_.analysisWord.Clear(AnalysisFlag::Monotonic);
        }
        if (points == 0) Refuse(NoLdPoints);
    }

    /// The three files describe one motion, so they must agree in their records and their channels.
    void CheckSupportFiles() {
        const auto points = static_cast<int>(event_.multiPoints.size());
        if (points == 0) Refuse(NoSupportInputPoints);
        std::optional<std::pair<std::int64_t, int>> shape;
        bool consistent = true;
        for (InputFile file : kSupportFiles) {
            if (!header_.HasInput(file)) continue;
            const std::pair next(CheckFile(file, points).records, header_.Channels(file));
            consistent = consistent && shape.value_or(next) == next;
            shape = next;
        }
        if (!consistent) Refuse(InconsistentSupportInput);
    }

    void Report(const LoadingPointRecord& point, Kv1Message message, bool refuses) {
        log_.PrintMessageAt(NodeName(model_, point.node) + ' ' + DofText(point.kind.Dofs()), message);
        refused_ |= refuses;
    }

    void CheckLdPoint(LoadingPointRecord& point) {
        const NodeRecord& node = model_.nodes.at(point.node);
        const bool inUse = header_.HasInput(InputFile::LD);
        point.dofNumber = node.dofNumbers[point.kind.Component()];
        const bool prescribed = model_.dofFlags[point.dofNumber].Has(DofFlag::Prescribed);
        if (!node.HasDof(point.kind.Component())) {
            Report(point, InapplicableLoadingPoint, inUse);
        } else if (!point.kind.Has(PointFlag::Displacement)) {
            if (prescribed) Report(point, LoadAtPrescribedDof, false);
        } else if (header_.IsDynamic()) {
            Report(point, LdDisplacementRefused, inUse);
        } else if (!prescribed) {
            Report(point, InapplicableLoadingPoint, inUse);
        }
    }

    void CheckSupportPoint(LoadingPointRecord& point) {
        const NodeRecord& node = model_.nodes.at(point.node);
        const bool prescribed = node.dofWord.Prescribed().Has(point.kind.Component());
        point.dofNumber = prescribed ? node.dofNumbers[point.kind.Component()] : model_.header.dofCount;
        if (!prescribed) Report(point, InapplicableLoadingPoint, header_.HasSupportInput());
    }

    const Model& model_;
    ModelHeader& header_;
    EventData& event_;
    MessageLog& log_;
    bool refused_ = false;
};

}  // namespace

bool CheckLoadingPoints(const Model& model, ModelHeader& header, EventData& event, MessageLog& log) {
    return PointCheck(model, header, event, log).Run();
}

}  // namespace kovra::kv1
