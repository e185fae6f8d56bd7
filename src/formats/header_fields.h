#pragma once

#include <cstddef>
#include <cstring>

#include "formats/model_header.h"

namespace kovra {

/// Copies the fields from `first` to `last`, both included, in the order in which the header declares them.
template <typename First, typename Last>
void CopyHeaderFields(const ModelHeader& from, ModelHeader& to, First ModelHeader::*first, Last ModelHeader::*last) {
    const auto offsetOf = [&from](const auto& field) {
        return reinterpret_cast<const std::byte*>(&field) - reinterpret_cast<const std::byte*>(&from);
    };
    const std::ptrdiff_t start = offsetOf(from.*first);
    std::memcpy(reinterpret_cast<std::byte*>(&to) + start, reinterpret_cast<const std::byte*>(&from) + start,
                offsetOf(from.*last) + sizeof(Last) - start);
}

}  // namespace kovra
