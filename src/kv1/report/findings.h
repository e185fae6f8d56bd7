#pragma once

#include <initializer_list>
#include <vector>

#include "kv1/report/messages.h"

namespace kovra::kv1 {

/// The messages that one line of parameters has earned, and the limits that earn them.
class Findings {
public:
    /// Notes a finding, which `Finish` prints once.
    void Note(Kv1Message message);
    bool HasNoted(Kv1Message message) const;
    bool HasNotedError() const;

    /// Sets a value that is not accepted as given, and notes why.
    void Replace(float& value, float replacement, Kv1Message message);
    void LimitAbove(float& value, float greatest, Kv1Message message);
    void LimitBelow(float& value, float least, Kv1Message message);

    /// Prints a message at once, ahead of the findings.
    void Print(Kv1Message message) { printed_.push_back(message); }
    /// Prints the findings in this order, then any others as they were noted. True unless one of them is an error.
    bool Finish(std::initializer_list<Kv1Message> order = {});
    /// What has been printed, for the section reader to put into the message file.
    const std::vector<Kv1Message>& Messages() const { return printed_; }

private:
    std::vector<Kv1Message> noted_;
    std::vector<Kv1Message> printed_;
};

}  // namespace kovra::kv1
