#include "tests/fuzz/check_survey.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checker/checker_globals.h"
#include "checker/data_rules.h"
#include "checker/report.h"
#include "checker/survey_file.h"

namespace zarn::testing {

namespace {

namespace checker = zarn::checker;

constexpr std::string_view survey_path = "C:\\ZARN\\FUZZ.OKU";
constexpr std::string_view report_path = "C:\\ZARN\\FUZZ.OUT";
constexpr std::string_view line_number_start = "                       Line";

void write_host_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> lines_of(const std::string& report, std::vector<std::string>& broken) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
        const std::size_t end = report.find("\r\n", start);
        if (end == std::string::npos) {
            broken.push_back("the report's last line has no line end");
            break;
        }
        lines.push_back(report.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool is_ruler(const std::string& line) {
    if (line.size() != checker::CARETST.size()) return false;
    bool marked = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '^') {
            marked = true;
        } else if (line[i] != checker::CARETST[i]) {
            return false;
        }
    }
    return marked;
}

// A line that ends a finding block: the empty line of the next one, or a
// line-number line (never 76 characters long, as every checked line is).
bool ends_block(const std::string& line) {
    return line.empty() ||
           (line.starts_with(line_number_start) && line.size() < checker::checked_columns);
}

void check_report(const std::vector<std::string>& lines, std::vector<std::string>& broken) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > checker::LINELEN) {
            broken.push_back("report line " + std::to_string(i + 1) + " is longer than 255");
        }
        const bool opens =
            lines[i].empty() && i + 1 < lines.size() &&
            (lines[i + 1].starts_with("ERROR:") || lines[i + 1].starts_with("WARNING:"));
        if (!opens) continue;
        std::size_t last = i + 1;
        while (last + 1 < lines.size() && !ends_block(lines[last + 1])) ++last;
        if (last < i + 3 || !is_ruler(lines[last])) {
            broken.push_back("the finding block at report line " + std::to_string(i + 1) +
                             " does not end with a ruler");
        } else if (lines[last - 1].size() != checker::checked_columns) {
            broken.push_back("the checked line of the block at report line " +
                             std::to_string(i + 1) + " is not 76 columns");
        }
        i = last;
    }
}

// The promises on the line read last.
void check_line(std::string_view text, std::vector<std::string>& broken) {
    const checker::Globals& g = checker::globals();
    if (g.GLOBALTEXT.size() != checker::checked_columns) {
        broken.push_back("GLOBALTEXT is " + std::to_string(g.GLOBALTEXT.size()) + " columns");
    }
    if (text.size() < checker::checked_columns || text.size() > checker::LINELEN) {
        broken.push_back("a line of " + std::to_string(text.size()) + " characters was kept");
    }
    if (g.GLOBALTEXT.view() != text.substr(0, checker::checked_columns)) {
        broken.push_back("GLOBALTEXT is not the line's first 76 columns");
    }
}

}  // namespace

SurveyCheck check_survey(std::string_view bytes, const std::string& system_directory) {
    SurveyCheck result;
    std::vector<std::string>& broken = result.broken_promises;
    const std::string report_host = system_directory + "/FUZZ.OUT";
    write_host_file(system_directory + "/FUZZ.OKU", bytes);
    std::filesystem::remove(report_host);

    checker::make_fresh_globals();
    checker::Globals& g = checker::globals();
    if (checker::OPENINPUTFILE(survey_path) != 0 || g.FIL.create(report_path) != 0) {
        broken.push_back("the survey or the report file could not be opened");
        return result;
    }
    g.TODSK = true;
    checker::DATAREC data;
    for (bool header_turn = true; !g.INFILE.at_end(); header_turn = !header_turn) {
        ++g.LINECOUNT;
        if (header_turn) {
            checker::GETHEADER(g.HEADERLINE);
            check_line(g.HEADERLINE.HDRTEXT.view(), broken);
            continue;
        }
        checker::GETDATA(data);
        check_line(data.DATATEXT.view(), broken);
        checker::CHECKDATA(g.HEADERLINE, data);
        if (!(g.CARETSTR == checker::CARETST)) broken.push_back("the ruler was not reset");
    }
    checker::CLOSEINPUTFILE();
    checker::close_report_file();
    check_report(lines_of(read_host_file(report_host), broken), broken);
    checker::make_fresh_globals();
    return result;
}

}  // namespace zarn::testing
