#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "ui/findings.h"
#include "ui/prompter.h"

namespace kovra::app {

/// The shapes of the shape list, in its order, and their names there.
inline constexpr std::array<AreaShape, 21> kAreaShapes{
    AreaShape::Square,          AreaShape::Rectangle,  AreaShape::Slab,        AreaShape::Wall,    AreaShape::Triangle,
    AreaShape::Circle,          AreaShape::Oval,       AreaShape::RolledSteel, AreaShape::HSteel,  AreaShape::ISteel,
    AreaShape::LSteel,          AreaShape::Channel,    AreaShape::Plate,       AreaShape::Box,     AreaShape::Pipe,
    AreaShape::SingleBar,       AreaShape::BarsAlongX, AreaShape::BarsAlongY,  AreaShape::BarLine, AreaShape::BarMatrix,
    AreaShape::BarCircumference};
inline constexpr std::array<std::string_view, 21> kAreaShapeNames{
    "Square",        "Rectangle",         "Slab",
    "Wall",          "Triangle concrete", "Circle",
    "Oval",          "Structural steel",  "H-steel",
    "I-steel",       "L-steel",           "Steel channel",
    "Steel plate",   "Steel box",         "Steel pipe",
    "Single rebar",  "X-direction rebar", "Y-direction rebar",
    "Line up rebar", "Matrix rebar",      "Circumference rebar"};

/// Counts and ties are stored in 16 bits: a field admits no more than that.
inline constexpr std::uint32_t kMostAreaCount = 65535;

/// The values behind the fields of the basic area dialog. Lengths are in the display length unit of the section
/// data; the rotation is in degrees. Names are as typed.
struct BasicAreaValues {
    float B = 0, D = 0, tf = 0, tw = 0;
    float B2 = 0;  ///< second flange width of an I-steel
    float rotation = 0;
    float x0 = 0, y0 = 0;
    float Rx = 0;  ///< cover, spacing in x or radius in x, by shape
    float Ry = 0;  ///< spacing of layers or bars, spacing in y or radius in y, by shape
    float hoopSpacing = 0;
    std::uint32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    std::uint32_t tiesX = 0, tiesY = 0;

    std::string concrete;       ///< 8 characters
    std::string steel;          ///< 8
    std::string steel2;         ///< 11: the second steel, or the rolled shape's name
    std::string rebarMaterial;  ///< 8
    std::string rebar;          ///< 7
    std::string rebar2;         ///< 7: empty for the rebar itself
    std::string midRebar;       ///< 7: the wall's middle layers
    std::string hoopMaterial;   ///< 8
    std::string hoopBar;        ///< 7

