/*
 * Turns the state buffer of a model under test into two lists, row labels and formatted values,
 * that pair up by index. Rows writes a common heading, then the stiffness, deformation, force and
 * extremes, and leaves the rest to the switch in ModelRows. Everything goes through RowWriter,
 * which adds a label whether or not its value is written, so the labels depend on the model code
 * alone. HdTestStateLabels relies on that: it runs the same path with no parameters and an empty
 * state. HdTestedParameters has to be built first, as it finds the spring group or record from
 * which some rows take their constants.
 */
#include "main/hd/bench/state.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

#include "formats/hd/axial_models.h"
#include "formats/hd/bearing_record.h"
#include "formats/hd/bearing_states.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "formats/hd/turning_point_models.h"
#include "shared/hysteresis/isolator.h"
#include "shared/text/number_text.h"

// The rows of each model name the words of its state struct. Most rows give the word number, which is the struct's
// member; where the struct orders a pair negative first, or keeps a value elsewhere, the row reads the member.

namespace kovra::app {
namespace {

/// Labels always; values only while the rows' condition holds.
class RowWriter {
public:
    RowWriter(const HdStateBuffer& state, HdTestStateRows& rows) : state_(state), rows_(rows) {}

    // Takes the word's number within the state, not a byte offset; the numbers in the tables below
    // are all of this kind.
    float WordAt(int word) const { return StateWord(state_, word); }
    std::uint32_t Flags() const { return state_.flags.ToWord(); }

    void Word(std::string_view label, int word) { Value(label, WordAt(word)); }
    void Value(std::string_view label, float value) { Text(label, FormatNumber(value)); }
    // The single place where rows are added. An empty label adds a value without a label, which is
    // how a value is put against a label written earlier. The label is copied into the list, so a
    // caller may pass a temporary string.
    void Text(std::string_view label, std::string value) {
        if (!label.empty()) rows_.labels.emplace_back(label);
        if (writing_) rows_.values.push_back(std::move(value));
    }
    // Adds an empty value, not a missing one, so the values after it keep their index.
    void Blank(std::string_view label) { Text(label, {}); }
    /// The count of open loops, on the "n" row.
    void Count() { Text("n", fmt::format("{}", (Flags() & BitsOf(kLoopLevelBits)) >> 4)); }
    /// A value on a row without a label.
    void Unlabelled(float value) { Text({}, FormatNumber(value)); }

