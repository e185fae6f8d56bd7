#include "main/windows/elements/damper_dialog.h"

#include <fmt/format.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainterPath>

#include "main/project/damper_sub_elements.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"
#include "ui/list_editor_view.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};

const QColor kSymbolColour(0, 128, 64);
const QColor kNodePen(255, 48, 48);
const QColor kNodeFill(255, 32, 32);

}  // namespace

CDamperSketch::CDamperSketch(const std::vector<DamperSubElement>& entries, bool seriesSpring, QWidget* parent)
    : Canvas(parent), entries_(entries), seriesSpring_(seriesSpring) {
    setObjectName("sketch");
    setMinimumSize(260, 160);
}

void CDamperSketch::Paint(QPainter& painter) const {
    const int w = width();
    const int c = w / 5;
    const int d = c / 4;
    const int e = c / 2;
    const int b = w / 50;
    const bool s = seriesSpring_;
    const int n = static_cast<int>(entries_.size());
    const int h = n > 0 ? height() / n : height();
    const int y0 = height() / 2;
    const int x1 = s ? d : d + e;
    const int xA = s ? c + d + e : c + d;
    const int xB = xA + e + 2 * c;
    const int x2 = xB + e;
    const auto rowOf = [&](int i) { return h / 2 + i * h; };
    const auto series = [&](int i) { return entries_[static_cast<std::size_t>(i)].kind.Has(Maxwell); };

    const auto line = [&](int xa, int ya, int xb, int yb) { painter.drawLine(xa, ya, xb, yb); };
    painter.setPen(QPen(Qt::black, 4));
    if (s) {
        line(x1, y0, x1 + d, y0);
        line(x1 + d + c, y0, xA, y0);
    } else {
        line(x1, y0, xA, y0);
    }
    for (int i = 0; i < n; ++i) {
        const int u = series(i) ? xA + d : xA + d + e;
        line(xA, rowOf(i), u, rowOf(i));
        line(series(i) ? u + 2 * c : u + c, rowOf(i), xB, rowOf(i));
    }
    if (n > 0) {
        line(xA, h / 2, xA, n * h - h / 2);
        line(xB, h / 2, xB, n * h - h / 2);
        line(xB, y0, x2, y0);
    } else {
        line(xA, y0, xA + d + e, y0);
        line(xA + d + e + c, y0, x2, y0);
    }

    painter.setPen(QPen(kSymbolColour, 2));
    const auto spring = [&](double v, double y) {
        const std::array<QPointF, 10> points{QPointF(v, y),
                                             QPointF(v + 2 * b, y),
                                             QPointF(v + 2.5 * b, y + b),
                                             QPointF(v + 3.5 * b, y - b),
                                             QPointF(v + 4.5 * b, y + b),
                                             QPointF(v + 5.5 * b, y - b),
                                             QPointF(v + 6.5 * b, y + b),
                                             QPointF(v + 7.5 * b, y - b),
                                             QPointF(v + 8 * b, y),
                                             QPointF(v + c, y)};
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    };
    const auto dashpot = [&](double x, double y) {
        painter.drawLine(QPointF(x, y), QPointF(x + e, y));
        painter.drawLine(QPointF(x + e, y + b), QPointF(x + e, y - b));
        const std::array<QPointF, 4> cylinder{QPointF(x + e - b, y - b), QPointF(x + e + b, y - b),
                                              QPointF(x + e + b, y + b), QPointF(x + e - b, y + b)};
        painter.drawPolyline(cylinder.data(), static_cast<int>(cylinder.size()));
        painter.drawLine(QPointF(x + e + b, y), QPointF(x + c, y));
    };
    if (s) spring(x1 + d, y0);
    for (int i = 0; i < n; ++i) {
        const DamperSubElement& entry = entries_[static_cast<std::size_t>(i)];
        const int u = series(i) ? xA + d : xA + d + e;
        if (entry.HasSpring()) spring(u, rowOf(i));
        if (entry.HasDashpot()) dashpot(series(i) ? xA + d + c : xA + d + e, rowOf(i));
    }

    const int text = painter.fontMetrics().height();
    const auto node = [&](int x, int y, const QString& label, int shift = 0) {
        painter.setPen(QPen(kNodePen, 1));
        painter.setBrush(kNodeFill);
        painter.drawEllipse(QPoint(x, y), 5, 5);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x - text / 2 - shift, y - 4 - text + painter.fontMetrics().ascent()), label);
    };
    node(x1, y0, "1");
    node(x2, y0, "2");
    if (s) node(xA, y0, "0", 4);
    for (int i = 0; i < n; ++i) {
        if (series(i)) node(xA + d + c, rowOf(i), ui::ToQt(fmt::format("0{}", i + 1)));
    }
}

