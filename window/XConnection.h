#pragma once

// Gives the connection to the X server room for a whole enlarged picture.
// Without shared memory every changed area travels through that socket, and
// the kernel's usual room for it (208 KiB, of which a socket counts as
// writable only while a quarter is taken) fills with a few cells at 3x: Qt
// then waits for the X server several times a tick. The system may cap the
// room (net.core.wmem_max); nothing happens on another window system.
void GiveXConnectionRoom();