    /// Rows whose values are written only under `condition`; their labels stay.
    template <typename Rows>
    void When(bool condition, Rows rows) {
        // The rows run even when the condition fails, because their labels are still wanted; code
        // inside them must therefore cope with a state outside the condition and with a null
        // record. No filler is written for the values left out, so any later value moves up to a
        // lower index. Such a block has to come last, or be followed by values meant for its
        // labels.
        const bool saved = writing_;
        // Combined with the outer setting, so a nested block cannot switch writing back on inside
        // one that is off.
        writing_ = writing_ && condition;
        rows();
        writing_ = saved;
    }
    /// The same, with other values (no labels) where the condition fails.
    template <typename Rows, typename Otherwise>
    void When(bool condition, Rows rows, Otherwise otherwise) {
        // Only one of the two blocks writes values, and both fill the same rows. The second must
        // write as many values as the first for the rows after them to stay in line.
        When(condition, rows);
        const std::size_t labels = rows_.labels.size();
        When(!condition, otherwise);
        rows_.labels.resize(labels);
    }

private:
    // Both are references, so the state and the rows must outlive the writer.
    const HdStateBuffer& state_;
    HdTestStateRows& rows_;
    bool writing_ = true;
};

// These models lose the labels of the extremes as well as the values, unlike rows under a failed
// condition. They are the same models that ModelRows sends to RambergOsgoodRows.
bool HasNoExtremes(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, SR3, SR4, RO2, RO3, RO4);
}

// Rows withholds the common values of these models and counts on SteelBraceRows to supply them. A
// model added here without that would have its own values land seven rows too high.
bool IsSteelBrace(HdModel model) {
    return IsOneOf(model, HdModel::STB, HdModel::SSB);
}

/// The curve words of the Ramberg-Osgood family, while a curve is open.
void CurveRows(RowWriter& w, int first) {
    // The words are consecutive in this order: with first at 18, K1 is word 18, b is word 20 and
    // d2 is word 24.
    static constexpr std::string_view kLabels[] = {"K1", "K2", "b", "f1", "d1", "f2", "d2"};
    for (int i = 0; i < 7; ++i) w.Word(kLabels[i], first + i);
    // The count is the masked loop bits shifted down by four, so masked flags of 0x20 print as 2.
    w.Count();
}

/// On a curve of the Ramberg-Osgood, Masing or curved bearing loops, which number their curves alike.
constexpr std::uint32_t kOnCurve = BitsOf(CurvedBranch::TowardsNegative, CurvedBranch::TowardsPositive);
// One mask is tested against the flags of three families, so renumbering any of these enums stops
// the build here instead of hiding or showing the wrong curve rows.
static_assert(kOnCurve == BitsOf(RoBranch::TowardsNegative, RoBranch::TowardsPositive));
static_assert(kOnCurve == BitsOf(MasingBranch::TowardsNegative, MasingBranch::TowardsPositive));

void RambergOsgoodRows(RowWriter& w, HdModel model) {
    using enum HdModel;
    // Chosen by model and not by state, so a plain test is enough: the labels themselves differ
    // between models.
    if (model == SR4) {
        w.Word("d<", 26);
        w.Word(">d", 27);
    } else if (model == RO4) {
        w.Word("d<", 30);
        w.Word(">d", 31);
    }
    w.Word("d0", 17);
    // Last block of the family, so off a curve the value list simply ends after d0. The model
    // tests inside only pick word numbers and labels; the seven curve words start at 18 for each
    // of these models.
    w.When(w.Flags() & kOnCurve, [&] {
        // RO2 keeps one peak point, in words 25 and 26, where RO3 and RO4 keep one for each side
        // and so have their reversal word two places later, at 29 instead of 27.
        if (model == RO2) {
            w.Word(">d<", 27);
            w.Word("fp", 25);
            w.Word("dp", 26);
        } else if (model == RO3 || model == RO4) {
            w.Word(">d<", 29);
            w.Word("+fp", 25);
            w.Word("+dp", 26);
            w.Word("-fp", 27);
            w.Word("-dp", 28);
        } else {
            w.Word(">d<", 25);
            w.Word("+fp", 15);
            w.Word("+dp", 16);
            w.Word("-fp", 13);
            w.Word("-dp", 14);
        }
        CurveRows(w, 18);
    });
}

/// CP2, CP3, CP4 and CP7: the turning points that the loop has reached, one group within the other, by the slots
/// that hold them.
void TurningPointRows(RowWriter& w) {
    // One nesting level: the flag bit of its slot, the labels of its rows and the words they read.
    // An empty deformation label means that the level has no deformation row, and its word number
    // is then unused.
    struct Group {
        std::uint32_t bit;
        std::string_view deformation, stiffness, start;
        int deformationWord, stiffnessWord, startWord;
    };
    static constexpr Group kGroups[] = {
        {SlotBit(TurningSlot::Far1).ToWord(), "d2", "K2", "d20", 19, 23, 24},
        {SlotBit(TurningSlot::Near1).ToWord(), "d3", "K3", "d30", 20, 25, 26},
        {SlotBit(TurningSlot::Far2).ToWord(), "d4", "K4", "d40", 21, 27, 28},
        {SlotBit(TurningSlot::Near2).ToWord(), "d5", "K5", "d50", 22, 29, 30},
        {SlotBit(TurningSlot::Overflow).ToWord(), {}, "K6", "d60", 0, 31, 32},
    };
    // Gathers the bits of this group and of all groups before it. With Far1 and Far2 set but not
    // Near1, only the first group gets values: the second needs Near1, and so does every later
    // one. Values therefore stop at the first gap, and a deeper group cannot slide up against the
    // labels of a shallower one.
    std::uint32_t needed = 0;
    for (const Group& group : kGroups) {
        needed |= group.bit;
        w.When((w.Flags() & needed) == needed, [&] {
            if (!group.deformation.empty()) w.Word(group.deformation, group.deformationWord);
            w.Word(group.stiffness, group.stiffnessWord);
            w.Word(group.start, group.startWord);
        });
    }
}

void AxialBraceRows(RowWriter& w, HdModel model, const HdStateBuffer& state) {
    // Both models are read through this shared loop state; the members that belong to BD4 alone
    // are reached only after the model test below.
    const auto& loop = StateAs<AxialBraceLoopState>(state);
    w.Value("fm", loop.target.force);
    w.Value("dm", loop.target.deformation);
    if (model == HdModel::BD4) {
        w.Value("fm'", StateAs<Bd4State>(state).targetNegative.force);
        w.Value("dm'", StateAs<Bd4State>(state).targetNegative.deformation);
    }
    w.Word("fb", 18);
    w.Word("db", 19);
    // Any bit of a line of the loop, which BD4 numbers as BD3 does, and BD4's reload to its intermediate target.
    constexpr std::uint32_t kLoopLines =
        BitsOf(Bd3Branch::UnloadFromSkeleton, Bd3Branch::UnloadFromReload, Bd3Branch::Pinched,
               Bd3Branch::OpenWithTarget, Bd3Branch::ReloadFirst, Bd3Branch::ReloadSecond);
    static_assert(kLoopLines == BitsOf(Bd4Branch::UnloadFromSkeleton, Bd4Branch::UnloadFromReload, Bd4Branch::Pinched,
                                       Bd4Branch::Slide, Bd4Branch::ReloadFirst, Bd4Branch::ReloadSecond));
    // The extra bit lies outside the numbering that the assertion covers, so it is tested for BD4
    // only.
    const bool onLoop =
        (w.Flags() & kLoopLines) || (model == HdModel::BD4 && (w.Flags() & BitsOf(Bd4Branch::ReloadToMid)));
    w.When(onLoop, [&] {
        w.Word("du", 20);
        w.Word("d0", 21);
        w.Word("fr", 22);
        w.Word("dr", 23);
        w.Word("kr", 24);
        // Nested, so a saved second line shows only while the loop itself does; these three rows
        // also come last, which keeps the others in line when they are left out.
        w.When(w.Flags() & BitsOf(kSecondLineSaved), [&] {
            w.Word("fi", 25);
            w.Word("di", 26);
            w.Word("ki", 27);
        });
    });
}

/// STB and SSB show their common rows as shares: the stiffness of K0, the deformation of the compression yield
/// deformation and the force of the tension yield force, negated.
void SteelBraceRows(RowWriter& w, HdModel model, const HdRecord* record) {
    // The record may be absent, as it is when only labels are wanted, so the force is read only
    // when there is one.
    const float tensionYield = record ? HdAs<StbHd>(*record).tensionYieldForce : 0;
    const float yieldDeformation = w.WordAt(14);
    // These seven values carry no label because Rows has already written K, d, f, dmax, fmax, dmin
    // and fmin without values. They must stay seven and in that order to land on the right rows.
    w.Text("", FormatNumber("\fK0", w.WordAt(2) / w.WordAt(3)));
    // The sign is turned along with the scaling: with a yield deformation of 2, a deformation of
    // -3 shows as 1.5.
    w.Value("", -w.WordAt(5) / yieldDeformation);
    w.Value("", -w.WordAt(4) / tensionYield);
    w.Value("", -w.WordAt(10) / yieldDeformation);
    w.Value("", -w.WordAt(9) / tensionYield);
    w.Value("", -w.WordAt(12) / yieldDeformation);
    w.Value("", -w.WordAt(11) / tensionYield);
    static constexpr std::pair<std::string_view, int> kRows[] = {
        {"dA", 16}, {"dB", 15},  {"dP", 17},  {"nP", 18},  {"dQ", 19},
        {"nQ", 20}, {"dP'", 21}, {"nP'", 22}, {"dQ'", 23}, {"nQ'", 24},
    };
    for (const auto& [label, word] : kRows) w.Word(label, word);
    if (model == HdModel::SSB) {
        // Naming the pair type in the first entry lets the loop deduce the type of the list; the
        // other braces alone would not.
        for (const auto& [label, word] : {std::pair{"ds", 26}, {"dsr", 27}, {"ds1", 28}, {"-ds0", 29}, {"+ds0", 30}}) {
            w.Word(label, word);
        }
    }
}

// The first match wins, so a bearing that is both too fast and beyond its limit reports only the
// velocity. With none of the flags set the text is empty, yet its row is still written.
std::string SlidingStatus(Flags<HdFlag> flags) {
    if (flags.Has(HdFlag::SlidingVelocityHigh)) return "V-overflow";
    if (flags.Has(HdFlag::SlidingPressureLow)) return "S-underflow";
    if (flags.Has(HdFlag::SlidingPressureHigh)) return "S-overflow";
    if (flags.Has(HdFlag::SlidingBeyondLimit)) return "Oversliding";
    return {};
}

/// Words in the order of their labels.
void Words(RowWriter& w, std::initializer_list<std::pair<std::string_view, int>> rows) {
    for (const auto& [label, word] : rows) w.Word(label, word);
}

// The order of the calls within a case is the order of the rows. The group serves the material
// models and the record the others; either may be null, so each use falls back to a default and
// the labels still come out.
void ModelRows(RowWriter& w, HdModel model, const HdTestedParameters& tested, const HdStateBuffer& state) {
    const HdRecord* record = tested.Record();
    const SpringGroup* group = tested.Group();
    switch (model) {
        using enum HdModel;
        case SSC: {
            const CompressionOnlySpring steel = group ? group->compressionOnly : CompressionOnlySpring{};
            w.Value("Fy", steel.yield.force);
            w.Value("dy", steel.yield.deformation);
            // At a nu of 1 or less there is no hardening part to show, and three blanks stand in
            // for dh, Fu and du. Without them d0 and d1 would move up to the rows of dh and Fu.
            w.When(
                steel.nu > 1.0f,
                [&] {
                    w.Value("dh", steel.hardeningStart);
                    w.Value("Fu", steel.ultimate.force);
                    w.Value("du", steel.ultimate.deformation);
                },
                [&] {
                    for (int i = 0; i < 3; ++i) w.Blank({});
                });
            Words(w, {{"d0", 13}, {"d1", 14}});
            break;
        }
        case SST: {
            const TensionOnlySpring steel = group ? group->tensionOnly : TensionOnlySpring{};
            w.Value("Fy", steel.yield.force);
            w.Value("dy", steel.yield.deformation);
            // The same three blanks as for SSC keep d0 and d1 on their own rows.
            w.When(
                steel.nu > 1.0f,
                [&] {
                    w.Value("dh", steel.hardeningStart);
                    w.Value("Fu", steel.ultimate.force);
                    w.Value("du", steel.ultimate.deformation);
                },
                [&] {
                    for (int i = 0; i < 3; ++i) w.Blank({});
                });
            Words(w, {{"d0", 13}, {"d1", 14}});
            break;
        }
        case SS3: Words(w, {{"Ku", 15}, {"Ky", 16}, {"d0", 13}, {"d1", 14}}); break;
        case SR3:
        case SR4:
        case RO2:
        case RO3:
        case RO4: RambergOsgoodRows(w, model); break;
        case CS2: Words(w, {{"Ku", 15}, {"fp", 13}, {"dp", 14}, {"d0", 17}, {"d1", 16}}); break;
        case CS3:
        case CS4: Words(w, {{"Ku", 15}, {"fp", 13}, {"dp", 14}, {"d0", 17}, {"d1", 18}, {"dt", 16}}); break;
        case BL2: Words(w, {{"dp", 16}, {"Ku", 15}, {"d1", 18}, {"f1", 17}}); break;
        case CL2: {
            const auto& cl2 = StateAs<Cl2State>(state);
            w.Value("-Ku", cl2.unloadStiffness.negative);
            w.Value("+Ku", cl2.unloadStiffness.positive);
            w.Value("d2", cl2.lineEnd);
            w.Value("d0", cl2.lineZero);
            w.Value("-Fy", cl2.peakForce.negative);
            w.Value("+Fy", cl2.peakForce.positive);
            // Has no label of its own, so for this model the value list ends one longer than the
            // label list.
            w.Unlabelled(cl2.interruptedZero);
            break;
        }
        case TL3: Words(w, {{"d2", 21}, {"f2", 20}, {"d1", 19}, {"f1", 18}, {"d0", 17}}); break;
        case DT3: Words(w, {{"Ku", 19}, {"K8", 21}, {"K9", 22}, {"d0", 20}, {"d1", 18}, {"f1", 17}}); break;
        case DT7: Words(w, {{"Kr", 21}, {"-Ku", 20}, {"+Ku", 19}, {"d1", 18}, {"d0", 17}}); break;
        case DTN:
            Words(w, {{"Ks", 17},
                      {"+d0", 18},
                      {"-d0", 19},
                      {"fc", 20},
                      {"dc", 21},
                      {"+fy", 22},
                      {"+dy", 23},
                      {"-fy", 24},
                      {"-dy", 25},
                      {"du", 26}});
            break;
        case CP2:
            // TurningPointRows reads words 19 to 32. CP2 has its unloading stiffnesses below that
            // range, while the other models that share those rows have theirs above it, from 33.
            Words(w, {{"d0", 17}, {"d1", 18}, {"+Ku", 15}, {"-Ku", 16}});
            TurningPointRows(w);
            break;
        case CP3:
        case CP7:
            Words(w, {{"d0", 17}, {"d1", 18}, {"+Ku", 33}, {"-Ku", 34}});
            TurningPointRows(w);
            break;
        case CP4:
            Words(
                w,
                {{"d0", 17}, {"d1", 18}, {"+Ku", 33}, {"-Ku", 34}, {"+fu", 37}, {"-fu", 38}, {"+du", 35}, {"-du", 36}});
            TurningPointRows(w);
            break;
        case OO4:
        case PO4:
            Words(w, {{"dp", 17}, {"+fu", 20}, {"-fu", 21}, {"+du", 18}, {"-du", 19}, {"+fp", 22}, {"-fp", 23}});
            break;
        case PO3: w.Word("dp", 17); break;
        case SB2:
            Words(w, {{"-ds", 16}, {"-fs", 20}, {"+ds", 15}, {"+fs", 19}, {"d2", 21}, {"d1", 18}, {"f1", 17}});
            break;
        case SL2: Words(w, {{"-ds", 16}, {"+ds", 15}, {"d1", 18}, {"f1", 17}}); break;
        case SL3: Words(w, {{"-ds", 20}, {"+ds", 19}, {"d0", 21}, {"d1", 18}, {"f1", 17}}); break;
        case KV3: {
            const auto& kv3 = StateAs<Kv3State>(state);
            w.Value("-fy", kv3.peakStrength.negative);
            w.Value("+fy", kv3.peakStrength.positive);
            w.Value("-du", kv3.reloadStart.negative);
            w.Value("+du", kv3.reloadStart.positive);
            w.Value("Ku", kv3.unloadStiffness);
            w.Value("d2", kv3.unloadEnd);
            break;
        }
        case KV4: {
            static constexpr std::string_view kLabels[] = {"d0",  "+du",  "-du",  "+fu", "-fu", "+fm",
                                                           "-fm", "+du0", "-du0", "+ku", "-Ku", "fp",
                                                           "dp",  "fs",   "ds",   "Ks",  "Kr",  "d1"};
            // The labels follow the struct from word 17 without a gap, so a label put in or taken
            // out shifts the word of each one after it; the last, d1, is word 34.
            for (int i = 0; i < 18; ++i) w.Word(kLabels[i], 17 + i);
            break;
        }
        case KV7: {
            const auto& kv7 = StateAs<Kv7State>(state);
            w.Value("d0", kv7.unloadEnd);
            w.Value("-fm", kv7.peakStrength.negative);
            w.Value("+fm", kv7.peakStrength.positive);
            w.Value("-ds", kv7.reloadStart.negative);
            w.Value("+ds", kv7.reloadStart.positive);
            w.Value("-fs", kv7.pinchForce.negative);
            w.Value("+fs", kv7.pinchForce.positive);
            w.Value("-Ku", kv7.unloadStiffness.negative);
            w.Value("+Ku", kv7.unloadStiffness.positive);
            break;
        }
        case ST3: Words(w, {{"Ky", 20}, {"Ku", 19}, {"d0", 18}, {"d1", 17}}); break;
        case SD4: {
            static constexpr std::string_view kLabels[] = {"K2", "+du", "-du", "f1", "d1", "+fm", "+dm", "-fm", "-dm"};
            // Covers words 17 to 25. The last three rows go through the struct, where the positive
            // and negative pinch points are picked by name.
            for (int i = 0; i < 9; ++i) w.Word(kLabels[i], 17 + i);
            const auto& sd4 = StateAs<Sd4State>(state);
            w.Value("+dp", sd4.pinchZero.positive);
            w.Value("-dp", sd4.pinchZero.negative);
            w.Value("Kr", sd4.reloadStiffness);
            break;
        }
        case SD5: {
            static constexpr std::string_view kLabels[] = {"K2",  "+du", "-du", "f1",  "d1", "+fm", "+dm",
                                                           "-fm", "-dm", "+dp", "-dp", "Kr", "d0"};
            for (int i = 0; i < 13; ++i) w.Word(kLabels[i], 17 + i);
            break;
        }
        case AF1:
        case AM1:
        case AM2: {
            const bool moments = model != AF1;
            const char* force = moments ? "My" : "Fy";
            Words(w, {{"N", 17}, {"umax", 22}, {"umin", 23}});
            // The label is a temporary that lives until the call returns, which is long enough
            // because Text copies it.
            w.Word(fmt::format("+{}", force), 18);
            w.Word("+dy", 13);
            w.Word(fmt::format("-{}", force), 19);
            w.Word("-dy", 14);
            const bool second = model == AM2;
            // AM2 labels this point My1 and dy1, AM1 Mc and dc, and AF1 Fc and dc.
            const std::string crack = second ? "My1" : moments ? "Mc" : "Fc";
            const std::string crackDeformation = second ? "dy1" : "dc";
            // The labels appear for every record, the values only for one with a crack point. As
            // the last rows they can be left out without moving others.
            w.When(record && record->Has(HdRecordFlag::HasCrackPoint), [&] {
                w.Word("+" + crack, 20);
                w.Word("+" + crackDeformation, 15);
                w.Word("-" + crack, 21);
                w.Word("-" + crackDeformation, 16);
            });
            break;
        }
        case LY2:
            Words(w, {{"dy", 13}, {"dy'", 14}, {"dh", 17}, {"du", 18}, {"fu", 19}, {"dy+", 15}, {"dy-", 16}});
            break;
        case LY3: {
            // The yield point that the last elastic line towards each side ends at, by side: its forces are kept
            // negative first.
            const auto& ly3 = StateAs<Ly3State>(state);
            Words(w, {{"dy", 13}, {"dy'", 14}, {"dh", 17}, {"du", 18}});
            w.Value("fy+", ly3.elasticEndForce.positive);
            w.Value("dy+", ly3.elasticEnd.positive);
            w.Value("fy-", ly3.elasticEndForce.negative);
            w.Value("dy-", ly3.elasticEnd.negative);
            break;
        }
        case AS1: Words(w, {{"Ku", 19}, {"dy", 13}, {"d0", 16}, {"f1", 17}, {"d1", 18}}); break;
        case AS2: Words(w, {{"Ku", 19}, {"Kr", 20}, {"dy", 13}, {"d0", 21}, {"f1", 17}, {"d1", 18}}); break;
        case STB:
        case SSB: SteelBraceRows(w, model, record); break;
        case BS4:
            w.Word("Ku", 22);
            // Blanks hold the places of fy and dy on other branches, since the slide rows follow.
            // Word 18 is read as dy here and as ds2 further down, so the branch bits decide under
            // which name it appears.
            w.When(
                w.Flags() & BitsOf(Bs4Branch::LineFromYield, Bs4Branch::LineFromFallingYield),
                [&] {
                    Words(w, {{"fy", 17}, {"dy", 18}});
                },
                [&] {
                    w.Blank({});
                    w.Blank({});
                });
            Words(w, {{"+ds", 15}, {"-ds", 16}, {"-ds0", 20}, {"+ds0", 21}, {"ds1", 19}});
            // Between the slides, or on one: the slides are the skeleton's crack stretches.
            w.When(w.Flags() & BitsOf(Bs4Branch::ElasticBetweenSlides, HdFlag::Crack), [&] { w.Word("ds2", 18); });
            break;
        case ES2: Words(w, {{"+ds", 15}, {"-ds", 16}, {"ds1", 13}, {"ds2", 14}}); break;
        case AC2:
            Words(w, {{"K0", 3}, {"Kuc", 19}, {"Kd", 20}, {"d0", 17}, {"d1", 18}, {"fp", 22}, {"dp", 23}, {"ku", 24}});
            break;
        case BD3:
        case BD4: AxialBraceRows(w, model, state); break;
        case SG3: Words(w, {{"dc", 15}, {"dy", 13}, {"d0", 16}, {"dg", 14}, {"du", 17}, {"fp", 18}, {"dp", 19}}); break;
        case SGA:
            Words(w, {{"dg", 23},
                      {"ds", 22},
                      {"du0", 17},
                      {"f0", 24},
                      {"Ni", 26},
                      {"ku", 27},
                      {"sd", 28},
                      {"sf", 29},
                      {"fp0", 30},
                      {"f1", 18},
                      {"d1", 19}});
            // K2, fp and dp have meaning on these branches only; they close the list, so no blanks
            // are needed.
            w.When(w.Flags() & BitsOf(SgaBranch::ToPivot, SgaBranch::ToTarget, SgaBranch::UnloadingInGap), [&] {
                Words(w, {{"K2", 31}, {"fp", 32}, {"dp", 33}});
            });
            break;
        case SHD:
            w.When(w.Flags() & kOnCurve, [&] {
                Words(w, {{"f1", 15}, {"d1", 16}});
                const float referenceForce = record ? HdAs<ShdHd>(*record).referenceForce : 0;
                const float span = w.WordAt(14) - w.WordAt(16);
                // The force at d2 is computed, not stored, on a hyperbola through the point f1,
                // d1. With a reference force of 100, word 13 at 1, d1 at 0, d2 at 2 and f1 at 5 it
                // gives 2 * 100 / (1 + 1) + 5 = 105. The absolute value makes the curve the same
                // in both directions: d2 at -2 gives -95.
                w.Value("f2", span * referenceForce / (0.5f * std::abs(span) + w.WordAt(13)) + w.WordAt(15));
                w.Word("d2", 14);
                w.Count();
            });
            break;
        case SRO:
            w.When(w.Flags() & kOnCurve, [&] {
                Words(w, {{"f1", 15}, {"d1", 16}, {"f2", 18}, {"d2", 19}, {"d0", 17}, {"k2", 14}});
                w.Count();
            });
            break;
        case SBC: {
            const float slideOffset = record ? HdAs<SbcHd>(*record).slideOffset : 0;
            Words(w, {{"ds1", 16}, {"ds2", 14}});
            // The offset enters the two forces with opposite signs. With an offset of 10 and words
            // 17 and 18 both at -30, fs is 20 and fs' is 40.
            w.Value("fs", -w.WordAt(17) - slideOffset);
            w.Value("fs'", slideOffset - w.WordAt(18));
            break;
        }
        case WP5:
            Words(w, {{"d0", 17},
                      {"fu", 20},
                      {"Kp", 18},
                      {"K2", 19},
                      {"ds1", 21},
                      {"ds2", 22},
                      {"d1", 23},
                      {"f1", 24},
                      {"d2", 25}});
            break;
        case VED: w.Word("dm", 14); break;
        case VH1:
            Words(w, {{"dm0", 13}, {"fm0", 14}, {"d1", 15}, {"f1", 16}, {"d0", 17}, {"Ku", 18}, {"Kp", 19}});
            w.When(w.Flags() & BitsOf(Vh1Branch::NarrowedFromPositive, Vh1Branch::NarrowedFromNegative),
                   [&] { w.Word("K1", 20); });
            break;
        case VH2:
            Words(w, {{"Ke", 13}, {"dm", 14}});
            // Inside the envelope, or on it: its codes carry those of the side too.
            w.When((w.Flags() & BitsOf(EnvelopeBranch::InsideToPositive, EnvelopeBranch::InsideToNegative)) &&
                       w.WordAt(2) != w.WordAt(13),
                   [&] { w.Value("a2", w.WordAt(2) / w.WordAt(13)); });
            break;
        case VH3:
            Words(w, {{"dp", 13}, {"dm", 14}});
            // Zero in this word means that there is no value to show.
            w.When(w.WordAt(15) != 0, [&] { w.Word("a3", 15); });
            break;
        case SLD:
            // The deformation is split in two: dr and de add up to the d of the common rows.
            w.Value("dr", w.WordAt(5) - w.WordAt(13));
            w.Word("de", 13);
            // Both branches write the Qd label, so the labels stay the same for any state, and the
            // blank keeps ei, es and St in place when the bearing is not sliding.
            if (w.Flags() & BitsOf(SlidingBranch::SlidingPositive, SlidingBranch::SlidingNegative)) {
                w.Word("Qd", 4);
            } else {
                w.Blank("Qd");
            }
            Words(w, {{"ei", 3}, {"es", 7}});
            w.Text("St", SlidingStatus(Flags<HdFlag>::FromWord(w.Flags())));
            break;
        case LRB:
        case LRS: {
            Words(w, {{"fp", 14}, {"rp", 13}, {"f1", 16}, {"r1", 15}, {"r2", 17}, {"Kd", 3}});
            // The last three rows are constants of the tested record, not state; without a record
            // they come from a default one.
            const LeadRubberHd hd = record ? HdAs<LeadRubberHd>(*record) : LeadRubberHd{};
            w.Value("Qd", hd.strength);
            w.Value("Kp", hd.postYieldStiffness);
            w.Value("re", hd.elasticLimit);
            break;
        }
        case FRB:
        case FRS: {
            const auto& bearing = StateAs<CurvedBearingState>(state);
            w.Value("fp", bearing.amplitudeForce);
            w.Value("rp", bearing.amplitude);
            w.Word("Kd", 3);
            // Off a curve, word 17 can still appear in the d0 row, on a straight line only, and
            // without adding a second label. On any other branch the values end at Kd.
            w.When(
                w.Flags() & kOnCurve,
                [&] {
                    w.Word("d0", 17);
                    CurveRows(w, 18);
                },
                [&] {
                    w.When(w.Flags() & BitsOf(BearingBranch::StraightFromPositive, BearingBranch::StraightFromNegative),
                           [&] { w.Word({}, 17); });
                });
            break;
        }
        case HM3:
        case HM4:
        case HM5:
        case HE4:
        case HE6:
        case HNT:
        case HY6:
        case HY4:
        case HTG: {
            Words(w, {{"fp", 14}, {"rp", 13}, {"f1", 16}, {"r1", 15}, {"r2", 17}, {"Kd", 3}, {"Ku", 18}});
            const HighDampingRubberHd hd = record ? HdAs<HighDampingRubberHd>(*record) : HighDampingRubberHd{};
            w.Value("Kp", hd.springArea);
            w.Value("re", hd.elasticLimit);
            break;
        }
        default: break;
    }
}

HdTestStateRows Rows(unsigned code, const HdTestedParameters& tested, const HdStateBuffer& state, HdTestStep step) {
    HdTestStateRows rows;
    RowWriter w(state, rows);
    w.Text("Step", fmt::format("{}", step.stepNumber));
    w.Text("Rule", HdRuleStateName(code, tested, state));
    // The UF value belongs to a step with an event; otherwise a single space fills the row so that
    // Eh keeps its place.
    const bool showsUf = state.flags.HasAny(HdFlag::Events);
    w.Text("UF", showsUf ? FormatNumber(step.ufValue) : " ");
    rows.ufInRed = showsUf;
    w.Word("Eh", 6);
    // A code outside the models must not reach the cast to HdModel below. The labels go in as one
    // block between the two groups of values, which works because pairing is by index: three
    // values and then four meet the seven labels in order.
    if (code >= kHdModelCount) {
        for (const int word : {2, 5, 4}) w.Word({}, word);
        rows.labels.insert(rows.labels.end(), {"K", "d", "f", "dmax", "fmax", "dmin", "fmin"});
        for (const int word : {10, 9, 12, 11}) w.Word({}, word);
        return rows;
    }
    const auto model = static_cast<HdModel>(code);
    const bool brace = IsSteelBrace(model);
    // For the steel braces only the labels are written here and just below; SteelBraceRows adds
    // the matching values as its first seven.
    w.When(!brace, [&] { Words(w, {{"K", 2}, {"d", 5}, {"f", 4}}); });
    if (!HasNoExtremes(model)) {
        w.When(!brace, [&] { Words(w, {{"dmax", 10}, {"fmax", 9}, {"dmin", 12}, {"fmin", 11}}); });
    }
    ModelRows(w, model, tested, state);
    return rows;
}

}  // namespace

