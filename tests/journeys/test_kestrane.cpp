// Kestrane as a whole program: started from the shell's Data Edit menu with
// the real checker in the stand-in's place, and started directly as the
// shell starts it. What it did shows in the report file, the printer's
// bytes, the survey file's name and the transcript.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/checker/survey_lines.h"
#include "tests/journeys/shell_journey.h"

namespace zarn::testing {
namespace {

namespace checker = zarn::checker;
using Lines = std::vector<std::string>;

const std::string clean_survey =
    checker::survey_text({checker::clean_header(), checker::clean_data(), checker::clean_data(),
                          "99999", checker::clean_weekend_header(),
                          checker::with(checker::clean_data(), {{9, "2"}}), "99999", "-1111"});
const std::string survey_with_an_error = checker::survey_text(
    {checker::clean_header(), checker::with(checker::clean_data(), {{12, "X"}}), "99999", "-1111"});

Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string as_text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const Lines passed = {"", "    No Errors Found"};

// Files that the programs started meanwhile write may grow to `bytes` and
// no further, as on a full disk: a write past the limit fails (EFBIG; the
// signal it would raise is ignored, and so in the children too).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, ignored_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    void (*ignored_)(int);
    rlimit previous_{};
};
const std::string footer = "\r\n" + std::string(25, ' ') + "Page 1\x0C\r\n";

class KestraneFromTheShell : public ShellJourney {
protected:
    KestraneFromTheShell() { program_.link_program(KESTRANE_PATH, "Kestrane"); }

    std::string input_file(const std::string& name) const {
        return system_.read_file("ZARN/PROJ1/InpData/" + name);
    }
    bool input_exists(const std::string& name) const {
        return system_.exists("ZARN/PROJ1/InpData/" + name);
    }
};

// Data Edit, check W1.OKU, to the printer and to the default report file.
constexpr const char* check_with_printer_and_file =
    "31<Enter>\n"
    "# Kestrane: printer, report file, its default name\n"
    "y<Enter>y<Enter><Enter>\n"
    "# back in the shell\n"
    "<Esc>7";

TEST_F(KestraneFromTheShell, ACleanFileIsReportedAndConverted) {
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", clean_survey);
    ASSERT_EQ(run_zarn(check_with_printer_and_file), 0) << transcript();

    const Lines report =
        checker::clean_header_summary() + checker::clean_weekend_header_summary() + passed;
    EXPECT_EQ(input_file("W1.OUT"), as_text(report + Lines{""}));
    EXPECT_EQ(hex_of(printer_bytes()), hex_of(std::string(compressed_off) + as_text(report) +
                                              footer + "\r\n" + std::string(compressed_off)));
    EXPECT_EQ(input_file("W1.edt"), clean_survey);
    EXPECT_FALSE(input_exists("W1.OKU"));
    EXPECT_EQ(program_.beeps(), 0);
}

TEST_F(KestraneFromTheShell, AFileWithAnErrorKeepsItsName) {
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", survey_with_an_error);
    ASSERT_EQ(run_zarn(check_with_printer_and_file), 0) << transcript();

    const Lines report = lines_of(input_file("W1.OUT"));
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report[report.size() - 2], "    Fatal Error Found: file not converted\r");
    EXPECT_NE(transcript().find("*** beep"), std::string::npos);
    EXPECT_EQ(input_file("W1.OKU"), survey_with_an_error);
    EXPECT_FALSE(input_exists("W1.edt"));
}

class KestraneStartedDirectly : public ::testing::Test {
protected:
    KestraneStartedDirectly() {
        program_.link_program(KESTRANE_PATH, "kestrane");
        system_.make_directory("ZARN/PROJ1/InpData");
    }

    // Kestrane with the survey file and the two location words, as the
    // shell starts it.
    int run(const std::string& survey, const std::string& script) {
        return program_.run("KESTRANE.EXE", {"PROJ1\\InpData\\" + survey, "1234", "16"}, script);
    }
    std::string input_file(const std::string& name) const {
        return system_.read_file("ZARN/PROJ1/InpData/" + name);
    }
    bool input_exists(const std::string& name) const {
        return system_.exists("ZARN/PROJ1/InpData/" + name);
    }

    // The screen of the last key wait: the report's last lines (none of them
    // empty) above blank rows, and the prompt on row 25.
    void expect_last_screen_to_end_with(const Lines& last_lines) const {
        const std::vector<Screen> screens = program_.screens();
        ASSERT_FALSE(screens.empty());
        const Lines& rows = screens.back().rows;
        EXPECT_EQ(rows[24], "Press ENTER to continue.") << program_.transcript();
        std::size_t end = 24;
        while (end > 0 && rows[end - 1].empty()) --end;
        ASSERT_GE(end, last_lines.size()) << program_.transcript();
        EXPECT_EQ(Lines(rows.begin() + static_cast<std::ptrdiff_t>(end - last_lines.size()),
                        rows.begin() + static_cast<std::ptrdiff_t>(end)),
                  last_lines)
            << program_.transcript();
    }

