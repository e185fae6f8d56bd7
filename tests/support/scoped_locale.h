#pragma once

#include <locale>
#include <stdexcept>
#include <string>

namespace kovra::test {

/// Makes a locale that of the whole program, for the C library too, while it lives.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : previous_(std::locale::global(Named(name))) {}
    ~ScopedLocale() { std::locale::global(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static std::locale Named(const char* name) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {
            throw std::runtime_error(std::string("the locale ") + name +
                                     " is missing: the test packages of tools/packages.sh bring it");
        }
    }

    std::locale previous_;
};

}  // namespace kovra::test
