// The letters of a run's files, as a repository that keeps letters (a
// server database) must be told them. A client encoding the user declared
// is taken as given: a byte it does not allow is refused. Undeclared, a
// file that is valid UTF-8 is UTF-8, one with no UTF-8 letter Latin-1, and
// any other is refused: the same bytes may be a Latin-1 file whose letters
// form a UTF-8 letter by accident, or a UTF-8 file with a stray byte, and
// only its writer knows which. Only what a load may store counts: a
// comment's bytes are never stored, so they never tell a file's encoding.
// A repository that keeps bytes (a SQLite file) is told nothing, and no
// file is read twice for it.
#include "letters.h"

#include <cstdio>
#include <cstring>

#include "database.h"
#include "runstate.h"
#include "tokenizer.h"

namespace {

// The bytes as the tokenizer parts them: what ends a word (a blank or
// punctuation), a line, a quoted text, and what may open a comment.
enum ByteClass : unsigned char { kWordByte, kBlank, kNewline, kQuote, kDash, kHigh };
struct ByteClasses {
    unsigned char k[256];
    constexpr ByteClasses() : k() {
        for (int i = 0x80; i < 256; ++i) k[i] = kHigh;
        for (char c : kTokenBlanks) k[static_cast<unsigned char>(c)] = kBlank;
        for (const char *p = kTokenPunct; *p; ++p) k[static_cast<unsigned char>(*p)] = kBlank;
        k[static_cast<unsigned char>('\n')] = kNewline;
        k[static_cast<unsigned char>('"')] = kQuote;
        k[static_cast<unsigned char>('-')] = kDash;
    }
};
constexpr ByteClasses classes;

// The bytes that WIN1252 leaves undefined: every other is a letter, a sign
// or a control of it.
constexpr bool win1252_hole(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Whether the rest of the file holds no 8-bit byte: then nothing of it is
// beyond ASCII, comment or not, and the walk below would find nothing.
// Most files are so. On a 3 MB load into a server this pass took 0.77M
// instructions where the walk took 77M (the client's whole run 0.88x); a
// 10 MB first load took 0.95x the wall time (medians of 15 alternating
// pairs). False too where it could not read to the end: the walk says why.
bool ascii_throughout(FILE *fp) {
    unsigned char buf[16384];  // as the walk's: a host thread's stack may be small
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        unsigned char high = 0;
        for (size_t i = 0; i < n; ++i) high |= buf[i];
        if (high & 0x80) return false;
    }
    return !std::ferror(fp);
}

}  // namespace

FileLetters scan_letters(FILE *fp) {
    FileLetters out;
    long start = std::ftell(fp);
    if (start < 0) {
        out.readable = false;
        return out;
    }
    if (ascii_throughout(fp)) {
        out.readable = std::fseek(fp, start, SEEK_SET) == 0;
        return out;
    }
    if (std::fseek(fp, start, SEEK_SET) != 0) {
        out.readable = false;
        std::clearerr(fp);
        return out;
    }
    int line = 1;
    // Where the tokenizer would stand: between tokens, in a word, in a
    // word that is "-" so far, in a comment, in a quoted text.
    enum { Gap, Word, Dash, Comment, Quoted } at = Gap;
    int need = 0;           // continuation bytes the letter still needs
    unsigned long cp = 0;   // the letter read so far
    unsigned long min = 0;  // its least value: a longer form is not UTF-8
    int letter_line = 0;
    bool cr = false;  // a CR inside a letter of a quoted text, its LF awaited
    auto not_utf8 = [&](int where) {
        if (!out.latin1_line) out.latin1_line = where;
    };
    unsigned char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            unsigned char b = buf[i];
            if (at == Comment) {
                if (b == '\n') ++line, at = Gap;
                continue;
            }
            if ((b & 0xE0) == 0x80) {
                if (!out.c1_line) out.c1_line = line;
                if (!out.hole_line && win1252_hole(b)) out.hole_line = line;
            }
            if (need > 0) {
                // A quoted text's line ends (LF, CR LF) are not stored: a
                // letter goes on past them, as its value holds it.
                if (cr) {
                    cr = false;
                    if (b == '\n') {
                        ++line;
                        continue;
                    }
                    not_utf8(letter_line);  // a CR alone is stored
                    need = 0;
                } else if ((b & 0xC0) == 0x80) {
                    cp = (cp << 6) | (b & 0x3F);
                    if (--need > 0) continue;
                    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
                        not_utf8(letter_line);
                    } else {
                        if (!out.utf8_line) out.utf8_line = letter_line;
                        if (cp > 0xFF && !out.wide_line) out.wide_line = letter_line;
                    }
                    continue;
                } else if (at == Quoted && b == '\n') {
                    ++line;
                    continue;
                } else if (at == Quoted && b == '\r') {
                    cr = true;
                    continue;
                } else {
                    // The letter ends short; this byte starts afresh.
                    not_utf8(letter_line);
                    need = 0;
                }
            }
            switch (classes.k[b]) {
            case kNewline:
                ++line;
                [[fallthrough]];
            case kBlank:
                if (at != Quoted) at = Gap;
                continue;
            case kQuote:
                at = at == Gap ? Quoted : at == Quoted ? Gap : Word;
                continue;
            case kDash:
                if (at == Gap) at = Dash;
                else if (at == Dash) at = Comment;
                continue;
            case kWordByte:
                if (at != Quoted) at = Word;
                continue;
            default:
                if (at != Quoted) at = Word;
                break;
            }
            letter_line = line;
            if (!out.first_line) out.first_line = line;
            if (b >= 0xC2 && b <= 0xDF) {
                need = 1, cp = b & 0x1F, min = 0x80;
            } else if (b >= 0xE0 && b <= 0xEF) {
                need = 2, cp = b & 0x0F, min = 0x800;
            } else if (b >= 0xF0 && b <= 0xF4) {
                need = 3, cp = b & 0x07, min = 0x10000;
            } else {
                not_utf8(line);
            }
        }
    }
    // A letter cut short by the end of the file.
    if (need > 0) not_utf8(letter_line);
    out.kind = !out.latin1_line ? (out.utf8_line ? FileLetters::Utf8 : FileLetters::Ascii)
               : out.utf8_line  ? FileLetters::Mixed
                                : FileLetters::Latin1;
    if (out.latin1_line) out.wide_line = 0;
    out.readable = !std::ferror(fp) && std::fseek(fp, start, SEEK_SET) == 0;
    std::clearerr(fp);
    return out;
}

