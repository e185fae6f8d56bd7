#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/multi_spring_record.h"

// The parameter listings of the HD window name a value by the byte at which it stands in its record, as the
// record layouts of the models do. These read such a value without a struct of the model.
namespace kovra {

/// The float at a byte offset of a whole record (in a table or a record buffer); 0 where it lies beyond the
/// record's length.
float HdWordAt(const HdRecord& record, std::int32_t byte);
/// The float at a byte offset of a spring group; 0 beyond the group.
float GroupWordAt(const SpringGroup& group, std::int32_t byte);

}  // namespace kovra
