/*
 * Translates a U-type record into short strings, without any knowledge of pixels. ListUType picks
 * one list function by model; it sets titles or a name and adds items in reading order through an
 * Items object. Items then pairs them up, the first of a pair in the upper row and the second in
 * the lower, so the position of an Add call decides where its text appears. An optional item
 * therefore shifts everything added after it.
 */
#include <fmt/format.h>

#include "formats/hd/hd_words.h"
#include "main/hd/hd_text.h"
#include "shared/text/number_text.h"

// The U-type listing by model: its headings, then its items, which fill the columns two by two.
namespace kovra::app {
namespace {

using enum HdModel;

std::string N(std::string_view pattern, float value) {
    return FormatNumber(pattern, value);
}

// Gives the list functions access to the record's words and flags and collects their texts. It
// keeps a reference to the record, which must outlive it.
class Items {
public:
    explicit Items(const HdRecord& record) : record_(record) {}

    // The index is a byte offset into the record, not the number of a word, so neighbouring values
    // are 4 apart.
    float operator[](std::int32_t byte) const { return HdWordAt(record_, byte); }
    bool Has(HdRecordFlag flag) const { return record_.Has(flag); }
    HdModel Model() const { return record_.Model(); }

    /// Appends an item; an empty one leaves the second row of its column empty, and where a column would begin it
    /// ends the listing.
    void Add(std::string item) { items_.push_back(std::move(item)); }
    // Needs at least one added item; on an empty list `back()` is undefined.
    std::string& Last() { return items_.back(); }

    // This and the four helpers below hold the places that many models share: 28 and 32, 36 and
    // 40, 44 and 48, 52 and 56, and 24 for K0. Models that use these words otherwise spell their
    // items out.
    std::string Crack() const { return N("C(\b", at(28)) + N(",\b\f)", at(32)); }
    std::string Yield() const { return N("Y(\b", at(36)) + N(",\b\f)", at(40)); }
    std::string A() const { return N("A(", at(44)) + N(",\f)", at(48)); }
    std::string B() const { return N("B(", at(52)) + N(",\f)", at(56)); }
    std::string K0() const { return N("K0=\b", at(24)); }
    std::string CrackOption() const { return Has(HdRecordFlag::CrackDuctility) ? " /c" : ""; }
    std::string SoftOption() const { return Has(HdRecordFlag::SoftDescent) ? " /s" : ""; }
    /// "/c /s", "/c", "/s" or nothing.
    std::string Options() const {
        // Each option brings its own leading space, and the first one is cut off here. The empty
        // case is tested first because `substr(1)` on an empty string throws.
        const std::string both = CrackOption() + SoftOption();
        return both.empty() ? both : both.substr(1);
    }
    /// The last number of a "P(" group, closed with the options that are set.
    std::string ClosedWithOptions(std::int32_t byte) const {
        // The options join the pattern before the number is put in, so they follow the closing
        // bracket. The joined string is a temporary that lives until N returns.
        return N(",\f)" + CrackOption() + SoftOption(), at(byte));
    }

    std::vector<HdTextColumn> Columns() const {
        std::vector<HdTextColumn> columns;
        // Steps by two and stops at an empty upper item. The items a, b, c give the columns a/b
        // and c/blank; a, b, "", d give a/b alone, and d is lost.
        for (std::size_t i = 0; i < items_.size() && !items_[i].empty(); i += 2) {
            columns.push_back({items_[i], i + 1 < items_.size() ? items_[i + 1] : std::string{}});
        }
        return columns;
    }

private:
    float at(std::int32_t byte) const { return (*this)[byte]; }

