#pragma once

#include <string_view>

namespace kovra {

/// The address of an exported function of a module in the program's own folder or, failing that, on the
/// system's search path; null when there is no such module or it lacks the entry. A module stays loaded.
void* LoadModuleSymbol(std::string_view fileName, std::string_view entryName);

template <typename Entry>
Entry LoadModuleEntry(std::string_view fileName, std::string_view entryName) {
    return reinterpret_cast<Entry>(LoadModuleSymbol(fileName, entryName));
}

}  // namespace kovra
