/*
 * Checks the runtime's threads by posting tasks and recording which thread runs them. Serving
 * loops start lazily on first request, each on its own thread, separate from io() and the caller,
 * and shutdown stops them whether or not they were ever started.
 */
#include <gtest/gtest.h>

#include <asio/post.hpp>

#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include "runtime/runtime.hpp"

namespace {

using namespace std::chrono_literals;

// The thread that runs a task posted to ctx.
std::thread::id thread_of(asio::io_context& ctx) {
    // Blocks until the posted task reports its thread; the expectation flags a loop that does not
    // run it within 10 s.
    std::promise<std::thread::id> ran;
    asio::post(ctx, [&] { ran.set_value(std::this_thread::get_id()); });
    auto id = ran.get_future();
    EXPECT_EQ(id.wait_for(10s), std::future_status::ready);
    return id.get();
}

TEST(Runtime, EachServingLoopRunsItsTasksOnOneThreadOfItsOwn) {
    // Built with (2, 1, 1), the runtime gives two serving loops.
    rs::runtime::Runtime runtime(2, 1, 1);
    std::set<std::thread::id> io_threads;
    for (int i = 0; i < 20; ++i) io_threads.insert(thread_of(runtime.io()));

    // Asked for from several threads at once; the loops start on first use.
    std::vector<std::future<std::vector<std::thread::id>>> asked;
    for (int i = 0; i < 8; ++i) {
        // Eight concurrent first requests must all see the same two loops, each on a distinct
        // thread.
        asked.push_back(std::async(std::launch::async, [&] {
            std::vector<std::thread::id> ids;
            for (asio::io_context* loop : runtime.serving_loops()) ids.push_back(thread_of(*loop));
            return ids;
        }));
    }
    const std::vector<std::thread::id> first = asked[0].get();
    ASSERT_EQ(first.size(), 2u) << "as many as there are io threads";
    EXPECT_NE(first[0], first[1]);
    for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i].get(), first);
    for (const auto id : first) {
        // No serving loop may share a thread with io() or with the test thread.
        EXPECT_EQ(io_threads.count(id), 0u);
        EXPECT_NE(id, std::this_thread::get_id());
    }

    runtime.shutdown();
    // Shutdown stops the serving loops along with the rest.
    for (asio::io_context* loop : runtime.serving_loops()) EXPECT_TRUE(loop->stopped()) << "shut down with the rest";
}

TEST(Runtime, ShutsDownWithoutEverStartingTheServingLoops) {
    rs::runtime::Runtime runtime(1, 1, 1);
    EXPECT_NE(thread_of(runtime.io()), std::this_thread::get_id());
    runtime.shutdown();
    // Loops requested only after shutdown are already stopped.
    for (asio::io_context* loop : runtime.serving_loops()) EXPECT_TRUE(loop->stopped());
}

}  // namespace
