// Load and Save against files and folders that fail: each failure the user
// should know of ends in a message box, and a file that was there comes
// through untouched. Root passes every permission check, so the cases that
// need a real refusal run in a child process that gives up root, or that
// mounts a small file system of its own in a private mount namespace; a
// machine that allows neither skips those cases and says why.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <tui/headless_console.h>

#include "file_fixtures.h"
#include "maze_file.h"
#include "maze_grid.h"

namespace mazewalk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::entriesOf;
using testing::fileBytes;
using testing::pictureOf;
using testing::writeFile;
using Screen = tui::HeadlessConsole;

// A 3 x 3 maze file: the file that must survive a failed save.
const Bytes OLD_FILE = {3, 3, 1, 2, 1, 2, 1, 2, 1, 2, 1};
constexpr uid_t NOBODY = 65534;
// A child that neither ends nor reports within this time is taken as hung.
constexpr unsigned WATCHDOG_SECONDS = 10;

// What identifies a file's state: the same inode, size, time and bytes mean
// nobody replaced, cut or rewrote it.
struct FileState {
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::optional<Bytes> bytes;  // none when the file cannot be read by us
    bool operator==(const FileState& other) const {
        return inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && bytes == other.bytes;
    }
};

// The process's open file descriptors, as the kernel lists them.
std::set<std::string> openDescriptors() {
    return entriesOf("/proc/self/fd");
}

std::optional<FileState> stateOf(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    // Reading a named pipe would wait for a writer.
    const bool readable = S_ISREG(status.st_mode);
    return FileState{status.st_ino, status.st_size, status.st_mtim,
                     readable ? fileBytes(path) : std::nullopt};
}

// --- Making files fail, in a child process ------------------------------------

// Thrown in the child when the machine lacks what a case needs.
struct Unavailable {
    std::string reason;
};

std::string lastError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

void writeText(const char* path, const std::string& text) {
    const int descriptor = open(path, O_WRONLY | O_CLOEXEC);
    const bool written = descriptor >= 0 && write(descriptor, text.data(), text.size()) ==
                                                static_cast<ssize_t>(text.size());
    if (descriptor >= 0) close(descriptor);
    if (!written) throw Unavailable{lastError(path)};
}

// Gives up root for the unprivileged user, so that permission bits count.
// The working folder stays open to that user, for writing too where asked.
void giveUpRoot(mode_t folderMode = 0755) {
    if (geteuid() != 0) return;
    if (chmod(".", folderMode) != 0) throw Unavailable{lastError("chmod of the working folder")};
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) {
        throw Unavailable{lastError("giving up root")};
    }
}

// A mount namespace of the child's own, so that what it mounts is seen by
// nobody else and vanishes with it. Without the right to one as root, a user
// namespace is the way in.
void enterPrivateMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            throw Unavailable{lastError("a mount namespace")};
        }
        writeText("/proc/self/setgroups", "deny");
        writeText("/proc/self/uid_map", "0 " + uid + " 1");
        writeText("/proc/self/gid_map", "0 " + gid + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        throw Unavailable{lastError("making the mounts private")};
    }
}