HdTestedParameters::HdTestedParameters(unsigned code, std::span<const std::byte> tested) {
    // Leaves before either pointer is set, so such a code gets neither a record nor a group.
    if (code >= kHdModelCount) return;
    if (IsMaterialModel(static_cast<HdModel>(code))) {
        // The size is checked before the bytes are read as a group; too few bytes mean no group,
        // and the rows then use defaults. The pointer refers to the tested bytes, which must
        // outlive this object.
        if (tested.size() >= sizeof(SpringGroup)) group_ = &RecordAt<SpringGroup>(tested, 0);
        return;
    }
    if (tested.size() < sizeof(HdRecord)) return;
    record_ = &RecordAt<HdRecord>(tested, 0);
    // A set of shear springs is shown through one of its springs, the first direction listed. The
    // check for an empty list has to come before element 0 is taken.
    if (record_->Kind() == HdKind::ShearSprings && !record_->IsStrainDependent() &&
        !SpringDirections(*record_).empty()) {
        // The view is built from the record in the tested bytes, so this must come before record_
        // is turned to it. From then on record_ points into this object itself.
        view_ = SpringRuleView(*record_, SpringDirections(*record_)[0]);
        record_ = &view_;
    }
}

std::vector<std::string> HdTestStateLabels(unsigned code) {
    // An empty span leaves no record or group, and values are still formatted from the empty state
    // but thrown away. A label that depended on the state or the parameters would make this list
    // differ from that of HdTestStateText.
    return Rows(code, HdTestedParameters(code, {}), HdStateBuffer{}, {}).labels;
}

HdTestStateRows HdTestStateText(unsigned code, const HdTestedParameters& tested, const HdStateBuffer& state,
                                HdTestStep step) {
    return Rows(code, tested, state, step);
}

// Shorter labels start further right: one character at 16, two at 12, three at 8 and longer ones
// at 4. UF and dmax are exceptions that start 2 further left than their length gives. An empty
// label falls to the default and gets 4.
int HdTestStateLabelX(std::string_view label) {
    switch (label.size()) {
        case 1: return 16;
        case 2: return label == "UF" ? 10 : 12;
        case 3: return 8;
        default: return label.find("dmax") != std::string_view::npos ? 2 : 4;
    }
}

}  // namespace kovra::app