    TempSystem system_;
    ProgramRun program_{system_, std::nullopt};
};

TEST_F(KestraneStartedDirectly, ANameThatIsNotThere) {
    EXPECT_EQ(run("W9.OKU", "<Enter>"), 0);
    EXPECT_NE(program_.transcript().find("Error: file name passed to Kestrane ('PR"),
              std::string::npos)
        << program_.transcript();
    EXPECT_EQ(program_.beeps(), 1);
}

// The survey file's own name as the report's is refused, and the name is
// asked again; Enter then takes the default.
TEST_F(KestraneStartedDirectly, TheSurveyFilesOwnNameAsTheReportName) {
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", survey_with_an_error);
    EXPECT_EQ(run("W1.OKU", "n<Enter>y<Enter><Ctrl-Y>W1.OKU<Enter><Enter><Enter>"), 0)
        << program_.transcript();
    EXPECT_NE(program_.transcript().find("Error: 'W1.OKU' is the survey file"), std::string::npos)
        << program_.transcript();
    EXPECT_EQ(input_file("W1.OKU"), survey_with_an_error);
    const Lines report = lines_of(input_file("W1.OUT"));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "    Fatal Error Found: file not converted\r");
}

// A report to neither the printer nor a file is read on the screen: it
// stays there, the verdict last, until a key is pressed.
TEST_F(KestraneStartedDirectly, AReportOnTheScreenAloneWaitsForAKey) {
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", clean_survey);
    EXPECT_EQ(run("W1.OKU", "n<Enter>n<Enter><Enter>"), 0) << program_.transcript();
    expect_last_screen_to_end_with({"    No Errors Found"});
    EXPECT_EQ(input_file("W1.edt"), clean_survey);
    EXPECT_FALSE(input_exists("W1.OUT"));
}

// The disk fills while the report is written (the file size limit of the
// process stands in for a full disk): the program ends on the failure, and
// the survey file, although it passed, keeps its name.
TEST_F(KestraneStartedDirectly, AReportThatDoesNotFitKeepsTheSurveyFilesName) {
    Lines lines;
    for (int pair = 0; pair < 30; ++pair) {
        lines = lines + Lines{checker::clean_header(),
                              checker::clean_data(),
                              "99999",
                              checker::clean_weekend_header(),
                              checker::with(checker::clean_data(), {{9, "2"}}),
                              "99999"};
    }
    const std::string survey = checker::survey_text(lines + Lines{"-1111"});
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", survey);
    constexpr std::size_t disk_room = 16 * 1024;
    int exit_code = -1;
    {
        const ScopedFileSizeLimit full_disk(disk_room);
        // The last key for the message that tells the failure's code.
        exit_code = run("W1.OKU", "n<Enter>y<Enter><Enter><Enter>");
    }
    EXPECT_EQ(exit_code, 101) << program_.transcript();
    EXPECT_NE(program_.transcript().find("DISK FILE ACCESS ERROR: Program Aborted"),
              std::string::npos)
        << program_.transcript();
    EXPECT_TRUE(input_file("W1.OKU") == survey);  // unchanged, and too long to show
    EXPECT_FALSE(input_exists("W1.edt"));
    EXPECT_EQ(input_file("W1.OUT").size(), disk_room);
}

TEST_F(KestraneStartedDirectly, AnExistingConvertedFileStaysAsItWas) {
    system_.write_file("ZARN/PROJ1/InpData/W1.OKU", clean_survey);
    system_.write_file("ZARN/PROJ1/InpData/W1.edt", "an older file");
    // The last key for the wait under the line that tells it.
    EXPECT_EQ(run("W1.OKU", "n<Enter>y<Enter><Enter><Enter>"), 0) << program_.transcript();
    expect_last_screen_to_end_with(
        {"    No Errors Found", "    File not renamed: PROJ1\\InpData\\W1.edt already exists"});
    EXPECT_EQ(
        input_file("W1.OUT"),
        as_text(checker::clean_header_summary() + checker::clean_weekend_header_summary() + passed +
                Lines{"    File not renamed: PROJ1\\InpData\\W1.edt already exists"}));
    EXPECT_EQ(input_file("W1.edt"), "an older file");
    EXPECT_EQ(input_file("W1.OKU"), clean_survey);
    EXPECT_EQ(program_.beeps(), 1);
}

}  // namespace
}  // namespace zarn::testing
