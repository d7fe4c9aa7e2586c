// Erasing the files of a directory that match a mask.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/matching_files.h"
#include "tests/support/temp_system.h"

namespace zarn::common {
namespace {

class DeleteMatchingFiles : public ::testing::Test {
protected:
    DeleteMatchingFiles() {
        system_.make_directory("ZARN/DIR/SUB");
        for (const char* name : {"A.DAT", "b.dat", "C.TXT", "NOEXT", "SUB/KEPT.DAT"}) {
            system_.write_file(std::string("ZARN/DIR/") + name, name);
        }
    }

    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(system_.host("ZARN/DIR"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    zarn::testing::TempSystem system_;
};

TEST_F(DeleteMatchingFiles, ErasesTheMatchingFilesAndNoDirectory) {
    DELETEMATCHINGFILES("DIR", "*.DAT");
    EXPECT_EQ(left(), (std::vector<std::string>{"C.TXT", "NOEXT", "SUB"}));
    DELETEMATCHINGFILES("C:\\ZARN\\DIR", "*.*");
    EXPECT_EQ(left(), std::vector<std::string>{"SUB"});
    EXPECT_TRUE(system_.exists("ZARN/DIR/SUB/KEPT.DAT"));
    // A directory that is not there has nothing to erase.
    DELETEMATCHINGFILES("MISSING", "*.*");
}

TEST_F(DeleteMatchingFiles, AFileThatCannotBeErasedEndsTheProgram) {
    ASSERT_EQ(::chmod(system_.host("ZARN/DIR/C.TXT").c_str(), 0444), 0);
    EXPECT_EXIT(DELETEMATCHINGFILES("DIR", "*.*"), ::testing::ExitedWithCode(5), "Runtime error 5");
}

// A drive given as "A:" names its root, as the diskette erasures give it.
TEST_F(DeleteMatchingFiles, ADriveNamesItsRoot) {
    for (const char* name : {"Seasons.dbf", "SEASONS.NDX", "Meter26.dbf", "SEASONS"}) {
        system_.write_file(std::string("A/") + name, name);
    }
    DELETEMATCHINGFILES("A:", "Seasons.*");
    EXPECT_FALSE(system_.exists("A/Seasons.dbf"));
    EXPECT_FALSE(system_.exists("A/SEASONS.NDX"));
    EXPECT_TRUE(system_.exists("A/Meter26.dbf"));
    EXPECT_FALSE(system_.exists("A/SEASONS"));  // "*.*" and "Seasons.*" match no extension too
}

}  // namespace
}  // namespace zarn::common
