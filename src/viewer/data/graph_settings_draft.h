#pragma once

#include <string>

#include "viewer/data/graph.h"

namespace kovra::viewer {

/// How a loaded graph is drawn, while the user changes it.
class GraphSettingsDraft {
public:
    explicit GraphSettingsDraft(Graph& graph);

    /// Empty when the settings have been stored and the axes follow them; else the reason, and nothing has changed.
    std::string Commit();

    /// Its limits, steps, options, sizes, colours and titles are edited directly.
    GraphRecord record;
    /// The tick intervals; a decimal in the text asks for decimals at the ticks.
    std::string xUnit;
    std::string yUnit;
    std::string markList;
    bool rescale = false;

private:
    void ReadSteps(GraphRecord& result) const;

    Graph& graph_;
};

}  // namespace kovra::viewer
