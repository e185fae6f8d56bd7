// The picture of each kind of member, coloured by its damage.

#include <QPainter>

#include "main/results/damage_grades.h"
#include "main/view3d/device_symbol.h"
#include "main/windows/view3d/view_picture.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

constexpr QColor kBlack(0, 0, 0);
constexpr QColor kBeamColor(68, 68, 255);
constexpr QColor kRigidZoneColor(160, 160, 160);
constexpr QColor kWallColor(160, 160, 160);
constexpr QColor kShearElementColor(160, 200, 160);
constexpr QColor kLinkColor(255, 192, 0);
constexpr QColor kSoundLinkColor(80, 255, 128);  ///< where its own colour would mean that it has cracked
constexpr QColor kCableColor(160, 0, 64);
constexpr QColor kDeviceColor(0, 128, 64);
constexpr QColor kMaxwellColor(160, 0, 64);

/// Lines that are gathered and then drawn at once: that is fast, and leaves the worst damage on top.
class Strokes {
public:
    void Add(QPointF from, QPointF to, DamageGrade grade = DamageGrade::None) { lines_[grade].emplace_back(from, to); }
    // The polyline stays open; a caller that wants it closed repeats the first point at the end.
    // Fewer than two points add nothing.
    void Add(const QPolygonF& polyline, DamageGrade grade = DamageGrade::None) {
        for (qsizetype i = 1; i < polyline.size(); ++i) Add(polyline[i - 1], polyline[i], grade);
    }

    /// On a dense screen a straight line looks as smooth without antialiasing, which costs most of the time there.
    void Draw(QPainter& painter, const QColor& soundColor, double width) const {
        constexpr double kDenseScreen = 2;
        // Kept so that the painter leaves with the hint it came with; otherwise whatever is
        // painted next on a dense screen would lose its smoothing.
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        if (painter.device()->devicePixelRatioF() >= kDenseScreen) painter.setRenderHint(QPainter::Antialiasing, false);
        const auto draw = [&](DamageGrade grade, const QColor& color) {
            QPen pen(color, width);
            if (grade == DamageGrade::TakenOut) pen.setStyle(kTakenOutStyle);
            painter.setPen(pen);
            painter.drawLines(lines_[grade].data(), static_cast<int>(lines_[grade].size()));
        };
        // The sound colour serves only lines without damage; the other grades look the same for
        // every kind of member. Each pass covers the one before, so the order of this list decides
        // which grade stays visible where lines cross.
        draw(DamageGrade::None, soundColor);
        for (DamageGrade grade :
             {DamageGrade::Cracked, DamageGrade::Yielded, DamageGrade::Severe, DamageGrade::TakenOut}) {
            draw(grade, kDamageColors[grade]);
        }
        painter.setRenderHint(QPainter::Antialiasing, smooth);
    }

private:
    // One list for each grade, the grade being the index.
    EnumArray<DamageGrade, std::vector<QLineF>, kDamageGradeCount> lines_{};
};

// A share of 0.25 gives the point a quarter of the way from `from`, and 0.5 the middle.
QPointF Between(QPointF from, QPointF to, double share = 0.5) {
    return from + share * (to - from);
}

/// What the picture of a member shows of its damage at the step shown.
struct ShownDamage {
    DamageWord word;  ///< the worst so far
    bool takenOut{};  ///< by the analysis, by then
};

// Being taken out overrides whatever the damage word says, for the ends and the middle alike.
template <typename Member>
MemberGrades GradesShown(const Member& member, ShownDamage damage) {
    return damage.takenOut ? kTakenOutGrades : GradesOf(member, damage.word);
}

