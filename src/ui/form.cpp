#include "ui/form.h"

#include <fmt/format.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "shared/text/number_scan.h"
#include "ui/qt_types.h"

namespace kovra::ui {

namespace {

constexpr int kNumberWidth = 9;
/// Below all rows that are filled: it takes the spare height, so that the others keep to the top.
constexpr int kFillerRow = 200;

/// With the fewest digits that give the same single-precision number. A number too long for its field, such as a
/// stiffness of 3.62e+13, is written with an exponent when that is shorter, so that the field shows it whole.
QString NumberText(double value, bool whole) {
    if (whole) return ToQt(fmt::format("{:.0f}", value));
    const auto single = static_cast<float>(value);
    const std::string fixed = fmt::format("{}", single);
    if (fixed.size() <= static_cast<std::size_t>(kNumberWidth) || fixed.find('e') != std::string::npos) {
        return ToQt(fixed);
    }
    // The significant digits of the shortest form, without sign, point, and zeros before or after them.
    std::string digits;
    for (const char c : fixed) {
        if (std::isdigit(static_cast<unsigned char>(c)) && !(digits.empty() && c == '0')) digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string exponent = fmt::format("{:.{}e}", single, std::max<std::size_t>(digits.size(), 1) - 1);
    // The zeros at the end of a long whole number stand for no digits: its exponent form is taken at the same length.
    const bool wholeText = fixed.find('.') == std::string::npos;
    const bool shorter = exponent.size() < fixed.size() || (wholeText && exponent.size() == fixed.size());
    return ToQt(shorter ? exponent : fixed);
}

std::optional<double> NumberIn(const QLineEdit& edit, bool whole) {
    const std::string text = edit.text().trimmed().toStdString();
    const auto number = ScanDouble(text);
    if (!number || !number->rest.empty() || (whole && number->value != std::trunc(number->value))) return std::nullopt;
    return number->value;
}

QString KindMessage(const NumberRange& range) {
    return range.whole ? "Please enter an integer" : "Please enter a number";
}

/// Whether a bound is only that of the stored type: of a float, or beyond what a 32-bit integer holds. A range of
/// its own may reach far beyond 2e9 (a tolerance up to 1e20).
bool IsTypeBound(double bound, bool whole) {
    constexpr double kLargestWhole = 2e9;
    return whole ? std::fabs(bound) > kLargestWhole : std::fabs(bound) >= std::numeric_limits<float>::max();
}

/// For a number that lies outside the range. A bound that is only that of the stored type is named only when
/// the number passes it too.
QString RangeMessage(const NumberRange& range) {
    const QString kind = KindMessage(range);
    const QString least = NumberText(range.least, range.whole);
    const QString most = NumberText(range.most, range.whole);
    const bool noLeast = IsTypeBound(range.least, range.whole);
    const bool noMost = IsTypeBound(range.most, range.whole);
    if (noLeast != noMost) return noLeast ? kind + " of " + most + " or less." : kind + " of " + least + " or more.";
    return kind + " between " + least + " and " + most + '.';
}

/// What is wrong with a typed text, or nothing. A number outside the range names the range; a text that is no
/// finite number is told the range too, unless the range is only that of the stored type.
QString EntryFault(const std::optional<double>& number, bool within, const NumberRange& range) {
    const bool typeRange = IsTypeBound(range.least, range.whole) && IsTypeBound(range.most, range.whole);
    if (!number || !std::isfinite(*number)) return typeRange ? KindMessage(range) + '.' : RangeMessage(range);
    return within ? QString() : RangeMessage(range);
}

/// A typed bound is compared as the float that it becomes, so that 359.99 lies within a range up to 359.99F.
bool IsWithin(double value, const NumberRange& range) {
    const double stored = range.whole ? value : static_cast<float>(value);
    return range.least <= std::max(value, stored) && std::min(value, stored) <= range.most;
}

/// As narrow as `Form::Width` lets it be, unless its column is wider.
class NarrowEdit final : public QLineEdit {
public:
    QSize sizeHint() const override { return {minimumWidth(), QLineEdit::sizeHint().height()}; }
};

/// Runs a check when its widget loses the focus.
class LeaveFilter final : public QObject {
public:
    LeaveFilter(QWidget* widget, std::function<void()> check) : QObject(widget), check_(std::move(check)) {
        widget->installEventFilter(this);
    }

    // A field that has the focus when its window is destroyed loses it after its siblings and the data of its dialog
    // are gone: a window that was shown and is closed has nothing left to check.
    bool eventFilter(QObject*, QEvent* event) override {
        const QWidget* window = static_cast<QWidget*>(parent())->window();
        const bool closed = !window->isVisible() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (event->type() == QEvent::FocusOut && !closed) check_();
        return false;
    }

private:
    std::function<void()> check_;
};

void ShowColour(QPushButton& button, ScreenColor colour) {
    const QColor shown = ToQt(colour);
    button.setStyleSheet(
        QString("background-color: %1; color: %2").arg(shown.name(), shown.lightness() < 128 ? "white" : "black"));
    button.setText(shown.name());
}

}  // namespace

void BringIntoView(QWidget* widget) {
    for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget()) {
        const auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = pages ? qobject_cast<QTabWidget*>(pages->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

FormFields::Cell& FormFields::Add(QWidget* widget) {
    return *cells_.emplace_back(std::make_unique<Cell>(Cell{widget}));
}

void FormFields::Refresh() {
    const QScopedValueRollback guard(refreshing_, true);
    for (const auto& cell : cells_) {
        cell->show();
        if (cell->visible) {
            cell->widget->setVisible(cell->visible());
            if (cell->label) cell->label->setVisible(cell->visible());
        }
        if (!cell->enabled) continue;
        cell->widget->setEnabled(cell->enabled());
        if (cell->label) cell->label->setEnabled(cell->enabled());
    }
}

void FormFields::Changed(const Cell& cell, const std::function<void()>& store) {
    if (refreshing_) return;
    store();
    for (const auto& reaction : cell.reactions) reaction();
    Refresh();
}

void FormFields::ShowAnew() {
    for (const auto& cell : cells_) cell->forget();
    Refresh();
}

std::pair<QWidget*, QString> FormFields::FirstFault() const {
    for (const auto& cell : cells_) {
        const bool shown = !cell->visible || cell->visible();
        if (!cell->widget->isEnabled() || !shown) continue;
        if (QString fault = cell->fault(); !fault.isEmpty()) return {cell->widget, fault};
    }
    return {};
}

QString FormFields::Check() const {
    const auto [widget, fault] = FirstFault();
    if (widget) BringIntoView(widget);
    return fault;
}

QString FormFields::Fault() const {
    return FirstFault().second;
}

Form::Form(FormFields& fields, QWidget& container) : fields_(&fields), grid_(new QGridLayout(&container)) {
    grid_->setRowStretch(kFillerRow, 1);
}

Form& Form::Row(std::string_view label) {
    ++row_;
    column_ = 0;
    pendingLabel_ = nullptr;
    return label.empty() ? *this : Label(label);
}

FormFields::Cell& Form::Place(QWidget* widget, std::string_view name) {
    if (row_ < 0) Row();
    grid_->addWidget(widget, row_, column_++);
    last_ = &fields_->Add(widget);
    last_->label = std::exchange(pendingLabel_, nullptr);
    if (name.empty() && last_->label) {
        widget->setObjectName(last_->label->property("text").toString());
    } else if (!name.empty()) {
        widget->setObjectName(ToQt(name));
    }
    return *last_;
}

Form& Form::Label(std::string_view text) {
    auto* label = new QLabel(ToQt(text));
    label->setTextFormat(Qt::PlainText);
    pendingLabel_ = nullptr;
    Place(label);
    pendingLabel_ = label;
    return *this;
}

Form& Form::Note(std::function<std::string()> text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    Place(label).show = [=] { label->setText(ToQt(text())); };
    return *this;
}

Form& Form::Label(std::function<std::string()> text) {
    auto* label = new QLabel(ToQt(text()));
    label->setTextFormat(Qt::PlainText);
    pendingLabel_ = nullptr;
    Place(label).show = [=] { label->setText(ToQt(text())); };
    pendingLabel_ = label;
    return *this;
}

Form& Form::Skip(int cells) {
    column_ += cells;
    return *this;
}

Form& Form::Text(Binding<std::string> value, int mostCharacters) {
    auto* edit = new NarrowEdit;
    auto& cell = Place(edit);
    edit->setMaxLength(mostCharacters);
    // What was last seen of the value: the entry is replaced only when the program has changed that.
    const auto seen = std::make_shared<std::string>();
    cell.show = [=] {
        if (*seen != value.get()) edit->setText(ToQt(*seen = value.get()));
    };
    cell.fault = [=] { return edit->text().toUtf8().size() > mostCharacters ? "The text is too long." : QString(); };
    QObject::connect(edit, &QLineEdit::textChanged, [=, &cell, fields = fields_](const QString& text) {
        fields->Changed(cell, [&] {
            value.set(text.toStdString());
            *seen = value.get();
        });
    });
    return Width(std::min(mostCharacters, 16));
}

Form& Form::Number(Binding<double> value, NumberRange range) {
    auto* edit = new NarrowEdit;
    auto& cell = Place(edit);
    const auto seen = std::make_shared<std::optional<double>>();
    cell.show = [=] {
        if (*seen != value.get()) edit->setText(NumberText(*(*seen = value.get()), range.whole));
    };
    cell.forget = [=] { seen->reset(); };
    const auto entry = [=] {
        const auto number = NumberIn(*edit, range.whole);
        return number && IsWithin(*number, range) ? number : std::nullopt;
    };
    cell.fault = [=] {
        const auto number = NumberIn(*edit, range.whole);
        return EntryFault(number, number && IsWithin(*number, range), range);
    };
    QObject::connect(edit, &QLineEdit::textChanged, [=, &cell, fields = fields_] {
        fields->Changed(cell, [&] {
            if (const auto number = entry()) value.set(*number);
            *seen = value.get();
        });
    });
    return Width(kNumberWidth);
}

Form& Form::OptionalNumber(Binding<std::optional<double>> value, NumberRange range) {
    auto* edit = new NarrowEdit;
    auto& cell = Place(edit);
    // Shown once more than any value can be, so that the first showing fills the field.
    const auto seen = std::make_shared<std::optional<std::optional<double>>>();
    cell.show = [=] {
        if (seen->has_value() && **seen == value.get()) return;
        *seen = value.get();
        edit->setText(**seen ? NumberText(***seen, range.whole) : QString());
    };
    cell.forget = [=] { seen->reset(); };
    const auto entry = [=]() -> std::optional<std::optional<double>> {
        if (edit->text().trimmed().isEmpty()) return std::optional<double>();
        const auto number = NumberIn(*edit, range.whole);
        if (!number || !IsWithin(*number, range)) return std::nullopt;
        return number;
    };
    cell.fault = [=] {
        if (entry()) return QString();
        const auto number = NumberIn(*edit, range.whole);
        return EntryFault(number, false, range);
    };
    QObject::connect(edit, &QLineEdit::textChanged, [=, &cell, fields = fields_] {
        fields->Changed(cell, [&] {
            if (const auto number = entry()) value.set(*number);
            *seen = value.get();
        });
    });
    return Width(kNumberWidth);
}

Form& Form::Toggle(QAbstractButton* button, Binding<bool> value) {
    auto& cell = Place(button, button->text().toStdString());
    cell.show = [=] { button->setChecked(value.get()); };
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled,
                     [=, &cell, fields = fields_](bool on) { fields->Changed(cell, [&] { value.set(on || radio); }); });
    return *this;
}

Form& Form::Check(std::string_view text, Binding<bool> value) {
    return Toggle(new QCheckBox(ToQt(text)), std::move(value));
}

Form& Form::Radio(std::string_view text, Binding<bool> value) {
    auto* button = new QRadioButton(ToQt(text));
    // The values say which buttons belong together, not the box that they are in.
    button->setAutoExclusive(false);
    return Toggle(button, std::move(value));
}

Form& Form::Choice(Binding<int> index, const std::vector<std::string>& items) {
    auto* list = new QComboBox;
    for (const std::string& item : items) list->addItem(ToQt(item));
    auto& cell = Place(list);
    cell.show = [=] { list->setCurrentIndex(index.get()); };
    QObject::connect(list, &QComboBox::currentIndexChanged,
                     [=, &cell, fields = fields_](int chosen) { fields->Changed(cell, [&] { index.set(chosen); }); });
    return *this;
}

Form& Form::Button(std::string_view text, std::function<void()> action) {
    auto* button = new QPushButton(ToQt(text));
    button->setAutoDefault(false);
    auto& cell = Place(button, text);
    QObject::connect(button, &QPushButton::clicked, [=, &cell, fields = fields_] { fields->Changed(cell, action); });
    return *this;
}

Form& Form::Colour(Binding<ScreenColor> value) {
    auto* button = new QPushButton;
    button->setAutoDefault(false);
    auto& cell = Place(button);
    cell.show = [=] { ShowColour(*button, value.get()); };
    QObject::connect(button, &QPushButton::clicked, [=, &cell, fields = fields_] {
        const QColor chosen = QColorDialog::getColor(ToQt(value.get()), button->window());
        if (!chosen.isValid()) return;
        fields->Changed(cell, [&] {
            ScreenColor colour = value.get();
            colour.red = static_cast<std::uint8_t>(chosen.red());
            colour.green = static_cast<std::uint8_t>(chosen.green());
            colour.blue = static_cast<std::uint8_t>(chosen.blue());
            value.set(colour);
        });
    });
    return Width(kNumberWidth);
}

Form& Form::Widget(QWidget* widget, bool grows, std::function<void()> show) {
    Place(widget).show = std::move(show);
    if (grows) {
        grid_->setRowStretch(row_, 1);
        grid_->setRowStretch(kFillerRow, 0);
    }
    return *this;
}

Form Form::Nest(QWidget* container) {
    Place(container);
    return {*fields_, *container};
}

Form Form::Group(std::string_view title) {
    return Nest(new QGroupBox(ToQt(title)));
}

Form Form::Group(std::function<std::string()> title) {
    auto* group = new QGroupBox(ToQt(title()));
    Form nested = Nest(group);
    last_->show = [=] { group->setTitle(ToQt(title())); };
    return nested;
}

Form Form::Box() {
    Form box = Nest(new QWidget);
    box.grid_->setContentsMargins({});
    return box;
}

Form Form::Tab(std::string_view title) {
    if (!tabs_) Widget(tabs_ = new QTabWidget, true);
    auto* page = new QWidget;
    tabs_->addTab(page, ToQt(title));
    return {*fields_, *page};
}

Form& Form::EnabledWhen(std::function<bool()> condition) {
    last_->enabled = std::move(condition);
    return *this;
}

Form& Form::VisibleWhen(std::function<bool()> condition) {
    last_->visible = std::move(condition);
    return *this;
}

Form& Form::OnLeave(std::function<void()> check) {
    new LeaveFilter(last_->widget, [check = std::move(check), fields = fields_] {
        check();
        fields->Refresh();
    });
    return *this;
}

Form& Form::OnChange(std::function<void()> reaction) {
    last_->reactions.push_back(std::move(reaction));
    return *this;
}

Form& Form::Span(int columns, int rows) {
    grid_->removeWidget(last_->widget);
    grid_->addWidget(last_->widget, row_, column_ - 1, rows, columns);
    return Skip(columns - 1);
}

Form& Form::Width(int characters) {
    last_->widget->setMinimumWidth(last_->widget->fontMetrics().horizontalAdvance('0') * (characters + 2));
    return *this;
}

Form& Form::Named(std::string_view name) {
    last_->widget->setObjectName(ToQt(name));
    return *this;
}

}  // namespace kovra::ui
