/*
 * Runs the 3D window: it opens a scene for one of three modes, reads the results that the mode
 * needs, and answers tools, keys, dialogs and the animation timer. These change the settings,
 * after which the scene is selected anew or a record or mode is read, and BuildShownCoordinates
 * prepares what is drawn. The Animating flag decides whether the timer should run, and ShowState
 * brings the timer and the tool texts in line with it. A failed read clears that flag and leaves a
 * notice in the scene for the pane to show.
 */
#include "main/windows/view3d/view3d_window.h"

#include <fmt/format.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolBar>
#include <numbers>

#include "main/app/extraction.h"
#include "main/windows/view3d/view3d_dialogs.h"
#include "main/windows/view3d/view3d_panes.h"

namespace kovra::app {
namespace {

using enum View3DFlag;

constexpr double kZoomStep = 1.25;
constexpr int kScrollStep = 100;

const char* TitleOf(View3DFlag mode) {
    if (mode == ModeShapeMode) return "KOVRA - 3D Mode shape";
    return mode == AnimationMode ? "KOVRA - 3D animation" : "KOVRA - 3D frame";
}

/// The number `step` away, in a ring of 0 to `count` - 1.
int Wrapped(int index, int step, int count) {
    // Adding count keeps the sum from going negative, where % would give a negative result: index
    // 0, step -1 and count 5 give 4. An empty ring gives 0.
    return count > 0 ? (index + step + count) % count : 0;
}

}  // namespace

CView3DWnd::CView3DWnd(CKovraApp& app, QWidget* parent)
    : ToolWindow(TitleOf(FrameMode), app.settings.windowRects[WindowKind::View3D], parent),
      app_(app),
      settings_(app.settings.view3dSettings),
      animator_([this] {
          // The step may clear Animating, at the last record or on a failed read, so the flag is
          // read after it.
          AnimateStep();
          return Has(Animating);
      }),
      pane_(new CView3DDrawPane(scene_, settings_, [this] { EditSettings(); })) {
    // Qt's parents own these widgets: the layout gives the two panes to this one, and
    // setCentralWidget gives it to the window.
    auto* panes = new QWidget;
    auto* row = new QHBoxLayout(panes);
    row->setContentsMargins({});
    row->setSpacing(1);
    // The stretch lets the picture take the spare width, as the information pane has a fixed one.
    row->addWidget(pane_, 1);
    row->addWidget(new CView3DInfoPane(scene_));
    setCentralWidget(panes);
    AddTools();
}

void CView3DWnd::AddTools() {
    AddTool("Setting", [this] { EditSettings(); });
    AddTool("Reset", [this] { Reset(); });
    Tools().addSeparator();
    for (int step : {-1, 1}) {
        // In frame mode there must be something to step to: several floors, or several frames in
        // both directions. The other modes step through modes or records and leave the tools
        // enabled.
        EnableWhen(AddTool(step < 0 ? "Prior" : "Next", [this, step] { StepNextPrior(step); }), [this] {
            return !Has(FrameMode) || AllFloors(Header()).IsSeveral() ||
                   (AllXFrames(Header()).IsSeveral() && AllYFrames(Header()).IsSeveral());
        });
    }
    Tools().addSeparator();
    AddTool("Enlarge", [this] { pane_->Zoom(kZoomStep); });
    AddTool("Reduce", [this] { pane_->Zoom(1 / kZoomStep); });
    Tools().addSeparator();
    for (int axis = 0; axis < 3; ++axis) {
        for (int direction : {1, -1}) {
            AddTool(fmt::format("{}{}", direction > 0 ? '+' : '-', "XYZ"[axis]),
                    [=, this] { Rotate(axis, direction); });
        }
    }
    Tools().addSeparator();
    // The texts given here and to the ground tool are just the first ones; ShowState replaces
    // them.
    animateTool_ = AddTool("Animate off", [this] { ToggleAnimation(); });
    EnableWhen(animateTool_, [this] { return !Has(FrameMode); });
    groundTool_ = AddTool("GL off", [this] { StepGroundAndNames(); });
}

bool CView3DWnd::Open(View3DFlag mode) {
    // The timer's callback works on the scene, which is about to be replaced.
    animator_.Stop();
    try {
        // The panes refer to this same optional, so they see the new scene at once. If building it
        // fails, the optional is left empty, which is why other methods test it.
        scene_.emplace(app_.store.model, settings_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    AdaptSettings(mode);
    flipped_ = false;
    setWindowTitle(TitleOf(mode));
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    pane_->setFocus();

    // Comes after show(), since it reads the pane's size. The results are read later still, so
    // that the "Preparing data" message has a visible pane to appear in.
    Refit();
    if (mode == AnimationMode) OpenDeformation();
    if (mode == ModeShapeMode) ReadModeShape();
    BuildShownCoordinates();
    // Animates from the start if a deformation or a mode shape was read; otherwise there is
    // nothing to move.
    settings_.flags.Set(Animating, scene_->deformation || scene_->mode);
    ShowState();
    return true;
}

/// The settings may be those of another mode, or of another model.
void CView3DWnd::AdaptSettings(View3DFlag mode) {
    const ModelHeader& header = Header();
    // Clears the flags of the other modes and the animation, and sets the one for this mode.
    settings_.flags.Assign({Modes, Animating}, mode);
    if (mode == AnimationMode) {
        settings_.floors = settings_.xFrames = settings_.yFrames = {};
    } else if (header.floorCount == 0) {
        settings_.flags.Clear(FloorAndFrameNames);
    }
    // Must precede the selection below, which is derived from these ranges.
    DropImpossibleRanges(settings_, header);

    const ViewSelection selection = ViewSelection::Of(settings_, header);
    // A view straight along an axis is kept only for a single frame in that direction; anything
    // else is shown obliquely.
    if ((settings_.angles == kAnglesAlongX && !selection.xFrames.IsSingle()) ||
        (settings_.angles == kAnglesAlongY && !selection.yFrames.IsSingle())) {
        settings_.angles = kObliqueAngles;
    }
    if (mode != ModeShapeMode) return;
    // Orders count from 1, so a stored order of 12 in a model with 10 modes falls back to 1.
    if (settings_.modeOrder > header.modeCount) settings_.modeOrder = 1;
    const auto exists = [&](ModeSource source) { return HasModes(header, source); };
    const auto first = std::ranges::find_if(kModeSources, exists);
    // The stored source is kept if the model has modes of it, or else the first one that has some
    // is taken. With none at all it stays, and the read that follows reports the failure.
    if (!exists(ModeSourceOf(settings_)) && first != kModeSources.end()) SetModeSource(settings_, *first);
}

void CView3DWnd::ShowState() {
    if (!scene_) return;
    animateTool_->setText(Has(Animating) ? "Animate off" : "Animate on");
    // The text tells what the next press will do, so this test must stay the same as the one in
    // StepGroundAndNames.
    if (OffersNames() && Has(GroundLevel) == Has(FloorAndFrameNames)) {
        groundTool_->setText(Has(FloorAndFrameNames) ? "FF off" : "FF on");
    } else {
        groundTool_->setText(Has(GroundLevel) ? "GL off" : "GL on");
    }

    if (!Has(Animating)) {
        // A running timer is left alone, so a new interval takes effect only after a stop;
        // EditSettings stops it for that reason.
        animator_.Stop();
    } else if (!animator_.IsRunning()) {
        animator_.SetInterval(static_cast<int>(settings_.timeInterval));
        animator_.Start();
    }
    ToolWindow::ShowState();
}

void CView3DWnd::AnimateStep() {
    if (Has(AnimationMode)) ReadAnimationStep(1);
    BuildShownCoordinates();
    // Advanced after the picture is built, so that phase 0 is shown too. The comparison also
    // catches a phase left beyond the end when the steps per cycle were reduced.
    if (++phase_ >= settings_.stepsPerCycle) phase_ = 0;
    ShowState();
}

void CView3DWnd::closeEvent(QCloseEvent* event) {
    // With the flag left set, a later ShowState would start the timer again.
    settings_.flags.Clear(Animating);
    animator_.Stop();
    ToolWindow::closeEvent(event);
}

void CView3DWnd::keyPressEvent(QKeyEvent* event) {
    if (!scene_) return;
    switch (event->key()) {
        case Qt::Key_PageUp: return pane_->Zoom(kZoomStep);
        case Qt::Key_PageDown: return pane_->Zoom(1 / kZoomStep);
        // The arrows move the viewer, so the picture shifts the opposite way.
        case Qt::Key_Left: return pane_->Scroll({kScrollStep, 0});
        case Qt::Key_Up: return pane_->Scroll({0, kScrollStep});
        case Qt::Key_Right: return pane_->Scroll({-kScrollStep, 0});
        case Qt::Key_Down: return pane_->Scroll({0, -kScrollStep});
        default:
            // Keys that give one character are offered to HandleCharacter first, and those it
            // declines go on to the base class.
            if (event->text().size() == 1 && HandleCharacter(event->text()[0].toLatin1())) return ShowState();
            ToolWindow::keyPressEvent(event);
    }
}

bool CView3DWnd::HandleCharacter(char key) {
    const auto among = [key](std::string_view keys) { return keys.find(key) != std::string_view::npos; };
    if (among("<Bb>Nn")) {
        // In frame mode without any frames and without a single floor shown, the key counts as
        // handled but does nothing.
        if (!Has(FrameMode) || Header().frameCount > 0 || scene_->selection.floors.IsSingle()) {
            StepNextPrior(among("<Bb") ? -1 : 1);
        }
    } else if (among("Ff")) {
        if (!Has(FrameMode) || !AllFloors(Header()).IsSeveral()) return false;
        // The frames are cleared first, so that the step goes through the floors alone.
        settings_.xFrames = settings_.yFrames = {};
        StepFloor(settings_, Header(), 1);
        ChangeSelection(ViewSelection::Of(settings_, Header()));
    } else if (among("XYZ")) {
        // The letters are consecutive, so 'Z' - 'X' is axis 2. Capitals turn forward, small
        // letters back.
        Rotate(key - 'X', 1);
    } else if (among("xyz")) {
        Rotate(key - 'x', -1);
    } else {
        return false;
    }
    return true;
}

void CView3DWnd::Refit() {
    scene_->Select(pane_->width(), pane_->height());
}

void CView3DWnd::Reset() {
    constexpr std::uint32_t kDeformationInterval = 100;
    constexpr std::uint32_t kModeInterval = 200;
    const View3DSettings usual;
    animator_.Stop();
    // Has to run before zoom and pan are reset, as it looks at them to tell whether the view was
    // already the usual one.
    ResetAngles();
    settings_.coordinateRanges = {};
    settings_.angleIncrement = usual.angleIncrement;
    // Turns on the items of the view and turns the node names off.
    settings_.flags.Assign({AllButNodeNames, NodeNames}, AllButNodeNames);
    settings_.zoom = usual.zoom;
    settings_.panX = settings_.panY = 0;

    if (Has(AnimationMode)) {
        // Matches the animation dialog, where the node box is closed while damage is shown.
        if (!scene_->damage.empty()) settings_.flags.Clear(Nodes);
        settings_.step = usual.step;
        settings_.stepInterval = usual.stepInterval;
        settings_.timeInterval = kDeformationInterval;
        ShowFirstRecord();
    } else {
        Refit();
    }
    if (Has(ModeShapeMode)) {
        settings_.stepsPerCycle = usual.stepsPerCycle;
        settings_.timeInterval = kModeInterval;
        ReadModeShape();
        // Each reset turns the still shape over: the swing goes from 1 to -1 and back with the
        // next one.
        flipped_ = !flipped_;
    }
    BuildShownCoordinates();
}

/// A single floor is left only when there is nothing else to reset.
void CView3DWnd::ResetAngles() {
    const ViewSelection selection = ViewSelection::Of(settings_, Header());
    if (selection.xFrames.IsSingle() || selection.yFrames.IsSingle()) {
        // With a single frame in both directions, the X frame decides.
        settings_.angles = selection.xFrames.IsSingle() ? kAnglesAlongX : kAnglesAlongY;
        return;
    }
    const bool isUsual =
        settings_.zoom == 1 && settings_.panX == 0 && settings_.panY == 0 && settings_.angles == kObliqueAngles;
    // So the first reset restores the view, and a second one lifts the floor.
    if (isUsual && scene_->selection.floors.IsSingle()) settings_.floors = {};
    settings_.angles = kObliqueAngles;
}

void CView3DWnd::Rotate(int axis, int direction) {
    settings_.angles = Turned(settings_.angles, axis, direction * settings_.angleIncrement);
}

void CView3DWnd::ToggleAnimation() {
    settings_.flags.Toggle(Animating);
    if (Has(Animating)) return;
    // The stopped picture returns to the full swing of 1, whichever way it was turned before.
    flipped_ = false;
    BuildShownCoordinates();
}

bool CView3DWnd::OffersNames() const {
    return !Has(AnimationMode) && Header().floorCount > 0;
}

/// Neither, the names, both, the ground, and neither again.
void CView3DWnd::StepGroundAndNames() {
    // Equal flags turn the names, unequal ones the ground. From both off: names on, ground on,
    // names off, ground off. Where no names are offered, the ground alone is switched.
    const bool namesNext = OffersNames() && Has(GroundLevel) == Has(FloorAndFrameNames);
    settings_.flags.Toggle(namesNext ? FloorAndFrameNames : GroundLevel);
}

void CView3DWnd::StepNextPrior(int step) {
    if (Has(FrameMode)) {
        StepSelection(settings_, Header(), step);
        // Until Refit runs, the scene still holds the old selection, which serves as the state
        // before. ChangeSelection also builds the coordinates, hence the early return.
        return ChangeSelection(scene_->selection);
    }
    if (Has(ModeShapeMode)) {
        // Shifted to a ring from 0 and back: order 1 with step -1 among 10 modes gives 1 + 9 = 10.
        settings_.modeOrder = 1 + Wrapped(static_cast<int>(settings_.modeOrder) - 1, step, Header().modeCount);
        ReadModeShape();
    } else {
        ReadAnimationStep(step);
    }
    BuildShownCoordinates();
}

void CView3DWnd::ChangeSelection(ViewSelection before) {
    FaceSelection(settings_, Header(), before);
    Refit();
    BuildShownCoordinates();
}

void CView3DWnd::EditSettings() {
    if (!scene_) return;
    // Keeps the picture from moving on behind the dialog. ShowState starts the timer again at the
    // end, with the interval then set.
    animator_.Stop();
    const Model& model = scene_->model;
    if (Has(AnimationMode)) {
        // The result is also false when the speeds alone were changed; they are stored by then,
        // and no record has to be read.
        if (CAnimation3DSettingsDlg(settings_, model, this).Run()) SeekAnimationStep();
    } else if (Has(ModeShapeMode)) {
        if (CModeShapeSettingsDlg(settings_, model, this).Run()) ReadModeShape();
    } else if (CView3DSettingsDlg(settings_, model, this).Run()) {
        ChangeSelection(scene_->selection);
    }
    BuildShownCoordinates();
    ShowState();
}

void CView3DWnd::BuildShownCoordinates() {
    const double stillSwing = flipped_ ? -1 : 1;
    // With 8 steps per cycle, phases 0, 2 and 6 give swings of 0, 1 and -1.
    const double phaseAngle = 2 * std::numbers::pi * phase_ / settings_.stepsPerCycle;
    scene_->BuildShownCoordinates(Has(Animating) ? std::sin(phaseAngle) : stillSwing);
}

bool CView3DWnd::Extract(Extraction kind) {
    // Results that are already current need no work and no message. Otherwise the answer is that
    // of the request, which has finished by the time ShowMessageDuring returns.
    bool current = app_.currentExtractions.Has(kind);
    if (!current)
        pane_->ShowMessageDuring("Preparing data ......", [&] { current = RequestResultExtraction(app_, kind); });
    return current;
}

void CView3DWnd::OpenDeformation() {
    deformationFile_.reset();
    damageHistory_.reset();
    if (Extract(Extraction::Deformation)) {
        // The outcome is left aside here: without damage data the deformation is still shown, and
        // ShowRecord adds a notice if damage is wanted.
        if (Header().Has(OutputFlag::Damage)) Extract(Extraction::Damage);
        deformationFile_ = DeformationFile::Open(app_.GetRunBaseName(kAnimationExtraction), scene_->model);
    }
    parked_ = false;
    // Called even when no file was opened, as ShowRecord then clears the old picture and reports
    // the error.
    ShowRecord(0);
}

void CView3DWnd::ShowFirstRecord() {
    if (!deformationFile_) return OpenDeformation();
    parked_ = false;
    ShowRecord(0);
}

void CView3DWnd::SeekAnimationStep() {
    if (!deformationFile_) return OpenDeformation();
    // Finds the record for the step number in the settings, which the user may just have changed
    // in the dialog.
    ShowRecord(deformationFile_->Find(record_, settings_.step));
}

void CView3DWnd::ReadAnimationStep(int step) {
    if (!deformationFile_) return ShowRecord(std::nullopt);
    const int count = deformationFile_->RecordCount();
    // After an animation has parked at the last record, going forward counts from record 0.
    // Without this it would park again at once. Any move clears the mark.
    if (std::exchange(parked_, false) && step > 0) record_ = 0;
    // Steps by hand, and steps back, go one record at a time and wrap around: from record 0 of 100
    // back to 99.
    if (step < 0 || !Has(Animating)) return ShowRecord(Wrapped(record_, step, count));

    // With 100 records and an interval of 10, record 85 leads to 95. From there 105 is past the
    // end, so the last record, 99, is shown and the animation stops.
    parked_ = record_ + settings_.stepInterval >= count;
    if (parked_) settings_.flags.Clear(Animating);
    ShowRecord(parked_ ? count - 1 : record_ + settings_.stepInterval);
}

void CView3DWnd::ShowRecord(std::optional<int> record) {
    ViewScene& scene = *scene_;
    scene.deformation = deformationFile_ && record ? deformationFile_->Read(*record) : std::nullopt;
    scene.isValid = scene.deformation.has_value();
    // Cleared before the result is tested, so that a failed read leaves no damage or notice of an
    // earlier record behind.
    scene.damage.clear();
    scene.takenOut.clear();
    scene.notice.clear();
    if (!scene.deformation) return ReportReadError("Internal error reading node displacement results!");

    // Set after a successful read only, so a failure keeps the former position. The step number
    // follows the record, which is how the dialog comes to show it.
    record_ = *record;
    settings_.step = scene.deformation->step;
    if (!Has(Damage) || !Header().Has(OutputFlag::Damage)) return;
    std::optional<std::vector<DamageWord>> words;
    if (app_.currentExtractions.Has(Extraction::Damage)) {
        // Opened when damage is first shown, then kept until OpenDeformation drops it.
        if (!damageHistory_) damageHistory_.emplace(app_.GetRunBaseName(kDamageExtraction), Header());
        words = damageHistory_->UpTo(record_, scene.deformation->step);
    }
    if (words) {
        scene.damage = std::move(*words);
        scene.takenOut =
            TakenOutMembers(scene.model, damageHistory_->OfLastRecord(), damageHistory_->SettledFrom(), *record);
    } else {
        scene.notice = "Element damage information not available ......";
    }
}

/// After a failure no shape is shown, for the texts would name another mode than the picture.
void CView3DWnd::ReadModeShape() {
    // Has to be tested before Extract, which may make the modes current; a fresh extraction begins
    // at the first mode.
    if (!app_.currentExtractions.Has(Extraction::Modes)) settings_.modeOrder = 1;
    animator_.Stop();
    scene_->mode.reset();
    scene_->notice.clear();
    // The swing then starts at 0 again.
    phase_ = 0;
    if (Extract(Extraction::Modes)) {
        // The qualifier is needed, because the method's own name hides the function of the
        // namespace.
        scene_->mode = app::ReadModeShape(app_.GetRunBaseName(kModeExtraction), Header(), ModeSourceOf(settings_),
                                          settings_.modeOrder);
    }
    if (!scene_->mode) ReportReadError("Internal error reading mode shape results!");
}

void CView3DWnd::ReportReadError(std::string_view text) {
    scene_->notice = text;
    // ShowState stops the timer when it next finds the flag cleared.
    settings_.flags.Clear(Animating);
    app_.prompter.Beep(ui::Sound::Warning);
}

}  // namespace kovra::app
