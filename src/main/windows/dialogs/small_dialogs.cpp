/*
 * Lets the user pick an item from a list, choose the target of a load, or change the unit system.
 * The two list dialogs share NewList and Fill, which keep the list rows in step with the item
 * vector, so a row number doubles as an index into it. They have no buttons and are accepted by a
 * double click, while the unit form works on a copy and writes it back on acceptance.
 */
#include "main/windows/dialogs/small_dialogs.h"

#include <QListWidget>
#include <algorithm>

#include "ui/qt_types.h"

namespace kovra::app {
namespace {

QListWidget* NewList(std::string_view name) {
    auto* list = new QListWidget;
    list->setObjectName(ui::ToQt(name));
    list->setMinimumSize(180, 260);
    return list;
}

// With no items a placeholder takes row 0, so a row number must be checked against the item vector
// before it is used as an index.
void Fill(QListWidget& list, const ItemChoices& choices) {
    list.clear();
    for (const ItemChoice& item : choices.items) list.addItem(ui::ToQt(item.text));
    if (choices.items.empty()) list.addItem("Unavailable");
}

std::vector<std::string> Texts(const std::vector<LoadTarget>& targets) {
    std::vector<std::string> texts;
    for (const LoadTarget& target : targets) texts.emplace_back(target.text);
    return texts;
}

}  // namespace

// The base is initialised before the members, so it reads the caption before the parameter is
// moved into choices_.
CSelectItemDlg::CSelectItemDlg(ItemChoices choices, QWidget* parent)
    : FormDialog(choices.caption, parent, QDialogButtonBox::NoButton), choices_(std::move(choices)) {
    QListWidget* list = NewList("items");
    Fill(*list, choices_);
    if (choices_.current) list->setCurrentRow(static_cast<int>(*choices_.current));
    Body().Row().Widget(list, true);
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem* item) { Pick(list->row(item)); });
}

void CSelectItemDlg::Pick(int row) {
    if (choices_.items.empty() || row < 0) return;
    const auto picked = static_cast<std::size_t>(row);
    // With current item 3, row 3 ends as a cancel and leaves chosen_ alone, while row 5 sets
    // chosen_ to 5 and accepts.
    if (choices_.current == picked) return reject();
    chosen_ = picked;
    QDialog::accept();
}

CAddLoadElementDlg::CAddLoadElementDlg(const Model& model, LoadCaseSlot slot, char letter, std::int32_t index,
                                       QWidget* parent)
    : FormDialog("Add element to load", parent, QDialogButtonBox::NoButton),
      model_(model),
      targets_(LoadTargets(model.header, slot)),
      givenLetter_(letter),
      index_(index),
      list_(NewList("items")) {
    const auto shown = std::ranges::find(targets_, letter, &LoadTarget::letter);
    kind_ = shown != targets_.end() ? static_cast<int>(shown - targets_.begin()) : 0;
    Body().Row().Choice(kind_, Texts(targets_)).Named("kind").OnChange([this] { ShowItems(); });
    Body().Row().Widget(list_, true);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < std::ssize(items_.items)) index_ = items_.items[static_cast<std::size_t>(row)].index;
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (!items_.items.empty()) QDialog::accept();
    });
    // Comes after kind_ is set, which Letter() reads, and after the handlers are connected.
    ShowItems();
    Refresh();
}

void CAddLoadElementDlg::ShowItems() {
    items_ = ListLoadTargetItems(model_, Letter());
    // Copied before the refill, because a row that becomes current writes index_ through the
    // handler set in the constructor.
    const std::int32_t kept = index_;
    Fill(*list_, items_);
    if (Letter() != givenLetter_) return;
    const auto found = std::ranges::find(items_.items, kept, &ItemChoice::index);
    if (found != items_.items.end()) list_->setCurrentRow(static_cast<int>(found - items_.items.begin()));
}

CUnitSystemDlg::CUnitSystemDlg(UnitPair& units, QWidget* parent)
    : FormDialog("KOVRA - Select Unit System", parent), units_(units), draft_(units) {
    ui::Form system = Body().Row().Group("Unit System");
    system.Row("F.unit").Choice(draft_.force, {"kN", "N", "MN", "kg", "kgf", "ton", "tonf", "lp", "kip"});
    system.Row("L.unit").Choice(draft_.length, {"m", "cm", "mm", "in", "inch", "ft", "foot"});
}

void CUnitSystemDlg::accept() {
    // Both parts are compared: kN and m against kN and cm differ in length, so the draft is
    // written to units_ before closing.
    if (draft_.force == units_.force && draft_.length == units_.length) return reject();
    units_ = draft_;
    QDialog::accept();
}

}  // namespace kovra::app
