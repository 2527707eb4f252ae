#pragma once

#include <cstdio>
#include <string>

namespace bw {

// A file written beside its final name and moved into place only when whole. The temporary name
// is unpredictable ("<final>.<random><suffix>") and opened with O_EXCL and O_NOFOLLOW, so
// nothing planted beside the file is ever followed or written through, and two writers of one
// file never share one; the data reaches the disk before the rename, so a reader finds the old
// file or a whole new one, also after a power cut. Dropped unfinished, the temporary file is
// removed.
class TempFile {
 public:
  // `suffix` ends the temporary file's name (".tmp", ".part"), which is what a later start
  // removes as a killed run's leftover.
  TempFile(std::string finalPath, const std::string& suffix);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Opens the temporary file on first use; null (and error() says why) when it cannot be made.
  std::FILE* stream();
  bool write(const void* data, size_t size);
  // Flushes, syncs and closes the temporary file (it can then be read back under its name).
  // False (and the temporary file removed) when that fails.
  bool finish();
  // finish(), then renames into place and syncs the folder. False (and the temporary file
  // removed) when any step fails.
  bool commit();
  void discard();

  const std::string& temporaryPath() const { return temporaryPath_; }
  const std::string& finalPath() const { return finalPath_; }
  const std::string& error() const { return error_; }

 private:
  void close();

  std::string finalPath_;
  std::string suffix_;
  std::string temporaryPath_;  // known once the file is made
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool finished_ = false;  // written, synced and closed
  bool made_ = false;      // the temporary file is ours and not yet moved into place
  std::string error_;
};

// Makes a rename durable: the folder holding `path` is synced.
void syncFolderOf(const std::string& path);

}  // namespace bw
