#include "main/control/general_control.h"

#include <gtest/gtest.h>

#include "formats/load_blocks.h"
#include "shared/names/dof_names.h"
#include "support/scripted_prompter.h"

namespace kovra::test {
namespace {

using app::Change;
using app::GeneralControl;
using enum AnalysisFlag;

/// Two structural nodes and a supernode: node 0 is free in all six components, node 1 is fixed but for RZ, which lies
/// in a local system.
class GeneralControlTest : public ::testing::Test {
protected:
    GeneralControlTest() {
        ModelHeader& header = Header();
        header.analysisWord = {Dynamic, Deform3D};
        header.nodeCount = 3;
        header.structuralNodeCount = 2;
        header.supernodeCount = 1;
        header.dofCount = 9;
        header.masterDispDof = header.masterDispDof2 = 2;
        header.title.Assign("Frame");
        header.analysisText.Assign("3D DYNAMIC analysis");
        Model& model = store.model;
        model.nodes.resize(3);
        model.nodes[0].dofWord.Add(DofKind::Free, kSixDofSet);
        model.nodes[1].dofWord.Add(DofKind::Prescribed, kSixDofSet.Without(Dof::RZ));
        model.nodes[1].dofWord.Add(DofKind::Free, Dof::RZ);
        model.nodes[1].rotationSystem = 1;
        model.nodes[2].flags.Set(NodeFlag::Supernode);
        model.nodes[2].dofWord.Add(DofKind::Free, kFloorPlaneSet);
        model.nodes[2].flags.SetDofs(kHorizontalSet);
    }

    ModelHeader& Header() { return store.model.header; }
    /// Commits a draft made by `edit` on a new draft; the marks are those of the commit alone.
    std::string CommitWith(const std::function<void(GeneralControl&)>& edit, app::UnitConversion convert = {}) {
        GeneralControl draft(store, user, std::move(convert));
        draft.analysis = Header().analysisWord;
        edit(draft);
        store.changes = {};
        return draft.Commit();
    }

