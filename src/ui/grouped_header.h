#pragma once

#include <QHeaderView>

namespace kovra::ui {

/// The roles of a model's horizontal head data that a `GroupedHeader` reads besides the head's own text.
enum HeadRole {
    kHeadGroupRole = Qt::UserRole + 100,  ///< a text: neighbouring sections with the same one share a group head
    kHeadContinuesRole,                   ///< a bool: the head of the section before spans this section too
};

/// A head band of one or two lines. A group's text spans the upper line over its sections, whose own heads take
/// the lower line (the model gives them a leading line feed); a section that continues the head before it is
/// painted as one head with it.
class GroupedHeader final : public QHeaderView {
public:
    explicit GroupedHeader(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString GroupOf(int section) const;
    bool Continues(int section) const;
    /// The visual sections `first` to `last` as one rectangle of the viewport.
    QRect Span(int first, int last, int height) const;
    void PaintBand(QPainter& painter, const QRect& band, const QString& text) const;
};

}  // namespace kovra::ui
