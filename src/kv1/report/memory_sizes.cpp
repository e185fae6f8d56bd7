/*
 * Works out how many words of work memory and how many bytes of results the model calls for, and
 * keeps them in the header. `ComputeMemorySizes` starts from a least size, lets the output scratch
 * raise it, and rejects a size that does not fit 32 bits. `EchoMemorySizes` reports from the
 * header alone, so it must run afterwards, when the counts are final.
 */
#include "kv1/report/memory_sizes.h"

#include <algorithm>
#include <utility>

#include "formats/hd/multi_spring_record.h"
#include "formats/results/element_rows.h"
#include "formats/work_sizes.h"
#include "shared/control/control_constants.h"

namespace kovra::kv1 {
namespace {

constexpr std::int32_t kLeastWorkWords = 8192;
constexpr int kWordBytes = 4;

/// The most springs of one section or ring that a step record holds.
std::int64_t MostOutputSprings(const Model& model) {
    std::int64_t most = 0;
    // Counts a spring set only if output is on for its kind of member, the member is active, this
    // place is marked for output and it has HD. The `kNoHd` test must come before the table is
    // accessed. Sets are compared, not added: 40 and 64 springs give 64.
    const auto take = [&]<typename Member>(const Member& member, OptionFlag<Member> option, const ComponentRef& ref) {
        const MemberKindInfo& info = InfoOf(KindOf(member));
        const bool wanted = model.header.outputWord.HasAny({info.outputAll, info.outputSelected});
        if (!wanted || !IsActive(member) || !OptionFlags(member).Has(option) || ref.hd == kNoHd) return;
        const HdRecord& hd = model.hdTable.At(ref.hd);
        if (hd.Kind() == HdKind::ShearSprings) most = std::max<std::int64_t>(most, hd.SpringCount());
        if (hd.Kind() == HdKind::MultiSpring) {
            most = std::max<std::int64_t>(most, MultiSpringAt(model.hdTable.Data(), ref.hd).head.springCount);
        }
    };
    for (const ColumnRecord& column : model.columns) {
        take(column, ColumnExtraFlag::OutputSection1, column.Section(kEnd1));
        take(column, ColumnExtraFlag::OutputSection2, column.Section(kEnd2));
        take(column, ColumnExtraFlag::OutputShearSprings, column.BiaxialShear());
    }
    for (const WallRecord& wall : model.walls) {
        take(wall, WallFlag::OutputSection1, wall.flexural[kEnd1]);
        take(wall, WallFlag::OutputSection2, wall.flexural[kEnd2]);
    }
    for (const IsolatorRecord& isolator : model.isolators) {
        take(isolator, IsolatorFlag::OutputShearSprings, isolator.shear);
    }
    return most;
}

/// The scratch that the output of one kind of member may need.
std::int64_t OutputWorkWords(const Model& model) {
    const MemberCounts& n = model.header.memberCounts;
    const std::int64_t ranked = std::max({n.beams, n.columns, n.walls, n.shearElements, n.dampers, n.toggles});
    const std::int64_t axial = std::max({n.links, n.cables, n.springs});
    // The largest need is taken, not the sum. With 100 beams, 30 links and no other members, the
    // first two terms are 204 and 120.
    return std::max<std::int64_t>({2 * ranked + 4, 4 * axial, n.isolators + 4, 8 * n.panels,
                                   2 * MostOutputSprings(model),
                                   ElementRowFloats(model, MemberKind::Damper, ResultRecordKind::Extreme),
                                   ElementRowFloats(model, MemberKind::Toggle, ResultRecordKind::Peak) + n.toggles});
}

bool Store(std::int32_t& word, std::int64_t value) {
    // The word is written even when the value does not fit: 3,000,000,000 leaves -1,294,967,296
    // there and returns false, so a caller must not use the word after a false.
    word = static_cast<std::int32_t>(value);
    return std::in_range<std::int32_t>(value);
}

int NodalResultWords(const ModelHeader& header) {
    int dofs = header.outputNodeDofCount + (header.Has(OutputFlag::Supernodes) ? header.supernodeDofCount : 0);
    // The count of all nodes replaces the selected count instead of adding to it.
    if (header.Has(OutputFlag::AllNodes)) dofs = header.dofCount;
    int words = header.Has(OutputFlag::Displacement) ? dofs : 0;
    // The two flags add up to 0, 1 or 2 further values per DOF: 6 DOFs with displacement and
    // velocity give 6 + 6 = 12 words.
    if (header.IsDynamic()) words += dofs * (header.Has(OutputFlag::Acceleration) + header.Has(OutputFlag::Velocity));
    if (header.Has(OutputFlag::Reactions)) words += header.limitedSupportCount + header.prescribedDofCount;
    return header.IsNonlinear() ? words + header.independentDofCount : words;
}

void EchoOutputSizes(const ModelHeader& header, ReportWriter& report) {
    const MemberCounts& n = header.memberCounts;
    // One word per member; dampers, toggles and panels are not counted.
    const int damageWords =
        n.beams + n.columns + n.walls + n.shearElements + n.links + n.cables + n.springs + n.isolators;
    report.Print("\n\nSize of output for element damage information = {}(Byte)", kWordBytes * damageWords);
    report.Print("\nSize of output for all-element results = {}(Byte)", header.outputSizes.peakElementBytes);
    report.Print("\nSize of output for selected-element results = {}(Byte)", header.outputSizes.stepElementBytes);
    report.Print("\nSize of output for nodal results = {}(Byte)", kWordBytes * NodalResultWords(header));
    report.Print("\nSize of output for floor/story results = {}(DWord)", header.floorStoryLayout.floorStoryFloats);
}

}  // namespace

bool ComputeMemorySizes(Model& model) {
    ModelHeader& header = model.header;
    header.workWords = kLeastWorkWords;
    EstimateWorkSize(header);
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
    if (!header.IsFixedLoad()) {
        header.outputSizes = ComputeOutputSizes(model);
        // The maximum can only raise the work size: a need of 204 words leaves a size of 8192 as
        // it is.
        if (!Store(header.workWords, std::max<std::int64_t>(header.workWords, OutputWorkWords(model)))) return false;
    }
    // If the first size does not fit, the second is neither computed nor stored.
    return Store(header.doubleWords, ComputeDoubleWorkSize(header)) &&
           Store(header.singleWords, ComputeSingleWorkSize(header));
}

void EchoMemorySizes(const ModelHeader& header, ReportWriter& report) {
    report.Print("\n\nKOVRA data size = {}(Byte)", header.dataLength);
    report.Print("\nKOVRA double precision memory size = {}(QWord)", header.doubleWords);
    report.Print("\nKOVRA single precision memory size = {}(DWord)", header.singleWords);
    report.Print("\nWorking memory size = {}(DWord)", header.workWords);
    if (!header.IsFixedLoad()) EchoOutputSizes(header, report);
    if (!header.IsNonlinear()) return report.Write("\nElastic structural model");
    report.WriteNumber("\nUnbalanced force tolerance =", header.unbalancedForceTol);
    report.WriteNumber("\nUnbalanced moment tolerance =", header.unbalancedMomentTol);
}

}  // namespace kovra::kv1
