/*
 * Turns one equation line into a slave and its terms, then into records of the model. The parser
 * eats the text from the front: each Take function gets the view by reference and leaves it behind
 * what it has read. Parsing touches no model data; the components are checked next, and records
 * are appended only when both steps succeed, so a faulty line leaves the equations as they were.
 */
#include "kv1/dofs/explicit_equation.h"

#include <algorithm>

#include "kv1/dofs/coupling.h"
#include "kv1/source/keywords.h"

namespace kovra::kv1 {
namespace {

constexpr std::string_view kFillers = " \t\"'()";
constexpr std::size_t kComponentLength = 2;

// Looks at the first two characters only, whatever follows them, and gives nothing when they name
// no component.
std::optional<Dof> ComponentAt(std::string_view text) {
    const DofSet dofs = ParseDofMask(text.substr(0, kComponentLength));
    const auto dof = std::ranges::find_if(kSixDofs, [dofs](Dof each) { return dofs.Has(each); });
    return dof == kSixDofs.end() ? std::nullopt : std::optional(*dof);
}

/// Where the first component stands that is not part of a name; the length of the text without one.
std::size_t FindComponent(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A letter just before means that the two characters belong to a longer word: the TZ of
        // "ATZ" is passed over, that of "0.5TZ" is found.
        if ((at == 0 || !IsLetter(text[at - 1])) && ComponentAt(text.substr(at))) return at;
    }
    return text.size();
}

/// A node in any of the forms in which equations are saved: a grid point, a name, a number or a supernode.
Parsed<int> FindAnyNode(const StructureIndex& index, std::string_view text) {
    Scanner scanner(text);
    const std::string_view word = scanner.NextWord();
    if (const auto supernode = index.FindSupernode(word)) return Parsed<int>::Found(*supernode, scanner.Rest());
    const Parsed<int> node = FindNode(index, text);
    // An error from FindNode is final. The search by name runs only when FindNode found nothing
    // and raised no error.
    return node || node.IsError() ? node : FindNodeByName(index, text);
}

/// Reads a component and its node, and moves the text behind them.
std::optional<Term> TakeNodeComponent(const StructureIndex& index, std::string_view& text) {
    const auto dof = ComponentAt(text);
    if (!dof) return std::nullopt;
    text.remove_prefix(kComponentLength);
    // The node's text ends at the first closing bracket, sign or equals sign, or at the next
    // component if that comes earlier. From "(N1)+0.5TZ(N2)" only "(N1" is left. Without any of
    // them it runs to the end, since npos is larger than every length.
    const std::string_view nodeText = text.substr(0, std::min(text.find_first_of(")+-="), FindComponent(text)));
    const Parsed<int> node = FindAnyNode(index, nodeText);
    if (!node) return std::nullopt;
    // Only what the node search used up is removed; its unread rest stays in the text for the
    // caller.
    text.remove_prefix(nodeText.size() - node.rest.size());
    return Term{*node, *dof};
}

/// Reads the signs and the coefficient before a component, and moves the text behind them.
double TakeFactor(std::string_view& text) {
    Scanner scanner(text);
    scanner.Take('+');
    scanner.Skip(kFillers);
    // A plus and a minus may follow each other, so "+ -0.5" gives -0.5. Without a number the
    // factor is 1 or -1.
    double factor = scanner.Take('-') ? -1 : 1;
    scanner.Skip(kFillers);
    text = scanner.Rest();
    // A further sign is not read as part of the number but stays in the text.
    if (const auto number = IsSign(scanner.Peek()) ? std::nullopt : ScanDouble(text)) {
        factor *= number->value;
        text = SkipAnyOf(number->rest, kFillers);
    }
    return factor;
}

// What could be read of an equation. The slave and the first terms may be there although
// `wellFormed` is false.
struct ExplicitEquation {
    std::optional<Term> slave;
    Terms terms;
    bool wellFormed = false;
};

ExplicitEquation ParseEquation(const StructureIndex& index, std::string_view text) {
    ExplicitEquation equation;
    text.remove_prefix(FindComponent(text));
    equation.slave = TakeNodeComponent(index, text);
    const std::size_t equals = text.find('=');
    // An empty result has no slave, so the caller finds it malformed but not unfit. Node numbers
    // from the structural count upwards are refused for the slave only; a master may have one.
    if (!equation.slave || equals == text.npos || equation.slave->node >= index.StructuralNodeCount()) return {};

    for (text = SkipAnyOf(text.substr(equals + 1), kFillers); !text.empty(); text = SkipAnyOf(text, kFillers)) {
        const double factor = TakeFactor(text);
        const auto term = TakeNodeComponent(index, text);
        // A factor of 0 ends the reading just like an unreadable term. The terms before it are
        // kept, but the equation stays malformed.
        if (!term || factor == 0) return equation;
        equation.terms.push_back({term->node, term->dof, factor});
    }
    equation.wellFormed = !equation.terms.empty();
    return equation;
}

// Also checks the terms read before a fault, so that a line can be both unfit and malformed.
bool HasUnfitComponent(const Model& model, const ExplicitEquation& equation) {
    if (!equation.slave) return false;
    const Term& slave = *equation.slave;
    const auto isFree = [&](const Term& term) { return model.nodes[term.node].dofWord.Free().Has(term.dof); };
    const auto isUnfitMaster = [&](const Term& term) {
        // A slave among its own masters would make the equation refer to itself.
        return !isFree(term) || (term.node == slave.node && term.dof == slave.dof);
    };
    return !isFree(slave) || std::ranges::any_of(equation.terms, isUnfitMaster);
}

}  // namespace

void ReadExplicitEquation(const StageContext& context, const DofLine& line, double lengthToModel) {
    Model& model = context.model;
    ExplicitEquation equation = ParseEquation(context.index, line.text);
    const bool unfit = HasUnfitComponent(model, equation);
    ReportProblems(
        context.log, line,
        {{unfit, Kv1Message::MultiCoupledRefused}, {!equation.wellFormed, Kv1Message::InvalidMultiCoupledEquation}});
    if (unfit || !equation.wellFormed) return;

    const Term slave = *equation.slave;
    const auto unitOf = [&](Dof dof) { return IsTranslation(dof) ? lengthToModel : 1; };
    // A factor carries the unit of the slave over that of the master, so it changes only where a
    // translation meets a rotation. With `lengthToModel` 0.01, a factor of 50 in TZ = 50 RX
    // becomes 0.5, and one of 2 in RX = 2 TZ becomes 200.
    for (Term& term : equation.terms) term.factor *= unitOf(slave.dof) / unitOf(term.dof);
    MakeMultiCoupled(model.nodes[slave.node], slave.dof, AppendEquation(model, equation.terms));
}

}  // namespace kovra::kv1
