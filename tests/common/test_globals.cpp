// The shared state record's byte layout: every field at its fixed offset, as
// the programs that read the record in place expect it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"

namespace zarn::common {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes a filled record starts with, so that a write that strays shows.
constexpr std::uint8_t background = 0xEE;

// Low byte first, which is the order the record uses: 0x1234 gives 34 12 in hex.
Bytes word(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// Least significant byte first, as in word(): 0x01020304 gives 04 03 02 01.
Bytes long_word(std::uint32_t value) {
    Bytes bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

// A string field of `size` bytes: the length, the characters, the unused
// places cleared.
Bytes text(const std::string& value, std::size_t size) {
    // `size` counts the length byte, so `value` may have at most size - 1 characters; the copy
    // below does not check this. text("W12", 6) gives 3, 'W', '1', '2', 0, 0.
    Bytes bytes(size, 0);
    bytes[0] = static_cast<std::uint8_t>(value.size());
    std::copy(value.begin(), value.end(), bytes.begin() + 1);
    return bytes;
}

// Joins two images end to end, so an expected image can be written as a sum of fields in record
// order.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The hooks serve as three distinct addresses to store and compare; the tests here do not call
// them.
void hook_a(int& CH, int, int&) { CH = 'a'; }
void hook_b(int& CH, int, int&) { CH = 'b'; }
void hook_c(int& CH, int, int&) { CH = 'c'; }

// Neighbouring numbers differ, so two fields stored in each other's place would show. 0x0207 has
// two different bytes for the same reason: its image must be 07 02. HOOK is left unset, and
// callers that need one assign it to their copy.
toolkit::MENU_RECORD sample_menu() {
    toolkit::MENU_RECORD menu;
    menu.HEADING1 = "Main menu";
    menu.HEADING2 = "Zarn";
    for (std::size_t i = 0; i < menu.TOPIC.size(); ++i) {
        menu.TOPIC[i] = "Item " + std::to_string(i + 1);
    }
    menu.TOTALPICKS = 0x0207;
    menu.PICKSPERLINE = 3;
    menu.ADDPREFIX = 4;
    menu.TOPLEFTXY = {11, 12};
    menu.BOXTYPE = 2;
    menu.COLORS = {21, 22, 23, 24, 25};
    menu.MARGINS = 6;
    menu.ALLOWESC = true;
    return menu;
}

// The 1330 bytes of sample_menu() with the hook token given.
Bytes sample_menu_image(std::uint32_t token) {
    // The expected bytes are built by hand from the same values, independently of set_MENU. Two
    // headings and 30 topics of 41 bytes make 1312, the word brings 1314, the twelve single bytes
    // 1326, and the four-byte token ends the menu at 1330.
    const toolkit::MENU_RECORD menu = sample_menu();
    Bytes bytes = text(menu.HEADING1, 41) + text(menu.HEADING2, 41);
    for (const std::string& topic : menu.TOPIC) bytes = bytes + text(topic, 41);
    return bytes + word(0x0207) + Bytes{3, 4, 11, 12, 2, 21, 22, 23, 24, 25, 6, 1} +
           long_word(token);
}

// Gives each test a record whose bytes are known beforehand. `record` and image() look at the same
// storage, so a test can write through a setter and check the raw bytes, or plant raw bytes and
// read them through a getter.
class Globals : public ::testing::Test {
protected:
    void SetUp() override { std::fill(image().begin(), image().end(), background); }

    std::span<std::uint8_t, GLOBALSREC_SIZE> image() { return record.bytes(); }

    // Bytes `at` to `at + expected.size()` hold `expected`, and every other
    // byte is still the background.
    void expect_only(std::size_t at, const Bytes& expected) {
        // A failed ASSERT leaves this helper but not the test that called it, so a table of cases
        // goes on to its next entry. The loop below likewise stops at the first wrong byte.
        ASSERT_LE(at + expected.size(), GLOBALSREC_SIZE);
        for (std::size_t i = 0; i < GLOBALSREC_SIZE; ++i) {
            const bool inside = i >= at && i < at + expected.size();
            // The subtraction is unsigned and would wrap for i below `at`; it is evaluated just
            // for the places inside the field.
            const std::uint8_t want = inside ? expected[i - at] : background;
            ASSERT_EQ(image()[i], want) << "byte " << i;
        }
    }

    // With no expected bytes no place counts as inside, so the whole record must be background.
    void expect_untouched() { expect_only(0, {}); }

    // Must stay declared before `record`: members are initialised in order, and the view is taken
    // from this object.
    OwnedGlobals owned;
    GLOBALSREC record = owned.view();
};

// The offsets follow from the field sizes: the project takes 83 bytes from 2 to 84, nine colour
// pairs run from 89 to 106, seven menus of 1330 from 109 to 9418, and 49 help lines of 81 from
// 9419 to 13387. The last check word and 63 printer bytes bring the record to 13453.
TEST_F(Globals, EachSetterWritesItsFieldAtItsOffsetAndNothingElse) {
    PROJINFO project;
    project.PROJNUM = 0x01020304;
    project.PROJDIR = "PROJDIR8";
    project.PROJWULK = "W12";
    project.PROJNAME = "Lake Project";
    project.DISTNAME = "District";
    project.DIVNAME = "Division";
    project.PRINTERSELECTED = true;
    const Bytes project_image = long_word(0x01020304) + text("PROJDIR8", 9) + text("W12", 6) +
                                text("Lake Project", 21) + text("District", 21) +
                                text("Division", 21) + Bytes{1};
    PRINTINFO printer;
    printer.PRINTERNAME = "Line printer";
    printer.COMPRESSEDON = "\x1b\x0f";
    printer.COMPRESSEDOFF = "\x12";
    const Bytes printer_image = text("Line printer", 41) + text("\x1b\x0f", 11) + text("\x12", 11);
    // The token has to exist before the "MENU 7 with a hook" case stores its menu, or the slot
    // would hold 0 instead of 101.
    register_menu_hook(101, hook_a);

    // Captures by value, because the setter runs in the loop below, long after `role` and `pair`
    // have gone out of scope.
    const auto set_attr = [](LOGICALATTRS role, FBATTRREC pair) {
        return [=](GLOBALSREC& g) { g.set_ATTR(role, pair); };
    };
    struct Case {
        const char* field;
        std::function<void(GLOBALSREC&)> set;
        std::size_t offset;
        Bytes bytes;
    };
    // Numbers of menus and picks start at 1, so a help line lies at 9419 + ((menu - 1) * 7 + pick
    // - 1) * 81; menu 2, pick 1 is the eighth line, at 9419 + 567. A colour pair lies at 89 + 2 *
    // role, which puts ERROR, role 8, at 105. Two entries capture `project` and `printer` by
    // reference, so both must outlive the loop.
    const std::vector<Case> cases{
        {"CHECKWORD1", [](GLOBALSREC& g) { g.set_CHECKWORD(1, 0x1234); }, 0, word(0x1234)},
        {"CHECKWORD2", [](GLOBALSREC& g) { g.set_CHECKWORD(2, 0x1234); }, 87, word(0x1234)},
        {"CHECKWORD3", [](GLOBALSREC& g) { g.set_CHECKWORD(3, 0x1234); }, 107, word(0x1234)},
        {"CHECKWORD4", [](GLOBALSREC& g) { g.set_CHECKWORD(4, 0x1234); }, 13388, word(0x1234)},
        {"CRNTPROJ", [&](GLOBALSREC& g) { g.set_CRNTPROJ(project); }, 2, project_image},
        {"CRNTMENU", [](GLOBALSREC& g) { g.set_CRNTMENU(-2); }, 85, word(0xFFFE)},
        {"ATTR BACKGROUND", set_attr(BACKGROUND, {3, 4}), 89, {3, 4}},
        {"ATTR STATIC", set_attr(STATIC, {5, 6}), 91, {5, 6}},
        {"ATTR ERROR", set_attr(ERROR, {14, 1}), 105, {14, 1}},
        {"MENU 1", [](GLOBALSREC& g) { g.set_MENU(1, sample_menu()); }, 109, sample_menu_image(0)},
        {"MENU 7 with a hook",
         [](GLOBALSREC& g) {
             toolkit::MENU_RECORD menu = sample_menu();
             menu.HOOK = hook_a;
             g.set_MENU(7, menu);
         },
         109 + 6 * 1330, sample_menu_image(101)},
        {"MENUHELP 1 1", [](GLOBALSREC& g) { g.set_MENUHELP(1, 1, "Help"); }, 9419,
         text("Help", 81)},
        {"MENUHELP 1 2", [](GLOBALSREC& g) { g.set_MENUHELP(1, 2, "Help"); }, 9419 + 81,
         text("Help", 81)},
        {"MENUHELP 2 1", [](GLOBALSREC& g) { g.set_MENUHELP(2, 1, "Help"); }, 9419 + 7 * 81,
         text("Help", 81)},
        {"MENUHELP 7 7", [](GLOBALSREC& g) { g.set_MENUHELP(7, 7, "Help"); }, 9419 + 48 * 81,
         text("Help", 81)},
        {"CRNTPRINTER", [&](GLOBALSREC& g) { g.set_CRNTPRINTER(printer); }, 13390, printer_image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Refills the background, since expect_only would otherwise find the previous case's field
        // as a stray write.
        SetUp();
        c.set(record);
        expect_only(c.offset, c.bytes);
    }
    // The last field ends with the record.
    EXPECT_EQ(13390 + printer_image.size(), GLOBALSREC_SIZE);
}

TEST_F(Globals, FieldsReadBackAsWritten) {
    PROJINFO project;
    project.PROJNUM = -1;
    project.PROJDIR = "PROJ1";
    project.PROJWULK = "12345";
    // Exactly fills the field's 20 places, while DIVNAME below is empty, so both ends of the
    // length range make the round trip.
    project.PROJNAME = std::string(20, 'n');
    project.DISTNAME = "D";
    project.DIVNAME = "";
    project.PRINTERSELECTED = true;
    record.set_CRNTPROJ(project);
    const PROJINFO read = record.CRNTPROJ();
    EXPECT_EQ(read.PROJNUM, -1);
    EXPECT_EQ(read.PROJDIR, "PROJ1");
    EXPECT_EQ(read.PROJWULK, "12345");
    EXPECT_EQ(read.PROJNAME, std::string(20, 'n'));
    EXPECT_EQ(read.DISTNAME, "D");
    EXPECT_EQ(read.DIVNAME, "");
    EXPECT_TRUE(read.PRINTERSELECTED);

    ATTRARRAY attributes;
    // Each role gets a pair of its own, (role, 15 - role), so a shifted or swapped entry shows.
    // FRAME is role 6 and must come back as 6 and 9, also through the getter for a single pair.
    for (int role = FIRSTATTR; role <= LASTATTR; ++role) {
        attributes[static_cast<std::size_t>(role)] =
            FBATTRREC{static_cast<std::uint8_t>(role), static_cast<std::uint8_t>(15 - role)};
    }
    record.set_ATTRS(attributes);
    EXPECT_EQ(record.ATTRS(), attributes);
    EXPECT_EQ(record.ATTR(FRAME), (FBATTRREC{6, 9}));

    record.set_CRNTMENU(SETUPMENU);
    EXPECT_EQ(record.CRNTMENU(), SETUPMENU);

    const toolkit::MENU_RECORD menu = sample_menu();
    record.set_MENU(3, menu);
    const toolkit::MENU_RECORD back = record.MENU(3);
    EXPECT_EQ(back.HEADING1, menu.HEADING1);
    EXPECT_EQ(back.HEADING2, menu.HEADING2);
    EXPECT_EQ(back.TOPIC, menu.TOPIC);
    EXPECT_EQ(back.TOTALPICKS, menu.TOTALPICKS);
    EXPECT_EQ(back.PICKSPERLINE, menu.PICKSPERLINE);
    EXPECT_EQ(back.ADDPREFIX, menu.ADDPREFIX);
    EXPECT_EQ(back.TOPLEFTXY, menu.TOPLEFTXY);
    EXPECT_EQ(back.BOXTYPE, menu.BOXTYPE);
    EXPECT_EQ(back.COLORS, menu.COLORS);
    EXPECT_EQ(back.MARGINS, menu.MARGINS);
    EXPECT_EQ(back.ALLOWESC, menu.ALLOWESC);
    // sample_menu() sets no hook, so the stored token is 0, which reads as no hook.
    EXPECT_EQ(back.HOOK, nullptr);

    record.set_MENUHELP(4, 5, std::string(80, 'h'));
    EXPECT_EQ(record.MENUHELP(4, 5), std::string(80, 'h'));

    // The explicit length 2 is needed because the string begins with a zero byte, where a plain
    // literal would end. It also shows that the field's length byte, not a terminator, decides how
    // much is read back.
    PRINTINFO printer{"Printer", std::string("\x00\x1b", 2), std::string(10, '\xff')};
    record.set_CRNTPRINTER(printer);
    EXPECT_EQ(record.CRNTPRINTER().PRINTERNAME, "Printer");
    EXPECT_EQ(record.CRNTPRINTER().COMPRESSEDON, printer.COMPRESSEDON);
    EXPECT_EQ(record.CRNTPRINTER().COMPRESSEDOFF, printer.COMPRESSEDOFF);
}

TEST_F(Globals, LongTextsAreCutToTheirFieldOnWrite) {
    PROJINFO project;
    project.PROJDIR = "ABCDEFGHIJ";
    project.PROJNAME = std::string(30, 'x');
    record.set_CRNTPROJ(project);
    EXPECT_EQ(record.CRNTPROJ().PROJDIR, "ABCDEFGH");
    EXPECT_EQ(record.CRNTPROJ().PROJNAME, std::string(20, 'x'));
    // PROJNAME's length byte says 20, and the 20 places after it end where
    // DISTNAME's own length byte begins.
    EXPECT_EQ(image()[2 + 4 + 9 + 6], 20);
    // Byte 42 is DISTNAME's length. That name is empty here, so the byte must be 0: neither the
    // background nor an 'x' spilled over from PROJNAME.
    EXPECT_EQ(image()[2 + 4 + 9 + 6 + 21], 0);

    record.set_MENUHELP(1, 1, std::string(90, 'h'));
    EXPECT_EQ(record.MENUHELP(1, 1), std::string(80, 'h'));
    // Byte 9500 is the length byte of the next help line; 80 characters and their own length byte
    // end just before it.
    EXPECT_EQ(image()[9419 + 81], background);

    PRINTINFO printer;
    printer.PRINTERNAME = std::string(50, 'p');
    printer.COMPRESSEDON = std::string(12, '\x1b');
    record.set_CRNTPRINTER(printer);
    EXPECT_EQ(record.CRNTPRINTER().PRINTERNAME, std::string(40, 'p'));
    EXPECT_EQ(record.CRNTPRINTER().COMPRESSEDON, std::string(10, '\x1b'));
}

TEST_F(Globals, DamagedLengthBytesAndBooleansReadWithinTheirField) {
    // Every byte 0xEE: each length byte says 238, each boolean is not 0.
    const PROJINFO project = record.CRNTPROJ();
    // The length is held to the field's capacity: 238 becomes 8 here, 5 for PROJWULK and 20 for
    // the names. Without that limit the text would run on into the following fields.
    EXPECT_EQ(project.PROJDIR, std::string(8, '\xee'));
    EXPECT_EQ(project.PROJWULK, std::string(5, '\xee'));
    EXPECT_EQ(project.DIVNAME, std::string(20, '\xee'));
    EXPECT_TRUE(project.PRINTERSELECTED);
    EXPECT_EQ(record.MENUHELP(7, 7), std::string(80, '\xee'));
    EXPECT_EQ(record.CRNTPRINTER().PRINTERNAME, std::string(40, '\xee'));
    EXPECT_EQ(record.CRNTPRINTER().COMPRESSEDOFF, std::string(10, '\xee'));
    const toolkit::MENU_RECORD menu = record.MENU(7);
    EXPECT_EQ(menu.HEADING1, std::string(40, '\xee'));
    EXPECT_EQ(menu.TOPIC[29], std::string(40, '\xee'));
    EXPECT_TRUE(menu.ALLOWESC);

    // A boolean byte other than 0 and 1 reads as true; 0 as false.
    image()[84] = 2;
    // Byte 84 is the last of the project: 2 + 4 + 9 + 6 + 3 * 21. The project is read anew after
    // each change because `project` is a copy decoded earlier.
    EXPECT_TRUE(record.CRNTPROJ().PRINTERSELECTED);
    image()[84] = 0;
    EXPECT_FALSE(record.CRNTPROJ().PRINTERSELECTED);
}

// Many of these indices would land on another field if the offset were simply computed: role -1 on
// check word 2 at 87, role 9 on check word 3 at 107, and help line (1, 8) on line (2, 1). Each
// index therefore needs its own range check.
TEST_F(Globals, OutOfRangeIndicesReadAsEmptyAndWriteNothing) {
    struct Case {
        const char* call;
        std::function<void(GLOBALSREC&)> write;
    };
    const std::vector<Case> writes{
        {"set_CHECKWORD(0)", [](GLOBALSREC& g) { g.set_CHECKWORD(0, 1); }},
        {"set_CHECKWORD(5)", [](GLOBALSREC& g) { g.set_CHECKWORD(5, 1); }},
        {"set_MENU(0)", [](GLOBALSREC& g) { g.set_MENU(0, sample_menu()); }},
        {"set_MENU(8)", [](GLOBALSREC& g) { g.set_MENU(8, sample_menu()); }},
        {"set_MENUHELP(0, 1)", [](GLOBALSREC& g) { g.set_MENUHELP(0, 1, "x"); }},
        {"set_MENUHELP(8, 1)", [](GLOBALSREC& g) { g.set_MENUHELP(8, 1, "x"); }},
        {"set_MENUHELP(1, 0)", [](GLOBALSREC& g) { g.set_MENUHELP(1, 0, "x"); }},
        {"set_MENUHELP(1, 8)", [](GLOBALSREC& g) { g.set_MENUHELP(1, 8, "x"); }},
        {"set_ATTR(-1)",
         [](GLOBALSREC& g) {
             g.set_ATTR(static_cast<LOGICALATTRS>(-1), {1, 2});
         }},
        {"set_ATTR(9)",
         [](GLOBALSREC& g) {
             g.set_ATTR(static_cast<LOGICALATTRS>(9), {1, 2});
         }},
    };
    for (const Case& c : writes) {
        SCOPED_TRACE(c.call);
        c.write(record);
        // Needs no refill between cases, since a correct call leaves the background as it was.
        expect_untouched();
    }

    // The record still holds 0xEE throughout, so a 0 or an empty text cannot have come from its
    // bytes.
    EXPECT_EQ(record.CHECKWORD(0), 0);
    EXPECT_EQ(record.CHECKWORD(5), 0);
    EXPECT_EQ(record.MENUHELP(0, 1), "");
    EXPECT_EQ(record.MENUHELP(8, 7), "");
    EXPECT_EQ(record.MENUHELP(1, 8), "");
    EXPECT_EQ(record.MENUHELP(1, 0), "");
    for (const int number : {0, 8, -1}) {
        SCOPED_TRACE(number);
        const toolkit::MENU_RECORD menu = record.MENU(number);
        EXPECT_EQ(menu.HEADING1, "");
        EXPECT_EQ(menu.TOTALPICKS, 0);
        EXPECT_EQ(menu.HOOK, nullptr);
    }
    // A role outside the enumeration gives the default pair.
    EXPECT_EQ(record.ATTR(static_cast<LOGICALATTRS>(9)), FBATTRREC{});
    EXPECT_EQ(record.ATTR(static_cast<LOGICALATTRS>(-1)), FBATTRREC{});
}

TEST_F(Globals, CheckWordsHoldOnlyWhenAllFourDo) {
    // The background bytes are not the check values, so a record that was merely filled does not
    // pass.
    EXPECT_FALSE(record.check_words_hold());
    record.set_check_words();
    EXPECT_TRUE(record.check_words_hold());
    EXPECT_EQ(record.CHECKWORD(1), CHECKVALUE1);
    EXPECT_EQ(record.CHECKWORD(4), CHECKVALUE4);
    EXPECT_EQ(image()[0], CHECKVALUE1 & 0xFF);
    // Check word 4 starts at 13388, so its high byte is the one after.
    EXPECT_EQ(image()[13389], CHECKVALUE4 >> 8);
    for (int which = 1; which <= 4; ++which) {
        SCOPED_TRACE(which);
        const std::uint16_t kept = record.CHECKWORD(which);
        // Flips a single bit of one word and puts it back afterwards, so that each round tests one
        // wrong word among three right ones.
        record.set_CHECKWORD(which, static_cast<std::uint16_t>(kept ^ 1));
        EXPECT_FALSE(record.check_words_hold());
        record.set_CHECKWORD(which, kept);
        EXPECT_TRUE(record.check_words_hold());
    }
}

TEST_F(Globals, MenuHooksTravelAsTokens) {
    // Menu 1 starts at 109 and its token is the last four of its 1330 bytes, so the slot is at
    // 1435.
    constexpr std::size_t hook_slot = 109 + 1326;
    register_menu_hook(201, hook_b);
    toolkit::MENU_RECORD menu = sample_menu();
    menu.HOOK = hook_b;
    record.set_MENU(1, menu);
    EXPECT_EQ(Bytes(image().begin() + hook_slot, image().begin() + hook_slot + 4), long_word(201));
    EXPECT_EQ(record.MENU(1).HOOK, hook_b);

    // A hook that no token names is stored as none.
    menu.HOOK = hook_c;
    // Relies on hook_c having no token yet; it is registered further down. The 0 also has to
    // replace the 201 stored before.
    record.set_MENU(1, menu);
    EXPECT_EQ(Bytes(image().begin() + hook_slot, image().begin() + hook_slot + 4), long_word(0));
    EXPECT_EQ(record.MENU(1).HOOK, nullptr);

    // A token this program did not register gives no hook; one it did gives
    // its own hook, whoever stored the token.
    const Bytes unknown = long_word(202);
    // Writes the slot directly, as another program sharing the record might, since set_MENU could
    // not store a token unknown here.
    std::copy(unknown.begin(), unknown.end(), image().begin() + hook_slot);
    EXPECT_EQ(record.MENU(1).HOOK, nullptr);
    register_menu_hook(202, hook_c);
    // The slot was not written again: the token is looked up at each read, so registering it later
    // is enough.
    EXPECT_EQ(record.MENU(1).HOOK, hook_c);

    // Token 0 is never registered.
    register_menu_hook(0, hook_a);
    std::fill(image().begin() + hook_slot, image().begin() + hook_slot + 4, 0);
    // hook_a was offered for token 0 just above; were that accepted, each menu without a hook
    // would read back with hook_a.
    EXPECT_EQ(record.MENU(1).HOOK, nullptr);
}

}  // namespace
}  // namespace zarn::common
