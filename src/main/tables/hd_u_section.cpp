/*
 * Builds the comma-separated section that tabulates the marked uniaxial records. UTypeSection
 * works in two passes: the first ORs the groups that MaskOf names into one mask for the whole
 * section, the second writes a line for each listed record through UCells. The mask picks the
 * column pairs in both heading lines, and it also tells ULine where a record must leave an empty
 * pair for a group that only other records use. MaskOf, UCells and the heading array depend on one
 * another, so a change to a model's groups usually touches more than one of them.
 */
#include <cmath>

#include "main/tables/hd_record_view.h"
#include "shared/text/number_text.h"

namespace kovra::app::hd_text {
namespace {

/// The column groups of the U-type section.
enum Group : unsigned {
    // A bit stands for a pair of columns, except Parameters, which opens a run of no fixed length
    // at the end. The column order comes from the heading array and the cell writers, not from the
    // bit values.
    Gap = 0x1,
    Crack = 0x2,
    Fc = 0x4,
    Yield = 0x8,
    Fy = 0x10,
    Ult = 0x20,
    Fu = 0x40,
    X = 0x80,
    F4 = 0x100,
    Z = 0x200,
    Parameters = 0x8000,
};

// Picks the groups from the model number and, for model 13, also from the record's data. A model
// without a case gives 0: it asks for no columns, yet it still gets a line with its K0 when
// another record opens the section.
unsigned MaskOf(const RecordView& r) {
    switch (r.Head().hdModel) {
        case 12: return Gap | Crack;
        case 13:
            // Model 13 grows in steps, and the first zero ends it. With bytes 28 and 36 nonzero
            // and byte 76 zero, the mask has six pairs and UCells writes twelve cells after K0.
            // UCells nests the same tests, so the two must change together or the cells shift
            // against the headings.
            if (r.F(28) == 0) return Gap | Crack;
            if (r.F(36) == 0) return Gap | Crack | Fc | Yield;
            if (r.F(76) == 0) return Gap | Crack | Fc | Yield | Fy | Ult;
            if (r.F(92) == 0) return Gap | Crack | Fc | Yield | Fy | Ult | Fu | X;
            return Gap | Crack | Fc | Yield | Fy | Ult | Fu | X | F4 | Z;
        case 16: return Crack;
        case 17:
        case 18:
        case 23:
        case 31:
        case 32: return Yield | Fy | Parameters;
        case 19:
        case 20:
        case 22:
        case 27:
        case 29:
        case 35:
        case 49: return Crack | Fc | Yield | Fy;
        case 21:
        case 24:
        case 26:
        case 33:
        case 36:
        case 39:
        case 40:
        case 41:
        case 52:
        case 53:
        case 56:
        case 61:
        case 66: return Crack | Fc | Yield | Fy | Parameters;
        case 25:
        case 37:
        case 42:
        case 43:
        case 45:
        case 46:
        case 59:
        case 60: return Crack | Fc | Yield | Fy | Ult | Fu | Parameters;
        case 28:
        case 30:
        case 47: return Crack | Fc | Yield | Fy | Ult | Fu;
        case 34: return Yield | Fy;
        case 38: return Crack | Fc | Yield | Fy | X | Z | Parameters;
        case 44: return Crack | Fc | Yield | Fy | X | Parameters;
        case 48: return Yield | Fy | Ult | Fu | X | Parameters;
        case 50: return Crack | Fc | Yield | Fy | Ult;
        case 51: return Crack | Yield | Fy;
        case 54: return Crack | Yield | Fy | Ult | Parameters;
        case 55: return Crack | Fc | Yield | Fy | Ult | Parameters;
        case 57:
        case 69: return Crack | Fc;
        case 58: return Crack | Fy | Fu | Parameters;
        case 62: return Gap | Crack | Fc | Yield | Fy | Ult | Fu | X | F4 | Z | Parameters;
        case 63:
        case 64: return Crack | Fc | Yield;
        case 67:
        case 68: return Crack | Fc | Fy;
        case 70: return Crack | Fc | Yield | Ult | Parameters;
        default: return 0;
    }
}

/// The cells of one U-type record behind its name and model.
class ULine {
public:
    // The line keeps a reference to the record view, which must outlive it. The mask is that of
    // the whole section, not the record's own.
    ULine(const RecordView& r, unsigned mask) : r_(r), mask_(mask) {}

