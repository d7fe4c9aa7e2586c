// The merge on the files of a temporary installation: the outputs it puts
// in place, the survey files it erases, the pairs it refuses before writing
// anything, and what a full disk or a failed sync, replace or erase leaves.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "merge/file_list.h"
#include "merge/mergefiles.h"
#include "platform/dos_file.h"
#include "platform/drives.h"
#include "platform/host_io.h"
#include "tests/merge/memory_survey.h"
#include "tests/merge/merge_run.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"

namespace zarn::merge::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The area name and code behind the lone second header card that the refusal cases splice into
// their broken files.
const std::vector<std::pair<std::string, std::string>> one_area = {{"Beach", "101"}};

// How many of the files are temporaries of the suite.
int temporaries_in(const Files& files) {
    // The bytes play no part: only names that dos::is_temporary_name accepts count, so a user's
    // own file under another name is not taken for one.
    int count = 0;
    for (const auto& [name, bytes] : files) count += dos::is_temporary_name(name) ? 1 : 0;
    return count;
}

// Builds a survey file of six cards in the order the merge accepts: both header cards, the start
// time, two data cards with consecutive ids, the stop time. Ids are narrowed to eight bits, so
// first_id has to stay below 255 for the second to follow the first.
std::string survey_file(const Head1& header, std::uint16_t first_id) {
    TimeCard start;
    TimeCard stop = start;
    stop.which = "STOP";
    DataCard first;
    first.id = static_cast<std::uint8_t>(first_id);
    first.remarks[0] = "First remark";
    DataCard second = first;
    second.id = static_cast<std::uint8_t>(first_id + 1);
    std::vector<std::pair<std::string, std::string>> areas;
    // At most ten areas are named, yet the first header card keeps the count it was given. With
    // areas = 11 the file names "Area 1" (101) to "Area 10" (110) and still claims eleven, so that
    // the count itself is what gets refused; with 0 the second card is made from an empty list.
    for (int k = 1; k <= header.areas && k <= 10; ++k) {
        areas.emplace_back("Area " + std::to_string(k), std::to_string(100 + k));
    }
    return file_of({head1_card(header), head2_card(areas), time_card(start), data_card(first),
                    data_card(second), time_card(stop)});
}

// Holds a temporary installation with one project and gives every test both views of its input
// directory: entry() for the DOS paths the merge takes, host() for the files the test reads and
// writes itself. A test writes its pairs, works out the expected bytes in memory, runs the merge,
// then compares the whole directory.
class MergeFiles : public ::testing::Test {
protected:
    // The project name is a parameter because it sets the length of the paths in messages; a
    // derived fixture shortens it. The directory has to exist before the change to C:\ZARN, which
    // lies above it.
    explicit MergeFiles(const std::string& project = "PROJ1") : project_(project) {
        system_.make_directory("ZARN/" + project_ + "/InpData");
        EXPECT_EQ(dos::drives().change_directory("C:\\ZARN"), 0);
    }

    // The entry of a pair as the picker gives it.
    std::string entry(const std::string& name) const {
        return "C:\\ZARN\\" + project_ + "\\InpData\\" + name;
    }
    // Names the same file as entry(), relative to the root of the temporary system:
    // entry("S1.DAY") is C:\ZARN\PROJ1\InpData\S1.DAY, host("S1.DAY") is
    // ZARN/PROJ1/InpData/S1.DAY. An empty name gives the directory.
    std::string host(const std::string& name) const {
        return "ZARN/" + project_ + "/InpData/" + name;
    }
    // The weekend file differs from the weekday one in its header's day kind and in its ids, which
    // lie 50 higher: first_id 10 gives cards 10 and 11 in .DAY, 60 and 61 in .END. Pairs started
    // at 1 and 10 therefore share no id.
    void write_pair(const std::string& name, const Head1& header, std::uint16_t first_id) {
        system_.write_file(host(name + ".DAY"), survey_file(header, first_id));
        Head1 weekend = header;
        weekend.weekday_or_weekend = 2;
        system_.write_file(host(name + ".END"), survey_file(weekend, first_id + 50));
    }