    app::ModelStore store;
    ScriptedPrompter user;
};

TEST(AnalysisText, FollowsTheKindTheDirectionAndThePlane) {
    struct Case {
        Flags<AnalysisFlag> analysis;
        float degrees;
        bool hasLoadFactorBlock;
        ControlLetter pushoverMode;
        const char* text;
    };
    const Case cases[] = {
        {{Dynamic, Deform3D}, 0, false, {}, "3D DYNAMIC analysis"},
        {{Dynamic, DeformX}, 0, false, {}, "2D DYNAMIC analysis in X-direction"},
        {{PseudoDynamic, DeformY}, 0, false, {}, "2D PSEUDO-DYNAMIC analysis in Y-direction"},
        {{FixedLoad, Deform3D}, 0, false, {}, "3D FIXED LOAD STATIC analysis"},
        {{Pushover, Deform3D}, 45, false, {}, "3D STATIC PUSHOVER in 45.0 direction"},
        {{Pushover, Deform3D}, 180, false, {}, "3D STATIC PUSHOVER in -X direction"},
        // Along its load pattern a pushover has no direction to name; a plane model is pushed along its plane.
        {{Pushover, Deform3D}, 45, true, {}, "3D STATIC PUSHOVER"},
        {{Pushover, DeformY}, 0, false, {}, "2D STATIC PUSHOVER in +Y direction"},
        {{AutomaticLoading, Deform3D}, 90, false, {}, "3D STATIC AUTOMATIC LOADING in Y-direction"},
        {{AutomaticLoading, Deform3D}, 180, false, {}, "3D STATIC AUTOMATIC LOADING in 180.0 direction"},
        {{ExternalLoading, DeformX}, 0, false, {}, "2D EXTERNAL LOADING STATIC analysis in X-direction"},
        {{ModePushover, Deform3D}, 90, false, ControlLetter::Mode, "3D MODE-BASED LOAD PUSHOVER in +Y direction"},
        {{ModePushover, DeformX}, 30, false, {}, "2D MODE/DISPLACEMENT-BASED LOAD PUSHOVER in +X direction"},
        {{ModePushover, Deform3D}, 200, false, ControlLetter::Mode, "3D MODE-BASED LOAD PUSHOVER in -X direction"},
    };
    for (const Case& c : cases) {
        Model model;
        model.header.loadingDirection = c.degrees;
        model.header.pushoverMode = c.pushoverMode;
        if (c.hasLoadFactorBlock) model.loads.blocks[kLoadFactorSlot] = LoadBlock::Empty(kLoadFactorSlot, {});
        EXPECT_EQ(app::ComposeAnalysisText(model, c.analysis), c.text);
    }
}

TEST_F(GeneralControlTest, ATitleIsControlDataAndAnotherFunctionModelData) {
    EXPECT_EQ(CommitWith([](GeneralControl& draft) { draft.general.title = "  Frame A\t"; }), "");
    EXPECT_EQ(Header().title.View(), "Frame A");
    EXPECT_EQ(Header().analysisText.View(), "3D DYNAMIC analysis");
    EXPECT_EQ(store.changes, Change::ControlData);

    EXPECT_EQ(CommitWith([](GeneralControl&) {}), "");
    EXPECT_TRUE(store.changes.None());

    EXPECT_EQ(CommitWith([](GeneralControl& draft) { EXPECT_EQ(draft.ChooseFunction(5), ""); }), "");
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
    // A pseudo-dynamic analysis of a 3D model stays 3D: the preparation takes its ground motion in X where it has one,
    // else in Y.
    EXPECT_EQ(Header().analysisWord & (Flags<AnalysisFlag>{Kinds, Deform3D}),
              (Flags<AnalysisFlag>{PseudoDynamic, Deform3D}));
    EXPECT_EQ(Header().analysisText.View(), "3D PSEUDO-DYNAMIC analysis");
}

// The equivalent-load form of P-Delta acts through the floors: chosen for a model without any, OK refuses it, as the
// preparation would leave it out; a form that the file gives is kept as it stands.
TEST_F(GeneralControlTest, PDeltaInEquivalentLoadNeedsFloors) {
    const auto choose = [](int row) { return [row](GeneralControl& draft) { draft.ChoosePDelta(row); }; };
    ASSERT_EQ(Header().floorCount, 0);
    EXPECT_EQ(CommitWith(choose(1)), "P-Delta in equivalent load needs floors!");
    EXPECT_FALSE(Header().Has(PDeltaEquivalent));
    EXPECT_TRUE(store.changes.None());
    for (int row : {2, 3}) EXPECT_EQ(CommitWith(choose(row)), "") << row;

    Header().analysisWord.Assign(PDeltaForms, PDeltaEquivalent);
    EXPECT_EQ(CommitWith([](GeneralControl& draft) { EXPECT_EQ(draft.PDeltaRow(), 0); }), "");
    EXPECT_TRUE(Header().Has(PDeltaEquivalent));

    Header().analysisWord.Clear(PDeltaForms);
    Header().floorCount = 1;
    EXPECT_EQ(CommitWith(choose(1)), "");
    EXPECT_TRUE(Header().Has(PDeltaEquivalent));
}

// The preparation names a pushover along its load pattern with no direction, and so does the dialog: an untouched OK
// leaves that name and marks nothing, and a new title keeps it.
TEST_F(GeneralControlTest, AnUntouchedOkKeepsTheNameThatThePreparationGave) {
    Header().analysisWord = {Pushover, Deform3D};
    Header().analysisText.Assign("3D STATIC PUSHOVER");
    store.model.loads.blocks[kLoadFactorSlot] = LoadBlock::Empty(kLoadFactorSlot, {});
    EXPECT_EQ(CommitWith([](GeneralControl&) {}), "");
    EXPECT_TRUE(store.changes.None());
    EXPECT_EQ(Header().analysisText.View(), "3D STATIC PUSHOVER");

    EXPECT_EQ(CommitWith([](GeneralControl& draft) { draft.general.subtitle = "Pushed along the pattern"; }), "");
    EXPECT_EQ(Header().analysisText.View(), "3D STATIC PUSHOVER");
    EXPECT_EQ(store.changes, Change::ControlData);
}

TEST_F(GeneralControlTest, ZeroModesAndZeroGravityStoreTheirDefaults) {
    Header().lengthUnit = kCentimetre;
    Header().modeCount = 6;
    CommitWith([](GeneralControl& draft) { EXPECT_FLOAT_EQ(draft.general.gravity, 980.5F); });
    // The header holds 0 and the field shows the default: nothing to store.
    EXPECT_EQ(Header().gravity, 0);
    CommitWith([](GeneralControl& draft) {
        draft.general.modes = 0;
        draft.general.gravity = 0;
    });
    EXPECT_EQ(Header().modeCount, 10);
    EXPECT_FLOAT_EQ(Header().gravity, 980.5F);
    Header().gravity = 981;
    CommitWith([](GeneralControl& draft) { draft.general.gravity = 0; });
    EXPECT_FLOAT_EQ(Header().gravity, 980.5F);
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
}

// The level of the fixed base is written only with mode extraction at fixed base: without it a level would not
// outlive the file, so it is neither edited nor stored.
TEST_F(GeneralControlTest, TheFixedBaseLevelGoesWithModeExtractionAtFixedBase) {
    Header().fixedBaseZ = 2;
    CommitWith([](GeneralControl& draft) {
        EXPECT_FALSE(draft.MaySetFixedBaseLevel());
        draft.general.fixedBaseZ = 3.5F;
    });
    EXPECT_EQ(Header().fixedBaseZ, 2);
    EXPECT_FALSE(store.changes.Any());
    // Checked, then unchecked again before OK: the level typed in between is left with the box.
    CommitWith([](GeneralControl& draft) {
        draft.analysis.Set(ModesAtFixedBase);
        EXPECT_TRUE(draft.MaySetFixedBaseLevel());
        draft.general.fixedBaseZ = 3.5F;
        draft.analysis.Clear(ModesAtFixedBase);
    });
    EXPECT_EQ(Header().fixedBaseZ, 2);
    CommitWith([](GeneralControl& draft) {
        draft.analysis.Set(ModesAtFixedBase);
        draft.general.fixedBaseZ = 3.5F;
    });
    EXPECT_EQ(Header().fixedBaseZ, 3.5F);
    EXPECT_TRUE(Header().Has(ModesAtFixedBase));
}

TEST_F(GeneralControlTest, AMultiEventProjectKeepsItsFunction) {
    Header().statusWord.Set(StatusFlag::MultiEvent);
    Header().analysisWord.Assign(Kinds, ExternalLoading);
    GeneralControl draft(store, user);
    EXPECT_EQ(draft.FunctionRow(), 3);
    EXPECT_EQ(draft.ChooseFunction(0), "Multi-events cannot change analysis function!");
    EXPECT_EQ(draft.FunctionRow(), 3);
    EXPECT_TRUE(draft.analysis.Has(ExternalLoading));
}

TEST_F(GeneralControlTest, PDeltaFormsAndTheirKpOptions) {
    GeneralControl draft(store, user);
    draft.ChoosePDelta(2);
    EXPECT_TRUE(draft.analysis.Has(PDeltaEquilibrium));
    EXPECT_TRUE(draft.MayChooseKpForm());
    draft.ChoosePDelta(3);
    EXPECT_EQ(draft.analysis & PDeltaForms, PDeltaGeometric);
    EXPECT_FALSE(draft.MayChooseKpForm());
    // Without floors an equivalent load shows as no P-Delta, but its bit stays until the user chooses.
    Header().analysisWord.Set(PDeltaEquivalent);
    GeneralControl shown(store, user);
    EXPECT_EQ(shown.PDeltaRow(), 0);
    EXPECT_TRUE(shown.analysis.Has(PDeltaEquivalent));
}

TEST_F(GeneralControlTest, NodeWeightAsDeadLoadDropsItFromTheInitialForce) {
    CommitWith([](GeneralControl& draft) { draft.analysis.Set({CollectWeight, WeightAsInitialForce}); });
    EXPECT_TRUE(Header().Has(CollectWeight));
    EXPECT_FALSE(Header().Has(WeightAsInitialForce));
}

TEST_F(GeneralControlTest, OutputWordIsRebuiltFromTheBoxes) {
    using enum OutputFlag;
    Header().memberCounts.beams = 4;
    Header().outputWord = {Sfc, AllNodes};
    CommitWith([](GeneralControl& draft) {
        // All members of a kind drop its selected members; a kind without "all" keeps them.
        draft.output.output.Set(
            {SelectedBeams, AllBeams, SelectedPanels, AllPanels, SelectedDampers, AllDampers, SelectedColumns});
        draft.output.output.Clear(Sfc);
        draft.output.nodes = app::NodeResults::Selected;
    });
    // Without stories the story outputs keep their bits.
    const Flags<OutputFlag> members{AllBeams, AllPanels, AllDampers, SelectedColumns};
    EXPECT_EQ(Header().outputWord, members | Sfc);
    EXPECT_EQ(store.changes, Change::ControlData);
    CommitWith([](GeneralControl& draft) { draft.output.nodes = app::NodeResults::WithSupernodes; });
    EXPECT_EQ(Header().outputWord, members | Sfc | Supernodes);
}

TEST_F(GeneralControlTest, ZeroIntervalsTakeTheirDefaults) {
    struct Case {
        AnalysisFlag kind;
        std::uint16_t outputInterval;
    };
    for (const Case c : {Case{Pushover, 1}, Case{AutomaticLoading, 1}, Case{Dynamic, 0}}) {
        Header().analysisWord.Assign(Kinds, c.kind);
        Header().outputInterval = 5;
        CommitWith([](GeneralControl& draft) {
            draft.output.outputInterval = 0;
            draft.output.modeInterval = 0;
        });
        EXPECT_EQ(Header().outputInterval, c.outputInterval);
        EXPECT_EQ(Header().modeInterval, 10);
    }
}

TEST_F(GeneralControlTest, TheOutputPageSetsTheModeExtractionBit) {
    CommitWith([](GeneralControl& draft) { draft.output.modesAtInterval = true; });
    EXPECT_TRUE(Header().Has(ModesInTimeHistory));
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
}

TEST_F(GeneralControlTest, AMasterWithoutUsableComponentsRefusesTheWholeCommit) {
    const std::string refusal = CommitWith([](GeneralControl& draft) {
        EXPECT_EQ(draft.ChooseMaster(1), "");
        draft.iteration.masterDofs = {Dof::TX, Dof::RZ};
        draft.general.title = "Other";
    });
    EXPECT_EQ(refusal, "No valid master displacement component!");
    EXPECT_EQ(Header().title.View(), "Frame");
    ASSERT_GE(store.model.nodes.size(), 2U);
    EXPECT_FALSE(store.model.nodes[1].flags.Has(NodeFlag::MasterDisplacement));
}

// The preparation monitors two components of the master: a third checked would be written and dropped by it. A
// limited support is no usable component, so the supernode's TX and TY do not count.
TEST_F(GeneralControlTest, AMasterTakesNoMoreComponentsThanThePreparationMonitors) {
    const struct {
        std::int32_t master;
        DofSet checked;
        bool refused;
    } cases[] = {
        {0, {Dof::TX, Dof::TY, Dof::RZ}, true},
        {0, kSixDofSet, true},
        {0, {Dof::TX, Dof::RZ}, false},
        {2, {Dof::TX, Dof::TY, Dof::RZ}, false},
    };
    for (const auto& c : cases) {
        const ModelHeader before = Header();
        const std::string refusal = CommitWith([&](GeneralControl& draft) {
            EXPECT_EQ(draft.ChooseMaster(c.master), "");
            draft.iteration.masterDofs = c.checked;
        });
        const std::string what = std::to_string(c.master) + ' ' + DofSetText(c.checked);
        if (c.refused) {
            EXPECT_EQ(refusal, "Only two master displacement components can be monitored!") << what;
            EXPECT_EQ(Header().masterDof, before.masterDof) << what;
            EXPECT_FALSE(store.model.nodes[c.master].flags.Has(NodeFlag::MasterDisplacement)) << what;
            EXPECT_TRUE(store.changes.None()) << what;
        } else {
            EXPECT_EQ(refusal, "") << what;
            EXPECT_TRUE(store.model.nodes[c.master].flags.Has(NodeFlag::MasterDisplacement)) << what;
        }
    }
}

TEST_F(GeneralControlTest, AChosenMasterTakesItsUsableComponents) {
    Header().masterDof = kSixDofSet;
    CommitWith([](GeneralControl& draft) {
        EXPECT_EQ(draft.iteration.masterNode, 3);
        EXPECT_EQ(draft.ChooseMaster(0), "");
        EXPECT_TRUE(draft.MayHaveMasterDof(Dof::RY));
        draft.iteration.masterDofs = {Dof::TX, Dof::TY};
    });
    ASSERT_GE(store.model.nodes.size(), 1U);
    EXPECT_TRUE(store.model.nodes[0].flags.Has(NodeFlag::MasterDisplacement));
    EXPECT_EQ(Header().masterDof, kHorizontalSet);
    EXPECT_EQ(Header().masterDispDof, Header().dofCount);
    EXPECT_EQ(store.changes, Change::ControlData);
}

// The components stand on the master node's line of the file: without a master node none can be checked.
TEST_F(GeneralControlTest, WithoutAMasterTheComponentsStay) {
    Header().masterDof = {Dof::TY};
    CommitWith([](GeneralControl& draft) {
        for (const Dof dof : kSixDofs) EXPECT_FALSE(draft.MayHaveMasterDof(dof)) << DofText(DofSet(dof));
        draft.iteration.masterDofs = kSixDofSet;
    });
    EXPECT_EQ(Header().masterDof, Dof::TY);
    EXPECT_TRUE(store.changes.None());
}

TEST_F(GeneralControlTest, ANodeThatCannotMoveIsNoMaster) {
    ASSERT_GE(store.model.nodes.size(), 2U);
    store.model.nodes[1].translationSystem = 1;
    GeneralControl draft(store, user);
    EXPECT_EQ(draft.ChooseMaster(0), "");
    // Node 1 moves only in local systems; the supernode's translations have limited supports, but RZ is free.
    EXPECT_EQ(draft.ChooseMaster(1), "New selection not available for master node!");
    EXPECT_EQ(draft.iteration.masterNode, 0);
    EXPECT_EQ(draft.ChooseMaster(2), "");
    EXPECT_FALSE(draft.MayHaveMasterDof(Dof::TX));
    EXPECT_TRUE(draft.MayHaveMasterDof(Dof::RZ));

    // A pushover by a general load pattern needs free horizontal translations.
    Header().analysisWord = {Pushover, FloorLateralLoad, DeformX};
    GeneralControl pattern(store, user);
    EXPECT_EQ(pattern.iteration.masterDofs, Dof::TX);
    EXPECT_FALSE(pattern.MayHaveMasterDof(Dof::TX));
    EXPECT_EQ(pattern.ChooseMaster(2), "New selection not available for master node!");
}

TEST_F(GeneralControlTest, APushoverWithoutLimitsStopsAtATwoPercentDrift) {
    Header().analysisWord.Assign(Kinds, Pushover);
    Header().driftLimit = 0.01F;
    CommitWith([](GeneralControl&) {});
    // Without stories the drift limit does not count.
    EXPECT_FLOAT_EQ(Header().relDispLimit, 0.02F);
    Header().relDispLimit = 0;
    Header().absDispLimit = 30;
    CommitWith([](GeneralControl&) {});
    EXPECT_EQ(Header().relDispLimit, 0);
}

TEST_F(GeneralControlTest, ResetKeepsTheEquilibrationValues) {
    Header().iterationLimit = 3;
    GeneralControl draft(store, user);
    draft.iteration.iterationLimit = 50;
    draft.iteration.msSteps = 20;
    draft.iteration.msTol1 = 0.001F;
    draft.general.title = "Other";
    draft.Reset();
    EXPECT_EQ(draft.iteration.iterationLimit, 3u);
    EXPECT_EQ(draft.general.title, "Frame");
    EXPECT_EQ(draft.iteration.msSteps, 20u);
    EXPECT_FLOAT_EQ(draft.iteration.msTol1, 0.001F);
}

TEST_F(GeneralControlTest, DefaultTolerancesOverAZeroHeaderStayZero) {
    CommitWith([](GeneralControl& draft) {
        EXPECT_FLOAT_EQ(draft.iteration.msTol1, 0.0001F);
        EXPECT_FLOAT_EQ(draft.iteration.msTol2, 0.05F);
    });
    EXPECT_EQ(Header().msTol1, 0);
    EXPECT_EQ(Header().msTol2, 0);
    EXPECT_TRUE(store.changes.None());
    CommitWith([](GeneralControl& draft) { draft.iteration.msTol2 = 0.1F; });
    EXPECT_EQ(Header().msTol1, 0);
    EXPECT_FLOAT_EQ(Header().msTol2, 0.1F);
    EXPECT_EQ(store.changes, Change::ControlData);
}

TEST_F(GeneralControlTest, OtherUnitsConvertTheModelOnlyWhenTheUserAgrees) {
    UnitPair converted{-1, -1};
    const auto convert = [&](Model&, UnitPair units) { converted = units; };
    const UnitPair wanted{kNewton, kMillimetre};
    CommitWith([&](GeneralControl& draft) { draft.general.units = wanted; }, convert);
    EXPECT_EQ(user.texts.back(), "Do you want to change unit?\nand do conversion of all data to new unit?!");
    EXPECT_EQ(Header().Units(), kKilonewtonMetre);
    EXPECT_EQ(converted.force, -1);

    user.answers.push_back(ui::Answer::Yes);
    CommitWith([&](GeneralControl& draft) { draft.general.units = wanted; }, convert);
    EXPECT_EQ(converted, wanted);
    EXPECT_EQ(Header().Units(), wanted);
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
}

TEST_F(GeneralControlTest, WithoutAConversionTheUnitsAreNotOffered) {
    CommitWith([&](GeneralControl& draft) {
        EXPECT_FALSE(draft.ConvertsUnits());
        draft.general.units = kNewtonMillimetre;
    });
    EXPECT_TRUE(user.texts.empty());
    EXPECT_EQ(Header().Units(), kKilonewtonMetre);
}

}  // namespace
}  // namespace kovra::test
