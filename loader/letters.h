// How a run's files are written, for a repository that keeps letters.
#ifndef NDL_LOADER_LETTERS_H
#define NDL_LOADER_LETTERS_H

#include <cstdio>

// What the rest of a file holds outside its comments, from where its stream
// stands (past a byte-order mark): ASCII alone, UTF-8, bytes with no UTF-8
// letter (Latin-1 when undeclared), or UTF-8 letters beside bytes that are
// not (mixed: no reading stores it right).
struct FileLetters {
    enum Kind { Ascii, Utf8, Latin1, Mixed } kind = Ascii;
    int first_line = 0;   // the first letter beyond ASCII
    int latin1_line = 0;  // where the text stops being UTF-8
    int utf8_line = 0;    // the first UTF-8 letter beyond ASCII
    int wide_line = 0;    // Utf8: the first letter beyond Latin-1
    int c1_line = 0;      // the first byte from 0x80 to 0x9F, no Latin-1 letter
    int hole_line = 0;    // the first byte that WIN1252 leaves undefined
    bool readable = true;
};

// Reads the file to its end and puts the stream back where it stood.
FileLetters scan_letters(FILE *fp);

// Tells the run's repository how the run's files are written, before
// anything is stored. False, with the reason logged, when it cannot keep
// their letters: a byte the client encoding declared does not allow;
// undeclared, a file it cannot tell the encoding of, files in Latin-1 and
// UTF-8 both; a letter its database cannot hold, a file that cannot be
// read, or the layer's failure.
bool agree_letters(FILE *const *files, const char *const *paths, int count);

#endif
