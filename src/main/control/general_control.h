#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "main/model/gravity.h"
#include "main/model/model_store.h"
#include "shared/control/control_constants.h"
#include "ui/prompter.h"

// The general analysis control data as the user edits them: a copy of the header's words and values, which
// `Commit` stores. Nothing of the model changes before it.

namespace kovra::app {

/// The rows of the analysis function list.
inline constexpr std::array kAnalysisFunctions{
    AnalysisFlag::Dynamic,         AnalysisFlag::Pushover,         AnalysisFlag::ModePushover,
    AnalysisFlag::ExternalLoading, AnalysisFlag::AutomaticLoading, AnalysisFlag::PseudoDynamic,
    AnalysisFlag::FixedLoad,
};
/// The rows of the P-Delta list: "Ignore P-Delta effect" first.
inline constexpr std::array kPDeltaForms{Flags<AnalysisFlag>{}, Flags<AnalysisFlag>{AnalysisFlag::PDeltaEquivalent},
                                         Flags<AnalysisFlag>{AnalysisFlag::PDeltaEquilibrium},
                                         Flags<AnalysisFlag>{AnalysisFlag::PDeltaGeometric}};

enum class NodeResults { Selected, WithSupernodes, All };

/// The all-member output option of the kind whose selected-member option this is.
constexpr OutputFlag AllMembersOutput(OutputFlag selected) {
    const auto info = std::ranges::find(kMemberKinds, selected, &MemberKindInfo::outputSelected);
    return info != kMemberKinds.end() ? info->outputAll : OutputFlag{};
}

/// The default tolerances of the multi-spring equilibration, which a header holding 0 stands for.
inline constexpr float kDefaultUnbalanceTolerance = 0.0001F;
inline constexpr float kDefaultExcessiveTolerance = 0.05F;
/// The intervals are 16-bit words of the header.
inline constexpr std::uint32_t kMostInterval = 65535;
/// Of the two title lines, which keep a final zero.
inline constexpr std::size_t kLongestTitle = 79;
/// Converts every value of the model to other units.
using UnitConversion = std::function<void(Model&, UnitPair)>;

struct GeneralValues {
    std::string title, subtitle;
    UnitPair units{};
    std::int32_t timeUnit = 0;
    float gravity = 0;
    float fixedBaseZ = 0;
    std::uint32_t modes = 10;
};

struct OutputValues {
    Flags<OutputFlag> output{};  ///< as its boxes show it
    NodeResults nodes = NodeResults::Selected;
    bool modesAtInterval = false;
    std::uint32_t outputInterval = 0;
    std::uint32_t modeInterval = 10;
    float outputDirection = 0;
};

struct IterationValues {
    float absDispLimit = 0, relDispLimit = 0, driftLimit = 0;
    std::uint32_t iterationLimit = 0;
    float forceTol = 0, momentTol = 0, relTol = 0;
    std::uint32_t msSteps = 0;
    float msTol1 = kDefaultUnbalanceTolerance, msTol2 = kDefaultExcessiveTolerance;
    bool stopAtColumnFailure = false, stopAtWallFailure = false;
    DofSet masterDofs{};
    std::int32_t masterNode = 0;  ///< the node count: none
};

class GeneralControl {
public:
    /// Has the floors find their master nodes, as they are shown. Without a conversion the units stay.
    GeneralControl(ModelStore& store, ui::Prompter& user, UnitConversion convertUnits = {});

    /// Shows the header's data again, but for the three values of the multi-spring equilibration.
    void Reset();

    GeneralValues general;
    OutputValues output;
    IterationValues iteration;
    /// As the General page shows it; `Commit` stores it.
    Flags<AnalysisFlag> analysis;

    // The General page.
    int FunctionRow() const { return functionRow_; }
    /// Empty when the function is taken, else why not.
    std::string ChooseFunction(int row);
    int PDeltaRow() const { return pDeltaRow_; }
    void ChoosePDelta(int row);
    void SetDimension(Flags<AnalysisFlag> deformation) { analysis.Assign(AnalysisFlag::Deform3D, deformation); }
    bool ConvertsUnits() const { return static_cast<bool>(convertUnits_); }
    bool IsStepByStep() const { return analysis.HasAny(AnalysisFlag::StepByStepKinds); }
    bool MayChangeModes() const { return maySetModes_; }
    bool MayExtractAtFixedBase() const;
    /// The level is kept in the source data file only on the line of mode extraction at fixed base.
    bool MaySetFixedBaseLevel() const { return analysis.Has(AnalysisFlag::ModesAtFixedBase); }
    bool MayChooseKpForm() const;
    bool MayCollectWeight() const;
    bool MayAddWeightToInitialForce() const;
    bool MayRebuildHd() const;

    // The Output page.
    bool MayOutput(OutputFlag flag) const;
    bool MayChooseDirection() const;
    /// Of the member kind of a selected-element bit.
    bool HasMembers(OutputFlag selected) const;
    bool MaySelectMembers(OutputFlag selected) const;

    // The Iteration page.
    bool MayChooseMaster() const;
    bool MayHaveMasterDof(Dof dof) const;
    /// Empty when the node is taken, else why not; the previous one stays.
    std::string ChooseMaster(std::int32_t node);
    /// What the page does when the master node or the analysis changes.
    void ApplyMasterEnabling();

    /// Empty, with the data stored and the marks of what changed set, or why nothing is stored.
    std::string Commit();

private:
    void TakeEventDataOfKind(AnalysisFlag left);
    void TakeModePushoverControlOfKind(AnalysisFlag left);
    void LoadGeneral();
    void LoadOutput();
    void LoadIteration(bool withEquilibration);
    bool HasGeneralPattern() const;
    std::int32_t StoredMaster() const;
    /// The master components that the chosen node can have; empty when it cannot be the master.
    DofSet UsableMasterDofs() const;
    void CommitIteration(Flags<Change>& changes);
    /// `keepsLimitOfRule`: the relative limit that the rule of a pushover gave is left as it was shown.
    void CommitLimitOfRule(bool keepsLimitOfRule);
    void CommitOutput(Flags<Change>& changes);
    void CommitGeneral(Flags<Change>& changes);
    void CommitAnalysis(Flags<Change>& changes);
    void CommitUnits(Flags<Change>& changes);
    /// The mark of control data that the binary data file holds.
    Change ControlChange() const;

    ModelStore& store_;
    ui::Prompter& user_;
    Model& model_;
    ModelHeader& header_;
    UnitConversion convertUnits_;
    int functionRow_ = 0;
    int pDeltaRow_ = 0;
    bool maySetModes_ = true;
};

/// The one-line description of an analysis `analysis` of the model.
std::string ComposeAnalysisText(const Model& model, Flags<AnalysisFlag> analysis);

}  // namespace kovra::app
