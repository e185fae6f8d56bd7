// A hollow area edited in the section window: the concrete area around it gives up its confinement only when the
// edit is written.

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "formats/section_data.h"
#include "main/windows/section/section_window.h"
#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "support/steel_column_source.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

/// A steel column, and an unused section of a confined square with a hollow square in it.
const std::string kHollow = SteelColumnSource("A hollow in a confined square", R"(SX1
square(800) SM345(16CD25, 60) S45C-2(CD10@100) C24 /c /s
square(300, 100 0)
)");

/// The section window on SX1 in area mode, on its hollow square.
class HollowAreaEditTest : public GuiTest {
protected:
    HollowAreaEditTest() {
        EXPECT_FALSE(app.Open("Hollow", kHollow).empty()) << app.Log();
        window = std::make_unique<app::CSectionWnd>(*app, remembered, app::SectionDialogs{}, nullptr);
        window->show();
        QTest::keyClick(&Find<ui::RecordTable>(*window, "sections"), Qt::Key_Return);
        Trigger(*window, "Next area");
        EXPECT_EQ(window->Editor().AreaIndex(), 1u);
        app->store.changes = {};
        before = Areas();
    }

    std::vector<BasicArea> Areas() { return FindSection(app->store.model.sectionData, "SX1")->areas; }

    void Edit(const std::function<void(QDialog&)>& use) {
        WithDialogs([&] { Trigger(*window, "Edit"); }, {use});
    }

    TestApp app;
    std::string remembered = "SX1";
    std::vector<BasicArea> before;
    std::unique_ptr<app::CSectionWnd> window;
};

bool SameBytes(const std::vector<BasicArea>& a, const std::vector<BasicArea>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(BasicArea)) == 0;
}

TEST_F(HollowAreaEditTest, TheHostKeepsItsConfinementUnlessTheEditIsWritten) {
    const Flags<AreaFlag> confinement{AreaFlag::Confined, AreaFlag::BarsConfine};
    // Read from the file, the square has lost its confined core to the hollow already, but not its bars.
    ASSERT_TRUE(before.at(0).Has(AreaFlag::BarsConfine));

    // Refused, then discarded.
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "0");
        app.user.answers = {ui::Answer::Yes};
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(app.LastQuestion(),
                  "The data is found:\nThe area data is not accepted!\nThe data not accepted!\nYou select Yes to "
                  "discard the data,\nor answer No back to editing.");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameBytes(Areas(), before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    // Found outside any concrete, taken back to editing, and closed without saving.
    Edit([&](QDialog& dialog) {
        Enter(dialog, "x0", "5000");
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
        EXPECT_EQ(app.LastQuestion(), "The area data has been changed!\nto save it before closing the dialog window?");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(SameBytes(Areas(), before));
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});

    // Written: the hole grows, and the bars of the square around it no longer count in its confinement.
    Edit([&](QDialog& dialog) {
        Enter(dialog, "D", "400");
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    const std::vector<BasicArea> after = Areas();
    EXPECT_FLOAT_EQ(after.at(1).dim2, 0.4f);
    EXPECT_EQ(after.at(1).concreteId, before.at(0).concreteId);
    EXPECT_EQ(after.at(0).areaFlags, before.at(0).areaFlags.Without(confinement));
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

}  // namespace
}  // namespace kovra::test
