#pragma once
// The scripted dialog service every test runs with. It is installed before the first
// test and emptied before each test, so a test starts with no recorded message and no
// queued answer.

#include "platform/ui/service_scripted.h"

namespace velmo::test {

// The installed scripted service (installed again if a test replaced it).
ui::ScriptedService& scriptedUi();

// Empties it by hand, e.g. between two steps of one test.
void resetScriptedUi();

} // namespace velmo::test
