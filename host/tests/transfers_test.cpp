// The program's transfers as quitting and relaunching see them: stopped together,
// waited for with a bound.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "app/transfers.hpp"
#include "downloads/download_video.hpp"
#include "export/export_clip.hpp"
#include "runtime/runtime.hpp"
#include "support/test_http_server.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using rs::testing::Route;

// A missing file counts as size 0, so polling can start before the .part file exists.
std::uintmax_t size_or_zero(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Polls every 5 ms for up to 1000 tries, about 5 s, then checks once more.
bool wait_until(const std::function<bool()>& ready) {
    for (int i = 0; i < 1000; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return ready();
}

// Members are built in order: server and folder, then the runtime, then transfers on the runtime's
// transfer spawner; they are destroyed in reverse, so transfers go before the runtime.
class TransfersTest : public ::testing::Test {
protected:
    rs::testing::TestHttpServer server;
    rs::testing::TempDir temp;
    fs::path videos = temp.path() / "videos";
    fs::path downloads = temp.path() / "Downloads";
    rs::runtime::Runtime runtime{1, 1, 4};
    rs::app::Transfers transfers{runtime.transfer_spawner()};

    std::future<rs::Result<void>> download(const std::string& video, const std::string& path) {
        // The promise sits in a shared_ptr so the completion callback stays copyable; files are
        // saved in videos under the video id plus ".mp4".
        auto answer = std::make_shared<std::promise<rs::Result<void>>>();
        rs::downloads::start_download(
            transfers.downloads(), {"m1", video, server.url(path), video + ".mp4"},
            [this] { return rs::Result<fs::path>(videos); }, nullptr, transfers.spawner(),
            [answer](rs::Result<void> done) { answer->set_value(std::move(done)); });
        return answer->get_future();
    }

    std::future<rs::Result<fs::path>> export_clip(const std::string& path) {
        auto answer = std::make_shared<std::promise<rs::Result<fs::path>>>();
        // export_clip returns its result from a single call, so it runs on the transfer spawner
        // with transfers.export_stop(), which lets stop() reach it.
        transfers.spawner()([this, path, answer] {
            answer->set_value(rs::clip_export::export_clip({"GET", server.url(path), nullptr, "t", "clip.mp4"},
                                                           [this] { return rs::Result<fs::path>(downloads); },
                                                           transfers.export_stop()));
        });
        return answer->get_future();
    }

    void TearDown() override {
        // Whatever a test left running ends before the runtime joins its threads.
        transfers.stop();
    }
};

template <typename T>
std::string error_of(std::future<rs::Result<T>>& f) {
    // Waits at most 5 s: "<no answer>" if nothing came, "<ok>" on success, otherwise the error
    // text.
    if (f.wait_for(5s) != std::future_status::ready) return "<no answer>";
    auto result = f.get();
    return result.ok() ? "<ok>" : result.error();
}

TEST_F(TransfersTest, StopEndsStalledDownloadsAndExportsAndTheWaitSeesThemGo) {
    // The server sends 64 KiB of a 1 MiB body and then nothing, so both transfers stall with
    // exactly 64 KiB in their part files.
    server.route("/stall", Route::stalled(rs::testing::pattern_bytes(1 << 20), 64 * 1024));
    auto video = download("v1", "/stall");
    auto clip = export_clip("/stall");
    ASSERT_TRUE(wait_until([&] {
        return size_or_zero(videos / "v1.mp4.part") == 64 * 1024 && size_or_zero(downloads / "clip.mp4.part") == 64 * 1024;
    }));
    // While both are stalled, a zero wait reports not idle.
    EXPECT_FALSE(transfers.wait_until_idle(0ms));

    transfers.stop();
    EXPECT_TRUE(transfers.wait_until_idle(5s));
    EXPECT_EQ(error_of(video), "cancelled");
    EXPECT_EQ(error_of(clip), "cancelled");
    // Nothing half written carries a final name, and nothing partial stays.
    EXPECT_TRUE(fs::is_empty(videos));
    EXPECT_TRUE(fs::is_empty(downloads));
}

TEST_F(TransfersTest, AfterAStopNothingStartsUntilResumed) {
    server.route("/video", Route::ok("bytes"));
    // Stopped before either starts, both are refused with "cancelled" and leave no file.
    transfers.stop();
    auto refused = download("v1", "/video");
    EXPECT_EQ(error_of(refused), "cancelled");
    auto refused_clip = export_clip("/video");
    EXPECT_EQ(error_of(refused_clip), "cancelled");
    EXPECT_FALSE(fs::exists(videos / "v1.mp4"));
    EXPECT_FALSE(fs::exists(downloads / "clip.mp4"));

    // After resume the same requests complete under their final names.
    transfers.resume();
    auto video = download("v1", "/video");
    EXPECT_EQ(error_of(video), "<ok>");
    EXPECT_EQ(rs::testing::read_file(videos / "v1.mp4"), "bytes");
    auto clip = export_clip("/video");
    EXPECT_EQ(error_of(clip), "<ok>");
    EXPECT_EQ(rs::testing::read_file(downloads / "clip.mp4"), "bytes");
}

TEST_F(TransfersTest, TheWaitIsBoundedWhenATaskIgnoresTheStop) {
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> began;
    // This task never looks at the stop: the wait stays false while it blocks and turns true once
    // it is released.
    transfers.spawner()([released, &began] {
        began.set_value();
        released.wait();  // a write to a disk that hangs, say
    });
    began.get_future().wait();
    transfers.stop();
    EXPECT_FALSE(transfers.wait_until_idle(50ms));

    release.set_value();
    EXPECT_TRUE(transfers.wait_until_idle(5s));
}

TEST_F(TransfersTest, ATaskDroppedUnrunStillEndsItsCount) {
    // A pool that is never going to run what it was given.
    std::vector<rs::runtime::Task> shelf;
    // The spawner only stores tasks. Clearing the shelf destroys the unrun task, and the second
    // wait shows its count ended with it.
    rs::app::Transfers shelved([&shelf](rs::runtime::Task task) { shelf.push_back(std::move(task)); });
    shelved.spawner()([] {});
    EXPECT_FALSE(shelved.wait_until_idle(0ms));
    shelf.clear();
    EXPECT_TRUE(shelved.wait_until_idle(0ms));
}

}  // namespace
