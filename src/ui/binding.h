#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "formats/fixed_text.h"
#include "shared/text/text_edit.h"

namespace kovra::ui {

/// How a field of a form reaches its value, which must outlive the form.
template <typename T>
struct Binding {
    Binding(std::function<T()> getter, std::function<void(T)> setter)
        : get(std::move(getter)), set(std::move(setter)) {}
    /// To a variable of any type that converts both ways: a float as a double, an enumeration as an int.
    template <typename Stored>
    requires(!std::same_as<Stored, Binding>) Binding(Stored& value)
        : get([&value] { return static_cast<T>(value); }),
          set([&value](T given) { value = static_cast<Stored>(given); }) {}
    /// To a text of a record, which is stored trimmed.
    template <std::size_t Size>
    Binding(FixedText<Size>& text)
        : get([&text] { return text.Text(); }), set([&text](T given) { text.Assign(Trim(given), Size - 1); }) {}

    std::function<T()> get;
    std::function<void(T)> set;
};

/// A bit of a flag word; with `whenSet` false, its opposite.
template <typename Word, typename Flag>
Binding<bool> Bit(Word& word, Flag flag, bool whenSet = true) {
    return {[&word, flag, whenSet] { return word.Has(flag) == whenSet; },
            [&word, flag, whenSet](bool on) { word.Set(flag, on == whenSet); }};
}

/// One of the options that a variable can have, for a radio button.
template <typename T>
Binding<bool> Option(T& value, std::type_identity_t<T> option) {
    return {[&value, option] { return value == option; },
            [&value, option](bool on) {
                if (on) value = option;
            }};
}

}  // namespace kovra::ui