// A 64 KiB file system on the folder, seen by the child only.
void mountSmallFileSystem(const char* folder, const char* options = "size=64k") {
    fs::create_directory(folder);
    enterPrivateMountNamespace();
    if (mount("mazewalk-test", folder, "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
        throw Unavailable{lastError("mounting a small file system")};
    }
}

void fillFileSystem(const char* folder) {
    const int descriptor =
        open((std::string(folder) + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) throw Unavailable{lastError("the filler file")};
    const std::vector<char> block(4096, 'x');
    while (write(descriptor, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(descriptor);
    if (!full) throw Unavailable{lastError("filling the file system")};
}

// What the child saw, sent back to the test as lines of text.
struct ChildReport {
    std::optional<std::string> unavailable;
    std::vector<std::string> messages;
    bool keptFileUnchanged = false;
    bool entriesUnchanged = false;
    bool mazeUnchanged = false;
    bool descriptorsUnchanged = false;
    // What differs from what was expected, one line each.
    std::vector<std::string> differences;
    std::string failure;  // how the child ended, when it did not end well
};

ChildReport failedReport(const std::string& failure) {
    ChildReport report;
    report.failure = failure;
    return report;
}

ChildReport unavailableReport(const std::string& reason) {
    ChildReport report;
    report.unavailable = reason;
    return report;
}

std::string serialise(const ChildReport& report) {
    std::ostringstream out;
    if (report.unavailable) {
        out << "unavailable " << *report.unavailable << '\n';
        return out.str();
    }
    for (const std::string& message : report.messages)
        out << "message " << message << '\n';
    for (const std::string& difference : report.differences)
        out << "difference " << difference << '\n';
    out << "kept " << report.keptFileUnchanged << '\n';
    out << "entries " << report.entriesUnchanged << '\n';
    out << "maze " << report.mazeUnchanged << '\n';
    out << "descriptors " << report.descriptorsUnchanged << '\n';
    return out.str();
}

ChildReport parse(const std::string& text) {
    ChildReport report;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string word = line.substr(0, line.find(' '));
        const std::string rest = line.substr(std::min(line.size(), word.size() + 1));
        if (word == "unavailable") report.unavailable = rest;
        if (word == "message") report.messages.push_back(rest);
        if (word == "difference") report.differences.push_back(rest);
        if (word == "kept") report.keptFileUnchanged = rest == "1";
        if (word == "entries") report.entriesUnchanged = rest == "1";
        if (word == "maze") report.mazeUnchanged = rest == "1";
        if (word == "descriptors") report.descriptorsUnchanged = rest == "1";
    }
    return report;
}

// Runs the body in a forked child under a watchdog and returns its report.
ChildReport runInChild(const std::function<ChildReport()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return failedReport(lastError("pipe"));
    const pid_t child = fork();
    if (child < 0) return failedReport(lastError("fork"));
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(WATCHDOG_SECONDS);
        std::string text;
        try {
            text = serialise(body());
        } catch (const Unavailable& unavailable) {
            text = serialise(unavailableReport(unavailable.reason));
        } catch (const std::exception& error) {
            // The child must never go on into the rest of the test run.
            std::fprintf(stderr, "the child threw: %s\n", error.what());
            _exit(2);
        } catch (...) {
            _exit(2);
        }
        const bool sent =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildReport report = parse(text);
    if (WIFSIGNALED(status)) {
        report.failure = WTERMSIG(status) == SIGALRM
                             ? "the command hung"
                             : std::string("killed by ") + strsignal(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        report.failure = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return report;
}

// --- The cases -------------------------------------------------------------------

enum class Command { Load, Save };

struct FileFailure {
    const char* what;
    Command command;
    const char* typed;
    // The file that must come through unchanged, and the folder it lies in.
    const char* keptFile;
    const char* folder;
    // Run in the child before the command: makes the command fail.
    void (*arrange)();
    const char* message;
};

void PrintTo(const FileFailure& failure, std::ostream* out) {
    *out << failure.what;
}

void readOnlyFolder() {
    fs::create_directory("ro");
    writeFile("ro/1.lab", OLD_FILE);
    fs::permissions("ro", fs::perms(0555));
    giveUpRoot();
    if (access("ro", W_OK) == 0) throw Unavailable{"permission bits are not enforced"};
}

void readOnlyFileSystem() {
    mountSmallFileSystem("mnt");
    writeFile("mnt/1.lab", OLD_FILE);
    if (mount("mazewalk-test", "mnt", "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        throw Unavailable{lastError("remounting read-only")};
    }
}

void fullFileSystem() {
    mountSmallFileSystem("mnt");
    writeFile("mnt/1.lab", OLD_FILE);
    fillFileSystem("mnt");
}

void regularFileOnThePath() {
    writeFile("plain", OLD_FILE);
}

void folderInTheWay() {
    fs::create_directory("adir");
    writeFile("adir/1.lab", OLD_FILE);
}

// Root is bound by the file size limit too; the signal it raises would end
// the program instead of failing the write.
void smallFileSizeLimit() {
    writeFile("1.lab", OLD_FILE);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 100;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw Unavailable{lastError("setrlimit")};
}

// A second hard link keeps the save from replacing the file, so the old file
// itself would take as many bytes as the limit lets through.
void smallFileSizeLimitOnAFileWithTwoNames() {
    smallFileSizeLimit();
    if (link("1.lab", "twin.lab") != 0) throw Unavailable{lastError("link")};
}

void unreadableFile() {
    writeFile("secret.lab", OLD_FILE);
    fs::permissions("secret.lab", fs::perms::none);
    giveUpRoot();
    if (access("secret.lab", R_OK) == 0) throw Unavailable{"permission bits are not enforced"};
}

void emptyFile() {
    writeFile("empty.lab", {});
}

void namedPipe() {
    if (mkfifo("pipe", 0644) != 0) throw Unavailable{lastError("mkfifo")};
}

void symbolicLinkLoop() {
    if (symlink("loop", "loop") != 0) throw Unavailable{lastError("symlink")};
}

class WorkingFolder : public testing::WorkingFolderTest {
  protected:
    // A 20 x 30 maze with walls, so that every save has plenty to write.
    static void defineLargeMaze() {
        createMaze(program.maze, MAX_ROWS, MAX_COLUMNS);
        for (int row = 0; row < MAX_ROWS; ++row)
            program.maze.cells[row][row] = WALL;
    }

    ChildReport runCommand(Command command, const fs::path& keptFile, const fs::path& folder) {
        const std::optional<FileState> keptBefore = stateOf(keptFile);
        const std::set<std::string> entriesBefore = entriesOf(folder);
        const std::vector<std::string> mazeBefore = pictureOf(program.maze);
        const std::set<std::string> descriptorsBefore = openDescriptors();
        command == Command::Load ? loadCommand() : saveCommand();
        const bool descriptorsUnchanged = openDescriptors() == descriptorsBefore;
        ChildReport report;
        report.messages = messages;
        report.keptFileUnchanged = keptBefore.has_value() && stateOf(keptFile) == keptBefore;
        report.entriesUnchanged = entriesOf(folder) == entriesBefore;
        report.mazeUnchanged = pictureOf(program.maze) == mazeBefore;
        report.descriptorsUnchanged = descriptorsUnchanged;
        return report;
    }
};

class FileFailures : public WorkingFolder, public ::testing::WithParamInterface<FileFailure> {};

TEST_P(FileFailures, IsReportedAndHarmsNoFile) {
    const FileFailure& c = GetParam();
    defineLargeMaze();
    answerName(c.typed);
    const ChildReport report = runInChild([&] {
        c.arrange();
        return runCommand(c.command, c.keptFile, c.folder);
    });
    if (report.unavailable) GTEST_SKIP() << "cannot arrange this here: " << *report.unavailable;
    ASSERT_EQ(report.failure, "");
    EXPECT_EQ(report.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(report.keptFileUnchanged) << c.keptFile << " was replaced, cut or lost";
    EXPECT_TRUE(report.entriesUnchanged) << "a file was left behind or lost in " << c.folder;
    EXPECT_TRUE(report.mazeUnchanged);
    EXPECT_TRUE(report.descriptorsUnchanged) << "a file left open";
}

const FileFailure FILE_FAILURES[] = {
    {"SaveIntoReadOnlyFolder", Command::Save, "ro/1.lab", "ro/1.lab", "ro", readOnlyFolder,
     "Not save file \"ro/1.lab\"!"},
    {"SaveOntoReadOnlyFileSystem", Command::Save, "mnt/1.lab", "mnt/1.lab", "mnt",
     readOnlyFileSystem, "Not save file \"mnt/1.lab\"!"},
    {"SaveOntoFullFileSystem", Command::Save, "mnt/1.lab", "mnt/1.lab", "mnt", fullFileSystem,
     "Not save file \"mnt/1.lab\"!"},
    {"SaveOverFolder", Command::Save, "adir", "adir/1.lab", "adir", folderInTheWay,
     "Not save file \"adir\"!"},
    {"SaveBeyondFileSizeLimit", Command::Save, "1.lab", "1.lab", ".", smallFileSizeLimit,
     "Not save file \"1.lab\"!"},
    {"SaveInPlaceBeyondFileSizeLimit", Command::Save, "1.lab", "1.lab", ".",
     smallFileSizeLimitOnAFileWithTwoNames, "Not save file \"1.lab\"!"},
    {"SaveThroughRegularFile", Command::Save, "plain/1.lab", "plain", ".", regularFileOnThePath,
     "Not save file \"plain/1.lab\"!"},
    {"LoadWithoutReadPermission", Command::Load, "secret.lab", "secret.lab", ".", unreadableFile,
     "Not open file \"secret.lab\"!"},
    {"LoadFolder", Command::Load, "adir", "adir/1.lab", "adir", folderInTheWay,
     "Not open file \"adir\"!"},
    {"LoadEmptyFile", Command::Load, "empty.lab", "empty.lab", ".", emptyFile,
     "Not a labirint file!"},
    {"LoadNamedPipeNobodyWritesTo", Command::Load, "pipe", "pipe", ".", namedPipe,
     "Not open file \"pipe\"!"},
    {"LoadThroughRegularFile", Command::Load, "plain/1.lab", "plain", ".", regularFileOnThePath,
     "Not open file \"plain/1.lab\"!"},
    {"LoadSymbolicLinkToItself", Command::Load, "loop", "loop", ".", symbolicLinkLoop,
     "Not open file \"loop\"!"},
};

INSTANTIATE_TEST_SUITE_P(Files, FileFailures, ::testing::ValuesIn(FILE_FAILURES),
                         [](const auto& info) { return std::string(info.param.what); });

// --- Saving keeps what the file is ------------------------------------------------

// What a name in the folder is, as the user would see it with ls -l: the kind
// of entry (not followed when it is a link), its permissions, owner, group,
// link count, where a link points and the bytes of a regular file.
struct Identity {
    mode_t kind = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    std::string linkTarget;
    std::optional<Bytes> bytes;
    // The extended attributes, the ACL among them (system.posix_acl_access).
    std::map<std::string, std::string> attributes;
    bool operator==(const Identity&) const = default;
};

// A link's own attributes, not those of what it names.
std::map<std::string, std::string> attributesOf(const fs::path& path) {
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    const ssize_t listed = llistxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value(4096, '\0');
        const ssize_t size = lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        attributes[name] = value;
    }
    return attributes;
}

std::optional<Identity> identityOf(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    Identity identity{status.st_mode & S_IFMT,
                      status.st_mode & 07777,
                      status.st_uid,
                      status.st_gid,
                      status.st_nlink,
                      "",
                      std::nullopt,
                      attributesOf(path)};
    if (S_ISLNK(status.st_mode)) identity.linkTarget = fs::read_symlink(path).string();
    if (S_ISREG(status.st_mode)) identity.bytes = fileBytes(path);
    return identity;
}

std::string describe(const std::optional<Identity>& identity) {
    if (!identity) return "missing";
    std::ostringstream out;
    out << "kind " << std::oct << identity->kind << " mode " << identity->mode << std::dec
        << " owner " << identity->owner << ":" << identity->group << " links " << identity->links;
    if (!identity->linkTarget.empty()) out << " -> " << identity->linkTarget;
    if (identity->bytes) out << " " << identity->bytes->size() << " bytes";
    for (const auto& [name, value] : identity->attributes)
        out << " " << name << " (" << value.size() << " bytes)";
    return out.str();
}

struct SaveOverCase {
    const char* what;
    const char* typed;
    // Run in the child before the save: what lies at the name.
    void (*arrange)();
    // The names whose identity is compared before and after.
    std::vector<const char*> watched;
    // The names that take the maze's bytes, everything else about them kept;
    // none: the save is refused and nothing changes.
    std::vector<const char*> takingTheBytes;
};

void PrintTo(const SaveOverCase& c, std::ostream* out) {
    *out << c.what;
}

void aNamedPipe() {
    if (mkfifo("pipe", 0640) != 0) throw Unavailable{lastError("mkfifo")};
}

void aDeviceNode() {
    if (mknod("zero", S_IFCHR | 0666, makedev(1, 5)) != 0) throw Unavailable{lastError("mknod")};
}

void aFolderWithAFile() {
    fs::create_directory("adir");
    writeFile("adir/1.lab", OLD_FILE);
}

void ownedBy(const char* path, uid_t owner, mode_t mode) {
    if (chown(path, owner, owner) != 0 || chmod(path, mode) != 0) {
        throw Unavailable{lastError("giving the file away")};
    }
}

// A folder anyone may write to, as /tmp or a shared project folder is: only
// the file's own permissions may refuse the save.
void readOnlyFileOfRootInAnOpenFolder() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", 0, 0644);
    giveUpRoot(0777);
}

void writableFileOfRootInAnOpenFolder() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", 0, 0666);
    giveUpRoot(0777);
}

// The user may write the file but add nothing to its folder: no file can be
// made beside it.
void ownFileInAFolderClosedToNewFiles() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 0640);
    giveUpRoot(0555);
}

void readOnlyFileOfAnotherUser() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 0444);
}

