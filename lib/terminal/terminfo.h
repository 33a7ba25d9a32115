// What TERM's terminfo entry says the terminal can do for runs of cells,
// read through the system's terminfo library (libtinfo).
//
// The renderer uses a capability only in the ECMA-48 form xterm and its kin
// give it (rep as the glyph and CSI n b, ech as CSI n X, el as CSI K), since
// it prepares those bytes itself; an entry that spells one differently, an
// unknown TERM or none keep to the plain sequences. The erases fill with the
// current background colour only where the entry has bce (background colour
// erase): without it they would leave the terminal's default colour.
#pragma once

namespace tui::terminal {

struct RunCapabilities {
    bool repeat = false;           // rep: the glyph before, n more times
    bool eraseCharacters = false;  // ech with bce: n blanks from the cursor
    bool eraseLine = false;        // el with bce: blanks to the end of the line
    bool operator==(const RunCapabilities&) const = default;
};

// The capabilities of the named terminal type; none for nullptr or a type
// the terminfo database does not know.
RunCapabilities runCapabilitiesFor(const char* term);

// How many colours the named terminal type has (colors); 0 for nullptr or a
// type the database does not know.
int coloursFor(const char* term);

}  // namespace tui::terminal
