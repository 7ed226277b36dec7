/*
 * Holds the wording of the speed advice as constant rows of rule, piece and text, with a lookup
 * that runs in the compiler. A caller names a rule and a piece, `text` walks the rows from the
 * top, and the first row matching both keys gives its wording. The result is a view of a string
 * literal, so nothing is allocated or freed and the view stays valid for the whole run. Many rows
 * are fragments whose spaces, capitals and punctuation fit the values put around them, so a row
 * should be changed together with the rows it is read with.
 */
#pragma once

#include <array>
#include <string_view>

// Every text the speed advice writes, in one table: per rule (by its suggestion id), the pieces
// its sentences are joined from. Texts use typographic apostrophes and put code between
// backticks. A piece is looked up at compile time, so a misspelt key does not build.
namespace talvix::speedadvice {

// One row of the table. It stays a plain aggregate of views so that the rows can be written with
// braces and read in a constant expression. The order of the members matters: rows are filled by
// position, and because all three have the same type, swapping two members or two values still
// compiles. The mistake then shows only when a key is no longer found, or when a key appears as
// wording.
struct TextPiece {
    // First half of the key, compared exactly, letter case and hyphens included. Piece names such
    // as "title", "why" and "how" recur under many rules, so this member is what tells the "why"
    // of "cache" from the "why" of "fonts". Renaming a rule here means renaming it in all of its
    // rows and in each lookup that names it.
    std::string_view rule;
    // Second half of the key, unique within its rule. It is a label for the lookup and is not part
    // of the wording, so it may hold spaces, as in "title one" or "how scripts". Some names tell
    // the place in a sentence: under "redirects", the pieces "title", "twice" and "title end" read
    // together as "The address redirects twice before the page loads".
    std::string_view piece;
    // The wording, including the spaces it needs at its ends: " px wide, shown at " starts and
    // ends with one so that a number fits on both sides. Trimming such a row would run words and
    // numbers together. With UTF-8 literals, `size()` counts bytes and not characters: a
    // typographic apostrophe alone takes three.
    std::string_view text;
};

// The row type and the number of rows are deduced from the braces, so adding a row needs no count
// to be kept in step. `inline` lets every source that includes the header share one table.
// Singular and plural rows carry the verb where a title needs one: "text files are" before " sent
// without compression" gives "Three text files are sent without compression" for a count of 3.
// Figures inside the wording, such as 600 ms or 1500 elements, are plain text with no link to a
// constant, so a changed limit needs its sentence changed by hand.
inline constexpr std::array texts{
    // Shared by every rule: counts written as words, durations, cache lifetimes.
    TextPiece{"", "one", "One"},
    TextPiece{"", "two", "Two"},
    TextPiece{"", "three", "Three"},
    TextPiece{"", "four", "Four"},
    TextPiece{"", "five", "Five"},
    TextPiece{"", "six", "Six"},
    TextPiece{"", "seven", "Seven"},
    TextPiece{"", "eight", "Eight"},
    TextPiece{"", "nine", "Nine"},
    TextPiece{"", "milliseconds", " ms"},
    TextPiece{"", "seconds", " s"},
    TextPiece{"", "no cache", "no cache time"},
    TextPiece{"", "minutes", " min"},
    TextPiece{"", "hours", " h"},
    TextPiece{"", "one day", "1 day"},
    TextPiece{"", "days", " days"},
    TextPiece{"", "saves", "Saves about "},
    TextPiece{"", "shrinks to", " → about "},

    TextPiece{"large-pictures", "title main", "The main picture is larger than it’s shown"},
    TextPiece{"large-pictures", "title one", "One picture is larger than it’s shown"},
    TextPiece{"large-pictures", "singular", "picture"},
    TextPiece{"large-pictures", "plural", "pictures"},
    TextPiece{"large-pictures", "title", " are larger than they’re shown"},
    TextPiece{"large-pictures", "wide", " px wide, shown at "},
    TextPiece{"large-pictures", "then", " · "},
    TextPiece{"large-pictures", "why",
              "The extra detail is downloaded and then thrown away. Sizes here allow for sharp screens."},
    TextPiece{"large-pictures", "how",
              "Save versions close to the size they’re shown, and list them with `srcset` so each screen picks the "
              "right one."},
    TextPiece{"large-pictures", "passed", "Pictures fit the space they’re shown in"},

    TextPiece{"heavy-pictures", "singular", "picture"},
    TextPiece{"heavy-pictures", "plural", "pictures"},
    TextPiece{"heavy-pictures", "title", " could be compressed more"},
    TextPiece{"heavy-pictures", "why",
              "Saving these again at 80% quality looks almost the same and takes much less space."},
    TextPiece{"heavy-pictures", "how", "Compress them, or save them as WebP or AVIF, which are smaller still."},

    TextPiece{"compression", "singular", "text file is"},
    TextPiece{"compression", "plural", "text files are"},
    TextPiece{"compression", "title", " sent without compression"},
    TextPiece{"compression", "why", "Text shrinks a lot when it’s compressed, and browsers unpack it instantly."},
    TextPiece{"compression", "how",
              "Turn on Brotli or gzip for HTML, CSS and JavaScript on your server or CDN. It’s usually one setting."},
    TextPiece{"compression", "passed", "Text files are compressed"},

    TextPiece{"blocking", "singular", "file keeps"},
    TextPiece{"blocking", "plural", "files keep"},
    TextPiece{"blocking", "title", " the page blank"},
    TextPiece{"blocking", "summary", "Nothing can show until "},
    TextPiece{"blocking", "script", "script"},
    TextPiece{"blocking", "stylesheet", "stylesheet"},
    TextPiece{"blocking", "arrives", " · arrives at "},
    TextPiece{"blocking", "why",
              "The browser waits for stylesheets and scripts in the page’s head before it draws anything."},
    TextPiece{"blocking", "how scripts", "Add `defer` to scripts that don’t have to run first. "},
    TextPiece{"blocking", "how styles",
              "Put the few styles the top of the page needs in the page itself, and load the rest after it."},
    TextPiece{"blocking", "passed", "Nothing in the page’s head holds it up"},

    TextPiece{"redirects", "title one", "The address redirects before the page loads"},
    TextPiece{"redirects", "title", "The address redirects "},
    TextPiece{"redirects", "twice", "twice"},
    TextPiece{"redirects", "times", " times"},
    TextPiece{"redirects", "title end", " before the page loads"},
    TextPiece{"redirects", "summary", "Each redirect is an extra trip"},
    TextPiece{"redirects", "why", "Visitors wait for every redirect before the page starts to arrive."},
    TextPiece{"redirects", "how",
              "Link straight to the final address, and make older addresses redirect to it in one step."},
    TextPiece{"redirects", "passed", "No redirects before the page"},

    TextPiece{"answer", "title", "The server is slow to answer"},
    TextPiece{"answer", "summary", "It took "},
    TextPiece{"answer", "summary end", ", not counting the slower connection"},
    TextPiece{"answer", "why", "Nothing can start until the page itself arrives. Under 600 ms is good."},
    TextPiece{"answer", "how",
              "Cache the finished page on the server or a CDN, so it isn’t built again for every visitor."},
    TextPiece{"answer", "passed", "The server answers quickly: "},

    TextPiece{"main-lazy", "title", "The main picture is lazy-loaded"},
    TextPiece{"main-lazy", "summary", "It starts later than it could"},
    TextPiece{"main-lazy", "why",
              "The browser waits to see whether a lazy picture is on screen before it asks for it."},
    TextPiece{"main-lazy", "how", "Remove `loading=\"lazy\"` from the main picture, and add `fetchpriority=\"high\"`."},
    TextPiece{"main-lazy", "passed", "The main picture isn’t lazy-loaded"},

    TextPiece{"main-late", "title", "The main picture is found late"},
    TextPiece{"main-late", "summary", "It isn’t in the page’s HTML"},
    TextPiece{"main-late", "why",
              "A script or stylesheet has to arrive first before the browser knows about this picture."},
    TextPiece{"main-late", "how",
              "Put the picture in the HTML as an `<img>`, or add `<link rel=\"preload\" as=\"image\">` for it."},

    TextPiece{"lazy", "title", "Pictures further down load straight away"},
    TextPiece{"lazy", "summary", " could wait"},
    TextPiece{"lazy", "why", "Pictures below the first screen compete with the main content for the connection."},
    TextPiece{"lazy", "how",
              "Add `loading=\"lazy\"` to pictures below the first screen. Never add it to the main picture."},
    TextPiece{"lazy", "passed", "Pictures further down don’t compete with the top"},

    TextPiece{"busy", "title", "Scripts keep the page busy"},
    TextPiece{"busy", "summary", " on this computer"},
    TextPiece{"busy", "item", "Times a script held the page"},
    TextPiece{"busy", "why",
              "While a long script runs, taps and scrolling wait. Most phones are slower than this computer, so expect "
              "longer there."},
    TextPiece{"busy", "how",
              "Split long work into smaller pieces, remove scripts you don’t need, and run the rest after the page has "
              "appeared."},
    TextPiece{"busy", "passed", "Scripts leave the page free to respond"},

    TextPiece{"jumps", "title", "The page jumps while it loads"},
    TextPiece{"jumps", "summary", "Moves by "},
    TextPiece{"jumps", "summary where", ", where "},
    TextPiece{"jumps", "summary end", " or less is good"},
    TextPiece{"jumps", "moved", "moved at "},
    TextPiece{"jumps", "why",
              "Something arrives late and pushes the rest of the page, so people lose their place or tap the wrong "
              "thing."},
    TextPiece{"jumps", "how",
              "Leave room for banners, adverts and pictures before they arrive, and don’t add anything above what’s "
              "already showing."},
    TextPiece{"jumps", "passed", "The page stays still while it loads"},

    TextPiece{"sizes", "singular", "picture has"},
    TextPiece{"sizes", "plural", "pictures have"},
    TextPiece{"sizes", "title", " no size set"},
    TextPiece{"sizes", "summary", "Can make the page jump"},
    TextPiece{"sizes", "why",
              "Without a width and height, the browser can’t leave room for a picture before it arrives."},
    TextPiece{"sizes", "how", "Add `width` and `height` to each `<img>`."},
    TextPiece{"sizes", "passed", "Every picture has its size set"},

    TextPiece{"cache", "title", "Files aren’t kept for the next visit"},
    TextPiece{"cache", "singular", "file"},
    TextPiece{"cache", "plural", "files"},
    TextPiece{"cache", "why", "Without a long cache time, returning visitors download or check these files again."},
    TextPiece{"cache", "how",
              "Send `Cache-Control: max-age=31536000, immutable` for files whose name changes with each version."},
    TextPiece{"cache", "passed", "Files are kept for the next visit"},

    TextPiece{"fonts", "title", "Text waits for web fonts"},
    TextPiece{"fonts", "singular", "font"},
    TextPiece{"fonts", "plural", "fonts"},
    TextPiece{"fonts", "why", "Until these fonts arrive, their text can be invisible."},
    TextPiece{"fonts", "how", "Add `font-display: swap` to each `@font-face`, so text shows in a standard font first."},
    TextPiece{"fonts", "passed", "No web fonts hold up the text"},

    TextPiece{"failed", "singular", "file"},
    TextPiece{"failed", "plural", "files"},
    TextPiece{"failed", "title", " failed to load"},
    TextPiece{"failed", "summary", "The page asks for files that aren’t there"},
    TextPiece{"failed", "status", "HTTP "},
    TextPiece{"failed", "why", "Each one costs a trip and may leave part of the page missing."},
    TextPiece{"failed", "how", "Restore the file, or remove the reference to it."},
    TextPiece{"failed", "passed", "No files failed to load"},

    TextPiece{"others", "title", "A lot comes from other websites"},
    TextPiece{"others", "singular", "website"},
    TextPiece{"others", "plural", "websites"},
    TextPiece{"others", "why", "Each one needs its own connection, and you don’t control how fast it is."},
    TextPiece{"others", "how",
              "Remove tags and widgets you no longer use, and load the rest after the page has appeared."},
    TextPiece{"others", "passed little", "Little comes from other websites: "},
    TextPiece{"others", "passed none", "Nothing comes from other websites"},

    TextPiece{"elements", "title", "The page has a lot of elements"},
    TextPiece{"elements", "why", "Very large pages are slower to draw and to update. Under 1500 is comfortable."},
    TextPiece{"elements", "how", "Show long lists a part at a time, and remove wrappers that do nothing."},
    TextPiece{"elements", "passed", "A manageable page: "},
    TextPiece{"elements", "one", "1 element"},
    TextPiece{"elements", "many", " elements"},

    TextPiece{"viewport", "title", "The page isn’t set up for phones"},
    TextPiece{"viewport", "summary", "No mobile viewport"},
    TextPiece{"viewport", "why", "Phones show it as a shrunken desktop page, and taps respond later."},
    TextPiece{"viewport", "how",
              "Add `<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">` to the head."},
    TextPiece{"viewport", "passed", "The page is set up for phones"},

    TextPiece{"http2", "title", "The site uses an older connection"},
    TextPiece{"http2", "summary", "HTTP/1.1"},
    TextPiece{"http2", "why", "Browsers can only fetch a few files at a time over HTTP/1.1."},
    TextPiece{"http2", "how", "Turn on HTTP/2 or HTTP/3 on your server or CDN."},
};

// The text of one piece; a key that the table lacks fails to compile.
consteval std::string_view text(std::string_view rule, std::string_view piece)
{
    // The first match wins, so a second row with the same two keys would compile and never be
    // read. The scan is linear, but it costs nothing at run time because a `consteval` function is
    // evaluated by the compiler. For the same reason both arguments must be constants: a rule id
    // held in an ordinary run-time variable cannot be looked up here.
    for (const auto& entry : texts) {
        // Both keys have to match, as the piece alone would stop at an earlier rule: a lookup of
        // "compression" and "singular" first passes the "singular" rows of the two picture rules,
        // then returns "text file is". The returned view refers to the literal and not to the loop
        // variable, so it does not dangle.
        if (entry.rule == rule && entry.piece == piece) return entry.text;
    }
    // Reached when no row has matched. A `throw` cannot be evaluated in a constant expression, so
    // the compiler rejects the call and this exception never happens at run time. Looking up
    // "pass" under "cache" ends here because the row is called "passed", and so does "passed"
    // under "http2", a rule that has no such row.
    throw "no such advice text";
}

} // namespace talvix::speedadvice
