/*
 * Runs the modal dialogs that edit one record of the material table, and draws the sketch of a
 * rolled shape beside its fields. Each dialog holds a draft built from the starting record, and
 * its fields bind to the draft's members, so typing changes the draft and not the caller's record.
 * Rules asked of the draft enable the fields, its Commit decides whether OK may close the dialog,
 * and its Result reaches the caller only after a confirmed run. The sketch keeps no numbers of its
 * own: it reads the same draft at each paint, places the shape first, and derives axes, outline,
 * dimensions and names from that placement.
 */
#include "main/windows/materials/material_dialogs.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "main/materials/steel_shape_outline.h"
#include "shared/text/characters.h"
#include "ui/canvas.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

// The widget is fixed to this width, so Place reckons with the constant; the height has only a
// minimum and is read from the widget.
constexpr int kSketchWidth = 312;
constexpr double kSketchArrowSize = 16;

/// A dimension line with an arrow head at each end.
void DrawDimension(QPainter& painter, const QLineF& line) {
    painter.drawLine(line);
    painter.drawPolyline(ui::MakeArrowHead(line, kSketchArrowSize));
    // The same line reversed, which puts the second head at p1.
    painter.drawPolyline(ui::MakeArrowHead(QLineF(line.p2(), line.p1()), kSketchArrowSize));
}

/// A dialog over a draft with `changed`, `message`, `Caption` and `Commit`: Cancel, Escape and the close box ask
/// before they drop a change.
template <typename Draft>
class RecordDialog : public ui::FormDialog {
public:
    // The draft is built in the initialiser list, so it is complete before a derived constructor
    // binds fields to its members. `more` carries what one draft needs beyond the others, such as
    // the units of a steel shape.
    template <typename Record, typename... More>
    RecordDialog(CKovraApp& app, MaterialSlot slot, const Record& start, QWidget* parent, More... more)
        : FormDialog("", parent), app_(app), draft_(app, slot, start, more...) {
        setWindowTitle(ui::ToQt(draft_.Caption()));
    }

    // The optional holds a plain value even if the draft's Result returns a reference, because the
    // Edit functions below call this on a temporary dialog whose draft is gone when they return.
    std::optional<std::remove_cvref_t<decltype(std::declval<Draft>().Result())>> Result() {
        if (!Run()) return std::nullopt;
        return draft_.Result();
    }

protected:
    // Stay keeps the draft's values on the screen together with its message; the other results are
    // passed on without a word.
    ui::CommitResult Finish() override {
        const ui::CommitResult result = draft_.Commit();
        if (result == ui::CommitResult::Stay) {
            ShowDialogMessage(draft_.message);
            // A draft without `faultField` drops this branch at compile time, so one template
            // serves drafts that name the faulty field and drafts that do not. An empty name
            // leaves the focus where it is.
            if constexpr (requires { draft_.faultField; }) {
                if (!draft_.faultField.empty()) FocusField(ui::ToQt(draft_.faultField));
            }
        }
        return result;
    }

    // An unchanged draft closes without a question. With a change, any answer but Yes returns
    // before QDialog::reject, and the dialog stays open with its values.
    void reject() override {
        if (draft_.changed &&
            app_.prompter.Ask({std::string(kSureToCancelQuestion), ui::Buttons::YesNo}) != ui::Answer::Yes) {
            return;
        }
        QDialog::reject();
    }

    // The fields take copies of this function as their change handler. It marks the draft, which
    // makes reject ask, and clears the note, which spoke of the value before the change.
    std::function<void()> Changed() {
        return [this] {
            draft_.changed = true;
            ShowDialogNote("");
        };
    }

    /// 0 stands for a value not given, shown empty.
    static ui::Binding<std::optional<double>> Given(float& value) {
        // Reading 0 gives an empty field, and an emptied field writes 0 back, so a typed 0 and an
        // empty field end as the same record. The binding keeps a reference, so `value` must live
        // as long as the form; here it is a member of the draft.
        return {[&value] { return value != 0 ? std::optional<double>(value) : std::nullopt; },
                [&value](std::optional<double> given) { value = static_cast<float>(given.value_or(0)); }};
    }

