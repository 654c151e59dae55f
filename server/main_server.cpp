#include <signal.h>

#include <exception>
#include <iostream>
#include <string_view>
#include <variant>

#include "server/Server.h"

int main(int argc, char** argv) {
  // Every thread started from here on leaves these to RunServer's sigwait.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kServerUsage << "See docs/world-table.md.\n";
    return 0;
  }
  const auto options = ParseServerOptions({argv + 1, argv + argc});
  if (const auto* error = std::get_if<std::string>(&options)) {
    std::cerr << "hltavec-server: " << *error << "\n" << kServerUsage;
    return 2;
  }
  try {
    return RunServer(std::get<TServerOptions>(options), std::cout, std::cerr);
  } catch (const std::exception& error) {
    // A store that fails at start-up, a judge that cannot start: said, not a crash.
    std::cerr << "hltavec-server: " << error.what() << std::endl;
    return 1;
  }
}