/// `visit(member, ShownDamage)` for each member of a kind, if the user wants to see that kind.
template <MemberRecord Member>
void ForEachShown(const ViewScene& scene, View3DFlag shown, const std::vector<Member>& members, auto visit) {
    if (!scene.Has(shown)) return;
    // The damage words of all kinds lie in one array, kind after kind in the order of
    // kDamageKinds. The first word of a kind is therefore the count of all members before it:
    // after kinds of 10 and 20 members the next one starts at 30.
    std::size_t word = 0;
    for (MemberKind kind : kDamageKinds) {
        if (kind == KindOf<Member>()) break;
        VisitMemberArray(scene.model, kind, [&](const auto& earlier) { word += earlier.size(); });
    }
    // The words of a kind that has none would lie behind the last.
    for (const Member& member : members) {
        ShownDamage damage;
        // Both arrays may be empty or short, and each is tested on its own. A member without an
        // entry is visited with the default values.
        if (word < scene.damage.size()) damage.word = scene.damage[word];
        if (word < scene.takenOut.size()) damage.takenOut = scene.takenOut[word];
        // Counted for each member, whatever `visit` then does with it. A filter must therefore sit
        // inside `visit`; skipping members in this loop without counting them would give the rest
        // the damage of others.
        ++word;
        visit(member, damage);
    }
}

// An index beyond the visibility list counts as hidden.
bool IsVisible(const ViewScene& scene, int node) {
    return node < std::ssize(scene.visible.nodes) && scene.visible.nodes[node];
}

int VisibleCount(const ViewScene& scene, std::span<const std::int32_t> nodes) {
    return static_cast<int>(std::ranges::count_if(nodes, [&](int node) { return IsVisible(scene, node); }));
}

/// Beams, columns and links: the quarter at each end shows the damage of that end.
template <typename Member>
void PaintLineMembers(QPainter& painter, const ViewPicture& picture, View3DFlag shown,
                      const std::vector<Member>& members, const QColor& color) {
    const ViewScene& scene = picture.scene;
    Strokes rigidZones;
    Strokes lines;
    ForEachShown(scene, shown, members, [&](const Member& member, ShownDamage damage) {
        // A line member needs both of its ends visible.
        if (VisibleCount(scene, member.nodes) < 2) return;
        std::array ends{picture.Node(member.nodes[kEnd1]), picture.Node(member.nodes[kEnd2])};
        if (member.flags.Has(Member::Flag::EndOffsets)) {
            const auto data = scene.model.elementData.Read(member);
            for (int end : kBothEnds) {
                // The member itself is drawn between the offset ends, and the stretch from each
                // node to its offset end becomes a rigid zone.
                ends[end] += picture.Reach(EffectiveOffsets(member, data)[end]);
                rigidZones.Add(picture.Node(member.nodes[end]), ends[end]);
            }
        }
        const MemberGrades grades = GradesShown(member, damage);
        const auto [from, to] = ends;
        // With one grade throughout, a single line does instead of three. Otherwise the line is
        // split at a quarter and three quarters: on a length of 100, end 1 takes 0 to 25, the
        // middle 25 to 75 and end 2 takes 75 to 100.
        if (grades.ends == std::array{grades.middle, grades.middle}) return lines.Add(from, to, grades.middle);
        lines.Add(from, Between(from, to, 0.25), grades.ends[kEnd1]);
        lines.Add(Between(from, to, 0.25), Between(from, to, 0.75), grades.middle);
        lines.Add(Between(from, to, 0.75), to, grades.ends[kEnd2]);
    });
    // Three times as wide as the members, the rigid zones have to come first or they would hide
    // the lines that meet them.
    rigidZones.Draw(painter, kRigidZoneColor, 3 * picture.MemberWidth());
    lines.Draw(painter, color, picture.MemberWidth());
}

/// The corners of a wall or shear element, in the order of its nodes.
struct Quad {
    std::array<QPointF, 4> corners;

