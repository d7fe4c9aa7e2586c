/*
 * Turns the fields of the shared record into C++ values and back, byte by byte. For a compound
 * field, a GLOBALSREC getter or setter cuts its part out of the image and hands it to a read or
 * write helper, whose offsets count from that part's start. The helpers share a few integer and
 * string primitives, so byte order and clamping are settled in one place. Menu hooks pass through
 * a registry of the running program, which register_menu_hook must fill before a menu with a hook
 * is stored or read.
 */
#include "common/globals.h"

#include <algorithm>
#include <vector>

namespace zarn::common {

namespace {

namespace layout = globals_layout;

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

// The fields of PROJINFO, from the record's start.
namespace project_layout {
// Each string takes its longest text plus a length byte, so PROJDIR at 4 with 8 characters ends
// where PROJWULK starts, 4 + 9 = 13. Changing one length moves the later offsets and
// PROJINFO_SIZE.
constexpr std::size_t PROJNUM = 0;
constexpr std::size_t PROJDIR = 4;
constexpr std::size_t PROJWULK = 13;
constexpr std::size_t PROJNAME = 19;
constexpr std::size_t DISTNAME = 40;
constexpr std::size_t DIVNAME = 61;
constexpr std::size_t PRINTERSELECTED = 82;
}  // namespace project_layout

// The fields of PRINTINFO, from the record's start.
namespace printer_layout {
constexpr std::size_t PRINTERNAME = 0;
constexpr std::size_t COMPRESSEDON = 41;
// Ends at 52 + 11 = 63, the PRINTINFO_SIZE of the image; the 11 bytes hold a length byte and at
// most ten characters, which bounds MAXPRINTSETUP.
constexpr std::size_t COMPRESSEDOFF = 52;
}  // namespace printer_layout

// The fields of MENU_RECORD, from the record's start.
namespace menu_layout {
constexpr std::size_t HEADING1 = 0;
constexpr std::size_t HEADING2 = 41;
// The topics fill 1312 - 82 = 1230 bytes, room for 30 slots of 41 bytes; TOPIC.size() must not
// exceed that, or the loops over it would run into TOTALPICKS.
constexpr std::size_t TOPIC = 82;
constexpr std::size_t TOTALPICKS = 1312;
constexpr std::size_t PICKSPERLINE = 1314;
constexpr std::size_t ADDPREFIX = 1315;
constexpr std::size_t TOPLEFTXY = 1316;
constexpr std::size_t BOXTYPE = 1318;
// Must stay equal to globals_layout::MENU_COLORS, which names the same slots for rewriting them in
// place.
constexpr std::size_t COLORS = 1319;
constexpr std::size_t MARGINS = 1324;
constexpr std::size_t ALLOWESC = 1325;
constexpr std::size_t HOOK = 1326;
}  // namespace menu_layout

// The longest text of each string field; the field takes one byte more.
constexpr std::size_t projdir_length = 8;
constexpr std::size_t projwulk_length = 5;
constexpr std::size_t name_length = 20;
constexpr std::size_t printername_length = 40;
constexpr std::size_t menu_text_length = 40;
constexpr std::size_t menu_text_size = menu_text_length + 1;
constexpr std::size_t strscreen_length = layout::STRSCREEN_SIZE - 1;

// Paired by position with check_values: entry 0 of both belongs to check word 1.
constexpr std::array<std::size_t, 4> check_word_offsets = {layout::CHECKWORD1, layout::CHECKWORD2,
                                                           layout::CHECKWORD3, layout::CHECKWORD4};
constexpr std::array<std::uint16_t, 4> check_values = {CHECKVALUE1, CHECKVALUE2, CHECKVALUE3,
                                                       CHECKVALUE4};

// Low byte first whatever the host's byte order: 0x34, 0x12 reads as 0x1234.
std::uint16_t read_u16(ConstBytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void write_u16(Bytes bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t read_u32(ConstBytes bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened before the shift, since a byte promoted to int would reach the sign bit when
        // shifted by 24.
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

void write_u32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A string of at most `length` characters: its length byte, clamped to the
// field, then the characters.
std::string read_string(ConstBytes bytes, std::size_t at, std::size_t length) {
    const std::size_t stored = std::min<std::size_t>(bytes[at], length);
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at + 1);
    return std::string(first, first + static_cast<std::ptrdiff_t>(stored));
}

// Writes `text` cut to `length`, and clears the field's unused places so that
// a record's bytes depend only on its values.
void write_string(Bytes bytes, std::size_t at, std::size_t length, std::string_view text) {
    // "ABC" in a field of 5 is stored as 3, A, B, C, 0, 0. The length has to fit in one byte, so
    // no field may be longer than 255 characters.
    const std::size_t stored = std::min(text.size(), length);
    bytes[at] = static_cast<std::uint8_t>(stored);
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at + 1);
    std::copy_n(text.begin(), stored, first);
    std::fill(first + static_cast<std::ptrdiff_t>(stored),
              first + static_cast<std::ptrdiff_t>(length), std::uint8_t{0});
}

PROJINFO read_project(ConstBytes bytes) {
    namespace at = project_layout;
    PROJINFO project;
    // Signed numbers pass through their two's complement bits, so -1 is stored as four bytes of
    // 0xFF and comes back as -1.
    project.PROJNUM = static_cast<std::int32_t>(read_u32(bytes, at::PROJNUM));
    project.PROJDIR = read_string(bytes, at::PROJDIR, projdir_length);
    project.PROJWULK = read_string(bytes, at::PROJWULK, projwulk_length);
    project.PROJNAME = read_string(bytes, at::PROJNAME, name_length);
    project.DISTNAME = read_string(bytes, at::DISTNAME, name_length);
    project.DIVNAME = read_string(bytes, at::DIVNAME, name_length);
    // A byte of any value but 0 reads as true, while write_project stores 0 or 1, so reading and
    // rewriting a project can change this byte.
    project.PRINTERSELECTED = bytes[at::PRINTERSELECTED] != 0;
    return project;
}

void write_project(Bytes bytes, const PROJINFO& project) {
    namespace at = project_layout;
    write_u32(bytes, at::PROJNUM, static_cast<std::uint32_t>(project.PROJNUM));
    write_string(bytes, at::PROJDIR, projdir_length, project.PROJDIR);
    write_string(bytes, at::PROJWULK, projwulk_length, project.PROJWULK);
    write_string(bytes, at::PROJNAME, name_length, project.PROJNAME);
    write_string(bytes, at::DISTNAME, name_length, project.DISTNAME);
    write_string(bytes, at::DIVNAME, name_length, project.DIVNAME);
    bytes[at::PRINTERSELECTED] = project.PRINTERSELECTED ? 1 : 0;
}

PRINTINFO read_printer(ConstBytes bytes) {
    namespace at = printer_layout;
    PRINTINFO printer;
    printer.PRINTERNAME = read_string(bytes, at::PRINTERNAME, printername_length);
    printer.COMPRESSEDON = read_string(bytes, at::COMPRESSEDON, MAXPRINTSETUP);
    printer.COMPRESSEDOFF = read_string(bytes, at::COMPRESSEDOFF, MAXPRINTSETUP);
    return printer;
}

void write_printer(Bytes bytes, const PRINTINFO& printer) {
    namespace at = printer_layout;
    write_string(bytes, at::PRINTERNAME, printername_length, printer.PRINTERNAME);
    write_string(bytes, at::COMPRESSEDON, MAXPRINTSETUP, printer.COMPRESSEDON);
    write_string(bytes, at::COMPRESSEDOFF, MAXPRINTSETUP, printer.COMPRESSEDOFF);
}

// The registered menu hooks; tokens are unique, 0 never among them.
struct HookEntry {
    std::uint32_t token = 0;
    toolkit::MENU_HOOK hook = nullptr;
};

// Built on first use, so hooks can be registered from static initialisers of other source files
// whatever their order. The list belongs to one process, which is why the image carries tokens
// rather than function pointers.
std::vector<HookEntry>& hook_registry() {
    static std::vector<HookEntry> entries;
    return entries;
}

// A null hook and one that is not registered both give 0, so a hook must be registered before
// set_MENU, or the menu is stored without it. When one hook has several tokens, the one registered
// first is returned.
std::uint32_t token_of(toolkit::MENU_HOOK hook) {
    if (hook == nullptr) return 0;
    const auto& entries = hook_registry();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [hook](const HookEntry& entry) { return entry.hook == hook; });
    return found == entries.end() ? 0 : found->token;
}

// Token 0 and unknown tokens both come back as no hook. A menu read with MENU and written back
// with set_MENU in a program that has not registered its token therefore leaves 0 in the slot.
toolkit::MENU_HOOK hook_of(std::uint32_t token) {
    if (token == 0) return nullptr;
    const auto& entries = hook_registry();
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [token](const HookEntry& entry) { return entry.token == token; });
    return found == entries.end() ? nullptr : found->hook;
}

toolkit::MENU_RECORD read_menu(ConstBytes bytes) {
    namespace at = menu_layout;
    toolkit::MENU_RECORD menu;
    menu.HEADING1 = read_string(bytes, at::HEADING1, menu_text_length);
    menu.HEADING2 = read_string(bytes, at::HEADING2, menu_text_length);
    for (std::size_t i = 0; i < menu.TOPIC.size(); ++i) {
        menu.TOPIC[i] = read_string(bytes, at::TOPIC + i * menu_text_size, menu_text_length);
    }
    menu.TOTALPICKS = static_cast<std::int16_t>(read_u16(bytes, at::TOTALPICKS));
    menu.PICKSPERLINE = bytes[at::PICKSPERLINE];
    menu.ADDPREFIX = bytes[at::ADDPREFIX];
    std::copy_n(bytes.begin() + at::TOPLEFTXY, menu.TOPLEFTXY.size(), menu.TOPLEFTXY.begin());
    menu.BOXTYPE = bytes[at::BOXTYPE];
    std::copy_n(bytes.begin() + at::COLORS, menu.COLORS.size(), menu.COLORS.begin());
    menu.MARGINS = bytes[at::MARGINS];
    menu.ALLOWESC = bytes[at::ALLOWESC] != 0;
    menu.HOOK = hook_of(read_u32(bytes, at::HOOK));
    return menu;
}

void write_menu(Bytes bytes, const toolkit::MENU_RECORD& menu) {
    namespace at = menu_layout;
    write_string(bytes, at::HEADING1, menu_text_length, menu.HEADING1);
    write_string(bytes, at::HEADING2, menu_text_length, menu.HEADING2);
    for (std::size_t i = 0; i < menu.TOPIC.size(); ++i) {
        write_string(bytes, at::TOPIC + i * menu_text_size, menu_text_length, menu.TOPIC[i]);
    }
    write_u16(bytes, at::TOTALPICKS, static_cast<std::uint16_t>(menu.TOTALPICKS));
    bytes[at::PICKSPERLINE] = menu.PICKSPERLINE;
    bytes[at::ADDPREFIX] = menu.ADDPREFIX;
    std::copy(menu.TOPLEFTXY.begin(), menu.TOPLEFTXY.end(), bytes.begin() + at::TOPLEFTXY);
    bytes[at::BOXTYPE] = menu.BOXTYPE;
    std::copy(menu.COLORS.begin(), menu.COLORS.end(), bytes.begin() + at::COLORS);
    bytes[at::MARGINS] = menu.MARGINS;
    bytes[at::ALLOWESC] = menu.ALLOWESC ? 1 : 0;
    write_u32(bytes, at::HOOK, token_of(menu.HOOK));
}

bool valid_menu(int number) { return number >= 1 && number <= NUMMENUS; }

bool valid_role(LOGICALATTRS role) { return role >= FIRSTATTR && role <= LASTATTR; }

// Takes a number valid_menu has passed: 0 would wrap in the unsigned arithmetic and point outside
// the image. Menu 2 starts at 109 + 1330 = 1439.
std::size_t menu_offset(int number) {
    return layout::MENUS + static_cast<std::size_t>(number - 1) * layout::MENU_RECORD_SIZE;
}

std::size_t menuhelp_offset(int menu, int item) {
    const auto line = static_cast<std::size_t>((menu - 1) * MAXMENUCHOICES + (item - 1));
    return layout::MENUHELP + line * layout::STRSCREEN_SIZE;
}

// Two bytes to a role, foreground then background: the role with value 2 has its pair at 89 + 4 =
// 93.
std::size_t attr_offset(LOGICALATTRS role) {
    return layout::ATTRS + 2 * static_cast<std::size_t>(role);
}

}  // namespace