    // Every file of the input directory with its bytes.
    Files input_directory() const {
        // The result is a copy, so a test can compare it after the directory has changed, or
        // remove files while looping over it. Comparing two of these maps also catches a file that
        // appeared or vanished, not just changed bytes.
        Files files;
        for (const auto& file : std::filesystem::directory_iterator(system_.host(host("")))) {
            files[file.path().filename().string()] =
                system_.read_file(host(file.path().filename().string()));
        }
        return files;
    }

    std::vector<std::string> entries(const std::vector<std::string>& names) const {
        std::vector<std::string> result;
        for (const std::string& name : names) result.push_back(entry(name));
        return result;
    }

    // What the in-memory merge of the same pairs writes.
    MergeRun expected_merge(const std::vector<std::string>& names, bool remarks) const {
        // Reads the survey files from the disk, so it has to run before the merge under test,
        // which erases them. The order of names is the order of the pairs.
        std::vector<SurveyPair> pairs;
        for (const std::string& name : names) {
            pairs.push_back(
                {system_.read_file(host(name + ".DAY")), system_.read_file(host(name + ".END"))});
        }
        MergeRun run;
        run_merge(pairs, remarks, run, meters_);
        EXPECT_EQ(run.code, 0);
        return run;
    }

    FILELIST list_of(const std::vector<std::string>& entries) const {
        FILELIST list;
        // Slots beyond the given entries keep what a new FILELIST holds; the test of pairs named
        // twice counts one such slot as its fifth entry.
        for (std::size_t i = 0; i < entries.size(); ++i) list[i] = entries[i];
        return list;
    }

    zarn::testing::TempSystem system_;
    std::string project_;
    Meters meters_;
};

TEST_F(MergeFiles, TheOutputsTakeTheirPlacesAndTheSurveyFilesGo) {
    write_pair("S1", Head1(), 1);
    write_pair("S2", Head1(), 10);
    // An output of the same name already stands there, so the merge has to replace a file and not
    // merely create one.
    system_.write_file(host("S1.LFA"), "an earlier merge");
    const MergeRun expected = expected_merge({"S1", "S2"}, true);
    {
        zarn::testing::HeadlessScreen screen(system_, "");
        // The picker's entries hold the project directory blank-filled.
        MERGEFILES(list_of({"C:\\ZARN\\PROJ1   \\InpData\\S1", entry("S2")}), 2,
                   meter_record(meters_), true);
        EXPECT_EQ(screen.transcript(), "");
    }
    // The exact comparison covers several things at once: the four survey files are gone, no
    // temporary stays, the earlier S1.LFA is replaced, and the outputs carry the first pair's
    // name, with nothing written under S2.
    const Files left = input_directory();
    EXPECT_EQ(left, (Files{{"S1.LFA", expected.outputs.analysis_bytes()},
                           {"S1.TME", expected.outputs.time_bytes()},
                           {"S1.TX1", *expected.outputs.remarks(1)}}));
}

TEST_F(MergeFiles, TheTenthAreasReportEndsInTheDigitZero) {
    Head1 header;
    header.areas = 10;
    write_pair("S1", header, 1);
    const MergeRun expected = expected_merge({"S1"}, true);
    {
        zarn::testing::HeadlessScreen screen(system_, "");
        MERGEFILES(list_of({entry("S1")}), 1, meter_record(meters_), true);
    }
    const Files left = input_directory();
    // Ten remark reports, the analysis file and the time file: 10 + 2 = 12. A survey file or a
    // temporary left behind would raise the number.
    EXPECT_EQ(left.size(), 12u);
    for (int area = 1; area <= 10; ++area) {
        // Only the last digit goes into the extension, which keeps it at three characters: area 9
        // gives S1.TX9, area 10 gives 10 % 10 = 0 and so S1.TX0.
        const std::string name = "S1.TX" + std::to_string(area % 10);
        ASSERT_TRUE(left.contains(name)) << name;
        EXPECT_EQ(left.at(name), *expected.outputs.remarks(area)) << name;
    }
    EXPECT_EQ(left.at("S1.LFA"), expected.outputs.analysis_bytes());
}