    static Quad Of(const ViewPicture& picture, const std::array<std::int32_t, 4>& nodes) {
        return {{picture.Node(nodes[0]), picture.Node(nodes[1]), picture.Node(nodes[2]), picture.Node(nodes[3])}};
    }
    /// Both from 0 to 1, starting at the lower left.
    QPointF At(double across, double up) const {
        return Between(Between(corners[kLowerLeft], corners[kLowerRight], across),
                       Between(corners[kUpperLeft], corners[kUpperRight], across), up);
    }
    /// Clear of the members along its sides.
    Quad PulledIn() const {
        constexpr double kIn = 1.0 / 16;
        // The corners must keep the order lower left, lower right, upper left, upper right,
        // because the other methods pick them by index.
        return {{At(kIn, kIn), At(1 - kIn, kIn), At(kIn, 1 - kIn), At(1 - kIn, 1 - kIn)}};
    }
    /// A wall whose axial line is off the middle stands on part of the bay only, evenly about that line.
    Quad PartOf(const WallRecord& wall) const {
        Quad part = *this;
        if (wall.axialOffset == 0) return part;
        for (int end : kBothEnds) {
            QPointF& left = part.corners[end == kEnd1 ? kLowerLeft : kUpperLeft];
            QPointF& right = part.corners[end == kEnd1 ? kLowerRight : kUpperRight];
            // The axis point is the weighted mean of the two corners, taken for the lower and the
            // upper edge separately. With corners at 0 and 10 and weights of 0.7 and 0.3 it lies
            // at 3; a positive offset keeps the left corner and mirrors it to 6, so the wall spans
            // 0 to 6. A negative offset keeps the right corner instead.
            const QPointF axis = left * wall.cornerWeights[end][0] + right * wall.cornerWeights[end][1];
            if (wall.axialOffset > 0) {
                right = 2 * axis - left;
            } else {
                left = 2 * axis - right;
            }
        }
        return part;
    }
};

/// Where floors are chosen, an element that only touches them is marked by the side that does.
void AddLoneSide(Strokes& strokes, const ViewScene& scene, const std::array<std::int32_t, 4>& nodes, const Quad& quad,
                 std::initializer_list<int> sides) {
    // Exactly two visible corners are needed, while the full picture asks for at least three, so
    // an element never gets both. Two visible corners that no side in `sides` joins, such as a
    // diagonal pair, leave no mark.
    if (scene.selection.floors.Count() == 0 || VisibleCount(scene, nodes) != 2) return;
    for (int side : sides) {
        const auto [a, b] = kShearElementSides[side].corners;
        if (IsVisible(scene, nodes[a]) && IsVisible(scene, nodes[b])) strokes.Add(quad.corners[a], quad.corners[b]);
    }
}

void PaintWalls(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    Strokes loneSides;
    Strokes lines;
    ForEachShown(scene, View3DFlag::Walls, scene.model.walls, [&](const WallRecord& wall, ShownDamage damage) {
        if (!IsActive(wall)) return;
        const Quad bay = Quad::Of(picture, wall.nodes);
        // Takes the bay at its full size, not pulled in, so the mark lies on the line between the
        // nodes themselves.
        AddLoneSide(loneSides, scene, wall.nodes, bay.PartOf(wall), {kSideBase, kSideTop});
        if (VisibleCount(scene, wall.nodes) < 3) return;

        // First pulled in, then narrowed: the part is mirrored about the axis of the smaller quad
        // and so keeps clear of the member at its fixed side.
        const Quad quad = bay.PulledIn().PartOf(wall);
        const MemberGrades grades = GradesShown(wall, damage);
        // The sides carry no spring; they show only a wall taken out, whole.
        const DamageGrade sides = damage.takenOut ? DamageGrade::TakenOut : DamageGrade::None;
        // The index of the end doubles as a coordinate, 0 or 1. The first line is the left or
        // right side, the second the lower or upper edge, which carries the grade of that end.
        for (int end : kBothEnds) {
            lines.Add(quad.At(end, 0), quad.At(end, 1), sides);
            lines.Add(quad.At(0, end), quad.At(1, end), grades.ends[end]);
        }
        // The upright line in the middle shows the grade between the ends, and the letter W after
        // it shows the shear.
        lines.Add(quad.At(0.5, 0), quad.At(0.5, 1), grades.middle);
        const QPolygonF letterW{quad.At(0, 1), quad.At(1.0 / 3, 0), quad.At(0.5, 1), quad.At(2.0 / 3, 0),
                                quad.At(1, 1)};
        lines.Add(letterW, damage.takenOut ? DamageGrade::TakenOut : ShearGrade(damage.word, DamageField::Shear));
    });
    // The wide marks go below the thin panel lines of neighbouring walls.
    loneSides.Draw(painter, kWallColor, 2 * picture.MemberWidth());
    lines.Draw(painter, kWallColor, picture.PanelWidth());
}

