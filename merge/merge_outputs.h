#pragma once
// The merge's output files, named after the first selected pair: the
// load-factor analysis file ".LFA", the survey time file ".TME" and the
// remark report ".TX1" to ".TX0" of areas 1 to 10. Each is written under a
// temporary name of its directory (dos::create_temporary_file: a name no
// file there has, so a user's own file is never touched), synced and closed,
// and only once every output is complete are they put in place of the files
// of their names as one set (replace_as_one.h), so that a failure at any
// point leaves the outputs of an earlier merge as they were.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/typelist.h"
#include "merge/survey_file_io.h"
#include "merge/survey_io.h"

namespace zarn::merge {

class FileOutputs : public MergeOutputs {
public:
    // The outputs of the pair `entry` (a path without extension).
    explicit FileOutputs(std::string entry);
    // Removes every temporary file still there.
    ~FileOutputs() override;
    FileOutputs(const FileOutputs&) = delete;
    FileOutputs& operator=(const FileOutputs&) = delete;

    // Erases the temporaries that a merge cut off left in the outputs'
    // directory, then creates those of the analysis and time files.
    int open() override;
    OutputSink& analysis() override;
    OutputSink& times() override;
    int begin_remarks(int area, OutputSink*& report) override;
    int end_remarks(int area) override;

    // Completes the analysis and time files, then puts every output in
    // place of the file of its name, as one: the remark reports, the time
    // file, and the analysis file last.
    int put_in_place();

private:
    // One output: its temporary, open while it is written.
    struct Output {
        std::string final_name;
        std::string temporary;  // once created, until put in place
        dos::DosFile file;
        std::optional<BufferedWriter> writer;

        int create();
        // Flushes, syncs and closes the temporary.
        int complete();
    };

    std::string directory_;  // where the outputs go, as the entry spells it
    Output analysis_;
    Output times_;
    std::array<Output, common::MAXWULK> remarks_;
};

}  // namespace zarn::merge
