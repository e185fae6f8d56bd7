/*
 * Collects the points at which loads, displacements and support motions act, either from the
 * section of loading points or from an event's own section. Both readers pass their lines to
 * AddPoints and fill the same pair of lists, which are echoed to the report and then stored. The
 * points of the model must be read before those of an event, because an event without its own
 * takes them over.
 */
#include "kv1/dofs/loading_points.h"

#include <algorithm>
#include <utility>

#include "kv1/control/control_line.h"
#include "shared/geometry/name_lists.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

using Points = std::vector<LoadingPointRecord>;

enum class PointGroup { Ld, Support };

// The LD points end up in `ldPoints`, the support points in `multiPoints`, of the model or of an
// event.
struct PointLists {
    Points ld;
    Points support;
};

/// Appends a point for each component that the text names at each node that it names. False when there is none.
bool AddPoints(const StructureIndex& index, std::string_view text, PointGroup group, PointLists& lists) {
    Flags<PointFlag> kind;
    if (group == PointGroup::Ld) {
        // A point is a load unless the line contains "displ". Support points get neither this flag
        // nor that of the main load.
        kind = FindText(text, "displ") ? PointFlag::Displacement : PointFlag::Load;
        kind.Set(PointFlag::MainLoad, FindText(text, "main load").has_value());
    }
    Points& points = group == PointGroup::Ld ? lists.ld : lists.support;
    const std::size_t before = points.size();
    const DofSet dofs = ParseDofMask(text);
    // Points are numbered later in this order, node by node and then by component: two nodes with
    // TX and TZ give four points, the first two at the first node.
    for (int node : SelectNodesAndSupernodes(index, text)) {
        for (Dof dof : kSixDofs) {
            if (dofs.Has(dof)) points.push_back({node, {dof, kind}});
        }
    }
    return points.size() > before;
}

/// A line without points is only passed over, so the error is given as a warning.
void WarnOfLine(MessageLog& log, std::string_view separator, std::string_view line) {
    const std::string error = MessageText(Kv1Message::InapplicableLoadingPoint);
    // Keeps the message from its "!!" on and puts the number and "Warning" before it. The message
    // must contain "!!", since substr throws when find returns npos.
    log.PrintText(fmt::format("\n{} Warning{}{}{}", static_cast<int>(Kv1Message::InapplicableLoadingPoint),
                              error.substr(error.find("!!")), separator, line));
}

// A heading needs both the words "loading point" and the key of one of the support files.
bool AnnouncesSupportPoints(std::string_view line) {
    return FindText(line, "loading point") &&
           std::ranges::any_of(kSupportFiles, [line](InputFile file) { return Contains(line, InputKey(file)); });
}

PointLists ReadPointSection(const StageContext& context) {
    PointLists lists;
    PointGroup group = PointGroup::Ld;
    SectionReader section = context.BeginSection(SourceSection::LoadingPoint);
    while (const auto line = section.ReadDataLine()) {
        // The heading itself gives no point. The change happens once: all lines after it are read
        // as support points, and a second heading would be treated as data.
        if (group == PointGroup::Ld && AnnouncesSupportPoints(*line)) {
            group = PointGroup::Support;
        } else if (!AddPoints(context.index, *line, group, lists)) {
            WarnOfLine(context.log, group == PointGroup::Ld ? ": " : "\n", *line);
        }
    }
    return lists;
}

// Here the keyword on each line chooses the list, so the two kinds may be mixed in any order.
// Lines with neither keyword are passed over without a warning.
PointLists ReadEventSection(const StageContext& context, SectionOffset offset) {
    constexpr std::array kKeywords{std::pair("LD point", PointGroup::Ld), std::pair("RI point", PointGroup::Support)};
    PointLists lists;
    SectionReader section = context.BeginSection(offset);
    while (const auto line = ReadControlLine(section)) {
        // Both keywords are tried, so a line that has both can add to both lists.
        for (const auto& [keyword, group] : kKeywords) {
            const auto text = FindText(line->text, keyword);
            if (!text || AddPoints(context.index, *text, group, lists)) continue;
            // Affects only the layout of the warning: the line follows on the same row for LD
            // points of a model that is not multi-event, and on a new row otherwise.
            const bool ofModel = group == PointGroup::Ld && !context.model.header.IsMultiEvent();
            WarnOfLine(context.log, ofModel ? ": " : "\n", line->text);
        }
    }
    return lists;
}

