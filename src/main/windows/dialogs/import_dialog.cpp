/*
 * Edits a copy of the import settings, while the file name and the format are held in separate
 * members until OK. Most controls change flags in draft_.options, either one by one or as groups
 * in which one choice replaces another. Commit checks the file against the chosen format, then
 * puts name and format into the draft and hands the whole draft over at once.
 */
#include "main/windows/dialogs/import_dialog.h"

#include "main/app/import.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum ImportOption;

const std::vector<std::string> kFormats{"PEX2004", "DUV2006", "ORB2007", "KELM5"};
// The position of DUV2006 in kFormats, counted from 0; the two must be changed together.
constexpr int kDuvFormat = 1;
const std::vector<std::string> kForceUnits{"kN", "N", "MN", "kg", "kgf", "ton", "tonf", "lp", "kip"};
// The chosen position is what is stored, so the order matters here too. This list has seven
// entries, with foot after ft.
const std::vector<std::string> kLengthUnits{"m", "cm", "mm", "in", "inc", "ft", "foot"};

/// A radio button of options that exclude one another.
ui::Binding<bool> OneOf(Flags<ImportOption>& options, ImportOption option, Flags<ImportOption> group) {
    // The binding keeps a reference to options, which must therefore outlive the form; option and
    // group are copied.
    return {[&options, option] { return options.Has(option); },
            [&options, option, group](bool on) {
                // The button that goes off must change nothing, as the one that comes on does all
                // the work. From BaseFixed to BasePinned, the second button clears all three base
                // flags and sets its own; the order of the two calls does not matter.
                if (!on) return;
                options.Clear(group);
                options.Set(option);
            }};
}

}  // namespace

// The format starts at position 1 if the settings have DuvFormat, otherwise at 0. The button's
// function holds prompter by reference, so the prompter has to live as long as the dialog.
CImportDlg::CImportDlg(ImportSettings& settings, ui::Prompter& prompter, QWidget* parent)
    : FormDialog("KOVRA - Import building data", parent),
      settings_(settings),
      draft_(settings),
      fileName_(settings.fileName.Text()),
      format_(settings.options.Has(DuvFormat) ? kDuvFormat : 0) {
    ui::Form source = Body().Row().Group("Data source");
    Body().Span(2);
    source.Row("Data source format").Choice(format_, kFormats);
    source.Row().Button("Import file", [this, &prompter] {
        ShowDialogNote({});
        // A choice that yields no file leaves the name already in the field.
        fileName_ =
            prompter
                .ChooseFile({ui::FileChoice::Purpose::Open, "Get import data File", {{"Import data file *.*", "*.*"}}})
                .value_or(fileName_);
    });
    source.Text(fileName_, 255).Width(48).Named("file");

    ui::Form units = Body().Group("Data unit");
    units.Row("Force unit").Choice(draft_.units.force, kForceUnits);
    units.Row("Length unit").Choice(draft_.units.length, kLengthUnits);
    AddOptions();
}

void CImportDlg::AddOptions() {
    // Refers to a member of the dialog, so the bindings made from it stay valid after this method
    // returns.
    Flags<ImportOption>& options = draft_.options;
    ui::Form formation = Body().Row().Group("Auto-formation");
    formation.Row().Check("Floor level", ui::Bit(options, FormFloors));
    formation.Row().Check("Frame axial line", ui::Bit(options, FormFrames));

    // Must list every flag offered by the buttons of this group: one left out would stay set
    // beside the new choice.
    const Flags<ImportOption> base{BaseFixed, BasePinned, BaseAsInData};
    ui::Form boundary = Body().Group("Boundary condition");
    boundary.Row().Radio("Base fixed", OneOf(options, BaseFixed, base));
    boundary.Row().Radio("Base pin-support", OneOf(options, BasePinned, base));
    boundary.Row().Radio("As in data", OneOf(options, BaseAsInData, base));

    // A group separate from the base flags, so choosing a slab option leaves the boundary
    // condition alone.
    const Flags<ImportOption> slab{RigidDiaphragm, FreeSlab};
    ui::Form floors = Body().Group("Floor slab options");
    floors.Row().Radio("Rigid diaphragm", OneOf(options, RigidDiaphragm, slab));
    floors.Row().Radio("Free in deformarion", OneOf(options, FreeSlab, slab));

    ui::Form modelling = Body().Row().Group("Options on nonlinear modeling");
    Body().Span(3);
    modelling.Row().Check("RC/SRC section counting rebar-stiffness", ui::Bit(options, RebarStiffness));
    modelling.Check("SRC section counting steel-stiffness", ui::Bit(options, SteelStiffness));
    modelling.Row().Check("RC/SRC section reducing concrete", ui::Bit(options, ReduceConcrete));
    modelling.Check("Section stiffness center for mechanical properties", ui::Bit(options, StiffnessCentre));
    modelling.Row().Check("Varying axial load effect on vertical member", ui::Bit(options, VaryingAxialLoad));
    modelling.Check("Shear deformation  of beam element", ui::Bit(options, BeamShear));
    modelling.Row().Check("Shear deformation  of column element", ui::Bit(options, ColumnShear));
    modelling.Check("Shear deformation  of wall element", ui::Bit(options, WallShear));
}

bool CImportDlg::Commit() {
    const ImportOption format = format_ == kDuvFormat ? DuvFormat : PexFormat;
    // The trimmed name is used both for the check and for storing, so blanks around a typed path
    // do not count.
    const std::string name(Trim(fileName_));
    if (!Accepted(CheckConvertedFile(name, format))) return false;
    // Both format flags are cleared first, since the draft still has the one it was opened with
    // and would otherwise end up with two.
    draft_.options.Clear({PexFormat, DuvFormat});
    draft_.options.Set(format);
    // The same limit of 255 as in the text field.
    draft_.fileName.Assign(name, 255);
    // The only write to settings_, after the check has passed, so a refused file leaves the
    // earlier settings whole.
    settings_ = draft_;
    return true;
}

}  // namespace kovra::app
