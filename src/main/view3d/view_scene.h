#pragma once

#include <optional>
#include <string>
#include <vector>

#include "main/results/shape_readers.h"
#include "main/view3d/view_selection.h"

namespace kovra::app {

/// A parallel projection: the directions in space that point right and up on the screen.
struct ViewProjection {
    Vec3 right;
    Vec3 up;

    /// Angles (0, 0, 0) look along Y, and (0, 0, 90) along X.
    static ViewProjection FromAngles(const ViewAngles& degrees);
};

/// The rectangle that marks the ground, relative to the centre of the scene.
struct GroundPlane {
    int floor = 0;
    bool shown = false;
    double margin = 0;  ///< by which it reaches beyond the nodes; also the length of the leaders of the frames' names
    Vec3 least, most;
};

/// What the 3D view shows, whatever the direction, zoom and pan. It has a copy of the model, so that it can be
/// painted while a command replaces the program's.
struct ViewScene {
    /// Shows all of the model, not yet fitted.
    ViewScene(Model shownModel, const View3DSettings& viewSettings);

    Model model;
    const View3DSettings& settings;
    double memberLength;  ///< the mean one: the measure of line widths, marks and mode shapes
    double symbolLength;

    ViewSelection selection;
    Visibility visible;
    GroundPlane ground;
    std::vector<std::optional<int>> frameAnchors;  ///< by frame: the node at which its name stands

    Vec3 centre;
    double middleRight = 0, middleUp = 0;  ///< of the projected picture, from the centre
    double baseScale = 1;                  ///< pixels per length unit at zoom 1
    bool isValid = false;                  ///< there is something to draw

    std::optional<DeformedShape> deformation;
    std::vector<DamageWord> damage;  ///< of that step; none unless the members are coloured by them
    std::vector<bool> takenOut;      ///< by the same index: the analysis had taken the member out by that step
    std::optional<ModeShape> mode;
    std::string notice;  ///< what is wrong with the results

    std::vector<Vec3> points;  ///< by structural node: where it is drawn, from the centre

    bool Has(View3DFlag flag) const { return settings.flags.Has(flag); }
    bool IsAnimation() const { return Has(View3DFlag::AnimationMode); }
    bool IsSingleNode() const;
    /// The name of the one frame or floor that is shown.
    std::string Title() const;
    /// Whether the picture is that of one X frame, or of one Y frame: the chosen one, or the only one of the model.
    bool IsOneXFrame() const;
    bool IsOneYFrame() const;

    /// Applies the ranges of the settings, and fits what they leave into a pane of this size.
    void Select(int paneWidth, int paneHeight);
    /// Moves the nodes by the scaled deformation, or by `swing` (-1 to 1) times the scaled mode shape.
    void BuildShownCoordinates(double swing = 1);

private:
    void FitScale(int paneWidth, int paneHeight);
    /// In the model's coordinates.
    GroundPlane PlaceGroundPlane() const;
    void PrepareGroundPlane();
    void FindFrameAnchors();
};

ModeSource ModeSourceOf(const View3DSettings& settings);
void SetModeSource(View3DSettings& settings, ModeSource source);

/// The texts beside the picture: the size of the model, or the values of the step or the mode.
std::vector<std::string> InfoLines(const ViewScene& scene);

}  // namespace kovra::app
