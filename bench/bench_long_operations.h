#pragma once

// The long/... family: the transfer run, the checks before it, the ATA list, the validation list and
// the backup, on both databases, one iteration each.
void registerLongOperations();