namespace {

class CDamperSubElementDlg final : public ui::FormDialog {
public:
    CDamperSubElementDlg(CKovraApp& app, DamperDraft& damper, QWidget* parent)
        : FormDialog("KOVRA - Sub-element of Composite damper", parent, QDialogButtonBox::Ok), draft_(damper) {
        ui::Form& body = Body();
        body.Row().Note([this] { return draft_.ElementText(); }).Named("element");
        body.Row().Note([this] { return draft_.CurrentText(); }).Named("current");
        const auto edit = [this] { draft_.Edited(); };
        body.Row("Spring HD").Choice(draft_.springs.row, draft_.springs.list.entries).OnChange(edit);
        body.Row("Dashpot HD").Choice(draft_.dashpots.row, draft_.dashpots.list.entries).OnChange(edit);
        body.Row("Angle").Number(draft_.angle).OnChange(edit).EnabledWhen([this] { return draft_.IsMultiDirection(); });

        auto* pane = new QWidget;
        auto* row = new QHBoxLayout(pane);
        row->setContentsMargins(0, 0, 0, 0);
        sketch_ = new CDamperSketch(draft_.Entries(), draft_.HasSeriesSpring());
        using Action = ui::ListEditorView::Action;
        list_ = new ui::ListEditorView(draft_, app.prompter, {Action::Enter, Action::Add, Action::Delete}, [this] {
            Refresh();
            ShowDialogNote(draft_.message);
            sketch_->update();
        });
        row->addWidget(sketch_, 1);
        row->addWidget(list_);
        body.Row()
            .Widget(pane, true,
                    [this] {
                        list_->Show();
                        sketch_->update();
                    })
            .Span(2);
    }

protected:
    bool Commit() override { return Close(); }

    void closeEvent(QCloseEvent* event) override {
        if (!Close()) return event->ignore();
        FormDialog::closeEvent(event);
    }

private:
    bool Close() {
        const bool closes = draft_.Close();
        if (!closes) ShowDialogNote(draft_.message);
        return closes;
    }

