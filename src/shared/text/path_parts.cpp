/*
 * Splits path texts by searching for separators and points, without touching the file system.
 * FolderPart decides where the file name begins, and the other functions build on it, except
 * StripEventSuffix, which looks only at the end of the text.
 */
#include "shared/text/path_parts.h"

#include <algorithm>
#include <array>

#include "shared/text/characters.h"

namespace kovra {
namespace {

constexpr std::array<std::string_view, 15> kKnownExtensions = {".BAK", ".BDF", ".BEF", ".BRF", ".DAT",
                                                               ".KV0", ".KV3", ".LDF", ".OIF", ".SDF",
                                                               ".TMF", ".TOF", ".TRF", ".TTO", ".VXG"};

}  // namespace

std::string_view FolderPart(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos) return path.substr(0, separator + 1);
    // Reached only without a slash: "D:x.txt" has the folder "D:".
    const bool hasDrive = IsLetter(CharAt(path, 0)) && CharAt(path, 1) == ':';
    return path.substr(0, hasDrive ? 2 : 0);
}

std::string_view FileNamePart(std::string_view path) {
    return path.substr(FolderPart(path).size());
}

std::string_view StripAnyExtension(std::string_view path) {
    const std::size_t point = path.rfind('.');
    // A point inside the folder is no extension: "v1.2/list" stays whole. With no point at all,
    // `npos` passes the test and `substr` returns the full path.
    return point >= FolderPart(path).size() ? path.substr(0, point) : path;
}

std::string_view StripExtension(std::string_view path) {
    const std::string_view stem = StripAnyExtension(path);
    const std::string_view extension = path.substr(stem.size());
    const auto isThisOne = [&](std::string_view known) { return EqualsIgnoringCase(known, extension); };
    return std::ranges::any_of(kKnownExtensions, isThisOne) ? stem : path;
}

std::string_view StripEventSuffix(std::string_view basePath) {
    const std::size_t suffix = basePath.rfind("_E");
    if (suffix == std::string_view::npos) return basePath;
    const std::string_view number = basePath.substr(suffix + 2);
    // "Tower_E12" loses its suffix, while "_E", "_E0", "_E01" and "_E2b" remain part of the name.
    const bool isEventNumber = !number.empty() && number[0] != '0' && SkipAnyOf(number, kDigits).empty();
    return isEventNumber ? basePath.substr(0, suffix) : basePath;
}

}  // namespace kovra