// Words are numbered from 1, the array from 0. A number outside 1 to 4 reads as 0 here, and
// set_CHECKWORD ignores it.
std::uint16_t GLOBALSREC::CHECKWORD(int which) const {
    if (which < 1 || which > 4) return 0;
    return read_u16(bytes_, check_word_offsets[static_cast<std::size_t>(which - 1)]);
}

void GLOBALSREC::set_CHECKWORD(int which, std::uint16_t value) {
    if (which < 1 || which > 4) return;
    write_u16(bytes_, check_word_offsets[static_cast<std::size_t>(which - 1)], value);
}

bool GLOBALSREC::check_words_hold() const {
    for (int which = 1; which <= 4; ++which) {
        if (CHECKWORD(which) != check_values[static_cast<std::size_t>(which - 1)]) return false;
    }
    return true;
}

void GLOBALSREC::set_check_words() {
    for (int which = 1; which <= 4; ++which) {
        set_CHECKWORD(which, check_values[static_cast<std::size_t>(which - 1)]);
    }
}

PROJINFO GLOBALSREC::CRNTPROJ() const {
    return read_project(bytes_.subspan(layout::CRNTPROJ, layout::PROJINFO_SIZE));
}

// Replaces the whole field, so a caller changing one value reads CRNTPROJ first, changes the copy
// and stores it back.
void GLOBALSREC::set_CRNTPROJ(const PROJINFO& project) {
    write_project(bytes_.subspan(layout::CRNTPROJ, layout::PROJINFO_SIZE), project);
}

