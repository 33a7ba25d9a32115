// The maze file: two count bytes (rows, columns) and one byte per cell in use,
// row by row, 1 for a wall and 2 for a free cell, with no header. It is kept
// in the DOS text form: a byte 10 is stored as 13, 10, and when read each pair
// 13, 10 stands for one 10. Start and target are not part of the file.
//
// The format is handled by pure functions over bytes; the file system by two
// small functions; the two commands ask for the name and report failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maze_grid.h"

namespace mazewalk {

// A typed file name is used up to this many characters.
inline constexpr std::size_t MAX_FILE_NAME_LENGTH = 12;

// What reading a maze file did to the maze.
enum class MazeFileReading {
    // The maze was replaced by the one in the file.
    Loaded,
    // The counts exceed 20 rows or 30 columns: the maze is unchanged.
    TooLarge,
    // The file ends before both counts, or a count is below 2 (0, 1, or a byte
    // of 128 or more, which counts as negative): the maze is unchanged. The
    // program never defines a maze of one row or column, so such a count is
    // taken as a file that is no maze at all.
    NotAMaze,
};

// The file of a maze: its counts (low bytes of rows and columns) and its cells
// in use, in DOS text form. A maze never defined gives the counts 0 and 0.
std::vector<std::uint8_t> encodeMazeFile(const Maze& maze);

// Reads the bytes of a maze file into the maze. On Loaded the maze exists with
// the file's size; a cell byte 1 is a wall, any other byte and any cell past
// the end of the file is free, and bytes after the last cell are ignored.
MazeFileReading decodeMazeFile(std::span<const std::uint8_t> bytes, Maze& maze);

// The name as the program uses it: the first 12 characters (code page 437
// bytes) of what was typed.
std::string cutFileName(std::string_view typed);

// The name for the file system: code page 437 converted to the locale's
// character set; none when the set cannot hold one of its characters (the
// empty-cell ░ the cursor was moved over, say, in an 8-bit set).
std::optional<std::string> fileSystemName(std::string_view cp437Name);

// The bytes of a regular file, as many as the largest maze file can need; none
// when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readMazeFile(const std::string& path);

// Puts the bytes into the file the name leads to, which keeps what it is: a
// symbolic link stays a link and the file it names takes the bytes, and an
// existing file keeps its permissions, owner, group and other hard links.
// Refused (false, nothing touched) when the name leads to anything but a
// regular file, through a dangling link, or to a file this process may not
// open for writing. The bytes go into a new file beside the old one, flushed
// to the disk and renamed over it, so a failed save leaves the old file as it
// was and no new file behind; the new file has no name until it is complete
// where the file system allows (elsewhere a temporary one), so that a program
// killed meanwhile leaves nothing either. It takes the old file's extended
// attributes, its ACL and capabilities among them, and its setuid and setgid
// bits, all after its bytes (a write clears them). Where a new file could not
// keep all of the old one's identity (more hard links, an owner this process
// may not give, an attribute it may not set, a folder closed to new files, a
// file system out of inodes), the old file is written in place, given back
// what the write cleared where this process may, and flushed before it is
// closed. A save that succeeds removes from its folder the temporary files
// that killed saves left, those of the user's own that no running save holds.
// Returns false on any failure.
bool writeMazeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Both commands take only the characters the locale's character set holds:
// any other is refused as it is typed.
//
// Asks "Which file to open" (proposing "1.lab") and replaces the maze with
// the one in the file. Shows nothing on success; a file that cannot be opened
// gets "Not open file \"NAME\"!", one that holds no maze (counts too small or
// too large, as any text has) "Not a labirint file!".
void loadCommand();

// Asks "Which file save to?" (proposing "1.lab") and writes the maze there;
// a save that fails is reported with "Not save file \"NAME\"!". Without a
// maze there is nothing to save: it says "Labirint's not exist" and asks
// nothing.
void saveCommand();

}  // namespace mazewalk
