#include "main/section/basic_area_draft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/section/new_section_draft.h"
#include "main/section/section_editor.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_shape_source.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/section/area_text.h"
#include "shared/section/section_lookup.h"
#include "support/scripted_prompter.h"
#include "support/steel_column_source.h"

namespace kovra::app {
namespace {

/// Sample_S12: the model in metres, the sections shown in millimetres.
struct SampleS12 : ::testing::Test {
    void SetUp() override {
        ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    }
    const Model& model() { return app->store.model; }
    const Section& section(std::string_view name) { return *FindSection(model().sectionData, name); }
    BasicAreaDraft Open(std::string_view name, std::size_t area = 0) {
        return BasicAreaDraft(app->store.Table(), model().sectionData.head, model().header.Units(), section(name),
                              area);
    }
    test::TestApp app;
    test::ScriptedPrompter prompter;
};

TEST_F(SampleS12, OpensTheColumnSquareInTheSectionUnits) {
    BasicAreaDraft draft = Open("SC1");
    EXPECT_EQ(draft.Title(), "KOVRA - Basic Area Data of Section: SC1");
    EXPECT_EQ(draft.UnitText(), "Unit: mm");
    EXPECT_EQ(draft.Shape(), AreaShape::Square);
    EXPECT_EQ(draft.ShapeIndex(), 0);
    EXPECT_FLOAT_EQ(draft.values.D, 700);
    EXPECT_FLOAT_EQ(draft.values.Rx, 60);
    EXPECT_EQ(draft.values.n1, 16u);
    EXPECT_EQ(draft.values.rebarMaterial, "S-345M");
    EXPECT_EQ(draft.values.rebar, "JD25");
    EXPECT_EQ(draft.values.hoopMaterial, "S-295");
    EXPECT_EQ(draft.values.hoopBar, "JD10");
    EXPECT_FLOAT_EQ(draft.values.hoopSpacing, 100);
    EXPECT_EQ(draft.values.concrete, "C-30");
    EXPECT_TRUE(draft.Checked(AreaControl::ConfinedCore));
    EXPECT_TRUE(draft.Checked(AreaControl::BarsInConfinement));
    EXPECT_FALSE(draft.fourCorner);
    EXPECT_TRUE(draft.Checked(AreaControl::FirstArrangement));
}

bool SameBytes(const BasicArea& a, const BasicArea& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The 32-bit words in which two areas differ, by their byte offsets.
std::string Diff(const BasicArea& a, const BasicArea& b) {
    std::string text;
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t at = 0; at < sizeof a; at += 4) {
        if (std::memcmp(x + at, y + at, 4) != 0) text += " @" + std::to_string(at);
    }
    return text;
}

using test::kEveryShape;

/// The draft of an area of section SX1 of `kEveryShape`, counted from 0, on the model as it is now.
BasicAreaDraft OpenEveryShapeArea(test::TestApp& app, std::size_t area) {
    const Model& model = app->store.model;
    return BasicAreaDraft(app->store.Table(), model.sectionData.head, model.header.Units(),
                          *FindSection(model.sectionData, "SX1"), area);
}

/// The areas of `kEveryShape`; lengths are shown in millimetres and stored in metres.
struct EveryShape : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log(); }
    const Model& model() { return app->store.model; }
    const Section& section(std::string_view name) { return *FindSection(model().sectionData, name); }
    std::uint16_t MaterialIndexOf(std::string_view name) {
        const auto materials = app->store.Table().Materials();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            if (materials[i].name.View() == name) return static_cast<std::uint16_t>(i);
        }
        return 0xFFFF;
    }
    /// The area on that line of the section, counted from 1.
    BasicAreaDraft Open(std::size_t line, std::string_view name = "SX1") {
        return BasicAreaDraft(app->store.Table(), model().sectionData.head, model().header.Units(), section(name),
                              line - 1);
    }
    /// OK with the prepared answers; the area that it writes, when it writes one.
    std::optional<BasicArea> Ok(BasicAreaDraft& draft) {
        last = draft.Ok(prompter);
        if (last.result != ui::CommitResult::Written) return std::nullopt;
        EXPECT_TRUE(last.edit);
        return last.edit->area;
    }
    test::TestApp app;
    test::ScriptedPrompter prompter;
    AreaCheck last;
};

TEST_F(EveryShape, RowsOfBarsShowTheirStoredSpacingsAndRadii) {
    struct Case {
        std::size_t line;
        float Rx, Ry;
        std::uint32_t n1, n2;
    };
    const Case cases[] = {
        {27, 100, 0, 4, 0},    // X4@100
        {28, 100, -50, 4, 2},  // X4@100 Y2@-50
        {29, 0, 50, 3, 3},     // Y3@50: the number is shown as the first
        {30, 10, 20, 3, 0},    // L3@10@20
        {31, 200, 100, 8, 0},  // 8R(200,100)
        {11, 40, 200, 15, 1},  // a wall's cover and spacing, and its middle layer
    };
    for (const Case& c : cases) {
        const BasicAreaDraft draft = Open(c.line);
        SCOPED_TRACE(kAreaShapeNames.at(static_cast<std::size_t>(draft.ShapeIndex())));
        EXPECT_FLOAT_EQ(draft.values.Rx, c.Rx);
        EXPECT_FLOAT_EQ(draft.values.Ry, c.Ry);
        EXPECT_EQ(draft.values.n1, c.n1);
        EXPECT_EQ(draft.values.n2, c.n2);
    }
    // A web of a steel of its own is shown, so that OK keeps it.
    EXPECT_EQ(Open(16).values.steel2, "S45C-2");
    const BasicAreaDraft wall = Open(10);
    EXPECT_EQ(wall.wallLayers, 2);
    EXPECT_EQ(wall.values.midRebar, "CD25");
    EXPECT_TRUE(wall.Checked(AreaControl::FourthArrangement));
}

