#include "main/tables/hd_sections.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <set>

#include "formats/hd/multi_spring_record.h"
#include "formats/member_kinds.h"
#include "shared/text/number_text.h"

// The parameters of an HD record are named here by their byte offsets in the record, as the columns of these
// sections are laid out: fN is the float at byte N.

namespace kovra::app {
namespace {

/// The column groups of the U-type section.
enum Group : unsigned {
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

/// One record's bytes.
class RecordView {
public:
    RecordView(const HdTable& table, std::int32_t offset) : bytes_(Bytes(table, offset)), head_(table.At(offset)) {}

    const HdRecord& Head() const { return head_; }
    /// The float at a byte of the record; 0 past its end.
    float F(std::size_t byte) const { return At(bytes_, byte); }
    /// The float at a byte of a part of the record that starts at `start`.
    float F(std::size_t start, std::size_t byte) const { return At(bytes_, start + byte); }
    /// The flags of the HD head that a part of the record starting at `start` carries.
    Flags<HdRecordFlag> HeadFlags(std::size_t start) const {
        const std::size_t byte = start + offsetof(HdRecord, hdFlags);
        return Flags<HdRecordFlag>::FromWord(byte < bytes_.size() ? static_cast<std::uint8_t>(bytes_[byte]) : 0);
    }
    std::uint16_t Word16(std::size_t start) const {
        return HoldsRecords<std::uint16_t>(bytes_, static_cast<std::int64_t>(start))
                   ? RecordAt<std::uint16_t>(bytes_, static_cast<std::int64_t>(start))
                   : 0;
    }
    std::int32_t Word32(std::size_t start) const {
        return HoldsRecords<std::int32_t>(bytes_, static_cast<std::int64_t>(start))
                   ? RecordAt<std::int32_t>(bytes_, static_cast<std::int64_t>(start))
                   : 0;
    }
    bool Option(Flags<HdRecordFlag> bits) const { return head_.hdFlags.HasAny(bits); }

private:
    static std::span<const std::byte> Bytes(const HdTable& table, std::int32_t offset) {
        const std::span<const std::byte> all(table.Data());
        const std::int32_t length = table.At(offset).length;
        if (offset < 0 || length < 0 || offset + static_cast<std::int64_t>(length) > std::ssize(all)) return {};
        return all.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    static float At(std::span<const std::byte> bytes, std::size_t byte) {
        return HoldsRecords<float>(bytes, static_cast<std::int64_t>(byte))
                   ? RecordAt<float>(bytes, static_cast<std::int64_t>(byte))
                   : 0.0F;
    }

    std::span<const std::byte> bytes_;
    const HdRecord& head_;
};

std::string ModelText(int code) {
    return code >= 0 && code < static_cast<int>(kHdModelCount) ? std::string(HdModelCatalogue[code].code)
                                                               : std::string();
}

std::string UnitLine(const Model& model) {
    const UnitPair units = model.header.Units();
    return fmt::format("\nUnit,{};{}", units.ForceName(), units.LengthName());
}

/// The records that the output lists, by their offsets, in table order.
using Marks = std::set<std::int32_t>;

bool IsRecord(const Model& model, std::int32_t offset) {
    const auto offsets = model.hdTable.Offsets();
    return std::ranges::binary_search(offsets, offset);
}

void Mark(const Model& model, Marks& marks, std::int32_t offset) {
    if (offset != kNoHd && IsRecord(model, offset)) marks.insert(offset);
}

// ---- U-type ----

unsigned MaskOf(const RecordView& r) {
    switch (r.Head().hdModel) {
        case 12: return Gap | Crack;
        case 13:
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
    ULine(const RecordView& r, unsigned mask) : r_(r), mask_(mask) {}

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
        if (mask_ & group) text_ += ",,";
        return *this;
    }
    ULine& UltToZ() { return G(Ult).G(Fu).G(X).G(F4).G(Z); }
    ULine& Eight() { return F(44).F(48).F(28).F(32).F(52).F(56).F(36).F(40); }
    ULine& When(bool condition, std::string_view text) { return condition ? Text(text) : *this; }
    ULine& C() { return When(r_.Option(HdRecordFlag::CrackDuctility), ",/c"); }
    ULine& S() { return When(r_.Option(HdRecordFlag::SoftDescent), ",/s"); }

    std::string Done() && { return std::move(text_); }

private:
    const RecordView& r_;
    unsigned mask_;
    std::string text_;
};

/// Whether a model's line leaves out the Gap pair after K0.
bool DropsGap(const RecordView& r) {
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
        case 17: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().F(60); break;
        case 18: l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).UltToZ().F(60).S(); break;
        case 19:
        case 27:
        case 29:
            l.Eight();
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
            if (f(68) != 0) l.G(F4).G(Z).Value(f(68) / (f(36) - f(40)));
            break;
        case 45:
        case 46:
            if (r.Option(HdRecordFlag::HasCrackPoint)) {
                l.F(44).F(48);
                if (r.Head().hdModel == 45) {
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
            l.G(Crack).G(Fc).F(52).F(56).F(36).F(40).F(44).F(48).Value(f(28) / f(36)).Value(f(32) / f(40));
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
            const float q = r.Option(HdRecordFlag::LogLogFatigue) ? f(76) / std::pow(f(80), f(72))
                                                                  : f(76) - f(72) * std::log10(f(80));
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
                if (f(64) != 0 || f(68) != 0) l.F(64).F(68);
            }
            break;
        default: break;
    }
    return std::move(l).Done();
}

std::string UTypeSection(const Model& model, const Marks& marks) {
    unsigned mask = 0;
    std::vector<std::int32_t> listed;
    for (const std::int32_t offset : marks) {
        const RecordView r(model.hdTable, offset);
        if (r.Head().Kind() != HdKind::Uniaxial) continue;
        mask |= MaskOf(r);
        listed.push_back(offset);
    }
    if (mask == 0) return {};
    struct Head {
        unsigned bit;
        std::string_view first, second;
    };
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

// ---- MSS ----

/// The column sets that the listed MSS records need.
enum MssColumns : unsigned {
    BearingStiffness = 0x1,     ///< strain-dependent springs with Kp, Qd, Bu
    BearingHardening = 0x2,     ///< and with k1, Gamma too
    FrictionTemperature = 0x4,  ///< strain-dependent springs with three temperature parameters
    StrainDependentColumns = 0x7,
    BearingColumns = 0x3,
    YieldOnly = 0x8,       ///< uniaxial springs with a yield strength only
    CrackAndYield = 0x10,  ///< uniaxial springs with crack and yield strengths
    Unloading = 0x20,      ///< and with r, r', U, U'
    TwoStrengths = 0x30,
    UniaxialColumns = 0x38,
};

bool IsShortSpringModel(int code) {
    return code == 17 || code == 18 || code == 23 || code == 31 || code == 32 || code == 34;
}

std::string StrainDependentLine(const RecordView& r, unsigned sections) {
    const int code = r.Head().hdComponent;
    const Flags<HdRecordFlag> flags = r.Head().hdFlags;
    std::string text = fmt::format("\n{},{},{}", r.Head().name.View(), r.Head().SpringCount(), ModelText(code));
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
    for (const std::size_t byte : {32, 36, 40, 28}) text += FormatCommaNumber(r.F(byte));
    if (code != 74) text += FormatCommaNumber(r.F(24));
    const auto cell = [&](std::size_t byte) { text += FormatCommaNumber(r.F(byte)); };
    if (code == 74) {
        cell(48);
        cell(52);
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
        if (sections & FrictionTemperature) text += ',';
        cell(44);
        cell(48);
        cell(52);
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

std::string UniaxialSpringsLine(const RecordView& r, unsigned sections) {
    const int n = r.Head().SpringCount();
    const int code = r.Head().hdComponent;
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
        t += a * std::abs(c);
    }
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
        if (twoSided) text += ",,";
    } else {
        value(t * f(32) + s * f(48));
        value(t * f(36) + s * f(52));
    }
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
    if (code == 25 || code == 28 || code == 30 || code == 37) {
        P(60);
        P(64);
        P(68);
        P(72);
    } else if (sections & Unloading) {
        text += ",,,,";
    }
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
            text += ",0,0";
            P(68);
            break;
        case 36:
            P(60);
            text += ",0";
            P(68);
            break;
        case 38:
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

std::string MssSections(const Model& model, const Marks& marks) {
    unsigned sections = 0;
    std::vector<std::int32_t> strain, uniaxial;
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

// ---- MS ----

std::string SectionName(const Model& model, std::int32_t offset) {
    if (offset == 0) return {};
    const auto index = model.sectionData.IndexAt(offset);
    return index ? model.sectionData.sections.at(*index).name.Text() : std::string();
}

std::string MsSection(const Model& model, const std::vector<std::int32_t>& sources) {
    Flags<HdRecordFlag> g;
    bool symmetric = true;
    Marks marks;
    for (const std::int32_t offset : sources) {
        if (offset == kNoHd || !IsRecord(model, offset)) continue;
        const Flags<HdRecordFlag> flags = model.hdTable.At(offset).hdFlags;
        g |= flags;
        symmetric = symmetric && flags.Has(HdRecordFlag::SymmetricSteel);
        marks.insert(offset);
    }
    std::string text = "\n\nMS-element HD" + UnitLine(model);
    text += "\nHD,Section,Spring,Stiffness,,,Hinge,Axial strength";
    text += "\nname,name,number,EA,EIx,EIy,pz,Nc,Nt";
    const bool hardening = g.HasAny({HdRecordFlag::HasOneSidedSteel, HdRecordFlag::HasHardeningSteel});
    text += "\n(S-group),spring,HN,Es,Ai,";
    text += !hardening ? (symmetric ? "Ft,dt,Fy,dy,B" : "Ft,dt,Fy,dy,B,Ft',dt',Fy',dy',B'")
                       : (symmetric ? "Fy,dy,dh,fu,du,B" : "Fy,dy,dh,fu,du,B,Fy',dy',dh',fu',du',B'");
    text += ",Parameter";
    text += "\n(C-group),spring,HN,Ec,Ai,fc,dc,";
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
            const std::size_t group = 76 + static_cast<std::size_t>(c + i - 1) * 88;
            const int code = r.Word16(group + 2);
            text += fmt::format("\n({}),{},{}", i, r.Word32(group + 4), ModelText(code));
            const auto gc = [&](std::size_t byte) { text += FormatCommaNumber(r.F(group, byte)); };
            const auto value = [&](float v) { text += FormatCommaNumber(v); };
            const auto empty = [&](int count) { text.append(static_cast<std::size_t>(count), ','); };
            const bool word4 = Flags<SpringGroupFlag>::FromWord(static_cast<std::uint16_t>(r.Word32(group)))
                                   .Has(SpringGroupFlag::Symmetric);
            gc(8);
            gc(12);
            switch (code) {
                case 0:
                    for (const std::size_t b : {32, 36, 72, 64, 76, 48}) gc(b);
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

}  // namespace

std::string HdSectionsText(const Model& model, DataKind kind) {
    const std::optional<MemberKind> member = MemberKindOf(kind);
    if (!member) return {};
    Marks marks;
    VisitMemberArray(model, *member, [&](const auto& records) {
        for (const auto& record : records) ForEachHdRef(record, [&](std::int32_t hd) { Mark(model, marks, hd); });
    });
    std::string text = UTypeSection(model, marks);
    if (kind == DataKind::Isolator) {
        for (const IsolatorRecord& isolator : model.isolators) Mark(model, marks, isolator.shear.hd);
    }
    if (kind == DataKind::Column) {
        for (const ColumnRecord& column : model.columns) {
            if (column.flags.Has(ColumnFlag::BiaxialShear)) Mark(model, marks, column.BiaxialShear().hd);
        }
    }
    if (kind == DataKind::Isolator || kind == DataKind::Column) text += MssSections(model, marks);
    const Flags<ComponentKind> output = model.header.outputKindWord;
    if (kind == DataKind::Column && output.Has(ComponentKind::ColumnMultiSpring)) {
        std::vector<std::int32_t> sources;
        for (const ColumnRecord& column : model.columns) {
            if (!column.flags.Has(ColumnFlag::MultiSpring)) continue;
            sources.push_back(column.Section(0).hd);
            sources.push_back(column.Section(1).hd);
        }
        text += MsSection(model, sources);
    }
    if (kind == DataKind::Wall && output.Has(ComponentKind::WallMultiSpring)) {
        std::vector<std::int32_t> sources;
        for (const WallRecord& wall : model.walls) {
            if (wall.flags.Has(WallFlag::MultiSpring)) sources.push_back(wall.flexural[1].hd);
        }
        text += MsSection(model, sources);
    }
    return text;
}

}  // namespace kovra::app
