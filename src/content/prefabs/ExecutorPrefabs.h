#pragma once

namespace ragshot::content {

// Designer wiring placed by level files: "Executor" (its moment, tag test and actions are
// fields of the file) and "ComponentDebugger" (an action that writes a console line).
void RegisterExecutorPrefabs();

}  // namespace ragshot::content