void EchoPoints(const Model& model, const Points& points, ReportWriter& report) {
    int number = 0;
    for (const LoadingPointRecord& point : points) {
        report.Print("\n{}: {} {}", ++number, NodeName(model, point.node, NameStyle::Described),
                     DofText(point.kind.Dofs()));
        if (point.kind.Has(PointFlag::Displacement)) report.Write(" displacement");
        if (point.kind.Has(PointFlag::MainLoad)) report.Write(", main load");
    }
}

void EchoLdPoints(const StageContext& context, std::string_view title, const ModelHeader& header,
                  const Points& points) {
    // Returns before the chapter begins, so an empty list leaves no trace in the report.
    if (points.empty()) return;
    ReportWriter& report = context.report;
    report.BeginChapter(title);
    report.Print("\n* Total {}-loading points", points.size());
    if (header.ldChannels != 0) report.Print("\n* Total {}-data channel in LD file", header.ldChannels);
    EchoPoints(context.model, points, report);
}

void EchoSupportPoints(const StageContext& context, std::string_view titlePrefix, const ModelHeader& header,
                       const Points& points) {
    // An empty list must return before NextChapter is called, or a chapter would be requested for
    // nothing.
    if (points.empty()) return;
    ReportWriter& report = context.report;
    report.Print("\n\n{} {}LOADING POINTS FOR RD,RA,RV-INPUT", report.NextChapter(), titlePrefix);
    report.Print("\n* Total {}-loading points", points.size());
    for (InputFile file : kSupportFiles) {
        // Only the support files that have channels are listed.
        if (header.Channels(file) == 0) continue;
        report.Print("\n* Total {}-data channel in {}-input file", header.Channels(file), InputKey(file));
    }
    EchoPoints(context.model, points, report);
}

// An event's own points replace those of the model as a whole; the two are not merged. With 2 read
// and 3 in the model it gets the 2, with none read the 3. When both are empty, `own` keeps what it
// had.
void TakePoints(Points& own, const Points& read, const Points& ofModel) {
    if (!read.empty() || !ofModel.empty()) own = read.empty() ? ofModel : read;
}

}  // namespace

void ReadLoadingPoints(const StageContext& context) {
    Model& model = context.model;
    const auto& events = context.sections.Events();
    // A multi-event model reads the general section even when event sections exist. Otherwise the
    // first event section is used if there is one.
    PointLists lists = model.header.IsMultiEvent() || events.empty() ? ReadPointSection(context)
                                                                     : ReadEventSection(context, events.front());
    EchoLdPoints(context, "LOADING POINTS FOR LD-INPUT", model.header, lists.ld);
    EchoSupportPoints(context, "", model.header, lists.support);
    // Moving empties the lists, so this comes after the echo; the counts are updated last because
    // they are taken with the new points in place.
    model.ldPoints = std::move(lists.ld);
    model.multiPoints = std::move(lists.support);
    UpdateEventCounts(model.header, model);
}

void ReadEventLoadingPoints(const StageContext& context, SectionOffset section, const ModelHeader& header,
                            EventData& event) {
    const PointLists lists = ReadEventSection(context, section);
    const std::string prefix = fmt::format("EVENT-{}: ", header.eventNumber);
    // Echoes what the event's section itself gives. An event that takes over the model's points
    // therefore prints no chapter for them.
    EchoLdPoints(context, prefix + "LD-INPUT LOADING POINTS", header, lists.ld);
    EchoSupportPoints(context, prefix, header, lists.support);
    TakePoints(event.ldPoints, lists.ld, context.model.ldPoints);
    TakePoints(event.multiPoints, lists.support, context.model.multiPoints);
}

}  // namespace kovra::kv1