namespace {

// What the client checks of a declared encoding, by the server's name of
// it: UTF-8's validity; the bytes WIN1252 leaves undefined; nothing in
// LATIN1 and LATIN9, where every byte is a letter or a control. The server
// converts from any other, and its refusal of a byte fails the load.
enum class Declared { None, Utf8, Win1252, Unchecked };

Declared declared_kind(const char *name) {
    if (!*name) return Declared::None;
    if (std::strcmp(name, "UTF8") == 0) return Declared::Utf8;
    if (std::strcmp(name, "WIN1252") == 0) return Declared::Win1252;
    return Declared::Unchecked;
}

}  // namespace

bool agree_letters(FILE *const *files, const char *const *paths, int count) {
    int held = OCIX_LETTERS_BYTES;
    char declared[OCIX_ENCODING_NAME] = "";
    std::snprintf(g_tablename, sizeof g_tablename, "%s", "text encoding");
    sword status = ocix_repository_letters(svchp, errhp, &held, declared, sizeof declared);
    if (status != OCI_SUCCESS) {
        checkerr(errhp, status);
        return false;
    }
    g_tablename[0] = '\0';
    Declared as = declared_kind(declared);
    if (as == Declared::Unchecked || (as == Declared::None && held == OCIX_LETTERS_BYTES)) return true;
    int latin1 = -1, utf8 = -1;  // the first file of each kind
    FileLetters seen[2];
    for (int i = 0; i < count; ++i) {
        FileLetters f = scan_letters(files[i]);
        if (!f.readable) {
            logmsg("ERROR: File cannot be read to its end: %s \n", paths[i]);
            return false;
        }
        if (as != Declared::None) {
            int bad = as == Declared::Utf8 ? f.latin1_line : f.hole_line;
            if (bad) {
                logmsg("ERROR: File holds a byte that the declared client encoding (%s) does not allow @ line %d: %s; "
                       "save the file in %s, or declare the encoding it is saved in (PGCLIENTENCODING, or "
                       "client_encoding in the repository's name) \n",
                       declared, bad, paths[i], declared);
                return false;
            }
        } else if (f.kind == FileLetters::Mixed) {
            // Read as Latin-1, its UTF-8 letters would be stored twice
            // encoded; read as UTF-8, its other bytes are refused.
            logmsg("ERROR: File holds a byte that is not UTF-8 @ line %d and a UTF-8 letter @ line %d: %s; save the "
                   "file as UTF-8, or declare its encoding (PGCLIENTENCODING=LATIN1), and parse it again \n",
                   f.latin1_line, f.utf8_line, paths[i]);
            return false;
        } else if (f.kind == FileLetters::Latin1 && f.c1_line) {
            // The server would store it as an invisible control.
            logmsg("ERROR: File holds a byte from 0x80 to 0x9F, no Latin-1 letter, @ line %d: %s; Windows puts its "
                   "euro sign, dashes and curly quotes there: declare its encoding (PGCLIENTENCODING=WIN1252), or "
                   "save the file as UTF-8, and parse it again \n",
                   f.c1_line, paths[i]);
            return false;
        }
        if (f.kind == FileLetters::Utf8 && f.wide_line && held == OCIX_LETTERS_LATIN1) {
            logmsg("ERROR: File holds a letter that the repository's database (LATIN1) cannot hold @ line %d: %s; "
                   "write the line without it, or keep the repository in a database whose encoding is UTF8 \n",
                   f.wide_line, paths[i]);
            return false;
        }
        if (f.kind == FileLetters::Latin1 && latin1 < 0) latin1 = i, seen[0] = f;
        if (f.kind == FileLetters::Utf8 && utf8 < 0) utf8 = i, seen[1] = f;
    }
    // Declared, the server converts from it: nothing to tell.
    if (as != Declared::None) return true;
    // One run, one encoding: the server could not tell whose letters a
    // stored row holds.
    if (latin1 >= 0 && utf8 >= 0) {
        logmsg("ERROR: File is Latin-1 text @ line %d: %s, and %s is UTF-8 text @ line %d; save the files in one "
               "encoding (UTF-8) and parse them again \n",
               seen[0].latin1_line, paths[latin1], paths[utf8], seen[1].first_line);
        return false;
    }
    std::snprintf(g_tablename, sizeof g_tablename, "%s", "text encoding");
    status = ocix_text_encoding(svchp, errhp, latin1 >= 0 ? OCIX_TEXT_LATIN1 : OCIX_TEXT_UTF8);
    if (status != OCI_SUCCESS) {
        checkerr(errhp, status);
        return false;
    }
    g_tablename[0] = '\0';
    return true;
}