    CKovraApp& app_;
    // The fields refer to members of this object and the conditions reach it through `this`, so it
    // must stay in place and not be replaced while the dialog is open.
    Draft draft_;
};

class CConcreteDlg final : public RecordDialog<ConcreteDraft> {
public:
    CConcreteDlg(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start, QWidget* parent)
        : RecordDialog(app, slot, start, parent) {
        ConcreteValues& v = draft_.values;
        const auto changed = Changed();
        ui::Form& body = Body();
        body.Row("Concrete ID").Text(draft_.id, 8).OnLeave([this] { ShowDialogMessage(draft_.CheckId()); });
        // The choice is bound by a pair of functions and not to modelIndex itself, so that a new
        // model goes through ChangeModel instead of merely overwriting the index.
        body.Label("HN").Choice(
            ui::Binding<int>([this] { return draft_.modelIndex; }, [this](int index) { draft_.ChangeModel(index); }),
            draft_.ModelCodes());
        body.Row("Ec").Number(v.Ec).OnChange(changed);
        body.Label("Gc").OptionalNumber(Given(v.Gc), {0, 1e30, false}).OnChange(changed);
        body.Row().Label(draft_.UnitText()).Span(2);

        // The body's rows hold two pairs of label and field, hence a group spans 4 columns. Span
        // is called on the body and applies to what was placed last, so it has to follow the group
        // before anything else is added to the body.
        ui::Form compression = body.Row().Group("Compression curve");
        body.Span(4);
        compression.Row("Strength, Sc").Number(v.Sc).OnChange(changed);
        // The condition is a function and not a value, since the draft's answer can change while
        // the dialog is open.
        compression.Row("Strain, e0").Number(v.e0).OnChange(changed).EnabledWhen([this] {
            return draft_.PeakStrainEnabled();
        });
        compression.Row("Parameter, v").Number(v.v).OnChange(changed).EnabledWhen([this] {
            return draft_.NuEnabled();
        });
        ui::Form tension = body.Row().Group("Tension curve");
        body.Span(4);
        tension.Row("Tension strength, St").Number(v.St).OnChange(changed);
        tension.Row("Strain parameter, t0").Number(v.t0).OnChange(changed);

        ui::Form ultimate = body.Row().Group("Ultimate curve");
        body.Span(4);
        ultimate.Row("r").Number(v.r).OnChange(changed);
        ultimate.Label("u").Number(v.u).OnChange(changed);
        ultimate.Row("r'").Number(v.rc).OnChange(changed);
        ultimate.Label("u'").Number(v.uc).OnChange(changed);
        using Option = ConcreteDraft::Option;
        const auto options = [this] { return draft_.OptionsEnabled(); };
        // The three radios share draft_.option, each with its own value, so choosing one releases
        // the others. One condition covers them all.
        ultimate.Row().Radio("Step-down", ui::Option(draft_.option, Option::StepDown)).EnabledWhen(options);
        ultimate.Radio("Reload strength decay", ui::Option(draft_.option, Option::ReloadDecay)).EnabledWhen(options);
        ultimate.Radio("Negative stiffness", ui::Option(draft_.option, Option::NegativeStiffness)).EnabledWhen(options);

        ui::Form hysteresis = body.Row().Group("Hysteresis parameter");
        body.Span(4);
        const auto cracks = [this] { return draft_.CrackParametersEnabled(); };
        // Besides the bounds, 0 to 0.5 for tc and 0 to 1 for tu, Admitting is given the value that
        // the record starts with.
        hysteresis.Row("tc").Number(v.tc, ui::Admitting(v.tc, 0.0F, 0.5F)).OnChange(changed).EnabledWhen(cracks);
        hysteresis.Label("tu").Number(v.tu, ui::Admitting(v.tu, 0.0F, 1.0F)).OnChange(changed).EnabledWhen(cracks);
        hysteresis.Row("p1").Number(v.p1).OnChange(changed).EnabledWhen(cracks);
        hysteresis.Label("p2").Number(v.p2).OnChange(changed).EnabledWhen([this] { return draft_.GammaEnabled(); });
    }
};

