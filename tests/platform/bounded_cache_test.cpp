/*
 * Fills small caches past capacity and checks through Find and Size which entries remain.
 */
#include "platform/bounded_cache.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(BoundedCache, DropsTheLeastRecentlyUsedHalfWhenFull) {
    BoundedCache<int, std::string> cache(4);
    for (int key = 1; key <= 4; ++key)
        cache.Insert(key, std::to_string(key));
    // The order matters: this lookup moves 1 behind 2, 3 and 4, so inserting 5 drops half of the
    // four, 2 and 3, and leaves 4, 1 and 5.
    ASSERT_NE(cache.Find(1), nullptr); // 1 is now the most recently used
    EXPECT_EQ(cache.Insert(5, "5"), "5");
    for (const int key : {1, 4, 5}) {
        ASSERT_NE(cache.Find(key), nullptr) << key;
        EXPECT_EQ(*cache.Find(key), std::to_string(key)) << key;
    }
    for (const int key : {2, 3})
        EXPECT_EQ(cache.Find(key), nullptr) << key;
}

TEST(BoundedCache, NeverHoldsMoreThanItsCapacity) {
    BoundedCache<int, int> cache(100);
    for (int key = 0; key < 10000; ++key) {
        cache.Insert(key, key);
        ASSERT_LE(cache.Size(), 100u) << "after key " << key;
    }
    EXPECT_EQ(*cache.Find(9999), 9999);
}

} // namespace
