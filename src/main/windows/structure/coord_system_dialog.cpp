/*
 * Builds the form that edits one coordinate system, defined by passing points, vectors or rotation
 * angles, and a small box with the rules for its name. The controls write straight into draft_,
 * and their enabling conditions read the same draft, so the chosen definition decides which rows
 * take input, while the global system takes none. A new definition or axis goes through
 * draft_.Redefine(); numbers and the name only mark the draft as changed.
 */
#include <fmt/format.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/structure/coord_system_draft.h"
#include "main/windows/structure/draft_dialog.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using Definition = CoordSystemDraft::Definition;
// The position is the axis number that the draft stores, so the order must stay X', Y', Z'.
constexpr std::array kAxisNames{"X'", "Y'", "Z'"};

/// The rules of the names, beside the dialog that asks for one.
class CLcsNameHelpDlg final : public QDialog {
public:
    explicit CLcsNameHelpDlg(QWidget* parent) : QDialog(parent) {
        setWindowTitle("KOVRA - Definition of local coordinate ");
        auto* rules = new QGroupBox("LCS name rules");
        auto* lines = new QVBoxLayout(rules);
        // These lines are only text. The name is tested by the draft's CheckName(), so a change of
        // the rules must be made in both places.
        for (const char* line : {"3~7 characters", "Start with \"LC\"", "Alphabets, numerals", "Case sensitive",
                                 "Last char excluding F", "e.g., LC2, LC2a"}) {
            lines->addWidget(new QLabel(line));
        }
        auto* close = new QPushButton("Close");
        close->setObjectName("Close");
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(rules);
        layout->addWidget(close, 0, Qt::AlignRight);
    }
};