class CSteelDlg final : public RecordDialog<SteelDraft> {
public:
    CSteelDlg(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start, QWidget* parent)
        : RecordDialog(app, slot, start, parent) {
        SteelValues& v = draft_.values;
        const auto changed = Changed();
        // Turns a rule of the draft into a condition for EnabledWhen. The inner function copies
        // the member pointer, because it is called after this constructor has returned, and calls
        // the rule on the draft as it then is.
        const auto when = [this](bool (SteelDraft::*rule)() const) {
            return [this, rule] { return (draft_.*rule)(); };
        };
        ui::Form& body = Body();
        body.Row("Steel ID").Text(draft_.id, 8).OnLeave([this] { ShowDialogMessage(draft_.CheckId()); });
        body.Label("HN").Choice(
            ui::Binding<int>([this] { return draft_.modelIndex; }, [this](int index) { draft_.ChangeModel(index); }),
            draft_.ModelCodes());
        body.Row("Es").Number(v.Es).OnChange(changed);
        body.Label("Gs").OptionalNumber(Given(v.Gs), {0, 1e30, false}).OnChange(changed);
        // As with Gs, an empty field is stored as 0.
        body.Row("Shear strength").OptionalNumber(Given(v.Ss), {0, 1e30, false}).OnChange(changed);
        body.Label(draft_.UnitText()).Span(2);

        ui::Form plateau = body.Row().Group("Yieding plateau");
        body.Span(4);
        // Of each pair the plain value follows CompressionEnabled and the primed one
        // TensionEnabled, so one side can be open while the other is greyed. B and B' differ: both
        // hang on the one rule BetaEnabled.
        plateau.Row("Strength")
            .Label("Sy")
            .Number(v.Sy)
            .OnChange(changed)
            .EnabledWhen(when(&SteelDraft::CompressionEnabled));
        plateau.Label("Sy'").Number(v.SyT).OnChange(changed).EnabledWhen(when(&SteelDraft::TensionEnabled));
        plateau.Row("Stiffness factor")
            .Label("B")
            .Number(v.B)
            .OnChange(changed)
            .EnabledWhen(when(&SteelDraft::BetaEnabled));
        plateau.Label("B'").Number(v.BT).OnChange(changed).EnabledWhen(when(&SteelDraft::BetaEnabled));

        ui::Form hardening = body.Row().Group("Hardening");
        body.Span(4);
        hardening.Row("strain factor")
            .Label("h")
            .Number(v.h)
            .OnChange(changed)
            .EnabledWhen(when(&SteelDraft::HardeningEnabled));
        hardening.Label("h'").Number(v.hT).OnChange(changed).EnabledWhen(when(&SteelDraft::HardeningTensionEnabled));

        // The title is passed as a function, as is the strain factor's label below, so that the
        // wording can follow the draft instead of being fixed when the dialog is built.
        ui::Form ultimate = body.Row().Group([this] { return draft_.GroupTitle(); });
        body.Span(4);
        ultimate.Row("Strength factor")
            .Label("v")
            .Number(v.v)
            .OnChange(changed)
            .EnabledWhen(when(&SteelDraft::CompressionEnabled));
        ultimate.Label("v'").Number(v.vT).OnChange(changed).EnabledWhen(when(&SteelDraft::TensionEnabled));
        ultimate.Row().Label([this] { return draft_.StrainFactorTitle(); });
        ultimate.Label("K").Number(v.k).OnChange(changed).EnabledWhen(when(&SteelDraft::CompressionEnabled));
        ultimate.Label("k'").Number(v.kT).OnChange(changed).EnabledWhen(when(&SteelDraft::TensionEnabled));

        ui::Form hysteresis = body.Row().Group("Hysteresis");
        body.Span(4);
        hysteresis.Row("parameter")
            .Label("p1")
            .Number(v.p1)
            .OnChange(changed)
            .EnabledWhen(when(&SteelDraft::P1Enabled));
        hysteresis.Label("p2").Number(v.p2).OnChange(changed).EnabledWhen(when(&SteelDraft::P2Enabled));
        hysteresis.Label("p3").Number(v.p3).OnChange(changed).EnabledWhen(when(&SteelDraft::P3Enabled));
    }
};

