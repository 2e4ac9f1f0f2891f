/*
 * Hands full buffers to a thread that writes them to the file in the order given, trading each for
 * an empty one so that no bytes are copied. The writer and the thread share waiting_, empty_,
 * writing_ and refusal_ under one mutex. The thread sleeps until half the buffers wait, or until
 * Finish or the destructor asks for everything. The first nonzero write code is kept in refusal_.
 * After that, blocks are dropped unwritten and Write and Finish return that code.
 */
#include "core/bytes/write_behind.h"

#include <algorithm>
#include <utility>

namespace vendral {

WriteBehind::WriteBehind(platform::FileHandle file, std::size_t buffers, std::size_t buffer_size)
    : file_(file), buffers_(std::max<std::size_t>(buffers, 1)) {
  for (std::size_t k = 0; k < buffers_; ++k) {
    empty_.push_back(std::make_unique_for_overwrite<char[]>(buffer_size));
  }
  thread_ = std::thread([this] { Run(); });
}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  block_waits_.notify_one();
  thread_.join();
}

int WriteBehind::Write(std::unique_ptr<char[]>& buffer, std::size_t size) {
  std::unique_lock lock(mutex_);
  block_written_.wait(lock, [this] { return !empty_.empty() || refusal_ != 0; });
  if (refusal_ != 0) return refusal_;
  waiting_.push_back({std::exchange(buffer, std::move(empty_.back())), size});
  empty_.pop_back();
  // A sleeping thread is woken once half the buffers wait, not for each:
  // a wake for every block costs more than the writing saves.
  const bool wake = waiting_.size() == Half();
  lock.unlock();
  if (wake) block_waits_.notify_one();
  return 0;
}

int WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  finishing_ = true;
  block_waits_.notify_one();
  // writing_ is needed because waiting_ is already empty while the thread still writes the last
  // block it took.
  block_written_.wait(lock, [this] { return (waiting_.empty() && !writing_) || refusal_ != 0; });
  finishing_ = false;
  return refusal_;
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (waiting_.empty()) {
      block_waits_.wait(lock, [this] {
        return waiting_.size() >= Half() || (finishing_ && !waiting_.empty()) || stopping_;
      });
      // A stop drains first: the loop returns only once waiting_ is empty, so blocks handed over
      // before the destructor are still written.
      if (waiting_.empty()) return;  // stopping, with everything written
    }
    Block block = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    lock.unlock();
    const int code = refusal_ == 0 ? platform::WriteFile(file_, block.data.get(), block.size) : 0;
    lock.lock();
    writing_ = false;
    if (refusal_ == 0) refusal_ = code;
    empty_.push_back(std::move(block.data));
    block_written_.notify_one();
  }
}

}  // namespace vendral
