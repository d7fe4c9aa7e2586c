// The merge program Brisken from the shell's Data Analysis menu (item 2),
// the real program in a whole shell run driven by one key script: what it
// writes and erases in the project's input directory. And Brisken started
// with a record of the test's own, or by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/shared_record.h"
#include "tests/journeys/shell_journey.h"
#include "tests/merge/merge_run.h"
#include "tests/support/shared_record_run.h"
#include "tests/support/text_count.h"

namespace zarn::testing {
namespace {

namespace built = merge::testing;

using Files = std::map<std::string, std::string>;

// The merge from the Data Analysis menu; the picker then lists the ".DAY"
// files by name, so `<Down>` steps from one pair to the next.
constexpr const char* to_the_merge = "22";
// Readings 1000, 1600 and 2000 (60 %), each typed over the 0 its field
// offers, and the increment " 1". The outputs compared hold these readings,
// so a field that kept its 0 (10000) fails every journey.
constexpr const char* readings = "1000<Enter>1600<Enter>2000<Enter><Enter>";
// Back from the Data Analysis menu, and Exit.
constexpr const char* leave_the_shell = "<Esc>7";

// Builds one survey file in memory: two header cards, a START time card, two data cards with the
// ids first_id and first_id + 1, and a STOP card. The .DAY and .END files of a pair differ just in
// the ids and the weekday argument.
std::string survey_file(std::uint8_t areas, std::uint8_t first_id, std::uint8_t weekday) {
    built::Head1 header;
    header.areas = areas;
    header.weekday_or_weekend = weekday;
    std::vector<std::pair<std::string, std::string>> names;
    // The template argument is needed because areas is a std::uint8_t and 10 an int, so std::min
    // could not deduce one type. With 0 areas the loop does not run and the second header card
    // gets no names.
    for (int k = 1; k <= std::min<int>(areas, 10); ++k) {
        names.emplace_back("Area " + std::to_string(k), std::to_string(100 + k));
    }
    built::TimeCard start;
    built::TimeCard stop;
    stop.which = "STOP";
    built::DataCard first;
    first.id = first_id;
    first.remarks[0] = "Came for the fishing";
    // The copy carries the remark along, so both cards hold it; only the id and the area differ
    // afterwards.
    built::DataCard second = first;
    second.id = static_cast<std::uint8_t>(first_id + 1);
    second.area = 2;
    return built::file_of({built::head1_card(header), built::head2_card(names),
                           built::time_card(start), built::data_card(first),
                           built::data_card(second), built::time_card(stop)});
}

// Each test lays out pairs of survey files and runs the program with scripted keys. Tests that
// expect a merge call expected_outputs first and then compare the whole input directory with it,
// so a leftover input, a missing output or an extra file fails as surely as a wrong byte.
class MergeJourney : public ShellJourney {
protected:
    MergeJourney() { program_.link_program(BRISKEN_PATH, "brisken"); }

    // The .END file's ids lie 100 above the .DAY file's: first_id 20 gives 20 and 21, then 120 and
    // 121. A first_id above 154 would wrap round in the 8-bit id of the last card.
    void write_pair(const std::string& name, std::uint8_t areas = 2, std::uint8_t first_id = 1) {
        system_.write_file(input("name.DAY", name), survey_file(areas, first_id, 1));
        system_.write_file(input("name.END", name), survey_file(areas, first_id + 100, 2));
    }
    // Puts the name in place of the first four characters, so the pattern must begin with "name":
    // "name.END" and "S2" give ZARN/PROJ1/InpData/S2.END.
    static std::string input(std::string file, const std::string& name) {
        file.replace(0, 4, name);
        return "ZARN/PROJ1/InpData/" + file;
    }

    Files input_files() const {
        Files files;
        for (const auto& file : std::filesystem::directory_iterator(input_directory())) {
            const std::string name = file.path().filename().string();
            files[name] = system_.read_file("ZARN/PROJ1/InpData/" + name);
        }
        return files;
    }

