#include "window/ThreadsAtExit.h"

#include <dirent.h>
#include <time.h>

#include <cstdlib>

namespace {

int ThreadsRunning() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 1;
  int count = 0;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

void WaitForOtherThreads() {
  // Qt's D-Bus thread is told to end by a static destructor that waits only
  // until the thread says it has finished, not until it is gone. A leak check
  // at exit (the sanitizer builds' test runs) that stops the threads to scan
  // them can meet it half gone and crash. Bounded: a thread that never ends
  // must not hold the exit.
  const timespec tick{0, 1'000'000};
  for (int waited = 0; waited < 2000 && ThreadsRunning() > 1; ++waited) nanosleep(&tick, nullptr);
}

}  // namespace

void EndAfterOtherThreads() {
  // Exit handlers run in the reverse order of their registration: this one,
  // registered before Qt starts any thread, runs after Qt's own have ended them.
  std::atexit(WaitForOtherThreads);
}
