// The step loop allocates nothing: a run of twice the steps makes as many calls of the global operator new as the
// shorter one. This program replaces the global operator new to count them, and so runs alone, and not under the
// sanitizers, whose runtime owns the allocator.

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "support/files.h"
#include "verification_support/box_column_source.h"
#include "verification_support/whole_run.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace kovra::verification {
namespace {

std::string ModelFile(std::string_view model, std::string_view file) {
    return test::SourceFileText(fmt::format("tests/verification/models/{}/{}", model, file));
}

/// `text` with its one `from` made `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// A steel box column of multi-spring sections under a mass, shaken until its springs yield (from step 63 on, as
/// its progress lines count them); Newton's iterations roll the springs back to the last step. Every output goes on:
/// the damage report, the nodes and the elements at every second step.
const std::string kShakenSectionColumn =
    ShakenBoxColumnSource("Shaken multi-spring column",
                          "output damage info support reactions\noutput all node displacement acceleration "
                          "velocity\noutput all elements\noutput step interval 2\n",
                          100);

struct Counted {
    long allocations;
    std::size_t rows;  ///< the output steps
};

struct Lengthened {
    std::string_view name;
    std::string source;
    std::string_view from;  ///< the control line that sets the length of the run
    std::string_view to;    ///< the same, for about twice the steps
    std::function<void(WholeRun&)> writeRecords;
};

/// Prepares the model with KV1, counts the calls of operator new over the whole KV2 run, and reads the output steps.
Counted CountRun(const Lengthened& lengthened, const std::string& source) {
    WholeRun run;
    lengthened.writeRecords(run);
    run.Prepare(source);
    allocations = 0;
    counting = true;
    run.Analyse();
    counting = false;
    return {allocations.load(), run.Results("Ndf").Rows().size()};
}

TEST(StepAllocation, TwiceTheStepsMakeAsManyAllocations) {
    const auto none = [](WholeRun&) {};
    const Lengthened cases[] = {
        // Each interval of the record in twice the steps.
        {"bilinear_oscillator", ModelFile("bilinear_oscillator", "bilinear_oscillator.DAT"), "computation step = 5",
         "computation step = 10",
         [](WholeRun& run) {
             run.project.folder.Write("ground_x.txt", ModelFile("bilinear_oscillator", "ground_x.txt"));
         }},
        // Pushed twice as far, well beyond the hinges' yield.
        {"hinged_portal_pushover", ModelFile("hinged_portal_pushover", "hinged_portal_pushover.DAT"),
         "absolute displacement limit = 0.053", "absolute displacement limit = 0.106", none},
        // Each interval of the record in twice the steps.
        {"shaken section column", std::string(kShakenSectionColumn), "computation step = 2", "computation step = 4",
         [](WholeRun& run) {
             run.WriteRecord("ground.txt", 0.01, 1.5,
                             [](double t) { return 4 * std::sin(2 * std::numbers::pi * t / 1.4); });
         }},
    };
    for (const Lengthened& c : cases) {
        SCOPED_TRACE(c.name);
        const Counted shorter = CountRun(c, c.source);
        const Counted longer = CountRun(c, Replaced(c.source, c.from, c.to));
        RecordProperty(fmt::format("{}_steps", c.name), fmt::format("{} {}", shorter.rows, longer.rows));
        RecordProperty(fmt::format("{}_allocations", c.name),
                       fmt::format("{} {}", shorter.allocations, longer.allocations));
        ASSERT_GT(shorter.allocations, 0) << "the counting operator new is in force";
        EXPECT_GT(longer.rows, shorter.rows * 19 / 10) << "the longer run takes about twice the steps";
        EXPECT_EQ(longer.allocations, shorter.allocations) << shorter.rows << " and " << longer.rows << " output steps";
    }
}

}  // namespace
}  // namespace kovra::verification