    // The argument is a byte position in the record, so neighbouring floats are four apart.
    ULine& F(std::size_t byte) { return Value(r_.F(byte)); }
    ULine& Value(float value) {
        text_ += FormatCommaNumber(value);
        return *this;
    }
    ULine& Empty() {
        text_ += ',';
        return *this;
    }
    ULine& Text(std::string_view text) {
        text_ += text;
        return *this;
    }
    /// The empty pair of a group that the section has.
    ULine& G(unsigned group) {
        // Two commas make two empty cells. A group that the section lacks adds nothing, because
        // there are no columns to skip.
        if (mask_ & group) text_ += ",,";
        return *this;
    }
    // The order must be that of the headings, since each call only appends at the end of the line.
    ULine& UltToZ() { return G(Ult).G(Fu).G(X).G(F4).G(Z); }
    // Fills the four pairs from Crack to Fy: bytes 44 and 48, 28 and 32, 52 and 56, 36 and 40. The
    // record stores them in another order than the columns show them, so the sequence must not be
    // sorted.
    ULine& Eight() { return F(44).F(48).F(28).F(32).F(52).F(56).F(36).F(40); }
    ULine& When(bool condition, std::string_view text) { return condition ? Text(text) : *this; }
    // A mark brings its own comma and leaves no empty cell when its option is off, so it has to
    // follow the last cell whose position matters.
    ULine& C() { return When(r_.Option(HdRecordFlag::CrackDuctility), ",/c"); }
    ULine& S() { return When(r_.Option(HdRecordFlag::SoftDescent), ",/s"); }

