// The program's side of the page, linked into hltavec.js (--js-library).
mergeInto(LibraryManager.library, {
  // A file the game writes reaches the browser's store when the game says it
  // was written (PageSession::FileWritten), not by waiting inside the write:
  // the write's callers need not be able to wait then.
  fd_sync: function(fd) {
    return 0;
  },
});
