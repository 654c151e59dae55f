#pragma once

// Call first thing in main: the program then ends only after every thread it
// started, Qt's own included, has gone.
void EndAfterOtherThreads();
