#include <QFontInfo>
#include <QFontMetricsF>

#include "ui/fonts.h"
#include "ui/graph_painter.h"
#include "ui/plot.h"
#include "ui_support/gui_test.h"

namespace kovra::ui {
namespace {

using namespace kovra::test;
using Fonts = GuiTest;

// Every face that a drawing asks for is a built-in one, whatever the machine has: no other family stands in for
// it, and no bold or italic is made up from another face.
TEST_F(Fonts, EveryPaintedFaceIsBuiltIn) {
    const struct {
        QString family;
        QFont::Weight weight;
        bool italic;
        const char* face;
    } cases[] = {{FontFamily(), QFont::Normal, false, "Regular"},   {FontFamily(), QFont::Medium, true, "Italic"},
                 {FontFamily(), QFont::DemiBold, false, "Bold"},    {FontFamily(), QFont::Bold, false, "Bold"},
                 {FontFamily(), QFont::Bold, true, "Bold Italic"},  {FontFamily(), QFont::Black, false, "Bold"},
                 {RomanFontFamily(), QFont::Medium, true, "Italic"}};
    for (const auto& c : cases) {
        QFont font(c.family);
        font.setPixelSize(22);
        font.setWeight(c.weight);
        font.setItalic(c.italic);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), c.family) << font.toString().toStdString();
        EXPECT_EQ(info.styleName(), c.face) << font.toString().toStdString();
    }
    // A graph or plot whose owner sets no font paints in the same family.
    EXPECT_EQ(QFontInfo(GraphStyle{}.font).family(), FontFamily());
    EXPECT_EQ(QFontInfo(PlotStyle{}.font).family(), FontFamily());
}

// The widths are Arial's, for which the drawings are laid out: a digit is 0.556 em and a capital M 0.833 em, and
// the line of a 2048-unit em is 1854 + 434 units high.
TEST_F(Fonts, ThePaintedFaceHasTheWidthsTheDrawingsAreLaidOutFor) {
    QFont font(FontFamily());
    font.setPixelSize(2048);
    const QFontMetricsF metrics(font);
    EXPECT_NEAR(metrics.horizontalAdvance("0"), 1139, 1);
    EXPECT_NEAR(metrics.horizontalAdvance("M"), 1706, 1);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 1854 + 434, 2);
}

}  // namespace
}  // namespace kovra::ui