std::int16_t GLOBALSREC::CRNTMENU() const {
    return static_cast<std::int16_t>(read_u16(bytes_, layout::CRNTMENU));
}

void GLOBALSREC::set_CRNTMENU(std::int16_t menu) {
    write_u16(bytes_, layout::CRNTMENU, static_cast<std::uint16_t>(menu));
}

FBATTRREC GLOBALSREC::ATTR(LOGICALATTRS role) const {
    // An unknown role yields a default pair rather than neighbouring bytes; the colours lie
    // directly between check words 2 and 3.
    if (!valid_role(role)) return FBATTRREC{};
    const std::size_t at = attr_offset(role);
    return FBATTRREC{bytes_[at], bytes_[at + 1]};
}

void GLOBALSREC::set_ATTR(LOGICALATTRS role, FBATTRREC pair) {
    if (!valid_role(role)) return;
    const std::size_t at = attr_offset(role);
    bytes_[at] = pair.FG;
    bytes_[at + 1] = pair.BG;
}

ATTRARRAY GLOBALSREC::ATTRS() const {
    ATTRARRAY attributes;
    for (int role = FIRSTATTR; role <= LASTATTR; ++role) {
        attributes[static_cast<std::size_t>(role)] = ATTR(static_cast<LOGICALATTRS>(role));
    }
    return attributes;
}