    // The outputs the pairs should give, merged in memory.
    Files expected_outputs(const std::vector<std::string>& names, bool remarks,
                           const built::Meters& meters = {}) const {
        // This reads the pairs from the disk, so it must be called before the run that erases
        // them. The names must not be empty and must stand in the order of picking, since the
        // first one names the outputs.
        std::vector<built::SurveyPair> pairs;
        for (const std::string& name : names) {
            pairs.push_back({system_.read_file(input("name.DAY", name)),
                             system_.read_file(input("name.END", name))});
        }
        built::MergeRun run;
        built::run_merge(pairs, remarks, run, meters);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(run.code, 0);
        Files files = {{names.front() + ".LFA", run.outputs.analysis_bytes()},
                       {names.front() + ".TME", run.outputs.time_bytes()}};
        // Area 10 gets the extension .TX0, by 10 % 10, and areas 1 to 9 get .TX1 to .TX9. An area
        // without a remarks report adds no file, so the run must not leave one either.
        for (int area = 1; area <= 10; ++area) {
            if (const auto report = run.outputs.remarks(area)) {
                files[names.front() + ".TX" + std::to_string(area % 10)] = *report;
            }
        }
        return files;
    }
};

TEST_F(MergeJourney, APairIsMergedIntoItsOutputsAndErased) {
    write_pair("S1");
    write_pair("S2", 2, 20);
    const Files expected = expected_outputs({"S1"}, true);
    const std::string script = std::string(to_the_merge) +
                               // The first pick, S1; F10 takes the list.
                               "<Enter><F10>" + readings +
                               // Remarks, and the readings are right.
                               "y<Enter>y<Enter>" + leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    Files left = input_files();
    // erase returns how many entries it removed, so a sum of 2 shows that both files of the
    // unpicked pair are still there. What is left must be S1's outputs alone, without S1.DAY and
    // S1.END.
    EXPECT_EQ(left.erase("S2.DAY") + left.erase("S2.END"), 2u);
    EXPECT_EQ(left, expected);
    const std::string shown = transcript();
    EXPECT_NE(shown.find("PLIM Merge"), std::string::npos);
    EXPECT_NE(shown.find("Weekday traffic: 60%"), std::string::npos);
    EXPECT_NE(shown.find("Current File: S1"), std::string::npos);
}

TEST_F(MergeJourney, EscAtTheFirstPickEndsWithoutAMeterScreen) {
    write_pair("S1");
    const Files before = input_files();
    ASSERT_EQ(run_zarn(std::string(to_the_merge) + "<Esc>" + leave_the_shell), 0) << transcript();
    EXPECT_EQ(input_files(), before);
    EXPECT_EQ(transcript().find("Survey Site Meter Readings"), std::string::npos);
}

TEST_F(MergeJourney, ADayFileWithoutItsEndFileIsNotTaken) {
    write_pair("S1");
    // Removed before the snapshot is taken, so the directory is expected to hold the lone S1.DAY
    // before and after.
    std::filesystem::remove(system_.host(input("name.END", "S1")));
    const Files before = input_files();
    // The first Enter picks S1, the second answers the message about the END file.
    ASSERT_EQ(run_zarn(std::string(to_the_merge) + "<Enter><Enter>" + leave_the_shell), 0)
        << transcript();
    EXPECT_NE(transcript().find("Matching END file not found."), std::string::npos);
    EXPECT_EQ(input_files(), before);
}

TEST_F(MergeJourney, APairPickedTwiceIsMergedOnce) {
    write_pair("S1");
    write_pair("S2", 2, 20);
    const Files expected = expected_outputs({"S1", "S2"}, false);
    const std::string script = std::string(to_the_merge) +
                               "<Enter>"                // S1
                               "<Ins><Enter><Enter>"    // S1 again, by Ins: refused
                               "<Ins><Down><Enter>"     // S2
                               "<Enter><Enter><Enter>"  // S2 changed to S1 by Enter: refused
                               "<F10>" +
                               readings + "n<Enter>y<Enter>" + leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    // Outputs made from both pairs also show that the refused change by Enter left S2 in the list.
    EXPECT_EQ(input_files(), expected);
    EXPECT_EQ(count_of(transcript(), "You cannot add the same"), 2);
}

TEST_F(MergeJourney, TenPairsAreMergedTogether) {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("S" + std::to_string(i));
        // The ids run from 0 and 1 for S0 to 190 and 191 for the .END file of S9, so no two cards
        // of the twenty files share an id.
        write_pair(names.back(), 3, static_cast<std::uint8_t>(10 * i));
    }
    const Files expected = expected_outputs(names, true);
    std::string script = std::string(to_the_merge) + "<Enter>";
    // S0 is already picked. The picker opens on its first entry at every Ins, so pair i needs i
    // steps down: S3 takes three. One-digit names keep the order by name equal to the order of the
    // numbers.
    for (int i = 1; i < 10; ++i) {
        script += "<Ins>";
        for (int down = 0; down < i; ++down) script += "<Down>";
        script += "<Enter>";
    }
    script += "<F10>" + std::string(readings) + "y<Enter>y<Enter>" + leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    EXPECT_EQ(input_files(), expected);
    EXPECT_NE(transcript().find("Number of files selected      10"), std::string::npos);
}

TEST_F(MergeJourney, NoShareAndANoAskTheReadingsAgain) {
    write_pair("S1");
    built::Meters meters;
    meters.beginning = 10;
    meters.friday = 15;
    meters.ending = 20;
    // The share that follows from the readings: (15 - 10) / (20 - 10) is 50 %. It has to be set to
    // match them by hand.
    meters.share = 50;
    // One Down in the increment field goes from the offered 1 to 2.
    meters.increment = 2;
    const Files expected = expected_outputs({"S1"}, false, meters);
    // Three rounds of readings: zeros, which span nothing and so give no share; then the usual
    // ones, answered No at the end; then 10, 15 and 20. Only the last round may reach the outputs,
    // which is why the expected files are merged with these meters.
    const std::string script = std::string(to_the_merge) + "<Enter><F10>" +
                               // 0, 0, 0: no share; the message, and again.
                               "0<Enter>0<Enter>0<Enter><Enter>" + readings + "n<Enter>" +
                               // Not correct: the screen again from 0.
                               "n<Enter>" +
                               "10<Enter>15<Enter>20<Enter><Down><Enter>"
                               "n<Enter>y<Enter>" +
                               leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    EXPECT_EQ(input_files(), expected);
    const std::string shown = transcript();
    EXPECT_NE(shown.find("Error in meter reading"), std::string::npos);
    // The search below starts from this text, so it cannot be satisfied by an earlier screen that
    // also began at 0.
    EXPECT_NE(shown.find("Is this correct? No"), std::string::npos);
    // The screen after No starts from 0 again.
    EXPECT_NE(shown.find("Beginning Monday: 0      ", shown.find("Is this correct? No")),
              std::string::npos);
}

TEST_F(MergeJourney, APairWithoutWeekendCardsIsMerged) {
    write_pair("S1");
    // The file is emptied, not removed: an .END file without cards still makes a pair, while a
    // missing one is refused at the pick.
    system_.write_file(input("name.END", "S1"), "");
    write_pair("S2", 2, 20);
    const Files expected = expected_outputs({"S1", "S2"}, true);
    const std::string script = std::string(to_the_merge) + "<Enter><Ins><Down><Enter><F10>" +
                               readings + "y<Enter>y<Enter>" + leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    EXPECT_EQ(input_files(), expected);
    EXPECT_EQ(transcript().find("cannot be merged"), std::string::npos) << transcript();
}

TEST_F(MergeJourney, ARefusedPairIsNamedAndNothingIsTouched) {
    write_pair("S1", 0);  // no areas
    const Files before = input_files();
    // The extra Enter before leaving answers the message that names the refused pair.
    const std::string script = std::string(to_the_merge) + "<Enter><F10>" + readings +
                               "n<Enter>y<Enter>" + "<Enter>" + leave_the_shell;
    ASSERT_EQ(run_zarn(script), 0) << transcript();
    EXPECT_EQ(input_files(), before);
    EXPECT_NE(transcript().find("Survey file 'C:\\ZARN\\PROJ1   \\InpData\\S"), std::string::npos)
        << transcript();
}

TEST_F(MergeJourney, TheShellsRecordIsReadAndNeverWritten) {
    write_pair("S1");
    const Files expected = expected_outputs({"S1"}, false);
    // No shell runs here. The test makes the record itself and hands its location to the program
    // on the command line, so it can look at the bytes once the program has ended.
    const common::SharedRecord shared = shell_record(project_one("PROJ1   "));
    common::GLOBALSREC record = shared.record();
    record.set_ATTR(common::STATUS, {14, 1});
    // Copied into a vector of its own, since the record's bytes are read again after the run for
    // the comparison.
    const std::vector<std::uint8_t> before(record.bytes().begin(), record.bytes().end());

    // The keys start at the picker, without the menu keys, because the program is started
    // directly.
    program_.write_keys(std::string("<Enter><F10>") + readings + "n<Enter>y<Enter>");
    EXPECT_EQ(program_.start("BRISKEN.EXE", location_words(shared.location_text())), 0)
        << transcript();
    // No beep shows that the location was accepted; a start without a usable one beeps three
    // times.
    EXPECT_EQ(program_.beeps(), 0);
    EXPECT_EQ(input_files(), expected);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), record.bytes().begin()));
}

TEST_F(MergeJourney, StartedByHandItBeepsThreeTimesAndGoesOn) {
    write_pair("S1");
    // No words, one word, and two words that are no location: each must be treated as a start by
    // hand.
    const std::vector<std::vector<std::string>> command_lines = {{}, {"1"}, {"x", "y"}};
    for (const std::vector<std::string>& words : command_lines) {
        SCOPED_TRACE(words.size());
        EXPECT_EQ(program_.run("BRISKEN.EXE", words, "<Esc>"), 0) << transcript();
        EXPECT_EQ(program_.beeps(), 3);
        // Without a project the picker looks in C:\ZARN\\InpData, which is
        // not there; Esc then leaves the program.
        EXPECT_NE(transcript().find("PLIM Merge"), std::string::npos);
    }
}

}  // namespace
}  // namespace zarn::testing
