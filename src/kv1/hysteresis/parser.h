#pragma once

#include <string_view>

#include "formats/hd/hd_record.h"
#include "formats/hd/shear_spring_record.h"
#include "kv1/report/findings.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {

/// The units of the HD section and of the model, as their factors to kilonewtons and metres.
struct HdUnits {
    float hdForce = 1;
    float hdLength = 1;
    float modelForce = 1;
    float modelLength = 1;

    /// A stress given in N/mm², in the units of the HD section.
    float FromMegapascals(float stress) const { return stress * 1000 / hdForce * hdLength * hdLength; }
};

/// One line of the HD section as a parser sees it: its keywords and options, and the messages it has earned. Each
/// of those takes the HD's name, and some the code of its model after that.
class HdLine : public Findings {
public:
    /// `parameters` is the part of the line that follows the model code. The text must outlive the object.
    HdLine(std::string_view text, std::string_view parameters, HdUnits units = {})
        : text_(text), parameters_(parameters), units_(units) {}

    std::string_view Text() const { return text_; }
    std::string_view Parameters() const { return parameters_; }
    const HdUnits& Units() const { return units_; }

    /// Reads a keyword by its field pattern, such as "+3P(", into the variables in turn, and returns the number of
    /// values found. Variables without a value keep theirs.
    template <typename... Floats>
    int Read(std::string_view pattern, Floats&... variables) const {
        return ReadFieldPattern(text_, pattern, {&variables...});
    }
    /// The same for the numbers that stand directly behind the model code, by a pattern without keyword ("+2").
    template <typename... Floats>
    int ReadLeading(std::string_view pattern, Floats&... variables) const {
        return ReadFieldPattern(parameters_, pattern, {&variables...});
    }
    /// Reads a value for each side, where one value stands for both. No sign is changed.
    int ReadPair(std::string_view pattern, Sided& pair) const;
    /// Whether an option such as "/s" stands anywhere in the line.
    bool HasOption(std::string_view option) const { return text_.find(option) != std::string_view::npos; }

    using Findings::LimitAbove;
    using Findings::LimitBelow;
    void LimitAbove(Sided& pair, float greatest, Kv1Message message);
    void LimitBelow(Sided& pair, float least, Kv1Message message);

private:
    std::string_view text_;
    std::string_view parameters_;
    HdUnits units_;
};

/// The parser of a uniaxial model completes the record, in the units of the HD section, and says whether it is
/// accepted. It finds the head, `Deficient` and K0 set, and for the models marked so in parser_table.cpp the shared
/// keywords Y, C, A and B read. `HdAs` gives the model's own struct; words beyond the record's length may be used
/// as scratch.
using UniaxialParser = bool (*)(HdLine& line, UniaxialHdBuffer& hd);

}  // namespace kovra::kv1