void aFileWithTwoHardLinks() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 0640);
    if (link("1.lab", "twin.lab") != 0) throw Unavailable{lastError("link")};
}

void aLinkToAFile() {
    writeFile("real.lab", OLD_FILE);
    ownedBy("real.lab", NOBODY, 0600);
    if (symlink("real.lab", "link.lab") != 0) throw Unavailable{lastError("symlink")};
}

void aLinkToAFolder() {
    aFolderWithAFile();
    if (symlink("adir", "dlink") != 0) throw Unavailable{lastError("symlink")};
}

// The ACL user:1234:rw- beside the owner's rw-, the group's r-- and nothing
// for others, as setfacl -m u:1234:rw makes it (the mask rw-), and an
// attribute of the user's.
void aFileWithAnAclAndAnAttribute() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 0640);
    struct AclEntry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t NONE = 0xFFFFFFFF;
    const AclEntry entries[] = {
        {0x01, 6, NONE}, {0x02, 6, 1234}, {0x04, 4, NONE}, {0x10, 6, NONE}, {0x20, 0, NONE}};
    std::string acl(4, '\0');
    acl[0] = 2;  // the format's version, little-endian
    for (const AclEntry& entry : entries)
        acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    const std::string note = "drawn by hand";
    if (setxattr("1.lab", "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        setxattr("1.lab", "user.note", note.data(), note.size(), 0) != 0) {
        throw Unavailable{lastError("setting an ACL and an attribute")};
    }
}