TEST_F(MergeFiles, APairNamedTwiceIsMergedAndErasedOnce) {
    write_pair("S1", Head1(), 1);
    write_pair("S2", Head1(), 10);
    // Expects each pair once. The merge below is given S1 twice and S2 a second time in lower
    // case, so counting a repeat again, or comparing the paths by case, would change the bytes.
    const MergeRun expected = expected_merge({"S1", "S2"}, false);
    {
        zarn::testing::HeadlessScreen screen(system_, "");
        // The fifth entry, counted but empty, names nothing.
        MERGEFILES(list_of({entry("S1"), entry("S2"), entry("S1"), "c:\\zarn\\proj1\\inpdata\\s2"}),
                   5, meter_record(meters_), false);
        // A second erase of the same survey file would find it gone and put up a message, so an
        // empty transcript shows that each was erased once.
        EXPECT_EQ(screen.transcript(), "") << "an erase was reported";
    }
    // There is no S1.TX1 here, since the merge was asked for no remarks.
    EXPECT_EQ(input_directory(), (Files{{"S1.LFA", expected.outputs.analysis_bytes()},
                                        {"S1.TME", expected.outputs.time_bytes()}}));
}

// The four strings are whole file contents, built from cards.
struct RefusalCase {
    const char* name;
    std::string day;  // the first pair's files
    std::string end;
    std::string second_day;  // the second pair's
    std::string second_end;
    const char* refused;  // the file refused, from the input directory
    const char* reason;
};

