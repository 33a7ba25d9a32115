#include "maze_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

// The new file takes the old one's owner, group and permissions before it
// takes its name; a new name gets the usual permissions.
Replacement giveIdentity(int descriptor, const struct stat* existing) {
    if (existing == nullptr) {
        return fchmod(descriptor, 0666 & ~currentUmask()) == 0 ? Replacement::Done
                                                               : Replacement::Failed;
    }
    if ((existing->st_uid != geteuid() || existing->st_gid != getegid()) &&
        fchown(descriptor, existing->st_uid, existing->st_gid) != 0) {
        return errno == EPERM ? Replacement::CannotKeepTheFile : Replacement::Failed;
    }
    return fchmod(descriptor, existing->st_mode & 07777) == 0 ? Replacement::Done
                                                              : Replacement::Failed;
}

// The bytes go into a new file beside the old one, which is flushed to the
// disk and then renamed over it: a save that fails on the way leaves the old
// file as it was, and no new file behind.
Replacement replaceThroughNewFile(const std::string& path, const struct stat* existing,
                                  std::span<const std::uint8_t> bytes) {
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        // A folder the user may not add to can still hold a file the user
        // may write.
        const bool folderClosed = errno == EACCES || errno == EPERM;
        return existing != nullptr && folderClosed ? Replacement::CannotKeepTheFile
                                                   : Replacement::Failed;
    }
    Replacement result = giveIdentity(descriptor, existing);
    if (result == Replacement::Done && !(writeAll(descriptor, bytes) && fsync(descriptor) == 0)) {
        result = Replacement::Failed;
    }
    if (close(descriptor) != 0 && result == Replacement::Done) result = Replacement::Failed;
    if (result == Replacement::Done && rename(temporary.c_str(), path.c_str()) != 0) {
        result = Replacement::Failed;
    }
    if (result != Replacement::Done) unlink(temporary.c_str());
    return result;
}

bool fitsFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           (limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur);
}

// Where a new file cannot stand for the old one (other hard links to it, an
// owner this process may not give away), the old file itself takes the bytes.
// A file size limit that would stop the bytes halfway refuses the save before
// the old ones are overwritten.
bool writeInPlace(int descriptor, std::span<const std::uint8_t> bytes) {
    return fitsFileSizeLimit(bytes.size()) && writeAll(descriptor, bytes) &&
           ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 && fsync(descriptor) == 0;
}

bool saveToTarget(Finding finding, const SaveTarget& target, std::span<const std::uint8_t> bytes) {
    if (finding == Finding::Refused) return false;
    if (finding == Finding::NewFile) {
        return replaceThroughNewFile(target.path, nullptr, bytes) == Replacement::Done;
    }
    if (target.existing.st_nlink == 1) {
        const Replacement replaced = replaceThroughNewFile(target.path, &target.existing, bytes);
        if (replaced != Replacement::CannotKeepTheFile) return replaced == Replacement::Done;
    }
    return writeInPlace(target.descriptor, bytes);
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
