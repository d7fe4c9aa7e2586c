#pragma once
// The six sub-menus of the main menu and the actions behind their items.

namespace zarn::shell {

void DOREPORTMENU();
void DOLOADMENU();
void DOEDITMENU();
void DOENTRYMENU();
void DOSETUPMENU();
void DOMAINTENANCEMENU();

}  // namespace zarn::shell