TEST_F(MergeFiles, APairThatCannotBeMergedIsRefusedBeforeAnythingIsWritten) {
    Head1 none;
    none.areas = 0;
    Head1 eleven;
    eleven.areas = 11;
    const std::string good = survey_file(Head1(), 1);
    // Single cards, to be joined in orders a survey file must not have. For instance head + card +
    // card lacks the second header card, while good + head ends in a header with nothing after it.
    const std::string head = head1_card(Head1());
    const std::string areas = head2_card(one_area);
    const std::string card = data_card(DataCard());
    // Each case has one bad file and three good ones. The faults sit in different files on
    // purpose: in the last case S1 is sound and only S2.END is one byte short, so the merge must
    // look at all the files before it writes for the first pair. An empty file would pass a test
    // for multiples of 322, hence its own reason.
    const RefusalCase cases[] = {
        {"no areas", survey_file(none, 1), good, good, good, "S1.DAY",
         "it gives 0 areas, not 1 to 10"},
        {"eleven areas", survey_file(eleven, 1), good, good, good, "S1.DAY",
         "it gives 11 areas, not 1 to 10"},
        {"a data card first", card + head + areas, good, good, good, "S1.DAY",
         "it does not begin with a header card"},
        {"an empty first file", "", good, good, good, "S1.DAY", "it is empty"},
        {"a first weekend file without its header", good, card + head + areas, good, good, "S1.END",
         "it does not begin with a header card"},
        {"a header card last", good, good + head, good, good, "S1.END",
         "its last card is a header card"},
        {"a header without its second card", head + card + card, good, good, good, "S1.DAY",
         "a header card is not followed by its second header card"},
        {"a second header after the first one's own", good + head + card, good, good, good,
         "S1.DAY", "a header card is not followed by its second header card"},
        {"a file cut short", good, good, good, good.substr(0, good.size() - 1), "S2.END",
         "its size is not a multiple of 322 bytes"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that every case starts from just its own five
        // files.
        for (const auto& [name, bytes] : input_directory()) {
            std::filesystem::remove(system_.host(host(name)));
        }
        system_.write_file(host("S1.DAY"), c.day);
        system_.write_file(host("S1.END"), c.end);
        system_.write_file(host("S2.DAY"), c.second_day);
        system_.write_file(host("S2.END"), c.second_end);
        system_.write_file(host("S1.LFA"), "an earlier merge");
        // Taken after the five writes, so that it includes the earlier S1.LFA, which a refusal
        // must leave alone as well.
        const Files before = input_directory();

        RecordingConsole console;
        // Calls the step beneath MERGEFILES, whose outcome gives the refused path and the reason
        // as values; no message has to be read off a screen.
        const MergeOutcome outcome =
            merge_into_outputs(entries({"S1", "S2"}), meter_record(meters_), true, console);
        EXPECT_EQ(outcome.kind, MergeOutcome::Kind::refused);
        EXPECT_EQ(outcome.check.path, entry(c.refused));
        EXPECT_EQ(outcome.check.reason, c.reason);
        // A refusal comes before the merge prints anything to its console.
        EXPECT_EQ(console.text_, "");
        EXPECT_EQ(input_directory(), before);
    }
}

TEST_F(MergeFiles, AMissingWeekendFileIsNamedAndNothingIsTouched) {
    write_pair("S1", Head1(), 1);
    write_pair("S2", Head1(), 10);
    std::filesystem::remove(system_.host(host("S2.END")));
    const Files before = input_directory();
    // The one key answers the message about the missing file.
    zarn::testing::HeadlessScreen screen(system_, "<Enter>");
    // S1 is complete and comes first, yet it must not be merged or erased on its own when S2 turns
    // out to lack a file.
    MERGEFILES(list_of(entries({"S1", "S2"})), 2, meter_record(meters_), false);
    EXPECT_EQ(input_directory(), before);
    const std::string transcript = screen.transcript();
    EXPECT_NE(transcript.find("*** beep"), std::string::npos);
    EXPECT_NE(transcript.find("Survey file 'C:\\ZARN\\PROJ1\\InpData\\S2."), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("Processing..."), std::string::npos);
}

// Describes one fault in either of two ways. When disk_room is unlimited, the nth call of op
// fails, counted from 1; otherwise the disk fills after disk_room bytes and op and nth are
// ignored.
struct FaultCase {
    const char* name;
    zarn::testing::HostOp op;
    int nth;
    std::size_t disk_room;  // for a full disk (op unused)
    int code;
};

TEST_F(MergeFiles, AFailedWriteLeavesTheEarlierOutputsAndTheSurveyFiles) {
    using zarn::testing::HostOp;
    // The largest std::size_t serves as the mark for "no disk limit", which leaves 0 free to mean
    // a disk that is full from the first byte.
    constexpr std::size_t unlimited = static_cast<std::size_t>(-1);
    // The numbers fix the order of the work: the syncs go remark report, analysis file, time file,
    // but the replaces go remark report, time file, analysis file. The analysis file is placed
    // last, so a failure at any of the three replaces still finds the earlier S1.LFA. Changing
    // either order in the merge means renumbering these cases. Full disks and failed syncs end in
    // code 101, failed replaces in 5.
    const FaultCase cases[] = {
        {"a full disk at once", HostOp::list, 0, 0, 101},
        {"a full disk part way through", HostOp::list, 0, 500, 101},
        {"the remark report's sync", HostOp::sync, 1, unlimited, 101},
        {"the analysis file's sync", HostOp::sync, 2, unlimited, 101},
        {"the time file's sync", HostOp::sync, 3, unlimited, 101},
        {"the remark report's replace", HostOp::replace, 1, unlimited, 5},
        {"the time file's replace", HostOp::replace, 2, unlimited, 5},
        {"the analysis file's replace", HostOp::replace, 3, unlimited, 5},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, bytes] : input_directory()) {
            std::filesystem::remove(system_.host(host(name)));
        }
        write_pair("S1", Head1(), 1);
        system_.write_file(host("S1.LFA"), "an earlier merge");
        const Files before = input_directory();
        MergeOutcome outcome;
        {
            // The faults end with this block, so the directory is read back through the ordinary
            // calls. The outcome is declared outside it to outlast them.
            zarn::testing::FaultyHostIo faulty;
            if (c.disk_room != unlimited) {
                faulty.fill_disk_after(c.disk_room);
            } else {
                faulty.fail(c.op, c.op == HostOp::sync ? EIO : EACCES, c.nth);
            }
            // Declared after the faulty object and so destroyed before it: the object is still
            // there for as long as it is installed.
            platform::ScopedHostIo installed(faulty);
            RecordingConsole console;
            outcome = merge_into_outputs(entries({"S1"}), meter_record(meters_), true, console);
        }
        EXPECT_EQ(outcome.kind, MergeOutcome::Kind::failed);
        EXPECT_EQ(outcome.code, c.code);
        const Files after = input_directory();
        EXPECT_EQ(after.at("S1.LFA"), "an earlier merge");
        EXPECT_EQ(after.at("S1.DAY"), before.at("S1.DAY"));
        EXPECT_EQ(after.at("S1.END"), before.at("S1.END"));
        // A failed merge cleans up after itself, also when some of its temporaries were already
        // complete.
        EXPECT_EQ(temporaries_in(after), 0) << "a temporary was left";
    }
}

