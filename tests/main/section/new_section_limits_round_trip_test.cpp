#include <gtest/gtest.h>

#include <iostream>

#include "main/model/model_edits.h"
#include "main/section/new_section_draft.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/model_table.h"
#include "shared/section/section_lookup.h"

// The limits of the new section dialog: the HD models that each stiffness component may refer to. A record of every
// uniaxial model is typed into each component; where the dialog takes it, the section is read by KV1 from the source
// file with that HD and without a word; where it does not, the dialog says why.

namespace kovra::app {
namespace {

constexpr std::string_view kComponentWords[]{"Flexural", "Shear", "Axial", "Torsion"};

struct Case {
    std::string section;
    std::string hd;
    StiffnessComponent component;
};

TEST(NewSectionLimitsRoundTrip, EveryModelTakenForAComponentIsReadWithItAndTheRestAreRefused) {
    test::TestApp app;
    ASSERT_TRUE(test::OpenCopyRead(app, test::SourcePath("data/Sample/Sample_S12.DAT"))) << app.Log();
    ASSERT_FALSE(app->store.model.sectionData.sections.empty());

    std::vector<std::string> hds;
    for (auto code = IndexOf(HdModel::EL0); code <= IndexOf(HdModel::VH3); ++code) {
        std::optional<HdRecordBuffer> record = test::DefaultUniaxialRecord(*app, static_cast<HdModel>(code));
        ASSERT_TRUE(record) << HdModelCatalogue[code].code;
        const std::string name = "U" + std::to_string(code) + "-" + std::string(HdModelCatalogue[code].code);
        record->name.Assign(name, kMaxHdNameLength);
        EditModel(app->store, [&](Model& model) { AddHd(model, *record); });
        hds.push_back(name);
    }

    std::vector<Case> cases;
    int refused = 0, limits = 0;
    for (const StiffnessComponent component : kStiffnessComponents) {
        const auto c = static_cast<std::size_t>(component);
        bool lastTaken = false;
        for (const std::string& hd : hds) {
            const Model& model = app->store.model;
            NewSectionDraft draft(model, app->store.Table(), model.sectionData.sections.front());
            draft.name = "SA" + std::to_string(10000 + cases.size());
            draft.hdNames[c] = hd;
            const NewSectionDraft::Made made = draft.Make();
            const bool taken = made.section.has_value();
            limits += &hd != &hds.front() && taken != lastTaken;
            lastTaken = taken;
            if (!taken) {
                ++refused;
                // EL1 stands for what a component without an HD is, and the preparation would drop its name.
                const std::string_view reason = hd.ends_with("EL1")
                                                    ? " stiffness: EL1 not taken, without HD it is elastic!"
                                                    : " stiffness: invalid HD!";
                EXPECT_EQ(made.fault, std::string(kComponentWords[c]) + std::string(reason)) << hd;
                continue;
            }
            EditModel(app->store,
                      [&](Model& edited) { InsertSection(edited, edited.sectionData.sections.size(), *made.section); });
            cases.push_back({draft.name, hd, component});
        }
    }
    std::cout << cases.size() << " HD taken and " << refused << " refused by the new section dialog, " << limits
              << " limits between them\n";

    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string log = app.Log();
    const Model& model = app->store.model;
    for (const Case& c : cases) {
        const std::string what =
            c.section + " " + std::string(kComponentWords[static_cast<std::size_t>(c.component)]) + " " + c.hd;
        for (const std::string& line : test::FindingsNamingUnusedSection(log, c.section)) {
            ADD_FAILURE() << what << ": " << line;
        }
        const std::int32_t offset = SectionOffsetByName(model.sectionData, c.section);
        if (offset < 0) {
            ADD_FAILURE() << what << ": the section is refused";
            continue;
        }
        const std::int32_t reference =
            model.sectionData.At(offset).HdReferences()[static_cast<std::size_t>(c.component)];
        EXPECT_EQ(reference, HdOffsetOf(model.hdTable, c.hd)) << what << ": read with another HD";
    }
}

}  // namespace
}  // namespace kovra::app
