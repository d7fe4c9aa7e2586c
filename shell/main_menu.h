#pragma once
// The main-menu loop.

#include <string_view>

namespace zarn::shell {

// What the items that need a current project answer while none is.
inline constexpr std::string_view no_project_message =
    "You have not defined current project.  Please define a project using Setup "
    "Subdirectory (Main Option 5, Setup Option 1).  ";

// Shows the main menu until Exit is picked. Without a current project only
// Setup and Exit are taken; the other items show no_project_message.
void DOMAINMENU();

}  // namespace zarn::shell
