#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <variant>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"

// The hysteresis loop tracer of the HD test bench. It drives one spring of the tested HD through the increments that
// the bench hands it, by the rules an analysis uses, and writes the points of each step into the bench's buffer:
//
//     QOLT_initialize(tracer, code, record, state, skeletonOnly);      // state: the bench's zeroed HdStateBuffer
//     n = QOLT_entry(tracer, buffer.subspan(count), increment);        // (force, deformation) pairs
//     count += n;  uf = buffer[count];  stop = buffer[count + 1] != 0;
//
// The state words are those of the model's state struct, valid right after initialising. Which spring is traced:
//   U-type record             the record itself
//   strain-independent ring   spring 0 (along x) as the analysis builds it: the rule block with its own crack and
//                             yield forces and K0
//   strain-dependent ring     one spring of the bearing model
//   spring group              one spring of a multi-spring section: force is stress, deformation is strain

namespace kovra::qolt {

/// The floats of the bench's point buffer that steps may fill; no step is taken once they are used.
inline constexpr std::uint32_t kPointLimit = 130944;
/// What one step writes at most: its point, then the UF value and the stop mark.
inline constexpr std::uint32_t kStepFloats = 4;

/// The record that the bench tests: a U-type or S-type HD, whole, or one spring group of an M-type record.
using TestedRecord = std::variant<std::reference_wrapper<const HdRecord>, std::reference_wrapper<const SpringGroup>>;

/// Whether the bench may test the record: not EL1, not a deficient U-type record, and VED only where its amplitude is
/// that of the companion value.
bool IsTestable(const HdRecord& record);

/// One traced spring. It keeps a copy of the parameters it traces, and writes the state that it was initialised with.
class LoopTracer {
public:
    /// The model traced; `EL1` before the first initialisation.
    HdModel Model() const { return model_; }
    /// The parameters as the rule reads them, read as R(n) by the bench's panels: the U-type record, the spring-0
    /// view of a strain-independent ring, or the strain-dependent ring itself. Null for a spring group.
    const HdRecord* Record() const {
        return (kind_ == Kind::Uniaxial || kind_ == Kind::RingSpring) ? &record_ : nullptr;
    }
    /// The spring group traced; null for the other kinds.
    const SpringGroup* Group() const { return kind_ == Kind::Group ? &group_ : nullptr; }

private:
    friend bool QOLT_initialize(LoopTracer&, unsigned, TestedRecord, HdStateBuffer&, bool);
    friend std::uint32_t QOLT_entry(LoopTracer&, std::span<float>, float);

    /// What the spring is, which decides how its energy is kept.
    enum class Kind { None, Uniaxial, RingSpring, Group };

    Kind kind_ = Kind::None;
    HdRecordBuffer record_{};
    SpringGroup group_{};
    HdModel model_ = HdModel::EL1;
    bool skeletonOnly_ = false;
    HdStateBuffer* state_ = nullptr;
};

/// Makes `state` the virgin state of the tested spring; `skeletonOnly` loads it monotonically, so that a reversal
/// runs back along the skeleton. False, with the state cleared and no spring to trace, when `code` is not the
/// record's model or the record cannot be tested. The state must outlive the tracer's use of it.
bool QOLT_initialize(LoopTracer& tracer, unsigned code, TestedRecord record, HdStateBuffer& state, bool skeletonOnly);

/// Advances the spring by a signed increment and appends the point reached as (force, deformation). Behind it go
/// the UF value, K·increment + f − f' with the stiffness and force before the step, and the stop mark: 1 when the
/// rule met a branch it does not know, else 0. Returns the floats of the points (2), or 0 without a step when `out`
/// has less than `kStepFloats` of room or nothing was initialised; a stop mark is then written where it fits.
std::uint32_t QOLT_entry(LoopTracer& tracer, std::span<float> out, float increment);

}  // namespace kovra::qolt
