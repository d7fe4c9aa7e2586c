#pragma once
// What Setup's operations share with its main block.

namespace zarn::setup {

// Clears the whole screen in the BACKGROUND colours of the shared record.
void CLEAR();

}  // namespace zarn::setup
