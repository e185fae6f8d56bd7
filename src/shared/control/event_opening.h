#pragma once

#include <string_view>

#include "formats/model.h"

// An event's file begins with its own control data. The rest of its data block is a copy: of the end state of the
// event that it continues or, for a beginning event, of the project's file.

namespace kovra {

/// Sets the header to the start of an analysis with its control data.
void PrepareHeaderForWrite(Model& model);

/// Whether KV2 has worked on the data block, which then holds the state that the run has left.
inline bool HasLeftInitialState(const ModelHeader& header) {
    return header.statusWord.HasAny(StatusFlag::Outcome);
}

/// Follows the events of a project in their order.
class CyclicChain {
public:
    /// Whether the next event is monotonic but starts from a state that dynamic or cyclic loading has left.
    bool FollowsCyclicLoading(const ModelHeader& event) {
        if (event.baseEventNumber == number_++) followsCyclic_ = previousWasCyclic_;
        previousWasCyclic_ = !event.IsMonotonic();
        if (event.IsMonotonic() && event.baseEventNumber == 0) followsCyclic_ = false;
        return event.IsMonotonic() && followsCyclic_;
    }

private:
    int number_ = 0;  ///< of the previous event
    bool previousWasCyclic_ = false;
    bool followsCyclic_ = false;
};

/// Gives the event in `model` the rest of its data block, and stores it. While the event that it continues is not
/// calculated it gets the project's, for display only, and lacks `StatusFlag::Kv1Completed`.
[[nodiscard]] bool CompleteEvent(std::string_view basePath, Model& model);

/// Reads an event into the header and the data block of `model`, and completes it if that is still to be done. When
/// that fails the model is as it was.
[[nodiscard]] bool OpenEventFile(std::string_view basePath, int event, Model& model);

}  // namespace kovra