// A file system with no inode left: no file can be made beside the old one.
void ownFileOnAFileSystemOutOfInodes() {
    mountSmallFileSystem("mnt", "size=64k,nr_inodes=8");
    if (chdir("mnt") != 0) throw Unavailable{lastError("chdir")};
    writeFile("1.lab", OLD_FILE);
    for (int filler = 0;; ++filler) {
        const std::string name = "filler" + std::to_string(filler);
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            if (errno != ENOSPC) throw Unavailable{lastError("using up the inodes")};
            break;
        }
        close(descriptor);
    }
}

// A name as long as a folder allows, which leaves no room for a suffix.
const std::string LONGEST_NAME = std::string(250, 'n') + ".lab";

void aLinkToAFileWithTheLongestName() {
    writeFile(LONGEST_NAME, OLD_FILE);
    if (symlink(LONGEST_NAME.c_str(), "long.lab") != 0) throw Unavailable{lastError("symlink")};
}

void aDanglingLink() {
    if (symlink("missing.lab", "dangling") != 0) throw Unavailable{lastError("symlink")};
}

// The kernel clears these bits, and a file's capabilities, on every write to
// it: a save that writes before it sets them loses them.
void ownSetuidProgram() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 04755);
    giveUpRoot(0777);
}

void ownSetgidFile() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 02775);
    giveUpRoot(0777);
}

