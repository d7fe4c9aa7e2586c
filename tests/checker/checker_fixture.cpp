/*
 * Runs the checker's routines on a small survey file and turns the report's bytes back into lines,
 * finding blocks and column numbers that tests can compare. The steps share the checker's globals,
 * so the input must be opened and the report file created before a check, and the report is closed
 * before it is read back. Trouble inside the helpers is recorded as a test failure.
 */
#include "tests/checker/checker_fixture.h"

#include <algorithm>
#include <charconv>

#include "checker/checker_globals.h"
#include "checker/data_rules.h"
#include "checker/survey_file.h"
#include "tests/checker/survey_lines.h"

namespace zarn::checker {

namespace {

// A line without a caret is refused even when it equals CARETST, so a ruler that marks nothing
// does not close a block.
bool is_ruler(const std::string& line) {
    if (line.size() != CARETST.size()) return false;
    bool marked = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '^') {
            marked = true;
        } else if (line[i] != CARETST[i]) {
            return false;
        }
    }
    return marked;
}

}  // namespace

std::vector<std::string> report_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bytes "a\r\nb\r\n" give a and b with no empty third line, and empty bytes give no lines.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the report ends without a line end: " << bytes.substr(start);
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<Finding> findings_in(const std::vector<std::string>& report) {
    std::vector<Finding> found;
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number on an empty report.
    for (std::size_t i = 0; i + 1 < report.size(); ++i) {
        const bool opens = report[i].empty() && (report[i + 1].starts_with("ERROR:") ||
                                                 report[i + 1].starts_with("WARNING:"));
        if (!opens) continue;
        Finding finding;
        std::size_t j = i + 1;
        for (; j < report.size() && !is_ruler(report[j]); ++j) finding.lines.push_back(report[j]);
        if (j == report.size()) {
            ADD_FAILURE() << "a finding block without a ruler: " << report[i + 1];
            break;
        }
        for (std::size_t k = 0; k < report[j].size(); ++k) {
            if (report[j][k] == '^') finding.marks.push_back(static_cast<int>(k + 1));
        }
        found.push_back(std::move(finding));
        // The loop's ++i then resumes after the ruler, so lines inside a block are not tested as
        // openings.
        i = j;
    }
    return found;
}

std::vector<int> columns(std::string_view list) {
    std::vector<int> result;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        // from_chars stops at the dash, so "18-19" gives first 18, and last 19 comes from the text
        // after the dash.
        std::from_chars(item.data(), item.data() + item.size(), first);
        last = first;
        if (dash != std::string_view::npos) {
            std::from_chars(item.data() + dash + 1, item.data() + item.size(), last);
        }
        for (int k = first; k <= last; ++k) result.push_back(k);
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    // Marks are read off a ruler from left to right, so the columns to compare must ascend without
    // repeats.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

CheckerState::CheckerState() { make_fresh_globals(); }
CheckerState::~CheckerState() { make_fresh_globals(); }

void CheckerTest::open_survey(std::string_view bytes) {
    system_.write_file("ZARN/SURVEY.OKU", bytes);
    ASSERT_EQ(OPENINPUTFILE(survey_path), 0);
}

void CheckerTest::report_to_file() {
    ASSERT_EQ(globals().FIL.create(report_path), 0);
    globals().TODSK = true;
}

void CheckerTest::report_to_printer() { globals().TOPRN = true; }

std::string CheckerTest::report_file() {
    if (globals().FIL.is_open()) {
        EXPECT_EQ(globals().FIL.close(), 0);
    }
    return system_.read_file("ZARN/CHECK.OUT");
}

std::string CheckerTest::printer_output() const {
    return system_.exists("printer.out") ? system_.read_file("printer.out") : std::string();
}

std::vector<std::string> CheckerTest::check_data_line(const std::string& header,
                                                      const std::string& data) {
    open_survey(survey_text({header, data}));
    report_to_file();
    Globals& g = globals();
    GETHEADER(g.HEADERLINE);
    DATAREC line;
    GETDATA(line);
    g.LINECOUNT = 2;
    CHECKDATA(g.HEADERLINE, line);
    return report_lines(report_file());
}

}  // namespace zarn::checker