class CRebarDlg final : public RecordDialog<RebarDraft> {
public:
    CRebarDlg(CKovraApp& app, MaterialSlot slot, const RebarRecord& start, QWidget* parent)
        : RecordDialog(app, slot, start, parent) {
        const auto changed = Changed();
        ui::Form& body = Body();
        // The 7 agrees with the rule shown below: one capital letter, one letter or mark, and up
        // to five digits, as in JD12345.
        body.Row("Rebar ID").Text(draft_.id, 7).OnLeave([this] { ShowDialogMessage(draft_.CheckId()); });
        body.Label("Diameter").Number(draft_.diameter).OnChange(changed);
        body.Row("Area").Number(draft_.area).OnChange(changed);
        body.Label("Unit weight").Number(draft_.unitWeight).OnChange(changed);
        body.Row().Label(draft_.UnitText()).Span(2);
        ui::Form rule = body.Row().Group("Rebar ID rule");
        body.Span(4);
        auto* text = new QLabel(
            "A capital letter 'C', 'J', 'U', 'V' or 'W' plus letter 'D', 'd' or mark '#' and a number (max. 5-digits, "
            "e.g., Cd16, JD38, U#5)");
        // Without wrapping, the rule would run on in one line and force the dialog to that width.
        text->setWordWrap(true);
        rule.Row().Widget(text);
    }
};

}  // namespace

// Only a reference to the draft is kept, so the draft must outlive the sketch's last paint.
SteelShapeSketch::SteelShapeSketch(const SteelShapeDraft& draft, QWidget* parent) : Canvas(parent), draft_(draft) {
    setObjectName("shape sketch");
    setFixedWidth(kSketchWidth);
    // Place takes 104 pixels off the height, so at least 256 remain for the shape.
    setMinimumHeight(360);
}

// Fits the outline into the area left by the margins: 72 pixels at the left, 40 at the top, 64 at
// the bottom and `m` at the right. An H shape with B 200 and H 400 in a sketch 360 high has 208 by
// 256 pixels, so the scale is min(1.04, 0.64) = 0.64 and the origin is (176, 168).
std::optional<SteelShapeSketch::Placement> SteelShapeSketch::Place() const {
    const SteelShapeDraft& d = draft_;
    // Either size at 0 would make a ratio below a division by zero. Without a placement Paint
    // stops after the frame and Texts is empty.
    if (d.B == 0 || d.H == 0) return std::nullopt;
    Placement p{.letter = d.ShapeLetter()};
    const int m = IsOneOf(p.letter, "DLQ") ? 56 : 32;
    const double W = kSketchWidth - m - 72;
    const double V = height() - 104;
    // Q is two widths across, and D and Q are two heights tall, in agreement with Box; a change to
    // one needs the same change in the other.
    const double spanB = p.letter == 'Q' ? 2 * d.B : d.B;
    const double spanH = IsOneOf(p.letter, "DQ") ? 2 * d.H : d.H;
    p.scale = std::min(W / spanB, V / spanH);
    p.originX = 72 + W / 2;
    p.originY = 40 + V / 2;
    // These shapes have their origin at the left edge, so it moves left of the middle. An L with B
    // and H 100 and tf 10, in a sketch 360 high, has the scale 1.84: originX is 72 + (184 - 165.6)
    // / 2 = 81.2.
    if (IsOneOf(p.letter, "CDL")) p.originX = 72 + (W - (d.B - d.tf) * p.scale) / 2;
    // An L also stands on its origin, which therefore moves down. With the same numbers originY is
    // 40 + (165.6 + 256) / 2 = 250.8, and the top of the shape comes to about 67.
    if (p.letter == 'L') p.originY = 40 + ((d.H - d.tf) * p.scale + V) / 2;
    return p;
}

