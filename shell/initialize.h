#pragma once
// The shell's start-up, after the start-up every program runs.

namespace zarn::shell {

// 25-line text with the cursor hidden; colours; screen cleared; menus; help
// lines; current project and printer; the shell's clock as idle hook; the
// check words; white on black as the console's plain text colour.
void INITIALIZE();

}  // namespace zarn::shell
