#pragma once
// How commands and services start work without knowing the runtime: a spawn
// function takes a task and runs it later on a thread of one pool. Taking the
// function rather than the runtime lets a test run the task inline and leaves the
// choice of pool to whoever wires the host together.
#include <functional>

namespace rs::runtime {

using Task = std::function<void()>;
using Spawn = std::function<void(Task)>;

}  // namespace rs::runtime
