/*
 * Prints the finished structure model to the report: totals, floors, stories, frames, nodes and
 * supernodes. `EchoStructureOutline` opens the chapter and calls one echo function for each kind
 * of item, and these build their lines with the help of small text functions. The model is only
 * read, so the story flags, centres and weights must have been set before, as `BuildStories` does.
 */
#include "kv1/structure/structure_outline.h"

#include "shared/geometry/joint_panels.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

std::string PlanText(float x, float y) {
    return FormatNumber(x) + ' ' + FormatNumber(y);
}

std::string TripleText(const Float3& values) {
    return PlanText(values[0], values[1]) + ' ' + FormatNumber(values[2]);
}

void EchoSummary(const Model& model, ReportWriter& report) {
    const ModelHeader& header = model.header;
    if (!model.floors.empty()) {
        report.Print("\n* Total number of floor levels = {}", model.floors.size());
        // The flag comes from `ClassifyStories` and means that no floor has more than one story
        // below it.
        report.Write(header.Has(DampingFlag::SimpleStories) ? "\n* Simple story system"
                                                            : "\n* Complecated story system");
        report.Print("\n* Total number of story = {}", model.stories.size());
    }
    if (!model.Supernodes().empty()) report.Print("\n* Total number of supernodes = {}", model.Supernodes().size());
    report.Print("\n* Total number of structural nodes = {}", header.structuralNodeCount);
    report.WriteNumber("\n* Structural dimension, X=", header.modelSize[0]);
    report.WriteNumber(", Y=", header.modelSize[1]);
    report.WriteNumber(", H=", header.modelSize[2]);
    report.WriteNumber("\n* Structural/seismic weight WX=", header.totalWeight[0]);
    report.WriteNumber(", WY=", header.totalWeight[1]);
    report.WriteNumber(", WZ=", header.totalWeight[2]);
}

std::string FloorCentreText(const Model& model, const FloorRecord& floor) {
    // The order of the tests matters: a given centre wins over one taken from a supernode, and the
    // master node is read as a supernode only once `HasSupernode` is known.
    if (floor.flags.Has(FloorFlag::OneNode)) return fmt::format(" 1-node({})", NodeName(model, floor.masterNode));
    const std::string centre = PlanText(floor.centre[0], floor.centre[1]);
    if (floor.flags.Has(FloorFlag::CentreGiven)) return fmt::format(" FCP({})", centre);
    if (!floor.flags.Has(FloorFlag::HasSupernode)) return fmt::format(" GCP({})", centre);

    const NodeRecord& supernode = model.nodes[floor.masterNode];
    if (floor.flags.Has(FloorFlag::CentreAtSupernode)) return fmt::format(" FCP({})", supernode.Name());
    return fmt::format(" FCP({})({},{})", supernode.Name(), FormatNumber(supernode.offset[0]),
                       FormatNumber(supernode.offset[1]));
}

void EchoFloor(const Model& model, const FloorRecord& floor, ReportWriter& report) {
    report.Print("\n{}:", floor.name.View());
    report.WriteNumber(" Z=", floor.level);
    if (floor.upOffset != 0) report.WriteNumber(" UZ=", floor.upOffset);
    if (floor.downOffset != 0) report.WriteNumber(" DZ=", floor.downOffset);
    // Each factor is shown under the same condition under which `BuildStories` clears it on the
    // base floors.
    if (model.header.UsesLoadPattern()) report.WriteNumber(" Lf=", floor.loadFactor);
    if (model.header.IsPseudoDynamic()) report.WriteNumber(" Df=", floor.dispFactor);
    report.WriteNumber(" W=", floor.weight);
    report.Write(FloorCentreText(model, floor));
    // The master floor is tested first, so that a floor with one is reported by its master's name
    // and not merely as false.
    if (floor.flags.Has(FloorFlag::HasMasterFloor)) {
        report.Print(" slave floor ({})", model.floors[floor.masterFloor].name.View());
    } else if (floor.IsFalse()) {
        report.Write(" false floor");
    }
}

/// What the motion of a story's top or bottom is taken from.
std::string StorySideText(const Model& model, const FloorRecord& floor, int masterNode, bool wholeFloor) {
    // `masterNode` is read only for a floor with a supernode or a single node. `StoryMaker` sets
    // it only for floors that move with a master, so it must not be used as an index in the last
    // case.
    if (floor.flags.Has(FloorFlag::HasSupernode)) {
        const Float3& position = model.nodes[masterNode].position;
        return fmt::format("{}({})", NodeName(model, masterNode), PlanText(position[0], position[1]));
    }
    if (floor.flags.Has(FloorFlag::OneNode)) return NodeName(model, masterNode);
    return wholeFloor ? fmt::format("FCP({})", PlanText(floor.centre[0], floor.centre[1])) : "floor-area";
}

