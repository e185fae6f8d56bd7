#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "ui/findings.h"

namespace kovra::app {

/// One local coordinate system edited, or a new one added: its name, its origin and its axes, given by two passing
/// points, by two vectors or by two angles. The global system, record 0, is shown but not changed.
class CoordSystemDraft {
public:
    enum class Definition { Points, Vectors, Angles };

    /// `index` is the count of systems for a new one.
    CoordSystemDraft(CKovraApp& app, std::int32_t index);

    std::string Caption() const;
    bool IsNew() const { return index_ >= std::ssize(app_.store.model.coordSystems); }
    bool IsGlobal() const { return index_ == 0 && !IsNew(); }
    /// After a click of a definition or axis button: the flags follow, and the axes of the two rows differ.
    void Redefine();
    /// Whether an axis may be chosen for row 1 or 2 (1 or 2): the rows' kind is the definition, and the other row
    /// does not use it already.
    bool AxisEnabled(int row, int axis) const;

    std::string CheckName() const;
    ui::CommitResult Commit();

    std::string name;
    Definition definition = Definition::Vectors;
    int firstAxis = 0;  ///< 0 X', 1 Y', 2 Z'
    int secondAxis = 1;
    bool gammaAboutY = false;
    std::array<float, 3> origin{};
    std::array<float, 3> first{};
    std::array<float, 3> second{};
    float alpha = 0;
    float gamma = 0;
    bool changed = false;
    std::string message;

private:
    std::string CheckAxes();
    Flags<CoordFlag> DefinitionFlags() const;

    CKovraApp& app_;
    std::int32_t index_;
};

}  // namespace kovra::app
