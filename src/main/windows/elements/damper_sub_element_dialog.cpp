#include "main/windows/elements/damper_sub_element_dialog.h"

#include <fmt/format.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainterPath>

#include "main/elements/damper_sub_elements.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

const QColor kSymbolColour(0, 128, 64);
const QColor kNodePen(255, 48, 48);
const QColor kNodeFill(255, 32, 32);
/// The labels of the nodes: the status text of the windows.
constexpr int kLabelFont = 20;

}  // namespace

CDamperSketch::CDamperSketch(const std::vector<DamperSubElement>& entries, bool seriesSpring, QWidget* parent)
    : Canvas(parent), entries_(entries), seriesSpring_(seriesSpring) {
    setObjectName("sketch");
    QFont labels(ui::FontFamily());
    labels.setPixelSize(kLabelFont);
    setFont(labels);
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

}  // namespace

void EditDamperSubElements(CKovraApp& app, DamperDraft& draft, QWidget* parent) {
    CDamperSubElementDlg dialog(app, draft, parent);
    dialog.Run();
}

}  // namespace kovra::app
