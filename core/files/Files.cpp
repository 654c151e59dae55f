#include "core/files/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>  // IWYU pragma: keep (the tool counts it in <thread>)
#include <thread>

#include "core/text/Texts.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::size_t> fullDiskAfter;

// A descriptor that closes itself; Close() reports whether the close succeeded.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() { Close(); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  bool Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

// Where a write really goes: a symbolic link is followed to its target, which
// is replaced while the link stays.
fs::path Target(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= std::size_t(written);
  }
  return true;
}

// A name no other write uses, not even one by another copy of the game.
fs::path TemporaryBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  fs::path temp = FolderOf(target);
  temp /= "." + target.filename().string() + "." + std::to_string(getpid()) + "." +
          std::to_string(counter++) + ".new";
  return temp;
}

const char* WriteFailure() {
  return errno == ENOSPC || errno == EDQUOT ? texts::kDiskFull : texts::kFileNotWritten;
}

// Why a new file could not be made in its folder, as far as the player can act on it.
const char* CreateFailure() {
  switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
      return texts::kFolderReadOnly;
    case ENOENT:
    case ENOTDIR:
      return texts::kNoSuchFolder;
    case ENOSPC:
    case EDQUOT:
      return texts::kDiskFull;
    default:
      return texts::kFileNotCreated;
  }
}

// Holds the exclusive lock on a folder, which every copy of the game takes
// before it reads a file there to change it.
class TFolderLock {
 public:
  explicit TFolderLock(const fs::path& folder)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.Open()) return;
    // A copy that holds the lock writes a few kilobytes; one that holds it far
    // longer is stuck, and the write fails rather than the game hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > giveUp)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    locked_ = true;
  }
  bool Locked() const { return locked_; }
  bool FolderFound() const { return fd_.Open(); }

 private:
  TDescriptor fd_;
  bool locked_ = false;
};

}  // namespace

void SimulateFullDiskAfter(std::optional<std::size_t> bytes) { fullDiskAfter = bytes; }

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::size_t cap) {
  auto fail = [&](const char* text) { throw EInOutError(TText(text, {path.generic_string()})); };
  // Not blocking: a FIFO opens at once, and is then refused for what it is.
  TDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat info;
  if (!fd.Open() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    fail(texts::kCannotOpenFile);
  auto tooLarge = [&] {
    throw EFileTooLarge(TText(texts::kFileTooLarge, {path.generic_string()}));
  };
  if (std::uintmax_t(info.st_size) > cap) tooLarge();
  std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
  std::size_t filled = 0;
  // One byte more than the size told, to see a file that grew meanwhile.
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > cap) tooLarge();
      bytes.resize(std::min(cap + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t got = read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(texts::kCannotReadFile);
    if (got == 0) break;
    filled += std::size_t(got);
  }
  if (filled > cap) tooLarge();
  bytes.resize(filled);
  return bytes;
}

void ReplaceFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  auto fail = [&](const char* why) {
    throw EInOutError(TText(texts::kCannotWriteFile, {path.generic_string(), why}));
  };
  const fs::path target = Target(path);
  // Renaming over a file needs only a writable folder; a file the player may
  // not write must stay as it is all the same.
  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) fail(texts::kNotAFile);
  if (replacing && access(target.c_str(), W_OK) != 0) fail(texts::kFileReadOnly);

  const fs::path temp = TemporaryBeside(target);
  TDescriptor out(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!out.Open()) fail(CreateFailure());
  auto failWriting = [&](const char* why) {
    out.Close();
    unlink(temp.c_str());
    fail(why);
  };
  std::size_t count = bytes.size();
  if (fullDiskAfter && *fullDiskAfter < count) count = *fullDiskAfter;
  if (!WriteAll(out.Get(), bytes.data(), count)) failWriting(WriteFailure());
  if (count < bytes.size()) {
    errno = ENOSPC;
    failWriting(texts::kDiskFull);
  }
  // The new file keeps the old one's permissions.
  if (replacing && fchmod(out.Get(), old.st_mode & 07777) != 0) failWriting(texts::kFileNotWritten);
  // The bytes on the disk before the name points at them.
  if (fsync(out.Get()) != 0) failWriting(WriteFailure());
  if (!out.Close()) {
    unlink(temp.c_str());
    fail(WriteFailure());
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    fail(texts::kFileNotReplaced);
  }
  // And the new name itself on the disk.
  TDescriptor folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Open() || fsync(folder.Get()) != 0) fail(texts::kFileNotWritten);
}

