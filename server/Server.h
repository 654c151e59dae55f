#pragma once

#include <iosfwd>

#include "server/ServerOptions.h"

// Runs hltavec-server until SIGTERM or SIGINT: opens and migrates the store,
// starts the workers and, unless --listen none, the HTTP listener, printing
// "listening on HOST:PORT" once it accepts. On the signal the listener stops
// accepting, answers the requests it holds, the workers finish the games they
// play, and it returns 0. The caller blocks those signals in every thread first.
int RunServer(const TServerOptions& options, std::ostream& out, std::ostream& err);
