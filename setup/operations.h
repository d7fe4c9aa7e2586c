#pragma once
// Setup's operations of choices 2 to 5, each run on the bound shared record.

namespace zarn::setup {

// The survey season of each month and the start of the reporting year.
void SETUPSEASONS();
// The printer of the shared record.
void SETUPPRINTERS();
// The colours of the shared record.
void SETUPCOLORS();
// The meter reset.
void RESETMETER();

}  // namespace zarn::setup
