#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/hd/hd_model.h"

namespace kovra {

/// The entry fields of the U-type editor. A primed field is the negative side, or the second of a pair.
enum class HdField : std::uint8_t {
    K0,
    Fc,
    FcPrime,
    Fy,
    FyPrime,
    Alpha,
    AlphaPrime,
    Beta,
    BetaPrime,
    U,
    UPrime,
    Gamma,
    GammaPrime,
    P1,
    P2,
    P3,
    P4,
    P5,
    P6,
    P7,
    P8,
    Ks,  ///< SGA's cycle fields
    S1,
    Sc,
    F0,
    N0,
    Derived,  ///< a byte that the store computes from the fields and the load does not read
};

/// How a field's byte holds the entered value.
enum class HdFieldStore : std::uint8_t {
    Plain,        ///< the value as entered
    Transformed,  ///< scaled, negated or conditional: the model's own store and load say how
    ShownOnly,    ///< computed by the store, shown again by the load, not edited
    Alternative,  ///< shares its byte with another field; a flag says which of the two it holds
};

/// The text of a label. Greek letters are written as the letters of the symbol font, and `ToGreek` turns them
/// into Unicode.
struct HdLabel {
    std::string_view text;
    bool symbol = false;
};

struct HdFieldLayout {
    HdField field{};
    std::uint8_t offset{};  ///< from the start of the record
    HdFieldStore store = HdFieldStore::Plain;
    HdLabel label{};  ///< empty: the field's default label
};

/// What the store of a model does with the fields as a whole.
enum class HdStoreRule : std::uint8_t {
    Plain,              ///< every field to its byte
    Partial,            ///< only Fy, Fy', β, β′ and the model's own parameters are written
    TrilinearSkeleton,  ///< the crack group of a side only when its yield force is not 0, else 0, 1.0 and 0
    Mirrored,           ///< TL3: α and β serve both sides
    Symmetric,          ///< RO2: the negative side is the positive one negated
    SidedUltimate,      ///< OO4, EL4: the ultimate group of a side only when its yield force is not 0
    Special,            ///< the model's own store
};

struct HdModelLayout {
    HdModel model{};
    HdStoreRule rule{};
    std::span<const HdFieldLayout> fields;
};

/// The captions of the U-type editor's groups and boxes that a model may name otherwise.
enum class HdCaption : std::uint8_t {
    StrengthGroup,   ///< "Strength, strength factor"
    CrackStrength,   ///< "Crack strength"
    YieldStrength,   ///< "Yield strength"
    Ultimate,        ///< "Ultimate/factor"
    UltimateFactor,  ///< "Ult. factor"
    StiffnessGroup,  ///< "Stiffness factor"
    CrackDuctility,  ///< the box "Ductility to crack-point"
    Deficient,       ///< the box "Deficient HD"
};

/// A caption as a model names it. VED names the stiffness group `whenZero` while C0 is 0.
struct HdCaptionText {
    HdCaption caption{};
    std::string_view text;
    std::string_view whenZero{};
};

/// The caption that the editor shows unless the model names it otherwise.
std::string_view DefaultHdCaption(HdCaption caption);
/// The captions that the model names otherwise.
std::span<const HdCaptionText> ModelCaptions(HdModel model);
/// The caption in the model; `zero` asks for the text shown while the model's deciding value is 0.
std::string_view CaptionOf(HdModel model, HdCaption caption, bool zero = false);

/// The layout of a U-type model, 12 (EL0) to 73 (VH3).
const HdModelLayout& UniaxialLayout(HdModel model);

/// The label that a field shows unless its model names it otherwise.
HdLabel DefaultHdLabel(HdField field);

/// The field's label in its model; `Derived` has none.
HdLabel LabelOf(const HdFieldLayout& field);

}  // namespace kovra
