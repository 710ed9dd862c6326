#pragma once
// Waiting for a condition a test can see (a line in a file, a process's end), never for a
// fixed time: polled until it holds or the limit passes.

#include <chrono>
#include <thread>

namespace ruvo::test {

// Whether `holds()` became true within `limit`.
template <typename Condition>
bool wait_until(Condition holds, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace ruvo::test
