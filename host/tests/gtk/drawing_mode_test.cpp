// Which way the web view draws: composited on a GPU, painted on a software renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gtk/drawing_mode.hpp"

namespace {

namespace fs = std::filesystem;
using rs::platform::gtk::choose_drawing_mode;
using rs::platform::gtk::DrawingMode;
using rs::platform::gtk::has_render_node;
using rs::platform::gtk::software_gl_forced;

// A stand-in for /dev/dri holding the given entries, removed afterwards.
class DriFolder {
public:
    explicit DriFolder(std::initializer_list<const char*> entries) {
        path_ = fs::temp_directory_path() / ("rs-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path_);
        for (const char* entry : entries) std::ofstream(path_ / entry).put('\n');
    }
    ~DriFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    DriFolder(const DriFolder&) = delete;
    DriFolder& operator=(const DriFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Of the four combinations of render node and forced software, only a render node with software
// not forced gives Composited; every other pair falls back to CompositedWhenNeeded.
TEST(DrawingMode, CompositesOnlyWithARenderNodeAndNoForcedSoftware) {
    EXPECT_EQ(choose_drawing_mode(true, false), DrawingMode::Composited);
    EXPECT_EQ(choose_drawing_mode(false, false), DrawingMode::CompositedWhenNeeded);
    EXPECT_EQ(choose_drawing_mode(true, true), DrawingMode::CompositedWhenNeeded);
    EXPECT_EQ(choose_drawing_mode(false, true), DrawingMode::CompositedWhenNeeded);
}

TEST(DrawingMode, RenderNodeIsFoundByItsName) {
    // Each DriFolder here is a temporary that is removed at the end of its statement, so the
    // folders sharing one name within this test never exist at the same time.
    EXPECT_TRUE(has_render_node(DriFolder({"card0", "renderD128"}).path()));
    // A display-only card (as virtual GPUs without 3D have) draws nothing for WebKit.
    EXPECT_FALSE(has_render_node(DriFolder({"card0"}).path()));
    EXPECT_FALSE(has_render_node(DriFolder({}).path()));
    // A folder that does not exist gives false rather than an error.
    EXPECT_FALSE(has_render_node(fs::temp_directory_path() / "rs-no-such-dri-folder"));
}

TEST(DrawingMode, SoftwareRendererForcedByTheMesaVariable) {
    const struct {
        const char* value;
        bool forced;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"false", false}, {"1", true}, {"true", true}};
    for (const auto& c : cases) {
        // The streamed label replaces null with "(unset)" so a failure message can name that case.
        EXPECT_EQ(software_gl_forced(c.value), c.forced) << (c.value ? c.value : "(unset)");
    }
}

}  // namespace
