#pragma once

#include <map>
#include <string>
#include <string_view>

#include "support/files.h"

namespace kovra::test {

/// The files of a run by their names behind the base path.
using RunOutputs = std::map<std::string, std::string>;

/// The sample oscillator, six seconds of it, in `folder` of `root` beside its ground motion and its output
/// instructions, all of them with CRLF line ends if `crlf`. Returns the base path.
std::string PlaceOscillator(const TempFolder& root, std::string_view folder, std::string_view name, bool crlf);

/// What a run of the oscillator has written, without the lines that name the time of the run, the time it took, the
/// project, or the length of the binary data file; that file, which holds the paths of the input files, is left out.
RunOutputs ReadOscillatorOutputs(const std::string& basePath);

/// Runs kvrun, in a process of its own, and returns its exit status.
int RunKvrun(const std::string& basePath);

}  // namespace kovra::test
