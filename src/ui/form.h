#pragma once

#include <QWidget>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/screen.h"
#include "ui/binding.h"

class QAbstractButton;
class QGridLayout;
class QTabWidget;

namespace kovra::ui {

struct NumberRange {
    double least;
    double most;
    bool whole;
};

/// The range of a field, widened to the value that the model holds: a source data file may give what may not be
/// typed, and OK on the untouched field must not refuse it.
template <typename T>
NumberRange Admitting(const T& held, std::type_identity_t<T> least, std::type_identity_t<T> most) {
    return {std::min<double>(least, held), std::max<double>(most, held), std::integral<T>};
}

/// Shows the page of a tab that holds the widget, gives it the focus and selects its text, so that it is retyped.
void BringIntoView(QWidget* widget);

/// The cells of all forms of one window. A cell writes its value whenever the user changes it, and never otherwise;
/// after each change every cell shows its value and its enabling anew.
class FormFields {
public:
    struct Cell {
        QWidget* widget = nullptr;
        QWidget* label = nullptr;
        std::function<void()> show = [] {};
        /// What is wrong with the entry; empty when nothing is.
        std::function<QString()> fault = [] { return QString(); };
        /// Lets `show` put the value into the widget again, over what the user typed.
        std::function<void()> forget = [] {};
        std::function<bool()> enabled{};
        std::function<bool()> visible{};
        std::vector<std::function<void()>> reactions{};
    };

    /// For values that the program has changed.
    void Refresh();
    /// Shows every value anew, also where the widget holds an entry that was not taken.
    void ShowAnew();
    /// The fault of the first enabled cell that has one, left where it is; empty when there is none.
    QString Fault() const;
    /// The fault of the first enabled cell that has one, which is brought into view; empty when there is none.
    QString Check() const;

    Cell& Add(QWidget* widget);
    /// Stores a change by the user, unless the change comes from showing a value.
    void Changed(const Cell& cell, const std::function<void()>& store);

private:
    /// The widget and fault of the first enabled, shown cell that has one; none when there is none.
    std::pair<QWidget*, QString> FirstFault() const;

    std::vector<std::unique_ptr<Cell>> cells_;
    bool refreshing_ = false;
};

/// Fills a grid row by row, from left to right. The modifiers apply to the cell that was added last:
///
///     Form modes = dialog.Body().Row().Group("Modes");
///     modes.Row().Check("Extract modes", Bit(draft.options, Option::Modes));
///     modes.Row("Number").Number(draft.count, 1, 500).EnabledWhen([&] { return draft.HasModes(); });
///
/// A cell's object name, by which tests find it, is its own text or that of the label before it.
class Form {
public:
    Form(FormFields& fields, QWidget& container);

    /// Begins a row, with a label if there is a text.
    Form& Row(std::string_view label = {});
    Form& Label(std::string_view text);
    /// A label that follows the values.
    Form& Note(std::function<std::string()> text);
    /// A label before the next cell, like `Label`, whose text follows the values.
    Form& Label(std::function<std::string()> text);
    Form& Skip(int cells = 1);

    Form& Text(Binding<std::string> value, int mostCharacters);
    template <std::size_t Size>
    Form& Text(FixedText<Size>& value) {
        return Text(value, Size - 1);
    }
    template <typename T>
    Form& Number(T& value, std::type_identity_t<T> least = std::numeric_limits<T>::lowest(),
                 std::type_identity_t<T> most = std::numeric_limits<T>::max()) {
        return Number(Binding<double>(value),
                      {static_cast<double>(least), static_cast<double>(most), std::integral<T>});
    }
    Form& Number(Binding<double> value, NumberRange range);
    template <typename T>
    Form& Number(T& value, NumberRange range) {
        return Number(Binding<double>(value), range);
    }
    /// A number that may be left out: an empty field is none.
    template <typename T>
    Form& OptionalNumber(std::optional<T>& value, std::type_identity_t<T> least = std::numeric_limits<T>::lowest(),
                         std::type_identity_t<T> most = std::numeric_limits<T>::max()) {
        return OptionalNumber(Binding<std::optional<double>>(value),
                              {static_cast<double>(least), static_cast<double>(most), std::integral<T>});
    }
    Form& OptionalNumber(Binding<std::optional<double>> value, NumberRange range);
    Form& Check(std::string_view text, Binding<bool> value);
    /// Checked while its value is true; see `Option`.
    Form& Radio(std::string_view text, Binding<bool> value);
    /// A drop-down list, bound to the index of its item.
    Form& Choice(Binding<int> index, const std::vector<std::string>& items);
    Form& Button(std::string_view text, std::function<void()> action);
    /// A button that shows the colour and lets the user choose another.
    Form& Colour(Binding<ScreenColor> value);
    /// Any widget; `show` is called with every refresh. One that `grows` takes the spare height.
    Form& Widget(
        QWidget* widget, bool grows = false, std::function<void()> show = [] {});

    /// Each of these is one cell that holds a grid of its own.
    Form Group(std::string_view title);
    /// A group whose title follows the values.
    Form Group(std::function<std::string()> title);
    Form Box();
    /// The first call adds the cell with the tabs, and each a page.
    Form Tab(std::string_view title);
    QTabWidget* Tabs() const { return tabs_; }

    /// The label before the cell follows it.
    Form& EnabledWhen(std::function<bool()> condition);
    /// Shown only while the condition holds, with the label before it.
    Form& VisibleWhen(std::function<bool()> condition);
    /// Runs after the user's change has been stored.
    Form& OnChange(std::function<void()> reaction);
    /// Runs when the cell loses the keyboard focus, as a check of what was typed; every cell is shown anew after.
    Form& OnLeave(std::function<void()> check);
    Form& Span(int columns, int rows = 1);
    /// Wide enough for so many characters.
    Form& Width(int characters);
    Form& Named(std::string_view name);

private:
    FormFields::Cell& Place(QWidget* widget, std::string_view name = {});
    Form& Toggle(QAbstractButton* button, Binding<bool> value);
    Form Nest(QWidget* container);

    FormFields* fields_;
    QGridLayout* grid_;
    QTabWidget* tabs_ = nullptr;
    FormFields::Cell* last_ = nullptr;
    QWidget* pendingLabel_ = nullptr;
    int row_ = -1;
    int column_ = 0;
};

}  // namespace kovra::ui
