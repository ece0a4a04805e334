/*
 * Checks that the build's version string equals the version field of the web package file at
 * RS_WEB_PACKAGE and splits into three numbers. It also checks that split_path_list splits on
 * colons and drops empty pieces.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/config.hpp"
#include "util/version.hpp"

namespace {

TEST(Config, TheVersionIsTheWebPackages) {
    std::ifstream in(RS_WEB_PACKAGE);
    ASSERT_TRUE(in) << RS_WEB_PACKAGE;
    // With exceptions turned off, bad JSON gives a discarded value, so a broken file fails the
    // contains check instead of throwing.
    const auto package = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(package.contains("version")) << RS_WEB_PACKAGE;
    const std::string version = rs::app::build_config().version;
    EXPECT_EQ(version, package["version"].get<std::string>());
    // Automation hands the three numbers to WebKit.
    EXPECT_TRUE(rs::util::version_numbers(version).has_value()) << version;
}

TEST(Config, TheRegisteringExecutablesAreAListOfPaths) {
    EXPECT_EQ(rs::app::split_path_list("/usr/local/bin/rallyscope:/src/build/host/rallyscope"),
              (std::vector<std::string>{"/usr/local/bin/rallyscope", "/src/build/host/rallyscope"}));
    EXPECT_EQ(rs::app::split_path_list("/only"), std::vector<std::string>{"/only"});
    EXPECT_TRUE(rs::app::split_path_list("").empty());
    EXPECT_EQ(rs::app::split_path_list(":/a::/b:"), (std::vector<std::string>{"/a", "/b"}));
}

}  // namespace
