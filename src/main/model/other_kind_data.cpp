/*
 * Restores the event data of an analysis kind to a model from a held copy, in two halves: the
 * EventData part as a whole and the header fields that go with it, one by one. TakeEventDataAsRead
 * is the same restoration with the model as read for its source.
 */
#include "main/model/other_kind_data.h"

namespace kovra::app {

bool ReadsEventData(const ModelHeader& header) {
    return header.TakesEvents() || header.IsTimeHistory();
}

void TakeEventDataBack(Model& model, const OtherKindData& data) {
    const ModelHeader& from = data.header;
    ModelHeader& to = model.header;
    // Only the combinations of a fixed load belong to no event.
    EventData event = data.event;
    // Must come before the assignment below, which replaces the whole EventData part and would
    // otherwise lose the model's present combinations.
    event.combinations = model.combinations;
    static_cast<EventData&>(model) = std::move(event);

    to.dampingWord = from.dampingWord;
    to.dampingMode1 = from.dampingMode1;
    to.dampingMode2 = from.dampingMode2;
    to.dynamicControl = from.dynamicControl;
    to.peakDispOutput = from.peakDispOutput;
    to.stepCount = from.stepCount;
    to.timeStep = from.timeStep;
    to.newmarkBeta = from.newmarkBeta;
    to.newmarkGamma = from.newmarkGamma;
    to.startTime = from.startTime;
    to.endTime = from.endTime;
    to.recordInterval = from.recordInterval;
    to.recordTimeScale = from.recordTimeScale;
    to.inputFactors = from.inputFactors;
    to.groundLengthScales = from.groundLengthScales;
    to.inputLengthScales = from.inputLengthScales;
    to.ldFactor = from.ldFactor;
    to.ldForceScale = from.ldForceScale;
    to.rFactor = from.rFactor;
    to.ldChannels = from.ldChannels;
    to.inputChannels = from.inputChannels;
    to.statusWord.Assign(StatusFlag::InputFiles, from.statusWord);
    // Comes last, so that it works on the event data just put in place.
    UpdateEventCounts(to, model);
}

void TakeEventDataAsRead(Model& model, const Model& asRead) {
    if (asRead.header.Kind() == model.header.Kind() && !ReadsEventData(asRead.header)) {
        // The second member takes only the EventData part of `asRead`, as a copy, so `asRead`
        // stays unchanged.
        TakeEventDataBack(model, {asRead.header, asRead});
    }
}

}  // namespace kovra::app