// In the shape v grows upwards, on the screen y grows downwards, hence the minus. Rounding to
// whole pixels makes all edges with the same u or v fall on the same pixel. With scale 0.64 and
// origin (176, 168), the point (-100, 200) becomes (112, 40).
QPointF SteelShapeSketch::Placement::At(double u, double v) const {
    return {std::round(originX + scale * u), std::round(originY - scale * v)};
}

// Runs from the bottom up. Paint sets the arrow head and Texts the name at p2, so both axes must
// end at their positive side.
QLineF SteelShapeSketch::Placement::YAxis(int height) const {
    return {originX, static_cast<double>(height - (letter == 'Q' ? 8 : 36)), originX, 8};
}

QLineF SteelShapeSketch::Placement::XAxis(int width) const {
    return {IsOneOf(letter, "DQ") ? 8.0 : (letter == 'L' ? 36.0 : 56.0), originY, width - 24.0, originY};
}

// Works in the shape's units first and converts two corners at the end. The top left corner goes
// first, since a QRectF built the other way round would have a negative height. A D with B 100 and
// H 80 spans 0 to 100 across and -80 to 80 upwards.
QRectF SteelShapeSketch::Placement::Box(const SteelShapeDraft& d) const {
    double left = IsOneOf(letter, "CDL") ? 0 : -d.B / 2;
    double bottom = letter == 'L' ? 0 : -d.H / 2;
    double right = left + d.B;
    double top = bottom + d.H;
    if (letter == 'D') bottom = -d.H, top = d.H;
    if (letter == 'Q') left = -d.B, right = d.B, bottom = -d.H, top = d.H;
    return {At(left, top), At(right, bottom)};
}

double SteelShapeSketch::WebThickness() const {
    return IsOneOf(draft_.ShapeLetter(), "CHI") ? draft_.tw : draft_.tf;
}

// Works out the placement itself from the current draft and size, as Paint does, so the names
// agree with the drawing and can also be had without painting.
std::vector<SteelShapeSketch::Text> SteelShapeSketch::Texts() const {
    const auto place = Place();
    if (!place) return {};
    const Placement& p = *place;
    const SteelShapeDraft& d = draft_;
    const QRectF box = p.Box(d);
    const double tw = WebThickness();
    std::vector<Text> texts{
        {p.YAxis(height()).p2() + QPointF(6, 14), "y", true},
        {p.XAxis(width()).p2() + QPointF(-10, -6), "x", true},
        // The width's label a quarter along its line, clear of the y axis.
        {QPointF(box.left() + box.width() / 4 - 4, box.top() - 18), "B", false},
        {QPointF(box.left() - 30, box.center().y() - 10), "H", false},
    };
    // Beside the lower flange's end; above the end of an angle's level leg, which lies on the x axis.
    const bool angles = IsOneOf(p.letter, "DLQ");
    texts.push_back({angles ? p.At(d.B, d.tf) + QPointF(-18, -4) : box.bottomRight() + QPointF(4, -4), "tf", false});
    // Right of the web: a channel's lies right of the origin, the others' about it.
    const double webRight = p.letter == 'C' ? tw : tw / 2;
    // At v = 0 the name stands on the x axis, half way up the web, and 4 pixels clear of both.
    if (IsOneOf(p.letter, "CHI")) texts.push_back({p.At(webRight, 0) + QPointF(4, -4), "tw", false});
    // Without a fillet there is nothing to name. For an H shape with H 400, tw 8, tf 13 and r 16
    // the point is (4 + 16, 200 - 13 - 16) = (20, 171), the centre of the fillet's circle.
    if (d.r > 0) {
        // Beside the fillet at the top of the web, or at the root of an angle.
        const QPointF fillet =
            IsOneOf(p.letter, "CHI") ? p.At(webRight + d.r, d.H / 2 - d.tf - d.r) : p.At(d.tf + d.r, d.tf + d.r);
        texts.push_back({fillet + QPointF(4, IsOneOf(p.letter, "CHI") ? 16 : -4), "r", false});
    }
    // Paint uses the same condition for the centroid's cross and its dimensions. The two must stay
    // alike, or a name would stand without its line.
    if (IsOneOf(p.letter, "CDL") && d.x0 != 0) {
        const QPointF c = Centroid(p);
        texts.push_back({QPointF((p.originX + c.x()) / 2 - 6, CentroidXHeight() - 4), "x0", true});
        if (p.letter == 'L' && d.B != d.H) {
            const QLineF y0 = CentroidYLine(p);
            // Above the dimension's upper end: below it lies the level leg.
            texts.push_back({QPointF(y0.x2() + 4, y0.y2() - 2), "y0", true});
        }
    }
    return texts;
}