void ownSetuidProgramWithTwoHardLinks() {
    ownSetuidProgram();
    if (link("1.lab", "twin.lab") != 0) throw Unavailable{lastError("link")};
}

// cap_net_raw+ep, as setcap writes it (revision 2 of the format, little-endian).
void capabilitiesOf(const char* path) {
    constexpr std::uint32_t REVISION_2_EFFECTIVE = 0x02000001;
    constexpr std::uint32_t NET_RAW = 1u << 13;
    const std::uint32_t capability[] = {REVISION_2_EFFECTIVE, NET_RAW, 0, 0, 0};
    if (setxattr(path, "security.capability", capability, sizeof capability, 0) != 0) {
        throw Unavailable{lastError("setting a file capability")};
    }
}

void aProgramWithACapability() {
    writeFile("1.lab", OLD_FILE);
    ownedBy("1.lab", NOBODY, 0755);
    capabilitiesOf("1.lab");
}

void aProgramWithACapabilityAndTwoHardLinks() {
    aProgramWithACapability();
    if (link("1.lab", "twin.lab") != 0) throw Unavailable{lastError("link")};
}

class SaveOver : public WorkingFolder, public ::testing::WithParamInterface<SaveOverCase> {};

TEST_P(SaveOver, KeepsTheFileOrRefusesIt) {
    const SaveOverCase& c = GetParam();
    defineLargeMaze();
    const bool refused = c.takingTheBytes.empty();
    answerName(c.typed, refused);
    const ChildReport report = runInChild([&] {
        c.arrange();
        std::vector<std::optional<Identity>> before;
        for (const char* name : c.watched)
            before.push_back(identityOf(name));
        const std::set<std::string> entriesBefore = entriesOf(".");
        const Bytes maze = encodeMazeFile(program.maze);
        ChildReport result = runCommand(Command::Save, c.watched.front(), ".");
        for (std::size_t i = 0; i < c.watched.size(); ++i) {
            std::optional<Identity> expected = before[i];
            for (const char* taking : c.takingTheBytes) {
                if (expected && std::string(taking) == c.watched[i]) expected->bytes = maze;
            }
            const std::optional<Identity> after = identityOf(c.watched[i]);
            if (after != expected) {
                result.differences.push_back(std::string(c.watched[i]) + ": expected " +
                                             describe(expected) + ", found " + describe(after));
            }
        }
        if (entriesOf(".") != entriesBefore) result.differences.push_back("the folder changed");
        return result;
    });
    if (report.unavailable) GTEST_SKIP() << "cannot arrange this here: " << *report.unavailable;
    ASSERT_EQ(report.failure, "");
    const std::vector<std::string> refusal = {std::string("Not save file \"") + c.typed + "\"!"};
    EXPECT_EQ(report.messages, refused ? refusal : std::vector<std::string>{});
    EXPECT_EQ(report.differences, std::vector<std::string>{});
    EXPECT_TRUE(report.descriptorsUnchanged) << "a file left open";
}

