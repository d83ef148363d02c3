// Work items done on a few threads and handed back in their order: item i
// is produced on some worker, then consumed on the calling thread after
// items 0 to i-1. At most `window` items are produced ahead of the one
// consumed, so that the caller can keep their results in `window` slots,
// slot i % window for item i.
#pragma once

#include <cstddef>
#include <functional>

class OrderedWork {
 public:
  // `workers` threads produce the items (0 or 1: the calling thread does
  // everything itself, item by item).
  OrderedWork(unsigned workers, std::size_t window) : workers_(workers), window_(window < 1 ? 1 : window) {}

  unsigned workers() const { return workers_ < 1 ? 1 : workers_; }
  std::size_t window() const { return window_; }

  // Produces and consumes items 0 to count-1. produce(item, worker) runs on
  // worker number `worker` (below workers()), never at the same time as
  // another produce of the same worker; consume(item) runs on the calling
  // thread once item is produced. An exception thrown by produce is thrown
  // again here when its item's turn comes (the items before it consumed);
  // one thrown by consume, at once. Either way no worker runs any more when
  // run returns.
  void run(std::size_t count, const std::function<void(std::size_t item, unsigned worker)>& produce,
           const std::function<void(std::size_t item)>& consume) const;

 private:
  unsigned workers_;
  std::size_t window_;
};

// The number of threads for work that keeps every processor busy.
unsigned processor_count();
