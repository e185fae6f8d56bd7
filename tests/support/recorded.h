#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace kovra::test {

/// What a test double writes down as it is used. A check that finds it empty fails; asking for its last entry then
/// is one more failure, not a crash that would hide the results of every later test.
template <typename T>
class Recorded : public std::vector<T> {
public:
    const T& back() const {
        if (!this->empty()) return std::vector<T>::back();
        ADD_FAILURE() << "the last entry of an empty record";
        static const T none{};
        return none;
    }
};

}  // namespace kovra::test