const SaveOverCase SAVES_OVER[] = {
    {"NamedPipe", "pipe", aNamedPipe, {"pipe"}, {}},
    {"DeviceNode", "zero", aDeviceNode, {"zero"}, {}},
    {"Folder", "adir", aFolderWithAFile, {"adir", "adir/1.lab"}, {}},
    {"ReadOnlyFileOfAnotherUserInAnOpenFolder",
     "1.lab",
     readOnlyFileOfRootInAnOpenFolder,
     {"1.lab"},
     {}},
    {"WritableFileOfAnotherUserInAnOpenFolder",
     "1.lab",
     writableFileOfRootInAnOpenFolder,
     {"1.lab"},
     {"1.lab"}},
    {"OwnFileInAFolderClosedToNewFiles",
     "1.lab",
     ownFileInAFolderClosedToNewFiles,
     {"1.lab"},
     {"1.lab"}},
    {"ReadOnlyFileOfAnotherUserAsRoot", "1.lab", readOnlyFileOfAnotherUser, {"1.lab"}, {"1.lab"}},
    {"HardLink", "1.lab", aFileWithTwoHardLinks, {"1.lab", "twin.lab"}, {"1.lab", "twin.lab"}},
    {"LinkToFile", "link.lab", aLinkToAFile, {"link.lab", "real.lab"}, {"real.lab"}},
    {"LinkToFolder", "dlink", aLinkToAFolder, {"dlink", "adir", "adir/1.lab"}, {}},
    {"DanglingLink", "dangling", aDanglingLink, {"dangling", "missing.lab"}, {}},
    {"FileWithAnAclAndAnAttribute", "1.lab", aFileWithAnAclAndAnAttribute, {"1.lab"}, {"1.lab"}},
    {"OwnFileOnAFileSystemOutOfInodes",
     "1.lab",
     ownFileOnAFileSystemOutOfInodes,
     {"1.lab"},
     {"1.lab"}},
    {"LinkToAFileWithTheLongestName",
     "long.lab",
     aLinkToAFileWithTheLongestName,
     {"long.lab", LONGEST_NAME.c_str()},
     {LONGEST_NAME.c_str()}},
    {"OwnSetuidProgram", "1.lab", ownSetuidProgram, {"1.lab"}, {"1.lab"}},
    {"OwnSetgidFile", "1.lab", ownSetgidFile, {"1.lab"}, {"1.lab"}},
    {"OwnSetuidProgramWithTwoHardLinks",
     "1.lab",
     ownSetuidProgramWithTwoHardLinks,
     {"1.lab", "twin.lab"},
     {"1.lab", "twin.lab"}},
    {"ProgramWithACapability", "1.lab", aProgramWithACapability, {"1.lab"}, {"1.lab"}},
    {"ProgramWithACapabilityAndTwoHardLinks",
     "1.lab",
     aProgramWithACapabilityAndTwoHardLinks,
     {"1.lab", "twin.lab"},
     {"1.lab", "twin.lab"}},
};