    // Hands over the text without a copy and leaves the line spent, which is why it can be called
    // only on a moved line.
    std::string Done() && { return std::move(text_); }

private:
    const RecordView& r_;
    unsigned mask_;
    std::string text_;
};

/// Whether a model's line leaves out the Gap pair after K0.
bool DropsGap(const RecordView& r) {
    // Models 12 and 13 put their own values in the Gap pair, so padding would push them two cells
    // to the right. Models 14 and 15, and a 16 with zero at byte 28, write nothing after K0 and
    // need no padding.
    const int code = r.Head().hdModel;
    return code == 12 || code == 13 || code == 14 || code == 15 || (code == 16 && r.F(28) == 0);
}

std::string UCells(const RecordView& r, unsigned mask) {
    ULine l(r, mask);
    l.F(24);
    if (!DropsGap(r)) l.G(Gap);
    const auto f = [&](std::size_t byte) { return r.F(byte); };
    switch (r.Head().hdModel) {
        case 12: l.F(28).F(32).F(36).F(40); break;
        case 13:
            l.F(60).F(64).F(44).F(48);
            if (f(28) != 0) {
                l.F(28).F(32).F(52).F(56);
                if (f(36) != 0) {
                    l.F(36).F(68).F(40).F(72);
                    if (f(76) != 0) {
                        l.F(76).F(80).F(84).F(88);
                        if (f(92) != 0) l.F(92).F(96).F(100).F(104);
                    }
                }
            }
            break;
        case 16:
            if (f(28) != 0) l.F(28);
            break;
        // In a section of models 12 and 17, this line gets an empty pair for Gap and one for
        // Crack, nothing for Fc, then bytes 52, 56, 36 and 40 under Yield and Fy, nothing for Ult
        // to Z, and byte 60 as p1.
        case 17: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().F(60); break;
        case 18: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().F(60).S(); break;
        case 19:
        case 27:
        case 29:
            l.Eight();
            // The empty pairs serve only to carry the mark into the parameter columns. Without the
            // mark the line simply ends after Fy.
            if (r.Option(HdRecordFlag::CrackDuctility)) l.UltToZ().Text(",/c");
            break;
        case 20: l.Eight().UltToZ().F(60).C(); break;
        case 21: l.Eight().UltToZ().F(60).When(f(64) != 0, ",1").C(); break;
        case 22:
        case 35:
            l.Eight();
            if (r.Option({HdRecordFlag::CrackDuctility, HdRecordFlag::SoftDescent})) l.UltToZ();
            l.C().S();
            break;
        case 23: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().F(60).F(64); break;
        case 24: l.Eight().UltToZ().F(60).F(64).C(); break;
        case 25: l.Eight().F(60).F(64).F(68).F(72).G(X).G(F4).G(Z).F(76).F(80).C().S(); break;
        case 26:
        case 41: l.Eight().UltToZ().F(60).F(64).F(68).C(); break;
        case 28:
        case 30:
            l.Eight().F(60).F(64).F(68).F(72);
            if (r.Option({HdRecordFlag::CrackDuctility, HdRecordFlag::SoftDescent})) l.G(X).G(F4).G(Z);
            l.C().S();
            break;
        // The constant zero holds the place of p1, so that bytes 64 and 68 land under p2 and p3.
        case 31: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().Text(",0").F(64).F(68); break;
        case 32: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().Text(",0,0").F(68); break;
        case 33: l.Eight().UltToZ().Text(",0,0").F(68).C(); break;
        case 34:
            l.G(Crack).G(Fc).F(52).F(56).F(36).F(40);
            if (r.Option(HdRecordFlag::SoftDescent)) l.UltToZ().Text(",/s");
            break;
        case 36: l.Eight().UltToZ().F(60).Text(",0").F(68).C(); break;
        case 37: l.Eight().F(60).F(64).F(68).F(72).G(X).G(F4).G(Z).F(76).F(80).F(84).C().S(); break;
        case 38: l.Eight().G(Ult).G(Fu).F(72).F(76).G(F4).F(80).F(84).F(60).F(64).F(68).C(); break;
        case 39:
        case 40: l.Eight().UltToZ().F(60).F(64).F(68).C().S(); break;
        case 42:
        case 43: l.Eight().F(60).F(64).F(68).F(72).G(X).G(F4).G(Z).F(84).F(88).F(92).F(96).F(100).F(104).C().S(); break;
        case 44:
            if (r.Option(HdRecordFlag::HasCrackPoint)) {
                l.F(44).F(48).F(28).F(32);
            } else {
                l.G(Crack).G(Fc);
            }
            l.F(52).F(56).F(36).F(40).G(Ult).G(Fu).F(60).F(64);
            // The quotient is printed instead of the stored value: 10 at byte 68 with 30 and 20 at
            // bytes 36 and 40 gives 1. A zero at byte 68 ends the line before the parameters.
            if (f(68) != 0) l.G(F4).G(Z).Value(f(68) / (f(36) - f(40)));
            break;
        case 45:
        case 46:
            if (r.Option(HdRecordFlag::HasCrackPoint)) {
                l.F(44).F(48);
                if (r.Head().hdModel == 45) {
                    // Model 45 holds factors at bytes 28 and 32 and prints the products: 500 at
                    // byte 68, 100 at byte 104 and 0.5 at byte 28 give 200. Model 46 prints the
                    // two bytes as they are.
                    l.Value((f(68) - f(104)) * f(28)).Value((f(72) - f(104)) * f(32));
                } else {
                    l.F(28).F(32);
                }
            } else {
                l.G(Crack).G(Fc);
            }
            l.F(52).F(56).F(36).F(40).F(60).F(64).F(68).F(72);
            if (f(92) != 0) l.G(X).G(F4).G(Z).Value(f(92) / (f(64) - f(60)));
            break;
        case 47:
            l.Eight().F(60).F(64).F(68).F(72);
            if (r.Option(HdRecordFlag::SoftDescent)) l.G(X).G(F4).G(Z).Text(",/s");
            break;
        case 48:
            // The Fu pair is shown relative to the Fy pair: 150 at byte 28 over 100 at byte 36
            // prints 1.5.
            l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).F(44).F(48).Value(f(28) / f(36)).Value(f(32) / f(40));
            // A zero at byte 76 or 80 means that the X cell repeats the Ult value of the same
            // side.
            l.Value(f(76) == 0 ? f(44) : f(76)).Value(f(80) == 0 ? f(48) : f(80));
            l.G(F4).G(Z).F(60).F(64).F(68).F(72).S();
            break;
        case 49: l.Eight(); break;
        case 50: l.Eight().F(60).F(64); break;
        case 51:
            l.Empty().F(48).G(Fc).F(28).Empty().Empty().F(56).F(36).F(40);
            if (r.Option(HdRecordFlag::SoftDescent)) l.UltToZ().Text(",/s");
            break;
        case 52: l.F(44).F(48).F(28).Empty().F(52).F(56).F(36).F(40).UltToZ().F(60).S(); break;
        case 53:
            l.F(44).F(48).F(28).Empty().F(52).F(56).F(36).F(40).UltToZ().F(60).F(64);
            l.When(r.Option(HdRecordFlag::DegradingUnloading), ",/d").S();
            break;
        case 54:
            // Byte 40 is printed with its sign reversed, so a stored -20 appears as 20.
            l.F(44).F(48).G(Fc).F(52).Empty().Value(-f(40)).Empty().F(28).F(32).G(Fu).G(X).G(F4).G(Z);
            l.F(60).F(64).F(68).F(72).F(76).F(80);
            break;
        case 55:
            l.F(44).F(48).F(84).F(88).F(52).Empty().Value(-f(40)).Empty().F(28).F(32).G(Fu).G(X).G(F4).G(Z);
            l.F(60).F(64).F(68).F(72).F(76).F(80);
            break;
        case 56: l.Eight().UltToZ().F(60); break;
        case 57: l.F(44).F(48).F(28).F(32); break;
        case 58:
            l.F(44).F(48).G(Fc).G(Yield).F(36).F(40).G(Ult).F(52).F(56).G(Fu).G(X).G(F4).G(Z);
            l.F(60).F(64).F(68).F(72).F(76).When(r.Option(HdRecordFlag::HoldAtYield), ",/r").S();
            break;
        case 59:
        case 60:
            l.F(44).Empty().F(28).Empty().F(48).Empty().F(32).Empty().F(36).Empty().F(52).Empty();
            l.G(Fu).G(X).G(F4).G(Z);
            r.Head().hdModel == 60 ? l.Value(f(60) / f(28)) : l.F(60);
            l.F(64).F(68).F(72).F(76).F(80).C().S();
            break;
        case 61: l.F(44).Empty().F(28).F(32).F(52).Empty().F(36).Value(f(40) / f(36)).UltToZ().F(60); break;
        case 62: {
            // Derives a value from a straight line in log-log or semi-log form. With 50 at byte
            // 76, 0.5 at byte 72 and 100 at byte 80, the log-log form gives 50 / 10 = 5 and the
            // other 50 - 0.5 * 2 = 49.
            const float q = r.Option(HdRecordFlag::LogLogFatigue) ? f(76) / std::pow(f(80), f(72))
                                                                  : f(76) - f(72) * std::log10(f(80));
            // Byte 48 has two possible places: the second cell here with CyclicUnloading, or the
            // cell after the byte 40 ratio without it. The place not used gets 0, so the cell
            // count stays the same.
            l.F(44)
                .Value(r.Option(HdRecordFlag::CyclicUnloading) ? f(48) : 0)
                .F(28)
                .Value(r.Option(HdRecordFlag::SoilSlip) ? f(32) / f(28) : f(32))
                .F(52);
            l.Value(f(56) / f(36))
                .F(36)
                .Value(f(40) / f(36))
                .Value(r.Option(HdRecordFlag::CyclicUnloading) ? 0 : f(48))
                .F(72)
                .F(76)
                .Value(q);
            l.F(84).F(88).F(92).F(96).F(100).F(104).F(60).F(64).F(68);
            l.When(r.Option(HdRecordFlag::LogLogFatigue), ",/logS")
                .When(r.Option(HdRecordFlag::BoundedByVirginCurve), ",/b")
                .When(r.Option(HdRecordFlag::SoilSlip), ",/s");
            break;
        }
        case 63:
            l.F(32).Empty();
            f(36) != 0 ? l.Empty().Empty().F(36) : l.F(28).Empty();
            break;
        case 64:
            l.F(32).Empty();
            // Byte 36 decides between two forms of the line. Both begin with byte 32 and an empty
            // cell and add four more cells, so either form has the same length.
            f(36) != 0 ? l.Empty().Empty().F(36).F(40) : l.F(28).Empty().F(44).F(52);
            break;
        case 66:
            l.Eight();
            if (r.Option(HdRecordFlag::SoftDescent)) l.UltToZ();
            break;
        case 67:
            l.F(48).Empty();
            f(48) != 0 && f(48) != 1 ? l.F(28).F(32) : l.Empty().Empty();
            l.F(36);
            if (f(48) != 0) l.F(40);
            break;
        case 68: l.F(48).Empty().F(28).Empty().G(Yield).F(36).F(40); break;
        case 69: l.F(36).F(40).F(44); break;
        case 70:
            l.F(44).Empty().F(52).Empty();
            f(40) != 0 ? l.F(40) : l.Empty();
            l.Empty().F(48).F(56).F(28).F(32).G(Fu).G(X).G(F4).G(Z);
            if (f(60) != 0) {
                l.F(60);
                // Byte 64 is printed even when it is zero if byte 68 is not, because otherwise
                // byte 68 would move up into its place.
                if (f(64) != 0 || f(68) != 0) l.F(64).F(68);
            }
            break;
        default: break;
    }
    return std::move(l).Done();
}

}  // namespace

