#include "window/XConnection.h"

#include <dlfcn.h>
#include <sys/socket.h>

#include <QGuiApplication>

namespace {

// A whole picture at the largest zoom a 4K screen takes, and a second one.
constexpr int kRoomBytes = 2 * 600 * 440 * 4 * 16;

}  // namespace

void GiveXConnectionRoom() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  // The library Qt's X platform already loaded; the game does not link it.
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!xcb) return;
  using FileDescriptorOf = int (*)(void*);
  if (auto fileDescriptor =
          reinterpret_cast<FileDescriptorOf>(dlsym(xcb, "xcb_get_file_descriptor"))) {
    const int socket = fileDescriptor(x11->connection());
    int room = kRoomBytes;
    if (socket >= 0) setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  }
  dlclose(xcb);
}
