/*
 * Gathers the HD records that one table's members refer to and returns the text sections
 * describing them. A single set of marks feeds the U-type and MSS sections and grows between them,
 * so the order of the steps decides which section sees which record. The MS section takes separate
 * offset lists, built when the header's output word asks for them.
 */
#include "main/tables/hd_sections.h"

#include "formats/member_kinds.h"
#include "main/tables/hd_record_view.h"

namespace kovra::app {

using namespace hd_text;

std::string HdSectionsText(const Model& model, DataKind kind) {
    const std::optional<MemberKind> member = MemberKindOf(kind);
    if (!member) return {};
    Marks marks;
    VisitMemberArray(model, *member, [&](const auto& records) {
        for (const auto& record : records) ForEachHdRef(record, [&](std::int32_t hd) { Mark(model, marks, hd); });
    });
    // Written before the shear references below are marked, so a record reached through those
    // alone stays out of this section.
    std::string text = UTypeSection(model, marks);
    if (kind == DataKind::Isolator) {
        for (const IsolatorRecord& isolator : model.isolators) Mark(model, marks, isolator.shear.hd);
    }
    if (kind == DataKind::Column) {
        for (const ColumnRecord& column : model.columns) {
            if (column.flags.Has(ColumnFlag::BiaxialShear)) Mark(model, marks, column.BiaxialShear().hd);
        }
    }
    if (kind == DataKind::Isolator || kind == DataKind::Column) text += MssSections(model, marks);
    const Flags<ComponentKind> output = model.header.outputKindWord;
    if (kind == DataKind::Column && output.Has(ComponentKind::ColumnMultiSpring)) {
        std::vector<std::int32_t> sources;
        for (const ColumnRecord& column : model.columns) {
            if (!column.flags.Has(ColumnFlag::MultiSpring)) continue;
            // Offsets go in unfiltered, since MsSection drops kNoHd, unknown offsets and repeats.
            sources.push_back(column.Section(0).hd);
            sources.push_back(column.Section(1).hd);
        }
        text += MsSection(model, sources);
    }
    if (kind == DataKind::Wall && output.Has(ComponentKind::WallMultiSpring)) {
        std::vector<std::int32_t> sources;
        for (const WallRecord& wall : model.walls) {
            if (wall.flags.Has(WallFlag::MultiSpring)) sources.push_back(wall.flexural[1].hd);
        }
        text += MsSection(model, sources);
    }
    return text;
}

}  // namespace kovra::app
