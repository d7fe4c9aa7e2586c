// The hand-off of the shell's record to a child: the child binds only to the
// record of the shell that started it, through the two location words.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/shared_record.h"
#include "platform/dos_exec.h"
#include "shell/shell_state.h"
#include "tests/support/shared_record_run.h"
#include "tests/support/temp_system.h"

namespace zarn::shell {
namespace {

using testing::ended_run_location;
using testing::location_words;

class BindHandoff : public ::testing::Test {
protected:
    BindHandoff() {
        std::filesystem::create_symlink(BIND_PROBE_PATH, system_.host("ZARN/bindprob"));
        common::GLOBALSREC record = GLOBALS();
        record.set_check_words();
        common::PROJINFO project;
        project.PROJNUM = 3;
        project.PROJNAME = "Lake Ossing";
        record.set_CRNTPROJ(project);
        record.set_CRNTMENU(common::MAINMENU);
    }

    // How the probe, started with these words, ended its binding.
    std::string probe(const std::vector<std::string>& words) {
        int exit_code = -1;
        EXPECT_EQ(dos::start_program("BINDPROB.EXE", words, exit_code), 0);
        EXPECT_EQ(exit_code, 0);
        std::string said = system_.read_file("ZARN/bind.txt");
        if (!said.empty() && said.back() == '\n') said.pop_back();
        return said;
    }

    testing::TempSystem system_;
};

TEST_F(BindHandoff, ChildBindsToTheShellsRecordAndWorksOnItInPlace) {
    // Any words before the location are the child's own.
    EXPECT_EQ(
        probe({"2", location_words(GLOBALSADDRSTR())[0], location_words(GLOBALSADDRSTR())[1]}),
        "bound Lake Ossing");
    EXPECT_EQ(GLOBALS().CRNTMENU(), 42);
}

TEST_F(BindHandoff, LocationTextIsTheSameForEveryStartOfARun) {
    EXPECT_EQ(GLOBALSADDRSTR(), GLOBALSADDRSTR());
    EXPECT_EQ(probe(location_words(GLOBALSADDRSTR())), "bound Lake Ossing");
    EXPECT_EQ(probe(location_words(GLOBALSADDRSTR())), "bound Lake Ossing");
}

TEST_F(BindHandoff, ChildStartedWithoutTheNumbersDoesNotBind) {
    EXPECT_EQ(probe({}), "words_missing");
    EXPECT_EQ(probe({"7"}), "words_missing");
    EXPECT_EQ(probe({"", ""}), "words_missing");
    EXPECT_EQ(GLOBALS().CRNTMENU(), common::MAINMENU);
}

TEST_F(BindHandoff, WordsThatAreNoLocationNumbersDoNotBind) {
    const std::string offset = location_words(GLOBALSADDRSTR())[1];
    for (const std::string segment : {"x", "-1", "65536", "+3", "3 "}) {
        EXPECT_EQ(probe({segment, offset}), "not_a_number") << "segment '" << segment << "'";
    }
}

TEST_F(BindHandoff, NumbersOfAnotherRunDoNotBind) {
    EXPECT_EQ(probe(ended_run_location()), "no_shared_record");
    EXPECT_EQ(probe({"999", "0"}), "no_shared_record");
}

TEST_F(BindHandoff, DescriptorThatIsNotTheShellsRecordDoesNotBind) {
    system_.write_file("ZARN/plain.dat", std::string(20000, 'x'));
    // Without close-on-exec, so that the child has it open under that number.
    const int plain = ::open(system_.host("ZARN/plain.dat").c_str(), O_RDONLY);
    ASSERT_GE(plain, 0);
    EXPECT_EQ(probe({std::to_string(plain), "0"}), "no_shared_record");
    ::close(plain);

    // The shell's own record, but at an offset where the record would not fit.
    EXPECT_EQ(probe({location_words(GLOBALSADDRSTR())[0], "1"}), "no_shared_record");
}

TEST_F(BindHandoff, RecordWhoseCheckWordsDoNotHoldDoesNotBind) {
    auto unset = common::SharedRecord::create();
    ASSERT_TRUE(unset);
    EXPECT_EQ(probe(location_words(unset->location_text())), "check_words_differ");

    unset->record().set_check_words();
    unset->record().set_CHECKWORD(4, 0);
    EXPECT_EQ(probe(location_words(unset->location_text())), "check_words_differ");
}

}  // namespace
}  // namespace zarn::shell
