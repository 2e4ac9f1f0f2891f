// Writes a file's blocks on a thread of its own, in the order they are
// handed over, so that the system's copy into the file hides behind the
// tool's work on the blocks after. Buffers go round: the writer hands a
// full one over and takes an empty one back, with no copy.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace vendral {

class WriteBehind {
 public:
  // buffers: how many buffers of buffer_size bytes may wait to be written.
  WriteBehind(platform::FileHandle file, std::size_t buffers, std::size_t buffer_size);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Writes what waits, then ends the thread.
  ~WriteBehind();

  // Hands the first size bytes of buffer over, to be written after those
  // handed over before, and gives buffer an empty one in exchange (waiting
  // while every one waits to be written). Returns 0, or the code of a write
  // the file refused: that refusal ends the writing, and nothing handed
  // over from then on is written.
  int Write(std::unique_ptr<char[]>& buffer, std::size_t size);
  // Waits until everything handed over is written. Returns as Write does.
  int Finish();

 private:
  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
  };

  void Run();
  std::size_t Half() const { return (buffers_ + 1) / 2; }

  const platform::FileHandle file_;
  const std::size_t buffers_;
  std::deque<Block> waiting_;
  std::vector<std::unique_ptr<char[]>> empty_;
  bool writing_ = false;  // the thread writes a block it took from waiting_
  bool finishing_ = false;  // the writer waits for everything to be written
  bool stopping_ = false;
  int refusal_ = 0;
  std::mutex mutex_;
  std::condition_variable block_waits_;
  std::condition_variable block_written_;
  std::thread thread_;
};

}  // namespace vendral
