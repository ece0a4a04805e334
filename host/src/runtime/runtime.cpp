/*
 * Runs tasks on three kinds of executor: io threads that share one io_context, a blocking pool and
 * a transfer pool. The serving loops, one per io thread, are created here but start only on first
 * use. Work guards keep each io_context's run() waiting for work rather than returning. The spawn
 * functions and spawners only post tasks. shutdown stops and joins the io threads, then the
 * serving loops, then the blocking pool, then the transfer pool, and a repeat call does nothing.
 */
#include "runtime/runtime.hpp"

#include <asio/post.hpp>

namespace rs::runtime {

Runtime::Runtime(unsigned io_threads, unsigned blocking_threads, unsigned transfer_threads)
    : guard_(asio::make_work_guard(io_)), blocking_(blocking_threads), transfers_(transfer_threads) {
    threads_.reserve(io_threads);
    for (unsigned i = 0; i < io_threads; ++i) {
        threads_.emplace_back([this] { io_.run(); });
        serving_.push_back(std::make_unique<ServingLoop>());
    }
}

Runtime::~Runtime() { shutdown(); }

std::vector<asio::io_context*> Runtime::serving_loops() {
    // call_once starts each serving thread exactly once, however many callers ask.
    std::call_once(serving_started_, [this] {
        for (auto& loop : serving_) loop->thread = std::thread([io = &loop->io] { io->run(); });
    });
    std::vector<asio::io_context*> loops;
    for (auto& loop : serving_) loops.push_back(&loop->io);
    return loops;
}

void Runtime::spawn(Task task) { asio::post(io_, std::move(task)); }

void Runtime::spawn_blocking(Task task) { asio::post(blocking_, std::move(task)); }

void Runtime::spawn_transfer(Task task) { asio::post(transfers_, std::move(task)); }

Spawn Runtime::io_spawner() {
    return [this](Task task) { spawn(std::move(task)); };
}

Spawn Runtime::blocking_spawner() {
    return [this](Task task) { spawn_blocking(std::move(task)); };
}

Spawn Runtime::transfer_spawner() {
    return [this](Task task) { spawn_transfer(std::move(task)); };
}

void Runtime::shutdown() {
    // The destructor calls shutdown again after an explicit call, and this flag makes that second
    // call do nothing.
    if (stopped_) return;
    stopped_ = true;
    guard_.reset();
    // stop makes run() return at once, so tasks still queued on io_ are abandoned rather than
    // drained.
    io_.stop();
    for (auto& t : threads_) t.join();
    // Marks the loops as started, so a late first use cannot start them now.
    std::call_once(serving_started_, [] {});
    for (auto& loop : serving_) {
        loop->guard.reset();
        loop->io.stop();
        // A loop that was never started has no thread to join.
        if (loop->thread.joinable()) loop->thread.join();
    }
    blocking_.stop();
    blocking_.join();
    transfers_.stop();
    transfers_.join();
}

}  // namespace rs::runtime
