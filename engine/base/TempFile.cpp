#include "base/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace bw {

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// "<final>.<8 random hex digits><suffix>": nobody can plant anything under a name that is not
// known in advance, and two writers of one file at once never share a temporary file.
std::string unpredictableName(const std::string& finalPath, const std::string& suffix) {
  static thread_local std::random_device source;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(source()));
  return finalPath + "." + digits + suffix;
}

// O_EXCL with O_NOFOLLOW as well: should the name exist all the same, the open fails instead of
// following or writing through it, and another name is tried.
int openExclusive(const std::string& finalPath, const std::string& suffix, std::string& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 8; ++attempt) {
    path = unpredictableName(finalPath, suffix);
    const int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void syncFolderOf(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TempFile::TempFile(std::string finalPath, const std::string& suffix)
    : finalPath_(std::move(finalPath)), suffix_(suffix), temporaryPath_(finalPath_ + suffix) {}

TempFile::~TempFile() {
  if (made_) discard();
}

std::FILE* TempFile::stream() {
  if (file_ || failed_ || finished_) return file_;
  const int fd = openExclusive(finalPath_, suffix_, temporaryPath_);
  if (fd >= 0) {
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      ::close(fd);
      ::unlink(temporaryPath_.c_str());
    }
  }
  made_ = file_ != nullptr;
  if (!file_) {
    failed_ = true;
    error_ = "cannot write " + temporaryPath_ + ": " + std::strerror(errno);
  }
  return file_;
}

bool TempFile::write(const void* data, size_t size) {
  std::FILE* file = stream();
  if (!file) return false;
  if (std::fwrite(data, 1, size, file) == size) return true;
  error_ = "cannot write " + temporaryPath_ + ": " + std::strerror(errno);
  return false;
}

bool TempFile::finish() {
  if (finished_) return true;
  std::FILE* file = stream();
  if (!file) return false;
  bool written = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  const int writeErrno = errno;
  written = std::fclose(file) == 0 && written;
  file_ = nullptr;
  if (!written) {
    error_ = "cannot write " + temporaryPath_ + ": " + std::strerror(writeErrno);
    discard();
    return false;
  }
  finished_ = true;
  return true;
}

bool TempFile::commit() {
  if (!finish()) return false;
  if (std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    error_ = "cannot move " + temporaryPath_ + " into place: " + std::strerror(errno);
    discard();
    return false;
  }
  made_ = false;
  syncFolderOf(finalPath_);
  return true;
}

void TempFile::discard() {
  close();
  // Only a file this object made is removed: after a failed open the name may be someone else's.
  if (made_) ::unlink(temporaryPath_.c_str());
  made_ = false;
}

void TempFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace bw
