/*
 * Runs the preparation stages in one fixed order over a shared context, from reading the source
 * through numbering the DOFs and linking HD to the loads, the mass and the final sizes. Stages
 * hand their results on through the model, its header and the run flags, so moving a call can
 * leave a later stage without its data. A result that must stop the run goes through `Require`,
 * which throws, and `PrepareData` turns that back into a returned message.
 */
#include "kv1/preparation.h"

#include "kv1/control/analysis_name.h"
#include "kv1/control/control_chapter.h"
#include "kv1/control/control_data.h"
#include "kv1/control/dynamic_control.h"
#include "kv1/control/event_files.h"
#include "kv1/control/events.h"
#include "kv1/control/input_files.h"
#include "kv1/control/loading_steps.h"
#include "kv1/dofs/equation_references.h"
#include "kv1/dofs/equation_stages.h"
#include "kv1/dofs/loading_points.h"
#include "kv1/dofs/lumped_mass.h"
#include "kv1/dofs/node_dofs.h"
#include "kv1/dofs/wall_coupling.h"
#include "kv1/hysteresis/hd_stages.h"
#include "kv1/loads/load_stages.h"
#include "kv1/members/member_stages.h"
#include "kv1/report/memory_sizes.h"
#include "kv1/sections/section_stages.h"
#include "kv1/states/state_stages.h"
#include "kv1/structure/coord_system_reader.h"
#include "kv1/structure/grid_reader.h"
#include "kv1/structure/node_reader.h"
#include "kv1/structure/story_builder.h"
#include "kv1/structure/structure_outline.h"
#include "kv1/structure/supernodes.h"
#include "kv1/structure/weights.h"
#include "shared/control/control_constants.h"
#include "shared/units/unit_conversion.h"

namespace kovra::kv1 {
namespace {

constexpr int kRenumberingSchemes = 2;

/// Ends the run at a stage that failed; never leaves this file.
struct Failure {
    Kv1Message message;
};

void Require(Kv1Message result) {
    if (result != Kv1Message::None) throw Failure{result};
}

void Require(bool condition, Kv1Message otherwise) {
    if (!condition) throw Failure{otherwise};
}

/// Whether a single event has the loading that its kind of analysis needs.
bool HasLoading(const Model& model) {
    // The first kind that fits decides, so the order matters: a pseudo-dynamic run needs TX or TY,
    // and no other input file will do, while a dynamic run that reaches the last line is content
    // with any input file. What is not dynamic passes there without input.
    const ModelHeader& header = model.header;
    if (header.IsFixedLoad()) return !model.combinations.empty() || !model.loadVectors.empty();
    if (header.IsAutomaticLoading()) return !model.destinations.empty();
    if (header.IsExternalLoading()) return header.HasInput(InputFile::LD);
    if (header.IsPseudoDynamic()) return header.HasInput(InputFile::TX) || header.HasInput(InputFile::TY);
    return !header.IsDynamic() || header.HasAnyInput();
}

class Preparation {
public:
    Preparation(const StageContext& context, MT_table& materials) : context_(context), materials_(materials) {}

    void Run() {
        ReadControl();
        ReadStructure();
        ReadPoints();
        ReadSections();
        ReadMembersAndLoads();
        CompleteStructure();
        NumberDofs();
        PrepareHysteresis();
        CheckPoints();
        PrepareInitialLoad();
        // A fixed load gets no mass vector, no unit load vector and none of the checks in
        // `PrepareSteps`.
        if (!header_.IsFixedLoad()) PrepareSteps();
        Complete();
    }

private:
    void ReadControl() {
        header_.floorCount = CountFloors(context_);
        header_.frameCount = CountFrames(context_);
        header_.supernodeCount = CountSupernodes(context_);
        context_.index.SetNameSystem(UsesNodeNames(context_));
        ReadControlData(context_);
        ReadEvents(context_);
        ReadCombinations(context_);
        ReadLoadingSteps(context_);
        ComposeAnalysisName(header_);
        WriteControlChapter(context_);
        if (header_.IsAutomaticLoading()) EchoLoadingSteps(context_);
        if (!header_.IsMultiEvent()) {
            if (header_.IsExternalLoading()) ReadLdInput(context_);
            if (header_.IsTimeHistory()) ReadDynamicControl(context_);
        }
        UpdateEventCounts(header_, model_);
        // The conversion is given the old units from the table's head, so the head may be
        // relabelled only afterwards. In the other order source and target units would be equal,
        // and the values would keep their old scale under a new label. It also has to precede
        // `ReadMaterialData`, which adds the source's materials to the same table.
        ConvertMaterialTableExactly(materials_, materials_.head.units, header_.Units());
        materials_.head.units = header_.Units();
    }