    friend bool operator==(const BasicAreaValues&, const BasicAreaValues&) = default;
};

/// The fields and controls of the dialog whose caption or enabling follows the shape.
enum class AreaControl {
    ShapeList,
    B,
    D,
    Tf,
    Tw,
    B2,
    Concrete,  ///< the concrete's name and its picker
    Steel,     ///< the steel's name and its picker
    Steel2,    ///< the second steel or rolled shape, and its picker
    CoordinateGroup,
    X0,
    Y0,
    Rotation,
    RebarMaterial,
    Rebar,
    Rebar2,
    Rebar2Picker,  ///< enabled for fewer shapes than its field
    MidRebar,
    RectangleRebar,     ///< check box: a circle's bars on a rectangle, or a bar layout's reflection
    FirstArrangement,   ///< radio button 1 of 4: four-side, slab centre bar, wall single bar, origin reflection
    SecondArrangement,  ///< four-corner, slab double bar, wall double bar, x-axis reflection
    ThirdArrangement,   ///< bottom/top layer, slab top bar, wall triple bar, y-axis reflection
    FourthArrangement,  ///< slab bottom bar, wall quadruple bar, x and y reflection
    N1,
    N2,
    N3,
    N4,
    Rx,
    Ry,
    BarsInConfinement,  ///< check box; of a steel box, its round corners
    ConfinedCore,       ///< check box
    HoopMaterial,
    HoopBar,
    HoopSpacing,
    DiamondHoop,   ///< check box
    CircularHoop,  ///< check box
    TiesX,
    TiesY,
};

/// The name fields, each with the check that runs when it is left.
enum class AreaName { Concrete, Steel, Steel2, RebarMaterial, Rebar, Rebar2, MidRebar, HoopMaterial, HoopBar };

/// The list from which a name field's picker chooses.
enum class AreaPickList { Concrete, Steel, SteelShape, Rebar };

/// What the data check found: errors in the low 16 bits, notices in the high ones.
enum class AreaFinding : std::uint32_t {
    BarsWithoutConcrete = 0x1,
    CoverRefused = 0x8,
    SpacingRefused = 0x10,
    DataRefused = 0x20,
    NoHost = 0x40,
    TooManyBars = 0x80,
    SquareCountNotFourfold = 0x100000,
    SquareCornerCountChanged = 0x200000,
    RectangleSideCountChanged = 0x400000,
    RectangleCornerCountChanged = 0x800000,
    CircleCountRaised = 0x1000000,
    OvalCountRaised = 0x2000000,
    MatrixCountRaised = 0x4000000,
    LayoutCountRaised = 0x8000000,
    HoopsWithoutBars = 0x10000000,
    HoopSpacingZero = 0x20000000,
};
inline constexpr std::uint32_t kAreaErrorBits = 0xFFFF;

/// The indices that the names resolve to, and the codes that the radio buttons give, as the record holds them.
struct AreaReferences {
    std::uint16_t concrete = 0;
    std::uint16_t steel = 0;   ///< the bars' steel, or the plate steel of a steel shape
    std::uint16_t second = 0;  ///< the second rebar, the second steel, or the rolled shape
    std::uint16_t rebar = 0;
    std::uint16_t midRebar = 0;
    std::uint16_t wallCode = 0;  ///< the layers of a wall, 2 more with a middle bar
    std::uint16_t arrangement = 0;
    std::uint16_t hoopMaterial = 0;
    std::uint16_t hoopBar = 0;
};

/// What OK writes: the edited area, the host of a hollow area with its confinement bits cleared, and the other
/// hollow areas that take a new concrete from the area that they cut.
struct AreaEdit {
    BasicArea area{};
    struct Host {
        std::size_t index;
        Flags<AreaFlag> flags;
    };
    std::optional<Host> host{};
    struct Hollow {
        std::size_t index;
        std::uint16_t concreteId;
    };
    std::vector<Hollow> hollows{};
};

/// How a data check ends: the dialog stays (with a text for the message line when a name refused it), closes
/// as accepted with the edit to apply, or closes as cancelled with nothing changed.
struct AreaCheck {
    ui::CommitResult result = ui::CommitResult::Stay;
    std::string message{};
    std::optional<AreaEdit> edit{};
    /// The name field that refused the data, for the dialog to give the cursor to.
    std::optional<AreaName> refusedName{};
};

/// One basic area of a section as its dialog shows it: the display values, the working kind with the options
/// of the check boxes and radio buttons, the captions and enabling by shape, the checks of the name fields, and
/// the data check that validates the values and builds the record. Nothing here changes the model: the caller
/// applies the edit that an accepted check returns. The section and the table must outlive the draft.
///
/// A form binds its numbers to `values` (counts and ties within 0 to `kMostAreaCount`), its names to `Name` with
/// `NameLimit` and `LeaveName`, its check boxes and radio buttons to `Checked` and `SetChecked`, the shape list to
/// `ShapeIndex` and `ChooseShape`, and its labels and enabling to `Caption` and `Enabled`.
class BasicAreaDraft {
public:
    BasicAreaDraft(const MT_table& table, const SectionDataHead& head, UnitPair modelUnits, const Section& section,
                   std::size_t areaIndex);

    /// "KOVRA - Basic Area Data of Section: " with the name, and the area's place when there are several.
    std::string Title() const;
    /// "Unit: " with the display length unit.
    std::string UnitText() const;

    BasicAreaValues values;
    /// The kind word being edited: the shape and its option bits.
    Flags<AreaFlag> kind;
    /// Square, rectangle: the bars are spaced from the four corners.
    bool fourCorner = false;
    /// Wall: 0 double (or single), 1 triple, 2 quadruple.
    int wallLayers = 0;

    AreaShape Shape() const;
    /// The place of the working shape in `kAreaShapes`; -1 when the area has none.
    int ShapeIndex() const;
    /// The shape list's selection: the shape changes, keeping those of the new shape's default bits that the
    /// working kind had. The values stay.
    void ChooseShape(int index);

    std::string Caption(AreaControl control) const;
    bool Enabled(AreaControl control) const;
    /// The state of a check box or radio button, which follows the working kind.
    bool Checked(AreaControl control) const;
    /// A click on a check box or radio button; a radio button is only ever switched on.
    void SetChecked(AreaControl control, bool on);

