/*
 * Takes each output from create, which makes a temporary and a writer on it, through complete to
 * put_in_place, which passes the temporaries to replace_as_one. A name in the temporary member
 * means that this object still has a file to erase. open must succeed before analysis or times is
 * called, and a report once begun must be ended before put_in_place.
 */
#include "merge/merge_outputs.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "merge/replace_as_one.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"

namespace zarn::merge {

namespace {

// The last digit of the area's number: 1 to 9, and 0 for area 10.
char area_digit(int area) { return static_cast<char>('0' + area % 10); }

}  // namespace

int FileOutputs::Output::create() {
    if (const int made = dos::create_temporary_file(final_name, temporary, file); made != 0) {
        return made;
    }
    writer.emplace(file);
    return 0;
}

// Needs a successful create, since writer is empty otherwise. The flush comes first because the
// sync can only cover bytes already handed to the file. The file is closed even after a failure,
// and the first failing code is the one returned.
int FileOutputs::Output::complete() {
    int result = writer->flush();
    if (result == 0) result = file.sync();
    const int closed = file.close();
    writer.reset();
    return result != 0 ? result : closed;
}

FileOutputs::FileOutputs(std::string entry) : directory_(dos::directory_part(entry)) {
    analysis_.final_name = entry + ".LFA";
    times_.final_name = entry + ".TME";
    for (std::size_t i = 0; i < remarks_.size(); ++i) {
        remarks_[i].final_name = entry + ".TX" + area_digit(static_cast<int>(i) + 1);
    }
}

FileOutputs::~FileOutputs() {
    for (Output* output : {&analysis_, &times_}) {
        output->file.close();
        if (!output->temporary.empty()) dos::erase_file(output->temporary);
    }
    for (Output& output : remarks_) {
        output.file.close();
        if (!output.temporary.empty()) dos::erase_file(output.temporary);
    }
}

int FileOutputs::open() {
    // A temporary that stays (one that cannot be erased) is hidden and takes
    // no name of the merge's own, so the merge goes on without a word.
    dos::remove_stale_temporaries(directory_);
    if (const int made = analysis_.create(); made != 0) return made;
    return times_.create();
}

OutputSink& FileOutputs::analysis() { return *analysis_.writer; }

OutputSink& FileOutputs::times() { return *times_.writer; }

// The sink belongs to the writer, which end_remarks destroys, so the pointer must not be used
// after that. On failure report is left unchanged.
int FileOutputs::begin_remarks(int area, OutputSink*& report) {
    Output& output = remarks_[static_cast<std::size_t>(area - 1)];
    if (const int made = output.create(); made != 0) return made;
    report = &*output.writer;
    return 0;
}

int FileOutputs::end_remarks(int area) {
    return remarks_[static_cast<std::size_t>(area - 1)].complete();
}

int FileOutputs::put_in_place() {
    if (const int completed = analysis_.complete(); completed != 0) return completed;
    if (const int completed = times_.complete(); completed != 0) return completed;
    std::vector<Replacement> set;
    // A moved-from string may still hold text, so the clear is what keeps the destructor from
    // erasing a file that now belongs to the set.
    const auto hand_over = [&set](Output& output) {
        set.push_back({std::move(output.temporary), output.final_name});
        output.temporary.clear();
    };
    for (Output& output : remarks_) {
        if (!output.temporary.empty()) hand_over(output);
    }
    hand_over(times_);
    hand_over(analysis_);
    return replace_as_one(set);
}

}  // namespace zarn::merge