    void ReadStructure() {
        log_.Tell("\nReading structural data ......");
        ReadCoordSystems(context_);
        ReadFloors(context_);
        ReadFrames(context_);
        Require(ReadNodes(context_));
        ReadSupernodes(context_);
        Require(ReadNodeDofs(context_));
        AssignSupernodeFloors(context_);
    }

    void ReadPoints() {
        if (header_.UsesLoadingPoints()) ReadLoadingPoints(context_);
        if (header_.IsMultiEvent()) Require(events_.ReadEventLoadingPoints());
    }

    void ReadSections() {
        if (!context_.sections.Has(SourceSection::MemberSection)) return;
        log_.Tell("\nReading material properties and section data ......");
        ReadMaterialData(context_, materials_);
        ReadSectionData(context_, materials_, hdNames_);
        EchoMaterialData(context_, materials_);
        EchoSectionData(model_.sectionData, materials_, hdNames_, report_);
    }

    void ReadMembersAndLoads() {
        ReadMemberData(context_, hdNames_);
        Require(LoadMemberRecords(context_));
        ReportUnusedSections(model_.sectionData, log_);
        if (context_.sections.HasLoadSections()) BuildLoadDataFile(context_);
    }

    void CompleteStructure() {
        ComputeSupernodeWeights(context_);
        if (!model_.floors.empty()) {
            // Whatever message the floor weights give, the run ends with `Incomplete`.
            Require(ComputeFloorWeights(context_) == Kv1Message::None, Kv1Message::Incomplete);
            log_.Tell("\nSearching floor data to create story information ......");
            BuildStories(context_);
        }
        SettleDefaultPushoverLimit(header_);
        // The counts are refreshed before the outline is echoed, and again after `InitElementData`
        // and in `Complete`, since the stages between may change the model.
        UpdateCounts(model_);
        EchoStructureOutline(context_);
        log_.Tell("\nEcho output element data ......");
        EchoElementData(model_, hdNames_, report_);
    }

    void NumberDofs() {
        if (!model_.walls.empty() && !header_.Has(RunOption::WallNoDofSearch)) {
            log_.Tell("\nSearching wall element for multi-coupled DOFs ......");
            Require(SearchWallLineCoupling(context_));
        }
        // Tested after the wall search, so that any coupling added there is seen here too.
        if (!model_.coupledDofs.empty()) {
            log_.Tell("\nSearching all MC-equations to clear the reference to multi-coupled DOFs ......");
            ClearMcEquationRefs(model_);
        }
        log_.Tell("\nAuto-renumbering for internal number system ......");
        Require(NumberEquations(context_));
        Require(RenumberNodes(context_, kRenumberingSchemes));
        if (header_.ExtractsModesAboveDevices()) MarkDeviceDofs(model_);
        // `dofCount` is the default for both, so it must be set after the numbering and before
        // `ReadMasterDisplacement`, whose choice it would otherwise overwrite. Fixed-load and
        // pseudo-dynamic runs keep the default.
        header_.masterDispDof = header_.masterDispDof2 = header_.dofCount;
        if (!header_.IsFixedLoad() && !header_.IsPseudoDynamic()) ReadMasterDisplacement(context_);
        EchoNodeDofs(model_, report_);
    }

    void PrepareHysteresis() {
        ReadUserHd(context_, hdNames_);
        LinkHdToSections(model_, hdNames_, log_);
        // The flag comes from an earlier stage. Automatic HD must be built before
        // `LinkHdToElements`, so that elements can be linked to them as well as to the user's.
        if (context_.flags.needsAutomaticHd) {
            log_.Tell("\nAutomatic building HD ......\n..");
            Require(BuildHdAutomatically(model_, materials_, log_));
        }
        log_.Tell("\nLinking HD to element ......");
        LinkHdToElements(model_, hdNames_, log_);
        EchoHdData(model_, report_);
        ReportHdCapacity(model_, log_, report_);
        Require(!model_.hdStates.empty(), Kv1Message::Incomplete);
        log_.Tell("\nElement data initializing ......");
        InitElementData(context_);
        UpdateCounts(model_);
    }

