/*
 * Turns misfits between members and their HDs into messages, and gives member set-up access to HD
 * stiffnesses. Trait bits pass through one fixed table, while further problems gather in a sorted
 * list. Spring has to run before Stiffness, which reads the state record that Spring sets up;
 * Rigidity needs only the HD table.
 */
#include "kv1/states/member_setup.h"

#include <algorithm>
#include <utility>

namespace kovra::kv1 {

std::vector<Kv1Message> MisfitMessages(HdInitBits traits) {
    using enum HdInitBit;
    // Row order is print order. A row that holds a group, such as the one-sided models, gives one
    // message however many of its bits are set.
    static constexpr std::pair<HdInitBits, Kv1Message> kMessages[] = {
        {kOneSidedModels, Kv1Message::OneSidedModelRefused},
        {LosesStiffness, Kv1Message::NonPositiveYieldStiffness},
        {AxialStiffness, Kv1Message::AxialModelNotForBending},
        {AxialBrace, Kv1Message::Bd3Bd4NotForBending},
        {Damping, Kv1Message::DampingModelRefused},
        {SoilGap, Kv1Message::SoilGapModelRefused},
        {SteelBrace, Kv1Message::SlipBucklingModelRefused},
        {StrainInput, Kv1Message::StrainInputModelRefused},
        {Gap, Kv1Message::GapModelRefused},
        {AxialLoadInteraction, Kv1Message::InvalidAf1Use},
        {AxialMomentInteraction, Kv1Message::InvalidAmUse},
    };
    std::vector<Kv1Message> messages;
    for (const auto& [bits, message] : kMessages) {
        if (traits.HasAny(bits)) messages.push_back(message);
    }
    return messages;
}

void SetupFindings::Warn(Kv1Message message) {
    // The binary search relies on the list being sorted, and inserting at the place found keeps it
    // so.
    const auto place = std::ranges::lower_bound(messages, message);
    if (place == messages.end() || *place != message) messages.insert(place, message);
}

void SetupFindings::Refuse(Kv1Message message) {
    Warn(message);
    refused = true;
}

HdInitBits MemberSetup::Spring(ComponentRef component, float divisor) const {
    if (component.hd == kNoHd) return {};
    return InitMemberHdState(model.hdTable, model.hdStates, component.hd, component.state, divisor);
}

// Not divided by a length: with a K0 of 600 and a divisor of 3, this gives 600 where Stiffness
// gives 200.
double MemberSetup::Rigidity(ComponentRef component) const {
    return component.hd == kNoHd ? 0 : HdAs<UniaxialHd>(model.hdTable.At(component.hd)).initialStiffness;
}

double MemberSetup::Stiffness(ComponentRef component) const {
    return component.hd == kNoHd ? 0 : RecordAt<HdStateRecord>(model.hdStates, component.state).initialStiffness;
}

}  // namespace kovra::kv1
