/*
 * Releases items through the cache and reads the outcome from a log that the test owns. Each
 * Counted item appends its id on a successful Dispose, so the log shows both the order and the
 * number of releases. An item set to fail throws instead.
 */
#include "core/helpers/disposables_cache.h"

#include <gtest/gtest.h>

#include "engine/reactive/observable.h"

namespace lv {
namespace {

struct Counted final : eng::IDisposable {
    std::vector<int>* log;
    int id;
    bool fail = false;
    Counted(std::vector<int>* l, int i) : log(l), id(i) {}
    // The throw comes before the push, so a failed release leaves no id behind.
    void Dispose() override {
        if (fail) {
            throw std::runtime_error("dispose failed");
        }
        log->push_back(id);
    }
};

TEST(DisposablesCacheTest, DisposeAllInOrderKeepsTheCacheUsableAndDisposeRunsOnce) {
    std::vector<int> log;
    DisposablesCache cache;
    cache.DisposeAll();
    EXPECT_EQ(cache.Count(), 0);
    cache.Add(std::make_shared<Counted>(&log, 1));
    cache.Add(std::make_shared<Counted>(&log, 2));
    cache.DisposeAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(cache.Count(), 0);

    eng::Subject<> subject;
    int heard = 0;
    cache.Add(subject.Subscribe([&] { ++heard; }));
    cache.Add(std::make_shared<Counted>(&log, 3));
    subject.OnNext();
    cache.Dispose();
    cache.Dispose();
    subject.OnNext();
    // Only the first OnNext is heard, because the cache released the subscription before the
    // second.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(DisposablesCacheTest, AFailingItemStopsTheReleaseAndKeepsTheRest) {
    std::vector<int> log;
    DisposablesCache cache;
    auto bad = std::make_shared<Counted>(&log, 1);
    bad->fail = true;
    cache.Add(bad);
    cache.Add(std::make_shared<Counted>(&log, 2));
    EXPECT_THROW(cache.DisposeAll(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // The failing item comes first, so item 2 is never reached and both stay in the cache.
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(cache.Remove(bad));
    EXPECT_FALSE(cache.Contains(bad));
    EXPECT_FALSE(cache.Remove(bad));
}

}  // namespace
}  // namespace lv
