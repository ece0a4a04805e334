#pragma once
// The host's asynchronous runtime: a multi-threaded io_context for tasks,
// listeners and timers, a pool for short blocking file work, and a pool for
// whole network transfers (downloads, exports), which hold their thread for as
// long as they run. Keeping them apart means a few long downloads never make a
// file_size call wait, and a slow disk never stalls a network task or the UI.
// Besides, loops of one thread each for a loopback server of many short
// connections (the local video server).
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

#include "runtime/spawn.hpp"

namespace rs::runtime {

class Runtime {
public:
    Runtime(unsigned io_threads, unsigned blocking_threads, unsigned transfer_threads);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    asio::io_context& io() { return io_; }
    asio::thread_pool& blocking_pool() { return blocking_; }

    // io_contexts run by one thread each, as many as there are io threads,
    // started on first use. A server whose connections each take a few short
    // steps serves each connection from accept to close on one of them: on the
    // shared io threads, the hand-offs between threads (a wake-up of the other
    // one for nearly every step) cost more than the steps themselves.
    std::vector<asio::io_context*> serving_loops();

    void spawn(Task task);
    void spawn_blocking(Task task);
    void spawn_transfer(Task task);

    // The same three as spawn functions, for those who take one. Each holds a
    // pointer to this runtime, so it must not outlive it.
    Spawn io_spawner();
    Spawn blocking_spawner();
    Spawn transfer_spawner();

    // Stops accepting work and joins every thread; called before the program exits.
    void shutdown();

private:
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    asio::thread_pool blocking_;
    asio::thread_pool transfers_;
    std::vector<std::thread> threads_;
    struct ServingLoop {
        asio::io_context io{1};
        asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
        std::thread thread;
    };
    std::vector<std::unique_ptr<ServingLoop>> serving_;
    std::once_flag serving_started_;
    bool stopped_ = false;
};

}  // namespace rs::runtime
