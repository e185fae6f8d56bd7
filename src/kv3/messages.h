#pragma once

#include <string>
#include <string_view>

#include "formats/enum_array.h"

namespace kovra::kv3 {

/// The number of a message is also the result code of a run that it ends.
enum class Kv3Message {
    Completed = 0,
    Failed = 1,
    IncorrectDataFile = 3,
    InsufficientMemory = 4,
    CannotCreateFile = 5,
    CannotOpenDataFile = 6,
    CannotOpenResults = 7,
    CannotOpenInstructions = 8,
    NotAccepted = 11,
    FileAccess = 12,
};

inline constexpr EnumArray<Kv3Message, std::string_view, 13> kKv3MessageTable{{
    "\n!! Output completed",
    "\n1 Error!! Output failed",
    "\n2 Error!! cannot find output-instruction data",
    "\n3 Error!! incorrect KOVRA data file",
    "\n4 Error!! insufficient memory",
    "\n5 Warning!! cannot create output file: ",
    "\n6 Error!! cannot open KOVRA data file: ",
    "\n7 Error!! cannot open binary result file: ",
    "\n8 Error!! cannot open output-instruction file: ",
    "\n",
    "\n10 Warning!! no extreme results for output: ",
    "\n11 Warning!! output-instruction not accepted: ",
    "\n12 Warning!! output terminated for file access error",
}};

/// `subject` is the path or the line that the message is about.
inline std::string MessageText(Kv3Message message, std::string_view subject = {}) {
    return std::string(kKv3MessageTable[message]).append(subject);
}

}  // namespace kovra::kv3