INSTANTIATE_TEST_SUITE_P(Names, SaveOver, ::testing::ValuesIn(SAVES_OVER),
                         [](const auto& info) { return std::string(info.param.what); });

// --- A save killed on its way ------------------------------------------------------

// How a save in a child process went, when the child was killed as it entered
// its n-th system call (counted from the start of the save).
enum class KilledSave { Killed, Finished, Failed, Untraceable };

// The child stops before the save; the test lets it through one system call
// at a time and sends SIGKILL as the chosen one begins, as a user's kill -9 or
// a machine that loses power could at any moment.
KilledSave saveKilledAtCall(int call, const Bytes& maze) {
    const pid_t child = fork();
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
        raise(SIGSTOP);
        _exit(writeMazeFile("1.lab", maze) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return KilledSave::Untraceable;
    }
    int entered = 0;
    int passOn = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, passOn);
        passOn = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            return WEXITSTATUS(status) == 0 ? KilledSave::Finished : KilledSave::Failed;
        }
        if (!WIFSTOPPED(status)) return KilledSave::Failed;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && ++entered == call) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return KilledSave::Killed;
        }
    }
}

// Killed at every system call of a save in turn, over a file that is there and
// where there is none: the name holds the old maze or the new one, never
// anything else, and no other file is left, but for a complete copy of the
// new maze in the one moment between giving the finished file a name and
// renaming it over the old one.
TEST_F(WorkingFolder, ASaveKilledAnywhereLeavesTheOldOrTheNewMazeAndNoOtherFile) {
    defineLargeMaze();
    const Bytes maze = encodeMazeFile(program.maze);
    for (const bool overAFile : {false, true}) {
        int copiesLeft = 0;
        int call = 1;
        for (;; ++call) {
            for (const std::string& name : entriesOf("."))
                fs::remove(name);
            if (overAFile) writeFile("1.lab", OLD_FILE);
            const KilledSave save = saveKilledAtCall(call, maze);
            if (save == KilledSave::Untraceable) GTEST_SKIP() << "no ptrace here";
            ASSERT_NE(save, KilledSave::Failed) << "at call " << call;
            const std::optional<Bytes> saved = fileBytes("1.lab");
            const bool oldOrNew = saved == maze || (overAFile ? saved == OLD_FILE : !saved);
            EXPECT_TRUE(oldOrNew) << "1.lab after a kill at call " << call;
            for (const std::string& name : entriesOf(".")) {
                if (name == "1.lab") continue;
                ++copiesLeft;
                EXPECT_TRUE(overAFile && fileBytes(name) == maze)
                    << name << " left by a kill at call " << call;
            }
            if (save == KilledSave::Finished) break;
        }
        EXPECT_EQ(fileBytes("1.lab"), maze);
        EXPECT_LE(copiesLeft, 1) << "of " << call << " calls";
        std::printf("save %s: killed at each of %d system calls, %d left a copy\n",
                    overAFile ? "over a file" : "to a new name", call - 1, copiesLeft);
    }
}

