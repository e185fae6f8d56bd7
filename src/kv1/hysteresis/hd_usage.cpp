#include "kv1/hysteresis/hd_usage.h"

#include "formats/member_kinds.h"
#include "shared/hysteresis/hd_lookup.h"

namespace kovra::kv1 {
namespace {

using enum HdComponent;

class UsageCollector {
public:
    HdUsage Take() { return std::move(usage_); }

    void operator()(const BeamRecord& beam) {
        if (beam.flags.HasAny(BeamFlag::Flexural)) {
            for (const ComponentRef& spring : beam.flexural) Use(spring, BendingXz);
        }
        if (beam.flags.Has(BeamFlag::Shear)) Use(beam.shear, ShearX);
        if (beam.flags.Has(BeamFlag::Axial)) Use(beam.axial, Axial);
        if (beam.flags.Has(BeamFlag::Torsion)) Use(beam.torsion, Torsion);
    }

    void operator()(const ColumnRecord& column) {
        if (column.flags.Has(ColumnFlag::Torsion)) Use(column.torsion, Torsion);
        if (column.flags.Has(ColumnFlag::Axial)) Use(column.axial, Axial);
        for (int plane : kBothPlanes) {
            if (!column.HasPlane(plane)) continue;
            const bool x = plane == kPlaneX;
            if (column.flags.Has(ColumnFlag::UniaxialShear)) Use(column.shear[plane], x ? ShearX : ShearY);
            if (column.flags.Has(ColumnFlag::MultiSpring)) continue;
            for (int end : kBothEnds) Use(column.Flexural(plane, end), x ? BendingXz : BendingYz);
        }
    }

    void operator()(const WallRecord& wall) {
        Use(wall.shear, ShearX);
        if (wall.flags.Has(WallFlag::MultiSpring)) return;
        Use(wall.axial, Axial);
        for (const ComponentRef& spring : wall.flexural) Use(spring, BendingXz);
    }

    void operator()(const ShearElementRecord& element) {
        for (int pair : kBothPairs) {
            Use(element.shear[pair], ShearX);
            Use(element.Axial(pair), Axial);
        }
    }

    void operator()(const LinkRecord& link) { Use(link.axial, Axial); }
    void operator()(const CableRecord& cable) { Use(cable.axial, Axial); }
    void operator()(const SpringRecord& spring) {
        Use(spring.spring, Translates(spring.flags) ? Translation : Rotation);
    }
    void operator()(const IsolatorRecord& isolator) { Use(isolator.axial, Translation); }

    void operator()(const DamperRecord& damper) {
        const DamperType type = damper.Type();
        if (type == DamperType::MultiDirection) {
            Use(damper.spring, damper.flags.Has(DeviceFlag::SpringType) ? Translation : TranslationalDamping);
            return;
        }
        const bool translates = Translates(damper.flags);
        if (type != DamperType::Spring && type != DamperType::Composite) {
            Use(damper.dashpot, translates ? TranslationalDamping : RotationalDamping);
        }
        if (type != DamperType::Dashpot && type != DamperType::Mass) {
            Use(damper.spring, translates ? Translation : Rotation);
        }
    }

    void operator()(const ToggleRecord& toggle) {
        Use(toggle.dashpot, TranslationalDamping);
        if (toggle.flags.HasAny(ToggleFlag::Spring)) Use(toggle.spring, Translation);
        Use(toggle.arm1, Axial);
        if (toggle.HasInnerLink()) Use(toggle.joint, BendingXz);
    }

    void operator()(const PanelRecord& panel) {
        Use(panel.shear[kPlaneX], PanelX);
        Use(panel.shear[kPlaneY], PanelY);
    }

private:
    static bool Translates(DeviceFlags flags) {
        return flags.HasAny({DeviceFlag::Translations, DeviceFlag::AlongLine, DeviceFlag::AcrossLine});
    }
    void Use(const ComponentRef& component, HdComponent kind) {
        if (component.hd != kNoHd) usage_[component.hd].Set(kind);
    }

    HdUsage usage_;
};

}  // namespace

HdUsage CollectHdUsage(const DataBlock& model) {
    UsageCollector collector;
    ForEachMember(model, collector);
    return collector.Take();
}

bool CheckHdUsage(HdLine& line, HdRecord& hd, Flags<HdComponent> components) {
    hd.SetComponents(components);
    if (!IsOneKindOfComponent(components)) {
        line.Print(HdMessage::MultipleComponents);
        return false;
    }
    // These models are layers of rubber in shear.
    if (components.HasAny({Rotation, RotationalDamping}) &&
        IsOneOf(hd.Model(), HdModel::VH1, HdModel::VH2, HdModel::VH3)) {
        line.Print(HdMessage::NotForRotation);
        return false;
    }
    return true;
}

}  // namespace kovra::kv1
