/*
 * Puts the static load on in one full iteration, then works off the remaining unbalance in growing
 * shares. `ApplyInitialLoad` must run first, since it resets the iteration count that
 * `BalanceInitialLoad` continues.
 */
#include "kv2/analysis/initial_load.h"

#include <fmt/format.h>

#include <algorithm>

#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {
namespace {

constexpr int kLeastIterationLimit = 16;

/// The first corrections are small, so that the members find their directions of loading before they move far.
constexpr double kFirstShare = 0.001;
constexpr double kShareGrowth = 5.0;
constexpr double kShareGrowsBelow = 0.5;

}  // namespace

void ApplyInitialLoad(const RunContext& run, Equilibrium& equilibrium) {
    run.log.ToFile("\nInitial load analysis");
    run.log.ToCallback("\nInitial load anlysis ......");
    run.model.header.Iteration() = 0;
    run.hysteresis.SetNoRollback(true);
    // This has to precede the iteration, which decomposes the stiffness; neither function here
    // takes it out again.
    equilibrium.AddInitialForceStiffness(+1);
    PrescribeDisplacements(run);
    AbortOnFailure(equilibrium.IterateUnderStaticLoad());
}

void BalanceInitialLoad(const RunContext& run, Equilibrium& equilibrium) {
    ModelHeader& header = run.model.header;
    const int limit = std::max<int>(header.iterationLimit, kLeastIterationLimit);
    // The share runs 0.001, 0.005, 0.025, 0.125, 0.625 and then stays, as 0.625 is no longer below
    // 0.5.
    for (double share = kFirstShare;; share *= share < kShareGrowsBelow ? kShareGrowth : 1.0) {
        run.solver.FindFirstChangedEquation();
        if (++header.Iteration() >= limit || equilibrium.IsBalanced(TolerancesOf(header))) break;
        equilibrium.ScaleUnbalance(share);
        MoveChangedSupports(run);
        run.log.Print(fmt::format("\n{}-iteration of initial load anlysis", header.Iteration()));
        AbortOnFailure(equilibrium.IterateUnderStaticLoad());
    }
    // The loop breaks off before its own call, so the last unbalance still needs this.
    MoveChangedSupports(run);
}

}  // namespace kovra::kv2
