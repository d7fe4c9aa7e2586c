#pragma once
// The colours of the roles before "Colors.cfg" says otherwise: the shell
// writes them to a new file, and a program that draws without the shared
// record takes the colour screen's.

#include "common/utils.h"

namespace zarn::common {

inline constexpr ATTRARRAY colour_screen_defaults = {{
    {7, 1},   // BACKGROUND
    {7, 1},   // STATIC
    {10, 7},  // HIGHLIGHT
    {11, 7},  // STATUS
    {7, 0},   // INPUT
    {0, 3},   // HELP
    {1, 1},   // FRAME
    {4, 15},  // ALERT
    {14, 6},  // ERROR
}};

inline constexpr ATTRARRAY monochrome_defaults = {{
    {7, 0},   // BACKGROUND
    {0, 7},   // STATIC
    {15, 7},  // HIGHLIGHT
    {7, 0},   // STATUS
    {7, 0},   // INPUT
    {0, 7},   // HELP
    {7, 7},   // FRAME
    {15, 7},  // ALERT
    {15, 7},  // ERROR
}};

}  // namespace zarn::common
