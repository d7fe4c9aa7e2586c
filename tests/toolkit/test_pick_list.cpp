// The pick list driven by key scripts through the headless presenter.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "toolkit/pick_list.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {
namespace {

using testing::HeadlessScreen;
using testing::TempSystem;
namespace key = platform::key;

// Fifteen entries; two begin with A, so that a letter search has to go round.
const std::vector<std::string> alphabet = {"Alpha",   "Bravo", "Charlie", "Delta",    "Echo",
                                           "Foxtrot", "Golf",  "Hotel",   "India",    "Juliett",
                                           "Kilo",    "amber", "Mike",    "November", "Oscar"};

// LTTT is global, so the settings return to their defaults on both sides of a test; otherwise a
// width or a set of keys chosen by one test would change how the next list is drawn or closed.
class PickList : public ::testing::Test {
protected:
    void SetUp() override { LTTT = ListSettings{}; }
    void TearDown() override { LTTT = ListSettings{}; }

    // Changes to LTTT have to be made before the call, and they stay in force for a second show in
    // the same test. A call replaces the previous screen, so row_text and transcript afterwards
    // speak of the last list alone.
    ListResult show(const std::string& script, const std::vector<std::string>& entries) {
        screen.emplace(system, script);
        return SHOW_LIST(entries);
    }