TEST_F(EveryShape, CaptionsAndEnablingFollowTheWorkingShape) {
    BasicAreaDraft box = Open(21);  // bent from one plate: round corners
    EXPECT_EQ(box.Caption(AreaControl::Tf), "t=");
    EXPECT_EQ(box.Caption(AreaControl::Tw), "r=");
    EXPECT_FALSE(box.Enabled(AreaControl::Steel2));
    EXPECT_TRUE(box.Checked(AreaControl::BarsInConfinement));
    box.SetChecked(AreaControl::BarsInConfinement, false);
    EXPECT_EQ(box.Caption(AreaControl::Tf), "tb");
    EXPECT_EQ(box.Caption(AreaControl::Tw), "td");
    EXPECT_TRUE(box.Enabled(AreaControl::Steel2));

    BasicAreaDraft slab = Open(33);
    EXPECT_EQ(slab.Caption(AreaControl::D), "t");
    EXPECT_EQ(slab.Caption(AreaControl::Ry), "Slab/wall area rebar spacing");
    EXPECT_EQ(slab.Caption(AreaControl::FirstArrangement), "Slab center bar");
    EXPECT_TRUE(slab.Checked(AreaControl::SecondArrangement));  // double bar
    EXPECT_TRUE(slab.Enabled(AreaControl::Rx));
    slab.SetChecked(AreaControl::FirstArrangement, true);
    EXPECT_TRUE(slab.kind.Has(AreaFlag::SlabCentreBars));
    EXPECT_FALSE(slab.Enabled(AreaControl::Rx));  // a centre bar has no cover

    BasicAreaDraft matrix = Open(28);
    EXPECT_EQ(matrix.Caption(AreaControl::N1), "X-dir bar No.");
    EXPECT_EQ(matrix.Caption(AreaControl::CoordinateGroup), "First rebar location");
    EXPECT_EQ(matrix.Caption(AreaControl::X0), "x1");
    EXPECT_FALSE(matrix.Enabled(AreaControl::Rotation));
    EXPECT_TRUE(matrix.Checked(AreaControl::SecondArrangement));  // A1
    matrix.SetChecked(AreaControl::RectangleRebar, false);
    EXPECT_FALSE(matrix.Enabled(AreaControl::SecondArrangement));

    BasicAreaDraft rectangle = Open(3);  // in layers
    EXPECT_EQ(rectangle.Caption(AreaControl::N1), "Bottom 1st bar");
    EXPECT_TRUE(rectangle.Enabled(AreaControl::N4));
    rectangle.SetChecked(AreaControl::SecondArrangement, true);  // 4-corner
    EXPECT_TRUE(rectangle.kind.Has(AreaFlag::FourSideBars));
    EXPECT_TRUE(rectangle.fourCorner);
    EXPECT_EQ(rectangle.Caption(AreaControl::Ry), "Rebar space from 4-corner");
    EXPECT_FALSE(rectangle.Enabled(AreaControl::N4));
}

TEST_F(EveryShape, TheHoopBoxesSetTheirBitsOnlyWhereHoopsAre) {
    BasicAreaDraft square = Open(2);  // hooped, confined, diamond and circular hoops
    EXPECT_TRUE(square.Checked(AreaControl::DiamondHoop));
    EXPECT_TRUE(square.Checked(AreaControl::CircularHoop));
    square.SetChecked(AreaControl::DiamondHoop, false);
    EXPECT_FALSE(square.kind.Has(AreaFlag::DiamondHoop));
    EXPECT_TRUE(square.kind.Has({AreaFlag::CircularHoop, AreaFlag::Confined, AreaFlag::BarsConfine}));

    square.values.hoopMaterial.clear();
    EXPECT_EQ(square.LeaveName(AreaName::HoopMaterial), std::nullopt);
    EXPECT_FALSE(square.kind.HasAny({AreaFlag::Hoops, AreaFlag::Confined}));
    square.SetChecked(AreaControl::ConfinedCore, true);
    EXPECT_FALSE(square.kind.Has(AreaFlag::Confined));  // nothing confines the core
    EXPECT_FALSE(square.Enabled(AreaControl::ConfinedCore));
    square.Picked(AreaName::HoopMaterial, "SM345");
    EXPECT_TRUE(square.kind.Has(AreaFlag::Hoops));
}

TEST_F(EveryShape, AShapeChangeKeepsOnlyTheDefaultBitsThatTheAreaHad) {
    BasicAreaDraft hollow = Open(24);
    hollow.ChooseShape(2);  // Slab
    EXPECT_EQ(hollow.Shape(), AreaShape::Slab);
    EXPECT_FALSE(hollow.kind.Has(AreaFlag::Concrete));
    EXPECT_FALSE(hollow.kind.Has(AreaFlag::Bars));
    EXPECT_FLOAT_EQ(hollow.values.D, 100);  // the values stay
    EXPECT_EQ(hollow.LeaveName(AreaName::Concrete), "The area requires concrete material ID!");
    EXPECT_TRUE(hollow.kind.Has(AreaFlag::Concrete));

    // Round the four sides is the circular hoop of a square: the box shows what the shape change kept.
    BasicAreaDraft rectangle = Open(6);
    ASSERT_TRUE(rectangle.kind.Has(AreaFlag::FourSideBars));
    rectangle.ChooseShape(0);
    EXPECT_TRUE(rectangle.Checked(AreaControl::CircularHoop));

    // A square left without concrete becomes a hollow, without bars or hoops.
    BasicAreaDraft square = Open(2);
    square.values.concrete = "  ";
    EXPECT_EQ(square.LeaveName(AreaName::Concrete), std::nullopt);
    EXPECT_FALSE(square.kind.HasAny({AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops, AreaFlag::Confined}));
    EXPECT_EQ(Open(3).LeaveName(AreaName::Steel2), std::nullopt);
}

TEST_F(EveryShape, LeavingANameChecksItWithoutRefusing) {
    struct Case {
        std::size_t line;
        AreaName field;
        std::string text;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {2, AreaName::Concrete, "C99", "Invalid concrete material ID!"},
        {2, AreaName::Concrete, "SM345", "Invalid concrete material ID!"},  // a steel's name
        {2, AreaName::RebarMaterial, "C24", "Invalid Rebar material ID!"},
        {2, AreaName::Rebar, "CD99", "Invalid rebar ID!"},
        {2, AreaName::HoopMaterial, "S1", "Invalid Hoop-bar material ID!"},
        {2, AreaName::HoopBar, "X", "Invalid hoop bar ID!"},
        {3, AreaName::Rebar2, "CD7", "Invalid 2nd rebar ID!"},
        {10, AreaName::MidRebar, "CD7", "Invalid mid-rebar ID!"},
        {16, AreaName::Steel, "", "Steel material ID is required!"},
        {16, AreaName::Steel2, "S9", "Invalid 2nd steel material ID!"},
        {25, AreaName::Steel2, "", "Structural steel name is required!"},
        {25, AreaName::Steel2, "CI999", "Invalid structural steel name!"},
        {27, AreaName::RebarMaterial, "", "Rebar material ID is required!"},
        {27, AreaName::Rebar, "", "Rebar ID is required!"},
        {11, AreaName::Rebar, "", "Rebar ID is required!"},
        {12, AreaName::Rebar, "", std::nullopt},  // a wall of plain concrete
        {25, AreaName::Steel2, "CI120a", std::nullopt},
        {2, AreaName::Rebar, " CD10\t", std::nullopt},
    };
    for (const Case& c : cases) {
        BasicAreaDraft draft = Open(c.line);
        draft.Name(c.field) = c.text;
        EXPECT_EQ(draft.LeaveName(c.field), c.message) << c.line << " " << c.text;
    }
}

