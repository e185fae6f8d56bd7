#pragma once

#include <array>
#include <cstddef>

namespace kovra {

/// Position of an enumerator in an `EnumArray`. An enum whose values are not 0, 1, 2 ... overloads this.
template <typename Key>
constexpr std::size_t ArrayIndex(Key key) {
    return static_cast<std::size_t>(key);
}

/// An array with one element for each enumerator of `Key`, reached by the enumerator or by its position.
template <typename Key, typename Value, std::size_t Size>
struct EnumArray : std::array<Value, Size> {
    using std::array<Value, Size>::operator[];
    constexpr Value& operator[](Key key) { return this->at(ArrayIndex(key)); }
    constexpr const Value& operator[](Key key) const { return this->at(ArrayIndex(key)); }
};

}  // namespace kovra
