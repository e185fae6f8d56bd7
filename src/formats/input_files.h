#pragma once

#include <array>
#include <string_view>

#include "formats/dofs.h"
#include "formats/enum_array.h"

namespace kovra {

/// The input record files of an analysis: load or displacement histories at loading points (LD); support
/// displacements, accelerations and velocities (RD, RA, RV); ground accelerations (TX ... RZ).
enum class InputFile { LD, RD, RA, RV, TX, TY, TZ, RX, RY, RZ };

inline constexpr std::array kInputFiles{InputFile::LD, InputFile::RD, InputFile::RA, InputFile::RV, InputFile::TX,
                                        InputFile::TY, InputFile::TZ, InputFile::RX, InputFile::RY, InputFile::RZ};
/// The files with one column of values for each loading point.
inline constexpr std::array kChannelFiles{InputFile::LD, InputFile::RD, InputFile::RA, InputFile::RV};
inline constexpr std::array kSupportFiles{InputFile::RD, InputFile::RA, InputFile::RV};
inline constexpr std::array kGroundFiles{InputFile::TX, InputFile::TY, InputFile::TZ,
                                         InputFile::RX, InputFile::RY, InputFile::RZ};

template <typename Value>
using InputFileArray = EnumArray<InputFile, Value, kInputFiles.size()>;

/// "LD" ... "RZ".
constexpr std::string_view InputKey(InputFile file) {
    constexpr InputFileArray<std::string_view> kKeys{{"LD", "RD", "RA", "RV", "TX", "TY", "TZ", "RX", "RY", "RZ"}};
    return kKeys[file];
}
constexpr bool IsGroundFile(InputFile file) {
    return file >= InputFile::TX;
}
/// The direction in which a ground motion file acts.
constexpr Dof GroundDof(InputFile file) {
    return kSixDofs.at(ArrayIndex(file) - ArrayIndex(InputFile::TX));
}
constexpr InputFile GroundFile(Dof dof) {
    return kGroundFiles.at(DofIndex(dof));
}

}  // namespace kovra
