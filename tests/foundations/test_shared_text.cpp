/*
 * Table-driven tests of the shared text helpers: appending with a separator, splitting off a head,
 * taking one item at a separator, splitting a whole text, cutting an extension, word and bool
 * conversion, and building a Qt file filter. Each table row runs under SCOPED_TRACE so a failure
 * names its input. Output arguments start out holding "stale" to show that each helper overwrites
 * or clears them rather than adding to them.
 */
#include "QfnShared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Converts to std::string so gtest can compare the vectors and print them readably.
std::vector<std::string> toStd(const TQfnStringArray& items) {
    std::vector<std::string> result;
    for (const QString& item : items) {
        result.push_back(item.toStdString());
    }
    return result;
}

// The separator goes in whenever the text is non-empty, even before an empty item: "a" plus ""
// with ";" gives "a;".
TEST(SharedText, AppendWithSeparatorSkipsSeparatorOnlyForEmptyText) {
    struct Case {
        const char* text;
        const char* item;
        const char* separator;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", "a", ", ", "a"},
        {"a", "b", ", ", "a, b"},
        {"a", "", ";", "a;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' item '" + c.item + "'");
        QString text = c.text;
        AppendWithSeparator(text, c.item, c.separator);
        EXPECT_EQ(text.toStdString(), c.expected);
    }
}

// A count beyond the length moves the whole text, so "abc" with 5 leaves the text empty; a zero or
// negative count moves nothing but still clears the head.
TEST(SharedText, SplitLeftMovesHeadOnlyForPositiveCountAndNonEmptyText) {
    struct Case {
        const char* text;
        int count;
        const char* head;
        const char* rest;
    };
    const std::vector<Case> cases = {
        {"abcdef", 2, "ab", "cdef"}, {"abc", 5, "abc", ""}, {"abc", 0, "", "abc"},
        {"abc", -1, "", "abc"},      {"", 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' count " + std::to_string(c.count));
        QString text = c.text;
        QString head = QStringLiteral("stale");
        SplitLeft(text, c.count, head);
        EXPECT_EQ(head.toStdString(), c.head);
        EXPECT_EQ(text.toStdString(), c.rest);
    }
}

// The item is what comes before the first match, and the rest is what follows it with the
// separator removed. Trimming applies to both parts. The match is case-sensitive, so "X" is not
// found in "axb", and an empty separator is never found.
TEST(SharedText, TakeItemCutsAtFirstSeparatorAndTrimsAroundButNotTheSeparator) {
    struct Case {
        const char* separator;
        const char* text;
        bool trim;
        bool found;
        const char* item;
        const char* rest;
    };
    const std::vector<Case> cases = {
        {",", "a,b,c", false, true, "a", "b,c"},
        {",", " a , b ", false, true, " a ", " b "},
        {",", " a , b ", true, true, "a", "b"},
        {",", ",b", false, true, "", "b"},
        {"::", "a::b", false, true, "a", "b"},
        // A blank separator at either end of the text survives trimming.
        {" ", "x y ", true, true, "x", "y "},
        {" ", " x", true, true, "", "x"},
        // Without a separator the text keeps the trimming and the item is cleared.
        {",", " abc ", true, false, "", "abc"},
        {",", " abc ", false, false, "", " abc "},
        {"X", "axb", false, false, "", "axb"},
        {"", "ab", false, false, "", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separator '") + c.separator + "' text '" + c.text + "' trim " +
                     (c.trim ? "on" : "off"));
        QString text = c.text;
        QString item = QStringLiteral("stale");
        // The return value says whether the separator was found.
        EXPECT_EQ(TakeItem(c.separator, text, item, c.trim), c.found);
        EXPECT_EQ(item.toStdString(), c.item);
        EXPECT_EQ(text.toStdString(), c.rest);
    }
}

// Without kSplitKeepRest only the first item is taken and the remainder stays in the text. With
// it, every item is collected and the text is left holding the last one, so "a,,b," gives a, "",
// b, "" and an empty rest. kSplitSkipEmpty passes over empty or, once trimmed, blank items, so "a,
// ,b" yields only "a" with "b" left. Text without a separator returns false unless kSplitKeepRest
// is set, in which case the whole text becomes the single item.
TEST(SharedText, SplitTextHonoursKeepRestSkipEmptyAndTrimFlags) {
    struct Case {
        const char* separator;
        const char* text;
        int flags;
        bool result;
        std::vector<std::string> items;
        const char* rest;
    };
    const std::vector<Case> cases = {
        {",", "a, ,b", kSplitSkipEmpty | kSplitTrim, true, {"a"}, "b"},
        {",", "a, ,b", kSplitKeepRest | kSplitSkipEmpty | kSplitTrim, true, {"a", "b"}, "b"},
        {",", "a, ,b", kSplitKeepRest, true, {"a", " ", "b"}, "b"},
        {" ", "x y", kSplitKeepRest, true, {"x", "y"}, "y"},
        {" ", "x y", 0, true, {"x"}, "y"},
        {",", "a,,b,", 0, true, {"a", "", "b"}, ""},
        {",", "a,,b,", kSplitKeepRest, true, {"a", "", "b", ""}, ""},
        {",", "a,,b,", kSplitKeepRest | kSplitSkipEmpty, true, {"a", "b"}, ""},
        {",", " a , b ", kSplitTrim, true, {"a"}, "b"},
        {",", "abc", 0, false, {}, "abc"},
        {",", "abc", kSplitKeepRest, true, {"abc"}, "abc"},
        {",", ",", kSplitSkipEmpty, false, {}, ""},
        {",", "", kSplitKeepRest | kSplitSkipEmpty, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separator '") + c.separator + "' text '" + c.text + "' flags " +
                     std::to_string(c.flags));
        QString text = c.text;
        // The stale entry must be gone afterwards: the array is replaced, not appended to.
        TQfnStringArray items = {QStringLiteral("stale")};
        EXPECT_EQ(SplitText(c.separator, text, items, c.flags), c.result);
        EXPECT_EQ(toStd(items), c.items);
        EXPECT_EQ(text.toStdString(), c.rest);
    }
}

// Only a dot in the last path component counts, with either '/' or '\\' as the separator; a bare
// trailing dot is removed too.
TEST(SharedText, RemoveExtensionCutsOnlyTheLastExtensionOfTheFileName) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"quote.DovrelEProj", "quote"},
        {"archive.tar.gz", "archive.tar"},
        {"file.", "file"},
        {"noext", "noext"},
        {"/home/a.b/file", "/home/a.b/file"},
        {"C:\\dir.v2\\file", "C:\\dir.v2\\file"},
        {"C:\\dir.v2\\file.txt", "C:\\dir.v2\\file"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(RemoveExtension(name).toStdString(), expected) << name;
    }
}

