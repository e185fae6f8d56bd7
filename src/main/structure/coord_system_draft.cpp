/*
 * Edits one coordinate system through plain public fields. The constructor fills them from the
 * record or, for a new system, from unit axes, and Commit turns them back into a record. Redefine
 * keeps the two axis numbers different and sets `changed`, without which Commit writes nothing.
 * Commit checks the name, then the axes, and only then touches the model, so a refused entry
 * leaves it as it was. `first` and `second` are points, vectors or computed axes, depending on
 * `definition`.
 */
#include "main/structure/coord_system_draft.h"

#include <cmath>

#include "main/model/model_edits.h"
#include "shared/geometry/coord_systems.h"
#include "shared/names/structure_names.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

// Indexed by the axis numbers 0, 1, 2 of `firstAxis` and `secondAxis`. The constructor reads flags
// and DefinitionFlags writes them through the same order, so both arrays must keep it.
constexpr std::array kFirstAxes{CoordFlag::FirstIsX, CoordFlag::FirstIsY, CoordFlag::FirstIsZ};
constexpr std::array kSecondAxes{CoordFlag::SecondIsX, CoordFlag::SecondIsY, CoordFlag::SecondIsZ};
// Compared with squared lengths too: a vector of length 0.005 has the square 0.000025 and counts
// as zero.
constexpr double kSmall = 0.0001;

double Dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    // Widened before multiplying, so that each product of two floats is exact.
    return double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2];
}

std::array<float, 3> Minus(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

/// Into 0 ≤ angle < 360, with what is hardly more than 0 as 0.
float NormalAngle(float angle) {
    // A remainder, not steps of 360, which a float far beyond 360 does not take.
    double turned = std::fmod(double{angle}, 360.0);
    // The remainder has the sign of the angle: -450 gives -90, which becomes 270.
    if (turned < 0) turned += 360;
    const auto normal = static_cast<float>(turned);
    // The upper test is needed after the narrowing: -0.00001 turns into 359.99999, which as a
    // float rounds to 360 and has to become 0.
    return normal < kSmall || normal >= 360 ? 0 : normal;
}

}  // namespace

CoordSystemDraft::CoordSystemDraft(CKovraApp& app, std::int32_t index) : app_(app), index_(index) {
    // The index of a new system is past the end of the list, so this branch must return before the
    // record is read.
    if (IsNew()) {
        name = "LC";
        first = {1, 0, 0};
        second = {0, 1, 0};
        return;
    }
    const CoordSystemRecord& system = app.store.model.coordSystems[index];
    name = IsGlobal() ? "LC" : system.name.Text();
    origin = system.origin;
    gammaAboutY = false;
    if (system.IsByAngles()) {
        definition = Definition::Angles;
        gammaAboutY = system.flags.Has(CoordFlag::InclinedYZ);
        // By angles, the record's `first` holds alpha and gamma, not a vector. The vectors shown
        // come from the computed axes, so a switch to vectors starts from the present directions.
        alpha = system.first[0];
        gamma = system.first[1];
        first = system.axes[0];
        second = system.axes[1];
    } else {
        definition = system.flags.Has(CoordFlag::Vectors) ? Definition::Vectors : Definition::Points;
        first = system.first;
        second = system.second;
    }
    // A record without axis flags, as DefinitionFlags makes for angles, keeps the defaults 0 and
    // 1.
    for (int axis = 0; axis < 3; ++axis) {
        if (system.flags.Has(kFirstAxes[axis])) firstAxis = axis;
        if (system.flags.Has(kSecondAxes[axis])) secondAxis = axis;
    }
    // Redefine also sets `changed`, so the reset has to come after it; otherwise merely opening a
    // system would count as an edit.
    Redefine();
    changed = false;
}

std::string CoordSystemDraft::Caption() const {
    return IsNew() ? "KOVRA - New Local Coordinate System to Add" : "KOVRA - Local coordinate system";
}

void CoordSystemDraft::Redefine() {
    // The second axis gives way to the first: X, then Y, then Z, as far as the first leaves them.
    if (secondAxis == firstAxis) secondAxis = firstAxis == 0 ? 1 : 0;
    changed = true;
}

bool CoordSystemDraft::AxisEnabled(int row, int axis) const {
    if (definition == Definition::Angles) return false;
    return axis != (row == 1 ? secondAxis : firstAxis);
}

