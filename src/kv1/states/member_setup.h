#pragma once

#include <string>
#include <vector>

#include "kv1/members/member_title.h"
#include "kv1/source/stage_context.h"
#include "shared/hysteresis/initial_state.h"

// What the set-up of all kinds of member shares.

namespace kovra::kv1 {

// Groups of the traits by which an HD may not fit a component.
inline constexpr HdInitBits kOneSidedModels{HdInitBit::NoPositiveStrength, HdInitBit::NoNegativeStrength};
inline constexpr HdInitBits kInteractionModels{HdInitBit::AxialLoadInteraction, HdInitBit::AxialMomentInteraction};
/// The models of devices and supports, and those that depend on another component's force.
inline constexpr HdInitBits kSpecialModels =
    HdInitBits{HdInitBit::Damping, HdInitBit::SoilGap, HdInitBit::SteelBrace, HdInitBit::Gap} | kInteractionModels;
/// The traits that make most kinds of member faulty; the others are only reported.
inline constexpr HdInitBits kRefusedModels = kOneSidedModels | kSpecialModels | HdInitBit::StrainInput;

/// A member takes its share of a vertical load when its axis is steeper than this cosine to the vertical.
inline constexpr float kSteepCosine = 0.71F;

/// The messages that tell of these traits, in the order in which they are printed.
std::vector<Kv1Message> MisfitMessages(HdInitBits traits);

/// What the set-up of one member found.
struct SetupFindings {
    HdInitBits traits;                 ///< those of its HDs that matter to their components
    std::vector<Kv1Message> messages;  ///< further problems, in ascending order
    bool refused = false;              ///< one of those makes the member faulty

    /// Each message is given once.
    void Warn(Kv1Message message);
    void Refuse(Kv1Message message);
};

/// Makes the first states of the components of a model.
class MemberSetup {
public:
    MemberSetup(Model& prepared, MessageLog& log) : model(prepared), log_(log) {}

    /// Sets up a spring whose stiffness is its HD's K0 over `divisor` (0: K0 itself). Without an HD it does nothing.
    HdInitBits Spring(ComponentRef component, float divisor) const;
    /// K0 of the component's HD; 0 without one.
    double Rigidity(ComponentRef component) const;
    /// k0 of a spring that has been set up; 0 without an HD.
    double Stiffness(ComponentRef component) const;

    void Note(ComponentKind kind) const { model.header.outputKindWord.Set(kind); }

    /// Whether the member is there when the initial load comes.
    template <MemberRecord Member>
    bool TakesInitialLoad(const Member& member) const {
        return !IsSwitchedOff(member) && (!SkipsInitialLoad(member) || model.header.Has(AnalysisFlag::IncludeI0));
    }

    template <MemberRecord Member>
    void Print(const Member& member, const std::vector<Kv1Message>& messages) const {
        for (Kv1Message message : messages) log_.PrintMessage(message, MemberTitle(model, member));
    }

    /// Prints the findings, and makes the member faulty if they call for it. Returns whether it is still sound.
    template <MemberRecord Member>
    bool Accept(Member& member, const SetupFindings& findings) const {
        Print(member, MisfitMessages(findings.traits));
        Print(member, findings.messages);
        const bool sound = !findings.refused && !findings.traits.HasAny(kRefusedModels);
        OptionFlags(member).Set(OptionFlag<Member>::Faulty, !sound);
        return sound;
    }

    Model& model;

private:
    MessageLog& log_;
};

// One for each kind of member, which must not be faulty.
void InitBeamElementData(const MemberSetup& setup, BeamRecord& beam);
void InitColumnElementData(const MemberSetup& setup, ColumnRecord& column);
void InitWallElementData(const MemberSetup& setup, WallRecord& wall);
/// All of them: they look for their boundary members, so the beams and columns come first.
void InitShearElementData(const MemberSetup& setup);

}  // namespace kovra::kv1
