#include "toolkit/forms.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "platform/presenter.h"
#include "platform/video.h"
#include "toolkit/keyboard.h"
#include "toolkit/line_editor.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::toolkit {

namespace {

namespace key = platform::key;

constexpr int most_tables = 255;
constexpr int most_fields = 255;
// The toolkit's strings hold at most 255 characters, and so does a field.
constexpr std::size_t widest_picture = 255;

// The look of a running form: the active field as the field reader shows
// its field, the others in the reverse colours, empty positions shaded.
constexpr int active_foreground = 0;
constexpr int active_background = 7;
constexpr int inactive_foreground = 7;
constexpr int inactive_background = 0;
constexpr char empty_position = '\xB0';

constexpr int default_message_foreground = 7;
constexpr int default_message_background = 0;

struct FieldRules {
    int rules = NORULES;
    std::string allowed;  // empty: every character
};

struct Message {
    int column = 1;
    int row = 1;
    std::string text;
};

struct FormField {
    bool placed = false;
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
    int column = 1;
    int row = 1;
    std::string* text = nullptr;  // the caller's, bound by STRING_FIELD
    std::string picture;
    std::optional<FieldRules> own_rules;
    std::optional<Message> message;
};

struct FormTable {
    std::vector<FormField> fields;  // field id n at index n - 1
};

struct Form {
    std::vector<FormTable> tables;  // table k at index k - 1
    int active_table = 0;           // 0: none
    int default_rules = NORULES;
    int message_foreground = default_message_foreground;
    int message_background = default_message_background;
};

Form& current_form() {
    static Form form;
    return form;
}

FormTable* active_table() {
    Form& form = current_form();
    if (form.active_table < 1) return nullptr;
    return &form.tables[static_cast<std::size_t>(form.active_table - 1)];
}

FormField* field_of(int id) {
    FormTable* table = active_table();
    if (table == nullptr || id < 1 || id > static_cast<int>(table->fields.size())) return nullptr;
    return &table->fields[static_cast<std::size_t>(id - 1)];
}

bool usable(const FormField& field) { return field.placed && field.text != nullptr; }

// start + by, held within the int range, so that a field placed far off the
// screen keeps its cursor off it instead of overflowing.
int shifted(int start, std::size_t by) {
    const long long sum = static_cast<long long>(start) + static_cast<long long>(by);
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

void draw_field(const FormField& field, std::string_view value, bool active, char fill) {
    std::string shown(field.picture.size(), fill);
    std::copy_n(value.begin(), std::min(value.size(), shown.size()), shown.begin());
    WRITEAT(field.column, field.row, active ? active_foreground : inactive_foreground,
            active ? active_background : inactive_background, shown);
}

// What a typed character becomes at `position` of the field, or nothing when
// the field's picture or its allowed characters refuse it. The allowed
// characters are tested as the picture makes them, after upper-casing, as
// the field reader tests its own.
std::optional<char> accepted(const FormField& field, const FieldRules& rules, std::size_t position,
                             char character) {
    // Past the picture the field is full: the editor refuses the character.
    if (position < field.picture.size()) {
        switch (field.picture[position]) {
            case '!':
                if (character >= 'a' && character <= 'z') {
                    character = static_cast<char>(character - 'a' + 'A');
                }
                break;
            case '#':
                if (character < '0' || character > '9') return std::nullopt;
                break;
            default:
                break;
        }
    }
    if (!rules.allowed.empty() && rules.allowed.find(character) == std::string::npos) {
        return std::nullopt;
    }
    return character;
}

// One run of a table: an edit per field (used only for usable fields), the
// active field, and the insert mode, which carries from field to field.
// A field entered anew under ERASEDEFAULT offers its text, which the first
// character typed there replaces, as the field reader's text is.
class FormRun {
public:
    explicit FormRun(FormTable& table) : table_(table), edits_(table.fields.size()) {
        for (std::size_t i = 0; i < table_.fields.size(); ++i) {
            const FormField& field = table_.fields[i];
            if (!usable(field)) continue;
            LineEdit& edit = edits_[i];
            edit.width = field.picture.size();
            edit.value = field.text->substr(0, std::min(field.text->size(), edit.width));
            if (active_ == 0) active_ = static_cast<int>(i) + 1;
        }
    }

    bool has_field() const { return active_ != 0; }

    int run() {
        draw_all(empty_position);
        enter(active_);
        while (true) {
            const FormField& field = active_field();
            LineEdit& edit = active_edit();
            draw_field(field, edit.value, true, empty_position);
            const std::size_t cursor =
                edit.width == 0 ? 0 : std::min(edit.position, edit.width - 1);
            GOTOXY(shifted(field.column, cursor), field.row);
            const int code = GETKEY();
            if (code == key::f10 || code == key::escape || code == key::mouse_second_button) {
                finish();
                return code;
            }
            const int target = neighbour(field, code);
            if (target != 0) {
                move_to(target);
            } else {
                edit_with(code);
            }
        }
    }

private:
    const FormField& active_field() const {
        return table_.fields[static_cast<std::size_t>(active_ - 1)];
    }
    LineEdit& active_edit() { return edits_[static_cast<std::size_t>(active_ - 1)]; }

    static FieldRules rules_of(const FormField& field) {
        return field.own_rules.value_or(FieldRules{current_form().default_rules, {}});
    }

    static int neighbour(const FormField& field, int code) {
        switch (code) {
            case key::up:
                return field.up;
            case key::down:
                return field.down;
            case key::shift_tab:
                return field.left;
            case key::tab:
            case key::enter:
            case key::mouse_first_button:
                return field.right;
            default:
                return 0;
        }
    }

    void draw_all(char fill) const {
        for (std::size_t i = 0; i < table_.fields.size(); ++i) {
            const FormField& field = table_.fields[i];
            if (usable(field)) draw_field(field, edits_[i].value, false, fill);
        }
    }

    void enter(int id) {
        active_ = id;
        const FormField& field = active_field();
        LineEdit& edit = active_edit();
        edit.position = without_trailing_blanks(edit.value);
        edit.offered = (rules_of(field).rules & ERASEDEFAULT) != 0;
        const Form& form = current_form();
        if (field.message) {
            WRITEAT(field.message->column, field.message->row, form.message_foreground,
                    form.message_background, field.message->text);
        }
    }

    // Leaves the active field for `target` when that is a usable field of the
    // table; otherwise the cursor stays.
    void move_to(int target) {
        if (target < 1 || target > static_cast<int>(table_.fields.size())) return;
        if (!usable(table_.fields[static_cast<std::size_t>(target - 1)])) return;
        draw_field(active_field(), active_edit().value, false, empty_position);
        enter(target);
    }

    void edit_with(int code) {
        const FormField& field = active_field();
        LineEdit& edit = active_edit();
        edit.insert = insert_;
        if (is_typed_character(code)) {
            const std::optional<char> character =
                accepted(field, rules_of(field), typing_position(edit), static_cast<char>(code));
            if (!character) {
                BEEP();
                return;
            }
            type_character(edit, *character);
            return;
        }
        apply_editing_key(edit, code);
        insert_ = edit.insert;
    }

    void finish() {
        for (std::size_t i = 0; i < table_.fields.size(); ++i) {
            const FormField& field = table_.fields[i];
            if (!usable(field)) continue;
            const std::string& value = edits_[i].value;
            *field.text = value.substr(0, without_trailing_blanks(value));
        }
        draw_all(' ');
    }

    FormTable& table_;
    std::vector<LineEdit> edits_;
    int active_ = 0;
    bool insert_ = true;
};

}  // namespace

bool CREATE_TABLES(int count) {
    if (count < 1 || count > most_tables) return false;
    Form& form = current_form();
    form = Form{};
    form.tables.resize(static_cast<std::size_t>(count));
    return true;
}

bool ACTIVATE_TABLE(int table) {
    Form& form = current_form();
    if (table < 1 || table > static_cast<int>(form.tables.size())) return false;
    form.active_table = table;
    return true;
}

bool CREATE_FIELDS(int count) {
    FormTable* table = active_table();
    if (table == nullptr || count < 0 || count > most_fields) return false;
    table->fields.assign(static_cast<std::size_t>(count), FormField{});
    return true;
}

bool ADD_FIELD(int id, int up, int down, int left, int right, int column, int row) {
    FormField* field = field_of(id);
    if (field == nullptr) return false;
    field->placed = true;
    field->up = up;
    field->down = down;
    field->left = left;
    field->right = right;
    field->column = column;
    field->row = row;
    return true;
}

bool STRING_FIELD(int id, std::string& text, std::string_view picture) {
    FormField* field = field_of(id);
    if (field == nullptr) return false;
    field->text = &text;
    field->picture = std::string(picture.substr(0, std::min(picture.size(), widest_picture)));
    return true;
}

bool FIELD_RULES(int id, int rules, std::string_view allowed) {
    FormField* field = field_of(id);
    if (field == nullptr) return false;
    field->own_rules = FieldRules{rules, std::string(allowed)};
    return true;
}

void SET_DEFAULT_RULES(int rules) { current_form().default_rules = rules; }

bool ADD_MESSAGE(int id, int column, int row, std::string_view text) {
    FormField* field = field_of(id);
    if (field == nullptr) return false;
    field->message = Message{column, row, std::string(text)};
    return true;
}

void SET_MESSAGE_COLORS(int foreground, int background) {
    Form& form = current_form();
    form.message_foreground = foreground;
    form.message_background = background;
}

int PROCESS_INPUT() {
    FormTable* table = active_table();
    if (table == nullptr) return key::escape;
    FormRun run(*table);
    if (!run.has_field()) return key::escape;

    const bios::CursorShape shape_before = bios::video().cursor_shape();
    const int column_before = WHEREX();
    const int row_before = WHEREY();
    ONCURSOR();
    const int ending = run.run();
    bios::video().set_cursor_shape(shape_before);
    GOTOXY(column_before, row_before);
    return ending;
}

}  // namespace zarn::toolkit
