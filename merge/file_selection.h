#pragma once
// The selection screen: the user builds a list of up to MAXFILES survey
// file pairs of the current project's input directory, each a ".DAY" file
// whose ".END" file exists too, picked with the file picker.

#include <cstdint>
#include <string>

#include "merge/file_list.h"
#include "merge/mergelist.h"

namespace zarn::merge {

// PICKSTATUS: how the last pick ended.
namespace pick_status {
inline constexpr std::uint8_t chosen = 0;
inline constexpr std::uint8_t no_end_file = 1;
inline constexpr std::uint8_t nothing_chosen = 2;
}  // namespace pick_status

class MergeSelection {
public:
    MergeSelection() : list(10) {}

    // The screen, its first pick and its keys (SELECTMERGEFILES). The count
    // is 0 when the user cancelled; then FILELIST is left as it was.
    void run(FILELIST& files, int& count);

    // Ins: adds a picked pair, unless the list is full (a beep) or already
    // holds it (a message).
    void ADDENTRY();
    // Enter: replaces the current pair with a picked one, unless another
    // entry already holds that pair (a message); a beep on an empty list.
    void CHANGEENTRY();
    // Picks a pair into `entry`, which keeps its value when none was chosen.
    void PICKINTOENTRY(std::string& entry);
    // One pick of a ".DAY" file and the test for its ".END" file; on success
    // `path` is the pair's path without extension.
    void PICKDAYFILE(std::string& path);

    MERGELIST list;
    std::uint8_t PICKSTATUS = pick_status::nothing_chosen;

private:
    // Shows the message of a pair the list already holds.
    void refuse_same_file() const;
};

// The selection screen with a list of its own: FILELIST and the count.
void SELECTMERGEFILES(FILELIST& files, int& count);

}  // namespace zarn::merge