std::string UTypeSection(const Model& model, const Marks& marks) {
    unsigned mask = 0;
    std::vector<std::int32_t> listed;
    for (const std::int32_t offset : marks) {
        const RecordView r(model.hdTable, offset);
        // Other kinds are dropped here once, so the second pass can read the listed offsets
        // without testing again. The order of the marks is kept.
        if (r.Head().Kind() != HdKind::Uniaxial) continue;
        mask |= MaskOf(r);
        listed.push_back(offset);
    }
    // The mask can be 0 although records were listed, for instance when all are of model 14; then
    // the section is left out altogether.
    if (mask == 0) return {};
    struct Head {
        unsigned bit;
        std::string_view first, second;
    };
    // The array order is the column order. A pair's text has two commas in both heading lines,
    // which keeps them aligned; Parameters comes last because its length is open.
    static constexpr std::array kHeads{
        Head{Gap, ",Gap,", ",d0,d0'"},
        Head{Crack, ",Crack,", ",A,A'"},
        Head{Fc, ",,", ",Fc,Fc'"},
        Head{Yield, ",Yielding,", ",B,B'"},
        Head{Fy, ",,", ",Fy,Fy'"},
        Head{Ult, ",Ultimate,", ",G,G'"},
        Head{Fu, ",,", ",fu,fu'"},
        Head{X, ",,", ",X,X'"},
        Head{F4, ",,", ",f4,f4'"},
        Head{Z, ",,", ",Z,Z'"},
        Head{Parameters, ",Parameter", ",p1,p2,p3,..."},
    };
    std::string text = "\n,\nU-type HD" + UnitLine(model) + "\nHD,,Stiffness";
    for (const Head& head : kHeads) {
        if (mask & head.bit) text += head.first;
    }
    text += "\nname,HN,K0(EI/EA/GA)";
    for (const Head& head : kHeads) {
        if (mask & head.bit) text += head.second;
    }
    for (const std::int32_t offset : listed) {
        const RecordView r(model.hdTable, offset);
        text += fmt::format("\n{},{}", r.Head().name.View(), ModelText(r.Head().hdModel)) + UCells(r, mask);
    }
    return text;
}

}  // namespace kovra::app::hd_text