Flags<CoordFlag> CoordSystemDraft::DefinitionFlags() const {
    if (definition == Definition::Angles) {
        Flags<CoordFlag> flags = CoordFlag::ByAngles;
        flags.Set(CoordFlag::InclinedYZ, gammaAboutY);
        return flags;
    }
    // Points have no flag of their own: they are the case with neither ByAngles nor Vectors set.
    Flags<CoordFlag> flags{kFirstAxes[firstAxis], kSecondAxes[secondAxis]};
    flags.Set(CoordFlag::Vectors, definition == Definition::Vectors);
    return flags;
}

std::string CoordSystemDraft::CheckName() const {
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty()) return "LCS name is required!";
    if (!IsValidName(StructureItem::CoordSystem, trimmed)) return "Invalid name!";
    const std::vector<CoordSystemRecord>& systems = app_.store.model.coordSystems;
    for (std::int32_t k = 0; k < std::ssize(systems); ++k) {
        if (k != index_ && systems[k].name.View() == trimmed) return "The name is in use already!";
    }
    // A model without systems gets the global one with the first.
    if (systems.empty() && trimmed == CoordSystemRecord::Global().name.View()) return "The name is in use already!";
    return {};
}

// Not const: it brings alpha and gamma into range in place. Angles of 360 and -360 both become 0
// and are refused as no rotation.
std::string CoordSystemDraft::CheckAxes() {
    switch (definition) {
        case Definition::Angles:
            alpha = NormalAngle(alpha);
            gamma = NormalAngle(gamma);
            return alpha == 0 && gamma == 0 ? "Improper rotation angle!" : "";
        case Definition::Vectors:
            // The limit on the product is absolute, not relative to the lengths: (1, 0, 0) and
            // (0.001, 1, 0) give 0.001 and are refused.
            if (Dot(first, first) < kSmall || Dot(second, second) < kSmall || std::abs(Dot(first, second)) > kSmall) {
                return "Non-zero orthogonal vector is required!";
            }
            return {};
        case Definition::Points: {
            // Points are judged by their offsets: origin (1, 1, 0) with points (2, 1, 0) and (1,
            // 3, 0) gives (1, 0, 0) and (0, 2, 0), which pass.
            const auto toFirst = Minus(first, origin);
            const auto toSecond = Minus(second, origin);
            if (Dot(toFirst, toFirst) < kSmall || Dot(toSecond, toSecond) < kSmall) {
                return "The origin point and passing point cannot be co-point!";
            }
            if (std::abs(Dot(toFirst, toSecond)) > kSmall) {
                return "The two vectors from the origin point to the point 1, 2 must be orthogonal!";
            }
            return {};
        }
    }
    return {};
}

ui::CommitResult CoordSystemDraft::Commit() {
    if (IsGlobal()) return ui::CommitResult::Unchanged;
    // The name is checked even when nothing was changed, so an invalid one keeps the dialog open.
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    if (!changed) return ui::CommitResult::Unchanged;

    CoordSystemRecord system{.origin = origin, .name = FixedText<8>(Trim(name)), .flags = DefinitionFlags()};
    // Must run before alpha and gamma are copied into the record, which takes the angles as
    // normalized here.
    message = CheckAxes();
    if (message.empty()) {
        if (definition == Definition::Angles) {
            system.first = {alpha, gamma, 0};
            SetAxesFromAngles(system);
        } else {
            system.first = first;
            system.second = second;
            if (!SetAxesFromVectors(system)) message = "Non-zero orthogonal vector is required!";
        }
    }
    if (!message.empty()) {
        // The box names the fault: it covers the message line while it asks.
        const bool discard = app_.prompter.Ask({message + "\n" + std::string(ui::kDiscardQuestion), ui::Buttons::YesNo,
                                                ui::Icon::Error}) == ui::Answer::Yes;
        return discard ? ui::CommitResult::Unchanged : ui::CommitResult::Stay;
    }

    Model& model = app_.store.model;
    if (IsNew()) {
        // Index 0 belongs to the global system, so a new one goes to 1 at the lowest: an empty
        // list gives 1, a list of three gives 3.
        InsertCoordSystem(model, std::max<std::int32_t>(1, static_cast<std::int32_t>(model.coordSystems.size())),
                          system);
    } else {
        model.coordSystems[index_] = system;
    }
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
