/*
 * Tests the storage helpers against a real temporary folder. It checks the text os_error builds
 * from an errno value or an error_code, and that create_folder makes nested folders but fails when
 * a file blocks the path. It also checks that PartFile writes to a ".part" file beside the
 * destination, moves it over the destination on finish and deletes it on discard.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "storage/folder.hpp"
#include "storage/os_error.hpp"
#include "storage/part_file.hpp"
#include "support/test_http_server.hpp"

namespace {

namespace fs = std::filesystem;

TEST(OsError, SystemTextWithTheNumber) {
    // The expected text is the system message followed by "(os error N)"; the int and error_code
    // forms give the same shape.
    EXPECT_EQ(rs::storage::os_error(ENOENT), "No such file or directory (os error 2)");
    EXPECT_EQ(rs::storage::os_error(std::error_code(EACCES, std::generic_category())),
              "Permission denied (os error 13)");
}

TEST(Folder, CreatesMissingParentsAndReportsAFileInTheWay) {
    rs::testing::TempDir temp;
    const fs::path nested = temp.path() / "a" / "b" / "c";
    ASSERT_TRUE(rs::storage::create_folder(nested).ok());
    EXPECT_TRUE(fs::is_directory(nested));
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(rs::storage::create_folder(nested).ok()) << "an existing folder is fine";

    std::ofstream(temp.path() / "file") << "x";
    // A regular file stands where a parent folder is needed, so creation fails; only the prefix
    // and the trailing os error are checked.
    const auto blocked = rs::storage::create_folder(temp.path() / "file" / "sub");
    ASSERT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.error().starts_with("Failed to create directory: ")) << blocked.error();
    EXPECT_TRUE(blocked.error().ends_with("(os error 20)")) << blocked.error();
}

TEST(PartFile, WritesBesideTheDestinationAndRenamesAtTheEnd) {
    rs::testing::TempDir temp;
    const fs::path destination = temp.path() / "video.mp4";
    std::ofstream(destination) << "old";
    auto part = rs::storage::PartFile::create(destination);
    ASSERT_TRUE(part.ok()) << part.error();
    EXPECT_EQ(part->path(), temp.path() / "video.mp4.part");
    ASSERT_TRUE(part->write("new ").ok());
    ASSERT_TRUE(part->write("bytes").ok());
    // Until finish, writes land only in video.mp4.part.
    EXPECT_EQ(rs::testing::read_file(destination), "old") << "the final name is untouched until the end";
    ASSERT_TRUE(part->finish().ok());
    EXPECT_EQ(rs::testing::read_file(destination), "new bytes");
    EXPECT_FALSE(fs::exists(temp.path() / "video.mp4.part"));

    auto dropped = rs::storage::PartFile::create(temp.path() / "other.mp4");
    ASSERT_TRUE(dropped.ok());
    ASSERT_TRUE(dropped->write("half").ok());
    // After discard neither the part file nor a destination is left.
    dropped->discard();
    EXPECT_FALSE(fs::exists(temp.path() / "other.mp4.part"));
    EXPECT_FALSE(fs::exists(temp.path() / "other.mp4"));

    // Missing parent folders are not created, so opening the part file fails.
    const auto nowhere = rs::storage::PartFile::create(temp.path() / "missing" / "x.mp4");
    ASSERT_FALSE(nowhere.ok());
    EXPECT_EQ(nowhere.error(), "Failed to create file: No such file or directory (os error 2)");
}

}  // namespace
