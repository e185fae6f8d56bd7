/*
 * Puts the qolt loop tracer behind the bench's HdTracer interface: Initialize picks the record
 * type for the model and must come before Entry, which passes each increment on to the same tracer
 * object.
 */
#include "main/hd/bench/tracer.h"

#include "formats/bytes.h"
#include "qolt/loop_tracer.h"

namespace kovra::app {
namespace {

class LoopTracerAdapter final : public HdTracer {
public:
    void Initialize(HdModel model, std::span<const std::byte> parameters, HdStateBuffer& state,
                    bool skeletonOnly) override {
        // A material model traces one spring group of an M-type record; every other model a whole record.
        const qolt::TestedRecord record = IsMaterialModel(model)
                                              ? qolt::TestedRecord(std::cref(RecordAt<SpringGroup>(parameters, 0)))
                                              : qolt::TestedRecord(std::cref(RecordAt<HdRecord>(parameters, 0)));
        // The record goes in by std::cref, so no copy is made here and it still refers to the
        // caller's parameter bytes.
        qolt::QOLT_initialize(tracer_, unsigned(IndexOf(model)), record, state, skeletonOnly);
    }
    std::uint32_t Entry(std::span<float> out, float increment) override {
        return qolt::QOLT_entry(tracer_, out, increment);
    }

private:
    qolt::LoopTracer tracer_;
};

}  // namespace

std::unique_ptr<HdTracer> MakeLoopTracer() {
    return std::make_unique<LoopTracerAdapter>();
}

}  // namespace kovra::app
