// How long a page of the data tables takes on the largest frame that File New generates, 61 floors and 13 x 13
// frames, beside a plain table view over the same number of constant cells, measured in the same run.

#include <fmt/format.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <memory>

#include "formats/material_table_file.h"
#include "main/model/frame_generator.h"
#include "main/tables/data_table.h"
#include "shared/units/unit_conversion.h"
#include "stopwatch.h"
#include "ui/record_table.h"

namespace {

using namespace kovra;
using namespace kovra::app;

constexpr int kPages = 60;

/// The yardstick: as many rows and columns, every cell the same text.
class ConstantCells final : public QAbstractTableModel {
public:
    ConstantCells(int rows, int columns) : rows_(rows), columns_(columns) {}
    int rowCount(const QModelIndex&) const override { return rows_; }
    int columnCount(const QModelIndex&) const override { return columns_; }
    QVariant data(const QModelIndex&, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("12.345")) : QVariant();
    }
    QVariant headerData(int, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Head")) : QVariant();
    }

private:
    int rows_, columns_;
};

/// The seconds of one page: the view scrolled a page on and painted, over pages spread through the table.
double SecondsPerPage(QTableView& view) {
    view.resize(1600, 900);
    view.show();
    QApplication::processEvents();
    QImage screen(view.size(), QImage::Format_RGB32);
    const int page = std::max(1, view.viewport()->height() / view.verticalHeader()->defaultSectionSize());
    const int last = view.verticalScrollBar()->maximum();
    const double seconds = bench::BestSeconds(3, [&] {
        for (int k = 0; k < kPages; ++k) {
            view.verticalScrollBar()->setValue((k * page * 37) % std::max(last, 1));
            view.render(&screen);
        }
    });
    return seconds / kPages;
}

void Measure(ModelStore& store, DataKind kind) {
    const DataTable table(store, kind);
    if (!table.HasColumns()) {
        fmt::print("{}: its columns are not laid out yet\n", table.Title());
        return;
    }
    ui::RecordTable records(table, nullptr);
    const double ours = SecondsPerPage(records);
    ConstantCells cells(table.RowCount(), static_cast<int>(table.Heads().size()));
    QTableView plain;
    plain.setModel(&cells);
    plain.verticalHeader()->setDefaultSectionSize(records.verticalHeader()->defaultSectionSize());
    plain.verticalHeader()->hide();
    for (int column = 0; column < cells.columnCount({}); ++column)
        plain.setColumnWidth(column, records.columnWidth(column));
    const double yardstick = SecondsPerPage(plain);
    fmt::print("{}: {} rows of {} columns, {:.2f} ms a page, plain view {:.2f} ms, ratio {:.2f}\n", table.Title(),
               table.RowCount(), table.Heads().size(), 1e3 * ours, 1e3 * yardstick, ours / yardstick);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ModelStore store;
    const GeneratorParams params{.floors = 61, .xFrames = 13, .yFrames = 13};
    // The table is in N and mm; the model takes it in its own units.
    const auto materials = std::make_unique<MT_table>(DefaultMaterialTable());
    ConvertMaterialTableUnits(*materials, materials->head.units, kFrameModelUnits);
    if (!BuildFrameModel(params, *materials, store.model, [](std::string_view text) { fmt::print("{}\n", text); }))
        return 1;
    const Model& model = store.model;
    fmt::print("{} nodes, {} beams, {} columns\n", model.nodes.size(), model.beams.size(), model.columns.size());
    for (const DataKind kind : {DataKind::Node, DataKind::Beam, DataKind::Column, DataKind::DofMassLoad})
        Measure(store, kind);
}
