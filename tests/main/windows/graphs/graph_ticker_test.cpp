#include <QLabel>

#include "main/windows/graphs/result_graph_window.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using GraphWindows = GuiTest;

class EmptyGraph final : public app::GraphCanvas {
    void Paint(QPainter&) const override {}
};

/// Animates for `ticks` ticks, writing its name into `log` at each.
class CountingGraph final : public app::ResultGraphWindow {
public:
    CountingGraph(char name, int order, int ticks, std::string& log, ScreenRect& rect)
        : ResultGraphWindow("Graph", rect, nullptr), name_(name), order_(order), ticks_(ticks), log_(log) {
        SetContent(new QLabel("panel"), new EmptyGraph);
    }
    bool AnimateStep() override {
        log_ += name_;
        return --ticks_ > 0;
    }
    bool IsAnimating() const override { return ticks_ > 0; }
    int TickOrder() const override { return order_; }

private:
    char name_;
    int order_;
    int ticks_;
    std::string& log_;
};

// One timer steps every graph that animates, floors before elements whatever opened first, and stops when none
// does; a closed graph is left out.
TEST_F(GraphWindows, OneTickerStepsEveryAnimatingGraphInTurn) {
    TestApp app;
    app->graphTimeInterval = 500;
    ScreenRect rect{40, 40, 1008, 708};
    std::string log;
    CountingGraph floors('f', 0, 2, log, rect), nodes('n', 1, 0, log, rect), elements('e', 2, 3, log, rect),
        closed('x', 1, 5, log, rect);
    app::GraphTicker ticker(*app);
    for (CountingGraph* graph : {&elements, &closed, &nodes, &floors}) {
        ticker.Add(graph);
        graph->show();
    }
    closed.close();
    ticker.Start();
    EXPECT_TRUE(ticker.IsRunning());
    for (int tick = 0; tick < 4; ++tick) ticker.Step();
    EXPECT_EQ(log, "fefee");
    EXPECT_FALSE(ticker.IsRunning());
}

}  // namespace
}  // namespace kovra::test
