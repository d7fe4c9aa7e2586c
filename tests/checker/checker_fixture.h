#pragma once
// The checker's parts run in-process: a fresh state, a temporary system
// directory, the fake screen, and the report's file and printer read back.
// Reports are compared as their lines; a finding block is read back as its
// lines and the columns its ruler marks.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_presenter.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::checker {

// The DOS names of the fixture's files.
inline constexpr std::string_view survey_path = "C:\\ZARN\\SURVEY.OKU";
inline constexpr std::string_view report_path = "C:\\ZARN\\CHECK.OUT";

// The lines of a report, each of which must end with CR LF.
std::vector<std::string> report_lines(const std::string& bytes);

// One finding block of a report: its lines between the empty line that
// opens it and its ruler (the messages, the first header while pair rules
// report, the checked line), and the columns the ruler marks.
struct Finding {
    std::vector<std::string> lines;
    std::vector<int> marks;
};
// The blocks, in order; the report's other lines are left out.
std::vector<Finding> findings_in(const std::vector<std::string>& report);
// Columns written "18-19,26,36-50".
std::vector<int> columns(std::string_view list);

// Runs `check` on an in-process state that is fresh before and after.
class CheckerState {
public:
    CheckerState();
    ~CheckerState();
    CheckerState(const CheckerState&) = delete;
    CheckerState& operator=(const CheckerState&) = delete;
};

class CheckerTest : public ::testing::Test {
protected:
    // Writes the survey file (SURVEY.OKU in the system directory) and opens
    // it as the checker's input.
    void open_survey(std::string_view bytes);
    // The report also goes to CHECK.OUT / to the printer file.
    void report_to_file();
    void report_to_printer();
    // Closes the report file (when open) and reads it / reads the printer's.
    std::string report_file();
    std::string printer_output() const;

    // Checks one data line under a header, as the walk does (the data line
    // is line 2); the report's lines.
    std::vector<std::string> check_data_line(const std::string& header, const std::string& data);

    testing::TempSystem system_;
    testing::ScopedVariable printer_{"ZARN_PRINTER", system_.host("printer.out")};
    testing::FakeScreen screen_;
    CheckerState state_;
};

}  // namespace zarn::checker