void GLOBALSREC::set_ATTRS(const ATTRARRAY& attributes) {
    for (int role = FIRSTATTR; role <= LASTATTR; ++role) {
        set_ATTR(static_cast<LOGICALATTRS>(role), attributes[static_cast<std::size_t>(role)]);
    }
}

toolkit::MENU_RECORD GLOBALSREC::MENU(int number) const {
    if (!valid_menu(number)) return toolkit::MENU_RECORD{};
    return read_menu(bytes_.subspan(menu_offset(number), layout::MENU_RECORD_SIZE));
}

void GLOBALSREC::set_MENU(int number, const toolkit::MENU_RECORD& menu) {
    if (!valid_menu(number)) return;
    write_menu(bytes_.subspan(menu_offset(number), layout::MENU_RECORD_SIZE), menu);
}

std::string GLOBALSREC::MENUHELP(int menu, int item) const {
    // Both numbers are checked, because with seven choices an item of 8 would otherwise land on
    // the first line of the next menu.
    if (!valid_menu(menu) || item < 1 || item > MAXMENUCHOICES) return {};
    return read_string(bytes_, menuhelp_offset(menu, item), strscreen_length);
}

void GLOBALSREC::set_MENUHELP(int menu, int item, std::string_view text) {
    if (!valid_menu(menu) || item < 1 || item > MAXMENUCHOICES) return;
    write_string(bytes_, menuhelp_offset(menu, item), strscreen_length, text);
}

PRINTINFO GLOBALSREC::CRNTPRINTER() const {
    return read_printer(bytes_.subspan(layout::CRNTPRINTER, layout::PRINTINFO_SIZE));
}

void GLOBALSREC::set_CRNTPRINTER(const PRINTINFO& printer) {
    write_printer(bytes_.subspan(layout::CRNTPRINTER, layout::PRINTINFO_SIZE), printer);
}

// Registering a known token again replaces its hook, so tokens stay unique and lookups need only
// the first match. Token 0 is refused because it stands for no hook in the image.
void register_menu_hook(std::uint32_t token, toolkit::MENU_HOOK hook) {
    if (token == 0) return;
    auto& entries = hook_registry();
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [token](const HookEntry& entry) { return entry.token == token; });
    if (found != entries.end()) {
        found->hook = hook;
    } else {
        entries.push_back(HookEntry{token, hook});
    }
}

}  // namespace zarn::common
