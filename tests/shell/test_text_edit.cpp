// The editor action when the project's input directory is missing.

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/actions.h"
#include "tests/shell/action_fixture.h"

namespace zarn::testing {
namespace {

using TextEditDeathTest = ShellActionTest;

TEST_F(TextEditDeathTest, MissingInputDirectoryEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::filesystem::remove(system_.host("ZARN/PROJ1/InpData"));
            shell::DOTEXTEDIT();
        },
        ::testing::ExitedWithCode(3), "Runtime error 3");
}

}  // namespace
}  // namespace zarn::testing