    TempSystem system;
    // Holds no screen until show or emplace has run, because the key script is given at
    // construction.
    std::optional<HeadlessScreen> screen;
};

TEST_F(PickList, KeysMoveTheBarAndCloseTheList) {
    struct Case {
        const char* script;
        int pick;
        int key;
        bool selected;
    };
    // With five lines a page key moves the bar by five and stops at the ends: 1, 6, 11, 15 going
    // down, and 15 to 10 going up. The letter search starts after the current entry and ignores
    // case, so the first "a" finds "amber" (12) and the second goes round to "Alpha" (1). Under
    // the default keys the mouse buttons are reported as 13 and 27, and leaving with Esc still
    // tells where the bar stood.
    const Case cases[] = {
        {"<Enter>", 1, 13, true},
        {"<Down><Down><Enter>", 3, 13, true},
        {"<Up><Enter>", 1, 13, true},
        {"<End><Enter>", 15, 13, true},
        {"<End><Down><Enter>", 15, 13, true},
        {"<PgDn><Enter>", 6, 13, true},
        {"<PgDn><PgDn><PgDn><PgDn><Enter>", 15, 13, true},
        {"<End><PgUp><Enter>", 10, 13, true},
        {"<PgDn><PgDn><PgUp><PgUp><PgUp><Enter>", 1, 13, true},
        {"<End><Home><Enter>", 1, 13, true},
        {"<MouseDown><MouseDown><MouseUp><Enter>", 2, 13, true},
        {"<MouseRight><MouseLeft><Left><Right><Enter>", 1, 13, true},
        {"d<Enter>", 4, 13, true},
        {"D<Enter>", 4, 13, true},
        {"a<Enter>", 12, 13, true},
        {"aa<Enter>", 1, 13, true},
        {"<Down><Mouse1>", 2, 13, true},
        {"<Down><Down><Esc>", 3, 27, false},
        {"<Down><Mouse2>", 2, 27, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LTTT = ListSettings{};
        LTTT.LINES = 5;
        const ListResult result = show(c.script, alphabet);
        EXPECT_EQ(result.pick, c.pick);
        EXPECT_EQ(result.key, c.key);
        EXPECT_EQ(result.selected, c.selected);
    }
}

// A failed search leaves the bar on entry 2, and the beep shows up as a line in the transcript.
TEST_F(PickList, ALetterThatNoEntryBeginsWithBeepsAndStays) {
    LTTT.LINES = 5;
    const ListResult result = show("<Down>z<Enter>", alphabet);
    EXPECT_EQ(result.pick, 2);
    EXPECT_NE(screen->transcript().find("*** beep"), std::string::npos);
}

TEST_F(PickList, WithoutEscOnlyTheEndKeysClose) {
    // The increment list of the meter screen: two items, no Esc, Enter alone.
    struct Case {
        const char* script;
        int pick;
    };
    // The keys that must be ignored come before the closing Enter. If Esc or the second button
    // closed the list in the second case, the pick would be 1 and the key would not be Enter.
    const Case cases[] = {
        {"<Enter>", 1},
        {"<Esc><Mouse2><Down><Enter>", 2},
        {"<Down><F10><Tab><Esc><Enter>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LTTT.X = 25;
        LTTT.Y = 17;
        LTTT.ALLOWESC = false;
        LTTT.END_CHARS = {key::enter};
        LTTT.SELECT_CHARS = {key::enter};
        const ListResult result = show(c.script, {" 1 ", "1/2"});
        EXPECT_EQ(result.pick, c.pick);
        EXPECT_EQ(result.key, key::enter);
    }
}

TEST_F(PickList, TheFirstPickIsHeldWithinTheList) {
    struct Case {
        int first_pick;
        const char* script;
        int pick;
    };
    // The first pick is brought into 1 to 15 before any key acts. That is why 99 followed by Up
    // gives 14: had it been held only at the end, Up would have led to 98 and the pick would be
    // 15. Entry 12 also lies beyond the first five lines, so the list has to open scrolled.
    const Case cases[] = {
        {12, "<Enter>", 12},    {12, "<Down><Enter>", 13}, {0, "<Enter>", 1},
        {-7, "<Up><Enter>", 1}, {99, "<Enter>", 15},       {99, "<Up><Enter>", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first_pick) + " " + c.script);
        LTTT.LINES = 5;
        LTTT.L_PICK = c.first_pick;
        EXPECT_EQ(show(c.script, alphabet).pick, c.pick);
    }
}

TEST_F(PickList, EndKeysCloseWithoutChoosingAndSelectKeysChoose) {
    struct Case {
        const char* script;
        int key;
        bool selected;
    };
    // A select key closes the list even though it is missing from END_CHARS, and only a select key
    // sets selected. The blank in the last script is such a key, so it chooses instead of starting
    // a letter search.
    const Case cases[] = {
        {"<Down><F10>", key::f10, false},
        {"<Down><Enter>", key::enter, true},
        {"<Down> ", ' ', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LTTT.END_CHARS = {key::f10};
        LTTT.SELECT_CHARS = {key::enter, ' '};
        const ListResult result = show(c.script, alphabet);
        EXPECT_EQ(result.pick, 2);
        EXPECT_EQ(result.key, c.key);
        EXPECT_EQ(result.selected, c.selected);
    }
}

TEST_F(PickList, WithTogglingTheSelectKeysMarkEntriesAndTheEndKeysClose) {
    LTTT.X = 5;
    LTTT.Y = 3;
    LTTT.TOPICWIDTH = 10;
    LTTT.ALLOWTOGGLE = true;
    LTTT.END_CHARS = {key::f10};
    LTTT.SELECT_CHARS = {key::enter};
    // Enter marks entry 1, two Downs lead to entry 3, which is marked and unmarked again, and one
    // more Down leads to entry 4, which is marked. F10 then closes with the bar on 4. Enter no
    // longer closes here, and marking does not set selected.
    const ListResult result = show("<Enter><Down><Down><Enter><Enter><Down><Enter><F10>", alphabet);
    EXPECT_EQ(result.key, key::f10);
    EXPECT_EQ(result.pick, 4);
    EXPECT_FALSE(result.selected);
    std::vector<bool> expected(alphabet.size(), false);
    expected[0] = expected[3] = true;
    EXPECT_EQ(result.marked, expected);
    // The marks stand just inside the frame on the left: column X + 1.
    EXPECT_EQ(screen->row_text(4)[5], '\xFB');
    // The frame's top is on row 3, so entry n stands on row 3 + n: rows 4, 5 and 7 are entries 1,
    // 2 and 4. Index 5 of a row is column 6, as strings count from 0 and columns from 1.
    EXPECT_EQ(screen->row_text(5)[5], ' ');
    EXPECT_EQ(screen->row_text(7)[5], '\xFB');

    // The other settings still hold from the first list; only the side of the mark column changes.
    // Column 5 + 10 + 4 = 19 is index 18, with the frame right after it.
    LTTT.LEFTSIDE = false;
    show("<Enter><F10>", alphabet);
    // On the right: column X + TOPICWIDTH + 4, the last one inside the frame.
    EXPECT_EQ(screen->row_text(4)[5], ' ');
    EXPECT_EQ(screen->row_text(4)[18], '\xFB');
    EXPECT_EQ(screen->row_text(4)[19], '\xB3');
}

TEST_F(PickList, TheHookSeesEveryKeyWithTheHighlightedEntryAndMayChangeIt) {
    // As the printer set-up has it: Enter, 14 and the first button end and
    // choose, and the hook acts on Enter.
    std::vector<std::pair<int, int>> calls;
    LTTT.END_CHARS = {key::enter, 14, key::mouse_first_button};
    LTTT.SELECT_CHARS = LTTT.END_CHARS;
    // The code is passed by reference, which is what lets a hook change it; this one only records.
    LTTT.HOOK = [&calls](int& code, int entry) { calls.emplace_back(code, entry); };

    ListResult result = show("<Down>x<Down><Enter>", alphabet);
    EXPECT_EQ(result.pick, 3);
    // The hook runs before the key takes effect, so the first Down is seen with entry 1, not 2.
    // The "x" matches no entry and leaves the bar on 2 for the second Down.
    const std::vector<std::pair<int, int>> expected = {
        {key::down, 1}, {'x', 2}, {key::down, 2}, {key::enter, 3}};
    EXPECT_EQ(calls, expected);

    struct Case {
        const char* script;
        int pick;
        int key;
    };
    // The button is itself listed among the end keys here, so the result carries its own code and
    // not 13 as with the default keys. Esc is not listed but still closes the list.
    const Case cases[] = {
        {"<Ctrl-N>", 1, 14},
        {"<Down><Mouse1>", 2, key::mouse_first_button},
        {"<Down><Esc>", 2, key::escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        calls.clear();
        result = show(c.script, alphabet);
        EXPECT_EQ(result.pick, c.pick);
        EXPECT_EQ(result.key, c.key);
        ASSERT_FALSE(calls.empty());
        // The closing key passes through the hook as well, with the entry that then becomes the
        // pick.
        EXPECT_EQ(calls.back(), std::make_pair(c.key, c.pick));
    }
}

TEST_F(PickList, AHookCanSwallowOrReplaceAKey) {
    // Down is swallowed; "x" becomes Enter.
    LTTT.HOOK = [](int& code, int) {
        if (code == key::down) code = 0;
        if (code == 'x') code = key::enter;
    };
    // End leads to entry 15 and Up to 14, where the "x", turned into Enter before the list looks
    // at it, closes and chooses as a real Enter would.
    const ListResult result = show("<Down><Down><End><Up>x", alphabet);
    EXPECT_EQ(result.pick, 14);
    EXPECT_EQ(result.key, key::enter);
    EXPECT_TRUE(result.selected);
}

TEST_F(PickList, AnEmptyListWaitsForAnEndKeyAndPicksNothing) {
    std::vector<int> entries_seen;
    LTTT.HOOK = [&entries_seen](int&, int entry) { entries_seen.push_back(entry); };
    const ListResult result = show("<Down><End>x<Enter>", {});
    EXPECT_EQ(result.pick, 0);
    EXPECT_EQ(result.key, key::enter);
    // Four keys reach the hook, each with entry 0: entries count from 1, so 0 stands for no entry.
    EXPECT_EQ(entries_seen, std::vector<int>(4, 0));
    EXPECT_TRUE(result.marked.empty());
}

// The printer list's settings, with the colour pairs of a typical palette:
// frame 10 on 1, entries 15 on 1, highlight 0 on 3.
void set_printer_list() {
    LTTT.X = 15;
    LTTT.Y = 12;
    LTTT.LEFTSIDE = true;
    // An upper limit: a shorter list gets a frame with just as many rows as it has entries.
    LTTT.LINES = 10;
    LTTT.TOPICWIDTH = 40;
    LTTT.ALLOWESC = true;
    LTTT.BOXTYPE = frame::single;
    LTTT.BOXFCOL = 10;
    LTTT.BOXBCOL = 1;
    LTTT.CAPFCOL = 15;
    LTTT.NORFCOL = 15;
    LTTT.BACCOL = 1;
    LTTT.HIFCOL = 0;
    LTTT.HIBCOL = 3;
    LTTT.LEFTCHAR = '\x10';
    LTTT.RIGHTCHAR = '\x11';
    LTTT.TOGGLECHAR = '\xFB';
    LTTT.ALLOWTOGGLE = false;
    LTTT.END_CHARS = {key::enter, 14, key::mouse_first_button};
    // With both sets equal, each of these keys chooses the entry as it closes the list.
    LTTT.SELECT_CHARS = LTTT.END_CHARS;
}

TEST_F(PickList, DrawsAFramedListWithTheBarInTheHighlightColours) {
    set_printer_list();
    LTTT.CAPTION = " Printers ";
    const ListResult result = show("<Down><Enter>", {"Laser", "Dot matrix", "Daisy wheel"});
    EXPECT_EQ(result.pick, 2);

    // Three entries: the frame spans columns 15 to 60 and rows 12 to 16.
    const std::string top = screen->row_text(12);
    // Index 14 is column 15. The caption begins after the corner and one piece of frame line.
    EXPECT_EQ(top[14], '\xDA');
    EXPECT_EQ(top.substr(15, 1), "\xC4");
    EXPECT_EQ(top.substr(16, 10), " Printers ");
    EXPECT_EQ(top[59], '\xBF');
    EXPECT_EQ(screen->row_text(16)[14], '\xC0');
    EXPECT_EQ(screen->row_text(16)[59], '\xD9');
    // The row below the frame is blank, so three entries did not take up the ten lines allowed.
    EXPECT_EQ(screen->row_text(17).substr(14, 46), std::string(46, ' '));

    // Each row: the frame, a mark column, the bar's ends around 40 columns of
    // text, a mark column, the frame.
    EXPECT_EQ(screen->row_text(13).substr(14, 46), "\xB3  Laser" + std::string(35, ' ') + "  \xB3");
    EXPECT_EQ(screen->row_text(14).substr(14, 46),
              "\xB3 \x10"
              "Dot matrix" +
                  std::string(30, ' ') + "\x11 \xB3");
    EXPECT_EQ(screen->row_text(15).substr(17, 11), "Daisy wheel");

    // An attribute is the background times 16 plus the foreground: 1 * 16 + 10 = 0x1A for the
    // frame, and 0 on 3 gives 0x30 for the bar.
    EXPECT_EQ(screen->attribute_at(15, 12), 0x1A);  // frame
    EXPECT_EQ(screen->attribute_at(15, 14), 0x1A);
    EXPECT_EQ(screen->attribute_at(17, 12), 0x1F);  // caption
    EXPECT_EQ(screen->attribute_at(16, 14), 0x1F);  // mark column
    // Columns 17 and 58 hold the bar's end characters, 18 and 57 the first and last text
    // positions. Row 13 had the bar before Down, so it must be back in the normal colours.
    for (const int column : {17, 18, 57, 58}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(screen->attribute_at(column, 14), 0x30);  // the bar, ends included
        EXPECT_EQ(screen->attribute_at(column, 13), 0x1F);
    }
    EXPECT_EQ(screen->attribute_at(59, 14), 0x1F);
}

TEST_F(PickList, ScrollsToKeepTheBarInView) {
    LTTT.LINES = 5;
    LTTT.TOPICWIDTH = 8;
    // The bar goes from 15 to 10 while the window moves only one entry, from 11 to 15 to 10 to 14.
    // "Mike" (13) and "November" (14) therefore stand on the last two rows.
    show("<End><Up><Up><Up><Up><Up><Enter>", alphabet);
    // End showed entries 11 to 15; five rows up, the bar is on entry 10 at the top.
    EXPECT_EQ(screen->row_text(6).substr(12, 8), "Juliett ");
    EXPECT_EQ(screen->row_text(9).substr(12, 8), "Mike    ");
    EXPECT_EQ(screen->row_text(10).substr(12, 8), "November");
    EXPECT_EQ(screen->row_text(6)[11], '\x10');
    EXPECT_EQ(screen->row_text(11)[9], '\xC0');
    // "Oscar" has scrolled out of the final screen, so only the transcript can prove that End
    // showed it.
    const std::string transcript = screen->transcript();
    EXPECT_NE(transcript.find("Oscar"), std::string::npos);
    // The first screen shows entries 1 to 5 only.
    const std::string first_screen = transcript.substr(0, transcript.find("\n---", 1));
    EXPECT_NE(first_screen.find("Echo"), std::string::npos);
    EXPECT_EQ(first_screen.find("Foxtrot"), std::string::npos);
}

TEST_F(PickList, HidesTheCursorWhileShownAndGivesItBack) {
    // The screen is built here and not by show, because the cursor must be switched on after the
    // new screen exists and before the list opens.
    screen.emplace(system, "<Down><Enter>");
    ONCURSOR();
    ASSERT_TRUE(bios::video().cursor_visible());
    SHOW_LIST(alphabet);
    EXPECT_TRUE(bios::video().cursor_visible());
    EXPECT_EQ(screen->transcript().find("cursor:"), std::string::npos);
}

TEST_F(PickList, AnAutomaticWidthFitsTheLongestEntry) {
    // The increment list keeps the toolkit's default width: its three-character items.
    LTTT.X = 25;
    LTTT.Y = 17;
    show("<Enter>", {" 1 ", "1/2"});
    // Three characters of text need nine columns: a frame, a mark column and a bar end on either
    // side. Index 24 is column 25, the list's X.
    EXPECT_EQ(screen->row_text(17).substr(24, 9), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(screen->row_text(18).substr(24, 9), "\xB3 \x10 1 \x11 \xB3");
    EXPECT_EQ(screen->row_text(19).substr(24, 9), "\xB3  1/2  \xB3");
    EXPECT_EQ(screen->row_text(20)[24], '\xC0');
}

}  // namespace
}  // namespace zarn::toolkit
