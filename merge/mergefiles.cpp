/*
 * Takes the selected pairs through the whole merge: distinct_entries reduces the list to one entry
 * per pair, merge_into_outputs checks and merges them, and MERGEFILES reports the outcome or
 * erases the sources. The survey files are erased only after the outputs have taken their final
 * names, so a refusal or failure leaves the input for another try. The order of entries matters,
 * as the first one names the outputs.
 */
#include "merge/mergefiles.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/reporters.h"
#include "common/userint3.h"
#include "common/utils.h"
#include "merge/merge_core.h"
#include "merge/merge_outputs.h"
#include "merge/merge_screen.h"
#include "merge/survey_file_io.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/presenter.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace zarn::merge {

namespace {

// The progress runs down the screen, scrolling; each finished line is shown
// at once, so that a long merge is seen to go on.
class ScreenConsole : public MergeConsole {
public:
    void write(std::string_view text) override {
        toolkit::write_console(text);
        // Text without a line end is written but not shown yet; it waits for a later call that
        // shows the screen.
        if (text.find('\n') != std::string_view::npos) platform::presenter().show();
    }
    void beep() override { common::SBEEP(); }
};

// What makes two entries the same pair: the path as DOS resolves it (case,
// blanks at the end of a name and doubled separators aside).
std::string identity_of(const std::string& entry) {
    dos::DosPath path;
    // A path that does not parse still needs an identity, so its upper-case text serves instead.
    if (dos::drives().parse(entry, path) == 0) return path.upper_text();
    return dos::dos_upper(entry);
}

// A message about a survey file, with the request to go on.
void show_message(const std::string& message) {
    show_error(message + ".  " + std::string(common::CONTINUE));
}

void erase_survey_files(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        for (const std::string_view extension : {".DAY", ".END"}) {
            const std::string path = entry + std::string(extension);
            if (const int erased = dos::erase_file(path); erased != 0) {
                show_message("Survey file '" + path +
                             "' was not erased: " + file_error_reason(erased));
            }
        }
    }
}

}  // namespace

std::vector<std::string> distinct_entries(const FILELIST& list, int count) {
    std::vector<std::string> entries;
    std::vector<std::string> identities;
    // The clamp bounds the index: a negative count gives no entries, and one above MAXFILES stops
    // at MAXFILES.
    const int used = std::clamp(count, 0, MAXFILES);
    for (int i = 0; i < used; ++i) {
        const std::string& entry = list[static_cast<std::size_t>(i)];
        if (entry.empty()) continue;
        std::string identity = identity_of(entry);
        // The first spelling met is kept, so C:\A, c:\a and C:\B give C:\A and C:\B. Only the
        // identities are compared; the entries keep their own text, from which the file paths are
        // built.
        if (std::find(identities.begin(), identities.end(), identity) != identities.end()) {
            continue;
        }
        identities.push_back(std::move(identity));
        entries.push_back(entry);
    }
    return entries;
}

MergeOutcome merge_into_outputs(const std::vector<std::string>& entries, const METERREC& meters,
                                bool SENDREMARKS, MergeConsole& console) {
    // entries must hold at least one pair, because front() is undefined on an empty vector;
    // MERGEFILES returns before the call in that case.
    DosSurveyFiles files(entries);
    // Whatever fails, the outputs' temporaries go with `outputs`.
    FileOutputs outputs(entries.front());
    const CheckedMerge merged = check_and_merge(files, meters, SENDREMARKS, outputs, console);
    MergeOutcome outcome;
    outcome.check = merged.check;
    if (!merged.check.accepted()) {
        outcome.kind = MergeOutcome::Kind::refused;
        return outcome;
    }
    // put_in_place runs only when the merge gave 0, so incomplete temporaries never replace the
    // outputs of an earlier merge.
    outcome.code = merged.code != 0 ? merged.code : outputs.put_in_place();
    if (outcome.code != 0) outcome.kind = MergeOutcome::Kind::failed;
    return outcome;
}

void MERGEFILES(const FILELIST& list, int count, const METERREC& meters, bool SENDREMARKS) {
    toolkit::clear_screen();
    toolkit::GOTOXY(5, 10);
    toolkit::write_console("Processing...");
    const std::vector<std::string> entries = distinct_entries(list, count);
    if (entries.empty()) return;
    ScreenConsole console;
    const MergeOutcome outcome = merge_into_outputs(entries, meters, SENDREMARKS, console);
    switch (outcome.kind) {
        case MergeOutcome::Kind::refused:
            show_message("Survey file '" + outcome.check.path +
                         "' cannot be merged: " + outcome.check.reason);
            break;
        case MergeOutcome::Kind::failed:
            common::report_file_code(outcome.code);
            break;
        case MergeOutcome::Kind::merged:
            erase_survey_files(entries);
            break;
    }
}

}  // namespace zarn::merge
