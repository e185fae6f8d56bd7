/*
 * Checks how the DOFs of a model become equations, how many matrix entries their order needs, and
 * how node masses reach the equations. The models are input texts, often a sample with some lines
 * replaced by With, which Prepare or PrepareModel turns into a Model to examine. CollectEquations
 * resolves slaved DOFs without looking at the skyline, so ExpectMembersInsideSkyline can test the
 * column heights member by member. The node order is compared with ScannedRenumbering, a second
 * implementation that has to follow the same tie rules.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <set>

#include "formats/member_kinds.h"
#include "kv1/dofs/node_order.h"
#include "kv1/run/sample_sources.h"
#include "kv1_support/test_project.h"
#include "shared/geometry/local_dofs.h"

namespace kovra::kv1::test {
namespace {

using enum Dof;
using testing::ElementsAre;
using testing::HasSubstr;

// Follows a DOF number down to the equations it depends on. A number below equationCount is an
// equation itself, and dofCount adds nothing; those between are slaves, followed through their
// supernode, coupled group or local axes. A master may be a slave too, hence the recursion, which
// ends because no chain of masters may lead back to its start.
void CollectEquations(const Model& model, int number, std::set<int>& equations) {
    if (number < model.header.equationCount) equations.insert(number);
    if (number < model.header.equationCount || number == model.header.dofCount) return;
    const DofFlags flags = model.dofFlags[number];
    const NodeRecord& node = model.nodes[model.dofNodes[number]];
    if (flags.Has(DofFlag::SuperCoupled)) {
        // All DOFs of the supernode are taken, whatever the component of the slave, so the skyline
        // is required to hold each of them.
        for (int master : model.nodes[node.supernode].dofNumbers) CollectEquations(model, master, equations);
    } else if (flags.Has(DofFlag::MultiCoupled)) {
        for (const auto& term : model.CoupledGroup(node.FirstCoupledRecord(flags.Component()))) {
            CollectEquations(model, term.dofNumber, equations);
        }
    } else {
        for (auto share : LocalAxisShares(model, node, flags.Component()))
            CollectEquations(model, share.equation, equations);
    }
}

/// Every two equations that a member couples must have their entry in the skyline.
void ExpectMembersInsideSkyline(const Model& model) {
    ForEachMember(model, [&model](const auto& member) {
        std::set<int> equations;
        ForEachNodeRef(member, model.elementData, [&](int node) {
            for (int number : model.nodes[node].dofNumbers) CollectEquations(model, number, equations);
        });
        // The set is sorted, so its first element is the topmost row a column must reach. A column
        // stores its diagonal too: column 8 reaching row 5 needs 4 entries, and 4 > 8 - 5. With an
        // empty set the loop body, and so the dereference, is not entered.
        for (int column : equations) {
            EXPECT_GT(model.columnPointers[column + 1] - model.columnPointers[column], column - *equations.begin())
                << InfoOf(KindOf(member)).word;
        }
    });
}

// Reads the mass by the DOF's own number, which fits a DOF that is an equation. For one that is
// resolved through masters or local axes, look up the mass at the equation it leads to.
float MassAt(const Model& model, int node, Dof dof) {
    return model.equationMass.at(model.nodes[node].dofNumbers[dof]);
}

/// Ten nodes in a vertical chain of springs along X.
std::string Chain(std::string_view control, std::string_view dofs, std::string_view members) {
    std::string springs;
    // Gives SP1 N1-N2 to SP9 N9-N10. The `members` text follows directly, so it may go on with
    // SP10 before it opens a section of its own.
    for (int i = 1; i < 10; ++i) springs += fmt::format("SP{} N{}-N{} TX U1\n", i, i, i + 1);
    return fmt::format(R"(//analysis control data
{}
2D deformation in X-direction
required modes to extract = 1
master displacement TX at node N10
//node DOF
default node DOFs: TX
node N1 prescribed TX
{}
//node location
N1~N10 0 0 0 Zi=1
//node weight
N2~N10 W=10
//spring
{}{}
//HD
U1 EL1 100
U2 EL1 5
//load factor
node N10 Px=1
//
)",
                       control, dofs, springs, members);
}

TEST(Equations, EveryKindOfDofIsNumberedFlaggedAndInsideTheSkyline) {
    TestProject project;
    std::string source = With(kGridBuilding, "//node location", R"(node X1 Y1 1F TDOF local LC1
node X2 Y1 2F X3 Y1 2F identical TZ
multi-coupled TZ(X2 Y2 4F)=0.5TZ(X1 Y2 4F)+0.5TZ(X3 Y2 4F)
node X3 Y2 3F RX limited support 200.0, -100.0
//node location)");
    source = With(source, "//floor", "//local coordinate\nLC1 origin (0 0 0) angle (30 0)\n//floor");
    ASSERT_EQ(project.Prepare(source), 0) << project.told;
    EXPECT_EQ(project.MessageFile(), "");
    const Model& model = project.model;
    const auto count = [&model](DofFlag flag) {
        return std::ranges::count_if(model.dofFlags, [flag](DofFlags flags) { return flags.Has(flag); });
    };
    // Two of the 63 stop being independent: the TZ that two nodes of 2F now share, and the TZ at
    // X2 Y2 4F, which is the mean of its two neighbours.
    EXPECT_EQ(model.header.independentDofCount, 63 - 2);
    EXPECT_EQ(model.header.prescribedDofCount, 36);
    EXPECT_EQ(count(DofFlag::SuperCoupled), 36);
    EXPECT_EQ(count(DofFlag::MultiCoupled), 1);
    EXPECT_EQ(count(DofFlag::LocalAxes), 6);
    EXPECT_EQ(count(DofFlag::Supernode), 9);
    EXPECT_TRUE(model.dofFlags.at(model.limitedSupports.at(0).dofNumber).Has(DofFlag::LimitedSupport));
    // The numbers run in three blocks: independent equations, then prescribed ones up to
    // equationCount, then the DOFs that have no equation of their own. The solver's factor covers
    // the first block alone, so a prescribed DOF among the free ones would break it.
    for (int dof = 0; dof < model.header.dofCount; ++dof) {
        ASSERT_TRUE(model.dofFlags[dof].HasOneComponent()) << dof;
        if (dof >= model.header.equationCount) continue;
        EXPECT_EQ(model.dofFlags[dof].Has(DofFlag::Prescribed), dof >= model.header.independentDofCount);
    }
    ExpectMembersInsideSkyline(model);
    for (const char* text : {" T(LC1: tx", " |RX(-100.0<F<200.0)|", " (TZ)", " R4: {TX}", "\nR4(4F) TX"}) {
        EXPECT_THAT(project.Report(), HasSubstr(text));
    }
}

TEST(Equations, TheSkylineHoldsMastersOfMastersAndPDeltaSpringsOfDampersAndToggles) {
    // N8 follows N5, which itself follows N2 and N3. The springs that end at N8 therefore couple
    // N7 and N9 with the equations of N2 and N3, two steps away.
    ExpectMembersInsideSkyline(PrepareModel(
        Chain("pushover analysis", "multi-coupled TX(N5)=0.5TX(N2)+0.5TX(N3)\nnode N5 N8 identical TX", "")));
    // The damper acts along TZ, while the nodes of this chain have TX alone. What couples N2 with
    // N9 is its P-Delta spring, which works sideways.
    ExpectMembersInsideSkyline(PrepareModel(
        Chain("pushover analysis\nP-Delta effect in equilibrium lateral load", "", "//damper\nD1 N2-N9 TZ C(U2 U1)")));
    // A toggle acts on the frame as loads, but its P-Delta spring joins N2 to N10.
    std::string braced = Chain("pushover analysis\nP-Delta effect in equilibrium lateral load", "",
                               "SP10 N1-N11 TX U1\n//toggle\nT1 N2 N10 N11 C(U2) A(U3) L=5");
    // N11 and U3 exist for the toggle alone. SP10 ties N11 to N1, since the toggle brings loads
    // but no stiffness of its own and N11 would otherwise be singular, against the empty message
    // file expected below.
    braced =
        With(With(braced, "N1~N10 0 0 0 Zi=1", "N1~N10 0 0 0 Zi=1\nN11 8 0 1"), "U2 EL1 5", "U2 EL1 5\nU3 EL1 1e5");
    TestProject project;
    ASSERT_EQ(project.Prepare(braced), 0) << project.told;
    EXPECT_EQ(project.MessageFile(), "");
    const Model& toggled = project.model;
    ASSERT_EQ(toggled.toggles.size(), 1U);
    // Without this the skyline check could pass simply because the toggle takes no part in
    // P-Delta.
    EXPECT_TRUE(IsPDeltaContributor(toggled.toggles[0]));
    ExpectMembersInsideSkyline(toggled);
}

TEST(Equations, AFullMatrixHoldsEveryColumnWholeAndTheFactorOnlyTheFreeOnes) {
    // Nine free equations and the support's last: 1 + 2 + ... + 10 entries, of which the free columns hold 45.
    const Model full =
        PrepareModel(Chain("pushover analysis\nmode damping in full matrix\nmode damping 0.02,0.02", "", ""));
    ASSERT_EQ(full.header.equationCount, 10);
    EXPECT_EQ(full.header.skylineLength, 55);
    EXPECT_EQ(full.header.factorLength, 45);
    ASSERT_FALSE(full.columnPointers.empty());
    // There is one pointer more than there are columns, so the last is the total length and the
    // height of the last column can be taken as a difference like the others.
    EXPECT_EQ(full.columnPointers.back(), 55);
}

TEST(Equations, AChainIsNumberedFromItsFreeEndAndTheSupportReachesOnlyItsNeighbour) {
    // N10 ... N2 take equations 0 to 8, each column reaching its predecessor (1 + 8 × 2 entries); the support's
    // equation 9 reaches N2's 8 (2 more). Numbered as given, from N2 on, the support's column would reach row 0.
    const Model chain = PrepareModel(Chain("pushover analysis", "", ""));
    ASSERT_EQ(chain.header.equationCount, 10);
    EXPECT_EQ(chain.header.skylineLength, 19);
    // The support's two entries are in the skyline but not in the factor. In the order as given
    // its column would hold 10 entries instead of 2, 27 in all.
    EXPECT_EQ(chain.header.factorLength, 17);
    EXPECT_EQ(chain.nodes[1].dofNumbers[TX], 8);
    EXPECT_EQ(chain.nodes[0].dofNumbers[TX], 9);
}

TEST(Equations, DofsWithoutStiffnessOrWithUnfitMastersAreReported) {
    const struct {
        std::string source;
        const char* message;
    } cases[] = {
        {With(With(kPortal, "B1 N3 N4 LU1 RU1 AU2", ""), "N4 BU1 TU1 AU2", "N4 BU1 TU1"),
         "111 Warning!! Singular DOF: TZ(N4)"},
        {With(kPortal, "N2 N4 BU1 TU1 AU2", "N2 N4 BU1 TU1 AU2 /e0"), "104 Warning!! Isolated node N2"},
        {PortalWithDofs("node N4 eliminate TXTZRY"), "112 Warning!! Singular node (N4)"},
    };
    // These are warnings, so the preparation still succeeds. The first case takes the beam and the
    // axial spring from N4, the second switches off the one column that stands on N2, and the
    // third leaves N4 no DOF in the plane.
    for (const auto& [source, message] : cases) {
        TestProject project;
        EXPECT_EQ(project.Prepare(source), 0);
        EXPECT_THAT(project.MessageFile(), HasSubstr(message));
    }
    TestProject project;
    // The left column loses its axial spring and the beam goes, so nothing of its own holds N3
    // along TZ. The right column still supports N4, whose TZ is the same DOF.
    project.Prepare(With(PortalWithDofs("node N3 N4 identical TZ"),
                         "B1 N3 N4 LU1 RU1 AU2\n//column\nC1 N1 N3 BU1 TU1 AU2", "//column\nC1 N1 N3 BU1 TU1"));
    EXPECT_THAT(project.MessageFile(), testing::Not(HasSubstr("TZ(N3)"))) << "its slave brings the stiffness";
}

TEST(NodeOrder, UnscramblesAChainAndNeverEnlargesAnyGraph) {
    MessageLog log([](std::string_view) {});
    std::mt19937 random(1);
    for (int extraEdges : {0, 3, 10, 60}) {
        std::vector<int> chain(40);
        std::iota(chain.begin(), chain.end(), 0);
        std::ranges::shuffle(chain, random);
        Adjacency neighbours(chain.size() + 1);  // the last node is isolated
        // Keeps the graph symmetric and free of loops and double links, so that a node's list
        // length is its degree.
        const auto join = [&](int a, int b) {
            if (a == b || std::ranges::count(neighbours[a], b) != 0) return;
            neighbours[a].push_back(b);
            neighbours[b].push_back(a);
        };
        for (std::size_t i = 1; i < chain.size(); ++i) join(chain[i - 1], chain[i]);
        for (int i = 0; i < extraEdges; ++i) join(chain[random() % 40], chain[random() % 40]);
        std::vector<NodeRecord> nodes(neighbours.size());
        // The support is one end of the shuffled chain, from which the best order can run straight
        // to the other end.
        nodes[chain[0]].dofWord.Add(DofKind::Prescribed, TX);

        const NodeOrder given = GivenNodeOrder(nodes, neighbours);
        const NodeOrder best = ImproveNodeOrder(given, neighbours, 2, log);
        EXPECT_LT(best.size, given.size);
        // Trial and error starts from every node that has neighbours, including the two starts
        // used before, so it cannot end with a larger size.
        EXPECT_LE(ImproveNodeOrder(given, neighbours, kTrialAndError, log).size, best.size);
        EXPECT_EQ(best.nodes[0], 40);
        ASSERT_TRUE(std::ranges::is_permutation(best.nodes, given.nodes));
        if (extraEdges == 0) {
            // The isolated node takes place 0 and the chain 1 to 40. The support stands at 40 and
            // again at 41, its neighbour at 39: 39 links of reach 1, and 41 - 39 = 2 for the
            // second place.
            EXPECT_EQ(best.size, 39 + 2)
                << "one for each link, and the support once more, two places from its neighbour";
        }
    }
}

/// The renumbering as a plain scan, position by position: slow, but with nothing to get out of order.
struct ScannedRenumbering {
    // Both members refer to the caller's objects, which have to outlive the scan.
    const Adjacency& neighbours;
    const NodeOrder& given;

    int NodeCount() const { return static_cast<int>(neighbours.size()); }
    int Isolated() const {
        return static_cast<int>(std::ranges::count_if(neighbours, [](const auto& list) { return list.empty(); }));
    }

    /// Those that are tried first: supports of high degree, then any node of high degree; each has neighbours.
    std::vector<int> Starts(int schemeCount) const {
        // With kTrialAndError there is no limit, and marking goes on until each node with
        // neighbours is marked.
        const auto wanted = [&](const std::vector<int>& marked) {
            return schemeCount == kTrialAndError || std::ssize(marked) < schemeCount;
        };
        std::vector<int> marked;
        for (int support : given.supports) {
            if (!neighbours[support].empty() && wanted(marked)) marked.push_back(support);
        }
        while (wanted(marked)) {
            int next = -1;
            for (int node = 0; node < NodeCount(); ++node) {
                if (neighbours[node].empty() || std::ranges::count(marked, node) != 0) continue;
                // The strict comparison lets the lowest node number win among equal degrees.
                if (next < 0 || neighbours[node].size() > neighbours[next].size()) next = node;
            }
            if (next < 0) break;
            marked.push_back(next);
        }
        // Starts are tried by ascending node number, not by degree. This decides ties, because a
        // later scheme must be strictly smaller to replace an earlier one.
        std::ranges::sort(marked);
        return marked;
    }

    /// The size of the scheme from `start`, or nothing when it reaches `best`; `nodes` takes its order.
    std::optional<std::int64_t> Scheme(int start, std::int64_t best, std::vector<int>& nodes) const {
        const int n = NodeCount();
        const int j = Isolated();
        // Isolated nodes fill the first j places, and each support gets a second place from n on,
        // behind all nodes. `position` knows the place below n alone. For a chain a-b-c with
        // support a, the start, the places become c, b, a, a with reaches 0, 1, 1 and 2: size 4.
        std::vector<int> at(n + given.supports.size(), -1);  // the node at each position
        std::vector<int> position(n, -1);
        for (int k = 0; k < j; ++k) {
            at[k] = given.nodes[k];
            position[at[k]] = k;
        }
        std::ranges::copy(given.supports, at.begin() + n);
        // Places are filled downwards, and `low` is the lowest one taken so far.
        int low = n - 1;
        at[low] = start;
        position[start] = low;
        const auto unplaced = [&](int node) { return position[node] < 0; };
        // Counts the places already held by neighbours of the node; a support among them counts
        // once for its copy and once more when it is placed itself.
        const auto occurrences = [&](int node) {
            std::int64_t count = 0;
            for (int neighbour : neighbours[node]) count += std::count(at.begin() + j, at.end(), neighbour);
            return count;
        };
        std::int64_t size = 0;
        for (int k = std::ssize(at) - 1; k >= j; --k) {
            // An empty place means that the part of the graph reached so far is used up. The
            // lowest unplaced node then begins the next part; there is one, since empty places and
            // unplaced nodes are equal in number.
            if (k < n && at[k] < 0) {
                int first = 0;
                while (!unplaced(first)) ++first;
                at[k] = first;
                position[first] = low = k;
            }
            const std::vector<int>& around = neighbours[at[k]];
            std::int64_t reach = 0;
            if (low > j && std::ranges::any_of(around, unplaced)) {
                // One neighbour is placed at a time, since each placement changes the counts for
                // the rest. On equal counts the one listed first wins.
                while (std::ranges::any_of(around, unplaced)) {
                    int chosen = -1;
                    for (int candidate : around) {
                        if (unplaced(candidate) && (chosen < 0 || occurrences(candidate) > occurrences(chosen))) {
                            chosen = candidate;
                        }
                    }
                    --low;
                    at[low] = chosen;
                    position[chosen] = low;
                }
                reach = k - low;
            } else {
                int lowest = k;
                // Here all neighbours have places. Those above k leave `lowest` at k, which gives
                // a reach of 0.
                for (int neighbour : around) lowest = std::min(lowest, position[neighbour]);
                reach = k - lowest;
            }
            size += reach;
            if (size >= best) return std::nullopt;
        }
        // `nodes` is written on success alone. Best passes its current best order here, and a
        // scheme that was given up must leave it whole.
        nodes.assign(at.begin(), at.begin() + n);
        return size;
    }

    NodeOrder Best(int schemeCount) const {
        NodeOrder best = given;
        for (int start : Starts(schemeCount)) {
            if (const auto size = Scheme(start, best.size, best.nodes)) best.size = *size;
        }
        return best;
    }
};

TEST(NodeOrder, GivesTheOrderOfAScanThatFollowsEachStep) {
    MessageLog log([](std::string_view) {});
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
        const int count = 6 + static_cast<int>(random() % 30);
        Adjacency neighbours(count);
        std::vector<NodeRecord> nodes(count);
        // Members of two to four nodes, and a few nodes left without any; ties in degree abound.
        for (int member = 0; member < count + static_cast<int>(random() % count); ++member) {
            std::vector<int> ends;
            for (int i = 0, size = 2 + static_cast<int>(random() % 3); i < size; ++i) {
                // The last two nodes are never drawn and stay isolated. A node drawn twice for one
                // member is skipped below as a == b.
                ends.push_back(static_cast<int>(random() % (count - 2)));
            }
            for (int a : ends) {
                for (int b : ends) {
                    if (a != b && std::ranges::count(neighbours[a], b) == 0) neighbours[a].push_back(b);
                }
            }
        }
        for (int node = 0; node < count; ++node) {
            if (random() % 5 == 0) nodes[node].dofWord.Add(DofKind::Prescribed, TX);
        }
        const NodeOrder given = GivenNodeOrder(nodes, neighbours);
        const ScannedRenumbering scan{neighbours, given};
        for (int schemes : {1, 2, 4, kTrialAndError}) {
            const NodeOrder expected = scan.Best(schemes);
            const NodeOrder found = ImproveNodeOrder(given, neighbours, schemes, log);
            EXPECT_EQ(found.size, expected.size) << "trial " << trial << ", " << schemes << " schemes";
            // Comparing the order as well as the size pins down the tie rules: two orders of equal
            // size would otherwise pass.
            EXPECT_EQ(found.nodes, expected.nodes) << "trial " << trial << ", " << schemes << " schemes";
            EXPECT_EQ(found.supports, given.supports);
        }
    }
}

TEST(Mass, FollowsIdenticalCoupledAndLocalDofs) {
    const Model identical = PrepareModel(PortalWithDofs("node N3 N4 identical TX"));
    EXPECT_FLOAT_EQ(MassAt(identical, 2, TX), 50);
    EXPECT_EQ(MassAt(identical, 2, RY), 0);
    EXPECT_FALSE(identical.dofFlags[identical.nodes[2].dofNumbers[RY]].Has(DofFlag::Mass));

    const Model coupled = PrepareModel(PortalWithDofs("multi-coupled TX(N4)=0.5TX(N3)+0.5TZ(N3)"));
    // The mass goes to a master with the square of its factor: 30 × 0.5² = 7.5 joins N3's own 20,
    // which makes 27.5.
    EXPECT_FLOAT_EQ(MassAt(coupled, 2, TX), 20 + 30 * 0.25F);
    EXPECT_TRUE(coupled.dofFlags[coupled.nodes[3].dofNumbers[TX]].Has(DofFlag::Mass));

    // On an inclined roller the whole mass moves along the one axis that is left.
    const Model roller = PrepareModel(With(PortalWithDofs("node N4 TDOF local LC1\nnode N4 eliminate TZ"), "//node DOF",
                                           "//local coordinate\nLC1 origin (0 0 0) angle (0 30)\n//node DOF"));
    // With a level axis the next check would prove nothing, as no share of the mass could be lost
    // by projection.
    ASSERT_NE(roller.coordSystems.at(1).axes[0][2], 0);
    EXPECT_FLOAT_EQ(roller.equationMass.at(roller.nodes[3].LocalEquation(TX)), 30);
}

TEST(Mass, LimitsTheModesAndPicksTheMasterDisplacement) {
    TestProject project;
    project.folder.Write("ground.txt", kGroundRecord);
    const std::string source = With(DynamicPortal("TX file = ground.txt"), "extract = 1", "extract = 20");
    ASSERT_EQ(project.Prepare(source), 0) << project.told;
    // This refers into the project's model, so it shows the new values after each later Prepare.
    const ModelHeader& header = project.model.header;
    EXPECT_THAT(project.Messages(), ElementsAre(28));
    // Two nodes with mass along TX and TZ allow four modes, so the 20 asked for are cut and
    // message 28 is given.
    EXPECT_EQ(header.modeCount, 4);
    EXPECT_EQ(header.modeVectorCount, 4);
    ASSERT_GE(project.model.nodes.size(), 4U);
    EXPECT_EQ(header.masterDispDof, project.model.nodes[3].dofNumbers[TX]) << "the heavier of the two";
    EXPECT_FALSE(header.HasSecondMasterDisp());

    ASSERT_EQ(project.Prepare(With(source, "TX file", "TZ file")), 0);
    EXPECT_EQ(header.masterDispDof, project.model.nodes[3].dofNumbers[TZ]);
    EXPECT_EQ(project.Prepare(With(With(source, "N3 W=200", "N3 Wz=200"), "N4 W=300", "")), 30);

    // The lumped masses still decide the modes where the analysis forms its own mass matrix.
    ASSERT_EQ(project.Prepare(With(source, "TX file", "nondiagonal mass matrix\nTX file")), 0) << project.told;
    EXPECT_TRUE(header.Has(DampingFlag::NondiagonalMass));
    EXPECT_EQ(header.modeCount, 4);
    EXPECT_FLOAT_EQ(MassAt(project.model, 3, TX), 30);
}

}  // namespace
}  // namespace kovra::kv1::test
