#pragma once

// Developer mode: the per-user setting compName (application "kzot", section "security", "O" when
// absent) equals the installation's developer code, letter for letter. Never on without a code.
bool isDeveloperModeOn();
