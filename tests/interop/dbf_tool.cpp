// dbf_tool: the table engine from the command line, for the interoperation
// scripts. One command per run; tables are DOS paths (such as "T.DBF" in
// C:\ZARN, the system directory named by ZARN_SYSTEM_DIR).
//
//   dbf_tool [--window=N] [--deferred] COMMAND FILE ...
//     create FILE NAME:TYPE:WIDTH[:DEC] ...   a new table with these fields
//     append FILE [--mark=C] [NAME=VALUE] ...  a new last record
//     insert FILE N [--mark=C] [NAME=VALUE] ... a new record before record N
//     update FILE N [--mark=C] [NAME=VALUE] ... record N with these fields changed
//     remove FILE N                             record N removed
//     dump FILE [NAME ...]                      the table as JSON on standard output
//
// Fields not named in a new record are blank, and its deletion mark is a
// blank unless --mark gives another; an update keeps what it does not name.
// Values are the fields' text, put in as given (blank-filled, cut to the
// width). --window sets the record window's capacity in records, --deferred
// writes records back only when the window moves and at close.
//
// dump lists the fields as the table stores them, or those looked up by the
// names given, and every record with its mark, its status and the text of
// each of those fields. JSON strings hold one character per byte, of the
// byte's code (Latin-1), so that every byte comes back exactly.
//
// Exit status: 0 done; 1 the engine answered a code (on standard error as
// "dbf_tool: OPERATION: CODE"); 2 a command line that is not understood.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"

namespace {

namespace engine = zarn::engine;

constexpr int exit_engine_code = 1;
constexpr int exit_usage = 2;

using Arguments = std::span<const std::string_view>;

// The engine's answer to one operation; failed() when it is not SUCCESS.
struct Outcome {
    std::string_view operation;
    std::int16_t code = engine::SUCCESS;

