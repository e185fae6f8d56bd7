#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "formats/units.h"

namespace kovra::app {

/// The text strip above the section drawing: the properties of the section, or the data of its current area.
/// It only reads.
class CSectionDrawPanel final : public QWidget {
public:
    struct Source {
        std::function<const SectionDataBlock*()> block;  ///< its head gives the display units
        std::function<const MT_table&()> table;
        std::function<UnitPair()> modelUnits;
    };

    CSectionDrawPanel(Source source, QWidget* parent);

    /// The section mode (no area) or the area mode; an index past the areas shows the empty tables.
    void ShowSection(std::optional<std::size_t> section);
    void ShowArea(std::size_t area);

    /// The height of a table row: the font's + 4.
    int RowHeight() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Section* CurrentSection() const;
    UnitScale ToDisplay() const;
    void DrawProperties(QPainter& painter) const;
    void DrawAreaData(QPainter& painter) const;
    /// How much wider than 720 pixels the tables are in the panel's font.
    double Widening() const;

    Source source_;
    std::optional<std::size_t> section_;
    std::optional<std::size_t> area_;
};

}  // namespace kovra::app