/// A cross along the shear spring, and the axial spring across it.
void AddPair(Strokes& lines, const ShearElementRecord& element, int pair, const Quad& quad, DamageWord word) {
    using enum DamageField;
    // A pair without a shear spring draws nothing at all, so its axial spring is not looked at
    // either.
    if (!element.HasShear(pair)) return;
    // Lets both pairs share one drawing: `along` runs across the quad for pair X and up the quad
    // for the other pair.
    const auto at = [&](double along, double across) {
        return pair == kPairX ? quad.At(along, across) : quad.At(across, along);
    };
    const DamageGrade shear = ShearGrade(word, pair == kPairX ? ShearOfPairX : ShearOfPairZ);
    // The two lines run between the thirds of opposite sides and cross in the centre, at (0.5,
    // 0.5).
    lines.Add(at(0, 1.0 / 3), at(1, 2.0 / 3), shear);
    lines.Add(at(0, 2.0 / 3), at(1, 1.0 / 3), shear);
    if (element.HasAxial(pair)) {
        lines.Add(at(0.5, 0), at(0.5, 1), AxialGrade(word, pair == kPairX ? AxialOfPairX : AxialOfPairZ));
    }
}

void PaintShearElements(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    Strokes loneSides;
    Strokes lines;
    ForEachShown(scene, View3DFlag::ShearElements, scene.model.shearElements,
                 [&](const auto& element, ShownDamage damage) {
                     if (!IsActive(element)) return;
                     const Quad bay = Quad::Of(picture, element.nodes);
                     AddLoneSide(loneSides, scene, element.nodes, bay, {kSideBase, kSideTop, kSideRight, kSideLeft});
                     if (VisibleCount(scene, element.nodes) < 3) return;

                     const Quad quad = bay.PulledIn();
                     for (const ShearElementSide& side : kShearElementSides) {
                         // The outline carries no grade and keeps the sound colour; damage shows
                         // only on the springs that AddPair draws.
                         lines.Add(quad.corners[side.corners[0]], quad.corners[side.corners[1]]);
                     }
                     for (int pair : kBothPairs) AddPair(lines, element, pair, quad, damage.word);
                 });
    loneSides.Draw(painter, kShearElementColor, 2 * picture.MemberWidth());
    lines.Draw(painter, kShearElementColor, picture.PanelWidth());
}

void PaintCables(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    Strokes lines;
    ForEachShown(scene, View3DFlag::Cables, scene.model.cables, [&](const CableRecord& cable, ShownDamage damage) {
        const auto nodes = scene.model.elementData.CableNodes(cable);
        // Each piece between neighbouring nodes is tested by itself, so a cable can be shown in
        // part. All its pieces share the cable's one grade.
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            if (VisibleCount(scene, nodes.subspan(i - 1, 2)) < 2) continue;
            lines.Add(picture.Node(nodes[i - 1]), picture.Node(nodes[i]), CableGrade(damage.word));
        }
    });
    lines.Draw(painter, kCableColor, picture.DeviceWidth());
}

// Gathers the symbols of springs and dampers and paints them together in Draw. AddLeads builds a
// symbol in model space, stores its leads and returns the projected rest, from which the Add
// methods form the body. The picture is held by reference and has to outlive the object.
class DeviceStrokes {
public:
    explicit DeviceStrokes(const ViewPicture& picture) : picture_(picture) {}