// Any nonzero word, up to 0xFFFF, reads as true; true is written back as 1.
TEST(SharedText, WordToBoolTreatsEveryNonZeroWordAsTrue) {
    EXPECT_TRUE(WordToBool(2));
    EXPECT_TRUE(WordToBool(0xFFFF));
    EXPECT_FALSE(WordToBool(0));
    EXPECT_EQ(BoolToWord(true), 1);
    EXPECT_EQ(BoolToWord(false), 0);
}

// Qt's dialogs match the blank-separated patterns between the brackets.
TEST(SharedText, BuildFileFilterListsNonEmptyExtensionsInQtForm) {
    struct Case {
        const char* description;
        TQfnStringArray extensions;
        const char* expected;
    };
    // Empty extensions are skipped. An empty description leaves only the bracketed patterns, and a
    // list with no non-empty extension gives an empty filter even when a description is given.
    const std::vector<Case> cases = {
        {"", {"x", ""}, "(*.x)"},
        {"Energy Files", {"DovrelEProj"}, "Energy Files (*.DovrelEProj)"},
        {"Pictures", {"bmp", "", "wmf"}, "Pictures (*.bmp *.wmf)"},
        {"Anything", {""}, ""},
        {"Anything", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("description '") + c.description + "'");
        EXPECT_EQ(BuildFileFilter(c.description, c.extensions).toStdString(), c.expected);
    }
}

} // namespace
