/*
 * Shows a framed list of a directory's entries, lets the user move through subdirectories or type
 * a name, and hands back the chosen path. A call takes a copy of the global settings, splits the
 * mask into directory and pattern, saves the screen under the window, and then loops. Each turn of
 * the loop reads and sorts the entries afresh, redraws the window, runs the pick list, and acts on
 * the key that ended it. Entering a directory or typing a pattern only changes the place and
 * starts another turn; every other outcome but a cancelled or refused name ends the loop.
 */
#include "toolkit/directory_picker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/pick_list.h"
#include "toolkit/read_field.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

// Read once, when DISPLAY_DIRECTORY starts, so a change made while the window is up takes effect
// at the next call.
DirectorySettings DTTT;

namespace {

namespace key = platform::key;

// An entry's row: the name, the size (or "<DIR>") right-aligned, two blanks
// and the date as MM-DD-YYYY.
constexpr int name_width = 12;
// Ten columns hold the largest 32-bit size, 4294967295, without pushing the date out of line.
constexpr int size_width = 10;
constexpr int date_width = 10;
// 12 + 10 + 2 + 10 = 34 columns. label_of must fill exactly this width, since the list, the
// messages and the caption are all laid out by it.
constexpr int topic_width = name_width + size_width + 2 + date_width;
// The window: the frame, and inside it the pick list's mark and bar columns.
constexpr int window_width = topic_width + 6;
// Columns count from 1, hence the + 1: on a screen of 80 columns the 40-column window runs from 21
// to 60.
constexpr int window_left = (bios::screen_columns - window_width) / 2 + 1;
constexpr int window_right = window_left + window_width - 1;

constexpr std::string_view directory_mark = "<DIR>";
constexpr std::string_view input_hint = " Ins- Type a name ";
constexpr std::string_view failure_hint = " Press any key ";
constexpr std::string_view name_prompt = "File name: ";
// Room for a full DOS name: eight characters, the dot and three more.
constexpr int name_field_width = 12;

// The vertical extent alone, as the columns are fixed above. The frame takes the rows top and
// bottom(), with the entry rows between them: top 5 and 12 rows give bottom 18.
struct Window {
    int top = 1;
    int rows = 1;
    int bottom() const { return top + rows + 1; }
};

// The top is limited first, leaving room for at least one entry row and the lower edge, and the
// row count is then limited by what remains below it. With 25 screen rows, a TOPY of 30 becomes 23
// and ROWS becomes 1, so the bottom lands on row 25. Swapping the two steps would let the window
// run off the screen.
Window window_of(const DirectorySettings& settings) {
    Window window;
    window.top = std::clamp(settings.TOPY, 1, bios::screen_rows - 2);
    window.rows = std::clamp(settings.ROWS, 1, bios::screen_rows - window.top - 1);
    return window;
}

// Where the picker looks: the directory part exactly as it stands in front of
// a result, and the name pattern.
struct Place {
    std::string directory;
    std::string pattern;
};

// Cuts after the last separator, or after the colon when there is only a drive: "C:*.LFA" gives
// "C:" and "*.LFA", while "C:\ZARN\" gives the whole text and "*.*". The directory keeps its
// trailing separator, so that a name can be appended to it directly.
Place place_of(std::string_view mask) {
    Place place;
    std::size_t name_start = 0;
    if (const auto separator = mask.find_last_of("\\/"); separator != std::string_view::npos) {
        name_start = separator + 1;
    } else if (mask.size() >= 2 && mask[1] == ':') {
        name_start = 2;
    }
    place.directory = std::string(mask.substr(0, name_start));
    place.pattern = std::string(mask.substr(name_start));
    if (place.pattern.empty()) place.pattern = "*.*";
    return place;
}

std::string directory_text(const dos::DosPath& directory) {
    std::string text = directory.text();
    // A separator is added only where the text lacks one, so a root that already ends in one does
    // not get a second.
    if (text.back() != '\\') text += '\\';
    return text;
}

struct Entry {
    std::string name;
    bool is_directory = false;
    std::uint32_t size = 0;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

// Adds the entries that one search finds, directories or files; "." is left
// out. 0, or the search's code when the directory cannot be listed.
int add_found(const std::string& pattern, bool directories, std::vector<Entry>& entries) {
    const std::uint8_t mask = directories ? dos::attribute::directory : 0;
    dos::DirectorySearch search;
    dos::FoundEntry found;
    int code = search.first(pattern, mask, found);
    for (; code == dos::code::success; code = search.next(found)) {
        // In a DOS search the directory attribute adds directories to the plain files instead of
        // selecting them alone, so the files have to be dropped here. Otherwise they would be
        // listed twice, once by each search.
        const bool is_directory = (found.attributes & dos::attribute::directory) != 0;
        if (is_directory != directories || found.name == ".") continue;
        entries.push_back({found.name, is_directory, found.size, found.date, found.time});
    }
    // Running out of entries is the normal end, also when the first search finds nothing; an empty
    // list is therefore a success, and only other codes reach the caller.
    return code == dos::code::no_more_files ? dos::code::success : code;
}

// Splits at the first dot, which belongs to neither part. The views point into the name passed in
// and must not outlive it.
std::pair<std::string_view, std::string_view> base_and_extension(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Must stay a strict ordering, false for equal entries, because std::stable_sort depends on it.
bool comes_before(const Entry& a, const Entry& b, int order) {
    const auto [a_base, a_extension] = base_and_extension(a.name);
    const auto [b_base, b_extension] = base_and_extension(b.name);
    switch (order) {
        case directory_sort::name:
            return std::tie(a_base, a_extension) < std::tie(b_base, b_extension);
        case directory_sort::extension:
            return std::tie(a_extension, a_base) < std::tie(b_extension, b_base);
        // Packed DOS dates hold the year in the highest bits, then month and day, so comparing
        // them as plain numbers compares them in time; the packed times work the same way.
        case directory_sort::date:
            if (a.date != b.date) return a.date > b.date;
            if (a.time != b.time) return a.time > b.time;
            return a.name < b.name;
        case directory_sort::size:
            if (a.size != b.size) return a.size > b.size;
            return a.name < b.name;
        // No entry comes before another here, so the stable sort leaves each group in the order of
        // the search.
        default:
            return false;
    }
}

// Directories first (".." leading), then the files, each group in the order.
void sort_entries(std::vector<Entry>& entries, int order) {
    std::stable_sort(entries.begin(), entries.end(), [order](const Entry& a, const Entry& b) {
        if (a.is_directory != b.is_directory) return a.is_directory;
        if ((a.name == "..") != (b.name == "..")) return a.name == "..";
        return comes_before(a, b, order);
    });
}

int read_entries(const Place& place, const DirectorySettings& settings,
                 std::vector<Entry>& entries) {
    // Directories are searched with "*.*" rather than the pattern, so a mask such as "*.LFA" still
    // shows the subdirectories to go into. Without ALLOWCD even ".." is missing from the list.
    if (settings.ALLOWCD) {
        if (const int code = add_found(place.directory + "*.*", true, entries);
            code != dos::code::success) {
            return code;
        }
    }
    if (const int code = add_found(place.directory + place.pattern, false, entries);
        code != dos::code::success) {
        return code;
    }
    sort_entries(entries, settings.INITSORT);
    return dos::code::success;
}

// Unpacks a DOS date: bits 0 to 4 are the day, 5 to 8 the month, and 9 to 15 the years since 1980.
// For example, 0x5D9A gives day 26, month 12 and 1980 + 46, so "12-26-2026".
std::string date_text(std::uint16_t date) {
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    const int year = 1980 + (date >> 9);
    return PADRIGHT(INT_TO_STR(month), 2, '0') + "-" + PADRIGHT(INT_TO_STR(day), 2, '0') + "-" +
           INT_TO_STR(year);
}

std::string label_of(const Entry& entry) {
    const std::string size =
        entry.is_directory ? std::string(directory_mark) : std::to_string(entry.size);
    return PADLEFT(entry.name, name_width) + PADRIGHT(size, size_width) + "  " +
           date_text(entry.date);
}

// The directory and pattern on the top edge; a long one keeps its end.
std::string caption_of(std::string text) {
    constexpr std::size_t room = topic_width;
    constexpr std::string_view cut = "...";
    if (text.size() > room)
        text = std::string(cut) + text.substr(text.size() - (room - cut.size()));
    return " " + text + " ";
}

// The frame with the place on its top edge and the keys' hint on its bottom
// edge, the inside blank.
void draw_window(const DirectorySettings& settings, const Window& window, std::string_view place,
                 std::string_view hint) {
    FBOX(window_left, window.top, window_right, window.bottom(), settings.BOXFCOL, settings.BOXBCOL,
         settings.BOXTYPE);
    // Clears what an earlier turn left inside, such as a message or longer list; the frame drawn
    // before it likewise replaces the old caption and hint.
    CLEARTEXT(window_left + 1, window.top + 1, window_right - 1, window.bottom() - 1,
              settings.NORFCOL, settings.BACCOL);
    WRITEAT(window_left + 2, window.top, settings.CAPFCOL, settings.BOXBCOL,
            caption_of(dos::dos_upper(place)));
    WRITEAT(window_left + 2, window.bottom(), settings.CAPFCOL, settings.BOXBCOL, hint);
}

// A message in place of the entries.
void write_message(const DirectorySettings& settings, const Window& window, std::string_view text) {
    // Starts in the column where the entries' text starts, past the frame and the list's two
    // columns, and is cut to their width.
    WRITEAT(window_left + 3, window.top + 1, settings.NORFCOL, settings.BACCOL,
            FIRST(topic_width, text));
}

std::string failure_text(int code) {
    switch (code) {
        case dos::code::path_not_found:
            return "Directory not found.";
        case dos::code::invalid_drive:
            return "Invalid drive.";
        case dos::code::access_denied:
            return "Access denied.";
        default:
            return "Directory unreadable (error " + INT_TO_STR(code) + ").";
    }
}

// The list gets the window's own corner and row count, so its rows fall inside the frame already
// drawn. `pick` is the entry to highlight first, counted from 1.
ListSettings list_settings(const DirectorySettings& settings, const Window& window, int pick) {
    ListSettings list;
    list.X = window_left;
    list.Y = window.top;
    list.LINES = window.rows;
    list.TOPICWIDTH = topic_width;
    list.ALLOWESC = settings.ALLOWESC;
    list.BOXTYPE = frame::none;  // the picker's own frame is already there
    list.NORFCOL = settings.NORFCOL;
    list.BACCOL = settings.BACCOL;
    list.HIFCOL = settings.HIFCOL;
    list.HIBCOL = settings.HIBCOL;
    list.END_CHARS = {key::enter};
    // Insert ends the list only when input is allowed, so browse needs no check of its own before
    // asking for a name.
    if (settings.ALLOWINPUT) list.END_CHARS.push_back(key::insert);
    list.SELECT_CHARS = {key::enter};
    list.L_PICK = pick;
    return list;
}

// A typed name with wildcards is a pattern when it would be a DOS name with
// letters in their place.
bool is_valid_pattern(std::string name) {
    // "*.LFA" is tested as "X.LFA"; the name is taken by value, so the caller's text keeps its
    // wildcards.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '*' || c == '?'; }, 'X');
    return dos::is_valid_dos_name(name);
}

enum class Typed { nothing, name, pattern };

// Asks for a file name over the list. The field takes the caller's colours
// from RTTT, but the reader's own keys and rules, whatever else the caller
// left there.
Typed ask_name(const DirectorySettings& settings, const Window& window, std::string& typed) {
    // RTTT is shared with the caller, so it is saved whole here and put back before any return
    // below.
    const ReadSettings caller_settings = RTTT;
    RTTT = ReadSettings{};
    RTTT.FCOL = caller_settings.FCOL;
    RTTT.BCOL = caller_settings.BCOL;
    RTTT.PFCOL = caller_settings.PFCOL;
    RTTT.PBCOL = caller_settings.PBCOL;
    RTTT.BOXFCOL = caller_settings.BOXFCOL;
    RTTT.BOXBCOL = caller_settings.BOXBCOL;
    RTTT.WHITESPACE = caller_settings.WHITESPACE;
    const int style = settings.BOXTYPE == frame::none ? frame::single : settings.BOXTYPE;
    typed = STRIP('B', ' ',
                  READ_STRING_UPPER(window_left + 2, window.top + 1, name_field_width, name_prompt,
                                    style, ""));
    // Escape is told apart from an entered text only by the key the reader left in R_CHAR, so it
    // is read before anything else can read a key.
    const bool escaped = R_CHAR == key::escape;
    RTTT = caller_settings;
    if (escaped || typed.empty()) return Typed::nothing;
    if (dos::has_wildcards(typed) && is_valid_pattern(typed)) return Typed::pattern;
    if (dos::is_valid_dos_name(typed)) return Typed::name;
    BEEP();
    return Typed::nothing;
}

// The picker's work inside its window: 0 with `chosen` set, or another
// return code.
int browse(const DirectorySettings& settings, const Window& window, Place place,
           std::string& chosen) {
    // Passed to the list as its starting entry: back to 1 whenever the entries change, and kept at
    // the user's position when the name prompt came to nothing.
    int pick = 1;
    while (true) {
        dos::DosPath directory;
        int code = dos::drives().parse(place.directory, directory);
        std::vector<Entry> entries;
        if (code == dos::code::success) code = read_entries(place, settings, entries);
        // The caption shows the resolved path, even for a mask without a directory, while the
        // result keeps the caller's spelling. After a failure `directory` may not be filled in, so
        // the text as given is shown instead.
        const std::string shown_place = code == dos::code::success
                                            ? directory_text(directory) + place.pattern
                                            : place.directory + place.pattern;
        if (code != dos::code::success) {
            draw_window(settings, window, shown_place, failure_hint);
            write_message(settings, window, failure_text(code));
            // Holds the message on the screen, as the window is removed as soon as this returns. A
            // directory that fails after the user has moved into it ends the picker too.
            GETKEY();
            return code;
        }
        draw_window(settings, window, shown_place,
                    settings.ALLOWINPUT ? input_hint : std::string_view{});
        if (entries.empty()) {
            write_message(settings, window, "No files match " + dos::dos_upper(place.pattern));
        }

        // Labels stand in the same order as the entries, so that a pick can serve as an index into
        // either.
        std::vector<std::string> labels;
        labels.reserve(entries.size());
        for (const Entry& entry : entries) labels.push_back(label_of(entry));
        const ListResult result = show_list(list_settings(settings, window, pick), labels);

        if (result.key == key::escape) return directory_result::escaped;
        // Tested before the empty pick below, so that a name or a new pattern can still be typed
        // when no file matches.
        if (result.key == key::insert) {
            std::string typed;
            switch (ask_name(settings, window, typed)) {
                case Typed::name:
                    chosen = place.directory + typed;
                    return directory_result::chosen;
                case Typed::pattern:
                    place.pattern = typed;
                    pick = 1;
                    break;
                case Typed::nothing:
                    pick = result.pick;
                    break;
            }
            continue;
        }
        if (result.pick == 0) return directory_result::nothing_to_pick;
        // Picks count from 1, with 0 for none, which has been dealt with above; the subtraction
        // therefore cannot go below the first entry.
        const Entry& entry = entries[static_cast<std::size_t>(result.pick - 1)];
        if (!entry.is_directory) {
            chosen = place.directory + entry.name;
            return directory_result::chosen;
        }
        if (entry.name == "..") {
            // At a root there is no component left to remove, and the place stays the same.
            // Elsewhere "C:\ZARN\PROJ1\" becomes "C:\ZARN\".
            if (!directory.components.empty()) directory.components.pop_back();
        } else {
            directory.components.push_back(entry.name);
        }
        place.directory = directory_text(directory);
        pick = 1;
    }
}

}  // namespace

std::string DISPLAY_DIRECTORY(std::string_view mask, int& return_code) {
    // Everything below works from this copy, so the window's size and colours stay the same
    // throughout the call.
    const DirectorySettings settings = DTTT;
    const Window window = window_of(settings);
    // The window keeps the cursor as it was, and gives it back on removal.
    MKWIN(window_left, window.top, window_right, window.bottom(), settings.BOXFCOL,
          settings.BOXBCOL, settings.BOXTYPE);
    // Comes after MKWIN, which has to record the cursor while it is still as the caller left it.
    OFFCURSOR();
    std::string chosen;
    return_code = browse(settings, window, place_of(mask), chosen);
    // All of browse's return codes pass through here, so the screen is restored for a failure or
    // an escape as well as for a choice.
    RMWIN();
    return chosen;
}

}  // namespace zarn::toolkit
