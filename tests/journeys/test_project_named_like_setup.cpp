// A project whose directory bears the name of the Setup program, made through
// Setup's own form: the shell still starts Setup afterwards, and Setup can
// delete the project again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/password.h"
#include "tests/journeys/journey_run.h"
#include "tests/support/scoped_variable.h"

namespace zarn::testing {
namespace {

constexpr std::string_view password = "KOPRAT";

class ProjectNamedLikeSetup : public StartJourney {
protected:
    ScopedVariable hash_{"ZARN_DELETE_PASSWORD_HASH", platform::make_password_hash(password)};
};

TEST_F(ProjectNamedLikeSetup, SetupStillStartsAndDeletesIt) {
    // Installed under a name of its own, Setup accepts the directory SETUP.
    link_program(ZARN_SETUP_PATH, "Setup.exe");
    // Setup, Project Subdirectory: a new project SETUP, made current.
    Ended ended = run("zarn", "51<Ins>setup<F10><Enter><Esc><Esc>7");
    ASSERT_EQ(ended.exit_code, 0) << ended.err;
    ASSERT_TRUE(std::filesystem::is_directory(system_.host("ZARN/SETUP")));
    ASSERT_NE(program_.transcript().find("Project directory: SETUP"), std::string::npos);

    // The installation now names the program as the host does.
    std::filesystem::remove(system_.host("ZARN/Setup.exe"));
    link_program(ZARN_SETUP_PATH, "setup");
    program_.clear_transcript();
    // Setup again: the project deleted, then left without a current one.
    ended = run("zarn", "51<Del>" + std::string(password) + "<Enter>y<Enter><Esc>y<Enter><Esc>7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    const std::string transcript = program_.transcript();
    EXPECT_EQ(transcript.find("Access denied"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("Are you sure?"), std::string::npos) << transcript;
    EXPECT_FALSE(std::filesystem::exists(system_.host("ZARN/SETUP")));
}

}  // namespace
}  // namespace zarn::testing