    std::string& Name(AreaName field);
    /// The most characters that a name field takes.
    static int NameLimit(AreaName field);
    /// Leaving a name field: its check, which may change the working kind. The text for the message line when
    /// the name is unknown or required; leaving is never refused.
    std::optional<std::string> LeaveName(AreaName field);
    AreaPickList PickList(AreaName field) const;
    /// A name chosen in a picker; the hoop and bar materials switch hoops and bars on.
    void Picked(AreaName field, std::string name);

    /// The checks of the names that the working kind needs: the indices, or the message that refuses them. A hoop
    /// bar, spacing or ties typed while no hoop material is named are refused too: the area could not keep them.
    struct NamesChecked {
        std::optional<AreaReferences> references;
        std::string message;
        bool changed = false;  ///< an index other than the stored one
        std::optional<AreaName> refused{};
    };
    NamesChecked CheckNames();

    enum class CheckForm { Saving, Checking };
    /// The data check of OK (saving) and of Cancel (checking): the names, then, in the saving form, the
    /// validation, the findings question and the write-back.
    AreaCheck CheckData(CheckForm form, ui::Prompter& prompter);
    /// The validation of the display values, which it adjusts: the findings word of `AreaFinding` bits.
    std::uint32_t Validate();
    /// The findings of a word, in the system's words.
    static ui::Findings FindingsOf(std::uint32_t word);
    /// The concrete area of the section that a hollow area at the working origin cuts, the edited one excluded.
    std::optional<std::size_t> FindHost() const;
    /// The other hollow areas of the section with the edited one in place: each takes the concrete of the first
    /// concrete area that it cuts. None when one of them would cut no concrete.
    std::optional<std::vector<AreaEdit::Hollow>> OtherHollows(const BasicArea& edited) const;
    /// The record of the values as they stand (no validation), and the host's new flags when one is given.
    AreaEdit WriteBack(const AreaReferences& references, std::optional<std::size_t> host) const;

    /// OK: the saving check.
    AreaCheck Ok(ui::Prompter& prompter);
    /// Cancel and the close box: the checking form, with its questions.
    AreaCheck Cancel(ui::Prompter& prompter);

private:
    /// A name's check: the index it names, or none for an empty name that is accepted; the fault otherwise.
    struct NameCheck {
        std::optional<std::uint16_t> index;
        std::string fault;
    };
    NameCheck CheckName(AreaName field);
    /// A hoop bar, spacing or ties in enabled fields that differ from those shown on opening.
    bool HoopDataTyped() const;
    /// The findings word that the validation builds.
    struct Found {
        std::uint32_t word = 0;
        void Note(AreaFinding finding);
        /// Raises a count that is too small.
        void AtLeast(std::uint32_t& n, std::uint32_t least, AreaFinding finding);
    };
    /// The sizes of a concrete shape and its bars as they will be stored. The checks compare these, as the reader
    /// of the source file does: a typed size equal to one shown is then found equal.
    struct Sizes {
        float B, D, Rx, Ry;
    };
    Sizes StoredSizes() const;
    /// The validation by shape, which adjusts the counts: the bars that the area will have, if it has any.
    std::optional<std::uint64_t> RectangularBarCount(Found& found);
    std::optional<std::uint64_t> ConcreteBarCount(Found& found);
    void ValidateSteel(Found& found) const;
    std::uint64_t LayoutBarCount(Found& found);
    /// The write-back by shape, after the fields that every shape has.
    void WriteConcreteShape(BasicArea& area, const AreaReferences& references) const;
    void WriteSteelShape(BasicArea& area, const AreaReferences& references) const;
    void WriteBarLayout(BasicArea& area, const AreaReferences& references) const;
    void LoadShapeValues();
    void Arrange(AreaControl radio);
    void SetHoopOption(AreaControl box, bool on);
    /// A length in the model's unit: as stored when its value is still the one shown on opening.
    float ToModel(float BasicAreaValues::*length) const;
    bool ValuesChanged() const;

    const MT_table& table_;
    const Section& section_;
    std::size_t index_;
    UnitPair modelUnits_;
    BasicArea stored_;
    float toDisplay_;
    float toModel_;
    float defaultHoopSpacing_;  ///< 200 in the material table's length unit, in the display unit
    std::string displayUnit_;
    BasicAreaValues shown_;   ///< as opened
    BasicAreaValues source_;  ///< the stored lengths behind the values shown, in the model's unit
    bool loadedFourCorner_ = false;
    bool arrangementOn_ = false;
    std::uint16_t arrangement_ = 0;
};

}  // namespace kovra::app
