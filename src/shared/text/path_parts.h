#pragma once

#include <string_view>

// The parts of a path text. Both '/' and '\' separate folders, and so does the colon of a drive ("D:x.txt").
// Every result is a view into the argument.
namespace kovra {

/// The folder with its closing separator; empty when the path names none.
std::string_view FolderPart(std::string_view path);

/// What follows the folder part.
std::string_view FileNamePart(std::string_view path);

/// The path without the extension of one of the system's own files (".DAT", ".BDF", ..., in either case).
/// Any other ending belongs to the name: the project "Tower.v2" is not the project "Tower".
std::string_view StripExtension(std::string_view path);

/// The path without whatever extension it has, for files that are not the system's own.
std::string_view StripAnyExtension(std::string_view path);

/// The project's base path from an event's: without a final "_E1", "_E2", ...
std::string_view StripEventSuffix(std::string_view basePath);

}  // namespace kovra
