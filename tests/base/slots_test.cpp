#include "base/slots.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A slot that counts its constructions and destructions, to see which slots
// the room made and which it destroyed.
struct Counted {
  static inline int made = 0;
  static inline int destroyed = 0;
  Counted() { ++made; }
  ~Counted() { ++destroyed; }
  std::string Text = "fresh";
};

class SlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { Counted::made = Counted::destroyed = 0; }
};

TEST_F(SlotsTest, DestroysTheSlotsMadeAndNoOther) {
  {
    base::Slots<Counted> slots(6);
    EXPECT_EQ(Counted::made, 0);  // the room is not touched
    slots.Make(4).Text = "four";
    std::span<Counted> run = slots.MakeRun(1, 2);
    EXPECT_EQ(run.size(), 2u);
    EXPECT_EQ(&run[0], &slots[1]);
    EXPECT_EQ(Counted::made, 3);
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots.Made(i), i == 1 || i == 2 || i == 4) << i;
    EXPECT_EQ(slots[4].Text, "four");
    EXPECT_EQ(slots[2].Text, "fresh");
    EXPECT_EQ(slots.IfMade(4), &slots[4]);
    EXPECT_EQ(slots.IfMade(0), nullptr);
    EXPECT_EQ(slots.IfMade(5), nullptr);
  }
  EXPECT_EQ(Counted::destroyed, 3);
}

TEST_F(SlotsTest, NoSlotsAndNoneMade) {
  { base::Slots<Counted> none(0); }
  { base::Slots<Counted> unmade(100); }
  EXPECT_EQ(Counted::made, 0);
  EXPECT_EQ(Counted::destroyed, 0);
}

// A run whose construction throws leaves none of its slots made, so none is
// destroyed twice.
struct ThrowsOnThird {
  static inline int made = 0;
  static inline int destroyed = 0;
  ThrowsOnThird() {
    if (++made == 3) throw std::runtime_error("third");
  }
  ~ThrowsOnThird() { ++destroyed; }
};

TEST(SlotsFailureTest, ARunThatThrowsIsNotMade) {
  {
    base::Slots<ThrowsOnThird> slots(4);
    EXPECT_THROW(slots.MakeRun(0, 4), std::runtime_error);
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_FALSE(slots.Made(i)) << i;
    EXPECT_EQ(ThrowsOnThird::destroyed, 2);  // the two made before the throw, by the run itself
  }
  EXPECT_EQ(ThrowsOnThird::destroyed, 2);
}

#ifndef NDEBUG
TEST(SlotsDeathTest, ReadingAnUnmadeSlotAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the pool may have left threads
  base::Slots<std::string> slots(3);
  slots.Make(0);
  EXPECT_DEATH((void)slots[1], "slot read before it was made");
  const base::Slots<std::string>& constant = slots;
  EXPECT_DEATH((void)constant[2], "slot read before it was made");
  EXPECT_DEATH(slots.Make(0), "slot made twice");
}
#endif

}  // namespace
