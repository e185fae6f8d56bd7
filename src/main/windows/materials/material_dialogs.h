#pragma once

#include <QWidget>

#include "main/project/material_table_drafts.h"

// The dialogs of one record of the material table. Each ends with the record to place on OK, none otherwise.

namespace kovra::app {

std::optional<MaterialRecord> EditConcrete(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                           QWidget* parent);
std::optional<MaterialRecord> EditSteel(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start,
                                        QWidget* parent);
std::optional<RebarRecord> EditRebar(CKovraApp& app, MaterialSlot slot, const RebarRecord& start, QWidget* parent);
std::optional<SteelShapeRecord> EditSteelShape(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start,
                                               QWidget* parent);

/// The outline of a rolled shape in its own units: one polygon, or two (D) or four (Q) mirrored ones.
std::vector<std::vector<std::pair<double, double>>> SteelShapeOutline(char letter, double B, double H, double tf,
                                                                      double tw, double r);

}  // namespace kovra::app