void EchoStory(const Model& model, const StoryRecord& story, ReportWriter& report) {
    const FloorRecord& upper = model.floors[story.upperFloor];
    const FloorRecord& lower = model.floors[story.lowerFloor];
    // The lower floor is named first, although the stories are ordered by the upper one. A story
    // without weight shows 1 for Wa, the value that `SetPDeltaCoefficients` puts in place of zero.
    report.Print("\n{}-{}: z={} Wa={} AC({})", lower.name.View(), upper.name.View(), FormatNumber(story.height),
                 FormatNumber(story.weightAbove), PlanText(story.centre[0], story.centre[1]));
    report.Print(" superior {} inferior {}",
                 StorySideText(model, upper, story.upperMasterNode, story.flags.Has(StoryFlag::WholeUpperFloor)),
                 StorySideText(model, lower, story.lowerMasterNode, story.flags.Has(StoryFlag::WholeLowerFloor)));
}

void EchoFrame(const Model& model, const FrameRecord& frame, ReportWriter& report) {
    // An X frame lies in a Y-Z plane, so its position is measured along X; that of the others is
    // measured along Y.
    report.Print("\n{}: {} to {} plane", frame.name.View(), FormatNumber(frame.position),
                 frame.IsXFrame() ? "Y-Z" : "X-Z");
    if (frame.coordSystem != 0) report.Print(" of {}", model.coordSystems[frame.coordSystem].name.View());
}

void EchoNode(const Model& model, int index, ReportWriter& report) {
    const NodeRecord& node = model.nodes[index];
    report.Print("{} {}", NodeName(model, index, NameStyle::Listing), TripleText(node.position));
    if (node.weight != Float3{}) report.Print(" W({})", TripleText(node.weight));
    if (node.inertia != Float3{}) report.Print(" J({})", TripleText(node.inertia));
    // `supernode` is used as an index only when some degree of freedom is coupled to it.
    if (node.dofWord.SuperCoupled().Any()) {
        report.Print(" {}({})", model.nodes[node.supernode].Name(), TripleText(node.offset));
    }
    if (HasPanelDofs(node)) report.Write(" w/joint-panel");
    if (node.flags.Has(NodeFlag::NoVerticalMass)) report.Write(" /m0");
    if (node.flags.Has(NodeFlag::NoWeight)) report.Write(" /w0");
    if (node.flags.Has(NodeFlag::Output)) report.Write(" /o");
}

void EchoSupernode(const Model& model, const NodeRecord& supernode, ReportWriter& report) {
    // The labels are indexed by degree of freedom, translations before rotations, and must keep
    // that order.
    constexpr DofArray<std::string_view> kLabels{{" Wx=", " Wy=", " Wz=", " Jx=", " Jy=", " Jz="}};
    report.Print("\n{} ", supernode.Name());
    // A floor index at or past the floor count stands for no floor, so it is tested before use.
    if (supernode.floor < std::ssize(model.floors)) report.Print("({}) ", model.floors[supernode.floor].name.View());
    for (Dof dof : kSixDofs) {
        if (supernode.dofWord.FreeOrPrescribed().Has(dof)) report.Write(DofText(dof));
    }
    report.Print(" G({})", TripleText(supernode.position));
    for (Dof dof : kSixDofs) {
        const Float3& values = IsTranslation(dof) ? supernode.weight : supernode.inertia;
        // Prescribed degrees of freedom are named above but get no value here: weights go with
        // free translations, inertia with free rotations.
        if (supernode.dofWord.Free().Has(dof)) report.WriteNumber(kLabels[dof], values[DofAxis(dof)]);
    }
}

}  // namespace

void EchoStructureOutline(const StageContext& context) {
    const Model& model = context.model;
    ReportWriter& report = context.report;
    report.BeginChapter("STRUCTURE OUTLINE");
    EchoSummary(model, report);

    // Counts the sections that are printed, so that absent ones leave no gap: with floors the
    // frames are section 3, without floors section 1, and the nodes come first if there are
    // neither.
    int number = 0;
    if (!model.floors.empty()) {
        report.Print("\n\n({}) Floor data", ++number);
        for (const FloorRecord& floor : model.floors) EchoFloor(model, floor, report);
        report.Print("\n\n({}) Story data", ++number);
        report.Write(
            "\nInferior-Superior floor, z=story height, Wa=total weight above the story, "
            "inferior/sueprior FCP or 4-corner node");
        for (const StoryRecord& story : model.stories) EchoStory(model, story, report);
    }
    if (!model.frames.empty()) {
        report.Print("\n({}) Frame location", ++number);
        for (const FrameRecord& frame : model.frames) EchoFrame(model, frame, report);
    }
    report.Print("\n({}) Structural node data\nNo(location) X Y Z W(wx wy wz) J(jx jy jz)", ++number);
    for (int node = 0; node < model.header.structuralNodeCount; ++node) EchoNode(model, node, report);
    if (!model.Supernodes().empty()) {
        report.Print("\n({}) Supernode data", ++number);
        for (const NodeRecord& supernode : model.Supernodes()) EchoSupernode(model, supernode, report);
    }
}

}  // namespace kovra::kv1
