#pragma once

#include <optional>

#include "main/app/kovra_app.h"
#include "main/graphs/energy_graph.h"
#include "ui/canvas.h"
#include "ui/form_dialog.h"
#include "ui/frame_dragger.h"
#include "ui/graph_painter.h"

namespace kovra::app {

/// The energies of the structure over the time of a dynamic analysis.
class CEnergyGraphPanel final : public ui::Canvas {
public:
    CEnergyGraphPanel(CKovraApp& app, ResultGraphSettings& record);

    /// Asks for the energies unless they are current, reads them and scales the axes. False after the message.
    bool ReadEnergyData();
    bool HasData() const { return history_.has_value(); }
    ui::GraphPainter Picture() const;
    const EnergyHistory* History() const { return history_ ? &*history_ : nullptr; }

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF LegendRect() const;

    CKovraApp& app_;
    ResultGraphSettings& record_;
    std::optional<EnergyHistory> history_;
    ui::FrameDragger dragger_;
    bool draggingLegend_ = false;
};

/// "KOVRA - Energy graph": the edits of the axes and sizes on the left, applied by "Redraw", and the graph.
class CEnergyGraphDlg final : public ui::FormDialog {
public:
    CEnergyGraphDlg(CKovraApp& app, QWidget* parent);

    CEnergyGraphPanel& Panel() { return *panel_; }
    /// "Redraw".
    void OnRedraw();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    CKovraApp& app_;
    ResultGraphSettings& record_;
    EnergyEdits edits_;
    CEnergyGraphPanel* panel_;
};

}  // namespace kovra::app
