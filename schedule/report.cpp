#include "schedule/report.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/userint3.h"
#include "platform/printer.h"
#include "schedule/read_file.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::schedule {

namespace {

using toolkit::INT_TO_STR;
using toolkit::PADCENTER;
using toolkit::PADLEFT;
using toolkit::PADRIGHT;

// The days' columns from Monday to Sunday, with their captions.
constexpr std::array<int, DAYSINWEEK> column_days = {1, 2, 3, 4, 5, 6, 0};
constexpr std::array<std::string_view, DAYSINWEEK> column_captions = {"MON", "TUES", "WED", "THU",
                                                                      "FRI", "SAT",  "SUN"};

constexpr std::array<std::string_view, 4> explanation = {
    "The information provided in this report should be compared with the survey plan.",
    "It contains the date and time entered by each interviewer during the survey (labeled: Surv);",
    "followed by the date and time recorded by the computer system (labeled: Sys). In addition,",
    "the number of surveys deleted (DEL) and refused (REF) within each time period are summed.",
};

// The report's blocks for the most slots a table can hold, and its headings.
constexpr std::size_t block_bytes =
    6 * (LMARGIN.size() + LEFTMARGIN + DAYSINWEEK * CELLWIDTH + 2) + 2;
constexpr std::size_t heading_bytes = 2048;

void end_line(std::string& report) { report += LINE_END; }

// How a cell shows a number: right-justified in 2 or 3, as minutes (in 2
// with a leading zero), or centred in 5.
enum class Shape { right2, right3, minutes, centred5 };

std::string padded(int value, Shape shape) {
    const std::string digits = INT_TO_STR(value);
    switch (shape) {
        case Shape::right2:
            return PADRIGHT(digits, 2);
        case Shape::right3:
            return PADRIGHT(digits, 3);
        case Shape::minutes:
            return ZEROFILL(PADRIGHT(digits, 2));
        case Shape::centred5:
            return PADCENTER(digits, 5);
    }
    return digits;
}

// The numbers 0 to 99 in every shape, made once: a report holds thousands
// of them, and copying a made text costs far less than padding it anew.
constexpr int made_numbers = 100;
constexpr int shapes = 4;
constexpr std::size_t widest_shape = 5;
using NumberText = std::array<char, widest_shape>;
using NumberTexts = std::array<std::array<NumberText, made_numbers>, shapes>;

const NumberTexts& number_texts() {
    static const NumberTexts texts = [] {
        NumberTexts made{};
        for (int shape = 0; shape < shapes; ++shape) {
            for (int value = 0; value < made_numbers; ++value) {
                const std::string text = padded(value, static_cast<Shape>(shape));
                std::copy_n(text.begin(), std::min(text.size(), widest_shape),
                            made[shape][value].begin());
            }
        }
        return made;
    }();
    return texts;
}

constexpr std::size_t width_of(Shape shape) {
    switch (shape) {
        case Shape::right3:
            return 3;
        case Shape::centred5:
            return 5;
        case Shape::right2:
        case Shape::minutes:
            break;
    }
    return 2;
}

// A day's piece of a block line, CELLWIDTH characters, blank until written.
// Each of its texts has a fixed place in it, so every write goes straight to
// its offset in the line itself; only a line without the room for a whole
// piece gets it through a scratch copy, cut to what fits.
class Cell {
public:
    Cell(PrintLine& line, const NumberTexts& numbers)
        : room_(line.extend(CELLWIDTH)), numbers_(numbers) {
        if (room_.size() < CELLWIDTH) {
            scratch_.fill(' ');
            chars_ = scratch_.data();
        } else {
            chars_ = room_.data();
        }
    }
    ~Cell() {
        if (chars_ == scratch_.data()) std::copy_n(scratch_.begin(), room_.size(), room_.begin());
    }
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    void put(std::size_t at, char c) { chars_[at] = c; }
    // A number in its shape's width from `at`.
    void put(std::size_t at, int value, Shape shape) {
        if (value >= 0 && value < made_numbers) {
            const NumberText& text = numbers_[static_cast<int>(shape)][value];
            switch (shape) {
                case Shape::right2:
                case Shape::minutes:
                    return copy<2>(at, text.data());
                case Shape::right3:
                    return copy<3>(at, text.data());
                case Shape::centred5:
                    return copy<5>(at, text.data());
            }
        }
        const std::string text = padded(value, shape);
        std::copy_n(text.begin(), std::min(text.size(), width_of(shape)), chars_ + at);
    }
    // The two halves of a date or time line: the entered one from 0 (its
    // first number right-justified in 3), "|", the recorded one from 7 (in
    // 2), then two blanks.
    void put_halves(const common::MDY& actual, const common::MDY& system) {
        put_date(0, actual, Shape::right3);
        put(6, '|');
        put_date(7, system, Shape::right2);
    }
    void put_halves(const common::TIMETYPE& actual, const common::TIMETYPE& system) {
        put_time(0, actual, Shape::right3);
        put(6, '|');
        put_time(7, system, Shape::right2);
    }
    // A blank, the deleted count centred in 5, ":", the refused count, two
    // blanks.
    void put_counts(std::int16_t deleted, std::int16_t refused) {
        put(1, deleted, Shape::centred5);
        put(6, ':');
        put(7, refused, Shape::centred5);
    }

private:
    // The month (in the half's first width), "-", the day in 2.
    void put_date(std::size_t at, const common::MDY& date, Shape month) {
        put(at, date.MON, month);
        at += width_of(month);
        put(at, '-');
        put(at + 1, date.DAY, Shape::right2);
    }
    // The hour, ":", the minutes.
    void put_time(std::size_t at, const common::TIMETYPE& time, Shape hour) {
        put(at, time.HOUR, hour);
        at += width_of(hour);
        put(at, ':');
        put(at + 1, time.MIN, Shape::minutes);
    }
    template <std::size_t width>
    void copy(std::size_t at, const char* text) {
        std::memcpy(chars_ + at, text, width);
    }

