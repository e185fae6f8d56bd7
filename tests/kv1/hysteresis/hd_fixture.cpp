/*
 * Turns one-line test records into tables and drives the first record of a table through
 * deformation steps. Two buffers carry the state: the working memory the manager is attached to,
 * and a committed copy that marks the end of the last step. Construction fills the first, copies
 * it to the second and only then binds the manager; after that, iterations may repeat until a
 * commit closes the step.
 */
#include "kv1/hysteresis/hd_fixture.h"

#include <stdexcept>

#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "shared/hysteresis/initial_state.h"

namespace kovra::kv1 {

ParsedLine ParseHdLine(std::string_view text, HdUnits units) {
    const std::size_t nameEnd = text.find_first_of(" ,");
    // For "U1 BL2 100 Y(10)" the name ends at 2 and the code starts at 3, so the parameters are
    // read from position 6.
    const std::size_t code = text.find_first_not_of(" ,", nameEnd);
    HdLine line(text, text.substr(code + 3), units);
    const auto parsed = ParseUniaxialHd(line, text.substr(0, nameEnd), FindHdModel(text.substr(code, 3)).value());
    ParsedLine result{parsed.hd, parsed.accepted};
    for (Kv1Message message : line.Messages()) result.messages.push_back(static_cast<int>(message));
    return result;
}

ParsedRing ParseRingLine(std::string_view text, HdUnits units) {
    const std::size_t code = text.find(' ') + 1;
    HdLine line(text, text.substr(code + 3), units);
    ParsedRing result{ParseShearSpringHd(line, text.substr(0, code - 1), FindHdModel(text.substr(code, 3)).value()),
                      {}};
    for (Kv1Message message : line.Messages()) result.messages.push_back(static_cast<int>(message));
    return result;
}

HdTable TableOf(std::string_view text) {
    // The first letter picks the parser. A refused line throws either way, here through value() on
    // the empty optional.
    if (text.starts_with('S')) {
        HdTable table;
        table.Append(ParseRingLine(text).hd.value());
        return table;
    }
    const ParsedLine parsed = ParseHdLine(text);
    if (!parsed.accepted) throw std::invalid_argument("refused: " + std::string(text));
    HdTable table;
    table.Append(parsed.hd);
    return table;
}

// The size is read from table_, since the parameter has already been moved from; this relies on
// table_ being declared before memory_.
DrivenHd::DrivenHd(HdTable table) : table_(std::move(table)), memory_(StateBytes(table_.At(kFirstHdOffset))) {
    const HdRecord& hd = table_.At(kFirstHdOffset);
    switch (hd.Kind()) {
        case HdKind::Uniaxial:
            model_ = hd.Model();
            initBits_ = InitMemberHdState(table_, memory_, kFirstHdOffset, 0, 0);
            break;
        case HdKind::MultiSpring:
            model_ = MultiSpringAt(WholeRecord(hd)).forceGroups[0].model;
            // Skips the section's head, so that State() reads its first spring.
            stateOffset_ = sizeof(SectionHead);
            InitSectionHdState(table_, memory_, kFirstHdOffset, 0, {});
            break;
        case HdKind::ShearSprings:
            model_ = hd.SpringModel();
            stateOffset_ = sizeof(IsolatorHead);
            InitMultiShearHdState(table_, memory_, kFirstHdOffset, 0, 1);
            break;
    }
    committed_ = memory_;
    Bind();
}

DrivenHd::DrivenHd(const DrivenHd& other)
    : table_(other.table_),
      memory_(other.memory_),
      committed_(other.committed_),
      manager_(other.manager_),
      model_(other.model_),
      initBits_(other.initBits_),
      stateOffset_(other.stateOffset_),
      iteration_(other.iteration_) {
    // The copied manager has to be attached to this object's own buffers instead of those of the
    // source.
    Bind();
}

void DrivenHd::Bind() {
    manager_.Attach(table_, memory_);
    if (!manager_.Prepare({}, committed_, 0)) throw std::logic_error("the state memory cannot be walked");
}

UniaxialResult DrivenHd::IterateTo(float deformation, float companion) {
    manager_.SetStep(iteration_++);
    // Measured from the working state, not the committed one, and widened to double before the
    // subtraction to avoid rounding to float.
    const double increment = double{deformation} - State().deformation;
    // Read before the dispatch, as the rule may replace it.
    const double stiffnessBefore = State().stiffness;
    bool changed = false;
    switch (manager_.Hd(0).Kind()) {
        case HdKind::Uniaxial: return manager_.UniaxialRuleDispatch(0, increment, companion);
        case HdKind::MultiSpring:
            // A section takes the total strain, not the increment, and ignores the companion
            // value.
            manager_.Section(0).head.axialStrain.value = deformation;
            changed = manager_.MaterialRuleDispatch(0, 0, 0, 0).Has(SectionEvent::Changed);
            break;
        case HdKind::ShearSprings:
            changed = manager_.IsolatorRuleDispatch(0, increment, 0, companion).Has(IsolatorEvent::StiffnessChanged);
            break;
    }
    return {changed, false, changed ? State().stiffness - stiffnessBefore : 0};
}

void DrivenHd::Commit() {
    std::ranges::copy(memory_, committed_.begin());
    // The next step numbers its iterations from 0 again.
    iteration_ = 0;
}

UniaxialResult DrivenHd::MoveTo(float deformation, float companion) {
    const UniaxialResult result = IterateTo(deformation, companion);
    Commit();
    return result;
}

std::vector<float> DrivenHd::Words() const {
    const std::size_t count = CatalogueEntry(model_).stateBytes / sizeof(float);
    const auto words = RecordsAt<float>(memory_, stateOffset_, count).subspan(2);
    return {words.begin(), words.end()};
}

}  // namespace kovra::kv1
