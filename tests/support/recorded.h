#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace kovra::test {

/// What a test double writes down as it is used, or what a test reads from a program's output. A check that finds it
/// shorter than expected fails; reading an entry that it lacks then is one more failure, not a crash that would hide
/// the results of every later test.
template <typename T>
class Recorded : public std::vector<T> {
public:
    using std::vector<T>::vector;
    Recorded() = default;
    Recorded(std::vector<T> entries) : std::vector<T>(std::move(entries)) {}

    const T& front() const { return this->empty() ? Missing("the first entry") : std::vector<T>::front(); }
    T& front() { return this->empty() ? Missing("the first entry") : std::vector<T>::front(); }
    const T& back() const { return this->empty() ? Missing("the last entry") : std::vector<T>::back(); }
    T& back() { return this->empty() ? Missing("the last entry") : std::vector<T>::back(); }
    const T& operator[](std::size_t i) const { return i < this->size() ? std::vector<T>::operator[](i) : Missing(i); }
    T& operator[](std::size_t i) { return i < this->size() ? std::vector<T>::operator[](i) : Missing(i); }

private:
    static T& Missing(const char* entry) {
        ADD_FAILURE() << entry << " of an empty record";
        return None();
    }
    T& Missing(std::size_t i) const {
        ADD_FAILURE() << "entry " << i << " of a record of " << this->size();
        return None();
    }
    static T& None() {
        static T none;
        none = T{};
        return none;
    }
};

}  // namespace kovra::test
