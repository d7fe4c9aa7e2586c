#pragma once
// What Setup's operations share with its main block.

namespace zarn::setup {

// Clears the whole screen in the BACKGROUND colours of the shared record.
void CLEAR();
// CLEAR, as the last step before the program ends.
void QUIT();

}  // namespace zarn::setup
