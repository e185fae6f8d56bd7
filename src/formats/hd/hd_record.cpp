#include "formats/hd/hd_record.h"

#include <algorithm>
#include <cstring>

namespace kovra {

UniaxialHdBuffer UniaxialHdBuffer::Of(HdModel model) {
    UniaxialHdBuffer buffer;
    buffer.name.Assign("U");
    buffer.SetModel(model);
    buffer.length = CatalogueEntry(model).hdBytes;
    return buffer;
}

UniaxialHdBuffer UniaxialHdBuffer::CopyOf(const HdRecord& record) {
    UniaxialHdBuffer buffer;
    const auto length = std::clamp<std::size_t>(record.length, sizeof(HdRecord), sizeof buffer);
    std::memcpy(static_cast<void*>(&buffer), &record, length);
    return buffer;
}

void UniaxialHdBuffer::CopyTo(HdRecord& record) const {
    std::memcpy(static_cast<void*>(&record), this, std::clamp<std::size_t>(record.length, sizeof record, sizeof *this));
}

}  // namespace kovra
