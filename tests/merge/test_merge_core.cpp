// The merge in memory: the records it writes from each kind of card, area
// by area, the entry times, the counts of the time file, the remark report
// and the progress on the screen.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/merge/merge_run.h"

namespace zarn::merge::testing {
namespace {

// Pairs of name and number for the second header card. The expected records look them up by area -
// 1, so position 0 is area 1, and the order here is the order of the areas in the output.
const std::vector<std::pair<std::string, std::string>> three_areas = {
    {"Beach", "101"}, {"Marina", "102"}, {"Dam", "103"}};

// The count given here has to match the list passed to head2_card: 3 goes with three_areas, 2 with
// the two-area lists below. The other fields keep the defaults of Head1.
Head1 header_with_areas(std::uint8_t areas) {
    Head1 header;
    header.areas = areas;
    return header;
}

// The difference between the two clocks is the correction for the data cards that follow: device
// 8:10 against actual 8:00 takes 10 minutes off each entry time, device 8:00 against actual 8:10
// adds 10.
TimeCard clock_start(std::int16_t device_hour, std::int16_t device_minute, std::int16_t actual_hour,
                     std::int16_t actual_minute) {
    TimeCard card;
    card.device_hour = device_hour;
    card.device_minute = device_minute;
    card.actual_hour = actual_hour;
    card.actual_minute = actual_minute;
    return card;
}

// Both clocks agree, so the correction is 0 and the cards after it keep their own times in the
// expected records.
TimeCard start_card(std::int16_t hour, std::int16_t minute) {
    return clock_start(hour, minute, hour, minute);
}

TimeCard stop_card(std::int16_t hour, std::int16_t minute) {
    TimeCard card = start_card(hour, minute);
    card.which = "STOP";
    return card;
}

// The default of 2 axles stays, so a card made here is not counted as a refusal until a test sets
// axles to 0 and the first remark to "REFUSED".
DataCard data(std::uint8_t id, std::uint8_t area, std::uint16_t hour, std::uint16_t minute) {
    DataCard card;
    card.id = id;
    card.area = area;
    card.hour = hour;
    card.minute = minute;
    return card;
}

// The pairs merged without remark reports, accepted and merged whole.
void merge_accepted(const std::vector<SurveyPair>& pairs, MergeRun& run) {
    run_merge(pairs, false, run);
    // A fatal assertion leaves just this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE; without that they would go on to compare the outputs of a
    // failed run.
    ASSERT_TRUE(run.check.accepted()) << run.check.reason;
    ASSERT_EQ(run.code, 0);
}

TEST(MergeCore, EveryByteOfADataCardGoesWhereTheAnalysisRecordWantsIt) {
    // Each byte of the card its own value (its offset, modulo 256), so that
    // a field taken from the wrong byte shows; the card is not deleted.
    std::string card(card_size, '\0');
    // Offsets 256 apart get the same value, so byte 30 and byte 286 cannot be told apart by this
    // pattern alone.
    for (std::size_t i = 0; i < card_size; ++i) card[i] = static_cast<char>(i % 256);
    card[0] = 1;    // DATACD
    card[321] = 0;  // DELETE_REC
    // The survey has the one area "Beach". Area 1 is therefore the card's own, while 60, which is
    // also the pattern's value at that offset, names an area the survey does not have.
    for (const std::uint8_t area : {std::uint8_t{1}, std::uint8_t{60}}) {
        SCOPED_TRACE(area == 1 ? "its own area" : "another area");
        card[60] = static_cast<char>(area);
        const Head1 header;
        const std::string head = head1_card(header) + head2_card({{"Beach", "101"}});
        MergeRun run;
        // The weekend file holds header cards alone, so the run writes three records: the weekday
        // header, the data record and the weekend header. The record under test is the one in the
        // middle.
        run_merge({{head + card, head}}, false, run);
        ASSERT_EQ(run.code, 0);
        const std::vector<std::string> records = records_of(run.outputs.analysis_bytes(), 173);
        ASSERT_EQ(records.size(), 3u);

        std::string expected(analysis_size, '\0');
        // The first byte tells the kinds of record apart, and 2 marks a data record; the entry
        // time test below picks its records by the same byte.
        expected[0] = 2;
        put_word(expected, 1, 1);  // SURVEYID: ID_NO
        for (const auto& [target, source] : data_byte_mapping()) expected[target] = card[source];
        // In its own area the card's code is kept, here the pattern's 3; in another area the
        // record says 1, non-recreational, whatever the card holds.
        expected[4] = area == 1 ? card[3] : 1;  // RVORNRV
        expected[59] = 1;                       // REMARKS2 is not "*"
        // ZIPCODE and PTYORIGIN: the length bytes (63, 30) clamped to 5 and 30.
        expected[61] = 5;
        for (std::size_t i = 0; i < 5; ++i) expected[62 + i] = card[64 + i];
        expected[67] = 30;
        // The text starts one byte after its length byte: offset 286 holds 286 - 256 = 30, which
        // is just the longest length allowed, so nothing is cut here, unlike the ZIP code's 63.
        for (std::size_t i = 0; i < 30; ++i) expected[68 + i] = card[287 + i];
        // IN_HOUR 3E3Dh, IN_MIN 403Fh: 15933 x 60 + 16447 minutes, 7:07 of its day.
        const int minutes = (0x3E3D * 60 + 0x403F) % 1440;
        // The words are little-endian, so the pattern's bytes 3Dh 3Eh read as 3E3Dh. The sum is
        // 972427 minutes; 675 whole days take 972000, and the 427 left are 7 hours and 7 minutes.
        expected[98] = static_cast<char>(minutes / 60);
        expected[99] = static_cast<char>(minutes % 60);
        EXPECT_EQ(records[1], expected);
    }
}

TEST(MergeCore, ThreeAreasRepeatTheDataAndKeepEachCardsOwnCodeInItsArea) {
    Head1 weekday = header_with_areas(3);
    Head1 weekend = weekday;
    weekend.weekday_or_weekend = 2;
    weekend.site = "South Gate";
    // The expected output has no header record from this card: the second pair's data joins the
    // survey that the first pair's header opened.
    Head1 ignored = weekday;
    ignored.project = "Other Project";
    const std::string areas = head2_card(three_areas);

    const TimeCard start = start_card(8, 0);
    const TimeCard stop = stop_card(12, 0);
    // Area 0 means that no area was given. The expected records treat such a card as one of area
    // 1.
    DataCard no_area = data(1, 0, 9, 30);
    DataCard second = data(2, 2, 10, 0);
    // A deleted card leaves no analysis record in any area, but it is counted in the time file,
    // where it gives the stop record its first 1.
    DataCard removed = data(3, 1, 10, 30);
    removed.deleted = true;
    // Zero axles together with the remark "REFUSED" make a refusal. It still gets its analysis
    // records like any other card, and gives the stop record its second 1.
    DataCard refusal = data(4, 3, 11, 15);
    refusal.axles = 0;
    refusal.remarks[0] = "REFUSED";
    DataCard weekend_card = data(5, 1, 13, 0);
    DataCard later_pair = data(6, 3, 14, 0);
    // A code of 0 differs from the 1 that a card gets outside its own area, so a code kept or
    // replaced in the wrong area shows in the comparison. The loop goes through pointers to change
    // the cards themselves, not copies.
    for (DataCard* card : {&no_area, &second, &removed, &refusal, &weekend_card, &later_pair}) {
        card->recreation = 0;
    }
    const TimeCard weekend_start = start_card(12, 30);
    const TimeCard weekend_stop = stop_card(16, 0);

    const std::vector<SurveyPair> pairs = {
        {file_of({head1_card(weekday), areas, time_card(start), data_card(no_area),
                  data_card(second), data_card(removed), data_card(refusal), time_card(stop)}),
         file_of({head1_card(weekend), areas, time_card(weekend_start), data_card(weekend_card),
                  time_card(weekend_stop)})},
        // The second pair's header gives nothing; its empty ".END" file is
        // merged as no cards.
        {file_of({head1_card(ignored), areas, data_card(later_pair)}), ""},
    };
    MergeRun run;
    ASSERT_NO_FATAL_FAILURE(merge_accepted(pairs, run));

    const Meters meters;
    std::string analysis;
    std::string times;
    // The output runs area by area, and within an area first through the weekday files of all
    // pairs, then through the weekend files. That is why the second pair's card stands before the
    // weekend header.
    for (int area = 1; area <= 3; ++area) {
        const auto& [name, number] = three_areas[static_cast<std::size_t>(area - 1)];
        analysis += analysis_header(weekday, name, number, meters);
        analysis += analysis_data(no_area, area == 1, 9, 30);
        analysis += analysis_data(second, area == 2, 10, 0);
        analysis += analysis_data(refusal, area == 3, 11, 15);
        analysis += analysis_data(later_pair, area == 3, 14, 0);
        analysis += analysis_header(weekend, name, number, meters);
        analysis += analysis_data(weekend_card, area == 1, 13, 0);

        // Each area repeats both time headers, but the time records follow in area 1 alone, so
        // that a period is not stored three times. The weekend stop has counts of 0 and 0: the
        // weekday's deleted card and refusal are not carried into it.
        times += time_header(weekday.site, "2005");
        if (area == 1) times += time_record(start, 0, 0) + time_record(stop, 1, 1);
        times += time_header(weekend.site, "2005");
        if (area == 1) times += time_record(weekend_start, 0, 0) + time_record(weekend_stop, 0, 0);
    }
    EXPECT_EQ(run.outputs.analysis_bytes(), analysis);
    EXPECT_EQ(run.outputs.time_bytes(), times);
    // The run was made without remark reports, so no area may have one, not even the three that
    // exist.
    for (int area = 1; area <= 10; ++area) EXPECT_FALSE(run.outputs.remarks(area));
}

// Each flag replaces the ".END" file of that pair with an empty string; the ".DAY" files always
// have cards.
struct EmptyWeekendCase {
    const char* name;
    bool first_weekend_empty;
    bool second_weekend_empty;
};

// A survey without weekend cards has an empty ".END" file, in any pair: its
// passes read nothing and write nothing, and a second pair's weekend cards
// still follow the first pair's weekday ones.
TEST(MergeCore, AnEmptyWeekendFileIsMergedAsNoCards) {
    const EmptyWeekendCase cases[] = {
        {"the first pair's", true, false},
        {"the second pair's", false, true},
        {"both", true, true},
    };
    const Head1 weekday = header_with_areas(2);
    Head1 weekend = weekday;
    weekend.weekday_or_weekend = 2;
    const std::vector<std::pair<std::string, std::string>> two_areas = {{"Beach", "101"},
                                                                        {"Marina", "102"}};
    // The second pair's files start with these header cards too, in the weekend file as well, and
    // none of them may give a header record.
    const std::string heads = head1_card(weekday) + head2_card(two_areas);
    const TimeCard start = start_card(8, 0);
    const DataCard first_day = data(1, 1, 9, 0);
    const DataCard first_end = data(2, 2, 10, 0);
    const DataCard second_day = data(3, 2, 11, 0);
    const DataCard second_end = data(4, 1, 12, 0);
    // The pairs and the expected bytes are both built from the same two flags, so each case states
    // its whole output and not just what differs.
    for (const EmptyWeekendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SurveyPair> pairs = {
            {file_of({heads, time_card(start), data_card(first_day)}),
             c.first_weekend_empty
                 ? ""
                 : file_of({head1_card(weekend), head2_card(two_areas), data_card(first_end)})},
            {file_of({heads, data_card(second_day)}),
             c.second_weekend_empty ? "" : file_of({heads, data_card(second_end)})},
        };
        MergeRun run;
        ASSERT_NO_FATAL_FAILURE(merge_accepted(pairs, run));

        const Meters meters;
        std::string analysis;
        std::string times;
        for (int area = 1; area <= 2; ++area) {
            const auto& [name, number] = two_areas[static_cast<std::size_t>(area - 1)];
            analysis += analysis_header(weekday, name, number, meters);
            analysis += analysis_data(first_day, area == 1, 9, 0);
            analysis += analysis_data(second_day, area == 2, 11, 0);
            times += time_header(weekday.site, "2005");
            if (area == 1) times += time_record(start, 0, 0);
            // The weekend header records come from the first pair's weekend file. When that file
            // is empty, both the analysis header and the time header are missing.
            if (!c.first_weekend_empty) {
                analysis += analysis_header(weekend, name, number, meters);
                analysis += analysis_data(first_end, area == 2, 10, 0);
                times += time_header(weekend.site, "2005");
            }
            // With the first weekend file empty and the second not, this record comes straight
            // after the weekday data of its area, with no weekend header between them.
            if (!c.second_weekend_empty) analysis += analysis_data(second_end, area == 1, 12, 0);
        }
        EXPECT_EQ(run.outputs.analysis_bytes(), analysis);
        EXPECT_EQ(run.outputs.time_bytes(), times);
    }
}

struct TimeCase {
    const char* name;
    std::vector<std::string> cards;           // after the two header cards
    std::vector<std::pair<int, int>> stored;  // HR and MN of each data record
    int beeps;
};

// The device clock stays at 0:00, so the expected times can come from the actual time alone. It
// also makes the "STOP" that closes an hourly period in one of the cases.
TimeCard hourly(const char* which, std::int16_t hour, std::int16_t minute) {
    TimeCard card = start_card(hour, minute);
    card.which = which;
    card.device_hour = 0;
    card.device_minute = 0;
    return card;
}

std::string entry(std::uint16_t hour, std::uint16_t minute) {
    return data_card(data(1, 1, hour, minute));
}

// Its time is 0:00, which matters to no case, since a deleted card gives no record.
std::string deleted_entry() {
    DataCard card = data(1, 1, 0, 0);
    card.deleted = true;
    return data_card(card);
}

// Between HSTART and HSTOP the step is the period divided by the cards, rounded: 30 minutes over
// three cards give 10. A deleted card counts in the division but uses up no step, so the two left
// get 10:10 and 10:20. Rounding up can pass the stop: 3 minutes over five cards give steps of 1
// and a last card at 10:05.
TEST(MergeCore, EntryTimesComeFromTheClockOrAreSpreadOverThePeriod) {
    const std::string any = entry(3, 33);  // its own time counts only in clock mode
    // Corrected times wrap within the day: 0:05 less 10 minutes is -5, stored as 1435, or 23:55,
    // and 23:55 plus 10 is 1445, stored as 0:05. Exactly 1440 is not wrapped and stays 24:00. For
    // 65535 hours the product must not be cut to 16 bits: 3932100 minutes leave 900, or 15:00. A
    // stop after midnight gives a negative step: from 1430 to 10 over two cards is -710, hence
    // 12:00 and 0:10.
    const TimeCase cases[] = {
        {"clock 10 minutes fast, a card at 00:05",
         {time_card(clock_start(8, 10, 8, 0)), entry(0, 5)},
         {{23, 55}},
         0},
        {"clock 10 minutes slow, a card at 23:55",
         {time_card(clock_start(8, 0, 8, 10)), entry(23, 55)},
         {{0, 5}},
         0},
        {"a corrected time of exactly 1440 minutes",
         {time_card(clock_start(8, 0, 8, 10)), entry(23, 50)},
         {{24, 0}},
         0},
        {"a card before any time card keeps its own time", {entry(7, 45)}, {{7, 45}}, 0},
        {"IN_HOUR 65535",
         {time_card(clock_start(8, 0, 8, 0)), entry(65535, 0), entry(65535, 65535)},
         {{15, 0}, {3, 15}},
         0},
        {"start times outside the day: no correction",
         {time_card(clock_start(8, 0, 24, 0)), entry(9, 30)},
         {{9, 30}},
         1},
        {"HSTART 10:00, three cards, HSTOP 10:30",
         {time_card(hourly("HSTART", 10, 0)), any, any, any, time_card(hourly("HSTOP", 10, 30))},
         {{10, 10}, {10, 20}, {10, 30}},
         0},
        {"the middle card deleted: the step stays 10",
         {time_card(hourly("HSTART", 10, 0)), any, deleted_entry(), any,
          time_card(hourly("HSTOP", 10, 30))},
         {{10, 10}, {10, 20}},
         0},
        {"five cards in 2 minutes: a step of 0.4 rounds to 0",
         {time_card(hourly("HSTART", 10, 0)), any, any, any, any, any,
          time_card(hourly("HSTOP", 10, 2))},
         {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}},
         0},
        {"five cards in 3 minutes: a step of 0.6 rounds to 1",
         {time_card(hourly("HSTART", 10, 0)), any, any, any, any, any,
          time_card(hourly("HSTOP", 10, 3))},
         {{10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}},
         0},
        {"the stop after midnight is not carried past it",
         {time_card(hourly("HSTART", 23, 50)), any, any, time_card(hourly("HSTOP", 0, 10))},
         {{12, 0}, {0, 10}},
         0},
        {"an HSTART closed by STOP: step 0",
         {time_card(hourly("HSTART", 10, 0)), any, any, time_card(hourly("STOP", 10, 30))},
         {{10, 0}, {10, 0}},
         1},
        {"an HSTART with no time card after it",
         {time_card(hourly("HSTART", 10, 0)), any},
         {{10, 0}},
         1},
        {"an HSTART far outside the day",
         {time_card(hourly("HSTART", -32768, 0)), any},
         {{16, 0}},
         1},
    };
    // The last case wraps from far below zero: -32768 hours are -1966080 minutes, which leave -480
    // after whole days, and a day more makes 960, or 16:00.
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head = head1_card(Head1()) + head2_card({{"Beach", "101"}});
        MergeRun run;
        run_merge({{head + file_of(c.cards), head}}, false, run);
        ASSERT_EQ(run.code, 0);
        std::vector<std::pair<int, int>> stored;
        // The weekday and weekend header records are passed over, so the list holds just the data
        // records in the order written.
        for (const std::string& record : records_of(run.outputs.analysis_bytes(), 173)) {
            if (record[0] != 2) continue;
            // The cast keeps a byte above 127 from being read as a negative number where char is
            // signed.
            stored.emplace_back(static_cast<unsigned char>(record[98]),
                                static_cast<unsigned char>(record[99]));
        }
        EXPECT_EQ(stored, c.stored);
        // A beep is expected when the start times cannot be used and when an HSTART is not closed
        // by an HSTOP. A time that merely wraps gives none.
        EXPECT_EQ(run.console.beeps_, c.beeps);
    }
}