// Paint and Texts both take the height from here, which keeps the name x0 on its dimension line.
double SteelShapeSketch::CentroidXHeight() const {
    // Just above the end of the line down from the centroid.
    return height() - 44;
}

// Starts on the x axis and ends level with the centroid, so p2 is the upper end that Texts relies
// on. The 24 pixels to the right clear the centroid's cross, whose arms are 7 long.
QLineF SteelShapeSketch::CentroidYLine(const Placement& p) const {
    const QPointF c = Centroid(p);
    return {c.x() + 24, p.originY, c.x() + 24, c.y()};
}

// C and D are symmetric about the x axis, hence v = 0. An L with equal legs has its centroid
// equally far from both, so x0 serves twice and y0 is not read: with B = H = 100 and x0 = 28 the
// centroid is (28, 28).
QPointF SteelShapeSketch::Centroid(const Placement& p) const {
    const SteelShapeDraft& d = draft_;
    return p.At(d.x0, p.letter == 'L' ? (d.B != d.H ? d.y0 : d.x0) : 0);
}

// Later steps paint over earlier ones: the filled outline covers the axes, the centroid's cross
// lies on the fill, and the names come last.
void SteelShapeSketch::Paint(QPainter& painter) const {
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges just beyond the rectangle, so it is made
    // one pixel smaller to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const auto place = Place();
    if (!place) return;
    const Placement& p = *place;
    const SteelShapeDraft& d = draft_;
    const QColor textColour(0x44, 0x44, 0xFF);

    // The axes through the origin.
    painter.setPen(QPen(QColor(0x00, 0x00, 0xC8), 1));
    for (const QLineF& axis : {p.YAxis(height()), p.XAxis(width())}) {
        painter.drawLine(axis);
        painter.drawPolyline(ui::MakeArrowHead(axis, kSketchArrowSize));
    }

    painter.setPen(Qt::black);
    painter.setBrush(QColor(0x80, 0x50, 0x60));
    // The outline comes in the shape's own units and may consist of several polygons; each is
    // converted by At and closed separately.
    for (const auto& polygon : SteelShapeOutline(p.letter, d.B, d.H, d.tf, WebThickness(), d.r)) {
        QPolygonF outline;
        for (const auto& [u, v] : polygon) outline << p.At(u, v);
        painter.drawPolygon(outline);
    }
    painter.setBrush(Qt::NoBrush);
    // Dimension lines of the width and the height.
    const QRectF box = p.Box(d);
    // Both lines keep 14 pixels from the outline, between it and the names that Texts sets 18
    // above and 30 to the left.
    const QLineF widthLine(box.left(), box.top() - 14, box.right(), box.top() - 14);
    const QLineF heightLine(box.left() - 14, box.bottom(), box.left() - 14, box.top());
    for (const QLineF& line : {widthLine, heightLine}) DrawDimension(painter, line);
    if (IsOneOf(p.letter, "CDL") && d.x0 != 0) {
        painter.setPen(textColour);
        const QPointF c = Centroid(p);
        painter.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        painter.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
        painter.drawLine(c, QPointF(c.x(), height() - 36));
        DrawDimension(painter, QLineF(p.originX, CentroidXHeight(), c.x(), CentroidXHeight()));
        if (p.letter == 'L' && d.B != d.H) DrawDimension(painter, CentroidYLine(p));
    }
    for (const Text& text : Texts()) {
        painter.setPen(text.coloured ? textColour : QColor(Qt::black));
        painter.drawText(text.at, text.text);
    }
}