    bool failed() const { return code != engine::SUCCESS; }
};

int report(Outcome outcome) {
    std::fprintf(stderr, "dbf_tool: %.*s: %d\n", static_cast<int>(outcome.operation.size()),
                 outcome.operation.data(), outcome.code);
    return exit_engine_code;
}

int usage(std::string_view why) {
    std::fprintf(stderr, "dbf_tool: %.*s\n", static_cast<int>(why.size()), why.data());
    return exit_usage;
}

std::optional<int> number_of(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// An open table that is closed when it goes, for the commands that fail
// half-way; a command that finishes closes it itself to see the answer.
class OpenTable {
public:
    ~OpenTable() {
        if (!handle.is_nil()) engine::TB_CLOSEDBF(handle);
    }
    Outcome open(std::string_view path) {
        return {"TB_OPENDBF", engine::TB_OPENDBF(path, engine::TBLSINGLE, handle)};
    }
    Outcome close() { return {"TB_CLOSEDBF", engine::TB_CLOSEDBF(handle)}; }

    engine::DFILE handle;
};

int create(std::string_view path, Arguments specs) {
    engine::FIELDS fields;
    if (specs.empty() || specs.size() > fields.size()) return usage("create: 1 to 128 fields");
    for (std::size_t k = 0; k < specs.size(); ++k) {
        const std::vector<std::string_view> parts = split(specs[k], ':');
        const std::optional<int> width = parts.size() >= 3 ? number_of(parts[2]) : std::nullopt;
        const std::optional<int> dec = parts.size() == 4 ? number_of(parts[3]) : 0;
        if (parts.size() < 3 || parts.size() > 4 || parts[1].size() != 1 || !width || !dec ||
            *width < 0 || *width > 255 || *dec < 0 || *dec > 255) {
            return usage("create: a field is NAME:TYPE:WIDTH[:DEC]");
        }
        const Outcome built{
            "TB_BUILDFIELD",
            engine::TB_BUILDFIELD(parts[0], parts[1][0], static_cast<std::uint8_t>(*width),
                                  static_cast<std::uint8_t>(*dec), fields[k])};
        if (built.failed()) return report(built);
    }
    const Outcome created{
        "TB_CREATEDBF",
        engine::TB_CREATEDBF(path, static_cast<std::int16_t>(specs.size()), fields)};
    return created.failed() ? report(created) : 0;
}

// What TB_GETINFO tells of an open table.
struct TableInfo {
    std::uint16_t reclen = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t year = 0;
    std::int16_t n = 0;
    engine::FIELDS fields;
};

Outcome read_info(engine::DFILE table, TableInfo& info) {
    return {"TB_GETINFO", engine::TB_GETINFO(table, info.reclen, info.day, info.month, info.year,
                                             info.n, info.fields)};
}

// Applies --mark=C and NAME=VALUE arguments to a record buffer.
int fill_record(engine::DFILE table, Arguments changes, std::vector<std::uint8_t>& record) {
    for (const std::string_view change : changes) {
        if (change.starts_with("--mark=")) {
            if (change.size() != 8) return usage("--mark takes one character");
            record[0] = static_cast<std::uint8_t>(change[7]);
            continue;
        }
        const std::size_t equals = change.find('=');
        if (equals == std::string_view::npos) return usage("a field is changed as NAME=VALUE");
        char type = ' ';
        const Outcome put{"TB_PUTVALUE", engine::TB_PUTVALUE(table, change.substr(0, equals), type,
                                                             record, change.substr(equals + 1))};
        if (put.failed()) return report(put);
    }
    return 0;
}

enum class Write { append, insert, update };

int write_record(Write how, std::string_view path, Arguments rest) {
    std::int32_t recno = engine::DBAPPEND;
    if (how != Write::append) {
        const std::optional<int> number = rest.empty() ? std::nullopt : number_of(rest[0]);
        if (!number) return usage("a record number is needed");
        recno = *number;
        rest = rest.subspan(1);
    }
    OpenTable table;
    if (const Outcome opened = table.open(path); opened.failed()) return report(opened);
    TableInfo info;
    if (const Outcome got = read_info(table.handle, info); got.failed()) return report(got);
    std::vector<std::uint8_t> record(info.reclen, ' ');
    if (how == Write::update) {
        std::int16_t status = 0;
        const Outcome read{"TB_GETREC", engine::TB_GETREC(table.handle, recno, record, status)};
        if (read.failed()) return report(read);
    }
    if (const int filled = fill_record(table.handle, rest, record); filled != 0) return filled;
    const Outcome written =
        how == Write::update ? Outcome{"TB_UPDR", engine::TB_UPDR(table.handle, recno, record)}
                             : Outcome{"TB_PUTREC", engine::TB_PUTREC(table.handle, recno, record)};
    if (written.failed()) return report(written);
    const Outcome closed = table.close();
    return closed.failed() ? report(closed) : 0;
}

int remove(std::string_view path, Arguments rest) {
    const std::optional<int> recno = rest.size() == 1 ? number_of(rest[0]) : std::nullopt;
    if (!recno) return usage("remove takes one record number");
    OpenTable table;
    if (const Outcome opened = table.open(path); opened.failed()) return report(opened);
    const Outcome removed{"TB_RMVREC", engine::TB_RMVREC(table.handle, *recno)};
    if (removed.failed()) return report(removed);
    const Outcome closed = table.close();
    return closed.failed() ? report(closed) : 0;
}

// `bytes` as a JSON string, one character per byte.
std::string json_string(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code >= 0x7F) {
            char escaped[8] = {};
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

struct DumpedField {
    std::string name;  // as stored, or as asked for
    char type = ' ';
    std::int16_t width = 0;
    std::int16_t dec = 0;
    std::int16_t offset = 0;
};

int dump(std::string_view path, Arguments names) {
    OpenTable table;
    if (const Outcome opened = table.open(path); opened.failed()) return report(opened);
    TableInfo info;
    if (const Outcome got = read_info(table.handle, info); got.failed()) return report(got);
    std::vector<std::string> wanted(names.begin(), names.end());
    if (wanted.empty()) {
        for (std::int16_t k = 0; k < info.n; ++k) {
            wanted.push_back(info.fields[static_cast<std::size_t>(k)].FIELDNM);
        }
    }
    std::vector<DumpedField> fields;
    for (const std::string& name : wanted) {
        DumpedField field{name};
        std::int16_t fieldno = 0;
        const Outcome found{
            "TB_FINDFLD", engine::TB_FINDFLD(table.handle, name, field.type, field.width, field.dec,
                                             field.offset, fieldno)};
        if (found.failed()) return report(found);
        fields.push_back(field);
    }
    std::int32_t count = 0;
    if (const Outcome counted{"TB_RECCOUNT", engine::TB_RECCOUNT(table.handle, count)};
        counted.failed()) {
        return report(counted);
    }

    std::string out = "{\"reclen\": " + std::to_string(info.reclen) + ", \"date\": [" +
                      std::to_string(info.year) + ", " + std::to_string(info.month) + ", " +
                      std::to_string(info.day) + "], \"count\": " + std::to_string(count) +
                      ",\n \"fields\": [";
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const DumpedField& field = fields[k];
        out += std::string(k == 0 ? "" : ", ") + "{\"name\": " + json_string(field.name) +
               ", \"type\": " + json_string(std::string(1, field.type)) +
               ", \"width\": " + std::to_string(field.width) +
               ", \"dec\": " + std::to_string(field.dec) +
               ", \"offset\": " + std::to_string(field.offset) + "}";
    }
    out += "],\n \"records\": [";
    std::vector<std::uint8_t> record(info.reclen);
    for (std::int32_t recno = 1; recno <= count; ++recno) {
        std::int16_t status = 0;
        const Outcome read{"TB_GETREC", engine::TB_GETREC(table.handle, recno, record, status)};
        if (read.failed()) return report(read);
        out += std::string(recno == 1 ? "" : ",") +
               "\n  {\"mark\": " + json_string(std::string(1, static_cast<char>(record[0]))) +
               ", \"status\": " + std::to_string(status) + ", \"values\": [";
        for (std::size_t k = 0; k < fields.size(); ++k) {
            char type = ' ';
            std::string value;
            const Outcome got{"TB_VALUE",
                              engine::TB_VALUE(table.handle, fields[k].name, type, record, value)};
            if (got.failed()) return report(got);
            out += std::string(k == 0 ? "" : ", ") + json_string(value);
        }
        out += "]}";
    }
    out += "]}\n";
    if (const Outcome closed = table.close(); closed.failed()) return report(closed);
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Global options before the command: --window=N and --deferred.
int set_options(Arguments& args) {
    while (!args.empty() && args[0].starts_with("--")) {
        const std::string_view option = args[0];
        if (option == "--deferred") {
            engine::BMSAUTOBACKUP = false;
        } else if (option.starts_with("--window=")) {
            const std::optional<int> records = number_of(option.substr(9));
            if (!records || *records < 0 || *records > 65535) return usage("--window=RECORDS");
            engine::BMSRECCNT = static_cast<std::uint16_t>(*records);
        } else {
            return usage("unknown option");
        }
        args = args.subspan(1);
    }
    return 0;
}

int run(Arguments args) {
    if (const int failed = set_options(args); failed != 0) return failed;
    if (args.size() < 2) return usage("usage: dbf_tool [OPTIONS] COMMAND FILE ...");
    const std::string_view command = args[0];
    const std::string_view path = args[1];
    const Arguments rest = args.subspan(2);
    if (command == "create") return create(path, rest);
    if (command == "append") return write_record(Write::append, path, rest);
    if (command == "insert") return write_record(Write::insert, path, rest);
    if (command == "update") return write_record(Write::update, path, rest);
    if (command == "remove") return remove(path, rest);
    if (command == "dump") return dump(path, rest);
    return usage("unknown command");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return run(args);
}
