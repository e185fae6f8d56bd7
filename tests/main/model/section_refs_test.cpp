#include <gtest/gtest.h>

#include "formats/hd/multi_spring_record.h"
#include "main/model/model_edits.h"
#include "main/model/references.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"

namespace kovra::app {
namespace {

/// The names of the sections that the M-type HD records are built from.
std::vector<std::string> MultiSpringSections(Model& model) {
    std::vector<std::string> names;
    for (const std::int32_t offset : model.hdTable.Offsets()) {
        if (model.hdTable.At(offset).Kind() != HdKind::MultiSpring) continue;
        const std::int32_t section = MutableMultiSpringAt(model.hdTable.Data(), offset).head.sectionOffset;
        const auto index = model.sectionData.IndexAt(section);
        names.push_back(index ? model.sectionData.sections[*index].name.Text() : "(none)");
    }
    return names;
}

// Sample_S12's columns are idealized with multi-spring HDs, which KV1 builds from their section.
TEST(SectionRefs, MultiSpringRecordsMoveWithTheirSectionsAndKeepThemInUse) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    Model& model = app->store.model;
    const std::vector<std::string> before = MultiSpringSections(model);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(std::count(before.begin(), before.end(), "(none)"), 0);

    Section copy = model.sectionData.sections.at(0);
    copy.name.Assign("SX9");
    copy.areas.push_back(copy.areas.at(0));
    InsertSection(model, 0, copy);
    EXPECT_EQ(MultiSpringSections(model), before);
    copy.areas.pop_back();
    ReplaceSection(model, 0, copy);
    EXPECT_EQ(MultiSpringSections(model), before);
    ASSERT_TRUE(DeleteSection(model, 0));
    EXPECT_EQ(MultiSpringSections(model), before);

    // A section that only an M-type record names stays in use: its deletion would leave the record naming another.
    const Section* column = FindSection(model.sectionData, before.front());
    ASSERT_NE(column, nullptr);
    const auto index = static_cast<std::size_t>(column - model.sectionData.sections.data());
    const std::int32_t offset = model.sectionData.OffsetOf(index);
    ForEachMember(model, [&](auto& member) {
        kovra::ForEachSectionRef(member, [&](std::int32_t& section) {
            if (section == offset) section = model.sectionData.OffsetOf(index == 0 ? 1 : 0);
        });
    });
    EXPECT_TRUE(IsSectionUsed(model, index));
    EXPECT_FALSE(DeleteSection(model, index));
}

}  // namespace
}  // namespace kovra::app
