#include "formats/member_forces.h"

#include "formats/bytes.h"

namespace kovra {

MemberForceAreas MemberForcesIn(std::span<float> block, const MemberCounts& counts) {
    std::size_t offset = 0;
    const auto take = [&]<typename Record>(std::span<Record>& area, std::int32_t count) {
        area = MutableRecordsAt<Record>(std::as_writable_bytes(block), static_cast<std::int64_t>(offset), count);
        offset += area.size_bytes();
    };
    MemberForceAreas areas;
    take(areas.beams, counts.beams);
    take(areas.columns, counts.columns);
    take(areas.walls, counts.walls);
    take(areas.links, counts.links);
    take(areas.shearElements, counts.shearElements);
    take(areas.cables, counts.cables);
    take(areas.springs, counts.springs);
    take(areas.isolators, counts.isolators);
    return areas;
}

}  // namespace kovra
