/*
 * Runs the dialogue that fills the caller's METERREC and remarks flag from the keyboard.
 * GETMETERREADINGS draws the screen, then reads the three numbers in a loop that ends when
 * weekday_share gives a percentage in range. After that it asks for the increment and, last,
 * whether remarks are wanted. Labels and input fields take their rows from the same Reading
 * constants, and GETINCREMENT passes its settings to the pick list through the shared LTTT record.
 */
#include "merge/meter_readings.h"

#include <string>
#include <vector>

#include "common/userint3.h"
#include "common/utils.h"
#include "merge/merge_arithmetic.h"
#include "merge/merge_globals.h"
#include "merge/merge_screen.h"
#include "platform/presenter.h"
#include "toolkit/number_field.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace zarn::merge {

namespace {

constexpr int label_column = 5;
// Seven columns hold all the digits of HIGHEST_READING, 9999999; a higher limit needs a wider
// field.
constexpr int reading_width = 7;
constexpr int share_row = 16;
constexpr int lowest_share = 0;
constexpr int highest_share = 100;
// The items of the increment list, and what each stands for.
constexpr int every_second_car_item = 2;
constexpr std::uint8_t every_car = 1;
constexpr std::uint8_t every_second_car = 2;

struct Reading {
    int row;
    int prompt_line;
    const char* prompt;
};

// The prompt texts repeat the labels in write_labels, so a change of wording belongs in both; a
// changed row moves both by itself.
constexpr Reading beginning{10, 3, "Beginning Monday: "};
constexpr Reading friday{12, 4, "Friday: "};
constexpr Reading ending{14, 5, "Ending Monday: "};

void write_static(int column, int row, std::string_view text) {
    const common::FBATTRREC colours = colour_of(common::STATIC);
    toolkit::WRITEAT(column, row, colours.FG, colours.BG, text);
}

void write_labels(std::string_view name) {
    write_static(label_column, beginning.row, "Beginning Monday:");
    write_static(45, beginning.row, "Current File: " + std::string(name));
    write_static(label_column, friday.row, "Friday:");
    write_static(label_column, ending.row, "Ending Monday:");
    write_static(label_column, 15, "(Ending Sunday)");
    write_static(label_column, 18, "Meter increment by:");
}

std::int32_t read_reading(const Reading& reading, std::int32_t value) {
    SHOWPROMPTLINE(reading.prompt_line);
    return toolkit::READ_LONG(label_column, reading.row, reading_width, reading.prompt,
                              toolkit::frame::none, value, 0, HIGHEST_READING);
}

}  // namespace

std::optional<std::int64_t> weekday_share(std::int32_t BEGMON, std::int32_t FRIDAY,
                                          std::int32_t ENDMON) {
    // Equal Monday readings would make the divisor zero.
    if (ENDMON == BEGMON) return std::nullopt;
    // Widening to 64 bits before subtracting keeps the differences and the product from
    // overflowing for any 32-bit arguments. Readings 1000, 1500 and 1700 give 50000 / 700, so 71;
    // readings 0, 1 and 8 give 12.5, so 13.
    return round_quotient((std::int64_t{FRIDAY} - BEGMON) * 100, std::int64_t{ENDMON} - BEGMON);
}

void GETMETERREADINGS(METERREC& meters, bool& SENDREMARKS, std::string_view name) {
    const common::FBATTRREC background = colour_of(common::BACKGROUND);
    const common::FBATTRREC error = colour_of(common::ERROR);
    show_title_screen("Survey Site Meter Readings");
    write_static(label_column, 5, "Calculating the percent of weekday traffic.");
    write_static(label_column, 6, "Enter the three meter readings taken during the survey period.");

    // Zeroed before the loop, not in it, or a rejected round would lose the figures typed.
    meters.BEGMON = 0;
    meters.FRIDAY = 0;
    meters.ENDMON = 0;
    while (true) {
        // Drawn again in every round, since the prompts and the error message use the same
        // positions as these labels.
        write_labels(name);
        meters.BEGMON = read_reading(beginning, meters.BEGMON);
        meters.FRIDAY = read_reading(friday, meters.FRIDAY);
        meters.ENDMON = read_reading(ending, meters.ENDMON);
        const std::optional<std::int64_t> share =
            weekday_share(meters.BEGMON, meters.FRIDAY, meters.ENDMON);
        // A share out of range is still shown before the error: 0, 300 and 200 display 150%.
        if (share) {
            toolkit::clear_row(share_row, background.FG, background.BG);
            write_static(label_column, share_row,
                         "Weekday traffic: " + std::to_string(*share) + "%");
        }
        // The share is tested before it is narrowed, so that a quotient far
        // out of range can never pass for one within it.
        if (share && *share >= lowest_share && *share <= highest_share) {
            meters.PCTTRAFFICWD = static_cast<std::int16_t>(*share);
            break;
        }
        meters.PCTTRAFFICWD = -1;
        common::POPMESS(label_column, 15, error.FG, error.BG, "Error in meter reading, re-enter.  ",
                        30);
    }
    SHOWPROMPTLINE(6);
    meters.METERINCREMENT = GETINCREMENT();
    const common::FBATTRREC colours = colour_of(common::STATIC);
    toolkit::clear_row(25, colours.FG, colours.BG);
    SENDREMARKS = common::YES(label_column, 25, "Send remarks to a text file");
}

std::uint8_t GETINCREMENT() {
    // LTTT is global, so these fields are set before SHOW_LIST on each call instead of relying on
    // what an earlier list left there.
    toolkit::LTTT.X = 25;
    toolkit::LTTT.Y = 17;
    toolkit::LTTT.ALLOWESC = false;
    toolkit::LTTT.END_CHARS = {platform::key::enter};
    toolkit::LTTT.SELECT_CHARS = {platform::key::enter};
    toolkit::LTTT.L_PICK = 1;
    const std::vector<std::string> items = {" 1 ", "1/2"};
    const toolkit::ListResult chosen = toolkit::SHOW_LIST(items);
    // Any result other than item 2 counts as every car.
    return chosen.pick == every_second_car_item ? every_second_car : every_car;
}

}  // namespace zarn::merge