std::optional<std::vector<std::uint8_t>> UpdateFile(const fs::path& path, std::size_t cap,
                                                    const TFileChange& change) {
  const fs::path target = Target(path);
  const TFolderLock lock(FolderOf(target));
  if (!lock.Locked())
    throw EInOutError(TText(
        texts::kCannotWriteFile,
        {path.generic_string(), lock.FolderFound() ? texts::kFileBusy : texts::kFileNotCreated}));
  std::optional<std::vector<std::uint8_t>> current;
  try {
    current = ReadWholeFile(target, cap);
  } catch (const EInOutError&) {
  }
  auto bytes = change(current);
  if (bytes) ReplaceFile(path, *bytes);
  return bytes;
}

TGrowingFile::TGrowingFile(const fs::path& path) : path_(path) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const bool exists = errno == EEXIST;
    const char* why = exists ? texts::kFileNotCreated : CreateFailure();
    throw EFileNotCreated(TText(texts::kCannotWriteFile, {path.generic_string(), why}), why,
                          exists);
  }
  // Never waits: nobody else has the new file yet.
  flock(fd_, LOCK_EX | LOCK_NB);
}

TGrowingFile::~TGrowingFile() {
  if (fd_ >= 0) close(fd_);
}

bool TGrowingFile::Append(const std::string& text) {
  if (fd_ < 0) return false;
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t count = text.size();
  if (fullDiskAfter) count = std::min(count, *fullDiskAfter - std::min(*fullDiskAfter, size_));
  if (WriteAll(fd_, data, count) && count == text.size()) {
    size_ += count;
    return true;
  }
  const int error = count < text.size() ? ENOSPC : errno;
  // A piece cut off would be a line the replay never had; where it cannot be
  // taken back, nothing more is added after it.
  if (ftruncate(fd_, off_t(size_)) != 0) {
    close(fd_);
    fd_ = -1;
  }
  errno = error;
  return false;
}

bool TGrowingFile::Sync() {
  if (fd_ < 0 || fsync(fd_) != 0) return false;
  if (named_) return true;
  TDescriptor folder(open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  named_ = folder.Open() && fsync(folder.Get()) == 0;
  return named_;
}

void TGrowingFile::Remove() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unlink(path_.c_str());
}

bool IsBeingWritten(const fs::path& path) {
  TDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.Open()) return false;
  // Unlocked again as it closes.
  return flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

namespace {

// The PID in ".NAME.PID.N.new", as TemporaryBeside names it; 0 for another name.
pid_t LeftoverOf(const std::string& name) {
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string_view rest(name);
  if (rest.size() < 2 || rest[0] != '.' || !rest.ends_with(".new")) return 0;
  rest = rest.substr(1, rest.size() - 5);
  const std::size_t counter = rest.rfind('.');
  if (counter == std::string_view::npos || !digits(rest.substr(counter + 1))) return 0;
  rest = rest.substr(0, counter);
  const std::size_t pid = rest.rfind('.');
  if (pid == std::string_view::npos || pid == 0 || !digits(rest.substr(pid + 1))) return 0;
  return pid_t(std::stol(std::string(rest.substr(pid + 1))));
}

}  // namespace

void RemoveLeftovers(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
    const pid_t pid = LeftoverOf(entry.path().filename().string());
    if (pid <= 0 || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    // Signal 0 only asks whether the process is there.
    if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) unlink(entry.path().c_str());
  }
}

namespace {

class TDiskFiles : public TFileStore {
 public:
  std::vector<std::uint8_t> Read(const fs::path& path, std::size_t cap) const override {
    return ReadWholeFile(path, cap);
  }
  bool IsFile(const fs::path& path) const override {
    std::error_code unseen;
    return fs::is_regular_file(path, unseen);
  }
  void Replace(const fs::path& path, const std::vector<std::uint8_t>& bytes) override {
    ReplaceFile(path, bytes);
  }
  std::optional<std::vector<std::uint8_t>> Update(const fs::path& path, std::size_t cap,
                                                  const TFileChange& change) override {
    return UpdateFile(path, cap, change);
  }
};

}  // namespace

TFileStore& DiskFiles() {
  static TDiskFiles disk;
  return disk;
}