    void Add(const SpringRecord& spring, DamageWord word) {
        const Symbol symbol = AddLeads(spring, DeviceShape::Spring);
        const DamageGrade grade = DuctileGrade(word, DamageField::Sole);
        // A spring with no translational direction is drawn as a ring.
        if (!spring.flags.HasAny(DeviceFlag::Translational)) return AddRing(symbol, grade);
        bodies_.Add(QPolygonF{symbol.firstTip} << symbol.body << symbol.secondTip, grade);
    }

    /// A cross marks a Maxwell damper.
    void Add(const DamperRecord& damper, DamageWord) {
        const Symbol symbol = AddLeads(damper, DeviceShape::Damper);
        const QPolygonF& body = symbol.body;
        const bool isMaxwell = damper.flags.Has(DeviceFlag::Maxwell);
        if (damper.flags.HasAny(DeviceFlag::Translational)) {
            // The cup begins and ends with its rims. The piston lies between the points next to them.
            const QLineF piston(body[1], body[body.size() - 2]);
            bodies_.Add(body);
            // The rod from the first tip meets the cup at the middle point of its outline; the
            // other rod runs from the middle of the piston to the second tip.
            bodies_.Add(symbol.firstTip, body[body.size() / 2]);
            bodies_.Add(piston.p1(), piston.p2());
            bodies_.Add(piston.center(), symbol.secondTip);
            if (!isMaxwell) return;
            // Each end of the piston is joined to the rim on the other side, which makes the two
            // lines cross.
            crosses_.Add(piston.p1(), body.back());
            crosses_.Add(piston.p2(), body.front());
        } else {
            // Joins a point of the ring to the one half the points further on. With 16 points,
            // diameter(2) goes from point 4 to point 12, diameter(1) from 2 to 10 and diameter(3)
            // from 6 to 14.
            const auto diameter = [&](int eighths) {
                const qsizetype start = body.size() * eighths / 8;
                return QPolygonF{body[start], body[start + body.size() / 2]};
            };
            AddRing(symbol, DamageGrade::None);
            bodies_.Add(diameter(2));
            if (!isMaxwell) return;
            crosses_.Add(diameter(1));
            crosses_.Add(diameter(3));
        }
    }

    void Draw(QPainter& painter) const {
        const double width = picture_.DeviceWidth();
        // The leads come last and are the widest, so they lie over the bodies; the crosses lie
        // beneath both.
        crosses_.Draw(painter, kMaxwellColor, (width + 1) / 2);
        bodies_.Draw(painter, kDeviceColor, (width + 1) / 2);
        leads_.Draw(painter, kBlack, width + 2);
    }

private:
    struct Symbol {
        QPolygonF body;
        QPointF firstTip, secondTip;
    };

    /// A device that stands on the ground has none. Returns what lies between them.
    Symbol AddLeads(const DeviceRecord auto& device, DeviceShape shape) {
        const ViewScene& scene = picture_.scene;
        Axes system;
        if (device.flags.Has(DeviceFlag::LocalSystem)) {
            system = Axes::FromRows(scene.model.coordSystems.at(scene.model.elementData.CoordSystem(device)).axes);
        }
        // Built in model coordinates and projected only afterwards, so that the symbol turns with
        // the view.
        const DeviceSymbol symbol =
            MakeDeviceSymbol3D(shape, scene.points[device.nodes[kEnd1]], scene.points[device.nodes[kEnd2]],
                               scene.symbolLength, device.flags, system);
        if (!device.flags.Has(DeviceFlag::OneNode)) {
            leads_.Add(picture_.ProjectPoints(symbol.firstLead));
            leads_.Add(picture_.ProjectPoints(symbol.secondLead));
        }
        // The tips are the inner ends of the leads. They are returned for a device with one node
        // too, whose leads are not drawn, since the body still has to be joined to them.
        return {picture_.ProjectPoints(symbol.body), picture_.ProjectPoint(symbol.firstLead.back()),
                picture_.ProjectPoint(symbol.secondLead.front())};
    }

