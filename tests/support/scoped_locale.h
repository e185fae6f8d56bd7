#pragma once

#include <locale>

namespace kovra::test {

/// Makes a locale that of the whole program, for the C library too, while it lives. A locale that is not installed
/// throws.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : previous_(std::locale::global(std::locale(name))) {}
    ~ScopedLocale() { std::locale::global(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::locale previous_;
};

}  // namespace kovra::test
