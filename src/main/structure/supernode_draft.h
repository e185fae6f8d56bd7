#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"
#include "ui/findings.h"

namespace kovra::app {

/// A weight or inertia below zero, which the source data file cannot hold.
inline constexpr std::string_view kNegativeSupernodeWeight = "Seismic weight cannot be negative!";

/// One supernode edited, inserted before another or added at the end: its name, relevant floor, place, free and
/// prescribed DOFs and weights. The index counts among the supernodes.
class SupernodeDraft {
public:
    SupernodeDraft(CKovraApp& app, RecordOpening opening);

    std::string Caption() const;
    bool HasFloors() const { return !app_.store.model.floors.empty(); }
    bool HasFloor() const { return floor < std::ssize(app_.store.model.floors); }

    /// A floor chosen, or none (the floor count): its level becomes the supernode's.
    void ChooseFloor(int chosen);
    /// After a change of the DOFs or of Z: a supernode that moves in its plane alone takes the floor at its level.
    void TakeFloorAtLevel();

    std::string CheckName() const;
    ui::CommitResult Commit();

    std::string name;
    int floor = 0;  ///< the floor count: none
    bool governsFloor = false;
    std::array<float, 3> position{};
    std::array<float, 3> weight{};
    std::array<float, 3> inertia{};
    DofSet dofs;        ///< free or prescribed
    DofSet prescribed;  ///< of those
    bool changed = false;
    std::string message;

private:
    std::int32_t NodeIndex() const { return app_.store.model.header.structuralNodeCount + opening_.index; }

    CKovraApp& app_;
    RecordOpening opening_;
    NodeRecord loaded_{};
};

}  // namespace kovra::app
