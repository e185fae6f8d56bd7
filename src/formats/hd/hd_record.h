#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/hd/hd_model.h"
#include "formats/hd/side.h"

/// Asserts the byte offset of a field. Parameter and state structs extend their heads by inheritance, for which
/// `offsetof` works but draws a warning.
#define KOVRA_ASSERT_OFFSET(Record, field, offset)                                                                   \
    _Pragma("GCC diagnostic push")                                                                                   \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") static_assert(offsetof(Record, field) == (offset)); \
    _Pragma("GCC diagnostic pop") static_assert(true)

namespace kovra {

/// The kind of a record: the first letter of its name.
enum class HdKind : char { MultiSpring = 'M', ShearSprings = 'S', Uniaxial = 'U' };

/// The flag byte of a record. The upper bits mean what the model makes of them; each meaning has a name here.
enum class HdRecordFlag : std::uint8_t {
    Referred = 0x01,         ///< a member or a section refers to the record
    CrackDuctility = 0x02,   ///< option "/c": ductility is measured from the crack point
    Deficient = 0x04,        ///< no stiffness or strengths: only a template for automatic HD
    CrackRatioGiven = 0x08,  ///< the A group is given
    YieldRatioGiven = 0x10,  ///< the B group is given
    RatiosGiven = 0x18,      ///< both of them
    HasCrackPoint = 0x20,    ///< the skeleton has a C group
    SoftDescent = 0x40,      ///< option "/s": a descending line hands out a tiny positive stiffness
    UltimateAsRatio = 0x80,  ///< CP4, OO4, PO4, KV4: U is a multiple of the yield deformation, not a force

    StrainDependent = 0x80,  ///< S-type: the springs follow a bearing model
    FrictionLaw = 0x7E,      ///< SLD: one of these bits selects the law of friction

    FrictionSd = 0x02,  // SLD: the laws, by their options "/sd", "/oi" ...
    FrictionOi = 0x04,
    FrictionBs = 0x08,
    FrictionTg = 0x10,
    FrictionE = 0x20,
    FrictionDd = 0x40,
    LeadOptionB = 0x10,  ///< LRB, LRS: option "/b"
    StrainInput = 0x08,  ///< SHD, SRO: the reference force follows from a reference strain

    HasBilinearConcrete = 0x02,  // M-type: its materials, noted when a section's state is set up
    HasTrilinearConcrete = 0x04,
    HasCurvedConcrete = 0x08,
    HasOneSidedSteel = 0x10,
    HasTrilinearSteel = 0x20,
    HasHardeningSteel = 0x40,
    SymmetricSteel = 0x80,

    LinearAboveBalance = 0x40,    ///< AM1, AM2, form "L(": the N-M curves are straight above the balance force
    LinearCurves = 0x80,          ///< AM1, AM2, form "V(": they are straight on both sides of it
    CompanionAmplitude = 0x80,    ///< VED: the amplitude is that of the companion value, not of the deformation
    DegradingUnloading = 0x02,    ///< AS2, option "/d": the positive side unloads softer as the negative degrades
    HoldAtYield = 0x02,           ///< AC2, option "/r": beyond yield the force is held until the next unloading
    BoundedByVirginCurve = 0x02,  ///< SGA, option "/b": reloading ends where it meets the virgin skeleton
    CyclicUnloading = 0x08,       ///< SGA: the unloading stiffness follows the number of cycles
    LogLogFatigue = 0x10,         ///< SGA, option "/logS": the S-N relation is log-log, not semi-log
    SoilSlip = 0x80,              ///< SGA, option "/s": a gap without force opens, and closes stiffly
};

/// The deformation components that a U-type record serves.
enum class HdComponent : std::uint16_t {
    BendingYz = 0x1,
    BendingXz = 0x2,
    ShearX = 0x4,
    ShearY = 0x8,
    Axial = 0x20,
    Torsion = 0x40,
    PanelX = 0x80,
    PanelY = 0x100,
    Translation = 0x1000,
    Rotation = 0x2000,
    TranslationalDamping = 0x4000,
    RotationalDamping = 0x8000,

    Bending = 0x3,
    Shear = 0xC,
    Panel = 0x180,
    Damping = 0xC000,
};

inline constexpr std::size_t kMaxHdNameLength = 12;

/// The head of one set of hysteresis data. The parameters of its model follow it; `HdAs` reaches them.
struct HdRecord {
    FixedText<kMaxHdNameLength + 1> name{};
    Flags<HdRecordFlag> hdFlags{};
    std::uint16_t hdComponent{};  ///< U: `Components`; S: `SpringModel`; M: the number of spring groups
    std::uint16_t hdModel{};      ///< U: `Model`; S: `SpringCount`; M: the low half of the spring count
    std::uint16_t reserved{};
    std::int32_t length{};  ///< bytes of the whole record