    void AddRing(const Symbol& symbol, DamageGrade grade) {
        // The first point is repeated to close the ring; the line after it runs from tip to tip.
        bodies_.Add(QPolygonF(symbol.body) << symbol.body.front(), grade);
        bodies_.Add(symbol.firstTip, symbol.secondTip, grade);
    }

    const ViewPicture& picture_;
    Strokes bodies_, crosses_, leads_;
};

void PaintDevices(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    DeviceStrokes strokes(picture);
    const auto add = [&](const auto& device, ShownDamage damage) {
        // Sub-elements are left out, and both nodes must be visible. Only the word is passed on,
        // so being taken out has no look of its own here.
        if (!device.flags.Has(DeviceFlag::SubElement) && VisibleCount(scene, device.nodes) == 2)
            strokes.Add(device, damage.word);
    };
    ForEachShown(scene, View3DFlag::Springs, scene.model.springs, add);
    ForEachShown(scene, View3DFlag::Dampers, scene.model.dampers, add);
    // One call after both kinds, so that the leads of a spring also lie over the body of a damper.
    strokes.Draw(painter);
}

}  // namespace

void PaintIsolators(QPainter& painter, const ViewPicture& picture) {
    constexpr int kLayersEachWay = 3;
    const ViewScene& scene = picture.scene;
    const QPointF height = picture.Reach({0, 0, scene.memberLength / 8});
    Strokes outlines;
    Strokes layers;
    // The bands are filled inside the loop with this pen and brush. Strokes::Draw changes the pen
    // and must therefore wait until the loop is over.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    ForEachShown(scene, View3DFlag::Isolators, scene.model.isolators, [&](const auto& isolator, ShownDamage damage) {
        const DamageWord word = damage.word;
        // One visible node is enough, unlike for the line members.
        if (!IsActive(isolator) || VisibleCount(scene, isolator.nodes) == 0) return;
        QLineF axis(picture.Node(isolator.nodes[kEnd2]), picture.Node(isolator.nodes[kEnd1]));
        // With one node the band takes its length from `height`: the end at the first node is
        // moved down by that much.
        if (isolator.flags.Has(IsolatorFlag::OneNode)) axis.setP2(axis.p2() - height);
        const QPolygonF band = ui::MakeBandPolygon(axis, 0.15 * picture.MemberPixels());
        painter.drawPolygon(band);
        // The outlines are only gathered here, so the white fill of a later isolator cannot cover
        // the outline of an earlier one.
        outlines.Add(QPolygonF(band) << band.front(), AxialGrade(word, DamageField::Axial));

        for (int layer = -kLayersEachWay; layer <= kLayersEachWay; ++layer) {
            // Seven layers, from -3/6 to 3/6 of the height about the middle of the band. Only the
            // one in the middle shows the shear grade.
            const QPointF shift = height * layer / (2 * kLayersEachWay);
            layers.Add(Between(band[0], band[3]) + shift, Between(band[1], band[2]) + shift,
                       layer == 0 ? IsolatorShearGrade(word) : DamageGrade::None);
        }
    });
    outlines.Draw(painter, kBlack, picture.DeviceWidth());
    layers.Draw(painter, kBlack, 1);
}

void PaintMembers(QPainter& painter, const ViewPicture& picture) {
    const ViewScene& scene = picture.scene;
    const Model& model = scene.model;
    // Later calls paint over earlier ones: the panels lie at the bottom, the line members over
    // them, and cables and devices on top.
    PaintWalls(painter, picture);
    PaintShearElements(painter, picture);
    PaintLineMembers(painter, picture, View3DFlag::Beams, model.beams, kBeamColor);
    PaintLineMembers(painter, picture, View3DFlag::Columns, model.columns, kBlack);
    PaintLineMembers(painter, picture, View3DFlag::Links, model.links,
                     scene.damage.empty() ? kLinkColor : kSoundLinkColor);
    PaintCables(painter, picture);
    PaintDevices(painter, picture);
}

}  // namespace kovra::app
