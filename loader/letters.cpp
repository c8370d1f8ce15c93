// The letters of a run's files, as a repository that keeps letters (a
// server database) must be told them: a file that is valid UTF-8 is UTF-8,
// any other Latin-1, or UTF-8 with stray bytes when that explains it
// better (see judged_mixed()). Only what a load may store counts: a
// comment's bytes are never stored, so they never tell a file's encoding.
// A repository that keeps bytes (a SQLite file) is told nothing, and no
// file is read twice for it.
#include "letters.h"

#include <cstdio>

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

// A file that is not UTF-8 is Latin-1, or UTF-8 with a few bytes that are
// not (a line pasted from a Latin-1 file): whichever explains its 8-bit
// bytes better. Latin-1 text forms a UTF-8 letter by accident where a
// capital (\xC4-\xDF: Ä, É, Ü, ß...) stands before a sign (a no-break
// space, «, °, º...): a letter from U+0100 to U+07FF, weak evidence. It
// forms one alone: two such letters in a row are a word of UTF-8 (Greek,
// Cyrillic), not a capital and a sign twice over. So where every 8-bit byte
// is a printable Latin-1 letter (none from \x80 to \x9F, which Latin-1 text
// does not hold), a weak letter with no letter beside it weighs nothing. A
// letter from U+00A0 to U+00FF (Â or Ã before a sign) or of three or four
// bytes (a small letter before two signs) hardly comes by accident, and is
// what UTF-8 text holds most: strong evidence, weighing four times. The
// file is UTF-8 with stray bytes when the evidence outweighs twice its stray
// bytes: its letters, weighed so, outnumber them. Misjudged as Latin-1 a
// UTF-8 file would be stored twice encoded, and misjudged the other way a
// Latin-1 file is only refused, so a tie is refused.
struct Evidence {
    unsigned long long weak = 0;    // bytes of weak letters
    unsigned long long joined = 0;  // of those, bytes of letters beside another letter
    unsigned long long strong = 0;  // bytes of strong letters
    unsigned long long stray = 0;   // 8-bit bytes in no letter
    bool control = false;           // a byte from \x80 to \x9F
};

bool judged_mixed(const Evidence &e) {
    unsigned long long weak = e.control ? e.weak : e.joined;
    return weak + 4 * e.strong >= 2 * e.stray;
}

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
    int have = 0;           // its bytes read so far
    unsigned long cp = 0;   // the letter read so far
    unsigned long min = 0;  // its least value: a longer form is not UTF-8
    int letter_line = 0;
    bool cr = false;  // a CR inside a letter of a quoted text, its LF awaited
    Evidence e;
    // Where the letter read starts and the last valid one ended, counted in
    // bytes; the bytes of a lone weak letter, until a letter follows it.
    long long at_byte = -1, lead = 0, last = -2;
    unsigned long long lone = 0;
    auto not_utf8 = [&](int where, int bytes) {
        if (!out.latin1_line) out.latin1_line = where;
        e.stray += bytes;
    };
    unsigned char buf[16384];
    size_t n;
    // Every byte counts: a file's last stray byte may tip its judgment.
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            unsigned char b = buf[i];
            ++at_byte;
            if (at == Comment) {
                if (b == '\n') ++line, at = Gap;
                continue;
            }
            if ((b & 0xE0) == 0x80) e.control = true;
            if (need > 0) {
                // A quoted text's line ends (LF, CR LF) are not stored: a
                // letter goes on past them, as its value holds it.
                if (cr) {
                    cr = false;
                    if (b == '\n') {
                        ++line;
                        continue;
                    }
                    not_utf8(letter_line, have);  // a CR alone is stored
                    need = 0;
                } else if ((b & 0xC0) == 0x80) {
                    cp = (cp << 6) | (b & 0x3F);
                    ++have;
                    if (--need > 0) continue;
                    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
                        not_utf8(letter_line, have);
                    } else {
                        if (!out.utf8_line) out.utf8_line = letter_line;
                        if (cp > 0xFF && !out.wide_line) out.wide_line = letter_line;
                        bool beside = lead == last + 1;
                        last = at_byte;
                        if (beside) e.joined += lone;
                        lone = 0;
                        if (have > 2 || (cp >= 0xA0 && cp <= 0xFF)) {
                            e.strong += have;
                        } else {
                            e.weak += have;
                            (beside ? e.joined : lone) += have;
                        }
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
                    not_utf8(letter_line, have);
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
            lead = at_byte;
            have = 1;
            if (!out.first_line) out.first_line = line;
            if (b >= 0xC2 && b <= 0xDF) {
                need = 1, cp = b & 0x1F, min = 0x80;
            } else if (b >= 0xE0 && b <= 0xEF) {
                need = 2, cp = b & 0x0F, min = 0x800;
            } else if (b >= 0xF0 && b <= 0xF4) {
                need = 3, cp = b & 0x07, min = 0x10000;
            } else {
                not_utf8(line, 1);
            }
        }
    }
    // A letter cut short by the end of the file.
    if (need > 0) not_utf8(letter_line, have);
    out.kind = out.latin1_line ? FileLetters::Latin1 : out.utf8_line ? FileLetters::Utf8 : FileLetters::Ascii;
    if (out.kind == FileLetters::Latin1) {
        out.wide_line = 0;
        out.mixed = out.utf8_line && judged_mixed(e);
    }
    out.readable = !std::ferror(fp) && std::fseek(fp, start, SEEK_SET) == 0;
    std::clearerr(fp);
    return out;
}

bool agree_letters(FILE *const *files, const char *const *paths, int count) {
    int held = OCIX_LETTERS_BYTES;
    std::snprintf(g_tablename, sizeof g_tablename, "%s", "text encoding");
    sword status = ocix_repository_letters(svchp, errhp, &held);
    if (status != OCI_SUCCESS) {
        checkerr(errhp, status);
        return false;
    }
    g_tablename[0] = '\0';
    if (held == OCIX_LETTERS_BYTES) return true;
    int latin1 = -1, utf8 = -1;  // the first file of each kind
    FileLetters seen[2];
    for (int i = 0; i < count; ++i) {
        FileLetters f = scan_letters(files[i]);
        if (!f.readable) {
            logmsg("ERROR: File cannot be read to its end: %s \n", paths[i]);
            return false;
        }
        // Read as Latin-1, its UTF-8 letters would be stored twice encoded.
        if (f.mixed) {
            logmsg("ERROR: File holds a byte that is not UTF-8 @ line %d among UTF-8 letters (the first @ line %d): "
                   "%s; save the file in one encoding (UTF-8) and parse it again \n",
                   f.latin1_line, f.utf8_line, paths[i]);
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
