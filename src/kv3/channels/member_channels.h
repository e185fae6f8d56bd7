#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/hd/hd_state_memory.h"
#include "kv3/channels/channel.h"

namespace kovra::kv3 {

/// The channels of a member of the output's kind.
Item MemberItem(const OutputContext& context, std::int32_t index);

/// The labels of a force, a deformation and a ductility.
using SpringLabels = std::array<std::string_view, 3>;

/// How the channels of one spring are shown.
struct SpringStyle {
    SpringLabels labels{"f", "d", "u"};
    float sign = 1;
    float deformationScale = 1;  ///< from the state's deformation to the member's
};

/// Lists the channels of one member, in the order of an extraction file. States are looked up only when a value is
/// asked for, because a member that is switched off may have none.
class MemberChannels {
public:
    MemberChannels(const OutputContext& context, Item& item)
        : model(context.results.model), output(context.output), form(context.form), item_(item) {}

    Model& model;
    const OutputDescriptor& output;
    const OutputForm form;

    /// Gives the next channel the title of a group.
    MemberChannels& Group(std::string_view title);
    /// Notes in the descriptor which of force, deformation and ductility are chosen.
    MemberChannels& Describe(DescriptorField field) { return Describe(field, output.options); }
    MemberChannels& Describe(DescriptorField field, OutputOptions options);
    /// Sets a whole field of the descriptor.
    MemberChannels& Mark(DescriptorField field);

    void Add(std::string_view label, Channel::Source value);
    /// A channel of a value that the extreme records do not hold.
    void AddStepOnly(std::string_view label, Channel::Source value);
    /// A channel that a text shows before all others.
    void AddLeading(std::string_view label, Channel::Source value);
    /// The chosen ones of a force, a deformation and a ductility.
    void AddChosen(const SpringLabels& labels, Channel::Source force, Channel::Source deformation,
                   Channel::Source ductility = {});
    /// The same of a uniaxial component.
    void AddSpring(const ComponentRef& spring, const SpringStyle& style = {});
    /// The same of one plane of a ring of shear springs.
    void AddRingPlane(const ComponentRef& ring, int plane, std::int32_t springState, float deformationScale = 1);
    /// The force and the deformation of every spring of a section or of a ring.
    void AddSectionSprings(const ComponentRef& section);
    void AddRingSprings(const ComponentRef& ring, float deformationScale = 1);

    /// A value that is read from a state or another block of the state memory.
    template <typename Block = HdStateRecord, typename Read>
    Channel::Source From(std::int32_t offset, Read read) const {
        return [&memory = model.hdStates, offset, read]() -> float {
            return static_cast<float>(std::invoke(read, RecordAt<Block>(memory, offset)));
        };
    }
    Channel::Source EnergyOf(std::int32_t state) const { return From(state, &HdStateRecord::energy); }

private:
    void AddSubSpring(std::int32_t state, float deformationScale);

    Item& item_;
    std::string group_;
};

// In frame_channels.cpp.
void ListChannels(MemberChannels& list, const BeamRecord& beam);
void ListChannels(MemberChannels& list, const ColumnRecord& column);
void ListChannels(MemberChannels& list, const WallRecord& wall);
void ListChannels(MemberChannels& list, const ShearElementRecord& element);
void ListChannels(MemberChannels& list, const PanelRecord& panel);

// In device_channels.cpp.
void ListChannels(MemberChannels& list, const LinkRecord& link);
void ListChannels(MemberChannels& list, const CableRecord& cable);
void ListChannels(MemberChannels& list, const SpringRecord& spring);
void ListChannels(MemberChannels& list, const IsolatorRecord& isolator);
/// `damper` lies in the model, with its further records behind it.
void ListChannels(MemberChannels& list, const DamperRecord& damper);
void ListChannels(MemberChannels& list, const ToggleRecord& toggle);

}  // namespace kovra::kv3