// Without /proc a save cannot give an unnamed file a name, so it makes its new
// file under a temporary name, as on a file system without unnamed files
// (FUSE, for one).
void hideProc() {
    enterPrivateMountNamespace();
    if (mount("mazewalk-test", "/proc", "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0) {
        throw Unavailable{lastError("mounting over /proc")};
    }
}

// Files of the program's kind of name that the next save must leave: one of
// another user's, one a save still running holds, and one by a name this
// program never gives. The running save's stays open, held, for as long as
// the process lives.
std::set<std::string> filesNotToRemove() {
    writeFile(".mazewalk-abcd1234", OLD_FILE);
    ownedBy(".mazewalk-abcd1234", NOBODY, 0600);
    writeFile(".mazewalk-efgh5678XyZ123", OLD_FILE);
    const int running = open(".mazewalk-efgh5678XyZ123", O_RDONLY | O_CLOEXEC);
    if (running < 0 || flock(running, LOCK_EX) != 0) throw Unavailable{lastError("flock")};
    writeFile(".mazewalk-notes", OLD_FILE);
    return entriesOf(".");
}

// On such a file system a save killed on its way leaves its temporary file,
// cut short or whole; the next save that succeeds in the folder removes it,
// and only such files of the user's own that no save still holds.
TEST_F(WorkingFolder, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    defineLargeMaze();
    const Bytes maze = encodeMazeFile(program.maze);
    const ChildReport report = runInChild([&] {
        hideProc();
        std::set<std::string> expected = filesNotToRemove();
        expected.insert("1.lab");
        ChildReport result;
        int leftBehind = 0;
        int call = 1;
        for (;; ++call) {
            writeFile("1.lab", OLD_FILE);
            const KilledSave save = saveKilledAtCall(call, maze);
            if (save == KilledSave::Untraceable) throw Unavailable{"no ptrace here"};
            if (save == KilledSave::Failed) {
                result.differences.push_back("the save failed at call " + std::to_string(call));
                break;
            }
            if (entriesOf(".") != expected) ++leftBehind;
            if (!writeMazeFile("1.lab", maze)) {
                result.differences.push_back("the save after call " + std::to_string(call) +
                                             " failed");
            }
            for (const std::string& name : entriesOf(".")) {
                if (expected.count(name) == 0) {
                    result.differences.push_back(name + " left after a kill at call " +
                                                 std::to_string(call));
                }
            }
            for (const std::string& name : expected) {
                if (!fs::exists(fs::symlink_status(name))) {
                    result.differences.push_back(name + " went at call " + std::to_string(call));
                }
            }
            if (save == KilledSave::Finished) break;
        }
        if (leftBehind == 0) result.differences.push_back("no kill left a file: nothing shown");
        std::printf("killed at each of %d system calls, %d left a file\n", call - 1, leftBehind);
        std::fflush(stdout);
        return result;
    });
    if (report.unavailable) GTEST_SKIP() << "cannot arrange this here: " << *report.unavailable;
    ASSERT_EQ(report.failure, "");
    EXPECT_EQ(report.differences, std::vector<std::string>{});
}

// A megabyte of noise behind a head of chosen bytes: only the head decides,
// and the noise never turns into a maze of the wrong size or a crash.
TEST_F(WorkingFolder, AMegabyteOfRandomBytesLoadsOnlyWhatItsHeadSays) {
    Bytes fiveBySeven = {5, 7};
    constexpr std::uint8_t FREE_BYTES[] = {2, 0, 255, 10, 3};
    for (int cell = 0; cell < 35; ++cell) {
        fiveBySeven.push_back(cell % 3 == 0 ? 1 : FREE_BYTES[cell % 5]);
    }
    struct Case {
        const char* what;
        Bytes head;
        std::vector<std::string> maze;  // empty: the old maze stays
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a 5 x 7 maze in front",
         fiveBySeven,
         {"#..#..#", "..#..#.", ".#..#..", "#..#..#", "..#..#."},
         {}},
        {"a negative count in front", {0xF3, 7}, {}, {"Not a labirint file!"}},
        {"counts past the limits in front", {90, 7}, {}, {"Not a labirint file!"}},
    };
    std::mt19937 noise(2026);
    for (const Case& c : cases) {
        resetProgramState();
        defineLargeMaze();
        messages.clear();
        const std::vector<std::string> before = pictureOf(program.maze);
        Bytes file = c.head;
        while (file.size() < (1u << 20))
            file.push_back(static_cast<std::uint8_t>(noise()));
        writeFile("noise.lab", file);
        console.pressKeys("Backspace Backspace Backspace Backspace Backspace");
        console.typeText("noise.lab");
        console.pressKeys(c.messages.empty() ? "Enter" : "Enter Esc");
        loadCommand();
        EXPECT_EQ(pictureOf(program.maze), c.maze.empty() ? before : c.maze) << c.what;
        EXPECT_EQ(messages, c.messages) << c.what;
        EXPECT_EQ(fileBytes("noise.lab"), file) << c.what;
        EXPECT_EQ(console.keysLeft(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace mazewalk