    DamperSubElementDraft draft_;
    CDamperSketch* sketch_;
    ui::ListEditorView* list_;
};

class CDamperDlg final : public ElementDialog<DamperRecord> {
public:
    CDamperDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog(app, draft_, parent), draft_(app, opening) {
        ShowCaption();
        ui::Form& body = Body();
        AddNameField(body, "Element name");
        const auto edit = [this] { Edited(); };
        const auto twoNodes = [this] { return !draft_.Has(Reversed); };

        ui::Form nodes = body.Row().Group("Element-end node (node 2 optional)");
        body.Span(2);
        nodes.Row();
        AddNodeField(nodes, "Node 1", draft_.nodes[kEnd1]);
        AddPickField(nodes, "Node 2", draft_.nodes[kEnd2], draft_.NodeNameLength(), {.kind = ItemKind::Node}, twoNodes);

        AddComponentGroup(body);
        AddTypeGroup(body);

        ui::Form hds = body.Row().Box();
        body.Span(2);
        hds.Row();
        AddHdField(
            hds, "Spring HD", draft_.springHd, [this] { return draft_.SpringUse(); },
            [this] {
                return draft_.HasAny({SpringType, Maxwell, Voigt, Composite});
            });
        AddHdField(
            hds, "Damper HD", draft_.dashpotHd, [this] { return draft_.DashpotUse(); },
            [this] {
                return !draft_.HasAny({SpringType, Composite, DeviceFlag::MultiDirection});
            });
        hds.Row("Enlarging factor").Number(draft_.factor, 0.0F, 10.0F).OnChange(edit);

        ui::Form vector = body.Row().Group("SN/MD damper direction vector");
        body.Span(2);
        vector.Row();
        for (int axis = 0; axis < 3; ++axis) {
            vector.Label(kAxes[axis])
                .Number(draft_.vector[axis])
                .Named("Vector " + std::string(kAxes[axis]))
                .OnChange(edit)
                .EnabledWhen([this] {
                    return draft_.HasAny({AcrossLine, DeviceFlag::MultiDirection});
                });
        }
        vector.Row("SN damper location:")
            .Label("L=")
            .Number(draft_.location)
            .Named("L=")
            .OnChange(edit)
            .EnabledWhen([this] { return draft_.Has(AcrossLine); })
            .Span(5);

        body.Row("Uni-direction damper coordinate system")
            .Choice(draft_.coordSystem, FillCoordSystemCombo(draft_.model(), draft_.coordSystem).entries)
            .Named("Coordinate system")
            .OnChange(edit)
            .EnabledWhen([this] { return draft_.HasCoordSystems() && !draft_.HasAny(LineDirections); });

        ui::Form mass = body.Row().Group("Mass damper data");
        body.Span(2);
        const auto isMass = [this] { return draft_.Has(MassDamper); };
        const auto reflag = [this] { draft_.Reflag(); };
        mass.Row().Radio("M", ui::Option(draft_.asWeight, false)).OnChange(reflag).EnabledWhen(isMass);
        mass.Radio("W", ui::Option(draft_.asWeight, true)).OnChange(reflag).EnabledWhen(isMass);
        mass.Number(draft_.mass).Named("Mass").OnChange(edit).EnabledWhen(isMass);

        ui::Form offsets = body.Row().Group("Element-end offset");
        body.Span(2);
        offsets.Row().Skip().Label("to node 1").Label("to node 2");
        for (int axis = 0; axis < 3; ++axis) {
            offsets.Row(kAxes[axis]);
            offsets.Number(draft_.offsets[kEnd1][axis]).Named(std::string(kAxes[axis]) + " 1").OnChange(edit);
            offsets.Number(draft_.offsets[kEnd2][axis])
                .Named(std::string(kAxes[axis]) + " 2")
                .OnChange(edit)
                .EnabledWhen(twoNodes);
        }

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Output", draft_.output);
        options.Check("Excluded in calculation", draft_.excluded);
    }

private:
    void AddComponentGroup(ui::Form& body) {
        ui::Form component = body.Row().Group("Element component");
        body.Span(2);
        const auto reflag = [this] { draft_.Reflag(); };
        component.Row()
            .Label([this] { return std::string(draft_.CheckText()); })
            .Check("", draft_.checked)
            .Named("check")
            .OnChange(reflag)
            .EnabledWhen([this] {
                return draft_.HasAny({Components, DeviceFlag::MultiDirection});
            })
            .Span(2);
        constexpr std::array<std::string_view, 9> kDirections{"TX",
                                                              "TY",
                                                              "TZ",
                                                              "RX",
                                                              "RY",
                                                              "RZ",
                                                              "TN (translation in N1-N2)",
                                                              "RN (rotation in N1-N2)",
                                                              "SN (shear damper)"};
        // Which flags of the flag word keep each of TN, RN and SN disabled.
        const std::array<Flags<DeviceFlag>, 3> kLineBlocks{
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, Reversed},
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, MassDamper, Composite, Maxwell, Voigt, Reversed},
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, MassDamper, Reversed}};
        for (int k = 0; k < 9; ++k) {
            if (k % 3 == 0) component.Row();
            component.Radio(kDirections[k], ui::Option(draft_.direction, static_cast<DamperDirection>(k)))
                .OnChange(reflag)
                .EnabledWhen([this, k, kLineBlocks] {
                    if (k < 6) return !draft_.IsMultiDirection();
                    return !draft_.HasAny(kLineBlocks[static_cast<std::size_t>(k - 6)]);
                });
        }
    }

    void AddTypeGroup(ui::Form& body) {
        ui::Form types = body.Row().Group("Element type");
        body.Span(2);
        constexpr std::array<std::pair<std::string_view, DamperType>, 7> kTypes{{
            {"Multi-direction damper", DamperType::MultiDirection},
            {"Composite damper", DamperType::Composite},
            {"Maxwell", DamperType::Maxwell},
            {"Voigt", DamperType::Voigt},
            {"Dashpot", DamperType::Dashpot},
            {"Spring", DamperType::Spring},
            {"Mass damper", DamperType::Mass},
        }};
        const auto reflag = [this] { draft_.Reflag(); };
        for (std::size_t k = 0; k < kTypes.size(); ++k) {
            if (k % 4 == 0) types.Row();
            types.Radio(kTypes[k].first, ui::Option(draft_.type, kTypes[k].second)).OnChange(reflag);
        }
        types
            .Button("Sub-element",
                    [this] {
                        EditDamperSubElements(app_, draft_, this);
                        Refresh();
                    })
            .EnabledWhen([this] {
                return draft_.HasAny({Composite, DeviceFlag::MultiDirection});
            });
    }

    DamperDraft draft_;
};

}  // namespace

void EditDamperSubElements(CKovraApp& app, DamperDraft& draft, QWidget* parent) {
    CDamperSubElementDlg dialog(app, draft, parent);
    dialog.Run();
}

bool EditDamper(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CDamperDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