namespace {

class CStructuralSteelDlg final : public RecordDialog<SteelShapeDraft> {
public:
    CStructuralSteelDlg(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start, UnitPair units,
                        QWidget* parent)
        : RecordDialog(app, slot, start, parent, units) {
        const auto changed = Changed();
        SteelShapeDraft& d = draft_;
        ui::Form& body = Body();
        body.Row();
        auto* sketch = new SteelShapeSketch(d, this);
        // The sketch reads the draft through its reference, so a repaint is all that it takes to
        // show new numbers.
        body.Widget(sketch, true, [sketch] { sketch->update(); });
        ui::Form fields = body.Box();
        // Whether the name changed is the name check's to say.
        fields.Row("Structural steel name").Text(d.name, 11).OnChange([this] { ShowDialogNote(""); }).OnLeave([this] {
            ShowDialogMessage(draft_.CheckName());
        });
        ui::Form size = fields.Row().Group("Size");
        fields.Span(2);
        size.Row("B").Number(d.B).OnChange(changed);
        size.Row("H").Number(d.H).OnChange(changed);
        size.Row("tf").Number(d.tf).OnChange(changed);
        size.Row("tw").Number(d.tw).OnChange(changed).EnabledWhen([this] { return draft_.WebEnabled(); });
        size.Row("r").Number(d.r).OnChange(changed);
        ui::Form properties = fields.Row().Group("Properties");
        fields.Span(2);
        properties.Row("w").Number(d.w).OnChange(changed);
        properties.Row("A").Number(d.A).OnChange(changed);
        properties.Row("Ix").Number(d.Ix).OnChange(changed);
        properties.Row("Iy").Number(d.Iy).OnChange(changed);
        properties.Row("x0").Number(d.x0).OnChange(changed).EnabledWhen([this] { return draft_.CentroidXEnabled(); });
        properties.Row("y0").Number(d.y0).OnChange(changed).EnabledWhen([this] { return draft_.CentroidYEnabled(); });
        fields.Row().Label(d.UnitText());
    }
};

}  // namespace

std::optional<MaterialRecord> EditConcrete(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                           QWidget* parent) {
    return CConcreteDlg(app, slot, start, parent).Result();
}

std::optional<MaterialRecord> EditSteel(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                        QWidget* parent) {
    return CSteelDlg(app, slot, start, parent).Result();
}

std::optional<RebarRecord> EditRebar(CKovraApp& app, MaterialSlot slot, const RebarRecord& start, QWidget* parent) {
    return CRebarDlg(app, slot, start, parent).Result();
}

std::optional<SteelShapeRecord> EditSteelShape(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start,
                                               UnitPair units, QWidget* parent) {
    // `units` goes through RecordDialog's extra arguments into the draft, which needs it when it
    // is built.
    return CStructuralSteelDlg(app, slot, start, units, parent).Result();
}

}  // namespace kovra::app
