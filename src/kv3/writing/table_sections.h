#pragma once

#include <string>

#include "kv3/channels/channel.h"

// The text of the outputs in which each record is a section with tables of its own.
namespace kovra::kv3 {

std::string ModeHeading(const OutputContext& context);
std::string ModeSection(const OutputContext& context);

std::string EccentricityHeading(const ModelHeader& header);
std::string EccentricitySection(const OutputContext& context);

}  // namespace kovra::kv3
