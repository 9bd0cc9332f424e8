#pragma once

// Keeps memory that the program frees for its own reuse instead of handing it back to the
// system at once. Huge texts are copied whole for undo and rebuilt on every large edit; taking
// fresh pages from the system each time costs more than the copying itself (page faults are
// especially dear in a virtual machine). Called once at start-up.
void KeepFreedMemoryForReuse();