TEST(MergeCore, ThePeriodCountsOfTheTimeFileStopAtTheLargest16BitNumber) {
    std::vector<std::string> cards = {head1_card(Head1()), head2_card({{"Beach", "101"}}),
                                      time_card(start_card(8, 0))};
    const std::string removed = deleted_entry();
    // More deleted cards than a signed 16-bit count can hold, so a count that wrapped would come
    // out as 40000 - 65536 = -25536 and not as 32767.
    for (int i = 0; i < 40000; ++i) cards.push_back(removed);
    DataCard refusal = data(9, 1, 9, 0);
    refusal.axles = 0;
    refusal.remarks[0] = "REFUSED";
    // The same card with the remark in small letters: the comparison respects case, so the
    // expected count of refusals is 1, not 2.
    DataCard not_a_refusal = refusal;
    not_a_refusal.remarks[0] = "refused";
    cards.push_back(data_card(refusal));
    cards.push_back(data_card(not_a_refusal));
    cards.push_back(time_card(stop_card(9, 0)));
    MergeRun run;
    run_merge({{file_of(cards), head1_card(Head1()) + head2_card({{"Beach", "101"}})}}, false, run);
    ASSERT_EQ(run.code, 0);
    const std::vector<std::string> times = records_of(run.outputs.time_bytes(), 57);
    // The weekday header, the start, the stop and the weekend header. The counts under test are in
    // the stop record, the third.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[2], time_record(stop_card(9, 0), 32767, 1));
}

