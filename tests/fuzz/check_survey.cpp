/*
 * Runs the checker's walk on one input and judges it from outside, by the files it leaves on the
 * host and the key waits the presenter counted. check_survey lays out the files and globals, calls
 * CHECKFILE, then has the report cut into lines for check_report, which looks at the finding
 * blocks, and check_ending, which looks at the verdict and the rename. They all append to one list
 * of broken promises, so a single run can report several. Globals and file names are shared
 * between runs, so the setup has to come before the walk, and two checks must not use one
 * directory at the same time.
 */
#include "tests/fuzz/check_survey.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "checker/checker_globals.h"
#include "checker/file_names.h"
#include "checker/file_walk.h"
#include "checker/report.h"
#include "tests/support/answering_presenter.h"

namespace zarn::testing {

namespace {

namespace checker = zarn::checker;

constexpr std::string_view survey_path = "C:\\ZARN\\FUZZ.OKU";
constexpr std::string_view report_path = "C:\\ZARN\\FUZZ.OUT";
constexpr std::string_view line_number_start = "                       Line";
// Known contents for the file that is already there, so that check_ending can tell when the walk
// has overwritten it.
constexpr std::string_view older_converted_bytes = "an older converted file";

void write_host_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing reads as an empty string, so a caller that must tell missing from empty
// has to ask exists() as well.
std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Cuts at each CR LF and drops the pair, keeping empty lines: "a\r\n\r\n" gives "a" and "". The
// later checks find blocks and the verdict by those empty lines. Text after the last CR LF is
// reported and left out of the result.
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

// A "^" may stand at any position; the other characters must equal the caret ruler's at the same
// place. A ruler without a single mark is refused.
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
        // An empty line alone does not open a block, because the verdict follows one too; the next
        // line must name the kind of finding.
        const bool opens =
            lines[i].empty() && i + 1 < lines.size() &&
            (lines[i + 1].starts_with("ERROR:") || lines[i + 1].starts_with("WARNING:"));
        if (!opens) continue;
        std::size_t last = i + 1;
        while (last + 1 < lines.size() && !ends_block(lines[last + 1])) ++last;
        // The shortest block is the empty line, the kind, the checked line and the ruler: with i =
        // 4 these are 4, 5, 6 and 7, so last must be at least i + 3.
        if (last < i + 3 || !is_ruler(lines[last])) {
            broken.push_back("the finding block at report line " + std::to_string(i + 1) +
                             " does not end with a ruler");
        } else if (lines[last - 1].size() != checker::checked_columns) {
            broken.push_back("the checked line of the block at report line " +
                             std::to_string(i + 1) + " is not 76 columns");
        }
        // The loop's own ++i then lands on the line that ended the block, so an empty line there
        // can open the next one.
        i = last;
    }
}

// The promises on how the walk ended: the verdict, the rename and its line,
// and the wait for a key that keeps that line on the screen.
void check_ending(const std::vector<std::string>& lines, std::string_view bytes,
                  bool older_converted_file, int key_waits, const std::string& system_directory,
                  std::vector<std::string>& broken) {
    // Of 10 lines, the verdict is at 8 when the last starts with "    File not", and otherwise at
    // 9; not_renamed_line below tells the two apart by 8 + 2 == 10. With no lines the subtraction
    // wraps round, but the verdict is then taken as empty and the function returns before using
    // the index.
    const std::size_t verdict_at = lines.size() >= 2 && lines.back().starts_with("    File not")
                                       ? lines.size() - 2
                                       : lines.size() - 1;
    const std::string verdict = lines.empty() ? std::string() : lines[verdict_at];
    const bool passed = verdict == "    No Errors Found";
    if (!passed && verdict != "    Fatal Error Found: file not converted") {
        broken.push_back("the report does not close on a verdict");
        return;
    }
    if (verdict_at == 0 || !lines[verdict_at - 1].empty()) {
        broken.push_back("the verdict does not follow an empty line");
    }
    const bool not_renamed_line = verdict_at + 2 == lines.size();
    const std::string survey = read_host_file(system_directory + "/FUZZ.OKU");
    const bool survey_there = std::filesystem::exists(system_directory + "/FUZZ.OKU");
    const std::string converted = read_host_file(system_directory + "/FUZZ.edt");
    // Contents are compared as well as names: a rename must carry the bytes over unchanged, and a
    // survey that stays must not have been written to.
    if (passed && !older_converted_file) {
        if (survey_there || converted != bytes || not_renamed_line) {
            broken.push_back("a file that passed was not renamed");
        }
    } else if (!survey_there || survey != bytes) {
        broken.push_back("a file that was not to be renamed lost its name or its bytes");
    }
    if (older_converted_file && converted != older_converted_bytes) {
        broken.push_back("the older converted file was changed");
    }
    if (not_renamed_line != (passed && older_converted_file) ||
        (not_renamed_line &&
         lines.back() != "    File not renamed: C:\\ZARN\\FUZZ.edt already exists")) {
        broken.push_back("the rename's line is wrong or missing");
    }
    if (key_waits != (not_renamed_line ? 1 : 0)) {
        broken.push_back("the screen waited " + std::to_string(key_waits) +
                         " times for a key at the end");
    }
}

}  // namespace

SurveyCheck check_survey(std::string_view bytes, const std::string& system_directory) {
    SurveyCheck result;
    std::vector<std::string>& broken = result.broken_promises;
    const std::string report_host = system_directory + "/FUZZ.OUT";
    const std::string converted_host = system_directory + "/FUZZ.edt";
    write_host_file(system_directory + "/FUZZ.OKU", bytes);
    // The same directory serves one input after another, so results of the previous run must go
    // first; a leftover FUZZ.edt would pass for an older converted file.
    std::filesystem::remove(report_host);
    std::filesystem::remove(converted_host);
    // Input ending in "a" (0x61) gets the older file, input ending in "b" (0x62) does not, and
    // neither does empty input. As the choice lies in the bytes, a replay meets the same case.
    const bool older_converted_file = !bytes.empty() && (bytes.back() & 1) != 0;
    if (older_converted_file) write_host_file(converted_host, older_converted_bytes);

    checker::make_fresh_globals();
    checker::Globals& g = checker::globals();
    checker::name_files(survey_path);
    if (g.FIL.create(report_path) != 0) {
        broken.push_back("the report file could not be created");
        return result;
    }
    g.TODSK = true;
    auto answering = std::make_unique<AnsweringPresenter>();
    // Taken before the move, which leaves answering null. The key waits are read through this
    // reference after the walk, so the presenter must still be alive then.
    const AnsweringPresenter& screen = *answering;
    const platform::ScopedPresenter installed(std::move(answering));
    if (checker::CHECKFILE(survey_path) != 0) {
        broken.push_back("the survey file could not be opened");
        return result;
    }
    if (!(g.CARETSTR == checker::CARETST)) broken.push_back("the ruler was not reset");
    if (g.GLOBALTEXT.size() != checker::checked_columns && g.LINECOUNT > 0) {
        broken.push_back("GLOBALTEXT is " + std::to_string(g.GLOBALTEXT.size()) + " columns");
    }
    const std::vector<std::string> lines = lines_of(read_host_file(report_host), broken);
    check_report(lines, broken);
    check_ending(lines, bytes, older_converted_file, screen.key_waits(), system_directory, broken);
    checker::make_fresh_globals();
    return result;
}

}  // namespace zarn::testing
