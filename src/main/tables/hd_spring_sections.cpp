/*
 * Turns shear-spring and multi-spring HD records into comma-separated text with headings. Both
 * sections work in two passes: the first looks over the listed records to find which optional
 * columns are needed, the second writes the lines against that joint choice. A record without a
 * value for an optional column therefore often writes a bare comma, and a change to a heading has
 * to be matched in the code that writes the lines. Values are read by byte offset through
 * RecordView, where a float past the record's end reads as 0.
 */
#include <cmath>

#include "formats/hd/multi_spring_record.h"
#include "main/tables/hd_record_view.h"
#include "shared/text/number_text.h"

namespace kovra::app::hd_text {
namespace {

// ---- MSS ----

/// The column sets that the listed MSS records need.
enum MssColumns : unsigned {
    BearingStiffness = 0x1,     ///< strain-dependent springs with Kp, Qd, Bu
    BearingHardening = 0x2,     ///< and with k1, Gamma too
    FrictionTemperature = 0x4,  ///< strain-dependent springs with three temperature parameters
    // Mask of the three bits above; the strain-dependent section is written when at least one of
    // them is set.
    StrainDependentColumns = 0x7,
    // Either bit brings in the Kp, Qd, Bu columns, because a 77 or 78 record sets BearingHardening
    // without BearingStiffness.
    BearingColumns = 0x3,
    YieldOnly = 0x8,       ///< uniaxial springs with a yield strength only
    CrackAndYield = 0x10,  ///< uniaxial springs with crack and yield strengths
    Unloading = 0x20,      ///< and with r, r', U, U'
    // Used in two ways: as the value that codes 25, 28, 30 and 37 add, and as a mask that is
    // nonzero as soon as crack strength columns exist, for which 0x10 alone is enough.
    TwoStrengths = 0x30,
    UniaxialColumns = 0x38,
};

// Lines of these models have no values for Qc, Qc', A and A'; the cells are blank or absent,
// depending on the other records listed.
bool IsShortSpringModel(int code) {
    return code == 17 || code == 18 || code == 23 || code == 31 || code == 32 || code == 34;
}

// `sections` is the joint column set of the listed records, not what this record needs by itself.
std::string StrainDependentLine(const RecordView& r, unsigned sections) {
    const int code = r.Head().hdComponent;
    const Flags<HdRecordFlag> flags = r.Head().hdFlags;
    std::string text = fmt::format("\n{},{},{}", r.Head().name.View(), r.Head().SpringCount(), ModelText(code));
    // The first flag that matches gives the suffix, so the order of the tests is a priority. With
    // none of them set, the float at byte 56 decides: 0 gives /0, 0.1 gives /1, and a negative
    // value adds nothing.
    if (code == 74) {
        if (flags.HasAny(HdRecordFlag::FrictionOi)) {
            text += " /oi";
        } else if (flags.HasAny(HdRecordFlag::FrictionSd)) {
            text += " /sd";
        } else if (flags.HasAny(HdRecordFlag::FrictionTg)) {
            text += " /tg";
        } else if (flags.HasAny(HdRecordFlag::FrictionBs)) {
            text += " /bs";
        } else if (flags.HasAny(HdRecordFlag::FrictionE)) {
            text += " /e";
        } else if (r.F(56) == 0) {
            text += " /0";
        } else if (r.F(56) > 0) {
            text += " /1";
        }
    } else if (flags.HasAny(HdRecordFlag::LeadOptionB)) {
        text += " /b";
    }
    // The order follows the heading Ar, Tr, re, r_max, not the record, where byte 28 comes first.
    for (const std::size_t byte : {32, 36, 40, 28}) text += FormatCommaNumber(r.F(byte));
    if (code != 74) text += FormatCommaNumber(r.F(24));
    const auto cell = [&](std::size_t byte) { text += FormatCommaNumber(r.F(byte)); };
    if (code == 74) {
        cell(48);
        cell(52);
        // The cells grow with the law: byte 56 alone, up to byte 64 for FrictionSd, to byte 68 for
        // FrictionOi, and to byte 76 for FrictionBs, FrictionTg and FrictionE. Without FrictionLaw
        // nothing follows byte 52.
        if (flags.HasAny(HdRecordFlag::FrictionLaw)) {
            cell(56);
            if (flags.HasAny(HdRecordFlag::FrictionSd)) {
                cell(60);
                cell(64);
            } else if (flags.HasAny({HdRecordFlag::FrictionOi, HdRecordFlag::FrictionBs, HdRecordFlag::FrictionTg,
                                     HdRecordFlag::FrictionE})) {
                cell(60);
                cell(64);
                cell(68);
                if (flags.HasAny({HdRecordFlag::FrictionBs, HdRecordFlag::FrictionTg, HdRecordFlag::FrictionE})) {
                    cell(72);
                    cell(76);
                }
            }
        }
    } else if (code >= 75 && code <= 78) {
        if (r.F(64) != 1) cell(64);
        if (r.F(68) != 1) cell(68);
        // A record of another code in the list widens the temperature heading from Tk, Tq to T1,
        // T2, T3; the bare comma accounts for the third column.
        if (sections & FrictionTemperature) text += ',';
        cell(44);
        cell(48);
        cell(52);
        // Codes 77 and 78 also fill k1 and Gamma, the columns that BearingHardening adds.
        if (code >= 77) {
            cell(56);
            cell(60);
        }
    } else {
        cell(52);
        cell(56);
        cell(60);
    }
    return text;
}

// Sums the springs into common weights, forms stiffness and strength for both directions from
// them, and then writes values stored after the springs. The cells follow the order of the
// uniaxial heading in MssSections.
std::string UniaxialSpringsLine(const RecordView& r, unsigned sections) {
    const int n = r.Head().SpringCount();
    const int code = r.Head().hdComponent;
    // Start of the part behind the springs, which take 20 bytes each from byte 96: 8 springs give
    // 96 + 160 = 256.
    const std::size_t p = 96 + 20 * static_cast<std::size_t>(n);
    std::string text = fmt::format("\n{},{},{}", r.Head().name.View(), n, ModelText(code));
    const auto num = [&](float value) { text += FormatCommaNumber(value); };
    const float h = r.F(28), k = r.F(24);
    const int m = n / 2;
    double ad = 0, ab = 0, s = 0, t = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t spring = 96 + 20 * static_cast<std::size_t>(i);
        const double a = r.F(spring), b = r.F(spring + 4), c = r.F(spring + 8), d = r.F(spring + 12);
        ad += a * d;
        ab += a * b;
        s += a;
        // The absolute value keeps springs of opposite sign from cancelling: a = 1 with c = 0.5
        // and c = -0.5 adds up to 1, not 0.
        t += a * std::abs(c);
    }
    // With h at 0 both directions reduce to m * k, so one figure stands for the two: n = 8 and k =
    // 50 give m = 4 and 200.
    if (h == 0) {
        text += " GA(x=y)" + FormatNumber(static_cast<float>(m * k));
    } else {
        num(static_cast<float>(ad * h + m * k));
        num(static_cast<float>(ab * h + m * k));
    }
    const bool shortModel = IsShortSpringModel(code);
    const bool twoSided = (sections & TwoStrengths) != 0;
    const auto value = [&](double v) { num(static_cast<float>(v)); };
    const auto f = [&](std::size_t byte) { return static_cast<double>(r.F(byte)); };
    if (shortModel) {
        // Blank Qc and Qc' cells, needed when another listed record has crack strengths; otherwise
        // the heading lacks these columns and nothing is written.
        if (twoSided) text += ",,";
    } else {
        value(t * f(32) + s * f(48));
        value(t * f(36) + s * f(52));
    }
    // Both directions combine the same two floats with different weights. With t = 5, s = 2, m =
    // 4, byte 40 at 10 and byte 56 at 3, Qy is 5 * 10 + 2 * 3 = 56 in X and, further down, 2 * 3 +
    // 4 * 10 = 46 in Y.
    value(t * f(40) + s * f(56));
    value(t * f(44) + s * f(60));
    if (shortModel) {
        if (twoSided) text += ",,";
    } else {
        value(s * f(48) + m * f(32));
        value(s * f(52) + m * f(36));
    }
    value(s * f(56) + m * f(40));
    value(s * f(60) + m * f(44));
    const auto P = [&](std::size_t byte) { num(r.F(p, byte)); };
    if (shortModel) {
        if (twoSided) text += ",,";
        P(52);
        P(56);
    } else if (code == 19 || code == 39) {
        // Codes 19 and 39 use one float for both A and A', and another for both B and B'.
        P(44);
        P(44);
        P(52);
        P(52);
    } else {
        P(44);
        P(48);
        P(52);
        P(56);
    }
    // This list has to agree with the one that sets TwoStrengths in MssSections: a code added here
    // alone could write four cells with no r, r', U, U' heading above them.
    if (code == 25 || code == 28 || code == 30 || code == 37) {
        P(60);
        P(64);
        P(68);
        P(72);
    } else if (sections & Unloading) {
        text += ",,,,";
    }
    // The flag comes from the head of the part behind the springs, not from the record's own head.
    const std::string soft = r.HeadFlags(p).Has(HdRecordFlag::SoftDescent) ? ",/s" : "";
    switch (code) {
        case 17: P(60); break;
        case 18:
            P(60);
            text += soft;
            break;
        case 21:
            P(60);
            if (r.F(p, 64) != 0) text += ",1";
            break;
        case 23:
        case 24:
            P(60);
            P(64);
            break;
        case 25:
            // Bytes 60 to 72 have already gone out as r, r', U, U', so the parameters start at
            // byte 76.
            P(76);
            P(80);
            text += soft;
            break;
        case 37:
            P(76);
            P(80);
            P(84);
            text += soft;
            break;
        case 26:
        case 39:
        case 40:
            P(60);
            P(64);
            P(68);
            text += soft;
            break;
        case 22:
        case 28:
        case 30:
        case 34:
        case 35: text += soft; break;
        case 32:
        case 33:
            // The two literal zeros hold the places of p1 and p2, so that byte 68 is read as p3.
            text += ",0,0";
            P(68);
            break;
        case 36:
            P(60);
            text += ",0";
            P(68);
            break;
        case 38:
            // The parameter order differs from the stored order: bytes 72 to 84 become p1 to p4,
            // and byte 60 becomes p5.
            P(72);
            P(76);
            P(80);
            P(84);
            P(60);
            P(64);
            P(68);
            break;
        default: break;
    }
    return text;
}

}  // namespace