    void CheckPoints() {
        if (header_.IsMultiEvent()) return Require(events_.PatchEventBdfs());
        if (!header_.UsesLoadingPoints()) return;
        Require(CheckLoadingPoints(model_, header_, model_, log_), Kv1Message::Incomplete);
    }

    void PrepareInitialLoad() {
        if (header_.HasInitialForces()) {
            ApplyInitialForces(context_);
            CheckInitialForces(model_, log_);
        }
        if (header_.HasStaticLoads()) {
            BuildInitialLoadVector(context_);
        } else if (header_.IsFixedLoad()) {
            // Not a failure: the text goes to the caller's window and not into the message file,
            // and the run goes on. `Complete` then judges by `HasLoading`.
            log_.Tell(MessageText(Kv1Message::NoEffectiveLoad));
        }
    }

    void PrepareSteps() {
        if (header_.Has(AnalysisFlag::PDeltaEquilibrium)) {
            log_.Tell("\nSearching element data for P-Delta contribution ......");
            MarkPDeltaMembers(model_);
        }
        log_.Tell("\nPreparing mass matrix ......");
        Require(BuildMassVector(model_, log_));
        if (header_.IsDynamic()) CheckDamperMassDofs(model_, log_);
        if (header_.UsesLoadPattern() || header_.IsMultiEvent()) {
            // A model without a load distribution is accepted here; any other message but `None`
            // ends the run.
            const Kv1Message result = BuildUnitLoadVector(context_);
            if (result != Kv1Message::NoLoadDistribution) Require(result);
        }
        if (header_.IsPseudoDynamic()) {
            log_.Tell("\nPreparing parameters for Pseudo-dynamic analysis ......");
            // Checked first, so that the constants are never sought for fewer than two floors.
            Require(model_.floors.size() >= 2, Kv1Message::TooFewFloorsForPseudoDynamic);
            Require(SetPseudoDynamicConstants(header_, model_.floors), Kv1Message::FaultyDisplacementMode);
        }
        Require(!header_.IsModePushover() || header_.Height() != 0, Kv1Message::PushoverNotApplicable);
    }

    void Complete() {
        log_.Tell("\n......");
        // `ComputeMemorySizes` takes the member counts from the header, so they must be current.
        UpdateCounts(model_);
        SetStaticControlDefaults(header_);
        Require(ComputeMemorySizes(model_), Kv1Message::InsufficientMemory);
        EchoMemorySizes(header_, report_);
        if (header_.IsMultiEvent()) Require(events_.UpdateEventBdfs());
        const bool hasLoading = header_.IsMultiEvent() || HasLoading(model_);
        const RunFlags& flags = context_.flags;
        // A missing loading or a raised flag does not fail the run: `PrepareData` still returns
        // `None`. With `refusedRecord` set, for example, the model can still be saved, but
        // `Kv1Object::Run` then returns `Incomplete`.
        header_.statusWord.Set(StatusFlag::Kv1Completed,
                               hasLoading && !flags.panelSetAside && !flags.intervalsDiffer && !flags.refusedRecord);
        header_.statusWord.Set(StatusFlag::PreparedData);
    }

    // Must stay ahead of the members below, which are initialized from it in the order of their
    // declaration. Its `const` does not extend to the model, which the stages change.
    const StageContext& context_;
    MT_table& materials_;
    Model& model_ = context_.model;
    ModelHeader& header_ = model_.header;
    MessageLog& log_ = context_.log;
    ReportWriter& report_ = context_.report;
    HdNameList hdNames_{log_};
    EventFiles events_{context_};
};

}  // namespace

// Catches `Failure` alone; other exceptions, such as `std::bad_alloc`, pass on to the caller.
// After a failure the model keeps what the stages had put into it by then.
Kv1Message PrepareData(const StageContext& context, MT_table& materials) {
    try {
        Preparation(context, materials).Run();
        return Kv1Message::None;
    } catch (const Failure& failure) {
        return failure.message;
    }
}

}  // namespace kovra::kv1
