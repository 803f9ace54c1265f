#include "platform/ads/ad_event.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

// Two events count their handlers from one each, so the first handler of each has the same
// number: a handle must still reach only its own.
TEST(AdEvent, AHandleDetachesItsOwnHandlerAndNoOther) {
    AdEvent<const std::string&> loaded;
    AdEvent<> closed;
    std::string heard;
    AdHandle first = loaded.attach([&heard](const std::string& m) { heard += "first:" + m + " "; });
    AdHandle second = loaded.attach([&heard](const std::string& m) { heard += "second:" + m + " "; });
    AdHandle onClosed = closed.attach([&heard] { heard += "closed "; });
    ASSERT_EQ(loaded.attachedEver(), 2);
    ASSERT_EQ(closed.attachedEver(), 1);

    first.detach();
    EXPECT_FALSE(first.attached());
    EXPECT_TRUE(second.attached());
    loaded.raise("a");
    closed.raise();
    EXPECT_EQ(heard, "second:a closed ");

    // Detaching again, or a handle never attached, changes nothing.
    first.detach();
    AdHandle none;
    none.detach();
    heard.clear();
    loaded.raise("b");
    closed.raise();
    EXPECT_EQ(heard, "second:b closed ");
    EXPECT_EQ(loaded.size(), 1u);

    // A handler attached after a detach is detached by its own handle too.
    AdHandle third = loaded.attach([&heard](const std::string& m) { heard += "third:" + m + " "; });
    second.detach();
    heard.clear();
    loaded.raise("c");
    closed.raise();
    EXPECT_EQ(heard, "third:c closed ");
    third.detach();
    onClosed.detach();
    EXPECT_EQ(loaded.size(), 0u);
    EXPECT_EQ(closed.size(), 0u);
}

// A handler that detaches itself while the event is raised: the others of that raise still run.
TEST(AdEvent, AHandlerMayDetachItselfWhileRaised) {
    AdEvent<> rewarded;
    int once = 0, always = 0;
    AdHandle self;
    self = rewarded.attach([&] {
        ++once;
        self.detach();
    });
    rewarded.attach([&always] { ++always; });
    rewarded.raise();
    rewarded.raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

}  // namespace
}  // namespace mw
