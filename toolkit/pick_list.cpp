/*
 * Runs a scrolling list from first drawing to closing key. The entry point fixes the text width
 * and row count, then loops: draw the rows, read a key, offer it to the hook, turn mouse buttons
 * into keys, and then toggle, close or move the bar. The bar's position and the marks live only
 * for one call, while the settings are read through a reference all along. A hook that changes
 * LTTT during SHOW_LIST therefore affects later colours and keys, but not the width or row count.
 */
#include "toolkit/pick_list.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/strings.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

ListSettings LTTT;

namespace {

namespace key = platform::key;

// The widest entry text that still leaves the frame on an 80-column screen.
constexpr int widest_topic = bios::screen_columns - 6;
// The columns a row holds besides its text: the mark and the bar's end on
// each side.
constexpr int row_extras = 4;

bool holds(const std::vector<int>& keys, int code) {
    return std::find(keys.begin(), keys.end(), code) != keys.end();
}

// start + by, held within the int range, so that a list placed far off the
// screen stays off it instead of overflowing.
int shifted(int start, int by) {
    const long long sum = static_cast<long long>(start) + by;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// A TOPICWIDTH of zero or less means measuring: entries of 3 and 8 characters give 8. The measure
// starts at 1, so an empty list still has a text column, and both ways stop at widest_topic.
int topic_width(const ListSettings& settings, const std::vector<std::string>& entries) {
    if (settings.TOPICWIDTH > 0) return std::min(settings.TOPICWIDTH, widest_topic);
    std::size_t longest = 1;
    for (const std::string& entry : entries) longest = std::max(longest, entry.size());
    return static_cast<int>(std::min<std::size_t>(longest, widest_topic));
}

// Which entries show and which is highlighted, all from 0.
struct Bar {
    // While count is above 0, current stays within 0 to count - 1 and within the rows shown, top
    // to top + rows - 1.
    int count = 0;
    int rows = 0;     // rows shown: the lesser of LINES and the count
    int top = 0;      // the entry on the first row
    int current = 0;  // the highlighted entry
};

// Scrolls no further than needed: with 5 rows and top 0, moving to entry 5 makes top 1.
void keep_in_window(Bar& bar) {
    if (bar.current < bar.top) bar.top = bar.current;
    if (bar.current >= bar.top + bar.rows) bar.top = bar.current - bar.rows + 1;
}

// Needs at least one entry, since the clamp's upper bound would otherwise be -1, below its lower
// one; move_bar turns empty lists away first.
void move_to(Bar& bar, int entry) {
    bar.current = std::clamp(entry, 0, bar.count - 1);
    keep_in_window(bar);
}

// The next entry after the highlighted one, going round once, whose text
// begins with the character, case ignored; -1 when none does.
int entry_beginning_with(const Bar& bar, const std::vector<std::string>& entries, char wanted) {
    const std::string letter = UPPER(std::string(1, wanted));
    // The last step comes back to the highlighted entry itself, so a sole match is found rather
    // than beeped at. With 3 entries and current 2 the order is 0, 1, 2.
    for (int step = 1; step <= bar.count; ++step) {
        const int entry = (bar.current + step) % bar.count;
        const std::string& text = entries[static_cast<std::size_t>(entry)];
        if (!text.empty() && UPPER(text.substr(0, 1)) == letter) return entry;
    }
    return -1;
}

// Moves the bar for a moving key; false for any other key.
bool move_bar(Bar& bar, const std::vector<std::string>& entries, int code) {
    if (bar.count == 0) return false;
    switch (code) {
        case key::up:
        case key::mouse_up:
            move_to(bar, bar.current - 1);
            return true;
        case key::down:
        case key::mouse_down:
            move_to(bar, bar.current + 1);
            return true;
        case key::page_up:
            // The window moves before the bar so that the highlight keeps its screen row: with 5
            // rows, top 7 and current 9 become 2 and 4. Moving the bar alone would leave top at 4.
            bar.top = std::max(bar.top - bar.rows, 0);
            move_to(bar, bar.current - bar.rows);
            return true;
        case key::page_down:
            // Stops at the last full window: with 20 entries and 5 rows, top 12 becomes 15, not
            // 17.
            bar.top = std::clamp(bar.top + bar.rows, 0, bar.count - bar.rows);
            move_to(bar, bar.current + bar.rows);
            return true;
        case key::home:
            move_to(bar, 0);
            return true;
        case key::end:
            move_to(bar, bar.count - 1);
            return true;
        default:
            break;
    }
    if (code > ' ' && code <= '~') {
        const int found = entry_beginning_with(bar, entries, static_cast<char>(code));
        if (found < 0) {
            BEEP();
        } else {
            move_to(bar, found);
        }
        return true;
    }
    return false;
}

void draw_frame(const ListSettings& settings, int width, const Bar& bar) {
    const int right = shifted(settings.X, width + row_extras + 1);
    const int bottom = shifted(settings.Y, bar.rows + 1);
    if (settings.BOXTYPE != frame::none) {
        BOX(settings.X, settings.Y, right, bottom, settings.BOXFCOL, settings.BOXBCOL,
            settings.BOXTYPE);
    }
    // Written after the frame, whose top edge it overlays, and also when there is no frame.
    if (!settings.CAPTION.empty()) {
        WRITEAT(shifted(settings.X, 2), settings.Y, settings.CAPFCOL, settings.BOXBCOL,
                FIRST(width + 2, settings.CAPTION));
    }
}

void draw_rows(const ListSettings& settings, int width, const Bar& bar,
               const std::vector<std::string>& entries, const std::vector<bool>& marked) {
    for (int row = 0; row < bar.rows; ++row) {
        const int entry = bar.top + row;
        const auto index = static_cast<std::size_t>(entry);
        const char mark = settings.ALLOWTOGGLE && marked[index] ? settings.TOGGLECHAR : ' ';
        const bool highlighted = entry == bar.current;
        std::string bar_text = highlighted ? std::string(1, settings.LEFTCHAR) : " ";
        bar_text += PADLEFT(entries[index], width);
        bar_text += highlighted ? settings.RIGHTCHAR : ' ';

        // From X the columns run: mark at X + 1, bar end at X + 2, text from X + 3, other bar end
        // at X + width + 3, other mark at X + width + 4.
        const int column = shifted(settings.X, 1);
        const int screen_row = shifted(settings.Y, row + 1);
        const std::string left_mark(1, settings.LEFTSIDE ? mark : ' ');
        const std::string right_mark(1, settings.LEFTSIDE ? ' ' : mark);
        WRITEAT(column, screen_row, settings.NORFCOL, settings.BACCOL, left_mark);
        if (highlighted) {
            WRITEAT(shifted(column, 1), screen_row, settings.HIFCOL, settings.HIBCOL, bar_text);
        } else {
            WRITEAT(shifted(column, 1), screen_row, settings.NORFCOL, settings.BACCOL, bar_text);
        }
        WRITEAT(shifted(column, width + 3), screen_row, settings.NORFCOL, settings.BACCOL,
                right_mark);
    }
}

// The key as the list takes it: the mouse's buttons stand for Esc and Enter.
int as_list_key(const ListSettings& settings, int code) {
    // Without ALLOWESC the second button keeps its own code, so END_CHARS or SELECT_CHARS can
    // still name it.
    if (code == key::mouse_second_button && settings.ALLOWESC) return key::escape;
    if (code == key::mouse_first_button && !holds(settings.END_CHARS, code) &&
        !holds(settings.SELECT_CHARS, code)) {
        return key::enter;
    }
    return code;
}

}  // namespace

ListResult show_list(const ListSettings& settings, const std::vector<std::string>& entries) {
    const int width = topic_width(settings, entries);
    Bar bar;
    bar.count =
        static_cast<int>(std::min<std::size_t>(entries.size(), std::numeric_limits<int>::max()));
    bar.rows = std::min(std::max(settings.LINES, 1), bar.count);
    if (bar.count > 0) {
        bar.current = std::clamp(settings.L_PICK - 1, 0, bar.count - 1);
        // The starting entry takes the top row unless that would leave blank rows below: with 20
        // entries, 10 rows and L_PICK 15, current is 14 and top 10.
        bar.top = std::min(bar.current, bar.count - bar.rows);
    }

    ListResult result;
    result.marked.assign(entries.size(), false);
    const bios::CursorShape shape_before = bios::video().cursor_shape();
    OFFCURSOR();
    draw_frame(settings, width, bar);
    while (true) {
        draw_rows(settings, width, bar, entries, result.marked);
        int code = GETKEY();
        // The hook sees raw mouse codes, because they are translated only afterwards.
        if (settings.HOOK) settings.HOOK(code, bar.count == 0 ? 0 : bar.current + 1);
        if (code == 0) continue;
        code = as_list_key(settings, code);
        result.pick = bar.count == 0 ? 0 : bar.current + 1;
        // Tested before the key sets, so Esc listed in END_CHARS still cannot close the list
        // without ALLOWESC, and closing by Esc leaves selected false.
        if (code == key::escape) {
            if (!settings.ALLOWESC) continue;
            result.key = code;
            break;
        }
        const bool select = holds(settings.SELECT_CHARS, code);
        // A key in both sets, as 13 is by default, toggles the mark here and then closes the list
        // below.
        if (select && settings.ALLOWTOGGLE && bar.count > 0) {
            const auto index = static_cast<std::size_t>(bar.current);
            result.marked[index] = !result.marked[index];
        }
        if (holds(settings.END_CHARS, code) || (select && !settings.ALLOWTOGGLE)) {
            result.key = code;
            result.selected = select;
            break;
        }
        // A select key never moves the bar, so a letter in SELECT_CHARS is not searched for.
        if (!select) move_bar(bar, entries, code);
    }
    // Shows a mark toggled by the closing key, which left the loop before the next drawing.
    draw_rows(settings, width, bar, entries, result.marked);
    bios::video().set_cursor_shape(shape_before);
    return result;
}

ListResult SHOW_LIST(const std::vector<std::string>& entries) { return show_list(LTTT, entries); }

}  // namespace zarn::toolkit
