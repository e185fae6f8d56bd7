#include <gtest/gtest.h>

#include <cstdlib>

#include "main/section/section_editor.h"
#include "main/section/section_param_draft.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/text/number_text.h"

// The section parameters dialog in three unit systems of the model, while it shows the values in the display units of
// the section data: a hinge zone, a unit weight and a specified stiffness typed are shown, held and read back by KV1 as
// the same physical value.

namespace kovra::app {
namespace {

using test::UnitEntry;

const std::string kBuilding = test::SourcePath("data/Sample/Sample_S12.DAT");

const Section& FirstSection(const Model& model) {
    if (!model.sectionData.sections.empty()) return model.sectionData.sections.front();
    ADD_FAILURE() << "the model has no section";
    static const Section none{};
    return none;
}

/// Opens the dialog on the first section, lets `edit` type, presses OK and stores the head as the window does.
ui::CommitResult Type(CKovraApp& app, const std::function<void(SectionParamDraft&)>& edit) {
    const Section& section = FirstSection(app.store.model);
    SectionParamDraft draft(app.store.model, section);
    edit(draft);
    SectionRecord record = section;
    const SectionParamDraft::Result result = draft.Commit(record);
    if (result.kind == SectionParamDraft::Result::Kind::Refused) {
        ADD_FAILURE() << result.fault;
        return ui::CommitResult::Stay;
    }
    if (result.kind == SectionParamDraft::Result::Kind::Unchanged) return ui::CommitResult::Unchanged;
    SectionEditor(app.store, section.name.View()).ReplaceHead(record, true);
    return ui::CommitResult::Written;
}

UnitPair SectionDisplay(const Model& model) {
    return model.sectionData.head.units;
}

UnitEntry FloatEntry(std::string name, int force, int length, float SectionParamDraft::*typed,
                     float SectionRecord::*stored, bool SectionParamDraft::*box, bool boxOn, float otherwise) {
    return {
        .name = std::move(name),
        .force = force,
        .length = length,
        .shown =
            [=](CKovraApp& app) { return SectionParamDraft(app.store.model, FirstSection(app.store.model)).*typed; },
        .type = [=](CKovraApp& app,
                    float value) { return Type(app, [&](SectionParamDraft& d) { d.*box = boxOn, d.*typed = value; }); },
        .stored = [=](const Model& model) { return FirstSection(model).*stored; },
        .display = SectionDisplay,
        .otherwise = otherwise};
}

/// A specified stiffness, typed as text; the record holds the pair of a bending plane or the one value of its kind.
UnitEntry StiffnessEntry(std::string name, int force, int length, std::size_t text, float SectionRecord::*stored,
                         float otherwise) {
    const auto shown = [text](CKovraApp& app) {
        const std::string typed = SectionParamDraft(app.store.model, FirstSection(app.store.model)).stiffness[text];
        return typed.empty() ? 0.0F : std::strtof(typed.c_str(), nullptr);
    };
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown = shown,
            .type =
                [text](CKovraApp& app, float value) {
                    return Type(app, [&](SectionParamDraft& d) { d.stiffness[text] = FormatNumber(value); });
                },
            .stored = [stored](const Model& model) { return FirstSection(model).*stored; },
            .display = SectionDisplay,
            .otherwise = otherwise};
}

TEST(SectionUnits, TheParametersShowHoldAndReadBackWhatIsTyped) {
    test::CheckUnitEntries(kBuilding,
                           {FloatEntry("hinge zone", 0, 1, &SectionParamDraft::pz, &SectionRecord::pz,
                                       &SectionParamDraft::pzRelative, false, 0.2F),
                            FloatEntry("unit weight", 1, -1, &SectionParamDraft::unitWeight, &SectionRecord::unitWeight,
                                       &SectionParamDraft::unitWeightGiven, true, 6),
                            StiffnessEntry("EIx", 1, 2, 0, &SectionRecord::EIx, 2e5F),
                            StiffnessEntry("EIy", 1, 2, 1, &SectionRecord::EIy, 3e5F),
                            StiffnessEntry("GAx", 1, 0, 2, &SectionRecord::GAx, 4e6F),
                            StiffnessEntry("GAy", 1, 0, 3, &SectionRecord::GAy, 5e6F),
                            StiffnessEntry("EA", 1, 0, 4, &SectionRecord::EA, 7e6F),
                            StiffnessEntry("GJ", 1, 2, 5, &SectionRecord::GJ, 9e4F)});
}

}  // namespace
}  // namespace kovra::app