    const HdRecord& record_;
    std::vector<std::string> items_;
};

const std::vector<std::string> kCrackYield{"Crack-point", "Yield-point"};
const std::vector<std::string> kWithModelParameter{"Crack-point", "Yield-point", "Model parameter"};

void ListElastic(Items& w, UTypeListing& listing) {
    // EL0 and EM0 have their own items; whatever else reaches this function is listed by stiffness
    // alone.
    switch (w.Model()) {
        case EL0:
            // One model with three names, told apart by word 36: 0 is a gap, anything else below
            // 1, say 0.3, a slip, and from 1 on it is bilinear.
            listing.name = w[36] == 0  ? "Elastic model with gap"
                           : w[36] < 1 ? "Elastic model with slip"
                                       : "Elastic bilinear model";
            w.Add(N("Stiffness K0 = \b", w[24]));
            w.Add(N("D(", w[28]) + N(" \f)", w[32]));
            w.Add(N("A(", w[36]) + N(" \b\f)", w[40]));
            break;
        case EM0: {
            listing.name = "Gapped multi-linear elastic model";
            w.Add(N("Stiffness K0 = \b", w[24]));
            w.Add(N("D(", w[60]) + N(" \f)", w[64]) + N(" A(", w[44]) + N(" \f)", w[48]));
            // Each further breakpoint is listed only while those before it are given.
            constexpr std::int32_t kBreaks[4][4]{
                {28, 52, 32, 56}, {36, 68, 40, 72}, {76, 80, 84, 88}, {92, 96, 100, 104}};
            // The first offset of each row, 28, 36, 76 or 92, is the gate. If 28 and 76 are set
            // but 36 is zero, only F1 is listed.
            for (int k = 0; k < 4 && w[kBreaks[k][0]] != 0; ++k) {
                const auto& b = kBreaks[k];
                w.Add(N(fmt::format("F{}(\b", k + 1), w[b[0]]) + N(" ", w[b[1]]) + N(", \b", w[b[2]]) +
                      N(" \f)", w[b[3]]));
            }
            break;
        }
        default:
            listing.name = "Elastic model";
            w.Add(N("Stiffness K0 = \b", w[24]));
            // The factor is listed only for EC1, and only if it is set; a zero leaves the lower
            // row blank.
            if (w.Model() == EC1 && w[28] != 0) w.Add(N("Tension stiffness factor = ", w[28]));
            break;
    }
}

// Yields two columns: Y over B, and K0 over the parameter. The heading covers the first of them
// only.
void ListBilinear(Items& w, UTypeListing& listing) {
    listing.titles = {"Yied-point"};
    w.Add(w.Yield());
    w.Add(w.B());
    w.Add(w.K0());
    switch (w.Model()) {
        case BL2: w.Add(N("P(\f)", w[60])); break;
        // The option is part of the pattern here, since CL2 shows no option other than /s.
        case CL2: w.Add(N(w.Has(HdRecordFlag::SoftDescent) ? "P(\f) /s" : "P(\f)", w[60])); break;
        case CP2: w.Add(N("P(", w[60]) + N(",\f)", w[64])); break;
        case SB2: w.Add(N("P(0,", w[64]) + N(",\f)", w[68])); break;
        case SL2: w.Add(N("P(0,0,\f)", w[68])); break;
        // With no flag this adds an empty text in the lower row, which just leaves the place under
        // K0 blank.
        default: w.Add(w.Has(HdRecordFlag::SoftDescent) ? "/s" : ""); break;
    }
}

// The usual order is C, A, Y, B, K0 and then the parameter, so that strengths stand in the upper
// row and stiffness factors in the lower. TL3 and RO2 differ in how many numbers they list and
// return early.
void ListTrilinear(Items& w, UTypeListing& listing) {
    listing.titles = kCrackYield;
    if (w.Model() == TL3) {
        w.Add(N("C(\b", w[28]) + N(",\b\f)", w[32]));
        w.Add(N("A(\f)", w[44]));
        w.Add(w.Yield());
        w.Add(N("B(\f)", w[52]));
        w.Add(w.K0());
        w.Add(w.Has(HdRecordFlag::CrackDuctility) ? "/c" : "");
        return;
    }
    if (w.Model() == RO2) {
        // RO2 lists only the first word of the crack and yield pairs, so the shared Crack and
        // Yield texts do not fit.
        w.Add(N("C(\b\f)", w[28]));
        w.Add(N("A(\f)", w[44]));
        w.Add(N("Y(\b\f)", w[36]));
        w.Add(N("B(\f)", w[52]));
        w.Add(w.K0());
        w.Add(N("P(", w[60]) + N(",", w[64]) + N(",\f)", w[68]));
        // This is the seventh item and would open a fourth column. Without options it is empty,
        // and Columns ends the listing after three.
        w.Add(w.Options());
        return;
    }
    w.Add(w.Crack());
    w.Add(w.A());
    w.Add(w.Yield());
    w.Add(w.B());
    w.Add(w.K0());
    const bool crack = w.Has(HdRecordFlag::CrackDuctility);
    switch (w.Model()) {
        case DT3: w.Add(N(crack ? "P(\f) /c" : "P(\f)", w[60])); break;
        // Word 64 works as a switch and is printed as the fixed digit 1 or 0 behind the number,
        // whatever its non-zero value.
        case DT7: w.Add(N(w[64] != 0 ? "P(\f 1)" : "P(\f 0)", w[60]) + w.CrackOption()); break;
        case CP3: w.Add(N("P(", w[60]) + N(",\f)", w[64])); break;
        case CP7:
        case KV3:
        case ST3: w.Add(N("P(", w[60]) + N(",", w[64]) + N(",\f)", w[68])); break;
        case SL3: w.Add(N(crack ? "P(0,0,\f) /c" : "P(0,0,\f)", w[68])); break;
        case RO3: w.Add(N("P(", w[60]) + N(",", w[64]) + w.ClosedWithOptions(68)); break;
        // The remaining models have no P group, so their options stand alone under K0.
        default: w.Add(w.Options()); break;
    }
}

// Yields four columns, the last being K0 over the parameters. Only the first three have a title.
void ListWithUltimate(Items& w, UTypeListing& listing) {
    listing.titles = kWithModelParameter;
    w.Add(w.Crack());
    w.Add(w.A());
    w.Add(w.Yield());
    w.Add(w.B());
    // For KV7 the words from 60 belong to P, and U and G come after them at 72 and 80. The other
    // models start U at 60, so the two branches must not share offsets.
    if (w.Model() == KV7) {
        w.Add(N("U(", w[72]) + N(",\f)", w[76]));
        w.Add(N("G(", w[80]) + N(",\f)", w[84]));
        w.Add(w.K0());
        w.Add(N("P(", w[60]) + N(",\b", w[64]) + N(",\b\f)", w[68]) + w.CrackOption() + w.SoftOption());
        return;
    }
    // A small u tells the reader that the ultimate point is given as a ratio instead of a value.
    w.Add(N(w.Has(HdRecordFlag::UltimateAsRatio) ? "u(\b" : "U(\b", w[60]) + N(",\b\f)", w[64]));
    w.Add(N("G(", w[68]) + N(",\f)", w[72]));
    w.Add(w.K0());
    switch (w.Model()) {
        case CP4: w.Add(N("P(", w[76]) + N(",\b\f)", w[80]) + w.CrackOption() + w.SoftOption()); break;
        case KV4: w.Add(N("P(", w[76]) + N(",\b", w[80]) + N(",\f)", w[84]) + w.CrackOption() + w.SoftOption()); break;
        default: w.Add(w.Options()); break;
    }
}

void ListQuadrilinear(Items& w, UTypeListing& listing) {
    listing.titles = {"Crack-point", "Yield-point", "Ultimate-point"};
    w.Add(w.Crack());
    w.Add(w.A());
    w.Add(w.Yield());
    w.Add(w.B());
    w.Add(N("U(\b", w[60]) + N(",\b\f)", w[64]));
    w.Add(N("G(", w[68]) + N(",\f)", w[72]));
    // EL4 has no P group, so /s can take the lower row. The other models need that row for P and
    // carry /s behind K0.
    if (w.Model() == EL4) {
        w.Add(w.K0());
        w.Add(w.Has(HdRecordFlag::SoftDescent) ? "/s" : "");
        return;
    }
    w.Add(w.K0() + w.SoftOption());
    w.Add(N("P(", w[84]) + N(" ", w[88]) + N(" ", w[92]) + N(" ", w[96]) + N(", ", w[100]) + N(" \f)", w[104]));
}

void ListInteraction(Items& w, UTypeListing& listing) {
    const bool crack = w.Has(HdRecordFlag::HasCrackPoint);
    const bool ratio = w.Has(HdRecordFlag::Deficient);
    if (w.Model() == AF1) {
        listing.name = "Axial load-shear interation model";
        // Both crack items are added or neither, which keeps the yield point in an upper row with
        // B below it.
        if (crack) {
            w.Add(w.Crack());
            w.Add(w.A());
        }
        w.Add(w.Yield());
        w.Add(w.B());
        w.Add(N("f(Nc)=", w[60]));
        w.Add(N("f(Nt)=", w[64]));
        w.Add(w.K0());
        // Shown as a ratio. A flagged record already stores it so; otherwise word 68 is divided by
        // the span of the two strengths: 10 with 500 and -500 gives 10 / 1000 = 0.01.
        if (w[68] != 0) w.Add(N("dq=", ratio ? w[68] : w[68] / (w[36] - w[40])));
        return;
    }
    // The flag for linear curves is tested first, so it wins if both are set; with neither the
    // curve is a parabola.
    const char* curve = w.Has(HdRecordFlag::LinearCurves)         ? "bilinear"
                        : w.Has(HdRecordFlag::LinearAboveBalance) ? "parabola+linear"
                                                                  : "parabola";
    listing.name = fmt::format("N-M interation model, {} N-M curve", curve);
    if (crack) {
        // AM1 without the ratio flag stores crack factors that depend on the axial load, so the
        // moments are worked out here. With 1000 at 68, -200 at 104 and 0.1 at 28 the first is
        // (1000 + 200) * 0.1 = 120. The others show the stored pair.
        if (w.Model() == AM1 && !ratio) {
            w.Add(N("C(\b", (w[68] - w[104]) * w[28]) + N(",", (w[72] - w[104]) * w[32]) + N(",\b\f)", w[104]));
        } else {
            w.Add(w.Crack());
        }
        w.Add(w.A());
    }
    w.Add(N("Nt=\b", w[60]));
    w.Add(N("Nc=\b", w[64]));
    w.Add(N("Nb=\b", w[68]));
    w.Add(N("Nb'=\b", w[72]));
    w.Add(N("My(\b", w[36]) + N(",\b\f)", w[40]));
    w.Add(w.B());
    w.Add(w.K0());
    // Like dq above, but the span is that of the axial strengths, word 64 less word 60. A zero
    // leaves the row under K0 blank.
    if (w[92] != 0) w.Add(N("dn=", ratio ? w[92] : w[92] / (w[64] - w[60])));
}

// RO4, LY2, LY3 and AC2 return from the first switch. The others share five items below and differ
// only in the sixth.
void ListAxial(Items& w, UTypeListing& listing) {
    switch (w.Model()) {
        case RO4:
            listing.titles = {"Yield-point", "Hardening factor", "Ultimate-point"};
            w.Add(w.Yield());
            w.Add(w.B());
            w.Add(N("H(\b", w[44]) + N(",\b\f)", w[48]));
            // The ultimate strengths are listed as multiples of the yield strengths: 600 at 28
            // over 400 at 36 gives 1.5.
            w.Add(N("U(\b", w[28] / w[36]) + N(",\b\f)", w[32] / w[40]));
            w.Add(N("G(\b", w[76]) + N(",\b\f)", w[80]));
            w.Add(w.K0());
            w.Add(N("P(", w[60]) + N(",", w[64]) + N(",", w[68]) + N(",\f)", w[72]));
            return;
        case LY2:
        case LY3:
            listing.titles = {"Strength/factor", "Stiffness factor"};
            // Yield and crack are added one after the other because the first column holds both
            // strengths and the second both factors, unlike the layouts with one point per column.
            w.Add(w.Yield());
            w.Add(w.Crack());
            w.Add(w.A());
            w.Add(w.B());
            // G goes in before K0, so LY3 shows K0 below it, while in LY2 K0 opens the third
            // column itself.
            if (w.Model() == LY3) w.Add(N("G(", w[60]) + N(",\f)", w[64]));
            w.Add(w.K0());
            return;
        case AC2:
            listing.name = "Axial stiffness model";
            w.Add(N("Fy=\b", w[36]));
            w.Add(N("Fy'=\b", w[40]));
            w.Add(w.A());
            w.Add(N("U(", w[52]) + N(",\f)", w[56]));
            w.Add(N("t=\b", w[68]));
            w.Add(N("T(", w[72]) + N(",\f)", w[76]));
            w.Add(w.K0());
            // Two options may follow the bracket here: /r first, then /s.
            w.Add(N("P(", w[60]) + N(",\f)", w[64]) + (w.Has(HdRecordFlag::HoldAtYield) ? " /r" : "") + w.SoftOption());
            return;
        default: break;
    }
    listing.name = "Axial stiffness model";
    w.Add(N("Fy=\b", w[36]));
    w.Add(N("Fy'=\b", w[40]));
    w.Add(w.A());
    w.Add(w.B());
    w.Add(w.K0());
    switch (w.Model()) {
        case AE1: w.Add(w.Has(HdRecordFlag::SoftDescent) ? "/s" : ""); break;
        case AS1: w.Add(N("P(\f)", w[60]) + w.SoftOption()); break;
        default:
            w.Add(N("P(", w[60]) + N(",\f)", w[64]) + (w.Has(HdRecordFlag::DegradingUnloading) ? " /d" : "") +
                  w.SoftOption());
            break;
    }
}

// One number is enough if the two slip loads differ only in sign: 150 and -150 give the short
// form, 150 and -140 both numbers. The comparison is exact, so the slightest difference gives the
// long form.
std::string SlipItem(const Items& w) {
    return w[28] == -w[32] ? N("Ns=\b", w[28]) : N("Ns(\b", w[28]) + N(",\b\f)", w[32]);
}

void ListBrace(Items& w, UTypeListing& listing) {
    switch (w.Model()) {
        case STB:
        case SSB:
            listing.name = w.Model() == STB ? "Buckling model" : "Steel sllep + buckling model";
            w.Add(N("Fy=\b", w[40]));
            w.Add(N("Slenderness=\b", w[44]));
            // The slip load and its factor come as a pair, so the p and q items below keep their
            // rows in both models.
            if (w.Model() == SSB) {
                w.Add(N("Ns=\b", w[84]));
                w.Add(N("Ds=", w[88]));
            }
            w.Add(N("p1=", w[60]) + N(", p2=", w[64]) + N(", p3=", w[68]));
            w.Add(N("q1=", w[72]) + N(", q2=", w[76]) + N(", q3=", w[80]));
            w.Add(w.K0());
            w.Add(N("P(\f)", w[52]));
            return;
        case BS4:
            listing.name = "Steel slip + bilinear model";
            w.Add(SlipItem(w));
            w.Add(N("Ds=", w[44]));
            w.Add(w.Yield());
            w.Add(w.B());
            w.Add(w.K0());
            w.Add(N("Bs=", w[48]) + N(", P(\f)", w[60]));
            return;
        // Slip without the yielding part: the same slip items as BS4, but no Y or B.
        default:
            listing.name = "Steel slip model";
            w.Add(SlipItem(w));
            w.Add(N("Ds=", w[44]));
            w.Add(w.K0());
            w.Add(N("Bs=", w[48]));
            return;
    }
}

void ListDegrading(Items& w, UTypeListing& listing) {
    listing.titles = {"Strength/factor", "Stiffness/parameter"};
    w.Add(N("F(\b", w[28]) + N(", \b", w[32]) + N(", \b\f)", w[36]));
    w.Add(N("K(", w[44]) + N(", ", w[48]) + N(", \f)", w[52]));
    w.Add(w.K0());
    // Six numbers from 60 to 80; the last goes through ClosedWithOptions so that /c and /s stand
    // behind the bracket.
    w.Add(N("P(\b", w[60]) + N(",", w[64]) + N(",", w[68]) + N(",", w[72]) + N(",", w[76]) + w.ClosedWithOptions(80));
}

void ListSoil(Items& w, UTypeListing& listing) {
    switch (w.Model()) {
        case SG3:
            listing.name = "Soil gapping model";
            w.Add(N("P0=\b", w[40]));
            w.Add(N("Pa=\b", w[32]));
            w.Add(N("Fc=\b", w[28]));
            w.Add(N("Fy=\b", w[36]));
            w.Add(N("A(\f)", w[44]));
            w.Add(N("B(\f)", w[52]));
            w.Add(w.K0());
            w.Add(N("P(\f)", w[60]));
            return;
        case SGA:
            listing.name = "Advanced soil gapping model";
            // The same word 32 is read in both cases; the flag only changes what it is called.
            w.Add(N("P0=\b", w[40]) + N(w.Has(HdRecordFlag::SoilSlip) ? ",Fs=\b" : ",Pa=\b", w[32]));
            w.Add(N("Fc=\b", w[28]) + N(",Fy=\b", w[36]));
            w.Add(N("A(", w[44]) + N(",\b\f)", w[48]));
            w.Add(w.B());
            w.Add(N("N(", w[72]) + N(",\b", w[76]) + N(",", w[80]) + N(",", w[84]) + N(",\b\f)", w[88]));
            w.Add(N("E(", w[92]) + N(",", w[96]) + N(",", w[100]) + N(",\f)", w[104]));
            w.Add(w.K0());
            w.Add(N("P(", w[60]) + N(",", w[64]) + N(",\f)", w[68]));
            return;
        // SHD and SRO share the first and the last item, and the tests between them keep their own
        // parameters apart.
        default:
            listing.name = w.Model() == SHD ? "Soil hyperbola model" : "Soil Ramberg-Osgood model";
            w.Add(N("Gmax=\b", w[24]));
            if (w.Model() == SHD) {
                w.Add(N("fmax=\b", w[28]));
            } else {
                w.Add(N("tf=\b", w[28]));
                w.Add(N("A(\f)", w[44]));
                w.Add(N("B(\f)", w[52]));
            }
            // An unset r0 is left out, not shown blank, which moves the following items. For SHD
            // the P group then opens the second column instead of standing under r0.
            if (w[36] != 0) w.Add(N("r0=\b", w[36]));
            if (w.Model() == SRO) w.Add(N("hmax=\b", w[40]));
            w.Add(N("P(\b\f)", w[32]));
            return;
    }
}

// SBC has a fixed list; the wood frame model gets a description in words, in which unset parts are
// left out.
void ListUbc(Items& w, UTypeListing& listing) {
    if (w.Model() == SBC) {
        listing.name = "UBC steel brace model";
        w.Add(N("buckling (1+\f)Fy", w[48]));
        w.Add(N("plastic (1+\f)Fy", w[44]));
        w.Add(N("Fy=\b", w[36]));
        w.Add(N("B=\b", w[52]));
        w.Add(w.K0());
        return;
    }
    listing.name = "UBC wood frame model";
    w.Add(w.K0());
    w.Add(N("Fw=\b", w[36]));
    if (w[44] != 0) w.Add(N("A=", w[44]) + N(" up to \fFw", w[48]));
    if (w[52] != 0) w.Add(N("B=", w[52]) + N(" up to \fFw", w[56]));
    // Word 28 is the level at which the descent changes slope. If it is set, G ends there and a U
    // item continues from it.
    w.Add(N("G=\b", w[40]) + (w[28] != 0 ? N(" down to \fFw", w[28]) : std::string{}));
    if (w[28] != 0) w.Add(N("U=", w[32]));
    // Completes whichever descending part came last: U if word 28 is set, otherwise G. It has to
    // run before P is added, or the words would land there.
    w.Last() += " down to zero";
    w.Add(N("P(\b", w[60]) + N(",", w[64]) + N(",\b\f)", w[68]));
    // The unloading stiffness gets a line of its own only when its factor is below 1, that is when
    // it differs from K0 downwards.
    if (w[60] < 1) w.Add(N("Ku=\fK0", w[60]));
}

void ListDamper(Items& w, UTypeListing& listing) {
    listing.name = "Damping model";
    switch (w.Model()) {
        case EF1:
            w.Add(N("C0=\b", w[24]));
            w.Add(N("p1=\b", w[48]));
            w.Add(N("Fy=\b", w[36]));
            w.Add(N("Vy=\b", w[40]));
            // The extra point is listed only for a real power law: an exponent of 0 or 1, or a
            // zero C0, leaves it out.
            if (w[48] != 0 && w[48] != 1 && w[24] != 0) {
                w.Add(N("Fe=\b", w[28]));
                w.Add(N("Ve=", w[32]));
            }
            return;
        case EF2:
            w.Add(N("C0=\b", w[24]));
            w.Add(N("Ce=\b", w[28]));
            w.Add(N("Fy=\b", w[36]));
            w.Add(N("Vy=\b", w[40]));
            w.Add(N("p1=\b", w[48]));
            return;
        case EFL:
            w.Add(N("C0=\b", w[24]));
            w.Add(N("Ce=\b", w[44]));
            w.Add(N("p1=\b", w[36]));
            w.Add(N("p2=\b", w[40]));
            return;
        default:
            w.Add(N("As=\b", w[48]));
            // C0 is optional and shares its item with d and A, so leaving it out does not move the
            // rows below.
            w.Add(w[40] != 0 ? N("d=\b", w[56]) + N("C0=", w[40]) + N(" A=", w[44])
                             : N("d=\b", w[56]) + N("A=", w[44]));
            w.Add(N("B=", w[52]));
            w.Add(N("H(\b", w[28]) + N(",\b\f)", w[32]));
            if (w[60] != 0) {
                // If only the first number is set, T is shown in its short form; the other two
                // appear together as soon as one of them is non-zero.
                w.Add(w[64] != 0 || w[68] != 0 ? N("T(", w[60]) + N(",\b", w[64]) + N(",\f)", w[68])
                                               : N("T(\f)", w[60]));
            }
            return;
    }
}

void ListRubber(Items& w, UTypeListing& listing) {
    listing.name = "High-hardness rubber model";
    // Serves as divisor wherever a limit is listed relative to `d`, so it must not be zero: 50 at
    // 52 with a `d` of 200 shows as 0.25.
    const float d = w[28];
    w.Add(N("As=\b", w[24]));
    switch (w.Model()) {
        case VH1: {
            w.Add(N("d=\b", d) + N("t1=", w[32]) + N("(r)exp", w[40]));
            // Word 36 is shown as a factor in front of t1, the term that the item above defines.
            w.Add(N("t'=\f(t1)", w[36]));
            std::string r1 = N("r1=", w[44] / d);
            if (w[48] != 0) r1 += N(",e=", w[48]);
            if (w[52] != 0) r1 += N("b1=", w[52]);
            if (w[56] != 0) r1 += N(w[52] != 0 ? ",b2=" : "b2=", w[56]);
            w.Add(r1);
            break;
        }
        case VH2:
            // The law has two branches that meet at 52 / d. The limit is printed in both and again
            // as r2, so the three must read the same word.
            w.Add(N("d=\b", d) + N("r<\b", w[52] / d) + N(":t2=\b\fr", w[32]));
            w.Add(N("\b", w[52] / d) + N("<=r:t2=\b", w[40]) + N("r/(rmax)exp", w[36]));
            w.Add(N("r2=", w[52] / d) + (w[56] != 0 ? N("b2=", w[56]) : std::string{}));
            break;
        default:
            w.Add(N("d=\b", d) + N("t3=\b", w[32]) + N("(v)exp", w[36]));
            w.Add(N("v1=", w[52] / d) + (w[56] != 0 ? N(",b2=", w[56]) : std::string{}));
            break;
    }
    // A second pair of items follows only if word 60 is set. It holds the two branches of one more
    // term, below and from the limit 60 / d.
    if (w[60] != 0) {
        // A negative number brings its own sign, so a plus is written only from zero up: 0.3 is
        // joined as +0.3 and -0.2 as it is.
        const auto signedTerm = [&](std::int32_t byte) { return N(w[byte] >= 0 ? "+\b" : "\b", w[byte]); };
        w.Add(N("rmax<\b\f:", w[60] / d) + N("\b", w[64]) + N("(ru/rmax)exp(\b\f)", w[68]) + signedTerm(72));
        w.Add(N("\b\f<=rmax:", w[60] / d) + N("\b", w[76]) + N("(ru/rmax)exp(\b\f)", w[80]) + signedTerm(84));
    }
}

}  // namespace

UTypeListing ListUType(const HdRecord& record) {
    UTypeListing listing;
    const HdModel model = record.Model();
    // Returns an empty listing, with neither name nor columns, for which DrawUType still writes
    // the units.
    if (!IsUniaxialModel(model)) return listing;
    Items w(record);
    // The tests with <= rely on the order of the HdModel enumerators and take whatever the earlier
    // tests have left. The explicit lists must stay ahead of the wider ranges, or a listed model
    // could be claimed by the wrong function; a new enumerator needs its place in this chain
    // checked.
    if (model <= EC1) {
        ListElastic(w, listing);
    } else if (IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2)) {
        ListBilinear(w, listing);
    } else if (IsOneOf(model, CP4, OO4, PO4, KV4, KV7)) {
        ListWithUltimate(w, listing);
    } else if (model <= ST3) {
        ListTrilinear(w, listing);
    } else if (IsOneOf(model, SD4, SD5, EL4)) {
        ListQuadrilinear(w, listing);
    } else if (IsOneOf(model, AF1, AM1, AM2)) {
        ListInteraction(w, listing);
    } else if (IsOneOf(model, STB, SSB, BS4, ES2)) {
        ListBrace(w, listing);
    } else if (IsOneOf(model, BD3, BD4)) {
        ListDegrading(w, listing);
    } else if (model <= AC2) {
        ListAxial(w, listing);
    } else if (model <= SRO) {
        ListSoil(w, listing);
    } else if (model <= WP5) {
        ListUbc(w, listing);
    } else if (model <= VED) {
        ListDamper(w, listing);
    } else {
        ListRubber(w, listing);
    }
    // The columns are built last, once all the items are in; texts added later would not show.
    listing.columns = w.Columns();
    return listing;
}

}  // namespace kovra::app
