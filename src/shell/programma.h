#pragma once
// What the program registers before its start-up, shared by the program and the tests
// that start it as it ships: every form of every subsystem, and the in-process server
// stand-ins under the identifiers the settings file names.

namespace velmo::shell::programma {

// Every form of the program in the form registry; each subsystem adds its own call here.
void registraForm();

// The in-process stand-ins of the sibling servers, under the identifiers of the settings
// (run once the settings file has been read). Their kept connections close at exit.
void registraServer();

} // namespace velmo::shell::programma
