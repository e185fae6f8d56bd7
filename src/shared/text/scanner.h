#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

#include "shared/text/characters.h"

namespace kovra {

/// Walks through a source line from left to right. A word is a run of letters and digits.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    std::string_view Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }
    /// A character ahead; zero beyond the end.
    char Peek(std::size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : '\0'; }

    /// Passes over any of the characters.
    void Skip(std::string_view characters) { rest_ = SkipAnyOf(rest_, characters); }
    void SkipBlanks() { Skip(kBlanks); }

    char TakeChar() {
        const char c = Peek();
        if (!AtEnd()) rest_.remove_prefix(1);
        return c;
    }
    /// Passes over the character if it comes next.
    bool Take(char c) { return Peek() == c && TakeChar() != '\0'; }
    /// Passes over an operator and the blanks on both sides of it; stays where it is when there is none.
    bool TakeOperator(char c) {
        Scanner ahead = *this;
        ahead.SkipBlanks();
        if (!ahead.Take(c)) return false;
        ahead.SkipBlanks();
        *this = ahead;
        return true;
    }
    template <typename Predicate>
    std::string_view TakeWhile(Predicate accepts) {
        const std::string_view taken(rest_.begin(), std::ranges::find_if_not(rest_, accepts));
        rest_.remove_prefix(taken.size());
        return taken;
    }
    std::string_view TakeDigits() { return TakeWhile(IsDigit); }
    /// The word that begins here; empty when none does.
    std::string_view TakeWord() { return TakeWhile(IsLetterOrDigit); }
    /// The next word, wherever it begins; empty at the end of the text.
    std::string_view NextWord() {
        TakeWhile([](char c) { return !IsLetterOrDigit(c); });
        return TakeWord();
    }
    /// The value of the digits that begin here: 0 for none, and at most `kLargestCount`.
    int TakeCount() {
        long long value = 0;
        for (char digit : TakeDigits()) value = std::min<long long>(value * 10 + (digit - '0'), kLargestCount);
        return static_cast<int>(value);
    }

    static constexpr int kLargestCount = 999'999'999;

private:
    std::string_view rest_;
};

/// What a parser made of a text: a value and the text behind it, nothing of its kind, or something malformed.
template <typename Value>
struct Parsed {
    enum class Status { Absent, Found, Error };

    Status status = Status::Absent;
    Value value{};
    std::string_view rest;

    static Parsed Found(Value found, std::string_view behind) { return {Status::Found, std::move(found), behind}; }
    static Parsed Error() { return {Status::Error}; }

    explicit operator bool() const { return status == Status::Found; }
    bool IsError() const { return status == Status::Error; }
    const Value& operator*() const { return value; }
    const Value* operator->() const { return &value; }
};

}  // namespace kovra
