#include "linkcheck/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct PoolShape {
  unsigned workers;
  std::size_t window;
};
const PoolShape shapes[] = {{0, 1}, {1, 4}, {2, 1}, {2, 3}, {4, 8}};

// Every item is produced once, on a worker below workers(), and consumed in
// order from its slot.
TEST(OrderedWork, ConsumesEveryItemInOrder) {
  for (const PoolShape& shape : shapes) {
    const OrderedWork work(shape.workers, shape.window);
    const std::size_t count = 200;
    std::vector<std::size_t> slots(work.window());
    std::vector<std::size_t> consumed;
    std::atomic<bool> wrong_worker{false};
    work.run(
        count,
        [&](std::size_t item, unsigned worker) {
          if (worker >= work.workers()) wrong_worker = true;
          slots[item % slots.size()] = item * item;
        },
        [&](std::size_t item) {
          EXPECT_EQ(slots[item % slots.size()], item * item);
          consumed.push_back(item);
        });
    EXPECT_FALSE(wrong_worker);
    ASSERT_EQ(consumed.size(), count) << shape.workers;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(consumed[i], i);
  }
}

// A failing item is thrown again in its turn, after every item before it
// was consumed; a failing consume ends the run at once.
TEST(OrderedWork, FailuresComeInTheirTurn) {
  for (const PoolShape& shape : shapes) {
    const OrderedWork work(shape.workers, shape.window);
    std::vector<std::size_t> consumed;
    try {
      work.run(
          50,
          [](std::size_t item, unsigned) {
            if (item == 17 || item == 30) throw std::runtime_error("item " + std::to_string(item));
          },
          [&](std::size_t item) { consumed.push_back(item); });
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& failure) {
      EXPECT_STREQ(failure.what(), "item 17");
    }
    EXPECT_EQ(consumed.size(), 17u) << shape.workers;

    consumed.clear();
    EXPECT_THROW(work.run(
                     50, [](std::size_t, unsigned) {},
                     [&](std::size_t item) {
                       if (item == 5) throw std::logic_error("consume");
                       consumed.push_back(item);
                     }),
                 std::logic_error);
    EXPECT_EQ(consumed.size(), 5u);
  }
}

}  // namespace
