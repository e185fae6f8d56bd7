#include <gtest/gtest.h>

#include "main/model/model_edits.h"
#include "main/project/hd_s_type_draft.h"
#include "main/project/hd_u_type_draft.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/hysteresis/hd_lookup.h"

// The U-type and S-type HD dialogs in three unit systems of the model: a stiffness or a strength typed is shown, held
// and read back by KV1 as the same physical value.

namespace kovra::app {
namespace {

using test::UnitEntry;

HdRecordBuffer Copy(const Model& model, std::string_view name) {
    const HdRecord* record = FindHd(model.hdTable, name);
    EXPECT_NE(record, nullptr) << name;
    return record ? HdRecordBuffer::CopyOf(*record) : HdRecordBuffer{};
}

/// Puts the record the dialog wrote back in its place, as the HD data window does after OK.
void PutBack(CKovraApp& app, std::string_view name, const HdRecordBuffer& record) {
    const std::int32_t offset = HdOffsetOf(app.store.model.hdTable, name);
    EditModel(app.store, [&](Model& model) { ReplaceHd(model, offset, record); });
}

/// An entry of the U-type record `name`; the record holds what the dialog shows where the layout stores it.
UnitEntry UniaxialEntry(std::string name, HdField field, int force, int length, float otherwise) {
    const std::string label = name + " field " + std::to_string(static_cast<int>(field));
    return {.name = label,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    return UTypeHdDraft(app, record).fields[field];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    UTypeHdDraft draft(app, record);
                    draft.fields[field] = value;
                    draft.FieldChanged();
                    std::string message;
                    const ui::CommitResult result = draft.Validate(app.prompter, message);
                    EXPECT_TRUE(message.empty()) << message;
                    if (result == ui::CommitResult::Written) PutBack(app, name, record);
                    return result;
                },
            .stored =
                [=](const Model& model) {
                    HdRecordBuffer record = Copy(model, name);
                    const auto& hd = HdAs<SkeletonHd>(static_cast<HdRecord&>(record));
                    switch (field) {
                        case HdField::K0: return hd.initialStiffness;
                        case HdField::Fy: return hd.yieldForce.positive;
                        case HdField::FyPrime: return hd.yieldForce.negative;
                        default: return 0.0F;
                    }
                },
            .otherwise = otherwise};
}

TEST(HdUnits, AUniaxialRecordShowsHoldsAndReadsBackWhatIsTyped) {
    // The column's ends: K0 is its EI, the yield forces are moments.
    test::CheckUnitEntries(test::SourcePath("data/Sample/Sample_SDOF.DAT"),
                           {UniaxialEntry("U1", HdField::K0, 1, 2, 3e4F), UniaxialEntry("U1", HdField::Fy, 1, 1, 250),
                            UniaxialEntry("U1", HdField::FyPrime, 1, 1, -250)});
}

/// An entry of the ring `name`: the stiffness of a direction, or a strength of its row.
UnitEntry RingEntry(std::string label, int force, int length, std::function<float&(STypeHdDraft&)> at,
                    std::function<float(const ShearSpringHd&)> stored, float otherwise) {
    const std::string name = "S2";
    return {.name = "ring " + label,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    STypeHdDraft draft(app, record);
                    return at(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    STypeHdDraft draft(app, record);
                    at(draft) = value;
                    draft.changed = true;
                    std::string message;
                    const ui::CommitResult result = draft.Validate(app.prompter, message);
                    EXPECT_TRUE(message.empty()) << message;
                    if (result == ui::CommitResult::Written) PutBack(app, name, record);
                    return result;
                },
            .stored =
                [=](const Model& model) {
                    HdRecordBuffer record = Copy(model, name);
                    return stored(HdAs<ShearSpringHd>(static_cast<HdRecord&>(record)));
                },
            .otherwise = otherwise};
}

TEST(HdUnits, ARingShowsHoldsAndReadsBackWhatIsTyped) {
    using S = SField;
    test::CheckUnitEntries(
        test::SourcePath("tests/verification/models/isolator_yield/isolator_yield.DAT"),
        {RingEntry(
             "X yield", 1, 0, [](STypeHdDraft& d) -> float& { return d.strengths[0][2]; },
             [](const ShearSpringHd& h) { return h.xYieldForce.positive; }, 120),
         RingEntry(
             "Y -yield", 1, 0, [](STypeHdDraft& d) -> float& { return d.strengths[1][3]; },
             [](const ShearSpringHd& h) { return h.yYieldForce.negative; }, -120),
         // Of two springs at 0 and 90 degrees the first alone is along x: GAx is the constant part a.
         RingEntry(
             "GAx", 1, -1, [](STypeHdDraft& d) -> float& { return d[S::GAx]; },
             [](const ShearSpringHd& h) { return h.baseStiffness; }, 500)});
}

}  // namespace
}  // namespace kovra::app
