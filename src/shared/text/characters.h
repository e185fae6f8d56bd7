#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Character classes of ASCII, whatever the locale; bytes above 127 belong to none of them.
namespace kovra {

inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kDigits = "0123456789";

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsLetter(char c) {
    return IsUpper(c) || IsLower(c);
}
constexpr bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool IsSign(char c) {
    return c == '+' || c == '-';
}
constexpr bool IsOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}
constexpr char ToUpper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The character at `index`, or '\0' behind the end, so that scanners can look ahead freely.
constexpr char CharAt(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

/// The text behind its leading run of characters of `set`.
constexpr std::string_view SkipAnyOf(std::string_view text, std::string_view set) {
    return text.substr(std::min(text.find_first_not_of(set), text.size()));
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}

}  // namespace kovra