TEST_F(MergeFiles, TheTemporariesNeverTakeAUsersNameAndStaleOnesGo) {
    write_pair("S1", Head1(), 1);
    // A user's own files under names an output could be written under, and
    // what a merge cut off left.
    const Files own = {{"S1.$LF", "mine"}, {"S1.$TM", "mine too"}, {"S1.$T1", "and mine"}};
    for (const auto& [name, bytes] : own) system_.write_file(host(name), bytes);
    // The two leftovers differ in letter case, and the merge has to recognise both as temporaries
    // and remove them.
    system_.write_file(host("~Z00ABCD.TMP"), "a cut-off merge's analysis file");
    system_.write_file(host("~z1f2e3d.tmp"), "its time file");
    const MergeRun expected = expected_merge({"S1"}, true);
    {
        zarn::testing::HeadlessScreen screen(system_, "");
        MERGEFILES(list_of(entries({"S1"})), 1, meter_record(meters_), true);
    }
    // A copy that can be changed: the user's files are checked and taken out one by one, and what
    // remains must be exactly the merge's outputs, without the two leftovers.
    Files left = input_directory();
    for (const auto& [name, bytes] : own) {
        ASSERT_TRUE(left.contains(name)) << name;
        EXPECT_EQ(left.at(name), bytes) << name;
        left.erase(name);
    }
    EXPECT_EQ(left, (Files{{"S1.LFA", expected.outputs.analysis_bytes()},
                           {"S1.TME", expected.outputs.time_bytes()},
                           {"S1.TX1", *expected.outputs.remarks(1)}}));
}

// An earlier merge's outputs of a two-area survey beside the pair, and the
// set the merge of the pair puts in their place, which has one report more.
TEST_F(MergeFiles, EveryFailedCallLeavesTheOutputsAllOldOrAllNew) {
    using zarn::testing::HostOp;
    // Two areas make the new set one file larger than the old one, which has no S1.TX2. Going back
    // to the old set therefore means removing a file as well as restoring three, and a half-done
    // merge matches neither set.
    Head1 header;
    header.areas = 2;
    const Files old_outputs = {
        {"S1.LFA", "an earlier merge"}, {"S1.TME", "its times"}, {"S1.TX1", "its report"}};
    // Puts the directory back to the same start before every run, since a merge that succeeds
    // erases its survey files and replaces the old outputs.
    const auto prepare = [&] {
        for (const auto& [name, bytes] : input_directory()) {
            std::filesystem::remove(system_.host(host(name)));
        }
        write_pair("S1", header, 1);
        for (const auto& [name, bytes] : old_outputs) system_.write_file(host(name), bytes);
    };
    prepare();
    const Files before = input_directory();
    const MergeRun expected = expected_merge({"S1"}, true);
    const Files new_outputs = {{"S1.LFA", expected.outputs.analysis_bytes()},
                               {"S1.TME", expected.outputs.time_bytes()},
                               {"S1.TX1", *expected.outputs.remarks(1)},
                               {"S1.TX2", *expected.outputs.remarks(2)}};
    std::string shown;
    // The transcript is copied out because the screen ends with the lambda. The key answers the
    // message of a failed run; a run without a message leaves it unused.
    const auto merge = [&] {
        zarn::testing::HeadlessScreen screen(system_, "<Enter>");
        MERGEFILES(list_of(entries({"S1"})), 1, meter_record(meters_), true);
        shown = screen.transcript();
    };
    const auto outputs_in = [](const Files& files) {
        Files outputs;
        for (const auto& [name, bytes] : files) {
            // Picks S1.TME and the S1.TX reports by their common prefix. Survey files and
            // temporaries are left out, as they are judged by rules of their own below.
            if (name.starts_with("S1.T") || name == "S1.LFA") outputs[name] = bytes;
        }
        return outputs;
    };

    // Gives the list of single failures to try, from a run of the lambda. The lambda prepares the
    // directory itself so that its merge has survey files to work on.
    const auto failures = zarn::testing::call_failures(
        [&] {
            prepare();
            merge();
        },
        {HostOp::open, HostOp::read, HostOp::write, HostOp::seek, HostOp::close, HostOp::sync,
         HostOp::stat, HostOp::unlink, HostOp::rename, HostOp::replace, HostOp::list},
        EIO);
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(failures.size(), 50u);
    for (const zarn::testing::InjectedFailure& failure : failures) {
        SCOPED_TRACE(failure.description);
        // Runs before the faulty calls are installed, so that the failure strikes the merge and
        // not its preparation.
        prepare();
        {
            zarn::testing::FaultyHostIo faulty;
            failure.arm(faulty);
            platform::ScopedHostIo installed(faulty);
            merge();
        }
        const Files after = input_directory();
        const Files outputs = outputs_in(after);
        // Either full set is accepted, because a failure may come after the new outputs are in
        // place, for example while erasing. Only a run that ends with the old set has to have
        // shown a message.
        const bool all_new = outputs == new_outputs;
        EXPECT_TRUE(all_new || outputs == old_outputs) << shown;
        if (!all_new) {
            EXPECT_NE(shown, "") << "the failure was not reported";
        }
        // The survey files may go only once the new outputs stand complete; otherwise the data
        // would exist nowhere. If even one of the two is missing, the outputs must be all new.
        const bool survey_kept = after.contains("S1.DAY") && after.contains("S1.END");
        if (!survey_kept) {
            EXPECT_TRUE(all_new) << "a survey file was erased";
        } else {
            EXPECT_EQ(after.at("S1.DAY"), before.at("S1.DAY"));
            EXPECT_EQ(after.at("S1.END"), before.at("S1.END"));
        }
        // Only a temporary whose own erase failed (the look for it, or the
        // unlink) stays, hidden, and the next merge removes it.
        if (temporaries_in(after) == 0) continue;
        EXPECT_EQ(temporaries_in(after), 1);
        // The failed run may have erased one or both survey files, so the pair is written again.
        // The faults are no longer installed, and this merge has to sweep up the leftover.
        write_pair("S1", header, 1);
        merge();
        EXPECT_EQ(temporaries_in(input_directory()), 0) << "the next merge left it";
    }
}

