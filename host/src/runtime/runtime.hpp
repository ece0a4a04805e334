#pragma once
// The host's asynchronous runtime: a multi-threaded io_context for tasks,
// listeners and timers, and a separate pool for blocking file work, so a slow
// disk never stalls a network task or the UI thread.
#include <functional>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

namespace rs::runtime {

class Runtime {
public:
    Runtime(unsigned io_threads, unsigned blocking_threads);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    asio::io_context& io() { return io_; }
    asio::thread_pool& blocking_pool() { return blocking_; }

    void spawn(std::function<void()> task);
    void spawn_blocking(std::function<void()> task);

    // Stops accepting work and joins every thread; called before the program exits.
    void shutdown();

private:
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    asio::thread_pool blocking_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

}  // namespace rs::runtime
