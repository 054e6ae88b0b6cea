#pragma once

namespace velmo::test {

// Installs the test doubles every test starts with (the scripted dialog service).
void installDefaultServices();

} // namespace velmo::test