    std::span<char> room_;
    const NumberTexts& numbers_;
    std::array<char, CELLWIDTH> scratch_;
    char* chars_ = nullptr;
};

constexpr std::string_view captions = "  Surv  Sys   ";

}  // namespace

void INITBUF(PRINTBUF& buffer) {
    // Made once: every block starts with them.
    using Label = std::array<char, LEFTMARGIN>;
    static const std::array<Label, 6> labels = [] {
        const std::array<std::string, 6> texts = {
            common::SPACE(LEFTMARGIN),   common::SPACE(LEFTMARGIN),
            PADLEFT("DATE", LEFTMARGIN), PADLEFT("START", LEFTMARGIN),
            PADLEFT("STOP", LEFTMARGIN), PADLEFT("DEL/REF", LEFTMARGIN)};
        std::array<Label, 6> made{};
        for (std::size_t line = 0; line < texts.size(); ++line) {
            std::copy_n(texts[line].begin(), LEFTMARGIN, made[line].begin());
        }
        return made;
    }();
    for (std::size_t line = 0; line < buffer.size(); ++line) buffer[line].assign(labels[line]);
}

void PRINT(PRINTBUF& buffer, const TIMESTAMP& TELEMENT) {
    const DATETIME& actual = TELEMENT.ACTUAL;
    const DATETIME& system = TELEMENT.SYSTEM;
    const NumberTexts& numbers = number_texts();
    buffer[0].append(PADCENTER(TELEMENT.NAME, CELLWIDTH));
    buffer[1].append(captions);
    Cell(buffer[2], numbers).put_halves(actual.DATE, system.DATE);
    Cell(buffer[3], numbers).put_halves(actual.START, system.START);
    Cell(buffer[4], numbers).put_halves(actual.STOP, system.STOP);
    Cell(buffer[5], numbers).put_counts(TELEMENT.NUMDEL, TELEMENT.NUMREF);
}

void PAD(PRINTBUF& buffer) {
    // The new characters of a line start out blank.
    for (PrintLine& line : buffer) line.extend(CELLWIDTH);
}

void PRINTLINES(PRINTBUF& buffer, std::string& report) {
    for (const PrintLine& line : buffer) {
        report += LMARGIN;
        report += line.text();
        end_line(report);
    }
    end_line(report);
    INITBUF(buffer);
}

void PRINTHEADINGS(std::string& report, const TimeTable& table, std::string_view PROJNAME,
                   std::string_view FNAME) {
    const std::string indent = common::SPACE(LEFTMARGIN);
    report += LMARGIN;
    report += PADCENTER("SURVEY SCHEDULE REPORT     Survey Year: " + table.SURVEYYEAR, LINEWIDTH);
    end_line(report);
    end_line(report);
    report += LMARGIN;
    report +=
        PADCENTER(indent + "Project: " + std::string(PROJNAME) + "       Site: " + table.SURVSITE +
                      "      File Name: " + toolkit::FILE_NAME(FNAME),
                  LINEWIDTH);
    end_line(report);
    end_line(report);
    end_line(report);
    for (const std::string_view text : explanation) {
        report += LMARGIN;
        report += indent;
        report += text;
        end_line(report);
    }
    end_line(report);
    end_line(report);
    report += LMARGIN;
    report += indent;
    for (const std::string_view caption : column_captions) {
        report += PADCENTER(caption, CELLWIDTH);
    }
    end_line(report);
    end_line(report);
}

std::string schedule_report(const TimeTable& table, std::string_view PROJNAME,
                            std::string_view FNAME) {
    std::string report;
    report.reserve(heading_bytes + block_bytes * static_cast<std::size_t>(table.NELEMENTS));
    PRINTBUF buffer;
    INITBUF(buffer);
    PRINTHEADINGS(report, table, PROJNAME, FNAME);
    for (int slot = 1; slot <= table.NELEMENTS; ++slot) {
        for (const int day : column_days) {
            if (table.holds(day, slot)) {
                PRINT(buffer, table.slot(day, slot));
            } else {
                PAD(buffer);
            }
        }
        PRINTLINES(buffer, report);
    }
    report += LINEFEED;
    end_line(report);
    return report;
}

int PRINTREPORT(const TimeTable& table, std::string_view PROJNAME, std::string_view FNAME) {
    echo_on_console("Printing...");
    return dos::printer_write(schedule_report(table, PROJNAME, FNAME));
}

}  // namespace zarn::schedule