std::string MssSections(const Model& model, const Marks& marks) {
    unsigned sections = 0;
    std::vector<std::int32_t> strain, uniaxial;
    // Lines can't be written in this loop, because the columns of the first line may depend on the
    // last record. Marks of other HD kinds are passed over.
    for (const std::int32_t offset : marks) {
        const RecordView r(model.hdTable, offset);
        if (r.Head().Kind() != HdKind::ShearSprings) continue;
        const int code = r.Head().hdComponent;
        if (r.Head().IsStrainDependent()) {
            sections |= code == 75 || code == 76   ? BearingStiffness
                        : code == 77 || code == 78 ? BearingHardening
                                                   : FrictionTemperature;
            strain.push_back(offset);
        } else {
            sections |= IsShortSpringModel(code)                               ? YieldOnly
                        : code == 25 || code == 28 || code == 30 || code == 37 ? TwoStrengths
                                                                               : CrackAndYield;
            uniaxial.push_back(offset);
        }
    }
    std::string text;
    if (sections & StrainDependentColumns) {
        text += "\n,\nMSS-element strain-dependent HD" + UnitLine(model);
        text += "\nHD,Spring,,Isolator parameter,,,,Sub-srping,Temperature parameter";
        if (sections & BearingColumns)
            text += sections & FrictionTemperature ? ",,,Stiffness parameter" : ",,Stiffness parameter";
        text += "\nname,number,HN,Ar,Tr,re,r_max,k0";
        text += sections & FrictionTemperature ? ",T1,T2,T3" : ",Tk,Tq";
        if (sections & BearingColumns) text += ",Kp,Qd,Bu";
        if (sections & BearingHardening) text += ",k1,Gamma";
        for (const std::int32_t offset : strain)
            text += StrainDependentLine(RecordView(model.hdTable, offset), sections);
    }
    if (sections & UniaxialColumns) {
        const bool twoSided = (sections & TwoStrengths) != 0;
        text += "\n,\nMSS-element uniaxial HD" + UnitLine(model);
        text += "\nHD,Spring,,Stiffness,,X-direction strength";
        text += twoSided ? ",,,,Y-direction strength,,," : ",,Y-direction strength,";
        text += sections & Unloading ? ",r,r',U,U',Parameter" : ",Parameter";
        text += "\nname,number,HN,GAx,GAy";
        text += twoSided ? ",Qc,Qc',Qy,Qy',Qc,Qc',Qy,Qy',A,A',B,B'" : ",Qy,Qy',Qy,Qy',B,B'";
        if (sections & Unloading) text += ",r,r',U,U'";
        text += ",p1,p2,p3,...";
        for (const std::int32_t offset : uniaxial)
            text += UniaxialSpringsLine(RecordView(model.hdTable, offset), sections);
    }
    return text;
}

