#include "linkcheck/ordered_work.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What the workers and the consuming thread share for one run.
struct Shared {
  std::mutex mutex;
  std::condition_variable item_done;   // a worker finished an item
  std::condition_variable room_freed;  // the consumer took an item, or stops
  std::size_t next_item = 0;           // the next item a worker takes
  std::size_t consumed = 0;            // items consumed so far
  bool stopping = false;
  std::vector<char> done;                   // per slot: its item is produced
  std::vector<std::exception_ptr> failure;  // per slot: what its produce threw
};

}  // namespace

unsigned processor_count() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

void OrderedWork::run(std::size_t count, const std::function<void(std::size_t, unsigned)>& produce,
                      const std::function<void(std::size_t)>& consume) const {
  if (workers_ <= 1 || count <= 1) {
    for (std::size_t item = 0; item < count; ++item) {
      produce(item, 0);
      consume(item);
    }
    return;
  }

  Shared shared;
  shared.done.assign(window_, 0);
  shared.failure.assign(window_, nullptr);
  auto work = [&](unsigned worker) {
    std::unique_lock<std::mutex> lock(shared.mutex);
    for (;;) {
      shared.room_freed.wait(lock, [&] {
        return shared.stopping || shared.next_item >= count || shared.next_item < shared.consumed + window_;
      });
      if (shared.stopping || shared.next_item >= count) return;
      const std::size_t item = shared.next_item++;
      lock.unlock();
      std::exception_ptr failure;
      try {
        produce(item, worker);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      shared.failure[item % window_] = failure;
      shared.done[item % window_] = 1;
      shared.item_done.notify_one();
    }
  };

  std::vector<std::thread> threads;
  auto stop = [&] {
    {
      std::lock_guard<std::mutex> lock(shared.mutex);
      shared.stopping = true;
    }
    shared.room_freed.notify_all();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  };
  try {
    // A thread the system will not start leaves the work to the others, and
    // without any to this thread alone.
    for (unsigned worker = 0; worker < workers_; ++worker) {
      try {
        threads.emplace_back(work, worker);
      } catch (const std::system_error&) {
        break;
      }
    }
    if (threads.empty()) {
      OrderedWork(1, window_).run(count, produce, consume);
      return;
    }
    for (std::size_t item = 0; item < count; ++item) {
      std::exception_ptr failure;
      {
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.item_done.wait(lock, [&] { return shared.done[item % window_] != 0; });
        failure = shared.failure[item % window_];
      }
      if (failure) std::rethrow_exception(failure);
      consume(item);
      {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.done[item % window_] = 0;
        shared.failure[item % window_] = nullptr;
        ++shared.consumed;
      }
      shared.room_freed.notify_all();
    }
  } catch (...) {
    stop();
    throw;
  }
  stop();
}