class CLcsDlg final : public DraftDialog<CoordSystemDraft> {
public:
    CLcsDlg(CKovraApp& app, std::int32_t index, QWidget* parent)
        : DraftDialog(app, index, parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel) {
        const auto editable = [this] { return !draft_.IsGlobal(); };
        // Marks the draft as changed and clears the note, so a message about an earlier entry does
        // not stay beside the new one.
        const auto changed = [this] {
            draft_.changed = true;
            ShowDialogNote("");
        };
        // Makes a condition for one definition. `editable` is captured by copy, because the
        // conditions are asked after this constructor has returned and its locals are gone.
        const auto is = [this, editable](Definition definition) {
            return [this, editable, definition] { return editable() && draft_.definition == definition; };
        };
        ui::Form& body = Body();
        ui::Form kinds = body.Row().Box();
        body.Span(4);
        for (const auto& [text, definition] :
             {std::pair{"In passing point", Definition::Points}, std::pair{"In vector", Definition::Vectors},
              std::pair{"In rotation angle", Definition::Angles}}) {
            kinds.Radio(text, ui::Option(draft_.definition, definition)).EnabledWhen(editable).OnChange([this] {
                draft_.Redefine();
            });
        }
        // The rows for points and those for vectors write the same two axis fields of the draft;
        // only the rows of the current definition are enabled.
        AxisRow(body, "Local axis", "passing point 1", 1, Definition::Points);
        AxisRow(body, "Local axis", "passing point 2", 2, Definition::Points);
        AxisRow(body, "Vector 1 for local axis", "", 1, Definition::Vectors);
        AxisRow(body, "Vector 2 for local axis", "", 2, Definition::Vectors);
        body.Row("Angle gamma around local axis");
        // Two radio buttons share one bool. Each setter ignores its argument and writes its own
        // side, so choosing one makes the other read as off.
        body.Radio("X'", ui::Binding<bool>([this] { return !draft_.gammaAboutY; },
                                           [this](bool) { draft_.gammaAboutY = false; }))
            .Named("gamma X'")
            .EnabledWhen(is(Definition::Angles))
            .OnChange([this] { draft_.Redefine(); });
        body.Radio("Y'", ui::Binding<bool>([this] { return draft_.gammaAboutY; },
                                           [this](bool) { draft_.gammaAboutY = true; }))
            .Named("gamma Y'")
            .EnabledWhen(is(Definition::Angles))
            .OnChange([this] { draft_.Redefine(); });
        // The upper limit stops just short of 360, which would be the same direction as 0.
        body.Row("Rotation angle Alpha around global Z-axis")
            .Number(draft_.alpha, 0.0F, 359.999F)
            .EnabledWhen(is(Definition::Angles))
            .OnChange(changed);
        body.Row("Rotation angle Gamma around local X'/Y'")
            .Number(draft_.gamma, 0.0F, 359.999F)
            .EnabledWhen(is(Definition::Angles))
            .OnChange(changed);

        // The two further triples serve both points and vectors but not angles. The origin is
        // needed by each definition, so its group below asks only whether the system is editable.
        const auto notAngles = [this, editable] { return editable() && draft_.definition != Definition::Angles; };
        Point(body.Row().Group("LCS origin"), "0", draft_.origin, editable, changed);
        body.Span(4);
        // The caption is handed over as a function, since it depends on the definition: row 1
        // reads "Point 1" for passing points and "Vector 1" otherwise.
        const auto title = [this](int row) {
            return [this, row] {
                return fmt::format("{} {}", draft_.definition == Definition::Points ? "Point" : "Vector", row);
            };
        };
        Point(body.Row().Group(title(1)), "1", draft_.first, notAngles, changed);
        body.Span(4);
        Point(body.Row().Group(title(2)), "2", draft_.second, notAngles, changed);
        body.Span(4);
        // The limit of 7 matches the longest name that the rules allow. The check waits until the
        // field is left, because a half-typed name such as "LC" is still too short.
        body.Row("Local coordinate system name")
            .Text(draft_.name, 7)
            .EnabledWhen(editable)
            .OnChange(changed)
            .OnLeave([this] { ShowDialogMessage(draft_.CheckName()); });
        AddButton("Definition", [this] { CLcsNameHelpDlg(this).exec(); });
    }

private:
    void AxisRow(ui::Form& body, std::string_view label, std::string_view after, int row, Definition definition) {
        body.Row(label);
        for (int axis = 0; axis < 3; ++axis) {
            // Row 1 edits the first axis and any other row the second; the reference points into
            // the draft, so it outlives this call.
            int& chosen = row == 1 ? draft_.firstAxis : draft_.secondAxis;
            // X', Y' and Z' occur in several rows, so the name adds the row's label and the text
            // after it, as in "Local axis passing point 1 X'". Without a text after it, two spaces
            // stand before the axis.
            body.Radio(kAxisNames[axis], ui::Option(chosen, axis))
                .Named(fmt::format("{} {} {}", label, after.empty() ? "" : after, kAxisNames[axis]))
                .EnabledWhen([this, row, axis, definition] {
                    return !draft_.IsGlobal() && draft_.definition == definition && draft_.AxisEnabled(row, axis);
                })
                .OnChange([this] { draft_.Redefine(); });
        }
        if (!after.empty()) body.Label(after);
    }

    static void Point(ui::Form group, std::string_view suffix, std::array<float, 3>& point,
                      const std::function<bool()>& enabled, const std::function<void()>& changed) {
        group.Row();
        for (int axis = 0; axis < 3; ++axis) {
            // Picks one letter and adds the suffix, so suffix "1" labels the fields X1, Y1 and Z1.
            // Each field edits its element of the draft's array directly.
            group.Label(fmt::format("{}{}", "XYZ"[axis], suffix))
                .Number(point[axis])
                .EnabledWhen(enabled)
                .OnChange(changed);
        }
    }
};

}  // namespace

bool EditCoordSystem(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CLcsDlg dialog(app, opening.index, parent);
    return dialog.Run();
}

}  // namespace kovra::app
