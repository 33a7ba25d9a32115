/*
 * Turns the text of an address book into contacts and back, and moves that text between memory and
 * disk. Loading reads the file to its end, splits it into lines and each line into tab-separated
 * fields, and stops at the first line that does not fit. Saving formats the book in the same
 * shape, writes it to a temporary file in the target's directory and renames that over the target,
 * so a reader finds either the old book or the new one. Failed system calls become exceptions that
 * carry the text of errno.
 */
#include "contacts_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <tui/screen/text.h>

namespace contacts {

namespace {

constexpr std::array<Kind, 3> KINDS{Kind::Home, Kind::Work, Kind::Mobile};

std::optional<Kind> kindNamed(std::string_view name) {
    for (const Kind kind : KINDS) {
        if (kindName(kind) == name) return kind;
    }
    return std::nullopt;
}

// Gives one piece more than there are separators, so empty fields are kept: "Ann", TAB, TAB,
// "work" makes "Ann", "" and "work", and an empty text makes one empty piece. The pieces point
// into the text and last only as long as it does.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Reads errno, so it has to come straight after the failed call; where no call failed, the caller
// sets errno first.
FileError systemError(const std::string& what, const std::string& path) {
    return FileError(what + " " + path + ": " + std::strerror(errno));
}

// A file descriptor closed on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes it now, reporting the failure a close can bring.
    bool close() {
        // Cleared before the call, so the destructor does not close the same number again, even
        // when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string readWhole(int fd, const std::string& path) {
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A read may bring less than the buffer holds; only a count of 0 is the end of the file.
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw systemError("cannot read", path);
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void writeWhole(int fd, std::string_view text, const std::string& path) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            throw systemError("cannot write", path);
        }
        // A write may take only part of the text; the rest goes round again.
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

// The file a path names in the end: through every symbolic link. A missing
// file is itself; a dangling link, the file it would create.
std::string finalTarget(const std::string& path) {
    std::string target = path;
    // The limit makes a loop of links end in ELOOP instead of running for ever.
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
        std::array<char, PATH_MAX> link{};
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size() - 1);
        if (length < 0) throw systemError("cannot follow", path);
        const std::string named(link.data(), static_cast<std::size_t>(length));
        // A relative link counts from the directory the link is in: /home/a/book pointing to
        // ../b/book becomes /home/a/../b/book. An absolute one replaces the whole path.
        const std::size_t slash = target.rfind('/');
        target = named.starts_with('/') || slash == std::string::npos
                     ? named
                     : target.substr(0, slash + 1) + named;
    }
    errno = ELOOP;
    throw systemError("cannot follow", path);
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a new file gets: 0666 less the umask.
mode_t newFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

// These words also stand in the file, and kindNamed compares them exactly: changing one makes
// books already saved unreadable.
std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Work:
            return "work";
        case Kind::Mobile:
            return "mobile";
        case Kind::Home:
            break;
    }
    return "home";
}

std::string_view kindLabel(Kind kind) {
    switch (kind) {
        case Kind::Work:
            return "Work";
        case Kind::Mobile:
            return "Mobile";
        case Kind::Home:
            break;
    }
    return "Home";
}

NotAContact::NotAContact(std::size_t line)
    : std::runtime_error("line " + std::to_string(line) + " is not a contact"), line_(line) {}

std::optional<Contact> parseContact(std::string_view line) {
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != 3) return std::nullopt;
    for (const std::string_view field : fields) {
        if (!tui::screen::isClean(field)) return std::nullopt;
    }
    const std::optional<Kind> kind = kindNamed(fields[2]);
    if (!kind) return std::nullopt;
    return Contact{std::string(fields[0]), std::string(fields[1]), *kind};
}

std::vector<Contact> parseBook(std::string_view text) {
    std::vector<Contact> book;
    if (text.empty()) return book;
    // The last LF ends a line and does not begin another; left in, split would add an empty line,
    // which is no contact. Only one is dropped, so a blank line at the end still throws.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::size_t number = 0;
    for (const std::string_view line : split(text, '\n')) {
        ++number;
        std::optional<Contact> contact = parseContact(line);
        if (!contact) throw NotAContact(number);
        book.push_back(std::move(*contact));
    }
    return book;
}

// Nothing is escaped: a TAB or LF inside a field would change the shape of the line, so contacts
// must hold neither.
std::string formatBook(const std::vector<Contact>& book) {
    std::string text;
    for (const Contact& contact : book) {
        text.append(contact.name).append(1, '\t').append(contact.phone).append(1, '\t');
        text.append(kindName(contact.kind)).append(1, '\n');
    }
    return text;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool isPhoneCharacter(char32_t character) {
    return (character >= '0' && character <= '9') || character == ' ' || character == '+' ||
           character == '-' || character == '(' || character == ')';
}

std::vector<Contact> loadBook(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return {};
        throw systemError("cannot open", path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) throw systemError("cannot read", path);
    // A directory can be opened for reading, so it is turned away here with a reason of its own.
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        throw systemError("cannot read", path);
    }
    return parseBook(readWhole(file.get(), path));
}

void saveBook(const std::string& path, const std::vector<Contact>& book) {
    const std::string target = finalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // The rename would put a plain file in the place of a device or a pipe.
    if (exists && !S_ISREG(old.st_mode)) {
        errno = EINVAL;
        throw systemError("not a regular file:", path);
    }
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // Beside the target, because rename works only within one file system. For data/book.tsv the
    // template is data/.book.tsv.XXXXXX; mkstemp writes the real name into this string, which the
    // rename and the unlink then use.
    std::string temporary = directoryOf(target) + "/." + base + ".XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) throw systemError("cannot write beside", path);
    try {
        writeWhole(file.get(), formatBook(book), path);
        // Flushed before the rename: otherwise a crash could leave the book's name on a file whose
        // data never reached the disk.
        if (::fsync(file.get()) != 0) throw systemError("cannot write", path);
        // The mode after the data: a write would clear set-id bits again.
        const mode_t mode = exists ? static_cast<mode_t>(old.st_mode & 07777) : newFileMode();
        if (::fchmod(file.get(), mode) != 0) throw systemError("cannot set the mode of", path);
        // Closed before the rename, since a close can still report a failed write, and the old
        // file is then in place.
        if (!file.close()) throw systemError("cannot write", path);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throw systemError("cannot replace", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace contacts
