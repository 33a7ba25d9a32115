#include "maze_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t modeForReplacing(const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    return 0666 & ~currentUmask();
}

bool writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool fillNewFile(int descriptor, const std::string& path, std::span<const std::uint8_t> bytes) {
    return fchmod(descriptor, modeForReplacing(path)) == 0 && writeAll(descriptor, bytes) &&
           fsync(descriptor) == 0;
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

std::string fileSystemName(std::string_view cp437Name) {
    return tui::cp437ToUtf8(cp437Name);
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
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    bool saved = fillNewFile(descriptor, path, bytes);
    saved = close(descriptor) == 0 && saved;
    saved = saved && rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved) unlink(temporary.c_str());
    return saved;
}

void loadCommand() {
    const std::string name = askFileName("Which file to open");
    const std::optional<std::vector<std::uint8_t>> bytes =
        name.empty() ? std::nullopt : readMazeFile(fileSystemName(name));
    if (!bytes) {
        say(quotedFailure("Not open file", name));
        return;
    }
    if (decodeMazeFile(*bytes, program.maze) == MazeFileReading::NotAMaze) {
        say("Not a labirint file!");
    }
}

void saveCommand() {
    const std::string name = askFileName("Which file save to?");
    const bool saved =
        !name.empty() && writeMazeFile(fileSystemName(name), encodeMazeFile(program.maze));
    if (!saved) say(quotedFailure("Not save file", name));
}

}  // namespace mazewalk