TEST_F(EveryShape, ValidationAdjustsTheNumbersAndFindsWhatItCannotAccept) {
    using enum AreaFinding;
    struct Case {
        std::string what;
        std::size_t line;
        std::function<void(BasicAreaDraft&)> edit;
        std::uint32_t findings;
        std::uint32_t n1, n2;
    };
    const auto bits = [](std::initializer_list<AreaFinding> list) {
        std::uint32_t word = 0;
        for (AreaFinding f : list) word |= static_cast<std::uint32_t>(f);
        return word;
    };
    const Case cases[] = {
        {"square of 6", 2, [](auto& d) { d.values.n1 = 6, d.values.Ry = 0, d.fourCorner = false; },
         bits({SquareCountNotFourfold}), 4, 0},
        {"square 4-corner of 8", 2, [](auto& d) { d.values.n1 = 8; }, bits({SquareCornerCountChanged}), 12, 0},
        {"square 4-corner without cover", 2, [](auto& d) { d.values.Rx = 0; }, bits({CoverRefused}), 12, 0},
        {"rectangle 4-corner without cover", 5, [](auto& d) { d.values.Rx = 0; }, bits({CoverRefused}), 4, 2},
        {"square twice as deep as its cover", 2,
         [](auto& d) { d.values.D = 100, d.values.Ry = 0, d.fourCorner = false; }, bits({CoverRefused}), 12, 0},
        // The source file tells bars spaced from the corners by their spacing alone.
        {"square 4-corner without spacing", 2, [](auto& d) { d.values.Ry = 0; }, bits({SpacingRefused}), 12, 0},
        {"square cover", 2, [](auto& d) { d.values.Rx = 250; }, bits({CoverRefused, SpacingRefused}), 12, 0},
        {"rectangle 4-side of 10", 6, [](auto& d) { d.values.n1 = 10; }, bits({RectangleSideCountChanged}), 8, 0},
        {"rectangle 4-corner 5 and 3", 5, [](auto& d) { d.values.n1 = 5, d.values.n2 = 3; },
         bits({RectangleCornerCountChanged}), 4, 2},
        {"rectangle in layers", 3, [](auto&) {}, 0, 4, 3},
        {"layers with only second rows", 3, [](auto& d) { d.values.n1 = d.values.n2 = 0; }, bits({DataRefused}), 0, 0},
        {"round the sides without bars along x", 5, [](auto& d) { d.values.n1 = 0; }, bits({DataRefused}), 0, 2},
        {"second rows past the centre", 3, [](auto& d) { d.values.Rx = 150, d.values.Ry = 150; },
         bits({SpacingRefused}), 4, 3},
        {"slab spacing", 7, [](auto& d) { d.values.Ry = 1000; }, bits({SpacingRefused}), 6, 0},
        {"wall no wider than thick", 12, [](auto& d) { d.values.B = 200; }, bits({DataRefused}), 0, 0},
        {"slab of 2 x 513 bars", 33, [](auto& d) { d.values.B = 1281, d.values.Ry = 2.5f, d.values.n1 = 513; },
         bits({TooManyBars}), 513, 0},
        {"slab double bar without cover", 33, [](auto& d) { d.values.Rx = 0; }, bits({CoverRefused}), 6, 0},
        {"wall of two layers without cover", 11, [](auto& d) { d.values.Rx = 0; }, bits({CoverRefused}), 15, 1},
        {"wall cover", 11, [](auto& d) { d.values.Rx = 100; }, bits({CoverRefused}), 15, 1},
        {"circle of 1", 14, [](auto& d) { d.kind.Clear(AreaFlag::BarsInSquare), d.values.n1 = 1; },
         bits({CircleCountRaised}), 2, 0},
        {"circle, square of 6", 14, [](auto& d) { d.values.n1 = 6; }, bits({SquareCountNotFourfold}), 4, 0},
        {"oval of 2", 15, [](auto& d) { d.values.n1 = 2; }, bits({OvalCountRaised}), 3, 2},
        {"matrix 1 x 5", 28, [](auto& d) { d.values.n1 = 1, d.values.n2 = 5; }, bits({MatrixCountRaised}), 2, 5},
        {"matrix 40 x 30", 28, [](auto& d) { d.values.n1 = 40, d.values.n2 = 30; }, bits({TooManyBars}), 40, 30},
        {"arc of 1", 31, [](auto& d) { d.values.n1 = 1; }, bits({LayoutCountRaised}), 2, 0},
        {"bars without concrete", 2, [](auto& d) { d.kind.Clear(AreaFlag::Concrete); }, bits({BarsWithoutConcrete}), 12,
         0},
        {"hoops at 0", 2, [](auto& d) { d.values.hoopSpacing = 0; }, bits({HoopSpacingZero}), 12, 0},
        {"hoops without bars", 2, [](auto& d) { d.kind.Clear(AreaFlag::Bars); }, bits({HoopsWithoutBars}), 12, 0},
        {"H-steel as deep as its flanges", 16, [](auto& d) { d.values.B = 26; }, bits({DataRefused}), 0, 0},
        {"channel web", 19, [](auto& d) { d.values.tw = 80; }, bits({DataRefused}), 0, 0},
        {"channel flanges", 19, [](auto& d) { d.values.tf = 100; }, bits({DataRefused}), 0, 0},
        // A bent box's corner radius may reach three times its thickness, as the reader takes it, and its arcs
        // end where its flat sides begin.
        {"bent box corner of twice its thickness", 21, [](auto& d) { d.values.tw = 24; }, 0, 0, 0},
        {"bent box corner of three times its thickness", 21, [](auto& d) { d.values.tw = 36; }, 0, 0, 0},
        {"bent box corner beyond three times its thickness", 21, [](auto& d) { d.values.tw = 36.1f; },
         bits({DataRefused}), 0, 0},
        {"bent box corners that meet", 21, [](auto& d) { d.values.tf = 60, d.values.tw = 89.9f; }, 0, 0, 0},
        {"bent box corners that overlap", 21, [](auto& d) { d.values.tf = 60, d.values.tw = 90.1f; },
         bits({DataRefused}), 0, 0},
        {"pipe filled by its wall", 23, [](auto& d) { d.values.tf = 200; }, bits({DataRefused}), 0, 0},
        {"L-steel", 18, [](auto& d) { d.values.tf = 0; }, bits({DataRefused}), 0, 0},
        {"ties past 16 bits", 2, [](auto& d) { d.values.tiesY = 70000; }, bits({DataRefused}), 12, 0},
    };
    for (const Case& c : cases) {
        BasicAreaDraft draft = Open(c.line);
        c.edit(draft);
        EXPECT_EQ(draft.Validate(), c.findings) << c.what;
        EXPECT_EQ(draft.values.n1, c.n1) << c.what;
        EXPECT_EQ(draft.values.n2, c.n2) << c.what;
    }
}

