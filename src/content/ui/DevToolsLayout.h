#pragma once

namespace ragshot::content {

namespace assets {
// The templates the hidden activation and the console make.
inline constexpr const char* kDevConsolePrefab = "DevConsole";
inline constexpr const char* kConsoleVariablesPrefab = "ConsoleVariables";
inline constexpr const char* kTestingCanvasPrefab = "TestingCanvas";
}  // namespace assets

// The developer tools: the three hidden corner buttons on every main canvas (top left, then
// bottom right, then bottom left, each tapped LunarActivator::kTapsPerButton times), the
// console and variables templates they make, and the testing canvas the console opens.
void RegisterDevTools();

}  // namespace ragshot::content
