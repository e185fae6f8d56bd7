#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/model.h"
#include "shared/names/node_names.h"

// The names of members, laid out as `NameStyle` shows. Springs and dampers end with their direction: " -TY".

namespace kovra {

std::string BeamName(const Model& model, const BeamRecord& beam, NameStyle style = NameStyle::Plain);
std::string ColumnName(const Model& model, const ColumnRecord& column, NameStyle style = NameStyle::Plain);
std::string WallName(const Model& model, const WallRecord& wall, NameStyle style = NameStyle::Plain);
std::string ShearElementName(const Model& model, const ShearElementRecord& element, NameStyle style = NameStyle::Plain);
std::string LinkName(const Model& model, const LinkRecord& link, NameStyle style = NameStyle::Plain);
std::string IsolatorName(const Model& model, const IsolatorRecord& isolator, NameStyle style = NameStyle::Plain);
std::string SpringName(const Model& model, const SpringRecord& spring, NameStyle style = NameStyle::Plain);
/// `damper` is the damper's first record.
std::string DamperName(const Model& model, const DamperRecord& damper, NameStyle style = NameStyle::Plain);

/// "P3(X1 Y1 2F)" for the panel of index 2.
std::string PanelName(const Model& model, std::int32_t panel);

/// The direction of a spring or damper without its sign: "TX" ... "RZ", "TN", "RN" or "SN".
std::string DeviceDirectionText(Flags<DeviceFlag> flags);

/// How many dampers begin among the first `records` records.
std::int32_t CountDamperSubElements(std::span<const DamperRecord> dampers, std::int32_t records);

/// The record at which damper `number` (from 0) begins; the number of records when there are not so many dampers.
std::int32_t DamperSubElementIndex(std::span<const DamperRecord> dampers, std::int32_t number);

}  // namespace kovra
