#pragma once
// A thread with a stack size of the caller's choosing, for start-up work that
// needs more stack than the main thread is sure to have.
#include <cstddef>
#include <functional>

namespace rs::platform {

// Runs work on a new thread with the given stack size and waits for it. False when
// the thread could not be created.
bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace rs::platform
