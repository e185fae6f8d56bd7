#pragma once

#include <QWidget>
#include <functional>

#include "main/hd/hd_text.h"

namespace kovra::app {

/// The strip above the HD graph that lists the parameters of the shown record. It only reads.
class CHdTextPanel final : public QWidget {
public:
    /// What to list: the record (none for a blank strip), the view of an M-type record, and the context.
    struct Source {
        std::function<const HdRecord*()> record;
        std::function<MultiSpringTextView()> view;
        std::function<UnitPair()> units;
        std::function<const SectionDataBlock*()> sections;
    };

    CHdTextPanel(Source source, QWidget* parent);

    /// The height of a table row: the font's + 6.
    int RowHeight() const;
    /// What is painted now.
    HdTextSheet Sheet() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Source source_;
};

}  // namespace kovra::app
