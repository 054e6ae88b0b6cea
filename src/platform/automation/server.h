#pragma once
// The server side of an out-of-process automation object: the loop a server program's
// main() runs. A typical main():
//
//     int main(int argc, char** argv)
//     {
//         QCoreApplication app(argc, argv);
//         return velmo::automation::serverMain(app.arguments(), QStringLiteral("CRONARO"),
//             [] { return std::make_shared<CronaroP>(); });
//     }

#include "object.h"

#include <QStringList>

#include <chrono>
#include <functional>

namespace velmo::automation {

// Makes the object the client asked for, by its identifier; nullptr refuses it.
// An exception (RuntimeError or other) refuses it with its description.
using ServerFactory = std::function<ObjectPtr(const QString& progId)>;

// Serves one object over standard input and output until the client releases it or
// closes the input; answers the exit code for main() (0 after a release or the end of
// input, 1 when the channel broke). The loop owns the channel: from its start, what
// the program writes to standard output goes to standard error, and standard input
// reads nothing; so nothing may be written to standard output before it is called.
// Errors raised by the object travel to the client with their number, description
// and source.
// While a call runs, a client that goes away (its end of the requests closed, or no
// reader left for the reply, as when it died) stops the work: the interrupt handler
// runs, and a call that has not returned shortly after ends the program.
// Memory that runs out while a request is read, decoded or served is an error reply
// (7), never an abort.
int serveStdio(const ServerFactory& factory);

// What stops the work of a running call when its client has gone (for a database
// server: interrupting its running statements). Called from another thread; set it
// before serveStdio.
void setInterruptHandler(std::function<void()> handler);

// How long an interrupted call may take to stop before the program ends without it
// (300 ms unless set; set it before serveStdio).
void setGoneGrace(std::chrono::milliseconds grace);

// The main() of a server program registered under progId:
//   --register     writes progId and this program's absolute path into the registry file
//   --unregister   removes progId from the registry file
//   --automation   serves one object (serveStdio); the client starts it so
// Anything else prints the usage on standard error and answers 2. The factory makes
// the object; creation under another identifier is refused. Call it after the
// QCoreApplication exists, so the program's own path is known.
int serverMain(const QStringList& arguments, const QString& progId, const std::function<ObjectPtr()>& factory);

} // namespace velmo::automation