namespace {

// Empty for offset 0 and for an offset that the section data does not index.
std::string SectionName(const Model& model, std::int32_t offset) {
    if (offset == 0) return {};
    const auto index = model.sectionData.IndexAt(offset);
    return index ? model.sectionData.sections.at(*index).name.Text() : std::string();
}

}  // namespace

std::string MsSection(const Model& model, const std::vector<std::int32_t>& sources) {
    Flags<HdRecordFlag> g;
    bool symmetric = true;
    Marks marks;
    for (const std::int32_t offset : sources) {
        // The test comes before At is called on the offset. The set then lists a record once, in
        // offset order, however many members share it.
        if (offset == kNoHd || !IsRecord(model, offset)) continue;
        const Flags<HdRecordFlag> flags = model.hdTable.At(offset).hdFlags;
        g |= flags;
        // A single record without SymmetricSteel brings in the primed columns for the whole table.
        symmetric = symmetric && flags.Has(HdRecordFlag::SymmetricSteel);
        marks.insert(offset);
    }
    std::string text = "\n\nMS-element HD" + UnitLine(model);
    text += "\nHD,Section,Spring,Stiffness,,,Hinge,Axial strength";
    text += "\nname,name,number,EA,EIx,EIy,pz,Nc,Nt";
    // Chooses six steel columns per side instead of five; the blanks written for steel groups
    // below depend on this count.
    const bool hardening = g.HasAny({HdRecordFlag::HasOneSidedSteel, HdRecordFlag::HasHardeningSteel});
    text += "\n(S-group),spring,HN,Es,Ai,";
    text += !hardening ? (symmetric ? "Ft,dt,Fy,dy,B" : "Ft,dt,Fy,dy,B,Ft',dt',Fy',dy',B'")
                       : (symmetric ? "Fy,dy,dh,fu,du,B" : "Fy,dy,dh,fu,du,B,Fy',dy',dh',fu',du',B'");
    text += ",Parameter";
    text += "\n(C-group),spring,HN,Ec,Ai,fc,dc,";
    // Trilinear is tested first because its heading also has the v column of the curved one and
    // adds d.
    text += g.Has(HdRecordFlag::HasTrilinearConcrete) ? "v,d,ft,dt,d0,dr,dru"
            : g.Has(HdRecordFlag::HasCurvedConcrete)  ? "v,ft,dt,d0,dr,dru"
                                                      : "ft,dt,d0";
    text += ",fu,du,Bc,Parameter";
    for (const std::int32_t offset : marks) {
        const RecordView r(model.hdTable, offset);
        text += fmt::format("\n{},{},{}", r.Head().name.View(), SectionName(model, r.Word32(28)), r.Word16(16));
        for (const std::size_t byte : {36, 40, 44, 32, 60, 64}) text += FormatCommaNumber(r.F(byte));
        const int c = r.Word16(14);
        for (int i = 1; i <= c; ++i) {
            // The loop reads the second run of c entries of 88 bytes after byte 76. With c = 2 the
            // groups start at 76 + 2 * 88 = 252 and at 340.
            const std::size_t group = 76 + static_cast<std::size_t>(c + i - 1) * 88;
            const int code = r.Word16(group + 2);
            text += fmt::format("\n({}),{},{}", i, r.Word32(group + 4), ModelText(code));
            const auto gc = [&](std::size_t byte) { text += FormatCommaNumber(r.F(group, byte)); };
            const auto value = [&](float v) { text += FormatCommaNumber(v); };
            const auto empty = [&](int count) { text.append(static_cast<std::size_t>(count), ','); };
            // This flag belongs to the group, while `symmetric` covers the whole table, so a
            // symmetric group may still have to pad the primed columns.
            const bool word4 = Flags<SpringGroupFlag>::FromWord(static_cast<std::uint16_t>(r.Word32(group)))
                                   .Has(SpringGroupFlag::Symmetric);
            gc(8);
            gc(12);
            switch (code) {
                case 0:
                    for (const std::size_t b : {32, 36, 72, 64, 76, 48}) gc(b);
                    // Code 0 fills the unprimed side and leaves the primed one blank; code 1 does
                    // the reverse, so its blanks come first.
                    if (!symmetric) empty(6);
                    gc(56);
                    break;
                case 1:
                    if (!symmetric) empty(6);
                    for (const std::size_t b : {16, 20, 72, 64, 76, 52, 56}) gc(b);
                    break;
                case 2:
                case 3:
                case 4:
                    gc(40);
                    gc(44);
                    // These codes have no dh value, so its column stays blank in the six-column
                    // form.
                    if (hardening) empty(1);
                    gc(32);
                    gc(36);
                    gc(48);
                    if (!word4) {
                        gc(24);
                        gc(28);
                        if (hardening) empty(1);
                        gc(16);
                        gc(20);
                        gc(52);
                    } else if (!symmetric) {
                        empty(hardening ? 6 : 5);
                    }
                    if (code != 2) {
                        gc(56);
                        gc(60);
                        gc(64);
                    }
                    break;
                case 5:
                    gc(32);
                    gc(36);
                    gc(72);
                    gc(40);
                    // A du of 0 is replaced by dh: with byte 44 at 0 and byte 72 at 0.02, both
                    // cells show 0.02. The primed side does the same with bytes 28 and 76.
                    value(r.F(group, 44) == 0 ? r.F(group, 72) : r.F(group, 44));
                    gc(48);
                    if (word4) {
                        if (!symmetric) empty(6);
                    } else {
                        gc(16);
                        gc(20);
                        gc(76);
                        gc(24);
                        value(r.F(group, 28) == 0 ? r.F(group, 76) : r.F(group, 28));
                        gc(52);
                    }
                    gc(56);
                    gc(60);
                    gc(68);
                    break;
                case 6:
                case 7:
                    gc(32);
                    gc(36);
                    // Blanks for v and, in the trilinear form, d; the pair after d0 stands for dr
                    // and dru.
                    if (g.HasAny({HdRecordFlag::HasTrilinearConcrete, HdRecordFlag::HasCurvedConcrete})) empty(1);
                    if (g.Has(HdRecordFlag::HasTrilinearConcrete)) empty(1);
                    gc(24);
                    gc(28);
                    gc(68);
                    if (g.HasAny({HdRecordFlag::HasTrilinearConcrete, HdRecordFlag::HasCurvedConcrete})) empty(2);
                    gc(16);
                    gc(20);
                    gc(48);
                    if (code == 7) {
                        text += ",0";
                        gc(60);
                    }
                    break;
                case 8:
                case 9:
                    gc(32);
                    gc(36);
                    // v and d are written as ratios to fc and dc: 12 at byte 40 over 24 at byte 32
                    // gives 0.5.
                    value(r.F(group, 40) / r.F(group, 32));
                    value(r.F(group, 44) / r.F(group, 36));
                    for (const std::size_t b : {24, 28, 68, 72, 76, 16, 20, 48}) gc(b);
                    if (code == 9) {
                        gc(56);
                        gc(60);
                        gc(64);
                    }
                    break;
                case 10:
                case 11:
                    gc(32);
                    gc(36);
                    gc(40);
                    // Here v is stored directly at byte 40 and there is no d, so that column is
                    // left blank when the heading has it.
                    if (g.Has(HdRecordFlag::HasTrilinearConcrete)) empty(1);
                    for (const std::size_t b : {24, 28, 68, 72, 76, 16, 20, 48}) gc(b);
                    if (code == 11) {
                        gc(56);
                        gc(60);
                        gc(64);
                    }
                    break;
                default: break;
            }
        }
    }
    return text;
}

}  // namespace kovra::app::hd_text