TEST(MergeCore, TheRemarkReportOfAnAreaHoldsItsHeadersAndItsCards) {
    const Head1 header = header_with_areas(2);
    const std::string areas = head2_card({{"Beach", "101"}, {"Marina", "102"}});
    // The seven remarks try the layout: a lone "*" is printed as it is, and an empty remark keeps
    // its column.
    DataCard first = data(7, 1, 9, 0);
    first.remarks[0] = "Came for the fishing";
    first.remarks[1] = "*";
    first.remarks[2] = "Exactly thirty characters here";
    first.remarks[3] = "";
    first.remarks[4] = "Five";
    first.remarks[5] = "Six";
    first.remarks[6] = "Seven";
    DataCard elsewhere = data(12, 2, 9, 5);
    elsewhere.remarks[0] = "Marina only";
    DataCard removed = data(13, 1, 9, 10);
    removed.deleted = true;
    removed.remarks[0] = "Deleted";
    // Area 0 puts this card in the report of area 1. Its three-digit number fills the number's
    // column, and with just the seventh remark set, the three lines before it must still be
    // printed, blank.
    DataCard weekend = data(200, 0, 10, 0);
    weekend.remarks[6] = "Last";
    Head1 weekend_header = header;
    // Twenty characters, so the name fills its column; the shorter "Lake Orrin" has to be padded
    // to bring "WULK#" to the same place.
    weekend_header.project = "A project name of 20";
    weekend_header.wulk = "W2";

    MergeRun run;
    run_merge({{file_of({head1_card(header), areas, data_card(first), data_card(elsewhere),
                         data_card(removed)}),
                file_of({head1_card(weekend_header), areas, data_card(weekend)})}},
              true, run);
    ASSERT_EQ(run.code, 0);
    // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
    // huge count.
    const auto pad = [](const std::string& text, std::size_t width) {
        return text + std::string(width - text.size(), ' ');
    };
    // As wide as the number, colon and blank that open a card's first line, so that the remarks
    // line up below each other.
    const std::string blanks(5, ' ');
    // Four lines for each card, with remarks in columns of 40 and 30 and the seventh alone in the
    // last line. The deleted card and Marina's card do not appear, and a form feed ends the
    // report.
    const std::string area_1 =
        "\r\nRemark Field Report\r\n\r\n"
        "\r\nProject: Lake Orrin              WULK# WK01\r\n"
        "  7: " +
        pad("Came for the fishing", 40) + pad("*", 30) + "\r\n" + blanks +
        pad("Exactly thirty characters here", 40) + pad("", 30) + "\r\n" + blanks +
        pad("Five", 40) + pad("Six", 30) + "\r\n" + blanks + pad("Seven", 40) +
        "\r\n"
        "\r\nProject: A project name of 20    WULK# W2\r\n"
        "200: " +
        pad("", 70) + "\r\n" + blanks + pad("", 70) + "\r\n" + blanks + pad("", 70) + "\r\n" +
        blanks + pad("Last", 40) +
        "\r\n"
        "\x0c\r\n";
    EXPECT_EQ(run.outputs.remarks(1), area_1);
    // The weekend header is printed although no weekend card belongs to this area.
    const std::string area_2 =
        "\r\nRemark Field Report\r\n\r\n"
        "\r\nProject: Lake Orrin              WULK# WK01\r\n"
        " 12: " +
        pad("Marina only", 70) + "\r\n" + blanks + pad("", 70) + "\r\n" + blanks + pad("", 70) +
        "\r\n" + blanks + pad("", 40) +
        "\r\n"
        "\r\nProject: A project name of 20    WULK# W2\r\n"
        "\x0c\r\n";
    EXPECT_EQ(run.outputs.remarks(2), area_2);
    EXPECT_FALSE(run.outputs.remarks(3));
    // Every report the merge opened has been closed again by the end of the run.
    EXPECT_EQ(run.outputs.open_reports, 0);
}

TEST(MergeCore, TheProgressNamesEveryFileAndCard) {
    const std::string head = head1_card(Head1()) + head2_card({{"Beach", "101"}});
    MergeRun run;
    // The second pair has a weekday file without header cards and an empty weekend file, to show
    // what is named for each.
    run_merge({{head + time_card(start_card(8, 0)) + entry(9, 0), head}, {entry(9, 5), ""}}, false,
              run);
    ASSERT_EQ(run.code, 0);
    // The two header cards of a file give a single "Header, ". The empty file is still named, with
    // no kind of card after it, and all weekday files come before the first weekend file.
    EXPECT_EQ(run.console.text_,
              "\r\nWeekday: File 1  Area 1\r\n(PAIR1.DAY) Header, Time, Data, "
              "File 2  Area 1\r\n(PAIR2.DAY) Data, "
              "\r\nWeekend: File 1  Area 1\r\n(PAIR1.END) Header, "
              "File 2  Area 1\r\n(PAIR2.END) ");
}

}  // namespace
}  // namespace zarn::merge::testing
