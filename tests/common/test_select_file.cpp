// The file picker over the current project's input directory, driven by key
// scripts on the headless presenter in a temporary installation.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/globals.h"
#include "common/select_file.h"
#include "common/utils.h"
#include "platform/drives.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"

namespace zarn::common {
namespace {

using testing::HeadlessScreen;

class SelectFile : public ::testing::Test {
protected:
    SelectFile() {
        system_.make_directory("ZARN/PROJ1");
        system_.make_directory("ZARN/PROJ1/InpData");
        system_.make_directory("ZARN/PROJ1/InpData/OLD");
        system_.write_file("ZARN/PROJ1/InpData/A.DAY", "");
        system_.write_file("ZARN/PROJ1/InpData/B.DAY", "");
        system_.write_file("ZARN/PROJ1/InpData/B.END", "");
        system_.write_file("ZARN/PROJ1/InpData/OLD/C.DAY", "");
        EXPECT_EQ(dos::drives().change_directory("C:\\ZARN"), 0);
    }
    ~SelectFile() override { GLOBALS = saved_; }

    // The shell's record with PROJDIR as a table stores it, blank-filled.
    void bind_project(const std::string& directory) {
        PROJINFO project;
        project.PROJNUM = 1;
        project.PROJDIR = directory;
        record_.view().set_CRNTPROJ(project);
        GLOBALS = record_.view();
    }

    testing::TempSystem system_;
    OwnedGlobals record_;
    std::optional<GLOBALSREC> saved_ = GLOBALS;
};

TEST_F(SelectFile, GivesThePickedFileWithTheProjectDirectoryAsTheRecordHoldsIt) {
    bind_project("PROJ1   ");
    HeadlessScreen screen(system_, "<Down><Enter>");
    EXPECT_EQ(SELECTFILE("*.DAY"), "C:\\ZARN\\PROJ1   \\InpData\\B.DAY");
    // Only the files of the input directory: no way into OLD.
    const std::string transcript = screen.transcript();
    EXPECT_NE(transcript.find("A.DAY"), std::string::npos);
    EXPECT_EQ(transcript.find("<DIR>"), std::string::npos);
    EXPECT_EQ(transcript.find("B.END"), std::string::npos);
}

TEST_F(SelectFile, EscGivesTheEscCharacter) {
    bind_project("PROJ1");
    HeadlessScreen screen(system_, "<Esc>");
    EXPECT_EQ(SELECTFILE("*.DAY"), std::string(1, '\x1b'));
}

TEST_F(SelectFile, TypingANameIsNotOffered) {
    bind_project("PROJ1");
    // Ins would ask for a name and give the name typed; here it does
    // nothing, the letters move the bar, and Enter picks the first file.
    HeadlessScreen screen(system_, "<Ins>X.DAY<Enter>");
    EXPECT_EQ(SELECTFILE("*.DAY"), "C:\\ZARN\\PROJ1\\InpData\\A.DAY");
}

TEST_F(SelectFile, WithoutARecordTheProjectDirectoryIsEmpty) {
    GLOBALS.reset();
    system_.make_directory("ZARN/InpData");
    system_.write_file("ZARN/InpData/X.TME", "");
    HeadlessScreen screen(system_, "<Enter>");
    EXPECT_EQ(SELECTFILE("*.TME"), "C:\\ZARN\\\\InpData\\X.TME");
}

TEST_F(SelectFile, AMissingDirectoryChoosesNothing) {
    bind_project("GONE");
    HeadlessScreen screen(system_, "<Enter>");
    EXPECT_EQ(SELECTFILE("*.DAY"), "");
}

}  // namespace
}  // namespace zarn::common
