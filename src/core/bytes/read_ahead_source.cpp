#include "core/bytes/read_ahead_source.h"

#include <algorithm>
#include <cstring>

#include "core/bytes/block_size.h"

namespace vendral {

ReadAheadSource::ReadAheadSource(std::unique_ptr<ByteSource> source, std::size_t blocks,
                                 std::size_t block_size)
    : source_(std::move(source)), block_size_(block_size), blocks_(std::max<std::size_t>(blocks, 1)) {
  for (Block& block : blocks_) block.data = std::make_unique_for_overwrite<char[]>(block_size_);
  thread_ = std::thread([this] { ReadAhead(); });
}

ReadAheadSource::~ReadAheadSource() { StopReading(); }

void ReadAheadSource::StopReading() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  block_taken_.notify_one();
  if (thread_.joinable()) thread_.join();
  source_->StopReading();
}

void ReadAheadSource::ReadAhead() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (filled_ == blocks_.size()) block_taken_.wait(lock, [this] { return stopping_ || filled_ <= blocks_.size() - Half(); });
    if (stopping_) return;
    // The reader never touches a block that is not filled, so this one is
    // the thread's alone while it reads.
    Block& block = blocks_[(first_ + filled_) % blocks_.size()];
    lock.unlock();
    // The block is filled before it is handed over: a hand-over for every
    // small piece a decoder gives would cost more than the piece.
    std::exception_ptr failure;
    std::size_t got = 0;
    bool ended = false;
    try {
      while (got < block_size_ && !ended) {
        const std::size_t more = source_->Read(block.data.get() + got, block_size_ - got);
        got += more;
        ended = more == 0;
      }
    } catch (...) {
      failure = std::current_exception();
      ended = true;
    }
    const std::uint64_t stored = source_->StoredBytesRead();
    lock.lock();
    if (got > 0) {  // before the end or the failure that follows it
      block.size = got;
      block.taken = 0;
      block.stored = stored;
      // The reader is woken when half the ring waits, not for each block: a
      // wake for every block costs more than the tool's work on it.
      if (++filled_ == Half()) block_filled_.notify_one();
    }
    if (ended) {
      failure_ = failure;
      ended_ = true;
      block_filled_.notify_one();
      return;
    }
  }
}

void ReadAheadSource::GiveBackHeld() {
  if (!held_) return;
  held_ = false;
  std::unique_lock lock(mutex_);
  first_ = (first_ + 1) % blocks_.size();
  const bool wake = --filled_ == blocks_.size() - Half();
  lock.unlock();
  if (wake) block_taken_.notify_one();
}

std::string_view ReadAheadSource::ReadInPlace(char*, std::size_t size) {
  GiveBackHeld();
  std::unique_lock lock(mutex_);
  if (filled_ == 0) block_filled_.wait(lock, [this] { return filled_ >= Half() || ended_ || stopping_; });
  if (filled_ == 0) {
    if (failure_) std::rethrow_exception(failure_);
    return {};
  }
  Block& block = blocks_[first_];
  lock.unlock();
  // The thread fills only blocks that are not filled: this one is the
  // reader's until it is given back at the next call.
  const std::size_t count = std::min(size, block.size - block.taken);
  const std::string_view bytes(block.data.get() + block.taken, count);
  block.taken += count;
  if (block.taken == block.size) {
    stored_taken_ = block.stored;
    held_ = true;
  }
  return bytes;
}

std::size_t ReadAheadSource::Read(char* data, std::size_t size) {
  const std::string_view bytes = ReadInPlace(data, size);
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  GiveBackHeld();
  return bytes.size();
}

std::unique_ptr<ByteSource> ReadAhead(std::unique_ptr<ByteSource> source) {
  // Up to 1 MiB waits for the tool: enough to ride out a slow block of the
  // decoder or the disk, little beside the tool's own memory.
  constexpr std::size_t kBlocks = 8;
  return std::make_unique<ReadAheadSource>(std::move(source), kBlocks, 4 * kBlockSize);
}

}  // namespace vendral
