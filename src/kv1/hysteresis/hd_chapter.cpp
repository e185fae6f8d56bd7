// The chapter HD, and the average capacities from which the analysis takes its default tolerances.

#include <unordered_map>

#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "kv1/hysteresis/hd_stages.h"
#include "kv1/hysteresis/hd_text.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;
using enum HdComponent;

constexpr Flags<HdComponent> kFrameComponents{Bending, Shear, Axial, Torsion};
constexpr Flags<HdComponent> kDeviceComponents{Translation, Rotation, Damping};
constexpr Flags<HdComponent> kForceComponents{Shear, Axial, Translation, TranslationalDamping};
constexpr Flags<HdComponent> kMomentComponents{Bending, Torsion, Rotation, RotationalDamping};

// Sums in double and returns the mean as float. With nothing added the mean is 0, so a model
// without capacities gets 0 and not a division by zero.
class Average {
public:
    void Add(float value) {
        sum_ += value;
        ++count_;
    }
    float Value() const { return count_ != 0 ? static_cast<float>(sum_ / count_) : 0; }

private:
    double sum_ = 0;
    int count_ = 0;
};

/// From the negative strength to the positive one.
float Range(Sided strength) {
    // Negative strengths are stored with their sign, so the difference adds the two magnitudes:
    // 300 and -200 give 500.
    return strength.positive - strength.negative;
}

struct Capacities {
    Average force;
    Average moment;

    void Add(const HdRecord& hd) {
        if (hd.Kind() == HdKind::Uniaxial) {
            AddUniaxial(UniaxialHdBuffer::CopyOf(hd));
        } else if (hd.Kind() == HdKind::MultiSpring) {
            // A multi-spring record counts towards the force average only, with its whole axial
            // range from tension to compression.
            const MultiSpringHead& head = MultiSpringAt(WholeRecord(hd)).head;
            force.Add(head.compressiveCapacity - head.tensileCapacity);
        } else if (!hd.IsStrainDependent()) {
            // The two directions enter as separate values, so such a record weighs twice in the
            // average. A strain-dependent one adds nothing.
            force.Add(Range(HdAs<ShearSpringHd>(hd).xYieldForce));
            force.Add(Range(HdAs<ShearSpringHd>(hd).yYieldForce));
        }
    }

    /// Every model keeps its strengths where the usual skeleton has its crack and yield forces.
    void AddUniaxial(const SkeletonHd& hd) {
        // Adds the value at most once to each average, however many of the record's components
        // match. Components outside `counted` are dropped first, so a model can be kept out of the
        // averages for some uses, such as bending.
        const auto addFor = [&](Flags<HdComponent> counted, float value) {
            const Flags<HdComponent> components = hd.Components() & counted;
            if (components.HasAny(kForceComponents)) force.Add(value);
            if (components.HasAny(kMomentComponents)) moment.Add(value);
        };
        const Flags<HdComponent> all = kFrameComponents | kDeviceComponents;
        const Sided crack = hd.crackForce;
        const Sided yield = hd.yieldForce;
        // clang-format off
        switch (hd.Model()) {
            case EL0: case EL1: case ET1: case EC1: case EFL: case VED: case VH1: case VH2: case VH3: break;
            case EM0:
                // Without a crack force EM0 adds nothing. With one, the yield forces count if the
                // positive one is given, else the crack forces stand in for them.
                if (crack.positive != 0) addFor(kDeviceComponents, Range(yield.positive != 0 ? yield : crack));
                break;
            case AE1: case AS1: case AS2:
                // These models go to the force average whatever components are noted in the
                // record. The sign is turned, so -200 adds 200.
                if (yield.negative != 0) force.Add(-yield.negative);
                break;
            case AC2: case WP5: force.Add(yield.positive); break;
            case SBC: force.Add(yield.negative); break;
            case BD3: case BD4: addFor({Axial, Torsion, Translation, Rotation}, 2 * crack.negative); break;
            case SG3: case SGA: addFor(all.Without(Bending), yield.positive); break;
            case SHD: case SRO: addFor(all, crack.positive); break;
            case EF1: case EF2: addFor(kDeviceComponents, yield.positive); break;
            default:
                // A skeleton without yield forces is left out altogether, because a zero would
                // still raise the count and pull the average down.
                if (Range(yield) > 0) addFor(all, Range(yield));
        }
        // clang-format on
    }
};

bool IsLinear(const Em0Hd& hd) {
    return !hd.HasGap() && !hd.HasPoint(1) && hd.initialRatio.positive == hd.initialRatio.negative;
}

/// Only models whose parameters have made them linear count as such; EL1 does not.
bool NeedsIteration(const HdRecord& hd) {
    if (hd.Kind() != HdKind::Uniaxial) return true;
    // This must come before the switch, which reads parameters that a deficient record need not
    // have.
    if (hd.Has(HdRecordFlag::Deficient)) return false;
    switch (hd.Model()) {
        case EL0: return HdAs<El0Hd>(hd).HasGap() || HdAs<El0Hd>(hd).negativeRatio != 1;
        case EM0: return !IsLinear(HdAs<Em0Hd>(hd));
        case EC1: return HdAs<Ec1Hd>(hd).negativeRatio != 1;
        case EF1: return HdAs<Ef1Hd>(hd).exponent != 1;
        default: return true;
    }
}

}  // namespace

void EchoHdData(const Model& model, ReportWriter& report) {
    report.BeginChapter("HD");
    for (std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        switch (hd.Kind()) {
            case HdKind::Uniaxial: report.Write(UniaxialHdText(hd)); break;
            case HdKind::ShearSprings: report.Write(ShearSpringHdText(hd)); break;
            case HdKind::MultiSpring: report.Write(MultiSpringHdText(hd, model)); break;
        }
    }
}

void ReportHdCapacity(Model& model, MessageLog& log, ReportWriter& report) {
    const std::vector<std::int32_t> offsets = model.hdTable.Offsets();
    std::unordered_map<std::string_view, int> namesakes;
    // Counts the records of each name before the main loop, so that the first of several namesakes
    // can already be reported. The keys are views of the names in the table, which must therefore
    // stay in place until the loop ends.
    for (std::int32_t offset : offsets) ++namesakes[model.hdTable.At(offset).name.View()];

    Capacities capacities;
    for (std::int32_t offset : offsets) {
        const HdRecord& hd = model.hdTable.At(offset);
        const std::string_view name = hd.name.View();
        // Setting the count to 0 on the first visit gives one message for each name: with three
        // namesakes the first sees 3 and prints, and the other two see 0.
        if (std::exchange(namesakes[name], 0) > 1) log.PrintMessage(Kv1Message::CoincidentHd, name);
        // Linking does not mark multi-spring records as referred, so they are exempt from this
        // warning. An unreferred record does not make the model nonlinear, whatever its model is.
        if (hd.Kind() != HdKind::MultiSpring && !hd.Has(HdRecordFlag::Referred)) {
            log.PrintMessage(Kv1Message::UnreferredHd, name);
        } else if (NeedsIteration(hd)) {
            model.header.dampingWord.Set(DampingFlag::Nonlinear);
        }
        // Unreferred and coincident records count towards the averages too.
        capacities.Add(hd);
    }
    model.header.averageForceCapacity = capacities.force.Value();
    model.header.averageMomentCapacity = capacities.moment.Value();
    report.WriteNumber("\n\nAverage force capacity =", model.header.averageForceCapacity);
    report.WriteNumber("\nAverage moment capacity =", model.header.averageMomentCapacity);
}

}  // namespace kovra::kv1