TEST_F(EveryShape, FindingsAreAskedAboutInOneBox) {
    BasicAreaDraft matrix = Open(28);
    matrix.values.n1 = 40, matrix.values.n2 = 30;
    EXPECT_EQ(Ok(matrix), std::nullopt);
    EXPECT_EQ(last.result, ui::CommitResult::Stay);  // No: back to editing
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nToo many rebars!\nThe data not accepted!\nYou select Yes to discard the "
              "data,\nor answer No back to editing.");
    prompter.answers = {ui::Answer::Yes};
    EXPECT_EQ(Ok(matrix), std::nullopt);
    EXPECT_EQ(last.result, ui::CommitResult::Unchanged);  // discarded

    BasicAreaDraft square = Open(2);
    square.values.n1 = 6, square.values.Ry = 0, square.fourCorner = false;
    EXPECT_EQ(Ok(square), std::nullopt);
    EXPECT_EQ(square.values.n1, 4u);  // adjusted also when the user goes back to editing
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nRebar number for square area must be times of 4!\nYou answer Yes to keep the "
              "data,\nor click No back to editing.");
    square.values.n1 = 6;
    prompter.answers = {ui::Answer::Yes};
    const std::optional<BasicArea> kept = Ok(square);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->barCount1, 4);
    EXPECT_EQ(kept->dim3, 0);  // 4-side
}

TEST_F(EveryShape, ALayerIsFilledAtItsSpacingAndMoreThanItHoldsIsRefused) {
    BasicAreaDraft slab = Open(7);  // 1000 wide
    slab.values.n1 = 0;
    slab.values.Ry = 300;
    std::optional<BasicArea> written = Ok(slab);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->barCount1, 3);  // 1000 / 300 = 3.3
    EXPECT_FLOAT_EQ(written->dim3, 0.3f);

    // A layer holds a bar at each end and one a spacing between: 1000 / 200 + 1 in a slab, 3000 / 200 + 1 in a
    // wall. One more is refused as typed, not cut to what fits.
    struct Case {
        std::size_t line;
        std::uint32_t fits;
    };
    for (const Case c : {Case{8, 6}, Case{10, 16}, Case{11, 16}}) {
        BasicAreaDraft crowded = Open(c.line);
        crowded.values.n1 = c.fits + 1;
        prompter.answers = {ui::Answer::No};
        EXPECT_EQ(Ok(crowded), std::nullopt) << c.line;
        EXPECT_EQ(last.result, ui::CommitResult::Stay) << c.line;
        ASSERT_FALSE(prompter.texts.empty()) << c.line;
        EXPECT_EQ(prompter.texts.back(),
                  "The data is found:\nRebar space not accepted!\nThe data not accepted!\nYou select Yes to discard "
                  "the data,\nor answer No back to editing.")
            << c.line;
        EXPECT_EQ(crowded.values.n1, c.fits + 1) << c.line;  // back to editing with the number as typed

        crowded.values.n1 = c.fits;
        written = Ok(crowded);
        ASSERT_TRUE(written) << c.line << ' ' << last.message;
        EXPECT_EQ(written->barCount1, c.fits) << c.line;
    }
}

TEST_F(EveryShape, HoopsAtNoSpacingAreSavedAt200InTheTableUnit) {
    ASSERT_EQ(app->store.Table().head.units.length, 2);  // mm
    BasicAreaDraft square = Open(2);
    square.values.hoopSpacing = 0;
    prompter.answers = {ui::Answer::Yes};
    const std::optional<BasicArea> written = Ok(square);
    ASSERT_TRUE(written);
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nHoop space cannot be zero!\nYou answer Yes to keep the data,\nor click No back "
              "to editing.");
    EXPECT_FLOAT_EQ(written->hoopSpacing, 0.2f);
}

TEST_F(EveryShape, AnArcKeepsItsStartAndSweep) {
    BasicAreaDraft arc = Open(31);  // @-30,180 in a section shown in mm of a model in m
    // Its angles are shown in degrees as stored, not as lengths in the display unit.
    EXPECT_FLOAT_EQ(arc.values.tf, -30);
    EXPECT_FLOAT_EQ(arc.values.tw, 180);
    arc.values.Rx = 250;
    const std::optional<BasicArea> written = Ok(arc);
    ASSERT_TRUE(written) << last.message;
    EXPECT_FLOAT_EQ(written->dim1, 0.25f);
    EXPECT_FLOAT_EQ(written->dim2, section("SX1").areas[30].dim2);
    EXPECT_EQ(written->dim3, -30);
    EXPECT_EQ(written->dim4, 180);

    // A row turned into a circle of bars makes it whole.
    BasicAreaDraft row = Open(27);
    row.ChooseShape(20);
    row.values.Ry = 100;
    const std::optional<BasicArea> circle = Ok(row);
    ASSERT_TRUE(circle) << last.message;
    EXPECT_EQ(circle->Shape(), AreaShape::BarCircumference);
    EXPECT_FLOAT_EQ(circle->dim3, 0);
    EXPECT_FLOAT_EQ(circle->dim4, 360);
}

