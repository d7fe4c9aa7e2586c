// The main block in-process: the names of the files, the survey file that
// cannot be read, and the report file's name as the user types it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/main_block.h"
#include "platform/host_io.h"
#include "platform/presenter.h"
#include "platform/settings.h"
#include "tests/checker/checker_fixture.h"
#include "tests/checker/survey_lines.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::checker {
namespace {

namespace key = platform::key;

TEST(FileNames, TheConvertedNameStaysBesideTheSurveyFile) {
    const CheckerState state;
    const struct {
        const char* survey;
        const char* path;
        const char* converted;
        const char* report;
    } cases[] = {
        {"PROJ1\\InpData\\W1.OKU", "PROJ1\\InpData\\", "PROJ1\\InpData\\W1.edt", "W1.OUT"},
        {"PROJ1/InpData/W1.OKU", "PROJ1/InpData/", "PROJ1/InpData/W1.edt", "W1.OUT"},
        {"W1.OKU", "", "W1.edt", "W1.OUT"},
        {"\\W1.OKU", "\\", "\\W1.edt", "W1.OUT"},
        {"A:W1.OKU", "A:", "A:W1.edt", "W1.OUT"},
        {"A:\\DATA\\SITE.OKU", "A:\\DATA\\", "A:\\DATA\\SITE.edt", "SITE.OUT"},
        {"", "", ".edt", ".OUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.survey);
        name_files(c.survey);
        EXPECT_EQ(globals().INFILENAME, c.survey);
        EXPECT_EQ(globals().PATH, c.path);
        EXPECT_EQ(globals().ENDFILENAME, c.converted);
        EXPECT_EQ(default_report_name(), c.report);
    }
    name_files(std::string(300, 'x'));
    EXPECT_EQ(globals().INFILENAME.size(), 255u);
}

const std::string survey_with_an_error =
    survey_text({clean_header(), with(clean_data(), {{12, "X"}}), "99999", "-1111"});

class MainBlockTest : public CheckerTest {
protected:
    MainBlockTest() {
        system_.make_directory("ZARN/PROJ1/InpData");
        system_.write_file("ZARN/PROJ1/InpData/W1.OKU", survey_with_an_error);
    }

    int run(const std::string& survey = "PROJ1\\InpData\\W1.OKU") {
        return run_kestrane({survey, "12", "34"});
    }
    bool exists(const std::string& name) const {
        return system_.exists("ZARN/PROJ1/InpData/" + name);
    }
    std::string read(const std::string& name) const {
        return system_.read_file("ZARN/PROJ1/InpData/" + name);
    }
    // No printer, a report file, and a name typed over the default.
    void answer_with_name(const std::string& name) {
        screen_.type("n\ry\r");
        screen_.type({key::ctrl_letter('Y')});
        screen_.type(name + "\r");
    }
};

// The file is there but cannot be opened: nothing is asked or written, and
// the program ends with the code.
TEST_F(MainBlockTest, ASurveyFileThatCannotBeRead) {
    screen_.type("\r");  // for the message
    // The settings are read once, on first use: before the host fails.
    static_cast<void>(platform::settings());
    testing::FaultyHostIo host;
    host.fail(testing::HostOp::open, EACCES);
    const platform::ScopedHostIo installed(host);
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(screen_.record().key_reads, 1);
    EXPECT_FALSE(exists("W1.OUT"));
    EXPECT_FALSE(exists("W1.edt"));
    EXPECT_EQ(read("W1.OKU"), survey_with_an_error);
}

TEST_F(MainBlockTest, TheDefaultReportName) {
    screen_.type("n\ry\r\r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(globals().OUTNAME, "W1.OUT");
    const std::vector<std::string> report = report_lines(read("W1.OUT"));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "    Fatal Error Found: file not converted");
    EXPECT_EQ(screen_.record().keys.size(), 0u);
}

TEST_F(MainBlockTest, AnotherReportName) {
    answer_with_name("CHECK1.TXT");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(exists("CHECK1.TXT"));
    EXPECT_FALSE(exists("W1.OUT"));
}

// A name that would write over the survey file or take its converted name,
// or that is not one DOS name, is refused and asked again; Enter then takes
// the default.
TEST_F(MainBlockTest, RefusedReportNames) {
    for (const char* name : {"W1.OKU", "w1.oku", "W1.edt", "W1.EDT", "A:W1.OUT", "DIR\\W1.OUT",
                             "*.OUT", "LONGERNAME.O", "W1."}) {
        SCOPED_TRACE(name);
        make_fresh_globals();
        std::filesystem::remove(system_.host("ZARN/PROJ1/InpData/W1.OUT"));
        const int beeps = screen_.record().beeps;
        answer_with_name(name);
        screen_.type("\r\r");  // the message, then the default
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(screen_.record().keys.size(), 0u);
        EXPECT_GT(screen_.record().beeps, beeps);
        EXPECT_EQ(read("W1.OKU"), survey_with_an_error);
        EXPECT_FALSE(exists("W1.edt"));
        EXPECT_EQ(report_lines(read("W1.OUT")).back(), "    Fatal Error Found: file not converted");
    }
}

// The default itself may be refused (a survey file named W1.OUT): then the
// report goes to no file.
TEST_F(MainBlockTest, ARefusedDefaultGivesNoReportFile) {
    system_.write_file("ZARN/PROJ1/InpData/W2.OUT", survey_with_an_error);
    screen_.type("n\ry\r\r\r\r");  // the default, the message, the report on the screen
    EXPECT_EQ(run("PROJ1\\InpData\\W2.OUT"), 0);
    EXPECT_EQ(screen_.record().keys.size(), 0u);
    EXPECT_FALSE(globals().TODSK);
    EXPECT_EQ(read("W2.OUT"), survey_with_an_error);
}

// A report file that cannot be created: the reason is shown, and the check
// goes on without the file.
TEST_F(MainBlockTest, AReportFileThatCannotBeCreated) {
    system_.make_directory("ZARN/PROJ1/InpData/W1.OUT");
    screen_.type("n\ry\r\r\r\r");  // the default, the reason's box, the report on the screen
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screen_.record().keys.size(), 0u);
    EXPECT_FALSE(globals().TODSK);
    EXPECT_EQ(read("W1.OKU"), survey_with_an_error);
}

TEST_F(MainBlockTest, ASurveyFileThatIsNotThere) {
    screen_.type("\r");
    EXPECT_EQ(run("PROJ1\\InpData\\W9.OKU"), 0);
    EXPECT_EQ(screen_.record().key_reads, 1);
    EXPECT_EQ(screen_.record().beeps, 1);
}

}  // namespace
}  // namespace zarn::checker
