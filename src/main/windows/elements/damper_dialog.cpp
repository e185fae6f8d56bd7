#include <QWidget>

#include "main/elements/damper_draft.h"
#include "main/model/item_lists.h"
#include "main/windows/elements/damper_sub_element_dialog.h"
#include "main/windows/elements/device_dialog.h"
#include "main/windows/elements/element_dialogs.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};

class CDamperDlg final : public DeviceDialog<DamperRecord> {
public:
    CDamperDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : DeviceDialog(app, draft_, parent), draft_(app, opening) {
        const auto edit = [this] { Edited(); };
        const auto twoNodes = [this] { return !draft_.Has(Reversed); };
        ui::Form& body = BeginBody(draft_.nodes, draft_.NodeNameLength(), twoNodes);

        AddComponentGroup(body);
        AddTypeGroup(body);

        ui::Form hds = body.Row().Box();
        body.Span(2);
        hds.Row();
        AddHdField(
            hds, "Spring HD", draft_.springHd, [this] { return draft_.SpringUse(); },
            [this] {
                return draft_.HasAny({SpringType, Maxwell, Voigt, Composite});
            });
        AddHdField(
            hds, "Damper HD", draft_.dashpotHd, [this] { return draft_.DashpotUse(); },
            [this] {
                return !draft_.HasAny({SpringType, Composite, DeviceFlag::MultiDirection});
            });
        hds.Row("Enlarging factor").Number(draft_.factor, 0.0F, 10.0F).OnChange(edit);

        ui::Form vector = body.Row().Group("SN/MD damper direction vector");
        body.Span(2);
        vector.Row();
        for (int axis = 0; axis < 3; ++axis) {
            vector.Label(kAxes[axis])
                .Number(draft_.vector[axis])
                .Named("Vector " + std::string(kAxes[axis]))
                .OnChange(edit)
                .EnabledWhen([this] {
                    return draft_.HasAny({AcrossLine, DeviceFlag::MultiDirection});
                });
        }
        vector.Row("SN damper location:")
            .Label("L=")
            .Number(draft_.location)
            .Named("L=")
            .OnChange(edit)
            .EnabledWhen([this] { return draft_.Has(AcrossLine); })
            .Span(5);

        body.Row("Uni-direction damper coordinate system")
            .Choice(draft_.coordSystem, FillCoordSystemCombo(draft_.model(), draft_.coordSystem).entries)
            .Named("Coordinate system")
            .OnChange(edit)
            .EnabledWhen([this] { return draft_.HasCoordSystems() && !draft_.HasAny(LineDirections); });

        ui::Form mass = body.Row().Group("Mass damper data");
        body.Span(2);
        const auto isMass = [this] { return draft_.Has(MassDamper); };
        const auto reflag = [this] { draft_.Reflag(); };
        mass.Row().Radio("M", ui::Option(draft_.asWeight, false)).OnChange(reflag).EnabledWhen(isMass);
        mass.Radio("W", ui::Option(draft_.asWeight, true)).OnChange(reflag).EnabledWhen(isMass);
        mass.Number(draft_.mass).Named("Mass").OnChange(edit).EnabledWhen(isMass);

        AddEndOffsetGroup(body, draft_.offsets, twoNodes);

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Output", draft_.output);
        options.Check("Excluded in calculation", draft_.excluded);
    }

private:
    void AddComponentGroup(ui::Form& body) {
        ui::Form component = body.Row().Group("Element component");
        body.Span(2);
        const auto reflag = [this] { draft_.Reflag(); };
        component.Row()
            .Label([this] { return std::string(draft_.CheckText()); })
            .Check("", draft_.checked)
            .Named("check")
            .OnChange(reflag)
            .EnabledWhen([this] {
                return draft_.HasAny({Components, DeviceFlag::MultiDirection});
            })
            .Span(2);
        constexpr std::array<std::string_view, 9> kDirections{"TX",
                                                              "TY",
                                                              "TZ",
                                                              "RX",
                                                              "RY",
                                                              "RZ",
                                                              "TN (translation in N1-N2)",
                                                              "RN (rotation in N1-N2)",
                                                              "SN (shear damper)"};
        // Which flags of the flag word keep each of TN, RN and SN disabled.
        const std::array<Flags<DeviceFlag>, 3> kLineBlocks{
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, Reversed},
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, MassDamper, Composite, Maxwell, Voigt, Reversed},
            Flags<DeviceFlag>{DeviceFlag::MultiDirection, MassDamper, Reversed}};
        for (int k = 0; k < 9; ++k) {
            if (k % 3 == 0) component.Row();
            component.Radio(kDirections[k], ui::Option(draft_.direction, static_cast<DamperDirection>(k)))
                .OnChange(reflag)
                .EnabledWhen([this, k, kLineBlocks] {
                    if (k < 6) return !draft_.IsMultiDirection();
                    return !draft_.HasAny(kLineBlocks[static_cast<std::size_t>(k - 6)]);
                });
        }
    }

    void AddTypeGroup(ui::Form& body) {
        ui::Form types = body.Row().Group("Element type");
        body.Span(2);
        constexpr std::array<std::pair<std::string_view, DamperType>, 7> kTypes{{
            {"Multi-direction damper", DamperType::MultiDirection},
            {"Composite damper", DamperType::Composite},
            {"Maxwell", DamperType::Maxwell},
            {"Voigt", DamperType::Voigt},
            {"Dashpot", DamperType::Dashpot},
            {"Spring", DamperType::Spring},
            {"Mass damper", DamperType::Mass},
        }};
        const auto reflag = [this] { draft_.Reflag(); };
        for (std::size_t k = 0; k < kTypes.size(); ++k) {
            if (k % 4 == 0) types.Row();
            types.Radio(kTypes[k].first, ui::Option(draft_.type, kTypes[k].second)).OnChange(reflag);
        }
        types
            .Button("Sub-element",
                    [this] {
                        EditDamperSubElements(app_, draft_, this);
                        Refresh();
                    })
            .EnabledWhen([this] {
                return draft_.HasAny({Composite, DeviceFlag::MultiDirection});
            });
    }

    DamperDraft draft_;
};

}  // namespace

bool EditDamper(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CDamperDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
