/*
 * Checks how a ModelStore tells its subscribers of a change, and how a Subscription ends: by End,
 * by destruction or by assignment of another. The callbacks note a letter in a list, so the checks
 * cover both who was told and in which order.
 */
#include "main/model/model_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kovra::app {
namespace {

TEST(ModelStore, TellsEverySubscriberUntilItsSubscriptionEnds) {
    ModelStore store;
    std::vector<char> told;
    // The optional lets the test destroy this subscription at a moment of its choice.
    std::optional<ModelStore::Subscription> b;
    auto a = store.Subscribe([&] { told.push_back('a'); });
    b = store.Subscribe([&] { told.push_back('b'); });
    store.MarkChanged(Change::ModelData);
    EXPECT_EQ(told, (std::vector{'a', 'b'}));
    EXPECT_TRUE(store.changes.Has(Change::ModelData));

    b.reset();
    told.clear();
    store.NotifyChanged();
    EXPECT_EQ(told, std::vector{'a'});

    // A moved subscription goes on; the one it left is empty.
    ModelStore::Subscription moved = std::move(a);
    told.clear();
    store.NotifyChanged();
    EXPECT_EQ(told, std::vector{'a'});
    moved.End();
    told.clear();
    store.NotifyChanged();
    EXPECT_TRUE(told.empty());
}

TEST(ModelStore, ASubscriberMayEndAnotherOrItselfWhileItIsTold) {
    ModelStore store;
    std::vector<char> told;
    ModelStore::Subscription second;
    ModelStore::Subscription self;
    auto first = store.Subscribe([&] {
        told.push_back('1');
        second.End();
    });
    second = store.Subscribe([&] { told.push_back('2'); });
    self = store.Subscribe([&] {
        told.push_back('3');
        // The callback runs on after ending itself and still uses its captures, so the store must
        // keep it alive until it returns. Assigning to first also ends the subscription of '1',
        // which leaves only '4' for the next change.
        self.End();
        // One that joins now hears from the next change on.
        first = store.Subscribe([&] { told.push_back('4'); });
    });
    store.NotifyChanged();
    EXPECT_EQ(told, (std::vector{'1', '3'}));
    told.clear();
    store.NotifyChanged();
    EXPECT_EQ(told, std::vector{'4'});
}

TEST(ModelStore, ASubscriptionMayOutliveTheStore) {
    ModelStore::Subscription left;
    {
        ModelStore store;
        left = store.Subscribe([] {});
    }
    // There is no value to check: End must merely cope with a store that no longer exists.
    left.End();
}

}  // namespace
}  // namespace kovra::app