TEST_F(EveryShape, EditsKeepWhatTheFieldsDoNotShow) {
    BasicAreaDraft matrix = Open(28);  // Y2@-50: the row runs down
    matrix.values.n1 = 5;
    std::optional<BasicArea> written = Ok(matrix);
    ASSERT_TRUE(written) << last.message;
    EXPECT_FLOAT_EQ(written->dim4, -0.05f);
    EXPECT_EQ(written->barCount1, 5);
    EXPECT_EQ(written->Reflection(), BarReflection::AboutY);

    BasicAreaDraft hSteel = Open(16);  // its web of S45C-2
    hSteel.values.B = 410;
    written = Ok(hSteel);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->secondId, section("SX1").areas[15].secondId);
    EXPECT_NE(written->secondId, written->steelId);

    // Round the sides, the second rows of the layers are not kept behind their disabled fields.
    BasicAreaDraft rectangle = Open(3);
    rectangle.SetChecked(AreaControl::FirstArrangement, true);
    written = Ok(rectangle);
    ASSERT_TRUE(written) << last.message;
    EXPECT_TRUE(written->Has(AreaFlag::FourSideBars));
    EXPECT_EQ(written->barCount3, 0);
    EXPECT_EQ(written->barCount4, 0);

    // Layers without second rows keep the spacing typed for them, which the source file then gives.
    BasicAreaDraft layers = Open(3);
    layers.values.n3 = layers.values.n4 = 0;
    layers.values.Ry = 80;
    written = Ok(layers);
    ASSERT_TRUE(written) << last.message;
    EXPECT_FLOAT_EQ(written->dim3, 0.08f);

    // Counts take all 16 bits.
    BasicAreaDraft square = Open(2);
    square.values.tiesX = kMostAreaCount;
    written = Ok(square);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->tiesX, 65535);
}

TEST_F(EveryShape, TheRecordHoldsWhatTheSourceFileCanGive) {
    BasicAreaDraft pipe = Open(23);  // empty
    pipe.values.concrete = "C24";
    EXPECT_EQ(pipe.LeaveName(AreaName::Concrete), std::nullopt);
    std::optional<BasicArea> written = Ok(pipe);
    ASSERT_TRUE(written) << last.message;
    EXPECT_TRUE(
        written->areaFlags.Has({AreaFlag::Concrete, AreaFlag::Confined}));  // a filled tube confines its concrete

    BasicAreaDraft wall = Open(10);  // four layers, hooped, confined
    wall.SetChecked(AreaControl::FirstArrangement, true);
    written = Ok(wall);
    ASSERT_TRUE(written) << last.message;
    EXPECT_FALSE(written->areaFlags.HasAny({AreaFlag::WallOuterLayers, AreaFlag::Confined, AreaFlag::BarsConfine}));
    EXPECT_TRUE(written->Has(AreaFlag::Hoops));
    EXPECT_EQ(written->dim4, 0);  // a single layer in the middle has no cover

    BasicAreaDraft slab = Open(33);  // double bar, cover 30
    slab.SetChecked(AreaControl::FirstArrangement, true);
    written = Ok(slab);
    ASSERT_TRUE(written) << last.message;
    EXPECT_TRUE(written->Has(AreaFlag::SlabCentreBars));
    EXPECT_EQ(written->dim4, 0);

    BasicAreaDraft square = Open(2);  // hooped, confined, its bars in the confinement
    square.values.rebarMaterial.clear();
    prompter.answers = {ui::Answer::Yes};  // keep it, without bars
    written = Ok(square);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nHoop bar cannot be without longitudinal rebar!\nYou answer Yes to keep the "
              "data,\nor click No back to editing.");
    EXPECT_FALSE(written->areaFlags.HasAny({AreaFlag::Hoops, AreaFlag::Confined, AreaFlag::BarsConfine}));

    BasicAreaDraft circle = Open(14);  // hooped
    EXPECT_FALSE(circle.Enabled(AreaControl::TiesX));
    EXPECT_FALSE(circle.Enabled(AreaControl::TiesY));
    circle.values.tiesX = 2, circle.values.tiesY = 3;
    written = Ok(circle);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->tiesX, 0);
    EXPECT_EQ(written->tiesY, 0);
}

TEST_F(EveryShape, AChangeOfTheArrangementAloneIsAChange) {
    BasicAreaDraft square = Open(2);
    square.SetChecked(AreaControl::FirstArrangement, true);  // the bars no longer spaced from the corners
    const std::optional<BasicArea> written = Ok(square);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->dim3, 0);

    BasicAreaDraft wall = Open(10);  // quadruple
    wall.SetChecked(AreaControl::SecondArrangement, true);
    const std::optional<BasicArea> doubled = Ok(wall);
    ASSERT_TRUE(doubled) << last.message;
    EXPECT_EQ(doubled->barCount2, 0);
}

TEST_F(EveryShape, AHollowTakesTheConcreteOfTheAreaItCuts) {
    ASSERT_NE(FindSection(model().sectionData, "SB1"), nullptr) << app.Log();
    const Section& tube = section("SB1");
    BasicAreaDraft hollow = Open(2, "SB1");
    hollow.ChooseShape(0);  // a square in the filled pipe
    hollow.values.D = 100;
    const std::optional<BasicArea> written = Ok(hollow);
    ASSERT_TRUE(written) << last.message;
    EXPECT_EQ(written->concreteId, tube.areas[0].concreteId);
    ASSERT_TRUE(last.edit->host);
    EXPECT_EQ(last.edit->host->index, 0u);
    EXPECT_EQ(last.edit->host->flags, tube.areas[0].areaFlags.Without({AreaFlag::Confined, AreaFlag::BarsConfine}));

    // Discarded after the message, the pipe keeps its flags.
    const BasicArea pipe = tube.areas[0];
    BasicAreaDraft refused = Open(2, "SB1");
    refused.values.D = 0;
    prompter.answers = {ui::Answer::Yes};
    EXPECT_EQ(Ok(refused), std::nullopt);
    EXPECT_EQ(last.result, ui::CommitResult::Unchanged);
    EXPECT_EQ(section("SB1").areas[0].areaFlags, pipe.areaFlags);

    BasicAreaDraft outside = Open(2, "SB1");
    outside.values.x0 = 5000;
    EXPECT_EQ(Ok(outside), std::nullopt);
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nInvalid hollow area for no overlapping concrete area!\nThe data not "
              "accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
}

