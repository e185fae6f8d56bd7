#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kovra::test {

/// What a test double writes down as it is used, or what a test reads from a program's output. A check that finds it
/// empty fails; asking for its last entry then is one more failure, not a crash that would hide the results of every
/// later test.
template <typename T>
class Recorded : public std::vector<T> {
public:
    using std::vector<T>::vector;
    Recorded() = default;
    Recorded(std::vector<T> entries) : std::vector<T>(std::move(entries)) {}

    const T& back() const { return this->empty() ? Missing() : std::vector<T>::back(); }
    T& back() { return this->empty() ? Missing() : std::vector<T>::back(); }

private:
    static T& Missing() {
        ADD_FAILURE() << "the last entry of an empty record";
        static T none;
        none = T{};
        return none;
    }
};

}  // namespace kovra::test