TEST_F(MergeFiles, AFailureIsShownByItsCode) {
    write_pair("S1", Head1(), 1);
    zarn::testing::HeadlessScreen screen(system_, "<Enter>");
    zarn::testing::FaultyHostIo faulty;
    faulty.fill_disk_after(0);
    {
        // Only the merge runs on the full disk; the transcript and the files are looked at after
        // the ordinary calls are back.
        platform::ScopedHostIo installed(faulty);
        MERGEFILES(list_of(entries({"S1"})), 1, meter_record(meters_), false);
    }
    EXPECT_NE(screen.transcript().find("Disk write error"), std::string::npos)
        << screen.transcript();
    EXPECT_TRUE(system_.exists(host("S1.DAY")));
    EXPECT_TRUE(system_.exists(host("S1.END")));
    // No earlier output was there, so a failed write must not leave a partial one under the final
    // name.
    EXPECT_FALSE(system_.exists(host("S1.LFA")));
}

// With P for PROJ1 every path is four characters shorter, which lets the message below show the
// survey file's name to its end.
class MergeFilesOfAShortPath : public MergeFiles {
protected:
    MergeFilesOfAShortPath() : MergeFiles("P") {}
};

TEST_F(MergeFilesOfAShortPath, AFailedEraseIsNamedAndTheOtherErasesGoOn) {
    write_pair("S1", Head1(), 1);
    write_pair("S2", Head1(), 10);
    zarn::testing::HeadlessScreen screen(system_, "<Enter>");
    zarn::testing::FaultyHostIo faulty;
    // The unlinks of the outputs' temporaries are none: they are renamed.
    faulty.fail(zarn::testing::HostOp::unlink, EACCES, 1);
    {
        platform::ScopedHostIo installed(faulty);
        MERGEFILES(list_of(entries({"S1", "S2"})), 2, meter_record(meters_), false);
    }
    const Files left = input_directory();
    EXPECT_TRUE(left.contains("S1.DAY"));
    EXPECT_FALSE(left.contains("S1.END"));
    EXPECT_FALSE(left.contains("S2.DAY"));
    EXPECT_FALSE(left.contains("S2.END"));
    // Erasing comes after the outputs are placed, and a failure there does not take them back.
    EXPECT_TRUE(left.contains("S1.LFA"));
    // The message field shows the path whole.
    EXPECT_NE(screen.transcript().find("Survey file 'C:\\ZARN\\P\\InpData\\S1.DAY' w"),
              std::string::npos)
        << screen.transcript();
}

}  // namespace
}  // namespace zarn::merge::testing
