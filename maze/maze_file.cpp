#include "maze_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <tui/cp437.h>
#include <tui/input_box.h>
#include <tui/message_box.h>

namespace mazewalk {

namespace {

constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t WALL_BYTE = 1;
constexpr std::uint8_t FREE_BYTE = 2;
constexpr int MIN_COUNT = 2;

// Two counts and every cell of the largest maze, each byte possibly stored
// as the pair 13, 10.
constexpr std::size_t LONGEST_FILE = 2 * (2 + MAX_ROWS * MAX_COLUMNS);

// Hands out the bytes of a file in DOS text form, one stored byte at a time.
class DosTextReader {
  public:
    explicit DosTextReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next byte, or none at the end of the file.
    std::optional<std::uint8_t> next() {
        if (position_ == bytes_.size()) return std::nullopt;
        const std::uint8_t byte = bytes_[position_++];
        if (byte == CR && position_ < bytes_.size() && bytes_[position_] == LF) {
            ++position_;
            return LF;
        }
        return byte;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

void putDosText(std::vector<std::uint8_t>& bytes, std::uint8_t byte) {
    if (byte == LF) bytes.push_back(CR);
    bytes.push_back(byte);
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = pwrite(descriptor, bytes.data() + written, bytes.size() - written,
                                     static_cast<off_t>(written));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file that outgrows the size limit must fail the save, not end the
// program: while it is written, the signal the limit raises is ignored.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ignoring_ = sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() { restore(); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    bool ignoring() const { return ignoring_; }
    // Puts the signal's handling back; false if that failed.
    bool restore() {
        if (ignoring_ && sigaction(SIGXFSZ, &previous_, nullptr) != 0) return false;
        ignoring_ = false;
        return true;
    }

  private:
    struct sigaction previous_ {};
    bool ignoring_ = false;
};

// The file a save writes to: the one the name leads to once symbolic links
// are followed, already open for writing (which is how its permissions are
// judged), with what it is now. A name that leads nowhere is a new file.
struct SaveTarget {
    std::string path;
    int descriptor = -1;
    struct stat existing {};
};

enum class Finding { NewFile, ExistingFile, Refused };

// A dangling link is refused rather than written through: the file it names
// would appear somewhere the user never typed.
Finding findSaveTarget(const std::string& name, SaveTarget& target) {
    struct stat entry {};
    if (lstat(name.c_str(), &entry) != 0) {
        target.path = name;
        return errno == ENOENT ? Finding::NewFile : Finding::Refused;
    }
    if (S_ISLNK(entry.st_mode)) {
        char* resolved = realpath(name.c_str(), nullptr);
        if (resolved == nullptr) return Finding::Refused;
        target.path = resolved;
        std::free(resolved);
    } else {
        target.path = name;
    }
    if (stat(target.path.c_str(), &target.existing) != 0 || !S_ISREG(target.existing.st_mode)) {
        return Finding::Refused;
    }
    target.descriptor = open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (target.descriptor < 0) return Finding::Refused;
    struct stat opened {};
    if (fstat(target.descriptor, &opened) != 0 || !sameFile(opened, target.existing)) {
        return Finding::Refused;
    }
    target.existing = opened;
    return Finding::ExistingFile;
}

enum class Replacement { Done, Failed, CannotKeepTheFile };

// What a list or get call of the extended attributes returns: asked first
// for its size, then for the bytes, again if they grew meanwhile; none when
// the call fails (errno tells why).
template <typename Query>
std::optional<std::string> queryAttributes(Query query) {
    for (;;) {
        const ssize_t size = query(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = query(bytes.data(), bytes.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return std::nullopt;
        bytes.resize(static_cast<std::size_t>(got));
        return bytes;
    }
}

// The names of a file's extended attributes (its ACL among them, as
// system.posix_acl_access); none when it has none or its file system keeps
// none.
std::optional<std::vector<std::string>> attributeNames(int descriptor) {
    const std::optional<std::string> list = queryAttributes(
        [descriptor](char* into, std::size_t size) { return flistxattr(descriptor, into, size); });
    if (!list) {
        if (errno == ENOTSUP) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list->size();) {
        names.emplace_back(list->c_str() + at);
        at += names.back().size() + 1;
    }
    return names;
}

std::optional<std::string> attributeValue(int descriptor, const std::string& name) {
    return queryAttributes([descriptor, &name](char* into, std::size_t size) {
        return fgetxattr(descriptor, name.c_str(), into, size);
    });
}

// The new file takes the old one's extended attributes, and only those (a
// folder's default ACL gives a new file one of its own). False when one
// cannot be carried over: the file system keeps none, or this process may not
// set it.
bool carryAttributes(int from, int to) {
    const std::optional<std::vector<std::string>> names = attributeNames(from);
    const std::optional<std::vector<std::string>> inherited = attributeNames(to);
    if (!names || !inherited) return false;
    for (const std::string& name : *inherited) {
        if (std::find(names->begin(), names->end(), name) == names->end() &&
            fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *names) {
        const std::optional<std::string> value = attributeValue(from, name);
        if (!value || fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// The new file takes the old one's owner, group, permissions and extended
// attributes once its bytes are in (a write clears the setuid and setgid bits
// and the capabilities, and a change of owner those too) and before it takes
// its name; a new name gets the usual permissions.
Replacement giveIdentity(int descriptor, const SaveTarget* existing) {
    if (existing == nullptr) {
        return fchmod(descriptor, 0666 & ~currentUmask()) == 0 ? Replacement::Done
                                                               : Replacement::Failed;
    }
    const struct stat& old = existing->existing;
    if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
        fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        return errno == EPERM ? Replacement::CannotKeepTheFile : Replacement::Failed;
    }
    if (fchmod(descriptor, old.st_mode & 07777) != 0) return Replacement::Failed;
    return carryAttributes(existing->descriptor, descriptor) ? Replacement::Done
                                                             : Replacement::CannotKeepTheFile;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names of the temporary files: the prefix, eight random letters and,
// for a file made under a temporary name, the six that mkostemp adds.
constexpr std::string_view TEMPORARY_PREFIX = ".mazewalk-";
constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t RANDOM_LETTERS = 8;
constexpr std::size_t MKOSTEMP_LETTERS = 6;

bool isTemporaryName(std::string_view name) {
    if (!name.starts_with(TEMPORARY_PREFIX)) return false;
    name.remove_prefix(TEMPORARY_PREFIX.size());
    if (name.size() != RANDOM_LETTERS && name.size() != RANDOM_LETTERS + MKOSTEMP_LETTERS) {
        return false;
    }
    const std::string_view random = name.substr(0, RANDOM_LETTERS);
    const std::string_view added = name.substr(RANDOM_LETTERS);
    return random.find_first_not_of(LETTERS) == std::string_view::npos &&
           std::all_of(added.begin(), added.end(), [](char letter) {
               return std::isalnum(static_cast<unsigned char>(letter));
           });
}

// A name beside the target that no other file has yet, short enough for any
// folder whatever the target's own name.
std::string temporaryName(const std::string& folder) {
    unsigned char random[8] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        const auto seed =
            static_cast<unsigned long>(getpid()) ^ static_cast<unsigned long>(clock());
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 4));
    }
    std::string name = folder + "/" + std::string(TEMPORARY_PREFIX);
    for (const unsigned char byte : random)
        name += LETTERS[byte % (sizeof LETTERS - 1)];
    return name;
}

// The file the bytes go into before they take the name. Where the file
// system allows, it has no name at all until it is complete (O_TMPFILE), so
// that a program killed meanwhile leaves nothing behind; elsewhere it is
// made under a temporary name.
struct NewFile {
    int descriptor = -1;
    std::string temporary;  // empty while the file has no name
};

// A save holds its new file locked for as long as it has it open, so that
// another save's clean-up (see removeLeftovers) tells it from one a killed
// save left: the kernel lets go of the locks of a process that ends. False
// when a clean-up took the file's name before the lock was in. Where the file
// system has no locks, no clean-up can take the lock either.
bool holdInUse(int descriptor, bool named) {
    while (flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) return true;
    }
    struct stat status {};
    return !named || (fstat(descriptor, &status) == 0 && status.st_nlink > 0);
}

// The unnamed file is given its name through /proc, which may not be there.
NewFile makeNewFile(const std::string& folder) {
    NewFile file;
    if (access("/proc/self/fd", F_OK) == 0) {
        file.descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (file.descriptor >= 0) holdInUse(file.descriptor, false);
        // Only a file system without unnamed files sends to the named kind.
        if (file.descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            return file;
        }
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        file.temporary = temporaryName(folder) + "XXXXXX";
        file.descriptor = mkostemp(file.temporary.data(), O_CLOEXEC);
        if (file.descriptor < 0 || holdInUse(file.descriptor, true)) return file;
        close(file.descriptor);
    }
    file.descriptor = -1;
    errno = EEXIST;
    return file;
}

// One of the folder's files by a temporary name, if it is the user's own
// regular file and no running save holds it. Looked at before it is opened,
// and again before it goes, so that nothing else takes its place meanwhile.
void removeIfLeftOver(int folder, const std::string& name) {
    struct stat named {};
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_uid != geteuid()) {
        return;
    }
    const int descriptor =
        openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat opened {};
    struct stat still {};
    if (fstat(descriptor, &opened) == 0 && sameFile(opened, named) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, name.c_str(), &still, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(still, opened)) {
        unlinkat(folder, name.c_str(), 0);
    }
    close(descriptor);
}

// A save killed where the file system has no unnamed files leaves its new
// file under its temporary name, cut short or whole (and one killed between
// naming its finished file and renaming it, a complete copy): a save that
// succeeds removes such files of the user's own from its folder. What cannot
// be removed stays, and the save counts as done all the same.
void removeLeftovers(const std::string& path) {
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* listing = fdopendir(folder);
    if (listing == nullptr) {
        close(folder);
        return;
    }
    // Listed whole first: a folder need not list on as it should while
    // entries go.
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(listing)) {
        if (isTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    }
    for (const std::string& name : leftovers)
        removeIfLeftOver(dirfd(listing), name);
    closedir(listing);
}

// Nothing but SIGKILL may end the program between its two calls: the file's
// temporary name exists only there.
class SignalsHeldBack {
  public:
    SignalsHeldBack() {
        sigset_t all;
        sigfillset(&all);
        held_ = sigprocmask(SIG_BLOCK, &all, &previous_) == 0;
    }
    ~SignalsHeldBack() {
        if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  private:
    sigset_t previous_{};
    bool held_ = false;
};

// The complete unnamed file takes the path: straight away where nothing is
// there, otherwise under a temporary name that it is at once renamed from.
bool linkIntoPlace(int descriptor, const std::string& path, bool replacing) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (!replacing &&
        linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    const std::string folder = folderOf(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string temporary = temporaryName(folder);
        const SignalsHeldBack held;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (rename(temporary.c_str(), path.c_str()) == 0) return true;
        unlink(temporary.c_str());
        return false;
    }
    return false;
}

// A file system out of inodes can make no new file, though the old one can
// still take the bytes.
bool outOfInodes(int descriptor) {
    struct statvfs status {};
    return fstatvfs(descriptor, &status) == 0 && status.f_files > 0 && status.f_favail == 0;
}

// The bytes go into a new file beside the old one, which is flushed to the
// disk and then renamed over it: a save that fails on the way leaves the old
// file as it was, and no new file behind.
Replacement replaceThroughNewFile(const std::string& path, const SaveTarget* existing,
                                  std::span<const std::uint8_t> bytes) {
    const NewFile file = makeNewFile(folderOf(path));
    if (file.descriptor < 0) {
        // A folder the user may not add to, or a file system that has no room
        // for one more file, can still hold a file the user may write.
        const bool noNewFile = errno == EACCES || errno == EPERM ||
                               ((errno == ENOSPC || errno == EDQUOT) && existing != nullptr &&
                                outOfInodes(existing->descriptor));
        return existing != nullptr && noNewFile ? Replacement::CannotKeepTheFile
                                                : Replacement::Failed;
    }
    // One flush, for the bytes and the identity alike, before the name.
    Replacement result = writeAll(file.descriptor, bytes) ? giveIdentity(file.descriptor, existing)
                                                          : Replacement::Failed;
    if (result == Replacement::Done && fsync(file.descriptor) != 0) result = Replacement::Failed;
    if (result == Replacement::Done) {
        const bool placed = file.temporary.empty()
                                ? linkIntoPlace(file.descriptor, path, existing != nullptr)
                                : rename(file.temporary.c_str(), path.c_str()) == 0;
        if (!placed) result = Replacement::Failed;
    }
    if (close(file.descriptor) != 0 && result == Replacement::Done) result = Replacement::Failed;
    if (result != Replacement::Done && !file.temporary.empty()) unlink(file.temporary.c_str());
    return result;
}

bool fitsFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           (limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur);
}

constexpr const char* CAPABILITIES = "security.capability";

// The kernel clears a file's setuid and setgid bits and its capabilities when
// it is written, so that a changed program gains nothing by it: written in
// place, the file gets them back where this process may give them (the
// owner the bits, root the capabilities). Where it may not, as for any other
// writer of someone else's file, the clearing stands. False on any other
// failure.
bool restorePrivileges(int descriptor, mode_t mode,
                       const std::optional<std::string>& capabilities) {
    struct stat written {};
    if (fstat(descriptor, &written) != 0) return false;
    if ((written.st_mode & 07777) != (mode & 07777) && fchmod(descriptor, mode & 07777) != 0 &&
        errno != EPERM) {
        return false;
    }
    return !capabilities ||
           fsetxattr(descriptor, CAPABILITIES, capabilities->data(), capabilities->size(), 0) ==
               0 ||
           errno == EPERM;
}

// Where a new file cannot stand for the old one (other hard links to it, an
// owner this process may not give away), the old file itself takes the bytes.
// A file size limit that would stop the bytes halfway refuses the save before
// the old ones are overwritten.
bool writeInPlace(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
    const int descriptor = target.descriptor;
    const std::optional<std::string> capabilities = attributeValue(descriptor, CAPABILITIES);
    return fitsFileSizeLimit(bytes.size()) && writeAll(descriptor, bytes) &&
           ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
           restorePrivileges(descriptor, target.existing.st_mode, capabilities) &&
           fsync(descriptor) == 0;
}

bool saveToTarget(Finding finding, const SaveTarget& target, std::span<const std::uint8_t> bytes) {
    if (finding == Finding::Refused) return false;
    if (finding == Finding::NewFile) {
        return replaceThroughNewFile(target.path, nullptr, bytes) == Replacement::Done;
    }
    if (target.existing.st_nlink == 1) {
        const Replacement replaced = replaceThroughNewFile(target.path, &target, bytes);
        if (replaced != Replacement::CannotKeepTheFile) return replaced == Replacement::Done;
    }
    return writeInPlace(target, bytes);
}

bool isRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Only the beginning of a file can matter, however long the file is.
std::optional<std::vector<std::uint8_t>> readUpTo(int descriptor, std::size_t limit) {
    std::vector<std::uint8_t> bytes(limit);
    std::size_t total = 0;
    while (total < limit) {
        const ssize_t count = read(descriptor, bytes.data() + total, limit - total);
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    bytes.resize(total);
    return bytes;
}

std::string askFileName(const char* prompt) {
    tui::InputBox box(prompt, "1.lab", 12, 10);
    const tui::TypedCharacterFilter onlyWhatTheFileSystemTakes(tui::localeCharsetHolds);
    box.show();
    box.edit();
    box.hide();
    return cutFileName(box.text());
}

void say(const std::string& message) {
    tui::MessageBox(message.c_str(), "Known").run();
}

std::string quotedFailure(const char* what, const std::string& name) {
    return std::string(what) + " \"" + name + "\"!";
}

}  // namespace

std::vector<std::uint8_t> encodeMazeFile(const Maze& maze) {
    std::vector<std::uint8_t> bytes;
    putDosText(bytes, static_cast<std::uint8_t>(maze.rows));
    putDosText(bytes, static_cast<std::uint8_t>(maze.columns));
    for (int row = 0; row < maze.rows; ++row) {
        for (int column = 0; column < maze.columns; ++column) {
            putDosText(bytes, maze.cells[row][column] == WALL ? WALL_BYTE : FREE_BYTE);
        }
    }
    return bytes;
}

MazeFileReading decodeMazeFile(std::span<const std::uint8_t> bytes, Maze& maze) {
    DosTextReader reader(bytes);
    const std::optional<std::uint8_t> rowByte = reader.next();
    const std::optional<std::uint8_t> columnByte = reader.next();
    if (!rowByte || !columnByte) return MazeFileReading::NotAMaze;
    const auto rows = static_cast<std::int8_t>(*rowByte);
    const auto columns = static_cast<std::int8_t>(*columnByte);
    if (rows < MIN_COUNT || columns < MIN_COUNT) return MazeFileReading::NotAMaze;
    if (rows > MAX_ROWS || columns > MAX_COLUMNS) return MazeFileReading::TooLarge;
    createMaze(maze, rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            maze.cells[row][column] = reader.next() == WALL_BYTE ? WALL : FREE;
        }
    }
    return MazeFileReading::Loaded;
}

std::string cutFileName(std::string_view typed) {
    return std::string(typed.substr(0, MAX_FILE_NAME_LENGTH));
}

std::optional<std::string> fileSystemName(std::string_view cp437Name) {
    return tui::cp437ToLocaleCharset(cp437Name);
}

std::optional<std::vector<std::uint8_t>> readMazeFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (isRegularFile(descriptor)) bytes = readUpTo(descriptor, LONGEST_FILE);
    close(descriptor);
    return bytes;
}

bool writeMazeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileSizeSignalIgnored fileSizeSignal;
    if (!fileSizeSignal.ignoring()) return false;
    SaveTarget target;
    const Finding finding = findSaveTarget(path, target);
    bool saved = saveToTarget(finding, target, bytes);
    if (target.descriptor >= 0) saved = close(target.descriptor) == 0 && saved;
    if (saved) removeLeftovers(target.path);
    // The program's own handling of the signal must be back for a save to
    // count as done.
    return fileSizeSignal.restore() && saved;
}

void loadCommand() {
    const std::string name = askFileName("Which file to open");
    const std::optional<std::string> path = fileSystemName(name);
    const std::optional<std::vector<std::uint8_t>> bytes =
        name.empty() || !path ? std::nullopt : readMazeFile(*path);
    if (!bytes) {
        say(quotedFailure("Not open file", name));
        return;
    }
    // Counts past the limits are no maze this program could have written
    // (plain text reads so): refused aloud like the other files that hold
    // none, not as silently as a load that worked.
    if (decodeMazeFile(*bytes, program.maze) != MazeFileReading::Loaded) {
        say("Not a labirint file!");
    }
}

void saveCommand() {
    if (program.maze.exists == 0) {
        say("Labirint's not exist");
        return;
    }
    const std::string name = askFileName("Which file save to?");
    const std::optional<std::string> path = fileSystemName(name);
    const bool saved = !name.empty() && path && writeMazeFile(*path, encodeMazeFile(program.maze));
    if (!saved) say(quotedFailure("Not save file", name));
}

}  // namespace mazewalk