TEST_F(EveryShape, AnAreaMovedOffItsHollowIsRefused) {
    BasicAreaDraft pipe = Open(1, "SB1");  // the circle of line 2 cuts it at (20, 0)
    pipe.values.x0 = 400;
    EXPECT_EQ(Ok(pipe), std::nullopt);
    EXPECT_EQ(prompter.texts.back(),
              "The data is found:\nInvalid hollow area for no overlapping concrete area!\nThe data not "
              "accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
    pipe.values.x0 = 100;  // still around it
    EXPECT_TRUE(Ok(pipe)) << last.message;

    // A new concrete of the pipe is the concrete that the hollow in it cuts.
    BasicAreaDraft refilled = Open(1, "SB1");
    refilled.values.concrete = "C30";
    ASSERT_TRUE(Ok(refilled)) << last.message;
    SectionEditor editor(app->store, "SB1");
    editor.SelectRow(editor.Current());
    editor.ApplyAreaEdit(*last.edit);
    const Section& tube = section("SB1");
    EXPECT_EQ(tube.areas[0].concreteId, MaterialIndexOf("C30"));
    EXPECT_EQ(tube.areas[1].concreteId, tube.areas[0].concreteId);
}

TEST_F(EveryShape, AnAreaTurnedHollowIsNoHostOfItself) {
    // The big square at the origin lies first; the square of line 2 also covers the origin.
    BasicAreaDraft first = Open(1);
    first.values.concrete.clear();
    first.LeaveName(AreaName::Concrete);
    EXPECT_EQ(first.FindHost(), 1u);

    BasicAreaDraft circle = Open(2, "SB1");
    circle.values.x0 = 1000;
    EXPECT_EQ(circle.FindHost(), std::nullopt);
}

TEST_F(EveryShape, CancelTellsWhatWouldBeLost) {
    BasicAreaDraft untouched = Open(2);
    EXPECT_EQ(untouched.Cancel(prompter).result, ui::CommitResult::Unchanged);
    EXPECT_TRUE(prompter.texts.empty());

    BasicAreaDraft changed = Open(2);
    changed.values.D = 600;
    EXPECT_EQ(changed.Cancel(prompter).result, ui::CommitResult::Unchanged);  // No: closed without saving
    EXPECT_EQ(prompter.texts.back(), "The area data has been changed!\nto save it before closing the dialog window?");
    prompter.answers = {ui::Answer::Yes};
    const AreaCheck saved = changed.Cancel(prompter);
    EXPECT_EQ(saved.result, ui::CommitResult::Written);
    ASSERT_TRUE(saved.edit);
    EXPECT_FLOAT_EQ(saved.edit->area.dim2, 0.6f);

    BasicAreaDraft wrong = Open(2);
    wrong.values.concrete = "C99";
    const AreaCheck stays = wrong.Cancel(prompter);
    EXPECT_EQ(stays.result, ui::CommitResult::Stay);
    EXPECT_EQ(stays.message, "Invalid concrete material ID!");
    EXPECT_EQ(prompter.texts.back(), "The area data is not accepted!\nDo ignore it and close the edit-box?");
    prompter.answers = {ui::Answer::Yes};
    EXPECT_EQ(wrong.Cancel(prompter).result, ui::CommitResult::Unchanged);
}

TEST_F(EveryShape, TheEditorAppliesTheAreaAndItsHost) {
    SectionEditor editor(app->store, "SB1");
    editor.SelectRow(editor.Current());
    editor.NextArea();
    ASSERT_EQ(editor.AreaIndex(), 1u);
    const float filled = editor.SelectedSection()->concreteArea;
    BasicAreaDraft hollow = Open(2, "SB1");
    hollow.values.D = 200;  // a larger hole
    ASSERT_TRUE(Ok(hollow)) << last.message;
    app->store.changes = {};
    editor.ApplyAreaEdit(*last.edit);
    const Section& edited = section("SB1");
    EXPECT_FLOAT_EQ(edited.areas[1].dim2, 0.2f);
    EXPECT_FALSE(edited.areas[0].Has(AreaFlag::Confined));
    // The hole grows from a diameter of 100 to 200 mm: (0.2² - 0.1²) π / 4 m² less concrete.
    EXPECT_NEAR(edited.concreteArea, filled - 0.03 * std::numbers::pi / 4, 1e-7);
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
}

/// Hoop data typed while the area names no hoop material: the source file gives a hoop's bar, spacing and ties only
/// behind its material, so OK refuses them instead of writing an area without them; once a material is named, they
/// are saved and read back. Values left as opened, or held by disabled fields, refuse nothing.
TEST(BasicAreaHoops, HoopDataWithoutAHoopMaterialIsRefusedNotDropped) {
    using Type = std::function<void(BasicAreaDraft&)>;
    const auto clearMaterial = [](BasicAreaDraft& d) {
        d.values.hoopMaterial.clear();
        EXPECT_EQ(d.LeaveName(AreaName::HoopMaterial), std::nullopt);
    };
    struct Case {
        const char* what;
        std::size_t line;  ///< of section SX1 in `kEveryShape`, counted from 1
        Type type;
        bool refused;
    };
    const Case cases[] = {
        {"spacing of a rectangle", 4, [](auto& d) { d.values.hoopSpacing = 150; }, true},
        {"ties of a rectangle", 4, [](auto& d) { d.values.tiesX = 2, d.values.tiesY = 3; }, true},
        {"hoop bar of a rectangle", 4, [](auto& d) { d.values.hoopBar = "CD10"; }, true},
        {"ties across a wall", 11, [](auto& d) { d.values.tiesY = 2; }, true},
        {"hooped square, material cleared, spacing retyped", 2,
         [&](auto& d) {
             clearMaterial(d);
             d.values.hoopSpacing = 120;
         },
         true},
        // Its hoops are removed, as asked: the values shown were not typed.
        {"hooped square, material cleared", 2, clearMaterial, false},
        // A hollow has no hoop group: what its disabled fields hold is no hoop data.
        {"hollow square", 24, [](auto& d) { d.values.hoopSpacing = 150; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
        const auto open = [&] { return OpenEveryShapeArea(app, c.line - 1); };
        BasicAreaDraft draft = open();
        c.type(draft);
        AreaCheck check = draft.Ok(app.user);
        if (c.refused) {
            EXPECT_EQ(check.result, ui::CommitResult::Stay);
            EXPECT_EQ(check.message, "Hoop bar, spacing and ties require a hoop material ID!");
            EXPECT_TRUE(app.user.texts.empty());
            EXPECT_EQ(draft.Cancel(app.user).result, ui::CommitResult::Stay);  // No to closing without it
            EXPECT_EQ(app.LastQuestion(), "The area data is not accepted!\nDo ignore it and close the edit-box?");
            draft.Picked(AreaName::HoopMaterial, "SM345");
            if (draft.values.hoopBar.empty()) draft.values.hoopBar = "CD25";  // the bar that hoops require
            app.user.answers = {ui::Answer::Yes};  // to keep hoops without a spacing at the default one
            check = draft.Ok(app.user);
        }
        ASSERT_EQ(check.result, ui::CommitResult::Written) << check.message << app.LastQuestion();
        ASSERT_TRUE(check.edit);
        SectionEditor editor(app->store, "SX1");
        editor.EnterAreaMode();
        for (std::size_t k = 1; k < c.line; ++k) editor.NextArea();
        editor.ApplyAreaEdit(*check.edit);
        ASSERT_TRUE(test::SaveAndReopen(app));

        const BasicAreaDraft back = open();
        if (!c.refused) {
            EXPECT_FALSE(back.kind.Has(AreaFlag::Hoops));
            continue;
        }
        EXPECT_TRUE(back.kind.Has(AreaFlag::Hoops));
        EXPECT_EQ(back.values.hoopMaterial, "SM345");
        const BasicAreaValues& typed = draft.values;
        EXPECT_EQ(back.values.hoopBar, typed.hoopBar);
        if (typed.hoopSpacing != 0) {
            EXPECT_FLOAT_EQ(back.values.hoopSpacing, typed.hoopSpacing);
        }
        EXPECT_EQ(std::tie(back.values.tiesX, back.values.tiesY), std::tie(typed.tiesX, typed.tiesY));
    }
}

/// Hoops that an area keeps name their bar: OK refuses them without one, rather than write the first bar of the
/// table (or the bar that the area had), which the engineer never chose. With a bar named, that bar reaches the
/// source file and KV1 reads it back. Hoops of an area without bars are dropped anyway and need no bar.
TEST(BasicAreaHoops, HoopsWithoutABarAreRefusedNotGivenAnother) {
    struct Case {
        const char* what;
        std::size_t line;  ///< of section SX1 in `kEveryShape`, counted from 1; the table's first bar is CD10
        std::function<void(BasicAreaDraft&)> type;
    };
    const Case cases[] = {
        {"rectangle given hoops", 4,
         [](BasicAreaDraft& d) {
             d.Picked(AreaName::HoopMaterial, "SM345");
             d.values.hoopSpacing = 150;
         }},
        {"hooped square, its bar cleared", 2, [](BasicAreaDraft& d) { d.values.hoopBar.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
        const auto open = [&] { return OpenEveryShapeArea(app, c.line - 1); };
        BasicAreaDraft draft = open();
        c.type(draft);
        EXPECT_EQ(draft.LeaveName(AreaName::HoopBar), "Hoop bar ID is required!");
        AreaCheck check = draft.Ok(app.user);
        EXPECT_EQ(check.result, ui::CommitResult::Stay);
        EXPECT_EQ(check.message, "Hoop bar ID is required!");
        EXPECT_FALSE(check.edit);
        EXPECT_TRUE(app.user.texts.empty());

        draft.values.hoopBar = "CD25";
        check = draft.Ok(app.user);
        ASSERT_EQ(check.result, ui::CommitResult::Written) << check.message << app.LastQuestion();
        EXPECT_EQ(check.edit->area.hoopBarId, 1);  // CD25, the second bar of the table
        SectionEditor editor(app->store, "SX1");
        editor.EnterAreaMode();
        for (std::size_t k = 1; k < c.line; ++k) editor.NextArea();
        editor.ApplyAreaEdit(*check.edit);
        ASSERT_TRUE(test::SaveAndReopen(app));
        EXPECT_NE(test::SavedSource(app).find(c.line == 4 ? " SM345(CD25@150" : " S45C-2(dox2y3CD25@100"),
                  std::string::npos);
        const BasicAreaDraft back = open();
        EXPECT_TRUE(back.kind.Has(AreaFlag::Hoops));
        EXPECT_EQ(back.values.hoopBar, "CD25");
    }

    // A plain square given a hoop material: its hoops go with the notice that they need bars, not for their bar.
    test::TestApp app;
    ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
    BasicAreaDraft plain = OpenEveryShapeArea(app, 0);
    plain.Picked(AreaName::HoopMaterial, "SM345");
    EXPECT_EQ(plain.LeaveName(AreaName::HoopBar), std::nullopt);
    app.user.answers = {ui::Answer::Yes};
    const AreaCheck check = plain.Ok(app.user);
    ASSERT_EQ(check.result, ui::CommitResult::Written) << check.message;
    EXPECT_NE(app.LastQuestion().find("Hoop bar cannot be without longitudinal rebar!"), std::string::npos);
    EXPECT_FALSE(check.edit->area.areaFlags.Has(AreaFlag::Hoops));
}

TEST_F(SampleS12, AnUntouchedColumnWritesNothingAndCancelAsksNothing) {
    BasicAreaDraft ok = Open("SC1");
    EXPECT_EQ(ok.Ok(prompter).result, ui::CommitResult::Unchanged);
    BasicAreaDraft cancel = Open("SC1");
    EXPECT_EQ(cancel.Cancel(prompter).result, ui::CommitResult::Unchanged);
    EXPECT_TRUE(prompter.texts.empty());
}

TEST_F(SampleS12, AnAddedAreaOpensUntouchedAndTakesAnEdit) {
    SectionEditor editor(app->store, "SC1");
    editor.SelectRow(editor.Current());
    ASSERT_TRUE(editor.AddArea());  // the default rectangle, 600 x 800 mm
    const Section& column = section("SC1");
    const float concrete = column.concreteArea;
    BasicAreaDraft untouched = Open("SC1", editor.AreaIndex());
    EXPECT_EQ(untouched.Title(), "KOVRA - Basic Area Data of Section: SC1 (2 of 2 basic areas)");
    EXPECT_EQ(untouched.Ok(prompter).result, ui::CommitResult::Unchanged);

    BasicAreaDraft deeper = Open("SC1", editor.AreaIndex());
    deeper.values.D = 900;
    const AreaCheck checked = deeper.Ok(prompter);
    ASSERT_EQ(checked.result, ui::CommitResult::Written) << checked.message;
    EXPECT_TRUE(prompter.texts.empty());
    editor.ApplyAreaEdit(*checked.edit);
    EXPECT_NEAR(section("SC1").concreteArea, concrete + 0.6 * 0.1, 1e-6);  // 100 mm more of a 600 mm width
}

TEST_F(SampleS12, BeamsWithSecondRowsAreAccepted) {
    for (std::string_view beam : {"SG1", "SG2"}) {
        BasicAreaDraft draft = Open(beam);  // 400 x 700, cover 60, rows 60 apart, 2 + 2 in the second rows
        ASSERT_EQ(draft.values.n3, 2u);
        draft.values.x0 = 1;
        const AreaCheck checked = draft.Ok(prompter);
        EXPECT_EQ(checked.result, ui::CommitResult::Written) << beam;
        EXPECT_TRUE(prompter.texts.empty()) << prompter.texts.back();
    }
    // As is the web of a new T-beam, 800 deep with cover and spacing 60.
    NewSectionDraft made(model(), app->store.Table(), section("SG1"));
    made.name = "ST1";
    made.Choose(SectionTemplate::RcTBeam);
    const std::optional<Section> tBeam = made.Make().section;
    ASSERT_TRUE(tBeam);
    BasicAreaDraft web(app->store.Table(), model().sectionData.head, model().header.Units(), *tBeam, 0);
    web.values.n1 = 6;
    EXPECT_EQ(web.Ok(prompter).result, ui::CommitResult::Written);
    EXPECT_TRUE(prompter.texts.empty());
}

/// Every area of every section of the samples, the verification models and `kEveryShape`: opened and checked
/// untouched, it asks nothing and writes nothing; written back all the same, it is the record that was read.
/// The samples, the verification models, and last `kEveryShape` as an empty name.
std::vector<std::string> EveryAreaModel() {
    std::vector<std::string> files = test::AreaModelFiles();
    files.push_back("");
    return files;
}

/// Opens one of `EveryAreaModel` in a copy of its folder, so that the records beside it are found.
void OpenModel(test::TestApp& app, const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) {
        ASSERT_FALSE(app.Open("Shapes", kEveryShape).empty()) << app.Log();
        return;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
    }
    app.user.files = {app.folder.Path(fs::path(file).filename().string())};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << file << '\n' << app.Log();
}

TEST(BasicAreaDraftRoundTrip, UntouchedAreasComeBackBitForBit) {
    std::set<AreaShape> shapes;
    for (const std::string& file : EveryAreaModel()) {
        test::TestApp app;
        OpenModel(app, file);
        const Model& model = app->store.model;
        const MT_table& table = app->store.Table();
        for (const Section& section : model.sectionData.sections) {
            for (std::size_t i = 0; i < section.areas.size(); ++i) {
                SCOPED_TRACE(file + " " + std::string(section.name.View()) + " area " + std::to_string(i + 1));
                shapes.insert(section.areas[i].Shape());
                BasicAreaDraft draft(table, model.sectionData.head, model.header.Units(), section, i);
                test::ScriptedPrompter prompter;
                const AreaCheck ok = draft.Ok(prompter);
                EXPECT_EQ(ok.result, ui::CommitResult::Unchanged) << ok.message;
                EXPECT_TRUE(prompter.texts.empty());

                BasicAreaDraft forced(table, model.sectionData.head, model.header.Units(), section, i);
                const auto names = forced.CheckNames();
                ASSERT_TRUE(names.references) << names.message;
                const bool hollow = section.areas[i].IsHollow();
                const AreaEdit edit = forced.WriteBack(*names.references, hollow ? forced.FindHost() : std::nullopt);
                Section written = section;
                written.areas[i] = edit.area;
                RecomputeSection(written, model.sectionData.head, table, model.header.Units());
                EXPECT_TRUE(SameBytes(written.areas[i], section.areas[i]))
                    << AreaText(section.areas[i], table, AreaTextStyle::Source, 1000) << " became"
                    << AreaText(written.areas[i], table, AreaTextStyle::Source, 1000)
                    << Diff(section.areas[i], written.areas[i]);
            }
        }
    }
    EXPECT_EQ(shapes.size(), kAreaShapes.size());
}

/// Every area of every model of `EveryAreaModel`, moved by one display unit along x and accepted, is written to the
/// source data file and read back from it as the record that the edit made; so are the other areas of its section.
TEST(BasicAreaDraftRoundTrip, EveryAreaEditedComesBackFromTheSourceFile) {
    const auto near = [](float x, float y) { return std::abs(x - y) <= 1e-6f * std::max(1.f, std::abs(y)); };
    for (const std::string& file : EveryAreaModel()) {
        std::vector<std::size_t> areaCounts;
        {
            test::TestApp probe;
            OpenModel(probe, file);
            for (const Section& section : probe->store.model.sectionData.sections) {
                areaCounts.push_back(section.areas.size());
            }
        }
        for (std::size_t s = 0; s < areaCounts.size(); ++s) {
            for (std::size_t i = 0; i < areaCounts[s]; ++i) {
                test::TestApp app;
                OpenModel(app, file);
                const Model& model = app->store.model;
                const Section& section = model.sectionData.sections.at(s);
                SCOPED_TRACE(file + " " + std::string(section.name.View()) + " area " + std::to_string(i + 1));
                BasicAreaDraft draft(app->store.Table(), model.sectionData.head, model.header.Units(), section, i);
                draft.values.x0 += 1;
                const AreaCheck check = draft.Ok(app.user);
                ASSERT_EQ(check.result, ui::CommitResult::Written) << check.message << app.LastQuestion();
                SectionEditor editor(app->store, section.name.View());
                editor.EnterAreaMode();
                for (std::size_t k = 0; k < i; ++k) editor.NextArea();
                editor.ApplyAreaEdit(*check.edit);
                const Section edited = model.sectionData.sections[s];
                ASSERT_TRUE(SaveSourceData(*app));
                app->Header().statusWord.Clear(StatusFlag::Kv1Completed);
                app.user.files = {app->projectPath + std::string(kSourceExtension)};
                OnFileOpen(*app);
                ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
                const Section& read = app->store.model.sectionData.sections.at(s);
                ASSERT_EQ(read.areas.size(), edited.areas.size());
                for (std::size_t k = 0; k < edited.areas.size(); ++k) {
                    const BasicArea& a = edited.areas[k];
                    const BasicArea& b = read.areas[k];
                    SCOPED_TRACE("read back as area " + std::to_string(k + 1) +
                                 AreaText(b, app->store.Table(), AreaTextStyle::Source, 1000));
                    EXPECT_EQ(a.areaFlags, b.areaFlags);
                    EXPECT_EQ(std::tie(a.concreteId, a.steelId, a.secondId, a.barId, a.hoopSteelId, a.hoopBarId),
                              std::tie(b.concreteId, b.steelId, b.secondId, b.barId, b.hoopSteelId, b.hoopBarId));
                    EXPECT_EQ(std::tie(a.barCount1, a.barCount2, a.barCount3, a.barCount4, a.tiesX, a.tiesY),
                              std::tie(b.barCount1, b.barCount2, b.barCount3, b.barCount4, b.tiesX, b.tiesY));
                    for (const auto field :
                         {&BasicArea::dim1, &BasicArea::dim2, &BasicArea::dim3, &BasicArea::dim4, &BasicArea::x0,
                          &BasicArea::y0, &BasicArea::angle, &BasicArea::hoopSpacing, &BasicArea::hoopConfinement}) {
                        EXPECT_PRED2(near, a.*field, b.*field);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kovra::app
