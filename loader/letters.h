// How a run's files are written, for a repository that keeps letters.
#ifndef NDL_LOADER_LETTERS_H
#define NDL_LOADER_LETTERS_H

#include <cstdio>

// What the rest of a file holds outside its comments, from where its stream
// stands (past a byte-order mark): ASCII alone, UTF-8, or anything else,
// which is Latin-1 unless its UTF-8 letters outweigh the bytes that are not
// (mixed).
struct FileLetters {
    enum Kind { Ascii, Utf8, Latin1 } kind = Ascii;
    int first_line = 0;   // the first letter beyond ASCII
    int latin1_line = 0;  // Latin1: where the text stops being UTF-8
    int utf8_line = 0;    // the first UTF-8 letter beyond ASCII (in Latin1, a pair by accident or a mixture)
    int wide_line = 0;    // Utf8: the first letter beyond Latin-1
    bool mixed = false;   // Latin1: UTF-8 letters with stray bytes, which no reading stores right
    bool readable = true;
};

// Reads the file to its end and puts the stream back where it stood.
FileLetters scan_letters(FILE *fp);

// Tells the run's repository how the run's files are written, before
// anything is stored. False, with the reason logged, when it cannot keep
// their letters: a letter its database cannot hold, files in Latin-1 and
// UTF-8 both, a file that mixes UTF-8 letters with other bytes, a file
// that cannot be read, or the layer's failure.
bool agree_letters(FILE *const *files, const char *const *paths, int count);

#endif