    HdKind Kind() const { return static_cast<HdKind>(name.Empty() ? '\0' : name.View()[0]); }
    /// The user's names have a digit in second place; those built from sections have a letter.
    bool IsUserDefined() const { return name.View().size() > 1 && name.View()[1] >= '0' && name.View()[1] <= '9'; }
    bool Has(Flags<HdRecordFlag> bits) const { return hdFlags.Has(bits); }

    // U-type records.
    HdModel Model() const { return static_cast<HdModel>(hdModel); }
    void SetModel(HdModel model) { hdModel = static_cast<std::uint16_t>(model); }
    Flags<HdComponent> Components() const { return Flags<HdComponent>::FromWord(hdComponent); }
    void SetComponents(Flags<HdComponent> components) { hdComponent = components.ToWord(); }

    // S-type records.
    HdModel SpringModel() const { return static_cast<HdModel>(hdComponent); }
    void SetSpringModel(HdModel model) { hdComponent = static_cast<std::uint16_t>(model); }
    int SpringCount() const { return hdModel; }
    void SetSpringCount(int count) { hdModel = static_cast<std::uint16_t>(count); }
    bool IsStrainDependent() const { return Has(HdRecordFlag::StrainDependent); }
};
static_assert(sizeof(HdRecord) == 24 && offsetof(HdRecord, hdFlags) == 13 && offsetof(HdRecord, length) == 20);

/// What every U-type record begins with, and the whole of EL1 and ET1.
struct UniaxialHd : HdRecord {
    float initialStiffness{};  ///< K0. Rules use the state's, which is divided by the member's length.
};

/// The skeleton that most uniaxial models share; their further parameters follow from byte 60.
/// Bilinear models leave the crack force 0 and the ratio after cracking 1.
struct SkeletonHd : UniaxialHd {
    Sided crackForce{};      ///< C
    Sided yieldForce{};      ///< Y; 0 on a side that a one-sided model does not have
    Sided postCrackRatio{};  ///< A: stiffness from cracking to yield, over K0
    Sided postYieldRatio{};  ///< B: stiffness after yield, over K0
};
static_assert(sizeof(SkeletonHd) == 60);
KOVRA_ASSERT_OFFSET(SkeletonHd, yieldForce, 36);

/// The skeleton with an ultimate point: CP4, OO4, PO4, KV4, EL4, SD4 and SD5.
struct QuadrilinearHd : SkeletonHd {
    Sided ultimate{};           ///< U: a force, or a ratio with `UltimateAsRatio`; 0 for no ultimate point
    Sided postUltimateRatio{};  ///< G: stiffness beyond the ultimate point, over K0
};
static_assert(sizeof(QuadrilinearHd) == 76);

/// A record seen as the parameter struct of its model. The record must lie in a table or a `UniaxialHdBuffer`,
/// and its kind and model must be the struct's.
template <typename Parameters>
const Parameters& HdAs(const HdRecord& record) {
    static_assert(std::is_base_of_v<HdRecord, Parameters>);
    return static_cast<const Parameters&>(record);
}
template <typename Parameters>
Parameters& HdAs(HdRecord& record) {
    static_assert(std::is_base_of_v<HdRecord, Parameters>);
    return static_cast<Parameters&>(record);
}

/// Room for the U-type record of any model.
struct UniaxialHdBuffer : SkeletonHd {
    std::array<float, 13> modelWords{};

    /// A record of the model with its length set and every parameter 0.
    static UniaxialHdBuffer Of(HdModel model);
    /// A copy of a whole U-type record; the words beyond its length are 0.
    static UniaxialHdBuffer CopyOf(const HdRecord& record);
    /// Writes this record over one of the same length.
    void CopyTo(HdRecord& record) const;

    /// The float words behind the head, as far as the record's length reaches: K0, the skeleton's pairs positive
    /// side first, then the model's own words.
    std::vector<float> ParameterWords() const;
    /// The bytes of the record, as far as its length reaches within the buffer.
    std::vector<std::byte> Bytes() const;
};
static_assert(sizeof(UniaxialHdBuffer) == 112 && sizeof(UniaxialHdBuffer) == sizeof(HdRecord) + 22 * sizeof(float));

/// What a rule reads its parameters from: an `HdRecord`, or a spring group inside an M-type record.
class HdParameters {
public:
    template <typename Record>
    requires std::is_class_v<Record>
    explicit HdParameters(const Record& record) : record_(&record) {}

    template <typename Parameters>
    const Parameters& As() const {
        return *static_cast<const Parameters*>(record_);
    }

private:
    const void* record_;
};

}  // namespace kovra
